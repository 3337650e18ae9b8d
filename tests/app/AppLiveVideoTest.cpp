// The live picture of the recorder's camera page in the running program:
// after a login the program takes the stream ports that the recorder
// reports, and the "Live Video" box shows a picture that moves on from
// second to second, or says why it stopped when the recorder's stream goes
// wrong.
#include "AppPersonFixture.h"

#include "pages/Page15Ptz.h"
#include "pages/Page5ChannelDVR.h"
#include "sim/RecorderStreams.h"
#include "viewer/quenby/BriselViewer.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <malloc.h>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HELD_BY_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(HELD_BY_SANITIZER)
#define HELD_BY_SANITIZER
#endif
#ifdef HELD_BY_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace
{

class AppLiveVideoTest : public AppPersonTest, public ::testing::WithParamInterface<int>
{
protected:
    void DeviceAdded() override
    {
        // Free ports of this test's own, written into the settings that the
        // recorder reports at the login.
        m_streams = std::make_unique<sim::RecorderStreams>(Server(m_recorder).Store());
        ASSERT_TRUE(m_streams->Start(Dotted(kRecorder), true));
    }
    void TearDown() override
    {
        AppPersonTest::TearDown();
        m_streams.reset();
    }

    // The viewer as the screen shows it once `frames` more frames went out.
    QImage ShownAfter(CWnd* viewer, uint32_t frames)
    {
        sim::DvrStreamServer& live = m_streams->Live();
        const uint32_t until = live.FramesSent() + frames;
        EXPECT_TRUE(WaitFor([&] { return live.FramesSent() > until; }));
        PumpMessagesUntil([] { return false; }, 50);
        return person::Screen(viewer);
    }

    std::unique_ptr<sim::RecorderStreams> m_streams;
};

TEST_P(AppLiveVideoTest, TheCameraPageShowsAMovingPicture)
{
    LoginToRecorder(GetParam());
    auto* page = static_cast<CPage5ChannelDVR*>(OpenPage(SLOT_ChannelDVR));
    ASSERT_NE(page, nullptr) << "the camera page opens by its tab";
    quenby::CBriselViewer* viewer = page->Viewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(WaitFor([&] { return viewer->PictureSize().cx > 0; })) << "no picture arrives";

    const QImage first = ShownAfter(viewer, 1);
    const QImage later = ShownAfter(viewer, uint32_t(m_streams->Live().FramesPerSecond(1)));
    first.save(QString("live_video_%1.png").arg(GetParam()));
    later.save(QString("live_video_%1_later.png").arg(GetParam()));
    EXPECT_NE(first, later) << "the picture stands still";
    // Not a black box either: the picture has more than one colour.
    bool varied = false;
    for (int y = 0; y < later.height() && !varied; y += 4)
        for (int x = 0; x < later.width() && !varied; x += 4)
            varied = later.pixel(x, y) != later.pixel(0, 0);
    EXPECT_TRUE(varied) << "the live box shows one colour";
}

INSTANTIATE_TEST_SUITE_P(RecorderClasses, AppLiveVideoTest, ::testing::Values(0, 1, 2, 3, 4));

// The zoom and focus bars come up over the PTZ page's picture when the
// pointer rests at its edge; the person goes on working in the main window,
// which keeps the activation and the keyboard. The bars go with their page.
using AppPtzBarsTest = AppLiveVideoTest;

TEST_P(AppPtzBarsTest, TheBarsLeaveTheActivationWithTheMainWindowAndGoWithTheirPage)
{
    LoginToRecorder(GetParam());
    auto* page = static_cast<CPage15Ptz*>(OpenPage(SLOT_Ptz));
    ASSERT_NE(page, nullptr) << "the PTZ page opens by its tab";
    quenby::CBriselViewer* viewer = page->Viewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(WaitFor([&] { return viewer->IsPtzReady(); })) << "no PTZ control";
    person::Settle();
    QWidget* main = Frame()->GetWidget();
    ASSERT_EQ(QApplication::activeWindow(), main);

    CRect picture;
    viewer->GetClientRect(&picture);
    person::MoveTo(viewer, picture.CenterPoint());
    person::MoveTo(viewer, CPoint(15, picture.Height() / 2));
    ASSERT_TRUE(WaitFor([&] { return viewer->ZoomBar() && viewer->ZoomBar()->IsWindowVisible(); }))
        << "the bars never came up";
    person::Settle();
    EXPECT_EQ(QApplication::activeWindow(), main) << "a bar took the activation";
    const Qt::WindowFlags bar = viewer->ZoomBar()->GetWidget()->windowFlags();
    EXPECT_TRUE(bar.testFlag(Qt::FramelessWindowHint)) << "a title bar over the picture";

    // Another page: the bars go with theirs.
    ASSERT_NO_FATAL_FAILURE(ClickTab(ActivePage() == 0 ? 1 : 0));
    person::Settle();
    EXPECT_FALSE(viewer->ZoomBar()->IsWindowVisible()) << "the zoom bar stayed over another page";
    EXPECT_FALSE(viewer->FocusBar()->IsWindowVisible()) << "the focus bar stayed over another page";
}

INSTANTIATE_TEST_SUITE_P(RecorderClasses, AppPtzBarsTest, ::testing::Values(2));

// The live picture when the recorder's stream goes wrong midway, each way a
// recorder fails: the picture says why it stopped, and the person leaves
// the page at once.
class AppLiveStreamFaultsTest : public AppLiveVideoTest
{
protected:
    // What the program holds on its heap: not the resident size, which the
    // sanitizer's quarantine of freed blocks swells by hundreds of MB.
    static long HeldKiB()
    {
#ifdef HELD_BY_SANITIZER
        return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
        const struct mallinfo2 info = mallinfo2();
        return long((info.uordblks + info.hblkhd) / 1024);
#endif
    }
};

TEST_P(AppLiveStreamFaultsTest, AStreamThatGoesWrongIsToldAndHoldsNoMore)
{
    LoginToRecorder(GetParam());
    constexpr char kLost[] = "The connection to the recorder was lost.";
    constexpr char kStalled[] = "No picture from the recorder.";
    const struct {
        const char* what;
        sim::Fault fault;
        const char* notice; // null: either
    } cases[] = {
        { "cut", { .cutAfter = 300, .after = 5 }, kLost },
        { "vanish", { .after = 5, .vanish = true }, kStalled },
        { "stall", { .silence = true, .after = 5 }, kStalled },
        { "trickle", { .trickleMs = 20, .after = 5 }, kStalled },
        { "a length past any frame", { .announcedLength = 0x7FFFFFF0, .after = 5 }, kLost },
        // The client reads on from wherever the lie left it.
        { "a length the client has room for", { .announcedLength = 0x1FFF0, .after = 5 }, nullptr },
    };
    sim::DvrStreamServer& live = m_streams->Live();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        live.SetFault(0x2203, c.fault);
        const uint32_t sent = live.FramesSent();
        auto* page = static_cast<CPage5ChannelDVR*>(OpenPage(SLOT_ChannelDVR));
        ASSERT_NE(page, nullptr) << "the camera page opens by its tab";
        quenby::CBriselViewer* viewer = page->Viewer();
        // The frames before the fault, and the one it strikes.
        ASSERT_TRUE(WaitFor([&] { return live.FramesSent() > sent + c.fault.after; }));
        for (int i = 0; i < 100 && viewer->Notice().IsEmpty(); ++i)
            Step(500);
        const std::string notice = viewer->Notice().Str();
        if (c.notice)
            EXPECT_EQ(notice, c.notice);
        else
            EXPECT_TRUE(notice == kLost || notice == kStalled) << notice;
        // Light letters on the band along the picture's foot.
        const QImage shown = person::Screen(viewer);
        int letters = 0;
        for (int y = shown.height() - 20; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                letters += qGray(shown.pixel(x, y)) > 160;
        EXPECT_GT(letters, 100) << "the notice is not on the screen";
        // The person leaves the page at once, whatever the stream does.
        ASSERT_NO_FATAL_FAILURE(ClickTab(0));
        live.ClearFaults();
    }

    // A long stream of lying lengths, sent as fast as the connection takes
    // it (some 250 MB): what the program holds stays where it was.
    live.SetPacing(sim::DvrPacing::Flood);
    live.SetFault(0x2203, { .announcedLength = 0x1FFF0, .after = 5 });
    const long before = HeldKiB();
    const uint32_t sent = live.FramesSent();
    ASSERT_NE(OpenPage(SLOT_ChannelDVR), nullptr);
    ASSERT_TRUE(WaitFor([&] { return live.FramesSent() > sent + 2000; }, 120000));
    EXPECT_LT(HeldKiB() - before, 16 * 1024);
    ASSERT_NO_FATAL_FAILURE(ClickTab(0));
}

INSTANTIATE_TEST_SUITE_P(RecorderClasses, AppLiveStreamFaultsTest, ::testing::Values(2));

} // namespace
