// The normal recording page against a simulated recorder of model class 4:
// the cameras with "Global", a type filling speed and quality, the exact
// record written per camera, "Global" for every camera, the refused network
// camera and a refused write kept for the next Apply.
#include "pages/Page8NormalRec.h"
#include "tests/pages/PageFixture.h"

#include <string>
#include <vector>

namespace
{

// Each test starts the simulated device with profile (4, 4) and calls Open itself, so a stored
// record or a fault set before Open is in place for the page's first reads.
class Page8NormalRecTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        Profile(4, 4);
        StartDevice();
    }
    void Open() { ShowPage<CPage8NormalRec>(); }
    // Reads the list box text at one index; index 0 is "Global" and camera n sits at index n.
    std::string Entry(int index)
    {
        CString text;
        static_cast<CListBox*>(page->GetDlgItem(IDC_REC_CAMERA_LIST))->GetText(index, text);
        return static_cast<LPCTSTR>(text);
    }
    // The cameras written, in order.
    std::vector<int> WrittenCameras()
    {
        std::vector<int> cameras;
        // Every write made so far is checked, whatever the test: each is 57 long and carries 25
        // parameter bytes, which is one camera byte followed by four 6-byte periods (see the `1 +
        // 6 * p` stride further down).
        for (const auto& sent : Sent(0x0707)) {
            EXPECT_EQ(sent.length, 57u);
            EXPECT_EQ(sent.params.size(), 25u);
            // The first byte is the camera counted from 0, one less than its list entry: entry 2
            // writes 1 and entry 5 writes 4. An empty record gives -1, so the test fails on the
            // comparison instead of reading past the end.
            cameras.push_back(sent.params.empty() ? -1 : sent.params[0]);
        }
        return cameras;
    }
};

TEST_F(Page8NormalRecTest, ListsGlobalAndTheCamerasAndReadsEachOne)
{
    Open();
    auto* list = static_cast<CListBox*>(page->GetDlgItem(IDC_REC_CAMERA_LIST));
    // 17 entries, which are "Global" and 16 cameras, matching the 16 reads sent on opening;
    // "Global" itself reads nothing.
    ASSERT_EQ(list->GetCount(), 17);
    EXPECT_EQ(Entry(0), "Global");
    EXPECT_EQ(Entry(1), "Cam1");
    EXPECT_EQ(Entry(12), "Cam12");
    EXPECT_EQ(Entry(13), "IPCam13");
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(Sent(0x0706).size(), 16u);
    // The "Global" form.
    EXPECT_FALSE(Shown(IDC_PERIOD_TAB));
    EXPECT_EQ(Text(IDC_REC_TYPE), "Low");
    EXPECT_EQ(Text(IDC_REC_SPEED), "0");
    EXPECT_EQ(Text(IDC_REC_QUALITY), "Highest");
    EXPECT_FALSE(Enabled(IDC_REC_SPEED));
    EXPECT_TRUE(Checked(IDC_REC_EVENT_ON));
    // The special-time list ends in "Same as above".
    auto* special = static_cast<CComboBox*>(page->GetDlgItem(IDC_REC_SPECIAL));
    CString last;
    special->GetLBText(special->GetCount() - 1, last);
    EXPECT_EQ(std::string(last), "Same as above");
    // Opening alone changes nothing, so there is nothing to apply.
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    SavePicture("page8_normal_rec_global.png");
}

TEST_F(Page8NormalRecTest, ATypeFillsSpeedAndQualityAndTheCameraIsWrittenExactly)
{
    Open();
    SelectListEntry(IDC_REC_CAMERA_LIST, 2);
    EXPECT_TRUE(Shown(IDC_PERIOD_TAB));
    EXPECT_EQ(Text(IDC_REC_TYPE), "Standard");
    EXPECT_EQ(Text(IDC_REC_SPEED), "7");
    EXPECT_EQ(Text(IDC_REC_SPECIAL), "Same as above");
    // Speed stays locked for every type but "Custom"; only after choosing type 4 below does it
    // become enabled.
    EXPECT_FALSE(Enabled(IDC_REC_SPEED));
    SavePicture("page8_normal_rec_camera.png");

    // "Low" takes its preset and keeps speed and quality locked.
    SelectCombo(IDC_REC_TYPE, 1);
    EXPECT_EQ(Text(IDC_REC_SPEED), "3");
    EXPECT_EQ(Text(IDC_REC_QUALITY), "Low");
    EXPECT_FALSE(Enabled(IDC_REC_QUALITY));
    // In "Weekend (night)" a custom speed and no event recording.
    SelectTab(IDC_PERIOD_TAB, 3);
    // Each period keeps its own type, so tab 3 still shows "Standard" after tab 0 was set to
    // "Low".
    EXPECT_EQ(Text(IDC_REC_TYPE), "Standard");
    SelectCombo(IDC_REC_TYPE, 4);
    EXPECT_TRUE(Enabled(IDC_REC_SPEED));
    SelectCombo(IDC_REC_SPEED, 13);
    EXPECT_EQ(Text(IDC_REC_TYPE), "Custom");
    Click(IDC_REC_EVENT_OFF);
    SelectTab(IDC_PERIOD_TAB, 0);
    EXPECT_EQ(Text(IDC_REC_TYPE), "Low");
    Click(IDC_PAGE_APPLY);
    EXPECT_EQ(WrittenCameras(), std::vector<int> { 1 });
    // The four periods differ only where the test changed them: tab 0's "Low" writes type 1 and
    // speed 3; the two untouched periods keep Standard's 2 and 7; tab 3 writes 0x00 instead of
    // 0x80 for event recording off, with type 4 and speed 13.
    const sim::Bytes expected
        = { 1, 0x80, 4, 1, 3, 1, 1, 0x80, 4, 2, 7, 2, 2, 0x80, 4, 2, 7, 2, 2, 0x00, 4, 4, 13, 2, 2 };
    EXPECT_EQ(Sent(0x0707)[0].params, expected);
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    // Read back.
    Open();
    SelectListEntry(IDC_REC_CAMERA_LIST, 2);
    SelectTab(IDC_PERIOD_TAB, 3);
    EXPECT_EQ(Text(IDC_REC_SPEED), "MAX");
    EXPECT_TRUE(Checked(IDC_REC_EVENT_OFF));
}

