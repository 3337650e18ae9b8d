// The widget of a window that paints itself: its surface, its mouse, keys
// and scroll bars as window messages.
#include "platform/ui/WndInternal.h"

#include "platform/ui/GdiInternal.h"
#include "platform/ui/KeyTranslation.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <utility>

SurfaceWidget::SurfaceWidget(CWnd* owner, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_owner(owner)
    , m_background(GetSysColor(COLOR_WINDOW))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

namespace
{

void ReleaseStore(void* store)
{
    delete static_cast<std::shared_ptr<QImage>*>(store);
}

// The top left `size` of a store, as an image that keeps the store alive for
// as long as it or a copy of it exists.
QImage ViewOf(const std::shared_ptr<QImage>& store, QSize size)
{
    return QImage(store->bits(), size.width(), size.height(), store->bytesPerLine(), store->format(),
        ReleaseStore, new std::shared_ptr<QImage>(store));
}

} // namespace

QImage& SurfaceWidget::Surface()
{
    Fit();
    GiveBackground(m_unfilled);
    return m_surface;
}

QImage& SurfaceWidget::SurfaceFor(const QRect& area)
{
    Fit();
    GiveBackground(m_unfilled.intersected(area));
    return m_surface;
}

QImage& SurfaceWidget::DrawingSurface()
{
    return m_inPaint ? SurfaceFor(m_updateRect) : Surface();
}

void SurfaceWidget::Fit()
{
    const QSize size = ClientRect().size().expandedTo(QSize(1, 1));
    if (m_surface.size() == size)
        return;
    // A window that shrinks, or grows back within what it had, keeps its
    // store: its pixels stay where they were. A new store (memory the system
    // hands over page by page, slowly) is made only when the window outgrows
    // it or has become much smaller, and what it gets of the old one is
    // copied.
    const QRect old(QPoint(0, 0), m_surface.size());
    const QRect now(QPoint(0, 0), size);
    const bool keep = m_store && m_surface.constBits() == m_store->constBits()
        && m_store->width() >= size.width() && m_store->height() >= size.height()
        && qint64(m_store->width()) * m_store->height() <= 2 * qint64(size.width()) * size.height();
    if (keep) {
        m_surface = ViewOf(m_store, size);
    } else {
        auto store = std::make_shared<QImage>(size, QImage::Format_RGB32);
        if (!m_surface.isNull()) {
            QPainter p(store.get());
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, m_surface);
        }
        m_surface = ViewOf(store, size);
        m_store = std::move(store);
    }
    // What the window gains shows its background once it is drawn on or shown.
    m_unfilled = (m_unfilled + (QRegion(now) - old)).intersected(now);
}

void SurfaceWidget::GiveBackground(const QRegion& area)
{
    if (area.isEmpty())
        return;
    const QColor background = ToQColor(m_background);
    QPainter p(&m_surface);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : area)
        p.fillRect(r, background);
    m_unfilled -= area;
}

void SurfaceWidget::Render(const QRect& area)
{
    m_updateRect = area.intersected(ClientRect());
    SurfaceFor(m_updateRect);
    if (!m_owner->m_hWnd || m_inPaint)
        return;
    m_inPaint = true;
    if (m_erase) {
        m_erase = false;
        CClientDC dc(m_owner);
        m_owner->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(HandleOf(&dc)));
    }
    if (m_owner->m_hWnd)
        m_owner->SendMessage(WM_PAINT);
    m_inPaint = false;
}

void SurfaceWidget::paintEvent(QPaintEvent* event)
{
    // What a blit put there shows as it is; the window paints the rest.
    const QRegion own = QRegion(event->rect()) - m_presented;
    m_presented = QRegion();
    if (!own.isEmpty())
        Render(own.boundingRect());
    const QRect area = event->rect().intersected(ClientRect());
    SurfaceFor(area);
    QPainter p(this);
    p.drawImage(area.topLeft(), m_surface, area);
}

void SurfaceWidget::Present(const QRect& area)
{
    m_presented += area;
    update(area);
}

void SurfaceWidget::resizeEvent(QResizeEvent* event)
{
    // The program's own resizing comes as it asks; the window system's
    // (a size the person drags) comes on its own.
    if (isWindow())
        m_sizeGiven = event->spontaneous();
    m_scrollBars.Layout();
    m_erase = true;
    m_presented = QRegion();
    if (m_owner->m_hWnd) {
        QSize s = ClientRect().size();
        m_owner->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(s.width()), WORD(s.height())));
    }
}

void SurfaceWidget::moveEvent(QMoveEvent*)
{
    if (m_owner->m_hWnd)
        m_owner->SendMessage(WM_MOVE, 0, MAKELPARAM(WORD(x()), WORD(y())));
}

