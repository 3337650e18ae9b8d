/*
 * A device context that carries out GDI drawing calls with Qt on a QImage: either a window's
 * surface given by AttachSurface, or, after CreateCompatibleDC, the image of the bitmap selected
 * into it. DCState holds everything a call reads: the selected pen, brush, font and bitmap,
 * colours, modes, current position and clip, and DeleteDC starts over by replacing it. Each
 * drawing call opens a QPainter clipped to the selected clip region and the paint area together,
 * draws, then reports the touched rectangle through the surface's change callback. Blits all go
 * through StretchBlt, which copies same-size 32-bit pictures row by row and otherwise scales,
 * mirrors and combines a copy of the source; StretchDIBits wraps caller bits in a temporary memory
 * DC and blits from it.
 */
#include "platform/ui/DC.h"

#include "platform/ui/GdiInternal.h"
#include "platform/ui/IconInternal.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace
{

// Creates the wrapper for a stock index the first time it is asked for and keeps it for the life
// of the program, shared by every DC; index must lie from 0 to DEFAULT_GUI_FONT.
template <typename T> T* StockWrapper(int index)
{
    // One wrapper object per stock object, handed back by SelectObject.
    static T* wrappers[DEFAULT_GUI_FONT + 1] = {};
    if (!wrappers[index]) {
        wrappers[index] = new T;
        wrappers[index]->CreateStockObject(index);
    }
    return wrappers[index];
}

// A negative count means the text runs to its terminator; the bytes are read as UTF-8, and null
// text gives an empty string.
QString ToQString(LPCTSTR text, int count)
{
    if (!text)
        return QString();
    size_t n = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
    return QString::fromUtf8(text, static_cast<qsizetype>(n));
}

// GDI rectangles exclude their right and bottom edges, QRect's corners include them: (0, 0, 10, 5)
// becomes a 10 by 5 rectangle whose right() is 9, and right <= left gives an empty one.
QRect ToQRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Largest side of a picture the DC accepts from a caller.
constexpr int kMaxPictureSide = 16384;

} // namespace

// One DC's drawing state; CDC owns it through m_state.
struct DCState {
    QImage* target = nullptr;
    // Called with context and the touched rectangle after each drawing step; null when nobody
    // needs to hear of changes.
    void (*changed)(void*, const RECT&) = nullptr;
    void* context = nullptr;
    // The 1 by 1 bitmap a memory DC draws on before a bitmap is selected; owned here and dropped
    // with the state.
    CBitmap memoryDefault;
    // A new DC starts with the stock black pen, white brush and default GUI font, none of which it
    // owns.
    CPen* pen = StockWrapper<CPen>(BLACK_PEN);
    CBrush* brush = StockWrapper<CBrush>(WHITE_BRUSH);
    CFont* font = StockWrapper<CFont>(DEFAULT_GUI_FONT);
    // Non-null only in a memory DC, which is how SelectObject tells one from a window DC.
    CBitmap* bitmap = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
    CPoint position;
    std::optional<QRect> selected; // the clip region the window selected
    std::optional<QRect> paintArea; // inside WM_PAINT, the area being painted
    std::optional<QRect> clip; // what drawing reaches: within both of the above

    // The clip is the overlap of whichever areas are set: selected (0,0)-(99,99) with paintArea
    // (50,50)-(149,149) gives (50,50)-(99,99); with neither set, drawing is not clipped.
    void Reclip()
    {
        clip = selected && paintArea ? selected->intersected(*paintArea) : selected ? selected : paintArea;
    }

    // A font wrapper without a handle draws in the default log font.
    QFont Font() const { return ToQFont(font->m_hObject ? font->m_hObject->logFont : DefaultLogFont()); }

    // Turns the inclusive QRect back into an exclusive RECT for the callback; an empty area is not
    // reported.
    void Changed(const QRect& area)
    {
        if (!changed || area.isEmpty())
            return;
        RECT r { area.left(), area.top(), area.right() + 1, area.bottom() + 1 };
        changed(context, r);
    }

    // Starts painting on the target within the clip region.
    void Begin(QPainter& p) const
    {
        p.begin(target);
        if (clip)
            p.setClipRect(*clip);
    }

