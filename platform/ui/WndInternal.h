// Glue between window objects and their widgets; for the layer's own code.
#pragma once

#include "platform/ui/WindowScrollBar.h"
#include "platform/ui/Wnd.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <memory>

// What a window's class name made of it.
enum class WndKind {
    Surface,
    Button,
    CheckBox,
    RadioButton,
    GroupBox,
    Edit,
    Static,
    ComboBox,
    ListBox,
    TabCtrl,
    IpAddress,
    Spin,
    Trackbar,
    MonthCal,
    DateTimePick
};

WndKind KindOfClass(LPCTSTR className, DWORD style);
// Whether a class name is the static control's.
bool IsStaticClass(LPCTSTR className);
WndKind KindOf(const CWnd* wnd);

// The window object a widget belongs to (the nearest bound ancestor), or null.
CWnd* WndOfWidget(const QWidget* widget);
void BindWidget(QWidget* widget, CWnd* wnd, WndKind kind);
// The widget no longer speaks for a window (its window is going away).
void UnbindWidget(QWidget* widget);
// The kind a widget was bound with.
WndKind KindOfWidget(const QWidget* widget);

// The edit part of an editable combo box as a window of its own (id
// COMBO_EDIT_ID, a child of the combo), made on first request; null for any
// other window.
CWnd* ComboEditPart(const CWnd* combo);
// The window that has the focus when a widget has it: the window of the
// widget, or the edit part of an editable combo when that has a window.
CWnd* FocusWndOfWidget(const QWidget* widget);
// Whether a widget is a part of a control that has a window of its own; its
// window never deletes it (the control does).
bool IsPartWidget(const QWidget* widget);

// Whether a class name is the dialog class's (dialogs and property sheets).
bool IsDialogClass(LPCTSTR className);
// The kind of desktop window a top-level window of these styles is: an
// undecorated pop-up without a caption, a title bar with only the buttons the
// style names, on top for WS_EX_TOPMOST, never active for WS_EX_TOOLWINDOW.
// `owned`: the window has an owner; `dialog`: it is a dialog.
Qt::WindowFlags TopLevelWindowFlags(DWORD style, DWORD exStyle, bool owned, bool dialog);
// Installs the application-wide filter that keeps windows of their kind:
// owned pop-ups go with their owner, and the activation stays with the
// window that rightly has it (once).
void InstallWindowKindFilter();
// Installs the application-wide filter that gives native windows of the
// screen's default visual the screen's own colormap (once).
void InstallScreenColormap();
// Shows a top-level window, taking the activation or leaving it where it is;
// a window shown without it refuses the activation until it is activated.
void ShowTopLevel(QWidget* window, bool activate);
// Gives a top-level window its client size. A window with a caption and no
// sizing border keeps it: the desktop offers neither resizing nor maximising
// a dialog frame.
void SizeTopLevel(QWidget* window, QSize size);
// Draws the thin border of a pop-up window that has WS_BORDER without a
// caption round the window's edge.
void AddThinBorder(QWidget* window);
// Makes a shown top-level window's client area larger, up to `wanted` and
// as far as the screen has room for its frame; it stays on the screen.
void GrowTopLevel(QWidget* window, QSize wanted);
// A top-level window whose content is laid out for a larger client area
// than the screen lets it have (the main window's panes, a large dialog's
// controls) shows the part that fits and scrolls the rest in with scroll
// bars of its own and the wheel. The window keeps the layout size on its
// surface (SurfaceWidget::LayoutSize); these are the one scroller for it.
// Shows the bars the client area needs to reach the whole layout, giving a
// bar its room beside the layout where the screen has it.
void FitLayoutScrollBars(CWnd* wnd);
// How far the layout is scrolled: zero along a side that needs no scrolling.
QPoint LayoutScrolled(const CWnd* wnd);
// How much the client area is short of the layout (zero where it is not).
QSize LayoutShort(const CWnd* wnd);
// Scrolls the layout for the window's own bars (WM_VSCROLL and WM_HSCROLL
// without a control) and the wheel. False when the message is none of
// those; `moved` tells whether the layout moved.
bool LayoutScrollMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, bool* moved);
// Moves a window's controls to where the layout's scrolling puts them.
void ShowLayoutPart(CWnd* wnd);
// Scrolls the layout of the control's window so that the control, which
// took the focus, shows whole, wherever it sits in the layout (in a dialog,
// in a page inside the main window's panes): Tab reaches no control out of
// sight. A control the mouse is clicking stays where it is.
void ShowInLayout(CWnd* control);
// Asks the desktop's window manager for a title bar with only the close
// button where the window's flags ask for neither minimise nor maximise;
// before each showing of the window.
void AskTitleButtons(QWidget* window);
// Makes a top-level window the active one, unless it never takes it.
void ActivateTopLevel(QWidget* window);
// A window that had or was about to take the activation went: `next` (its
// owner, or the main window) takes it, as the window system gives it to the
// window below.
void HandActivationBack(QWidget* next);
// Whether a focus event is the focus passing out of a control and back while
// a window that refuses the activation hands it back; its window hears
// nothing of it.
bool IsPassingFocus(QWidget* widget, QEvent* event);

