// The recorder's device page against simulated recorders: the inputs and
// outputs line, the serial-port grid filled from the device lists and each
// port's settings, the choices a cell offers, the audio and text panes, what
// Apply writes in which order, and what a failed or odd read shows and
// keeps from being written.
#include "pages/Page11DeviceDVR.h"
#include "controls/GridInPlaceList.h"
#include "pages/SheetFactory.h"
#include "sim/WireBody.h"
#include "tests/pages/PageFixture.h"
#include "tests/pages/TextRecordTestTools.h"
#include "tests/support/PersonInput.h"

#include <string>
#include <vector>

namespace
{

class DeviceDvrPage : public PageTest
{
protected:
    CPage11DeviceDVR* Start(int recorderClass = 2)
    {
        Profile(4, recorderClass);
        StartDevice();
        return ShowPage<CPage11DeviceDVR>();
    }
    CPage11DeviceDVR* Page() { return static_cast<CPage11DeviceDVR*>(page); }
    // Whether a pane is shown in its page (the sheet itself may be off screen).
    static bool Shown(CWnd* pane) { return (pane->GetStyle() & WS_VISIBLE) != 0; }
    std::string Cell(int row, int col) { return std::string(Page()->Grid().GetItemText(row, col)); }
    std::vector<std::string> Row(int row)
    {
        std::vector<std::string> cells;
        for (int col = 0; col < 7; ++col)
            cells.push_back(Cell(row, col));
        return cells;
    }
    // The choices the in-place list of a cell offers; the edit is left as it was.
    std::vector<std::string> Offered(int row, int col)
    {
        CWnd* grid = page->GetDlgItem(IDC_DEVICE_GRID);
        ClickCell(IDC_DEVICE_GRID, row, col);
        if (!grid->GetDlgItem(int(IDC_GRID_INPLACE_EDITOR)))
            ClickCell(IDC_DEVICE_GRID, row, col);
        std::vector<std::string> offered;
        auto* list = dynamic_cast<CInPlaceList*>(grid->GetDlgItem(int(IDC_GRID_INPLACE_EDITOR)));
        if (!list)
            return offered;
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetLBText(i, text);
            offered.push_back(std::string(text));
        }
        list->EndEdit();
        PumpWaitingMessages();
        return offered;
    }
    // The generic parameter writes of `group` (item 6), in order.
    std::vector<sim::Exchange> Writes(uint16_t group)
    {
        std::vector<sim::Exchange> writes;
        char head[9];
        std::snprintf(head, sizeof head, "%04x0006", group);
        for (const sim::Exchange& e : Sent(0x0B06)) {
            if (HexOf(e.params, 0, 4) == head)
                writes.push_back(e);
        }
        return writes;
    }
    // The groups of the generic parameter writes, in the order sent.
    std::vector<int> WrittenGroups()
    {
        std::vector<int> groups;
        for (const sim::Exchange& e : Sent(0x0B06)) {
            if (e.params.size() >= 4 && e.params[3] == 6)
                groups.push_back(e.params[1]);
        }
        return groups;
    }
    static sim::Bytes Port(
        uint8_t device, uint8_t iface, uint8_t parity, uint8_t stop, uint8_t data, uint16_t baud)
    {
        return sim::Body().U8(device).U16(0).U8(iface).U8(parity).U8(stop).U8(data).U16(baud).bytes;
    }
};

using Cells = std::vector<std::string>;