    // Used by every plain filling call; without a target or with an empty area it neither draws
    // nor reports.
    void Fill(const QRect& area, COLORREF color)
    {
        if (!target || area.isEmpty())
            return;
        QPainter p;
        Begin(p);
        p.fillRect(area, ToQColor(color));
        p.end();
        Changed(area);
    }
};

CDC::CDC()
    : m_state(std::make_unique<DCState>())
{
}

CDC::~CDC() = default;

// Fails on a DC that already draws somewhere; the DC argument is not used. The default bitmap is
// made once per state and reused.
BOOL CDC::CreateCompatibleDC(CDC*)
{
    if (m_state->target)
        return FALSE;
    if (!m_state->memoryDefault.GetSafeHandle())
        m_state->memoryDefault.CreateCompatibleBitmap(nullptr, 1, 1);
    m_state->bitmap = &m_state->memoryDefault;
    // Drawing from here on lands in the default bitmap's image.
    m_state->target = &m_state->memoryDefault.m_hObject->image;
    return TRUE;
}

// FALSE when the DC has no target; otherwise a fresh state drops the target, callback, clip and
// selections, and the old default bitmap with them.
BOOL CDC::DeleteDC()
{
    if (!m_state->target)
        return FALSE;
    m_state = std::make_unique<DCState>();
    return TRUE;
}

// Makes the DC draw on a caller's surface; paintArea is an exclusive RECT and limits drawing until
// the next call, because Reclip folds it into the clip. The bitmap pointer stays null, so such a
// DC takes no bitmap.
void CDC::AttachSurface(
    QImage* surface, void (*changed)(void*, const RECT&), void* context, const RECT* paintArea)
{
    m_state->target = surface;
    m_state->changed = changed;
    m_state->context = context;
    if (paintArea)
        m_state->paintArea = ToQRect(paintArea->left, paintArea->top, paintArea->right, paintArea->bottom);
    else
        m_state->paintArea.reset();
    m_state->Reclip();
}

QImage* CDC::GetTargetImage() const
{
    return m_state->target;
}

// Returns the previous pen and does not take ownership; anything that is not a pen with a handle
// is refused with nullptr and the selection is kept. The brush and font overloads follow the same
// rule.
CPen* CDC::SelectObject(CPen* pen)
{
    if (!pen || !pen->m_hObject || pen->m_hObject->kind != GdiKind::Pen)
        return nullptr;
    return std::exchange(m_state->pen, pen);
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush || !brush->m_hObject || brush->m_hObject->kind != GdiKind::Brush)
        return nullptr;
    return std::exchange(m_state->brush, brush);
}

CFont* CDC::SelectObject(CFont* font)
{
    if (!font || !font->m_hObject || font->m_hObject->kind != GdiKind::Font)
        return nullptr;
    return std::exchange(m_state->font, font);
}

// Selecting a bitmap also moves the target to its image, so later drawing changes that bitmap.
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    // Only a memory DC takes a bitmap.
    if (!m_state->bitmap || !bitmap || !bitmap->m_hObject || bitmap->m_hObject->kind != GdiKind::Bitmap)
        return nullptr;
    m_state->target = &bitmap->m_hObject->image;
    return std::exchange(m_state->bitmap, bitmap);
}

// Goes through the shared stock wrappers, so the pointer returned by a later SelectObject is one
// that stays valid; stock bitmaps and regions are not selected.
CGdiObject* CDC::SelectStockObject(int index)
{
    HGDIOBJ stock = GetStockObject(index);
    if (!stock)
        return nullptr;
    switch (stock->kind) {
    case GdiKind::Pen:
        return SelectObject(StockWrapper<CPen>(index));
    case GdiKind::Brush:
        return SelectObject(StockWrapper<CBrush>(index));
    case GdiKind::Font:
        return SelectObject(StockWrapper<CFont>(index));
    case GdiKind::Bitmap:
    case GdiKind::Region:
        break;
    }
    return nullptr;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return std::exchange(m_state->textColor, color);
}
COLORREF CDC::GetTextColor() const
{
    return m_state->textColor;
}
COLORREF CDC::SetBkColor(COLORREF color)
{
    return std::exchange(m_state->bkColor, color);
}
COLORREF CDC::GetBkColor() const
{
    return m_state->bkColor;
}

// Any mode other than TRANSPARENT or OPAQUE is refused with 0 and the mode stays as it was.
int CDC::SetBkMode(int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_state->bkMode, mode);
}

