// Device contexts on a window's surface.
#include "platform/ui/WndInternal.h"

#include "platform/ui/GdiInternal.h"

namespace
{

void SurfaceChanged(void* context, const RECT& area)
{
    auto* widget = static_cast<QWidget*>(context);
    widget->update(QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1)));
}

RECT RectOf(const QRect& area)
{
    return RECT { area.left(), area.top(), area.right() + 1, area.bottom() + 1 };
}

} // namespace

CPaintDC::CPaintDC(CWnd* pWnd)
    : m_pWnd(pWnd)
{
    auto* surface = pWnd ? dynamic_cast<SurfaceWidget*>(pWnd->GetWidget()) : nullptr;
    if (!surface)
        return;
    m_ps.hdc = HandleOf(this);
    const bool inPaint = surface->InPaint();
    m_ps.rcPaint = RectOf(inPaint ? surface->UpdateRect() : surface->ClientRect());
    // Inside WM_PAINT the DC reaches only the area being painted, and the
    // widget shows the surface when painting ends.
    AttachSurface(&surface->DrawingSurface(), inPaint ? nullptr : SurfaceChanged, surface,
        inPaint ? &m_ps.rcPaint : nullptr);
}

CPaintDC::~CPaintDC() = default;

CClientDC::CClientDC(CWnd* pWnd)
    : m_pWnd(pWnd)
{
    auto* surface = pWnd ? dynamic_cast<SurfaceWidget*>(pWnd->GetWidget()) : nullptr;
    if (!surface)
        return;
    // The erase of a paint and any other drawing while the window paints
    // stay within the area being painted, as with the paint's own DC.
    const bool inPaint = surface->InPaint();
    const RECT paintArea = RectOf(surface->UpdateRect());
    AttachSurface(&surface->DrawingSurface(), inPaint ? nullptr : SurfaceChanged, surface,
        inPaint ? &paintArea : nullptr);
}
