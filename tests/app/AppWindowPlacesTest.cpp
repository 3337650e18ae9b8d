// The program's own top-level windows as the desktop shows them, in the
// running program beside a simulated recorder: each of the kind its style
// names (a title bar or none, which buttons, whether it takes the
// activation), placed where a person reaches it, and showing its face while
// the program waits.
#include "AppPersonFixture.h"

#include "devtree/MySuperGrid.h"
#include "pages/Page15Ptz.h"
#include "resources/setup/Resource.h"
#include "viewer/quenby/BriselViewer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <string>

namespace
{

// A top-level window as the desktop shows it.
struct Shown {
    std::string caption;
    bool decorated = false;
    bool minimise = false;
    bool maximise = false;
    bool onScreen = false; // its whole frame, title bar included, on the screen
    QRect frame;
};

Shown Show(QWidget* window)
{
    Shown s;
    s.caption = window->windowTitle().toStdString();
    const Qt::WindowFlags f = window->windowFlags();
    s.decorated = !f.testFlag(Qt::FramelessWindowHint);
    // Without CustomizeWindowHint the desktop puts every button there.
    const bool chosen = f.testFlag(Qt::CustomizeWindowHint);
    s.minimise = s.decorated && (!chosen || f.testFlag(Qt::WindowMinimizeButtonHint));
    s.maximise = s.decorated && (!chosen || f.testFlag(Qt::WindowMaximizeButtonHint));
    s.frame = window->frameGeometry();
    s.onScreen = window->screen() && window->screen()->availableGeometry().contains(s.frame);
    return s;
}

// The program's clock, with a look at the screen whenever the program
// sleeps.
class WatchedClock : public IClock
{
public:
    WatchedClock(IClock& clock, std::function<void(DWORD)> onSleep)
        : m_clock(clock)
        , m_onSleep(std::move(onSleep))
    {
    }
    DWORD GetTickCount() override { return m_clock.GetTickCount(); }
    time_t Now() override { return m_clock.Now(); }
    void Sleep(DWORD milliseconds) override
    {
        m_onSleep(milliseconds);
        m_clock.Sleep(milliseconds);
    }
    bool IsManual() const override { return m_clock.IsManual(); }

private:
    IClock& m_clock;
    std::function<void(DWORD)> m_onSleep;
};

// The visible top-level window that holds a label with `text`, or null.
QWidget* WindowWithText(const char* text)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == QString::fromUtf8(text))
                return window;
    }
    return nullptr;
}