int CDC::GetBkMode() const
{
    return m_state->bkMode;
}

// Only HALFTONE changes anything: StretchBlt scales smoothly for it and fast for every other
// value.
int CDC::SetStretchBltMode(int mode)
{
    return std::exchange(m_state->stretchMode, mode);
}

CPoint CDC::MoveTo(int x, int y)
{
    CPoint old = m_state->position;
    m_state->position = CPoint(x, y);
    return old;
}

CPoint CDC::GetCurrentPosition() const
{
    return m_state->position;
}

// The position moves even when nothing is drawn, so a following LineTo starts from here; a null
// pen moves without drawing.
BOOL CDC::LineTo(int x, int y)
{
    CPoint from = m_state->position;
    m_state->position = CPoint(x, y);
    if (!m_state->target)
        return FALSE;
    const GdiObjectData* pen = m_state->pen->m_hObject;
    if (pen->penStyle == PS_NULL)
        return TRUE;
    // A flat cap leaves the end point out, as the platform's lines do.
    static const Qt::PenStyle styles[] = { Qt::SolidLine, Qt::DashLine, Qt::DotLine };
    // Pen styles 0 to PS_DOT index the table (solid, dash, dot); any other style draws solid.
    Qt::PenStyle style
        = pen->penStyle >= 0 && pen->penStyle <= PS_DOT ? styles[pen->penStyle] : Qt::SolidLine;
    QPainter p;
    m_state->Begin(p);
    p.setPen(QPen(ToQColor(pen->color), pen->penWidth, style, Qt::FlatCap));
    p.drawLine(QPoint(from.x, from.y), QPoint(x, y));
    p.end();
    // The reported area is the line's box grown by the pen width on every side, which covers the
    // stroke's thickness.
    int w = pen->penWidth;
    m_state->Changed(QRect(QPoint(std::min<int>(from.x, x) - w, std::min<int>(from.y, y) - w),
        QPoint(std::max<int>(from.x, x) + w, std::max<int>(from.y, y) + w)));
    return TRUE;
}

// Corners given in either order are swapped into place first.
BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (!m_state->target)
        return FALSE;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const GdiObjectData* pen = m_state->pen->m_hObject;
    const GdiObjectData* brush = m_state->brush->m_hObject;
    QRect outer = ToQRect(left, top, right, bottom);
    // The outline width is cut to the shorter side: a 10 by 4 rectangle with a 6-pixel pen gets w
    // = 4, the inner area is empty and the outline covers it all.
    int w = pen->penStyle == PS_NULL ? 0 : std::min(pen->penWidth, std::min(outer.width(), outer.height()));
    QRect inner = outer.adjusted(w, w, -w, -w);
    QPainter p;
    m_state->Begin(p);
    // A non-negative hatch marks a hatched brush: in OPAQUE mode the background colour goes down
    // first, then the hatch lines in the brush colour.
    if (!brush->hollow && !inner.isEmpty() && brush->hatch >= 0) {
        static constexpr Qt::BrushStyle kHatches[] = { Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
            Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern };
        if (m_state->bkMode == OPAQUE)
            p.fillRect(inner, ToQColor(m_state->bkColor));
        p.fillRect(inner, QBrush(ToQColor(brush->color), kHatches[brush->hatch]));
    } else if (!brush->hollow && !inner.isEmpty()) {
        p.fillRect(inner, ToQColor(brush->color));
    }
    // A solid outline is four filled bands of width w inside outer, so the shape never grows past
    // the given corners.
    if (w > 0 && pen->penStyle == PS_SOLID) {
        // The outline lies inside the rectangle.
        QColor c = ToQColor(pen->color);
        p.fillRect(QRect(outer.left(), outer.top(), outer.width(), w), c);
        p.fillRect(QRect(outer.left(), outer.bottom() - w + 1, outer.width(), w), c);
        p.fillRect(QRect(outer.left(), outer.top(), w, outer.height()), c);
        p.fillRect(QRect(outer.right() - w + 1, outer.top(), w, outer.height()), c);
    } else if (w > 0) {
        // Dashed and dotted outlines are one pixel wide whatever the pen width; drawRect strokes
        // one pixel past its rectangle, hence the shrink by one.
        p.setPen(QPen(ToQColor(pen->color), 1, pen->penStyle == PS_DASH ? Qt::DashLine : Qt::DotLine));
        p.drawRect(outer.adjusted(0, 0, -1, -1));
    }
    p.end();
    m_state->Changed(outer);
    return TRUE;
}

