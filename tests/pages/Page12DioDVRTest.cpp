// The relay page against the simulated recorders: the grid by model class,
// each check cell's bit, the periods kept apart, the exact record written
// and the failed read that writes nothing.
#include "pages/Page12DioDVR.h"
#include "tests/pages/PageFixture.h"

#include <string>
#include <vector>

namespace
{

// Each test opens the relay page on a simulated recorder whose profile sets the model class; the
// helpers read grid ticks and big-endian words from the bodies the device received.
class Page12DioDVRTest : public PageTest
{
protected:
    CPage12DioDVR* Open(int modelClass)
    {
        // The model class decides the grid's width as the tests check: 9 columns for class 0, 13
        // for class 1, 33 for class 2.
        Profile(4, modelClass);
        StartDevice();
        return ShowPage<CPage12DioDVR>();
    }
    CPage12DioDVR* Page() { return static_cast<CPage12DioDVR*>(page); }
    bool Ticked(int row, int col) { return Page()->m_Grid.GetItemImage(row, col) == 1; }
    // High byte first: bytes 0x40, 0x40 give 0x4040.
    static uint16_t Word(const sim::Bytes& b, size_t at) { return uint16_t(b[at] << 8 | b[at + 1]); }
};

TEST_F(Page12DioDVRTest, SourceBitsByModelClass)
{
    struct Case {
        int modelClass, column;
        bool second;
        uint16_t bit;
    };
    // Columns past a class's sources, or column 0, give bit 0; for class 2 columns 1 to 16 sit in
    // the second word and 17 onward in the first.
    const Case cases[] = {
        { 0, 1, false, 0x4000 },
        { 0, 4, false, 0x0800 },
        { 0, 5, false, 0x0400 },
        { 0, 8, false, 0x0080 },
        { 1, 5, false, 0x0040 },
        { 1, 8, false, 0x0008 },
        { 1, 9, false, 0x0400 },
        { 1, 12, false, 0x0080 },
        { 2, 1, true, 0x8000 },
        { 2, 16, true, 0x0001 },
        { 2, 17, false, 0x8000 },
        { 3, 32, false, 0x0001 },
        { 0, 9, false, 0 },
        { 2, 0, false, 0 },
    };
    for (const Case& c : cases) {
        const RelaySourceBit source = RelaySourceOf(c.modelClass, c.column);
        EXPECT_EQ(source.second, c.second) << c.modelClass << "/" << c.column;
        EXPECT_EQ(source.bit, c.bit) << c.modelClass << "/" << c.column;
    }
}

TEST_F(Page12DioDVRTest, EightChannelsShowTwelveSourcesAndWriteTheFirstBlock)
{
    Open(1);
    CGridCtrl& grid = Page()->m_Grid;
    ASSERT_EQ(grid.GetColumnCount(), 13);
    EXPECT_EQ(std::string(grid.GetItemText(0, 5)), "MD5");
    EXPECT_EQ(std::string(grid.GetItemText(0, 9)), "S1");
    EXPECT_EQ(std::string(grid.GetItemText(2, 0)), "Relay2");
    EXPECT_EQ(grid.GetColumnWidth(9), 35);
    // Sensor 1 switches relay 1, motion on camera 1 relay 2.
    EXPECT_TRUE(Ticked(1, 9));
    EXPECT_TRUE(Ticked(2, 1));
    EXPECT_FALSE(Ticked(1, 1));
    EXPECT_FALSE(Checked(IDC_SPECIAL_TIME_OFF));
    EXPECT_EQ(TabSelection(IDC_PERIOD_TAB), 0);
    SavePicture("page12_dio_dvr_8.png");

    // MD5 of relay 2 in "Weekday (night)"; special time off in "Weekend (day)".
    SelectTab(IDC_PERIOD_TAB, 1);
    // The tick belongs to period 1 alone, so tab 2 shows the cell clear and returning to tab 1
    // shows it again.
    ClickCell(IDC_RELAY_GRID, 2, 5);
    EXPECT_TRUE(Ticked(2, 5));
    SelectTab(IDC_PERIOD_TAB, 2);
    EXPECT_FALSE(Ticked(2, 5));
    Click(IDC_SPECIAL_TIME_OFF);
    SelectTab(IDC_PERIOD_TAB, 1);
    EXPECT_TRUE(Ticked(2, 5));
    EXPECT_FALSE(Checked(IDC_SPECIAL_TIME_OFF));
    Click(IDC_PAGE_APPLY);
    const auto sent = Sent(0x070B);
    ASSERT_EQ(sent.size(), 1u);
    // The length is the 36-byte body plus 32; the 16-channel write gives 72 + 32 = 104.
    EXPECT_EQ(sent[0].length, 68u);
    const sim::Bytes& body = sent[0].params;
    // Four 9-byte periods, each a flags byte then one word per relay: relay 2 in period 1 at 9 + 3
    // holds MD1 0x4000 plus MD5 0x0040, so 0x4040.
    ASSERT_EQ(body.size(), 36u);
    EXPECT_EQ(body[0], 0x80);
    EXPECT_EQ(Word(body, 1), 0x0400);
    EXPECT_EQ(Word(body, 3), 0x4000);
    EXPECT_EQ(Word(body, 9 + 3), 0x4040);
    EXPECT_EQ(body[18], 0x00) << "special time off clears the whole flags byte";
    EXPECT_EQ(body[27], 0x80);
    // Read back.
    ShowPage<CPage12DioDVR>();
    SelectTab(IDC_PERIOD_TAB, 2);
    EXPECT_TRUE(Checked(IDC_SPECIAL_TIME_OFF));
}

TEST_F(Page12DioDVRTest, SixteenChannelsCutTheGridAndWriteBothBlocks)
{
    Open(2);
    CGridCtrl& grid = Page()->m_Grid;
    // Sixteen MD and sixteen S columns beside the row header make 33.
    ASSERT_EQ(grid.GetColumnCount(), 33);
    EXPECT_EQ(std::string(grid.GetItemText(0, 16)), "MD16");
    EXPECT_EQ(std::string(grid.GetItemText(0, 32)), "S16");
    CRect rect;
    grid.GetWindowRect(&rect);
    // The wide grid is cut to a fixed 430 pixels.
    EXPECT_EQ(rect.Width(), 430);
    EXPECT_TRUE(Ticked(1, 17)) << "S1 switches relay 1";
    EXPECT_TRUE(Ticked(2, 1)) << "MD1 switches relay 2";
    SavePicture("page12_dio_dvr_16.png");

    ClickCell(IDC_RELAY_GRID, 4, 16); // MD16 of relay 4
    ClickCell(IDC_RELAY_GRID, 1, 17); // S1 of relay 1 off
    // Clearing the switch sets exactly the active bit.
    Click(IDC_SPECIAL_TIME_OFF);
    Click(IDC_SPECIAL_TIME_OFF);
    Click(IDC_PAGE_APPLY);
    const auto sent = Sent(0x070B);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].length, 104u);
    const sim::Bytes& body = sent[0].params;
    // Two 36-byte blocks: the second holds the words for MD1 to MD16, so relay 2 at 36 + 3 shows
    // MD1 as 0x8000 and relay 4 at 36 + 7 shows MD16 as 0x0001.
    ASSERT_EQ(body.size(), 72u);
    EXPECT_EQ(Word(body, 1), 0x0000);
    EXPECT_EQ(body[0], 0x80);
    EXPECT_EQ(Word(body, 36 + 3), 0x8000) << "MD1 of relay 2 kept";
    EXPECT_EQ(Word(body, 36 + 7), 0x0001);
}

