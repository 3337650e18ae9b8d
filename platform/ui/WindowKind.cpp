// Top-level windows of the kind their style names: decorated or not, which
// buttons the title bar has, whether they stay on top and whether they take
// the activation.
#include "platform/ui/WndInternal.h"

#include "platform/ui/GdiInternal.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// The window that last took the activation rightly: a window that refuses it
// and got it anyway hands it back there.
QPointer<QWidget> g_lastActive;
// The control whose focus passes out and back in while the activation is
// handed back; its window hears nothing of it.
QPointer<QWidget> g_passingFocus;

bool Refuses(const QWidget* window)
{
    return window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)
        || window->testAttribute(Qt::WA_ShowWithoutActivating);
}

// A pop-up without a caption that a window inside another owns (a viewer's
// zoom bar, a grid's title tip) goes when that window is hidden with its
// page: the desktop knows only the top-level owner, which stays.
void HideOwnedPopups(QWidget* hidden)
{
    for (QObject* o : hidden->children()) {
        auto* popup = qobject_cast<QWidget*>(o);
        if (!popup || !popup->isWindow() || !popup->isVisible()
            || !popup->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        if (CWnd* wnd = WndOfWidget(popup); wnd && wnd->GetWidget() == popup)
            wnd->ShowWindow(SW_HIDE);
    }
}

// Owned pop-ups go with their owner, and a window that refuses the
// activation hands it back: some desktops (and the offscreen platform)
// activate whatever is shown, whatever its hints say.
class WindowKindFilter : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && !widget->isWindow())
                HideOwnedPopups(widget);
            return false;
        }
        if (event->type() != QEvent::WindowActivate)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow() || QApplication::activeWindow() != window)
            return false;
        if (!Refuses(window)) {
            g_lastActive = window;
            return false;
        }
        if (g_lastActive && g_lastActive != window && g_lastActive->isVisible()) {
            g_passingFocus = QApplication::focusWidget();
            if (!g_passingFocus)
                g_passingFocus = g_lastActive->focusWidget();
            g_lastActive->activateWindow();
        }
        return false;
    }
};