TEST_F(DeviceDvrPage, ActivationFillsTheGridAndThePanes)
{
    Start();
    EXPECT_EQ(Text(IDC_DEVICE_IO_LABEL), "Sensor Input : 16 , Relay Output : 4");
    ASSERT_EQ(Page()->Grid().GetRowCount(), 5) << "four ports and the heading";
    EXPECT_EQ(Row(0), (Cells { "", "Device", "Interface", "Parity", "Stop", "Data", "Baud rate" }));
    EXPECT_EQ(Row(1), (Cells { "COM 1", "Text Insertion", "RS-232", "None", "1", "8", "9600" }));
    // The device's first name of a list means nothing attached.
    EXPECT_EQ(Row(2), (Cells { "COM 2", "None", "RS-485", "None", "1", "8", "2400" }));
    EXPECT_EQ(Sent(0x0B06).size(), 1u + 4 + 1 + 1) << "lists, four ports, audio, text";

    // The grid fits its cells, at most 460 pixels wide; the group holds it.
    CRect grid, group;
    Page()->Grid().GetWindowRect(&grid);
    page->GetDlgItem(IDC_DEVICE_SERIAL_GROUP)->GetWindowRect(&group);
    int width = 2;
    for (int col = 0; col < 7; ++col)
        width += Page()->Grid().GetColumnWidth(col);
    EXPECT_EQ(Page()->Grid().GetColumnWidth(0), 110);
    EXPECT_EQ(Page()->Grid().GetColumnWidth(1), 110);
    EXPECT_EQ(grid.Width(), std::min(width, 460));
    EXPECT_EQ(grid.Height(), 5 * Page()->Grid().GetRowHeight(0) + 2 + (width > 460 ? 16 : 0));
    EXPECT_EQ(group.Height(), grid.Height() + 40);

    CWnd* text = Page()->TextPane();
    EXPECT_TRUE(Shown(text));
    CString device;
    static_cast<CComboBox*>(text->GetDlgItem(IDC_TEXT_DEVICE))->GetLBText(0, device);
    EXPECT_EQ(std::string(device), "Manual");
    EXPECT_TRUE(Checked(IDC_TEXT_RECORDING, text));
    EXPECT_EQ(int(Page()->AudioPane()->SendDlgItemMessage(IDC_AUDIO_CHANNEL, CB_GETCOUNT)), 17)
        << "All and sixteen channels";
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    SavePicture("page11_device_dvr.png");
}

// The model class names the ports, counts the inputs, decides which rows
// are RS-232 only and whether the page has a text pane.
TEST_F(DeviceDvrPage, TheModelClassShapesThePage)
{
    struct Case {
        int recorderClass;
        const char* line;
        Cells names;
        int rs485Row; // the first row that offers RS-485 and RS-422
        bool text;
    };
    const Case cases[] = {
        { 0, "Sensor Input : 4 , Relay Output : 4", { "RS-232", "RS-232(PTZ)", "RS-422/485(PTZ)" }, 3, true },
        { 2, "Sensor Input : 16 , Relay Output : 4", { "COM 1", "COM 2", "COM 3", "COM 4" }, 2, true },
        { 4, "Sensor Input : 16 , Relay Output : 4", { "COM 1", "COM 2", "COM 3", "COM 4" }, 2, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorderClass);
        Start(c.recorderClass);
        EXPECT_EQ(Text(IDC_DEVICE_IO_LABEL), c.line);
        Cells names;
        for (int row = 1; row < Page()->Grid().GetRowCount(); ++row)
            names.push_back(Cell(row, 0));
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(Offered(1, 2), Cells { "RS-232" });
        EXPECT_EQ(Offered(c.rs485Row, 2), (Cells { "RS-485", "RS-422" }));
        EXPECT_EQ(Offered(3, 2), c.recorderClass >= 2 ? Cells { "RS-232" } : (Cells { "RS-485", "RS-422" }));
        EXPECT_EQ(Cell(3, 2), c.recorderClass >= 2 ? "RS-232" : "RS-485") << "as the recorder keeps it";
        // The first port has its own devices.
        EXPECT_EQ(Offered(1, 1), (Cells { "None", "Text Insertion", "Control Keyboard" }));
        EXPECT_EQ(Offered(2, 1), (Cells { "None", "Pelco-D", "Pelco-P", "Kalatel" }));
        EXPECT_TRUE(Enabled(IDC_PAGE_APPLY)) << "an edit begun marks the page";
        EXPECT_EQ(Shown(Page()->TextPane()), c.text);
        CRect group;
        page->GetDlgItem(IDC_DEVICE_SERIAL_GROUP)->GetWindowRect(&group);
        page->ScreenToClient(&group);
        EXPECT_EQ(group.top, c.text ? 289 : 130);
        if (c.recorderClass == 4)
            SavePicture("page11_device_dvr_class4.png");
        Close();
    }
}

