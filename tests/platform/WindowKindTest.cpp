// Windows of the kind their style names: which top-level windows the desktop
// decorates, with which title-bar buttons, which stay on top, and which
// never take the activation from the window a person works in.
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ResourceModule.h"
#include "tests/support/PersonInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <string>

namespace
{

enum : int {
    IDD_MODAL = 700,
    IDD_NO_SYSMENU = 701,
    IDD_WAIT = 702,
    IDC_WAIT_TEXT = 1201,
    IDC_HOST_EDIT = 1202,
};

const DialogControl kWait[] = {
    { IDC_WAIT_TEXT, WC_STATIC, "Please wait", WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 4, 240, 8 },
};
const DialogTemplate kDialogs[] = {
    { IDD_MODAL, "Modal", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 120, 60, {} },
    { IDD_NO_SYSMENU, "Caption only", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 120, 60, {} },
    { IDD_WAIT, "", WS_POPUP | WS_BORDER, 0, 0, 240, 16, kWait },
};
const ResourceTables kTables { .moduleName = "WindowKindTest", .dialogs = kDialogs };

// What the desktop makes of a top-level window.
struct Kind {
    bool window; // a window of its own, not a part of its parent
    bool dialog; // the desktop's dialog kind
    bool decorated;
    bool close, minimise, maximise;
    bool onTop;
    bool neverActive;
};

Kind KindOf(QWidget* widget)
{
    const Qt::WindowFlags f = widget->windowFlags();
    const bool decorated = widget->isWindow() && !f.testFlag(Qt::FramelessWindowHint);
    // Without CustomizeWindowHint the desktop puts every button there.
    const bool chosen = f.testFlag(Qt::CustomizeWindowHint);
    auto button = [&](Qt::WindowType hint) { return decorated && (!chosen || f.testFlag(hint)); };
    return Kind { widget->isWindow(), widget->windowType() == Qt::Dialog, decorated,
        button(Qt::WindowCloseButtonHint), button(Qt::WindowMinimizeButtonHint),
        button(Qt::WindowMaximizeButtonHint), f.testFlag(Qt::WindowStaysOnTopHint),
        f.testFlag(Qt::WindowDoesNotAcceptFocus) };
}

std::string Describe(const Kind& k)
{
    std::string s;
    s += k.window ? "window" : "part";
    s += k.dialog ? " dialog" : "";
    s += k.decorated ? " decorated" : " undecorated";
    s += k.close ? " close" : "";
    s += k.minimise ? " minimise" : "";
    s += k.maximise ? " maximise" : "";
    s += k.onTop ? " on-top" : "";
    s += k.neverActive ? " never-active" : "";
    return s;
}

// A window the person works in, with an edit that has the keyboard; it
// counts the focus its edit loses.
class CWorkWnd : public CWnd
{
public:
    int editFocusLost = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == IDC_HOST_EDIT && HIWORD(wParam) == EN_KILLFOCUS)
            ++editFocusLost;
        return CWnd::OnCommand(wParam, lParam);
    }
};

class WindowKind : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(RegisterResourceModule(&kTables));
        ASSERT_TRUE(m_work.CreateEx(
            0, nullptr, "Work", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(m_edit.Create(
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 10, 200, 34), &m_work, IDC_HOST_EDIT));
        m_edit.SetFocus();
        person::Settle();
        ASSERT_EQ(QApplication::activeWindow(), m_work.GetWidget());
    }
    void TearDown() override
    {
        m_work.DestroyWindow();
        AfxSetResourceHandle(m_previous);
    }

    HINSTANCE m_previous = nullptr;
    CWorkWnd m_work;
    CEdit m_edit;
};

