// Windows of the screen's default visual take the screen's own colormap.
// Qt gives every visual a colormap of its own, the default visual's
// included. A tool that reads the screen window by window, as xwd does,
// reads the windows of one visual and colormap through the lowest of them
// that covers a place: a dialog lying wholly inside the window it belongs
// to was read through that window, which it covers, and came out black
// whatever the dialog showed.
#include "platform/ui/WndInternal.h"
#include "platform/ui/XcbReply.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <xcb/xcb.h>

namespace
{

// The screen whose root window is `root`, or null.
const xcb_screen_t* ScreenOfRoot(xcb_connection_t* c, xcb_window_t root)
{
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        if (it.data->root == root)
            return it.data;
    return nullptr;
}

void UseScreenColormap(QWindow* window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const auto id = xcb_window_t(window->winId());
    const auto attributesAsked = xcb_get_window_attributes(c, id);
    const auto geometryAsked = xcb_get_geometry(c, id);
    XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, attributesAsked, nullptr));
    XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryAsked, nullptr));
    if (!attributes || !geometry)
        return;
    const xcb_screen_t* screen = ScreenOfRoot(c, geometry->root);
    // A window of another visual (one with an alpha channel) needs a
    // colormap of that visual, as Qt made it.
    if (!screen || attributes->visual != screen->root_visual
        || attributes->colormap == screen->default_colormap)
        return;
    const uint32_t colormap = screen->default_colormap;
    xcb_change_window_attributes(c, id, XCB_CW_COLORMAP, &colormap);
    xcb_flush(c);
}

// Every native window, as Qt makes it and before it is shown: top-level
// windows, their pop-ups and Qt's own (menus, lists of combo boxes, tips).
class ScreenColormapFilter : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                == QPlatformSurfaceEvent::SurfaceCreated)
            if (auto* window = qobject_cast<QWindow*>(watched))
                UseScreenColormap(window);
        return false;
    }
};

} // namespace

void InstallScreenColormap()
{
    static ScreenColormapFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new ScreenColormapFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}