// Ends a mouse capture and any grab of mouse or keyboard that Qt holds: a
// modal window takes input from the moment its loop starts, even when a
// press or key handler of the window underneath opened it.
void ReleaseInputGrabs();

// Creates the widget of a standard control; null for a surface.
QWidget* CreateControlWidget(WndKind kind, const CREATESTRUCT& cs, QWidget* parent, CWnd* wnd);
// The documented messages of the standard controls; false when `message`
// is not one of the control's.
bool ControlWindowProc(CWnd* wnd, WndKind kind, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// Applies the control styles that may change after creation (edit password,
// read-only and alignment).
void ApplyControlStyle(CWnd* wnd);
// Installs the application-wide filter that offers keys to
// PreTranslateMessage and turns focus changes into messages (once).
void InstallWindowEventFilter();
// CWnd::SetFocus with the way the focus came: the keyboard's (Tab, Shift+Tab)
// shows the focus mark on the control, as the desktop does.
CWnd* SetFocusFrom(CWnd* wnd, Qt::FocusReason reason);
// Tells a window (and its parent, for the controls that notify) that it
// gained or lost the focus.
void NotifyFocusChange(CWnd* wnd, bool in);
// Sends a control notification (WM_COMMAND) to the control's parent.
void NotifyParent(CWnd* control, UINT code);
// The same for the window a control's widget speaks for when the signal
// comes: a subclassed control has another window object than at creation.
void NotifyOwner(QWidget* widget, UINT code);
// The same as a WM_NOTIFY: `hdr` (the head of the control's notice) gets the
// owner's handle, id and `code`. Gives the parent's answer (0 when the
// widget speaks for no window or the window has no parent).
LRESULT NotifyOwner(QWidget* widget, UINT code, NMHDR* hdr);

// The layer's own message that carries a blit to the window's thread
// (lParam: const WindowBlitRequest*); it answers TRUE when shown.
constexpr UINT WM_LAYER_BLIT = 0x037F;
struct WindowBlitRequest;
LRESULT BlitOntoWindow(CWnd* wnd, const WindowBlitRequest& request);

// A window that paints itself: its surface holds what WM_PAINT drew.
class SurfaceWidget : public QWidget
{
public:
    SurfaceWidget(CWnd* owner, QWidget* parent, Qt::WindowFlags flags);
    // The surface at the client area's size, with its background wherever
    // nothing was drawn yet.
    QImage& Surface();
    // The same, with the background given only in `area`: a paint shows no
    // more than its area, and a window mostly covered by its children never
    // touches most of its surface.
    QImage& SurfaceFor(const QRect& area);
    // What a device context of the window draws on: inside WM_PAINT the
    // surface as far as the paint's area is ready.
    QImage& DrawingSurface();
    // Runs WM_ERASEBKGND (when due) and WM_PAINT for an area into the surface.
    void Render(const QRect& area);
    QRect UpdateRect() const { return m_updateRect; }
    bool InPaint() const { return m_inPaint; }
    void SetErase(bool erase) { m_erase = m_erase || erase; }
    WindowScrollBars& ScrollBars() { return m_scrollBars; }
    // The window less its scroll bars.
    QRect ClientRect() const { return m_scrollBars.ClientRect(rect()); }
    CWnd* Owner() const { return m_owner; }
    void SetBackground(COLORREF color) { m_background = color; }
    COLORREF Background() const { return m_background; }
    // A window object that takes the widget over (subclassing) gets its messages.
    void SetOwner(CWnd* owner) { m_owner = owner; }
    // The widget tells the parent of left clicks (STN_CLICKED, STN_DBLCLK).
    void SetClickNotify(bool notify) { m_clickNotify = notify; }
    // The client size the window's content is laid out for, where the
    // screen may keep the window smaller (empty: the client's own size).
    QSize LayoutSize() const { return m_layout; }
    void SetLayoutSize(QSize size) { m_layout = size; }
    // Whether the window's size came last from the desktop (the person
    // dragging its frame, maximising or restoring it), not from the program.
    bool SizeGiven() const { return m_sizeGiven; }
    // How far the content's children stand scrolled now.
    QPoint& LayoutShown() { return m_layoutShown; }
    // Shows what a blit put on the surface in `area` as it is, without a
    // WM_PAINT of the window there.
    void Present(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Fit();
    void GiveBackground(const QRegion& area);
    CWnd* m_owner;
    std::shared_ptr<QImage> m_store; // the surface's pixels, at least its size
    QImage m_surface; // the client area's part of the store
    QRegion m_unfilled; // of the surface, still without its background
    QRect m_updateRect;
    QRegion m_presented; // blitted since the last paint
    bool m_inPaint = false;
    bool m_erase = true;
    bool m_clickNotify = false;
    bool m_clickPressed = false; // a left press on a notifying static, not yet released
    COLORREF m_background;
    WindowScrollBars m_scrollBars { this };
    QSize m_layout;
    QPoint m_layoutShown;
    bool m_sizeGiven = false;
};