namespace
{

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

LPARAM PointParam(QPoint p)
{
    return MAKELPARAM(WORD(SHORT(p.x())), WORD(SHORT(p.y())));
}

// Mouse messages go to the capture window when there is one.
void SendMouse(CWnd* owner, QWidget* from, UINT message, QMouseEvent* event)
{
    CWnd* capture = CWnd::GetCapture();
    CWnd* target = capture && capture->GetWidget() ? capture : owner;
    QPoint pos = event->position().toPoint();
    if (target != owner)
        pos = target->GetWidget()->mapFromGlobal(from->mapToGlobal(pos));
    MSG msg { target->m_hWnd, message, MouseFlags(event->buttons(), event->modifiers()), PointParam(pos), 0,
        { pos.x(), pos.y() } };
    for (CWnd* w = target; w; w = w->GetParent()) {
        if (w->PreTranslateMessage(&msg))
            return;
    }
    target->SendMessage(message, msg.wParam, msg.lParam);
}

} // namespace

void SurfaceWidget::mousePressEvent(QMouseEvent* event)
{
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    UINT message = event->button() == Qt::RightButton ? WM_RBUTTONDOWN
        : event->button() == Qt::MiddleButton         ? WM_MBUTTONDOWN
                                                      : WM_LBUTTONDOWN;
    QPointer<SurfaceWidget> alive(this);
    SendMouse(m_owner, this, message, event);
    if (alive && message == WM_LBUTTONDOWN)
        m_clickPressed = m_clickNotify;
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event)
{
    UINT message = event->button() == Qt::RightButton ? WM_RBUTTONUP
        : event->button() == Qt::MiddleButton         ? WM_MBUTTONUP
                                                      : WM_LBUTTONUP;
    QPointer<SurfaceWidget> alive(this);
    const bool clicked = message == WM_LBUTTONUP && std::exchange(m_clickPressed, false)
        && rect().contains(event->position().toPoint());
    SendMouse(m_owner, this, message, event);
    // The click is reported once the press is over, as a button does: what
    // it opens (a modal dialog) then starts with no button held.
    if (alive && clicked && m_owner->m_hWnd)
        NotifyParent(m_owner, STN_CLICKED);
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    UINT message = event->button() == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
    QPointer<SurfaceWidget> alive(this);
    SendMouse(m_owner, this, message, event);
    if (alive && m_clickNotify && message == WM_LBUTTONDBLCLK && m_owner->m_hWnd)
        NotifyParent(m_owner, STN_DBLCLK);
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event)
{
    SendMouse(m_owner, this, WM_MOUSEMOVE, event);
}

void SurfaceWidget::wheelEvent(QWheelEvent* event)
{
    // The wheel message carries screen coordinates. A sideways turn (a
    // tilt wheel or a touchpad) is the wheel with Shift held, which windows
    // take for scrolling sideways.
    QPoint global = event->globalPosition().toPoint();
    const QPoint angle = event->angleDelta();
    const bool sideways = angle.y() == 0 && angle.x() != 0;
    UINT flags = MouseFlags(event->buttons(), event->modifiers()) | (sideways ? MK_SHIFT : 0);
    WPARAM w = MAKEWPARAM(WORD(flags), WORD(SHORT(sideways ? angle.x() : angle.y())));
    m_owner->SendMessage(WM_MOUSEWHEEL, w, PointParam(global));
}

void SurfaceWidget::keyPressEvent(QKeyEvent* event)
{
    UINT vk = VirtualKeyOf(event);
    if (vk)
        m_owner->SendMessage(WM_KEYDOWN, vk, 1);
    // Only ASCII: these windows take characters into byte strings.
    if (UINT typed = CharOfKey(event); typed && typed < 0x80 && m_owner->m_hWnd)
        m_owner->SendMessage(WM_CHAR, typed, 1);
}

void SurfaceWidget::keyReleaseEvent(QKeyEvent* event)
{
    UINT vk = VirtualKeyOf(event);
    if (vk)
        m_owner->SendMessage(WM_KEYUP, vk, 1);
}

void SurfaceWidget::closeEvent(QCloseEvent* event)
{
    // The window decides: WM_CLOSE destroys it by default.
    event->ignore();
    if (m_owner->m_hWnd)
        m_owner->SendMessage(WM_CLOSE);
}

void SurfaceWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard (the menu key) the point is -1, -1: the window
    // places the menu by what is selected, not by where the pointer is.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : event->globalPos();
    m_owner->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_owner->m_hWnd), PointParam(at));
}
