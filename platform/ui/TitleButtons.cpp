// A title bar with only the close button, as the desktop's window manager is
// asked for it. Qt writes the Motif hints of a window without minimise and
// maximise, and most window managers take those buttons away for them.
// Openbox does not: it takes no button away for Motif hints and gives a
// dialog both; of the window types, only toolbars and torn-off menus get
// neither. Under Openbox such a window is declared a toolbar, before each
// mapping (Openbox reads the type only then); it still stays over its owner,
// takes the keyboard and closes as a dialog.
#include "platform/ui/WndInternal.h"
#include "platform/ui/XcbReply.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstring>

namespace
{

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of a window as bytes; empty when it has none of that type.
QByteArray Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    constexpr uint32_t kLongs = 64;
    XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, kLongs), nullptr));
    if (!reply || reply->type != type)
        return QByteArray();
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
        xcb_get_property_value_length(reply.get()));
}

// The name the running window manager gives itself, empty without one.
QByteArray WindowManagerName(xcb_connection_t* c, xcb_window_t root)
{
    const QByteArray check = Property(c, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t))
        return QByteArray();
    xcb_window_t manager = 0;
    std::memcpy(&manager, check.constData(), sizeof manager);
    return Property(c, manager, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"));
}

bool AsksOnlyClose(const QWidget* window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    return flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint)
        && !flags.testFlag(Qt::FramelessWindowHint) && !flags.testFlag(Qt::WindowMinimizeButtonHint)
        && !flags.testFlag(Qt::WindowMaximizeButtonHint);
}

} // namespace

void AskTitleButtons(QWidget* window)
{
    if (!window || !window->isWindow() || !AsksOnlyClose(window)
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    // winId() marks the window native, and Qt then makes every sibling
    // native too: the controls of the window it belongs to. A native frame
    // or group box lies over its neighbours for the window system, whatever
    // lets clicks through for Qt: after a box the controls under it took no
    // input. Only the window itself is made native here.
    const bool siblings = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    const auto id = xcb_window_t(window->winId());
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, siblings);
    XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!geometry || WindowManagerName(c, geometry->root) != "Openbox")
        return;
    const xcb_atom_t toolbar = Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR");
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, id, Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &toolbar);
    xcb_flush(c);
}