TEST_F(Page12DioDVRTest, AFailedReadShowsNoValueAndWritesNothing)
{
    Profile(4, 0);
    StartDevice();
    // The read closes without a reply, so the page has no value to show or send.
    Server().SetFault(0x070A, { .closeWithoutReply = true });
    ShowPage<CPage12DioDVR>();
    // The grid is still built from the model class, with 9 columns.
    EXPECT_EQ(Page()->m_Grid.GetColumnCount(), 9);
    EXPECT_FALSE(Ticked(1, 5));
    // Not ticked as a value of the device's: it gave none.
    EXPECT_FALSE(Checked(IDC_SPECIAL_TIME_OFF));
    SelectTab(IDC_PERIOD_TAB, 3);
    // OK on another tab after the failed read sends no write.
    Click(IDC_PAGE_OK);
    EXPECT_TRUE(Sent(0x070B).empty());
}

TEST_F(Page12DioDVRTest, LeavingAsksAndPaneEditsMarkThePage)
{
    Open(0);
    // A pane's modified message alone enables Apply.
    page->SendMessage(WM_PAGE_MODIFIED);
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    boxes.Answer(IDCANCEL);
    // Answering Cancel to the question still lets the page go and writes nothing.
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Do you like to confirm the new configuration?" });
    EXPECT_TRUE(Sent(0x070B).empty());
    ClickCell(IDC_RELAY_GRID, 3, 2);
    // Cancel drops the grid edit without writing it.
    page->SendMessage(WM_PAGE_CANCEL);
    EXPECT_TRUE(Sent(0x070B).empty());
}

} // namespace
