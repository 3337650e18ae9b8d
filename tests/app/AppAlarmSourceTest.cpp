// The recorder's "Alarm Source" page in the running program beside a
// simulated recorder of model class 4 (twelve analogue cameras, four network
// cameras) whose motion entries of cameras 5 to 12 are refused on the tab's
// first reading: what the person is told, what choosing such a camera reads,
// and, byte by byte, which motion entries Apply writes.
#include "AppPersonFixture.h"

#include "pages/Page14DVRInput.h"

#include <string>
#include <vector>

namespace
{

// A motion entry as the simulated recorder keeps it: the camera, the
// sensitivity, the 8 x 8 area and the video-loss switch.
sim::Bytes MotionEntry(int camera, int sensitivity, bool videoLoss)
{
    return { uint8_t(camera), uint8_t(sensitivity), 0, 0x3C, 0x3C, 0x3C, 0x3C, 0, 0, 0, uint8_t(videoLoss) };
}

class AppAlarmSourceTest : public AppPersonTest
{
protected:
    CPage14DVRInput* Page() const { return static_cast<CPage14DVRInput*>(Sheet()->GetActivePage()); }
    CWnd* Motion() const { return Page()->MotionPane(); }
    std::vector<sim::Exchange> Sent(uint16_t command)
    {
        std::vector<sim::Exchange> sent;
        for (const sim::Exchange& e : Server(m_recorder).Log())
            if (e.command == command)
                sent.push_back(e);
        return sent;
    }
};

TEST_F(AppAlarmSourceTest, RefusedCamerasAreToldOnceReadWhenChosenAndOnlyWhatWasReadIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(LoginToRecorder(4));
    sim::ConfigServer& recorder = Server(m_recorder);
    const std::vector<std::string> boxesBefore = BoxTexts();
    recorder.ClearLog();
    // Cameras 1 to 4 answer, 5 to 12 are refused.
    recorder.SetFault(0x0314, { .status = 0xF30C, .after = 4 });
    ASSERT_NE(OpenPage(SLOT_DVRInput), nullptr);
    recorder.ClearFaults();
    EXPECT_EQ(Sent(0x0314).size(), 12u) << "the analogue cameras are read";
    const std::vector<std::string> boxes = BoxTexts();
    const std::vector<std::string> told(boxes.begin() + long(boxesBefore.size()), boxes.end());
    EXPECT_EQ(told, std::vector<std::string> { "Internal error!" }) << "one box for the page's reads";

    // Camera 6 was not read: choosing it asks the recorder again.
    recorder.ClearLog();
    ClickListRow(Motion(), IDC_MOTION_CAMERAS, 6);
    const std::vector<sim::Exchange> reread = Sent(0x0314);
    ASSERT_EQ(reread.size(), 1u);
    EXPECT_EQ(reread[0].params.at(0), 5);
    EXPECT_TRUE(Motion()->GetDlgItem(IDC_MOTION_SENSITIVITY)->IsWindowEnabled());
    EXPECT_EQ(Motion()->SendDlgItemMessage(IDC_MOTION_SENSITIVITY, CB_GETCURSEL), 2) << "its own entry";
    ASSERT_NO_FATAL_FAILURE(PickEntry(Motion(), IDC_MOTION_SENSITIVITY, 3));
    // Camera 7 stays not read when the recorder still refuses it.
    recorder.SetFault(0x0314, { .status = 0xF30C });
    ClickListRow(Motion(), IDC_MOTION_CAMERAS, 7);
    recorder.ClearFaults();
    EXPECT_FALSE(Motion()->GetDlgItem(IDC_MOTION_SENSITIVITY)->IsWindowEnabled());

    recorder.ClearLog();
    ClickControl(Page(), IDC_PAGE_APPLY);
    std::vector<sim::Exchange> written = Sent(0x0315);
    ASSERT_EQ(written.size(), 1u) << "camera 6 as chosen again; cameras 1 to 4, unchanged, are not written";
    const int cameras[] = { 5 };
    for (size_t i = 0; i < written.size(); ++i) {
        const int camera = cameras[i];
        SCOPED_TRACE(camera);
        EXPECT_EQ(written[i].length, 43u);
        const sim::Bytes expected = MotionEntry(camera, camera == 5 ? 3 : 2, camera % 2 == 0);
        EXPECT_EQ(sim::Bytes(written[i].params.begin(), written[i].params.begin() + 11), expected);
    }
    // The recorder keeps its own entries of the cameras not read and of its
    // network cameras.
    for (int camera : { 4, 6, 11, 12, 15 })
        EXPECT_EQ(recorder.Store().Stored(0x0314, uint32_t(camera)),
            MotionEntry(camera, camera < 12 ? 2 : 3, camera % 2 == 0))
            << camera;
}

} // namespace