// The thin line round a pop-up with WS_BORDER and no caption (a wait box, a
// title tip): drawn over the window's edge, above its controls, and never
// in the way of the mouse.
class ThinBorder : public QWidget
{
public:
    explicit ThinBorder(QWidget* window)
        : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
        window->installEventFilter(this);
        show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent()) {
            if (event->type() == QEvent::Resize)
                setGeometry(parentWidget()->rect());
            else if (event->type() == QEvent::ChildAdded || event->type() == QEvent::Show)
                raise();
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(ToQColor(GetSysColor(COLOR_WINDOWFRAME)));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

void AddThinBorder(QWidget* window)
{
    new ThinBorder(window);
}

void InstallWindowKindFilter()
{
    static WindowKindFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new WindowKindFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

bool IsDialogClass(LPCTSTR className)
{
    return className && reinterpret_cast<uintptr_t>(className) >= 0x10000
        && std::strcmp(className, "#32770") == 0;
}

Qt::WindowFlags TopLevelWindowFlags(DWORD style, DWORD exStyle, bool owned, bool dialog)
{
    const bool caption = (style & WS_CAPTION) == WS_CAPTION;
    const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
    Qt::WindowFlags flags;
    if (tool)
        flags = Qt::Tool;
    else if (dialog)
        flags = Qt::Dialog;
    else if (owned)
        flags = caption ? Qt::Dialog : Qt::Tool;
    else
        flags = Qt::Window;
    if (!caption) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // The title bar has only the buttons the style asks for.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    if (tool)
        flags |= Qt::WindowDoesNotAcceptFocus;
    return flags;
}

namespace
{

// How long a window too big for the screen may take to get its frame from
// the window manager before it is fitted.
constexpr int kFrameBoundMs = 1000;

// Where a top-level window may lie: the screen's area for windows. At a
// fractional scale the program's pixels are rounded to the screen's, which
// may put a frame that ends on the area's far edge a pixel past it: the
// area is taken a pixel smaller there. (A window grows for its scroll bars
// within the whole area: grown within the smaller one, a fitted dialog ends
// a pixel short of its layout and shows a bar it does not need.)
QRect PlacementArea(const QScreen* screen)
{
    QRect area = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    if (ratio != std::floor(ratio))
        area.adjust(0, 0, -1, -1);
    return area;
}

// A window that the window manager frames, too big for the screen's
// available area (a small screen, a large scale), is made to fit: its frame
// whole within the area, title bar included, so that it can be moved and
// nothing of it is cut. The frame's size is known once the desktop has the
// window.
void FitOnScreen(QWidget* window, const QRect& area)
{
    // No window manager frames windows on the offscreen platform.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    QWindow* handle = window->windowHandle();
    QDeadlineTimer bound(kFrameBoundMs);
    while (handle && !handle->isExposed() && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    const QSize decoration = window->frameGeometry().size() - window->size();
    if (decoration.isEmpty())
        return; // no window manager: nothing frames the window
    const QSize client(std::min(window->width(), area.width() - decoration.width()),
        std::min(window->height(), area.height() - decoration.height()));
    if (client != window->size()) {
        // The content keeps the room it is laid out for, and the window
        // scrolls it (a frame has said its layout's size already).
        if (auto* surface = dynamic_cast<SurfaceWidget*>(window); surface && surface->LayoutSize().isEmpty())
            surface->SetLayoutSize(window->size());
        window->setMinimumSize(window->minimumSize().boundedTo(client));
        SizeTopLevel(window, client);
    }
    const QSize frame = client + decoration;
    QPoint at = window->frameGeometry().topLeft();
    at.setX(std::clamp(at.x(), area.left(), area.left() + area.width() - frame.width()));
    at.setY(std::clamp(at.y(), area.top(), area.top() + area.height() - frame.height()));
    if (at != window->frameGeometry().topLeft())
        window->move(at);
}

// A window with a title bar comes up with its title bar within reach on the
// screen, wherever its code placed it, and once the window manager has
// framed it, wholly on the screen (a dialog centred on a main window at the
// screen's edge); one too big for the screen is fitted to it.
void KeepOnScreen(QWidget* window)
{
    constexpr int kReachWidth = 120, kReachHeight = 30;
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area = PlacementArea(screen);
    const QRect frame = window->frameGeometry();
    // No window manager frames windows on the offscreen platform.
    const bool framed = QGuiApplication::platformName() != QLatin1String("offscreen")
        && !(frame.size() - window->size()).isEmpty();
    const int reachX = framed ? frame.width() : std::min(frame.width(), kReachWidth);
    const int reachY = framed ? frame.height() : std::min(frame.height(), kReachHeight);
    QPoint at = frame.topLeft();
    at.setX(std::max(area.left(), std::min(at.x(), area.left() + area.width() - reachX)));
    at.setY(std::max(area.top(), std::min(at.y(), area.top() + area.height() - reachY)));
    if (at != frame.topLeft())
        window->move(at);
    // Before the window manager frames it the frame is the client area: a
    // window that the title bar and border would make too big is fitted too.
    if (frame.width() + kReachHeight > area.width() || frame.height() + kReachHeight > area.height())
        FitOnScreen(window, area);
}

// A window manager on a loaded machine places and frames a window late:
// after the wait for its frame has ended, or after the window was fitted to
// where the program last knew it to be. Until the window manager hands the
// framed window the activation, which it does once it has placed it, or
// until the person first uses the window, each move and resize the desktop
// makes of it is checked again as its showing was, so the placement that
// comes last is the one kept on the screen. What comes after that is the
// person's: a window they move, off the screen's edge too, stays there.
class PlacementWatch : public QObject
{
public:
    static void Start(QWidget* window)
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")
            || window->windowFlags().testFlag(Qt::FramelessWindowHint)
            || window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
            return;
        auto* watch = new PlacementWatch(window);
        window->installEventFilter(watch);
        // The person's clicks and keys reach the native window first.
        if (QWindow* handle = window->windowHandle())
            handle->installEventFilter(watch);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(parent());
        if (watched != window && watched != window->windowHandle())
            return false;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
            if (!m_due) {
                m_due = true;
                QTimer::singleShot(0, this, [this, window] {
                    m_due = false;
                    if (window->isVisible())
                        KeepOnScreen(window);
                });
            }
            break;
        case QEvent::WindowActivate:
            if (watched != window || (window->frameGeometry().size() - window->size()).isEmpty())
                break;
            // Placed and framed: the last check is made now.
            KeepOnScreen(window);
            End(window);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Hide:
            End(window);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void End(QWidget* window)
    {
        window->removeEventFilter(this);
        if (QWindow* handle = window->windowHandle())
            handle->removeEventFilter(this);
        deleteLater();
    }
    static constexpr const char* kName = "PlacementWatch";
    explicit PlacementWatch(QWidget* window)
        : QObject(window)
    {
        setObjectName(kName);
    }
    bool m_due = false;
};

// A window that was fitted to a smaller screen, its layout scrolling in it,
// takes the room of the screen it is moved to: as large as its layout, as
// far as that screen has room right of and below its place, which stays the
// person's. A size the person gave the window stays as they gave it.
class ScreenRefit : public QObject
{
public:
    static void Start(QWidget* window)
    {
        QWindow* handle = window->windowHandle();
        if (!handle || !dynamic_cast<SurfaceWidget*>(window)
            || window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
            return;
        auto* refit = new ScreenRefit(window);
        connect(handle, &QWindow::screenChanged, refit, [window] { Refit(window); });
    }

private:
    static void Refit(QWidget* window)
    {
        auto* surface = dynamic_cast<SurfaceWidget*>(window);
        QScreen* screen = window->screen();
        if (!surface || !screen || surface->SizeGiven() || surface->LayoutSize().isEmpty()
            || !window->isVisible()
            || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return;
        const QRect area = PlacementArea(screen);
        const QRect frame = window->frameGeometry();
        const QSize decoration = frame.size() - window->size();
        const QSize room(area.left() + area.width() - frame.left() - decoration.width(),
            area.top() + area.height() - frame.top() - decoration.height());
        const QSize layout = surface->LayoutSize();
        const QSize client(
            std::clamp(layout.width(), window->width(), std::max(window->width(), room.width())),
            std::clamp(layout.height(), window->height(), std::max(window->height(), room.height())));
        if (client != window->size())
            SizeTopLevel(window, client);
    }
    static constexpr const char* kName = "ScreenRefit";
    explicit ScreenRefit(QWidget* window)
        : QObject(window)
    {
        setObjectName(kName);
    }
};

} // namespace

void GrowTopLevel(QWidget* window, QSize wanted)
{
    QScreen* screen = window->screen();
    if (!screen || !window->isVisible())
        return;
    const QRect area = screen->availableGeometry();
    const QSize decoration = window->frameGeometry().size() - window->size();
    const QSize client(std::clamp(wanted.width(), window->width(),
                           std::max(window->width(), area.width() - decoration.width())),
        std::clamp(wanted.height(), window->height(),
            std::max(window->height(), area.height() - decoration.height())));
    if (client == window->size())
        return;
    SizeTopLevel(window, client);
    const QSize frame = client + decoration;
    QPoint at = window->frameGeometry().topLeft();
    at.setX(std::max(area.left(), std::min(at.x(), area.left() + area.width() - frame.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.top() + area.height() - frame.height())));
    if (at != window->frameGeometry().topLeft())
        window->move(at);
}

void SizeTopLevel(QWidget* window, QSize size)
{
    const CWnd* wnd = WndOfWidget(window);
    const DWORD style = wnd && wnd->GetWidget() == window ? wnd->GetStyle() : 0;
    if ((style & WS_CAPTION) == WS_CAPTION && !(style & WS_THICKFRAME))
        window->setFixedSize(size);
    else
        window->resize(size);
}

void ShowTopLevel(QWidget* window, bool activate)
{
    InstallWindowKindFilter();
    const bool never = window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
    const bool shown = window->isVisible();
    if (!shown) {
        window->setAttribute(Qt::WA_ShowWithoutActivating, never || !activate);
        AskTitleButtons(window);
    }
    window->show();
    if (!shown) {
        KeepOnScreen(window);
        PlacementWatch::Start(window);
        ScreenRefit::Start(window);
    }
    if (activate)
        ActivateTopLevel(window);
}

void ActivateTopLevel(QWidget* window)
{
    InstallWindowKindFilter();
    if (window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return;
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    window->activateWindow();
}

bool IsPassingFocus(QWidget* widget, QEvent* event)
{
    if (!g_passingFocus || widget != g_passingFocus)
        return false;
    auto* focus = static_cast<QFocusEvent*>(event);
    if (focus->reason() != Qt::ActiveWindowFocusReason)
        return false;
    if (event->type() == QEvent::FocusIn)
        g_passingFocus = nullptr;
    return true;
}