// A paste that a cell's choices refuse says why, changes nothing and leaves
// the page as it was; one the cell takes changes it and marks the page.
TEST_F(DeviceDvrPage, APasteACellRefusesSaysWhyAndLeavesThePageUnchanged)
{
    Start(2);
    CWnd* grid = page->GetDlgItem(IDC_DEVICE_GRID);
    auto pasteInto = [&](int row, const char* text) {
        CRect cell;
        ASSERT_TRUE(Page()->Grid().GetCellRect(row, 2, &cell));
        ShowHostForPerson();
        person::Click(grid, cell.CenterPoint());
        PumpWaitingMessages();
        ASSERT_EQ(grid->GetDlgItem(int(IDC_GRID_INPLACE_EDITOR)), nullptr) << "a click only selects";
        person::Paste(text);
        PumpWaitingMessages();
    };
    // Port 3 of this class is an RS-232 port only.
    pasteInto(3, "RS-485");
    EXPECT_EQ(TakeMessages(),
        std::vector<std::string> { "\"RS-485\" cannot go into this cell. It takes one of: RS-232." });
    EXPECT_EQ(Cell(3, 2), "RS-232");
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    EXPECT_FALSE(page->HasChange()) << "leaving asks nothing";

    pasteInto(2, "RS-422");
    EXPECT_EQ(TakeMessages(), std::vector<std::string> {});
    EXPECT_EQ(Cell(2, 2), "RS-422");
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
}

TEST_F(DeviceDvrPage, OddPortValuesShowAsTheRecorderMeansThem)
{
    Profile(4, 2);
    StartDevice();
    sim::SettingsStore& store = Server().Store();
    store.StoreParameter(3, 0, Port(9, 3, 3, 1, 0, 8)); // device and codes beyond their tables
    store.StoreParameter(3, 1, Port(3, 2, 2, 2, 3, 7));
    store.StoreParameter(3, 2, Port(0, 0, 1, 3, 1, 0xFFFF));
    ShowPage<CPage11DeviceDVR>();
    EXPECT_EQ(Row(1), (Cells { "COM 1", "", "", "", "2", "7", "1200" }));
    EXPECT_EQ(Row(2), (Cells { "COM 2", "Kalatel", "RS-422", "Odd", "2", "7", "115200" }));
    EXPECT_EQ(Row(3), (Cells { "COM 3", "None", "RS-232", "Even", "", "7", "1200" }));
}

// A cell the person changes is written; the port's other settings go back
// as the recorder holds them, values no list holds and the reserved word
// included.
TEST_F(DeviceDvrPage, AChangedCellLeavesThePortsOtherSettingsAsHeld)
{
    Profile(4, 2);
    StartDevice();
    const auto port
        = [](uint16_t baud) { return sim::Body().U8(9).U16(0xBEEF).U8(3).U8(3).U8(1).U8(0).U16(baud).bytes; };
    Server().Store().StoreParameter(3, 0, port(8));
    ShowPage<CPage11DeviceDVR>();
    ShowHostForPerson();
    ChooseInGridCell(IDC_DEVICE_GRID, 1, 6, "19200");
    ClickAsPerson(IDC_PAGE_APPLY);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(HexOf(Server().Store().StoredParameter(3, 0), 0, 9), HexOf(port(4), 0, 9));
}