TEST_F(WindowKind, EachStyleMakesItsKindOfWindow)
{
    constexpr Kind kFrame { true, false, true, true, true, true, false, false };
    constexpr Kind kDialogFrame { true, true, true, true, false, false, false, false };
    constexpr Kind kCaptionOnly { true, true, true, false, false, false, false, false };
    constexpr Kind kPopup { true, false, false, false, false, false, false, false };
    constexpr Kind kTip { true, false, false, false, false, false, true, true };
    constexpr Kind kChild { false, false, false, false, false, false, false, false };
    const struct {
        const char* name;
        LPCTSTR className;
        DWORD style, exStyle;
        bool owned;
        Kind kind;
    } cases[] = {
        { "main frame", "FrameWnd", WS_OVERLAPPEDWINDOW, 0, false, kFrame },
        { "owned window with a caption", nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, true,
            { true, true, true, true, false, false, false, false } },
        { "zoom bar: an owned pop-up", nullptr, WS_POPUP, 0, true, kPopup },
        { "a pop-up of its own", nullptr, WS_POPUP | WS_BORDER, 0, false, kPopup },
        { "title tip", "ZTitleTip", WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, true, kTip },
        { "child", nullptr, WS_CHILD, 0, true, kChild },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(c.exStyle, c.className, "", c.style, 10, 10, 50, 50,
            c.owned ? m_work.GetSafeHwnd() : nullptr, nullptr));
        EXPECT_EQ(Describe(KindOf(wnd.GetWidget())), Describe(c.kind));
        wnd.DestroyWindow();
    }

    const struct {
        const char* name;
        UINT id;
        Kind kind;
    } dialogs[] = {
        { "modal dialog frame", IDD_MODAL, kDialogFrame },
        { "caption without system menu", IDD_NO_SYSMENU, kCaptionOnly },
        { "wait box without caption", IDD_WAIT, { true, true, false, false, false, false, false, false } },
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        CDialog dialog;
        ASSERT_TRUE(dialog.Create(d.id, &m_work));
        EXPECT_EQ(Describe(KindOf(dialog.GetWidget())), Describe(d.kind));
        dialog.DestroyWindow();
    }
}

// A window with a caption and no sizing border is as big as its code makes
// it, whenever it is placed: the desktop offers neither resizing nor
// maximising it. A sizing border leaves the size to the person.
TEST_F(WindowKind, DialogFramesKeepTheSizeTheirCodeGives)
{
    const struct {
        const char* what;
        DWORD style;
        bool fixed;
    } cases[] = {
        { "owned window with a caption", WS_POPUP | WS_CAPTION | WS_SYSMENU, true },
        { "caption without system menu", WS_POPUP | WS_CAPTION, true },
        { "caption with a sizing border", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, false },
        { "main frame", WS_OVERLAPPEDWINDOW, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd wnd;
        ASSERT_TRUE(
            wnd.CreateEx(0, nullptr, "Sized", c.style, 20, 20, 300, 200, m_work.GetSafeHwnd(), nullptr));
        for (const QSize size : { QSize(300, 200), QSize(360, 240), QSize(200, 120) }) {
            wnd.MoveWindow(20, 20, size.width(), size.height());
            QWidget* widget = wnd.GetWidget();
            EXPECT_EQ(widget->size(), size);
            EXPECT_EQ(widget->minimumSize() == size && widget->maximumSize() == size, c.fixed)
                << size.width() << "x" << size.height();
        }
        wnd.DestroyWindow();
    }
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_MODAL, &m_work));
    QWidget* widget = dialog.GetWidget();
    EXPECT_EQ(widget->minimumSize(), widget->size());
    EXPECT_EQ(widget->maximumSize(), widget->size());
    dialog.DestroyWindow();
}

// A top-level window goes where its code places it by its frame, as the
// desktop's windows are placed, and reads that place back; a window with a
// title bar comes up with the bar within reach on the screen, while a pop-up
// without one stays exactly where it was put (the program places pop-ups
// over other windows).
TEST_F(WindowKind, TopLevelWindowsArePlacedByTheirFrameAndTitleBarsComeUpOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* what;
        DWORD style;
        QPoint at;
        bool keptOnScreen;
    } cases[] = {
        { "decorated", WS_OVERLAPPEDWINDOW, { 150, 120 }, false },
        { "decorated past the corner", WS_OVERLAPPEDWINDOW, screen.bottomRight() + QPoint(40, 40), true },
        { "decorated above and left", WS_OVERLAPPEDWINDOW, screen.topLeft() - QPoint(60, 60), true },
        { "pop-up", WS_POPUP | WS_BORDER, { 150, 120 }, false },
        { "pop-up past the corner", WS_POPUP | WS_BORDER, screen.bottomRight() - QPoint(100, 100), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(
            0, nullptr, "Placed", c.style | WS_VISIBLE, c.at.x(), c.at.y(), 300, 200, nullptr, nullptr));
        person::Settle();
        const QRect frame = wnd.GetWidget()->frameGeometry();
        if (c.keptOnScreen) {
            // The title bar's start, as much as a person takes hold of.
            EXPECT_TRUE(screen.contains(QRect(frame.topLeft(), QSize(100, 24))))
                << "frame at " << frame.x() << "," << frame.y();
        } else {
            EXPECT_EQ(frame.topLeft(), c.at) << "frame at " << frame.x() << "," << frame.y();
        }
        CRect rect;
        wnd.GetWindowRect(&rect);
        EXPECT_EQ(QPoint(rect.left, rect.top), frame.topLeft());
        // Placed again where it is, it stays there.
        wnd.MoveWindow(&rect);
        person::Settle();
        EXPECT_EQ(wnd.GetWidget()->frameGeometry().topLeft(), frame.topLeft());
        wnd.DestroyWindow();
    }
}