// What the screen shows where `window` is, as the windows last put it there
// (nothing runs before the look: the program is busy).
QImage ScreenNow(QWidget* window)
{
    const QRect r(window->mapToGlobal(QPoint(0, 0)), window->size());
    return window->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

using AppWindowPlacesTest = AppPersonTest;

// "Auxiliary Setup", opened by the PTZ page's button, is a dialog (no
// minimise or maximise) centred over the main window, with its title bar on
// the screen, not in the screen's corner.
TEST_F(AppWindowPlacesTest, AuxiliarySetupOpensCentredOverTheMainWindowWithItsTitleBarOnTheScreen)
{
    person::RealModalLoops realLoops;
    person::ModalWatchdog watchdog(20);
    LoginToRecorder(2);
    CConfigPage* page = OpenPage(SLOT_Ptz);
    ASSERT_NE(page, nullptr) << "the PTZ page opens by its tab";
    const QRect main = Frame()->GetWidget()->frameGeometry();
    Shown aux;
    bool done = false;
    person::Then({
        [&] { ClickControl(page, IDC_PTZPAGE_AUX_SETUP); },
        person::WhenModal([&] {
            aux = Show(QApplication::activeModalWidget());
            person::Key(Qt::Key_Escape);
        }),
        person::WhenNoModal([&] { done = true; }),
    });
    ASSERT_TRUE(WaitFor([&] { return done; }, 60000));
    ASSERT_EQ(aux.caption, "Auxiliary Setup");
    EXPECT_TRUE(aux.decorated);
    EXPECT_FALSE(aux.minimise || aux.maximise) << "a dialog offers minimise or maximise";
    EXPECT_TRUE(aux.onScreen) << "frame at " << aux.frame.x() << "," << aux.frame.y();
    // Centred over the main window, as a dialog opened without an owner is.
    const QPoint off = aux.frame.center() - main.center();
    EXPECT_LE(off.manhattanLength(), 8)
        << "not over the main window: at " << aux.frame.x() << "," << aux.frame.y();
}

// The Network page's wait box, shown after Apply while the program waits
// for the recorder, shows its text on the screen through the wait, has no
// title bar to close it by, and lies on the screen.
TEST_F(AppWindowPlacesTest, TheNetworkPagesWaitBoxShowsItsTextThroughTheWait)
{
    LoginToRecorder(2);
    CConfigPage* page = OpenPage(SLOT_Network);
    ASSERT_NE(page, nullptr);
    ClickControl(page, IDC_NET_PORT_FIREWALL);
    ASSERT_TRUE(page->GetDlgItem(IDC_PAGE_APPLY)->IsWindowEnabled());

    bool seen = false;
    Shown box;
    QImage onScreen, face;
    WatchedClock clock(m_clock, [&](DWORD) {
        QWidget* window = WindowWithText("Please wait while network information setting!");
        if (!window || seen)
            return;
        seen = true;
        box = Show(window);
        onScreen = ScreenNow(window);
        face = window->grab().toImage();
    });
    {
        ScopedService<IClock> useClock(&clock);
        ClickControl(page, IDC_PAGE_APPLY);
    }
    ASSERT_TRUE(seen) << "no wait box during a wait";
    EXPECT_FALSE(box.decorated) << "the wait box has a title bar, \"" << box.caption << "\"";
    EXPECT_TRUE(box.onScreen);
    ASSERT_EQ(onScreen.size(), face.size());
    EXPECT_EQ(onScreen.convertToFormat(QImage::Format_RGB32), face.convertToFormat(QImage::Format_RGB32))
        << "the screen shows something else than the wait box's face during the wait";
}

// A message box with a short text is still wide enough for the program's
// name in its title bar: the desktop draws that title in a larger, bold
// face, beside the bar's icon and its close button, and cut it to
// "Pel…ick" on a box only as wide as "The server already exists.".
TEST_F(AppWindowPlacesTest, AShortMessageBoxShowsTheProgramsNameWholeInItsTitleBar)
{
    ASSERT_TRUE(Start());
    WaitQuiet();
    person::RealModalLoops realLoops;
    ASSERT_NE(Tree()->m_pServerRoot, nullptr);
    // The same registration server added twice: the second is refused.
    std::string box;
    QString title;
    int width = 0;
    for (int round = 0; round < 2; ++round) {
        person::ModalWatchdog watchdog(10);
        bool done = false;
        person::Then({
            person::WhenModal([&] {
                CWnd* dlg = person::ModalWindow();
                TypeInto(dlg, IDC_REG_SERVER, "zpt.example");
                TypeInto(dlg, IDC_REG_ID, "7");
                TypeInto(dlg, IDC_REG_PASSWORD, "pw");
                person::PressButton("OK");
            }),
            person::WhenChanged([&] {
                auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!shown)
                    return;
                box = shown->text().toStdString();
                title = shown->windowTitle();
                width = shown->frameGeometry().width();
                person::Key(Qt::Key_Return);
            }),
            person::WhenNoModal([&] { done = true; }),
        });
        RightClickRow(Tree()->m_pServerRoot, ID_TREE_ADD_ZPT);
        ASSERT_TRUE(WaitFor([&] { return done; }, 60000));
        EXPECT_TRUE(watchdog.Closed().empty());
    }
    ASSERT_EQ(box, "The server already exists.");
    EXPECT_EQ(title.toStdString(), "Pellmoor Tarnwick");
    // Title bars of the common desktops: a bold face of up to 15 pixels,
    // with about 120 pixels for the icon, the buttons and the margins.
    QFont face = QApplication::font();
    face.setPixelSize(15);
    face.setBold(true);
    const int needed = QFontMetrics(face).horizontalAdvance(title) + 120;
    EXPECT_GE(width, needed) << "the title bar cuts \"" << title.toStdString() << "\"";
}

} // namespace