TEST_F(DeviceDvrPage, ApplyWritesTextAudioThenEveryPortChanged)
{
    Start();
    ChooseInGridCell(IDC_DEVICE_GRID, 2, 1, "Pelco-P");
    ChooseInGridCell(IDC_DEVICE_GRID, 2, 3, "Even");
    ChooseInGridCell(IDC_DEVICE_GRID, 2, 4, "2");
    ChooseInGridCell(IDC_DEVICE_GRID, 2, 5, "8");
    ChooseInGridCell(IDC_DEVICE_GRID, 2, 6, "19200");
    ChooseInGridCell(IDC_DEVICE_GRID, 4, 2, "RS-422");
    MoveSlider(IDC_AUDIO_GAIN, 12, Page()->AudioPane());
    Click(IDC_AUDIO_20DB, Page()->AudioPane());
    SetText(IDC_TEXT_DELIMITER, "0d0a", Page()->TextPane());
    ClearSent();
    Click(IDC_PAGE_APPLY);
    EXPECT_TRUE(TakeMessages().empty());
    // Ports 1 and 3, unchanged, are not written.
    EXPECT_EQ(WrittenGroups(), (std::vector<int> { 5, 4, 3, 3 }));

    std::vector<sim::Exchange> ports = Writes(3);
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].length, 32u + 6 + 11);
    // Port, device, reserved word, interface, parity, stop, data, baud, 0.
    EXPECT_EQ(HexOf(ports[0].params, 6, 11), "0102000001010202000400");
    EXPECT_EQ(HexOf(ports[1].params, 6, 11), "0300000002000002000100");
    std::vector<sim::Exchange> audio = Writes(4);
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0].length, 32u + 6 + 5);
    EXPECT_EQ(audio[0].params[6], 0) << "the audio input";
    EXPECT_EQ(audio[0].params[7] & 0x80, 0x80) << "+ 20dB in the flag byte, the word's high byte";
    EXPECT_EQ(audio[0].params[9], 12) << "the gain";
    EXPECT_EQ(Writes(5).size(), 1u) << "a lower-case delimiter passes";
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));

    // The next activation reads back what was stored.
    ShowPage<CPage11DeviceDVR>();
    EXPECT_EQ(Row(2), (Cells { "COM 2", "Pelco-P", "RS-485", "Even", "2", "8", "19200" }));
    EXPECT_EQ(Cell(4, 2), "RS-422");
    EXPECT_TRUE(Checked(IDC_AUDIO_20DB, Page()->AudioPane()));
    EXPECT_EQ(Text(IDC_AUDIO_GAIN_VALUE, Page()->AudioPane()), "5");
}

// The audio pane shows "+ 20dB", recording, the channel and the gain; the
// flag byte's other bits (0x10 here), the byte beside it and a sync byte
// whose channel the flags do not use go back as the recorder holds them.
TEST_F(DeviceDvrPage, AudioBitsNoControlShowsGoBackAsHeld)
{
    Profile(4, 2);
    StartDevice();
    Server().Store().StoreParameter(4, 0, { 0x00, 0x00, 0x7E, 0x30, 0x05, 0x00 });
    ShowPage<CPage11DeviceDVR>();
    EXPECT_TRUE(Checked(IDC_AUDIO_RECORDING, Page()->AudioPane()));
    EXPECT_EQ(ComboSelection(IDC_AUDIO_CHANNEL, Page()->AudioPane()), 0) << "All";
    MoveSlider(IDC_AUDIO_GAIN, 12, Page()->AudioPane());
    ClearSent();
    Click(IDC_PAGE_APPLY);
    EXPECT_TRUE(TakeMessages().empty());
    std::vector<sim::Exchange> audio = Writes(4);
    ASSERT_EQ(audio.size(), 1u);
    // Input 0, the flag byte, the byte beside it, the gain, the sync byte.
    EXPECT_EQ(HexOf(audio[0].params, 6, 5), "00307e0c00");
}

TEST_F(DeviceDvrPage, AHexErrorInTheDelimiterStopsTheWholeApply)
{
    Start();
    SetText(IDC_TEXT_DELIMITER, "0G", Page()->TextPane());
    ClearSent();
    Click(IDC_PAGE_APPLY);
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Please enter a hexa value." });
    EXPECT_TRUE(WrittenGroups().empty());
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY)) << "the page keeps its changes";
    EXPECT_EQ(Text(IDC_TEXT_DELIMITER, Page()->TextPane()), "0G");
}

// A text record the pane cannot show whole (flag bits no box shows, the
// flag word's low byte, a device and a channel beyond the lists, a header
// with bytes of no character, a delimiter that is no hexadecimal number,
// with a byte behind its end)
// takes a person's "Recording" and keeps the rest as held.
TEST_F(DeviceDvrPage, RecordingReachesTheDeviceAndTheRestOfTheTextStays)
{
    Profile(4, 2);
    StartDevice();
    const sim::Bytes held = OddTextRecord(9); // a device beyond the list
    Server().Store().StoreParameter(5, 0, held);
    ShowPage<CPage11DeviceDVR>();
    ShowHostForPerson();
    ClickAsPerson(IDC_TEXT_RECORDING, Page()->TextPane());
    ClickAsPerson(IDC_PAGE_APPLY);
    EXPECT_TRUE(TakeMessages().empty());
    sim::Bytes expected = held;
    expected[0] = 0x8F;
    EXPECT_EQ(HexOf(Server().Store().StoredParameter(5, 0), 0, expected.size()),
        HexOf(expected, 0, expected.size()));
}