TEST_F(WindowKind, MessageBoxesHaveADialogFrame)
{
    person::RealModalLoops realLoops;
    person::ModalWatchdog watchdog(5);
    const struct {
        UINT type;
        const char* button;
        bool close;
    } cases[] = {
        { MB_OK, "OK", true }, { MB_OKCANCEL, "Cancel", true },
        { MB_YESNO, "No", false }, // nothing to close it with but its buttons
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        std::string kind;
        person::Then({ person::WhenModal([&] {
            kind = Describe(KindOf(person::ActiveWindow()));
            person::PressButton(c.button);
        }) });
        AfxMessageBox("Connection failed.", c.type);
        EXPECT_EQ(kind, Describe(Kind { true, true, true, c.close, false, false, false, false }));
    }
    EXPECT_TRUE(watchdog.Closed().empty());
}

// A window shown without the activation leaves it, and the keyboard, with the
// window the person works in, however it is shown.
TEST_F(WindowKind, WindowsShownWithoutActivationLeaveItWhereItIs)
{
    const struct {
        const char* name;
        DWORD style, exStyle;
        void (*show)(CWnd&);
    } cases[] = {
        { "pop-up shown without activation", WS_POPUP, 0, [](CWnd& w) { w.ShowWindow(SW_SHOWNOACTIVATE); } },
        { "pop-up shown as it is", WS_POPUP, 0, [](CWnd& w) { w.ShowWindow(SW_SHOWNA); } },
        { "pop-up placed without activation", WS_POPUP | WS_BORDER, 0,
            [](CWnd& w) { w.SetWindowPos(nullptr, 20, 20, 60, 20, SWP_SHOWWINDOW | SWP_NOACTIVATE); } },
        { "tool window shown", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
            [](CWnd& w) { w.ShowWindow(SW_SHOW); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_work.editFocusLost = 0;
        CWnd pop;
        ASSERT_TRUE(
            pop.CreateEx(c.exStyle, nullptr, "", c.style, 150, 150, 40, 100, m_work.GetSafeHwnd(), nullptr));
        c.show(pop);
        person::Settle();
        EXPECT_TRUE(pop.IsWindowVisible());
        EXPECT_EQ(QApplication::activeWindow(), m_work.GetWidget());
        EXPECT_EQ(CWnd::GetFocus(), &m_edit);
        EXPECT_EQ(m_work.editFocusLost, 0) << "the edit heard of a focus it never lost";
        pop.DestroyWindow();
        person::Settle();
    }

    // A pop-up shown with the activation takes it.
    CWnd pop;
    ASSERT_TRUE(pop.CreateEx(0, nullptr, "", WS_POPUP, 150, 150, 40, 100, m_work.GetSafeHwnd(), nullptr));
    pop.ShowWindow(SW_SHOW);
    person::Settle();
    EXPECT_EQ(QApplication::activeWindow(), pop.GetWidget());
    pop.DestroyWindow();
}

// A pop-up that a window inside a page owns (a viewer's zoom bar) goes when
// the page is hidden; the desktop would keep it over whatever comes next.
TEST_F(WindowKind, OwnedPopUpsGoWithTheirPage)
{
    CWnd page, viewer, bar;
    ASSERT_TRUE(page.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 40, 300, 200), &m_work, 1));
    ASSERT_TRUE(viewer.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 150), &page, 2));
    ASSERT_TRUE(bar.CreateEx(0, nullptr, "", WS_POPUP, 120, 160, 20, 100, viewer.GetSafeHwnd(), nullptr));
    bar.ShowWindow(SW_SHOWNOACTIVATE);
    person::Settle();
    ASSERT_TRUE(bar.IsWindowVisible());
    page.ShowWindow(SW_HIDE);
    person::Settle();
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(QApplication::activeWindow(), m_work.GetWidget());
}

} // namespace