// Fills a shape with the brush and outlines it with the pen, without
// smoothing, so that its pixels are the colours selected.
static BOOL DrawShape(DCState& state, const QPainterPath& shape)
{
    // Shared by Ellipse and Polygon.
    if (!state.target)
        return FALSE;
    const GdiObjectData* pen = state.pen->m_hObject;
    const GdiObjectData* brush = state.brush->m_hObject;
    QPainter p;
    state.Begin(p);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (pen->penStyle == PS_NULL)
        p.setPen(Qt::NoPen);
    else
        p.setPen(QPen(ToQColor(pen->color), std::max(pen->penWidth, 1),
            pen->penStyle == PS_DASH      ? Qt::DashLine
                : pen->penStyle == PS_DOT ? Qt::DotLine
                                          : Qt::SolidLine));
    p.setBrush(brush->hollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush->color)));
    p.drawPath(shape);
    p.end();
    // The reported area is the shape's bounds grown by one pixel for the outline's stroke.
    state.Changed(shape.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1));
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    QPainterPath shape;
    // The box is one pixel narrower and shorter so the stroked outline stays inside the exclusive
    // bounds: (0, 0, 10, 10) gives QRectF(0, 0, 9, 9).
    shape.addEllipse(QRectF(left, top, right - left - 1, bottom - top - 1));
    return DrawShape(*m_state, shape);
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    // Fewer than two points draw nothing; the path is closed, so the last point joins the first.
    if (!points || count < 2)
        return FALSE;
    QPolygonF polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPointF(points[i].x, points[i].y);
    QPainterPath shape;
    shape.addPolygon(polygon);
    shape.closeSubpath();
    return DrawShape(*m_state, shape);
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    // Corners of an ellipse up to 3 pixels wide only lose their corner
    // pixels; the rest keeps what lay under them.
    if (!m_state->target)
        return FALSE;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const QRect outer = ToQRect(left, top, right, bottom);
    if (outer.isEmpty())
        return TRUE;
    // The smaller of the two corner sizes decides; below 2 the result is a plain rectangle.
    const int corner = std::min(width, height);
    if (corner < 2)
        return Rectangle(left, top, right, bottom);
    // The pixels under the rectangle are saved before it is drawn, so the corners can be put back
    // afterwards.
    const QImage before = m_state->target->copy(outer);
    // Rectangle reports the whole outer area as changed, which also covers the restored corners.
    Rectangle(left, top, right, bottom);
    QPainter p;
    m_state->Begin(p);
    // Source mode writes the saved pixels back as they were, not blended over the new ones.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (corner <= 3) {
        const QPoint corners[]
            = { outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight() };
        for (const QPoint& c : corners)
            p.drawImage(c, before, QRect(c - outer.topLeft(), QSize(1, 1)));
    } else {
        // Larger corners: what lies outside the rounded shape is put back.
        QPainterPath shape;
        shape.addRoundedRect(QRectF(outer), corner / 2.0, corner / 2.0);
        QPainterPath outside;
        outside.addRect(QRectF(outer));
        // The clip is what lies inside outer but outside the rounded shape, so drawing the saved
        // image restores only the cut-off corners.
        p.setClipPath(outside.subtracted(shape), Qt::IntersectClip);
        p.drawImage(outer.topLeft(), before);
    }
    p.end();
    return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    if (!m_state->target || !icon)
        return FALSE;
    QPainter p;
    m_state->Begin(p);
    // Draws the icon's large image at its own size; the reported area is that size at (x, y).
    p.drawImage(x, y, icon->large);
    p.end();
    m_state->Changed(QRect(QPoint(x, y), icon->large.size()));
    return TRUE;
}