TEST_F(Page8NormalRecTest, GlobalGivesOneSettingToEveryCameraAndPeriod)
{
    Open();
    // Showing "Global" alone overwrites nothing.
    SelectListEntry(IDC_REC_CAMERA_LIST, 1);
    SelectCombo(IDC_REC_SPECIAL, 1);
    // The change made on Cam1 stays pending while "Global" is shown, so Apply writes only camera
    // byte 0. The special-time choice of index 1 lands in the first period's second byte.
    SelectListEntry(IDC_REC_CAMERA_LIST, 0);
    Click(IDC_PAGE_APPLY);
    ASSERT_EQ(WrittenCameras(), std::vector<int> { 0 });
    EXPECT_EQ(Sent(0x0707)[0].params[2], 1);

    ClearSent();
    SelectCombo(IDC_REC_TYPE, 3); // High
    Click(IDC_REC_EVENT_OFF);
    Click(IDC_PAGE_APPLY);
    // A change on the "Global" form writes all 16 cameras, and every period of each gets the same
    // bytes: event bit cleared, special 0, type 3, speed 13.
    const auto sent = Sent(0x0707);
    ASSERT_EQ(sent.size(), 16u);
    for (const auto& s : sent) {
        for (int p = 0; p < 4; ++p) {
            const uint8_t* period = &s.params[1 + 6 * p];
            EXPECT_EQ(period[0], 0x00);
            EXPECT_EQ(period[1], 0);
            EXPECT_EQ(period[2], 3);
            EXPECT_EQ(period[3], 13);
            EXPECT_EQ(period[5], 4);
        }
    }
}

TEST_F(Page8NormalRecTest, ANetworkCameraWithItsSetupOffIsRefused)
{
    // With this record stored before Open, choosing entry 14 is refused with a message and the
    // selection goes back to the entry chosen before it, 3.
    Server().Store().Store(0x0403, 0, { 12, 4, 0 });
    Open();
    SelectListEntry(IDC_REC_CAMERA_LIST, 3);
    SelectListEntry(IDC_REC_CAMERA_LIST, 14);
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Network Camera setup is not enabled." });
    EXPECT_EQ(static_cast<CListBox*>(page->GetDlgItem(IDC_REC_CAMERA_LIST))->GetCurSel(), 3);
}

TEST_F(Page8NormalRecTest, ARefusedCameraIsSentAgainByTheNextApply)
{
    Open();
    SelectListEntry(IDC_REC_CAMERA_LIST, 5);
    SelectCombo(IDC_REC_SPECIAL, 0);
    // The write fails with this status, so Apply shows "Invalid value" and stays enabled with the
    // change still pending.
    Server().SetFault(0x0707, { .status = 0xF309 });
    Click(IDC_PAGE_APPLY);
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Invalid value" });
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    Server().ClearFaults();
    ClearSent();
    Click(IDC_PAGE_APPLY);
    // Only the refused camera is sent again; byte 4 is list entry 5.
    EXPECT_EQ(WrittenCameras(), std::vector<int> { 4 });
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    // A camera that could not be read is never written.
    Server().SetFault(0x0706, { .closeWithoutReply = true });
    Open();
    Server().ClearFaults();
    ClearSent();
    SelectListEntry(IDC_REC_CAMERA_LIST, 1);
    EXPECT_EQ(Sent(0x0706).size(), 1u) << "read again when chosen";
    Click(IDC_PAGE_OK);
    EXPECT_TRUE(Sent(0x0707).empty());
}

// "Event Recording" stands clear of its "On" button, in both forms.
TEST_F(Page8NormalRecTest, TheEventLabelStandsClearOfItsButtons)
{
    Open();
    for (int camera : { 0, 2 }) {
        SelectListEntry(IDC_REC_CAMERA_LIST, camera);
        // Checked in both the "Global" form (entry 0) and the camera form (entry 2).
        EXPECT_GE(RoomAfterText(IDC_REC_EVENT_LABEL, IDC_REC_EVENT_ON), 4) << "camera entry " << camera;
    }
}

} // namespace