// What was not read is not written: a port whose answer was short, the
// audio whose answer was short, or everything when the lists were lost.
TEST_F(DeviceDvrPage, OkAfterAFailedReadWritesOnlyWhatWasRead)
{
    Profile(4, 2);
    StartDevice();
    sim::SettingsStore& store = Server().Store();
    const sim::Bytes port1 = store.StoredParameter(3, 1);
    const sim::Bytes audio = store.StoredParameter(4, 0);
    struct Case {
        const char* what;
        std::function<void()> breakIt, mendIt;
        std::vector<int> groups;
    };
    const Case cases[] = {
        { "port 2", [&] { store.StoreParameter(3, 1, sim::Bytes(4, 0)); },
            [&] { store.StoreParameter(3, 1, port1); }, { 4 } },
        // The audio's switch cannot be changed: nothing is written.
        { "audio", [&] { store.StoreParameter(4, 0, sim::Bytes(3, 0)); },
            [&] { store.StoreParameter(4, 0, audio); }, {} },
        { "lists",
            [&] {
                sim::Fault drop;
                drop.closeWithoutReply = true;
                Server().SetFault(0x0B06, drop);
            },
            [&] { Server().ClearFaults(); }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakIt();
        ShowPage<CPage11DeviceDVR>();
        c.mendIt();
        Click(IDC_AUDIO_20DB, Page()->AudioPane());
        ClearSent();
        Click(IDC_PAGE_OK);
        EXPECT_EQ(WrittenGroups(), c.groups);
        EXPECT_TRUE(Writes(3).empty()) << "no port was changed";
    }
}

TEST_F(DeviceDvrPage, AnInvalidDeviceListStopsTheActivation)
{
    Profile(4, 2);
    StartDevice();
    Server().Store().StoreParameter(3, 0xFFFF, sim::Body().U8(4).U8(1).U8(3).Text("Relay box", 32).bytes);
    ShowPage<CPage11DeviceDVR>();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "The received data is invalid." });
    EXPECT_EQ(Sent(0x0B06).size(), 1u) << "no port, audio or text read";
    EXPECT_TRUE(Sent(0x0403).empty());
}

TEST_F(DeviceDvrPage, CreatableByItsClassName)
{
    std::unique_ptr<CConfigPage> created(CreatePageByClassName("CPage11DeviceDVR"));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Slot(), SLOT_DeviceDVR);
}

// The vertical middle, in the window's pixels, of the dark (text) pixels
// inside a cell, its edges left out; -1 without any. The picture may be
// grabbed at a scale (QT_SCALE_FACTOR).
double TextMiddle(const QImage& image, const CRect& cell)
{
    const double scale = image.devicePixelRatio();
    const int edge = int(2 * scale + 0.5);
    int top = -1, bottom = -1;
    for (int y = int(cell.top * scale) + edge; y < int(cell.bottom * scale) - edge; ++y)
        for (int x = int(cell.left * scale) + edge; x < int(cell.right * scale) - edge; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return top < 0 ? -1 : (top + bottom) / 2.0 / scale;
}

// Each port's name, the row's heading, stands on the line of the row's
// settings.
TEST_F(DeviceDvrPage, ThePortNamesLineUpWithTheirRows)
{
    Start(2);
    CGridCtrl& grid = Page()->Grid();
    const QImage image = Grab(&grid);
    ASSERT_GE(grid.GetRowCount(), 2);
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        CRect heading, cell;
        ASSERT_TRUE(grid.GetCellRect(row, 0, &heading));
        ASSERT_TRUE(grid.GetCellRect(row, 2, &cell));
        const double name = TextMiddle(image, heading), setting = TextMiddle(image, cell);
        ASSERT_GE(name, 0) << "row " << row;
        ASSERT_GE(setting, 0) << "row " << row;
        EXPECT_NEAR(name, setting, 1.0) << "row " << row << ": " << Cell(row, 0);
    }
}

} // namespace