int CDC::SelectClipRgn(CRgn* region)
{
    // Null removes the selected region; a paint area set by AttachSurface still limits drawing.
    if (!region) {
        m_state->selected.reset();
        m_state->Reclip();
        return SIMPLEREGION;
    }
    if (!region->m_hObject || region->m_hObject->kind != GdiKind::Region)
        return RGN_ERROR;
    // A region here is one rectangle; an empty one clips everything away and reports NULLREGION.
    m_state->selected = region->m_hObject->area;
    m_state->Reclip();
    return region->m_hObject->area.isEmpty() ? NULLREGION : SIMPLEREGION;
}

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    // A hollow brush fills nothing; the fill takes the brush's colour.
    if (!rect || !brush || !brush->m_hObject || brush->m_hObject->hollow)
        return;
    m_state->Fill(ToQRect(rect->left, rect->top, rect->right, rect->bottom), brush->m_hObject->color);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (!rect)
        return;
    // Leaves the background colour set to color, so later OPAQUE text and hatches use it.
    m_state->bkColor = color;
    m_state->Fill(ToQRect(rect->left, rect->top, rect->right, rect->bottom), color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // Width and height become an exclusive RECT: (2, 3, 4, 5) covers x 2 to 5 and y 3 to 7.
    RECT r { x, y, x + cx, y + cy };
    FillSolidRect(&r, color);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    if (!rect || !brush || !brush->m_hObject || brush->m_hObject->hollow)
        return;
    COLORREF c = brush->m_hObject->color;
    QRect r = ToQRect(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return;
    // Four one-pixel sides inside the rectangle, all in the brush's colour.
    m_state->Fill(QRect(r.left(), r.top(), r.width(), 1), c);
    m_state->Fill(QRect(r.left(), r.bottom(), r.width(), 1), c);
    m_state->Fill(QRect(r.left(), r.top(), 1, r.height()), c);
    m_state->Fill(QRect(r.right(), r.top(), 1, r.height()), c);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect)
        Draw3dRect(
            rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    if (cx <= 0 || cy <= 0)
        return;
    // The top row and left column stop one pixel short, and the right column and bottom row run
    // full, so bottomRight owns both far corners: cx = 4 gives topLeft x to x+2 on the top row and
    // bottomRight x+3.
    m_state->Fill(QRect(x, y, cx - 1, 1), topLeft);
    m_state->Fill(QRect(x, y, 1, cy - 1), topLeft);
    m_state->Fill(QRect(x + cx - 1, y, 1, cy), bottomRight);
    m_state->Fill(QRect(x, y + cy - 1, cx, 1), bottomRight);
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags)
{
    if (!rect || !m_state->target)
        return FALSE;
    CRect area(*rect);
    // Each line: its top-left and bottom-right colours for raised and sunken.
    auto line = [&](bool raised, bool sunken, int lightTL, int darkBR, int sunkTL, int sunkBR) {
        if (!raised && !sunken)
            return;
        const COLORREF topLeft = GetSysColor(raised ? lightTL : sunkTL);
        const COLORREF bottomRight = GetSysColor(raised ? darkBR : sunkBR);
        if (flags & BF_TOP)
            m_state->Fill(QRect(area.left, area.top, area.Width(), 1), topLeft);
        if (flags & BF_LEFT)
            m_state->Fill(QRect(area.left, area.top, 1, area.Height()), topLeft);
        if (flags & BF_BOTTOM)
            m_state->Fill(QRect(area.left, area.bottom - 1, area.Width(), 1), bottomRight);
        if (flags & BF_RIGHT)
            m_state->Fill(QRect(area.right - 1, area.top, 1, area.Height()), bottomRight);
        area.DeflateRect((flags & BF_LEFT) ? 1 : 0, (flags & BF_TOP) ? 1 : 0, (flags & BF_RIGHT) ? 1 : 0,
            (flags & BF_BOTTOM) ? 1 : 0);
    };
    line(edge & BDR_RAISEDOUTER, edge & BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DSHADOW,
        COLOR_3DHILIGHT);
    line(edge & BDR_RAISEDINNER, edge & BDR_SUNKENINNER, COLOR_3DHILIGHT, COLOR_3DSHADOW, COLOR_3DDKSHADOW,
        COLOR_3DLIGHT);
    // The middle is filled with the button face colour only when something is left inside the
    // rings.
    if ((flags & BF_MIDDLE) && !area.IsRectEmpty())
        m_state->Fill(ToQRect(area.left, area.top, area.right, area.bottom), GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    // Inverting through GetPixel and SetPixel makes a second call restore the pixels, and SetPixel
    // keeps to the clip; pixels outside the image are skipped.
    auto invert = [this](int x, int y) {
        const COLORREF c = GetPixel(x, y);
        if (c != static_cast<COLORREF>(-1))
            SetPixel(x, y, c ^ 0x00FFFFFF);
    };
    // Every other pixel of the top and bottom rows, from the left edge; a one-row rectangle
    // inverts its row once.
    for (int x = rect->left; x < rect->right; x += 2) {
        invert(x, rect->top);
        if (rect->bottom - 1 > rect->top)
            invert(x, rect->bottom - 1);
    }
    // The sides start two below the top and stop before the bottom row, so no corner pixel is
    // inverted twice.
    for (int y = rect->top + 2; y < rect->bottom - 1; y += 2) {
        invert(rect->left, y);
        if (rect->right - 1 > rect->left)
            invert(rect->right - 1, y);
    }
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    QImage* image = m_state->target;
    // A point outside the image gives CLR_INVALID, as GetPixel does.
    if (!image || !image->valid(x, y))
        return static_cast<COLORREF>(-1);
    // A clipped point returns the colour without changing the image.
    if (m_state->clip && !m_state->clip->contains(x, y))
        return color;
    image->setPixel(x, y, ToQColor(color).rgb());
    m_state->Changed(QRect(x, y, 1, 1));
    return color;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    const QImage* image = m_state->target;
    if (!image || !image->valid(x, y))
        return static_cast<COLORREF>(-1); // CLR_INVALID
    return FromQRgb(image->pixel(x, y));
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    if (!m_state->target || !text)
        return FALSE;
    QString s = ToQString(text, count);
    QFont font = m_state->Font();
    QFontMetrics metrics(font);
    // The box is the text's advance by the font's height, with y as its top edge.
    QRect area(x, y, metrics.horizontalAdvance(s), metrics.height());
    QPainter p;
    m_state->Begin(p);
    if (m_state->bkMode == OPAQUE)
        p.fillRect(area, ToQColor(m_state->bkColor));
    p.setFont(font);
    p.setPen(ToQColor(m_state->textColor));
    // The baseline lies one ascent below y.
    p.drawText(QPoint(x, y + metrics.ascent()), s);
    p.end();
    m_state->Changed(area);
    return TRUE;
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    if (!text || !rect)
        return 0;
    QString s = ToQString(text, count);
    QFont font = m_state->Font();
    QFontMetrics metrics(font);
    QRect box = ToQRect(rect->left, rect->top, rect->right, rect->bottom);

    // Centre wins over right when both are given; left is the default.
    int flags = 0;
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    // Vertical placement applies to single lines only.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        flags |= Qt::AlignVCenter;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    if (format & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (format & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    // Unless DT_NOPREFIX is set, '&' marks the next character as a mnemonic and is not drawn
    // itself.
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    // The ellipsis is fitted to the box width, and only when drawing, not when measuring.
    if ((format & DT_END_ELLIPSIS) && !(format & DT_CALCRECT))
        s = metrics.elidedText(s, Qt::ElideRight, std::max(box.width(), 0), flags & Qt::TextShowMnemonic);

    // A single line is as high as the font's cell, as on the platform.
    auto measure = [&](QRect within) {
        if (flags & Qt::TextSingleLine) {
            QString shown = s;
            if (flags & Qt::TextShowMnemonic)
                shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            return QSize(metrics.horizontalAdvance(shown), metrics.height());
        }
        return metrics.boundingRect(within, flags, s).size();
    };
    // Only measures: right and bottom are moved to fit the text, nothing is drawn, and no target
    // is needed; without DT_WORDBREAK the width has no practical limit, so the text stays on its
    // own lines.
    if (format & DT_CALCRECT) {
        int width = (format & DT_WORDBREAK) ? std::max(box.width(), 1) : 0x3FFFFFF;
        QSize size = measure(QRect(rect->left, rect->top, width, 0x3FFFFFF));
        rect->right = rect->left + size.width();
        rect->bottom = rect->top + size.height();
        return size.height();
    }
    if (!m_state->target)
        return 0;
    QSize size = measure(box);
    // The text is placed from its measured size, so drawText below is given the final box and
    // aligned to its top.
    int x = (flags & Qt::AlignHCenter) ? box.left() + (box.width() - size.width()) / 2
        : (flags & Qt::AlignRight)     ? box.right() + 1 - size.width()
                                       : box.left();
    int y = (flags & Qt::AlignVCenter) ? box.top() + (box.height() - size.height()) / 2
        : (flags & Qt::AlignBottom)    ? box.bottom() + 1 - size.height()
                                       : box.top();
    QRect bound(QPoint(x, y), size);
    QPainter p;
    m_state->Begin(p);
    // The text is cut at the box unless DT_NOCLIP, and the reported area is cut the same way.
    if (!(format & DT_NOCLIP))
        p.setClipRect(box, Qt::IntersectClip);
    if (m_state->bkMode == OPAQUE)
        p.fillRect(bound, ToQColor(m_state->bkColor));
    p.setFont(font);
    p.setPen(ToQColor(m_state->textColor));
    p.drawText(bound.adjusted(0, 0, 1, 0), (flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop, s);
    p.end();
    m_state->Changed((format & DT_NOCLIP) ? bound : bound.intersected(box));
    return size.height();
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    QFontMetrics metrics(m_state->Font());
    // Null text measures as width 0 with the font's height.
    return CSize(metrics.horizontalAdvance(ToQString(text, count)), metrics.height());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (!tm)
        return FALSE;
    QFont font = m_state->Font();
    QFontMetrics metrics(font);
    *tm = TEXTMETRIC {};
    tm->tmHeight = metrics.height();
    tm->tmAscent = metrics.ascent();
    tm->tmDescent = metrics.descent();
    tm->tmInternalLeading = std::max(0, metrics.height() - font.pixelSize());
    tm->tmExternalLeading = std::max(0, metrics.leading());
    tm->tmAveCharWidth = metrics.averageCharWidth();
    tm->tmMaxCharWidth = metrics.maxWidth();
    tm->tmWeight = font.weight();
    return TRUE;
}

namespace
{

// Combines `source` into `target` at `at` with one raster operation.
bool Combine(QImage& target, const QImage& source, QPoint at, DWORD rop, const std::optional<QRect>& clip)
{
    // SRCCOPY replaces the target's pixels with the source's, alpha included, within the clip.
    if (rop == SRCCOPY) {
        QPainter p(&target);
        if (clip)
            p.setClipRect(*clip);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(at, source);
        return true;
    }
    // Only AND, OR and XOR of the source with the target are supported; any other operation is
    // refused.
    if (rop != SRCAND && rop != SRCPAINT && rop != SRCINVERT)
        return false;
    QImage src = source.convertToFormat(QImage::Format_RGB32);
    // Only pixels that exist in the target and lie within the clip are combined.
    QRect area = QRect(at, src.size()).intersected(target.rect());
    if (clip)
        area = area.intersected(*clip);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(target.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y - at.y()));
        for (int x = area.left(); x <= area.right(); ++x) {
            QRgb a = dst[x], b = s[x - at.x()];
            // Each pixel is combined bit by bit and made opaque: SRCAND of 0xFF00FF00 with
            // 0xFF0000FF gives 0xFF000000, black.
            QRgb r = rop == SRCAND ? (a & b) : rop == SRCPAINT ? (a | b) : (a ^ b);
            dst[x] = r | 0xFF000000u;
        }
    }
    return true;
}

// A copy of the same size from one 32-bit picture into another (a memory
// picture onto a window, as video viewers show each frame) is the rows as
// they are, which is what drawing it gives; false for any other blit.
bool CopyRows(QImage& target, const QImage& source, const QRect& area, QPoint from, QSize fromSize, DWORD rop,
    const std::optional<QRect>& clip)
{
    // Any mismatch in operation, size, format or source bounds, or the same image on both sides,
    // leaves the blit to the general path.
    if (rop != SRCCOPY || &target == &source || area.width() <= 0 || area.height() <= 0
        || area.size() != fromSize || target.format() != QImage::Format_RGB32
        || source.format() != QImage::Format_RGB32 || !source.rect().contains(QRect(from, fromSize)))
        return false;
    QRect shown = area.intersected(target.rect());
    if (clip)
        shown = shown.intersected(*clip);
    // dx and dy map each target pixel back to its source pixel; four bytes per pixel.
    const int dx = from.x() - area.left(), dy = from.y() - area.top();
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        std::memcpy(target.scanLine(y) + qsizetype(shown.left()) * 4,
            source.constScanLine(y + dy) + qsizetype(shown.left() + dx) * 4, size_t(shown.width()) * 4);
    return true;
}

} // namespace

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    // A blit is a stretch with source and destination the same size.
    return StretchBlt(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
    int srcHeight, DWORD rop)
{
    QImage* target = m_state->target;
    if (!target)
        return FALSE;
    // Black and white fills take no source.
    if (rop == BLACKNESS || rop == WHITENESS) {
        QRect area = QRect(x, y, width, height).normalized();
        m_state->Fill(area, rop == BLACKNESS ? RGB(0, 0, 0) : RGB(255, 255, 255));
        return TRUE;
    }
    if (!source || !source->m_state->target || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0)
        return FALSE;
    // Blits larger than the picture limit on either side are refused.
    if (std::abs(width) > kMaxPictureSide || std::abs(height) > kMaxPictureSide)
        return FALSE;
    // On success the destination is reported as is; the fast path only accepts positive sizes.
    if (CopyRows(*target, *source->m_state->target, QRect(x, y, width, height), QPoint(xSrc, ySrc),
            QSize(srcWidth, srcHeight), rop, m_state->clip)) {
        m_state->Changed(QRect(x, y, width, height));
        return TRUE;
    }
    // Copying first keeps a blit within one image correct.
    QImage part = source->m_state->target->copy(QRect(xSrc, ySrc, srcWidth, srcHeight).normalized());
    // Opposite signs mean a mirror image: width -10 with srcWidth 10 draws the source flipped left
    // to right.
    bool mirrorX = (width < 0) != (srcWidth < 0);
    bool mirrorY = (height < 0) != (srcHeight < 0);
    QRect area = QRect(x, y, width, height).normalized();
    if (part.size() != area.size()) {
        // Scaling happens only when sizes differ, smooth for HALFTONE and fast otherwise.
        Qt::TransformationMode mode
            = m_state->stretchMode == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation;
        part = part.scaled(area.size(), Qt::IgnoreAspectRatio, mode);
    }
    if (mirrorX || mirrorY)
        part = part.mirrored(mirrorX, mirrorY);
    if (!Combine(*target, part, area.topLeft(), rop, m_state->clip))
        return FALSE;
    m_state->Changed(area);
    return TRUE;
}

int CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
    const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    // Only DIB_RGB_COLORS pictures of 24 or 32 bits without compression are drawn; everything else
    // returns 0.
    if (!m_state->target || !bits || !info || usage != DIB_RGB_COLORS)
        return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32))
        return 0;
    const int w = h.biWidth;
    const int rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (w <= 0 || rows <= 0 || w > kMaxPictureSide || rows > kMaxPictureSide)
        return 0;
    // The source rectangle must lie inside the picture.
    if (srcWidth <= 0 || srcHeight <= 0 || xSrc < 0 || ySrc < 0 || xSrc + srcWidth > w
        || ySrc + srcHeight > rows)
        return 0;
    // Rows are padded to four bytes; the colour order is blue, green, red.
    const qsizetype stride = ((static_cast<qsizetype>(w) * h.biBitCount / 8) + 3) & ~qsizetype(3);
    // This QImage reads the caller's bits in place, without a copy of its own.
    QImage picture(static_cast<const uchar*>(bits), w, rows, stride,
        h.biBitCount == 24 ? QImage::Format_BGR888 : QImage::Format_RGB32);
    // A bottom-up picture keeps its last row first, and its source rectangle
    // counts from that bottom row.
    int top = ySrc;
    if (h.biHeight > 0) {
        picture = picture.mirrored(false, true);
        // With 100 rows, ySrc 10 and srcHeight 20 counted from the bottom, the part starts at row
        // 70 of the flipped picture.
        top = rows - ySrc - srcHeight;
    } else {
        // Both branches leave a picture that owns its pixels, independent of the caller's buffer.
        picture = picture.copy();
    }
    // A temporary memory DC whose selected bitmap is the picture, so StretchBlt can read it like
    // any other source.
    CDC source;
    CBitmap holder;
    holder.Attach(NewBitmapObject(picture.convertToFormat(QImage::Format_RGB32)));
    source.CreateCompatibleDC(this);
    source.SelectObject(&holder);
    if (!StretchBlt(x, y, width, height, &source, xSrc, top, srcWidth, srcHeight, rop))
        return 0;
    source.DeleteDC();
    // The number of source lines drawn.
    return srcHeight;
}
