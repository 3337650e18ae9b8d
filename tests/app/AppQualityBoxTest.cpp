// The quality box of a camera schedule's time table in the running program,
// reached as a person reaches it: the channel's day plan, the row's area,
// a level picked and OK. Without a picture from the camera the box that the
// person did not touch goes back to the device as it came.
#include "AppPersonFixture.h"

#include "resources/setup/Resource.h"

#include <string>
#include <vector>

namespace
{

class AppQualityBoxTest : public AppPersonTest, public ::testing::WithParamInterface<uint32_t>
{
};

TEST_P(AppQualityBoxTest, ALevelPickedWithoutAPictureKeepsTheBox)
{
    const uint32_t family = GetParam();
    LoginToDevice(family);
    CConfigPage* page = OpenPage(family == 1 ? SLOT_Schedule2 : SLOT_Schedule);
    ASSERT_NE(page, nullptr);

    person::RealModalLoops realLoops;
    person::ModalWatchdog watchdog(10);
    CWnd* plan = nullptr;
    std::string caption;
    person::Then({
        [&] {
            plan = person::ModalWindow();
            ASSERT_NE(plan, nullptr) << "the day plan opened";
            ClickControl(plan, IDC_SCHEDULE_AREA2);
        },
        person::WhenChanged([&] {
            caption = person::ModalCaption();
            CWnd* box = person::ModalWindow();
            ASSERT_NE(box, nullptr) << "the quality box opened";
            ClickControl(box, IDC_QUALITY_LEVEL5);
            ClickControl(box, IDOK);
        }),
        person::WhenChanged([&] {
            ASSERT_NE(plan, nullptr);
            ClickControl(plan, IDOK);
        }),
    });
    ClickControl(page, IDC_SCHED_CH1);
    PumpWaitingMessages();
    EXPECT_TRUE(watchdog.Closed().empty()) << "a dialog took no input: " << watchdog.Closed().front();
    EXPECT_EQ(caption, "Time Table 2");

    Server(m_recorder).ClearLog();
    ClickControl(page, IDC_PAGE_APPLY);
    sim::Bytes written;
    for (const sim::Exchange& e : Server(m_recorder).Log()) {
        if (e.command == 0x0702)
            written = e.params;
    }
    const size_t row = 4 + 32;
    ASSERT_GE(written.size(), row + 32) << "Apply wrote the day plan";
    EXPECT_EQ(written[row + 14], 0x85) << "box on at level 5";
    const auto word = [&written](size_t at) { return LONG(written[at] << 8 | written[at + 1]); };
    const std::vector<LONG> box { word(row + 24), word(row + 26), word(row + 28), word(row + 30) };
    EXPECT_EQ(box, (std::vector<LONG> { 180, 120, 540, 360 })) << "the device's box, untouched";
}

INSTANTIATE_TEST_SUITE_P(CameraFamilies, AppQualityBoxTest, ::testing::Values(0u, 1u));

} // namespace
