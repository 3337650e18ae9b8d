// The live picture of the recorder's camera page in the running program:
// after a login the program takes the stream ports that the recorder
// reports, and the "Live Video" box shows a picture that moves on from
// second to second.
#include "AppPersonFixture.h"

#include "pages/Page15Ptz.h"
#include "pages/Page5ChannelDVR.h"
#include "sim/RecorderStreams.h"
#include "viewer/quenby/BriselViewer.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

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

} // namespace
