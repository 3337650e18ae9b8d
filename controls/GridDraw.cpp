// The grid's geometry, painting, scrolling and sizing.
#include "controls/GridCtrl.h"

#include <algorithm>
#include <cstring>

namespace
{

// WM_SIZE may resize the window again through the scroll bars it shows.
bool g_bInOnSize = false;

// The cell's own font when it differs from the grid's, else the grid's.
class CellFont
{
public:
    // Chooses the font for one drawing pass and selects it into the DC. It makes its own font when
    // a weight is given, when the cell's LOGFONT differs byte for byte from the grid's, or when
    // the grid's CFont has no handle. If that creation fails, the grid's font is used. The
    // destructor puts the previous font back, so an instance must live as long as the text it
    // draws.
    CellFont(CDC* dc, const LOGFONT& cellFont, const LOGFONT& gridFont, CFont* gridCFont, LONG weight = 0)
        : m_dc(dc)
    {
        CFont* use = gridCFont;
        if (weight || std::memcmp(&cellFont, &gridFont, sizeof(LOGFONT)) != 0 || !gridCFont
            || !gridCFont->m_hObject) {
            LOGFONT lf = cellFont;
            if (weight)
                lf.lfWeight = weight;
            if (m_own.CreateFontIndirect(&lf))
                use = &m_own;
        }
        // When no usable font exists nothing is selected; m_old then stays null and the destructor
        // leaves the DC alone.
        m_old = use && use->m_hObject ? dc->SelectObject(use) : nullptr;
    }
    // The body runs before m_own is destroyed, so the made font is deselected before its CFont is
    // deleted.
    ~CellFont()
    {
        if (m_old)
            m_dc->SelectObject(m_old);
    }
    // Copies are barred because two objects would both restore m_old and share m_own.
    CellFont(const CellFont&) = delete;
    CellFont& operator=(const CellFont&) = delete;

private:
    // The DC whose font is swapped; it is not owned here.
    CDC* m_dc;
    // Created only when the cell needs a font the grid's CFont does not give.
    CFont m_own;
    // The font selected before, or null when nothing was selected.
    CFont* m_old = nullptr;
};

// The size of an image of the list, (0, 0) without a list.
CSize ImageSize(CImageList* list, int image)
{
    // A null list, an index outside 0 to count - 1, or a failed GetImageInfo all give (0, 0).
    // Callers can therefore add the result without checking.
    if (!list || image < 0 || image >= list->GetImageCount())
        return CSize(0, 0);
    IMAGEINFO info {};
    if (!list->GetImageInfo(image, &info))
        return CSize(0, 0);
    return CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
}

} // namespace

// Scroll positions.

int CGridCtrl::GetScrollPos32(int nBar) const
{
    // Reads 0 before the window exists, so the geometry methods give unscrolled results on a grid
    // not yet created.
    return m_hWnd ? GetScrollPos(nBar) : 0;
}

// Ignored without a window; the bar itself, not a member, holds the position.
void CGridCtrl::SetScrollPos32(int nBar, int nPos)
{
    if (m_hWnd)
        SetScrollPos(nBar, nPos);
}

// Geometry.

CCellID CGridCtrl::GetTopleftNonFixedCell() const
{
    const int vertScroll = GetScrollPos32(SB_VERT);
    const int horzScroll = GetScrollPos32(SB_HORZ);
    // Scroll positions are in pixels. Each loop turns one into the index of the first scrolled
    // cell whose leading edge is at or past it. Example: one fixed column, then widths 50 and 60,
    // in a grid of five columns, at horizontal position 70. `right` goes 0, 50, 110 and the column
    // ends at 3, so a partly scrolled column is skipped. The loops stop at the last index. A grid
    // with no scrolled columns or rows yields the count itself, which GetVisibleNonFixedCellRange
    // treats as empty.
    int column = m_nFixedCols, right = 0;
    while (right < horzScroll && column < m_nCols - 1)
        right += GetColumnWidth(column++);
    int row = m_nFixedRows, top = 0;
    while (top < vertScroll && row < m_nRows - 1)
        top += GetRowHeight(row++);
    return CCellID(row, column);
}

CCellRange CGridCtrl::GetVisibleNonFixedCellRange(LPRECT pRect) const
{
    CRect client;
    GetClientRect(&client);
    const CCellID topLeft = GetTopleftNonFixedCell();
    // Rows are added below the fixed band until one reaches the client's bottom. That row counts
    // as the last in the range even though it is cut, and the bottom is clipped to the window. If
    // the grid ends first, the bottom is where the last row ends. Columns are treated the same
    // way.
    int bottom = GetFixedRowHeight();
    int maxRow = topLeft.row;
    for (int row = topLeft.row; row < m_nRows; ++row) {
        maxRow = row;
        bottom += GetRowHeight(row);
        if (bottom >= client.bottom) {
            bottom = client.bottom;
            break;
        }
    }
    int right = GetFixedColumnWidth();
    int maxCol = topLeft.col;
    for (int col = topLeft.col; col < m_nCols; ++col) {
        maxCol = col;
        right += GetColumnWidth(col);
        if (right >= client.right) {
            right = client.right;
            break;
        }
    }
    // pRect spans from the window's corner, fixed headings included, to where the visible cells
    // end.
    if (pRect)
        *pRect = CRect(0, 0, right, bottom);
    // A top-left index equal to the count means there are no scrolled rows or columns. The empty
    // range then tells OnDraw to draw only the corner.
    if (topLeft.row >= m_nRows || topLeft.col >= m_nCols)
        return CCellRange();
    return CCellRange(topLeft.row, topLeft.col, maxRow, maxCol);
}

// Fixed cells are measured from the window's edge. Scrolled ones are measured from the end of the
// fixed band, starting at the top-left scrolled cell. A scrolled cell before that cell has no
// origin and gives FALSE. A cell past the window's right or bottom still gets an origin, lying
// outside the client.
BOOL CGridCtrl::GetCellOrigin(int nRow, int nCol, LPPOINT p) const
{
    if (!IsValid(nRow, nCol) || !p)
        return FALSE;
    // The scroll walk is skipped for a corner cell, whose position never depends on scrolling.
    const CCellID topLeft
        = (nCol >= m_nFixedCols || nRow >= m_nFixedRows) ? GetTopleftNonFixedCell() : CCellID();
    if (nCol < m_nFixedCols) {
        p->x = 0;
        for (int col = 0; col < nCol; ++col)
            p->x += GetColumnWidth(col);
    } else {
        if (nCol < topLeft.col)
            return FALSE;
        p->x = GetFixedColumnWidth();
        for (int col = topLeft.col; col < nCol; ++col)
            p->x += GetColumnWidth(col);
    }
    if (nRow < m_nFixedRows) {
        p->y = 0;
        for (int row = 0; row < nRow; ++row)
            p->y += GetRowHeight(row);
    } else {
        if (nRow < topLeft.row)
            return FALSE;
        p->y = GetFixedRowHeight();
        for (int row = topLeft.row; row < nRow; ++row)
            p->y += GetRowHeight(row);
    }
    return TRUE;
}

BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect) const
{
    CPoint origin;
    if (!pRect || !GetCellOrigin(nRow, nCol, &origin))
        return FALSE;
    pRect->left = origin.x;
    pRect->top = origin.y;
    // Right and bottom are inclusive: origin x 100 with width 50 gives right 149, so the next cell
    // starts at 150.
    pRect->right = origin.x + GetColumnWidth(nCol) - 1;
    pRect->bottom = origin.y + GetRowHeight(nRow) - 1;
    return TRUE;
}

BOOL CGridCtrl::GetTextRect(int nRow, int nCol, LPRECT pRect) const
{
    CRect rect;
    if (!pRect || !GetCellRect(nRow, nCol, &rect))
        return FALSE;
    // The text keeps a margin on each side. When the cell shows an image, the text starts after
    // the image plus another margin, matching how DrawCellContent places them.
    rect.left += m_nMargin;
    rect.right -= m_nMargin;
    const int image = GetItemImage(nRow, nCol);
    if (m_pImageList && image >= 0)
        rect.left += ImageSize(m_pImageList, image).cx + m_nMargin;
    *pRect = rect;
    return TRUE;
}

// Maps a client point to a cell. It returns an invalid CCellID when the point is left of or above
// the window, lies in the fixed band while that is not allowed, or is past the last row or column.
CCellID CGridCtrl::GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck) const
{
    const CCellID topLeft = GetTopleftNonFixedCell();
    // The index along one axis: in the fixed band from 0, else from the
    // first scrolled index; -1 past the last.
    auto indexAt = [](int pos, int fixedCount, int count, int firstScrolled, int fixedExtent, BOOL allowFixed,
                       auto sizeOf) {
        // A negative position misses every cell. With allowFixed false, a hit in the fixed band
        // counts as a miss rather than a heading.
        if (pos < 0 || (!allowFixed && pos < fixedExtent))
            return -1;
        const bool inFixed = pos < fixedExtent;
        int edge = inFixed ? 0 : fixedExtent;
        const int end = inFixed ? fixedCount : count;
        // Example: fixed width 40, first scrolled column 3, columns 50 wide, x 100. The edge goes
        // 40, 90, 140, so the result is column 4. A pixel on an edge belongs to the next cell
        // because the test is edge > pos.
        for (int index = inFixed ? 0 : firstScrolled; index < end; ++index) {
            edge += sizeOf(index);
            if (edge > pos)
                return index;
        }
        return -1;
    };
    const int col = indexAt(point.x, m_nFixedCols, m_nCols, topLeft.col, GetFixedColumnWidth(),
        bAllowFixedCellCheck, [this](int i) { return GetColumnWidth(i); });
    const int row = indexAt(point.y, m_nFixedRows, m_nRows, topLeft.row, GetFixedRowHeight(),
        bAllowFixedCellCheck, [this](int i) { return GetRowHeight(i); });
    // Both axes must hit for the result to be a valid cell.
    if (row < 0 || col < 0)
        return CCellID();
    return CCellID(row, col);
}

// A cell counts as visible when its top-left corner lies inside the client, even if most of it is
// cut off. A cell scrolled away before the top-left cell fails in GetCellOrigin.
BOOL CGridCtrl::IsCellVisible(int nRow, int nCol) const
{
    if (!IsValid(nRow, nCol) || !m_hWnd)
        return FALSE;
    CPoint origin;
    if (!GetCellOrigin(nRow, nCol, &origin))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    return origin.x < client.right && origin.y < client.bottom;
}

CRect CGridCtrl::NonFixedArea() const
{
    CRect rect;
    GetClientRect(&rect);
    // Clamped so that a fixed band taller than the window gives an empty rectangle, not an
    // inverted one. The left edge stays at 0, so fixed columns are included.
    rect.top = std::min<LONG>(GetFixedRowHeight(), rect.bottom);
    return rect;
}

// Painting.

void CGridCtrl::OnPaint()
{
    // With double buffering, the whole frame is drawn into a memory bitmap the size of the client
    // and copied in one BitBlt, so no half-drawn state reaches the screen. An empty client, or a
    // failed DC or bitmap, falls back to drawing straight on the paint DC.
    CPaintDC dc(this);
    if (!m_bDoubleBuffer) {
        OnDraw(&dc);
        return;
    }
    CRect client;
    GetClientRect(&client);
    CDC memDC;
    CBitmap bitmap;
    if (client.IsRectEmpty() || !memDC.CreateCompatibleDC(&dc)
        || !bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        OnDraw(&dc);
        return;
    }
    CBitmap* old = memDC.SelectObject(&bitmap);
    OnDraw(&memDC);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memDC, 0, 0, SRCCOPY);
    // The bitmap is deselected before it and the memory DC are destroyed, since a bitmap still
    // selected into a DC cannot be deleted.
    memDC.SelectObject(old);
}

BOOL CGridCtrl::OnEraseBkgnd(CDC*)
{
    // Nothing is erased here because OnDraw fills the whole client itself; erasing first would
    // show as flicker.
    return TRUE;
}

void CGridCtrl::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // The fixed extents are clamped to the client so the fills below stay inside it.
    const int fixedHeight = std::min<int>(GetFixedRowHeight(), client.bottom);
    const int fixedWidth = std::min<int>(GetFixedColumnWidth(), client.right);
    CRect visible;
    const CCellRange range = GetVisibleNonFixedCellRange(&visible);
    const long virtualWidth = GetVirtualWidth();
    const long virtualHeight = GetVirtualHeight();
    // The cells end where the last column and row end (or at the window's edge).
    const int cellsRight = int(std::min<long>(
        client.right, range.IsValid() ? visible.right : std::min<long>(virtualWidth, fixedWidth)));
    const int cellsBottom = int(std::min<long>(
        client.bottom, range.IsValid() ? visible.bottom : std::min<long>(virtualHeight, fixedHeight)));

    // Paint order: background over the whole client, heading colour under both fixed bands, text
    // colour under the scrolled cells, then the cells, then grid lines over them.
    pDC->FillSolidRect(&client, m_crBkColour);
    if (m_nRows > 0 && m_nCols > 0) {
        pDC->FillSolidRect(CRect(0, 0, cellsRight, fixedHeight), m_crFixedBkColour);
        pDC->FillSolidRect(CRect(0, 0, fixedWidth, cellsBottom), m_crFixedBkColour);
        pDC->FillSolidRect(CRect(fixedWidth, fixedHeight, cellsRight, cellsBottom), m_crTextBkColour);
    }
    if (m_nRows == 0 || m_nCols == 0)
        return;

    // A band of cells, row by row from `top` and column by column from `left`.
    auto band = [&](int row0, int row1, int top, int col0, int col1, int left, bool fixed) {
        CRect rect;
        rect.top = top;
        for (int row = row0; row <= row1; ++row) {
            rect.bottom = rect.top + GetRowHeight(row) - 1;
            rect.left = left;
            for (int col = col0; col <= col1; ++col) {
                rect.right = rect.left + GetColumnWidth(col) - 1;
                if (fixed)
                    DrawFixedCell(pDC, row, col, rect);
                else
                    DrawCell(pDC, row, col, rect);
                rect.left = rect.right + 1;
            }
            rect.top = rect.bottom + 1;
        }
    };
    // The corner is drawn even when nothing scrolled is visible. The other three bands need the
    // visible range: fixed rows over the visible columns, fixed columns beside the visible rows,
    // and the body.
    band(0, m_nFixedRows - 1, 0, 0, m_nFixedCols - 1, 0, true); // the corner
    if (!range.IsValid())
        return;
    band(0, m_nFixedRows - 1, 0, range.GetMinCol(), range.GetMaxCol(), fixedWidth, true);
    band(range.GetMinRow(), range.GetMaxRow(), fixedHeight, 0, m_nFixedCols - 1, 0, true);
    band(range.GetMinRow(), range.GetMaxRow(), fixedHeight, range.GetMinCol(), range.GetMaxCol(), fixedWidth,
        false);
    // Grid lines over the cells.
    CPen pen(PS_SOLID, 0, m_crGridColour);
    CPen* oldPen = pDC->SelectObject(&pen);
    if (m_nGridLines == GVL_VERT || m_nGridLines == GVL_BOTH) {
        int x = fixedWidth;
        for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
            x += GetColumnWidth(col);
            pDC->MoveTo(x - 1, fixedHeight);
            pDC->LineTo(x - 1, visible.bottom);
        }
    }
    if (m_nGridLines == GVL_HORZ || m_nGridLines == GVL_BOTH) {
        int y = fixedHeight;
        for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
            y += GetRowHeight(row);
            pDC->MoveTo(fixedWidth, y - 1);
            pDC->LineTo(visible.right, y - 1);
        }
    }
    pDC->SelectObject(oldPen);
}

// Paints a scrolled cell into the given inclusive rectangle. It refuses while drawing is off or
// when the cell has no object. Colours set to CLR_DEFAULT fall back to the grid's text colours.
// Focus wins over selection: a focused cell keeps its own colours inside a black frame, while a
// selected or drop-target cell takes the system highlight colours. The final BOOL is not read.
BOOL CGridCtrl::DrawCell(CDC* pDC, int nRow, int nCol, CRect rect, BOOL)
{
    if (!m_bAllowDraw)
        return FALSE;
    const CGridCell* cell = GetCell(nRow, nCol);
    if (!cell)
        return FALSE;
    const COLORREF bk = cell->crBkClr == CLR_DEFAULT ? m_crTextBkColour : cell->crBkClr;
    const COLORREF fg = cell->crFgClr == CLR_DEFAULT ? m_crTextColour : cell->crFgClr;
    // FillSolidRect leaves out the right and bottom edges, so the inclusive rectangle is grown by
    // one to cover the whole cell.
    CRect grown(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    if (cell->state & GVIS_FOCUSED) {
        pDC->FillSolidRect(&grown, bk);
        CPen* oldPen = static_cast<CPen*>(pDC->SelectStockObject(BLACK_PEN));
        // A null brush keeps Rectangle from filling over the background just painted, so only the
        // frame is drawn.
        CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(&grown);
        pDC->SelectObject(oldPen);
        if (oldBrush)
            pDC->SelectObject(static_cast<CBrush*>(oldBrush));
        pDC->SetTextColor(fg);
        // The content is shrunk by one pixel so the text does not touch the frame.
        rect.DeflateRect(1, 1);
    } else if (cell->state & (GVIS_SELECTED | GVIS_DROPHILITED)) {
        pDC->FillSolidRect(&grown, GetSysColor(COLOR_HIGHLIGHT));
        pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        pDC->FillSolidRect(&grown, bk);
        pDC->SetTextColor(fg);
    }
    // The font stays selected until this object goes out of scope, after the content is drawn.
    CellFont font(pDC, cell->lfFont, m_Logfont, &m_Font);
    DrawCellContent(pDC, *cell, rect);
    return TRUE;
}

// Paints a heading cell with the fixed colours and a 3D edge. A heading in the focus cell's row or
// column is drawn sunken and in semibold; the others are raised. SetFocusCell depends on this test
// reading m_idCurrentCell when it redraws the old and new headings.
BOOL CGridCtrl::DrawFixedCell(CDC* pDC, int nRow, int nCol, CRect rect, BOOL)
{
    if (!m_bAllowDraw)
        return FALSE;
    const CGridCell* cell = GetCell(nRow, nCol);
    if (!cell)
        return FALSE;
    const COLORREF bk = cell->crBkClr == CLR_DEFAULT ? m_crFixedBkColour : cell->crBkClr;
    const COLORREF fg = cell->crFgClr == CLR_DEFAULT ? m_crFixedTextColour : cell->crFgClr;
    CRect grown(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    pDC->FillSolidRect(&grown, bk);
    pDC->SetTextColor(fg);
    // Example: with one fixed row and column and the focus at (4, 2), the heading cells (0, 2) and
    // (4, 0) are emphasised.
    const bool heading
        = m_idCurrentCell.IsValid() && (nRow == m_idCurrentCell.row || nCol == m_idCurrentCell.col);
    if (heading) {
        // The heading of the focus: bold on a sunken edge.
        pDC->Draw3dRect(&grown, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
        rect.DeflateRect(1, 1);
    } else {
        pDC->Draw3dRect(&grown, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DDKSHADOW));
    }
    CellFont font(pDC, cell->lfFont, m_Logfont, &m_Font, heading ? FW_SEMIBOLD : 0);
    DrawCellContent(pDC, *cell, rect);
    return TRUE;
}

void CGridCtrl::DrawCellContent(CDC* pDC, const CGridCell& cell, CRect rect)
{
    // Transparent mode lets the text sit on the fill the caller has already drawn.
    pDC->SetBkMode(TRANSPARENT);
    rect.DeflateRect(m_nMargin, 0);
    if (m_pImageList && cell.iImage >= 0) {
        const CSize image = ImageSize(m_pImageList, cell.iImage);
        // With text, the image is drawn at the top-left and the text starts after it plus a
        // margin. An image alone is centred. Example: an inclusive rectangle 19 high and a
        // 16-pixel image give a top offset of (19 + 1 - 16) / 2 = 2.
        if (cell.szText.IsEmpty()) {
            // An image alone sits in the middle of its cell.
            const CPoint at(
                rect.left + (rect.Width() - image.cx) / 2, rect.top + (rect.Height() + 1 - image.cy) / 2);
            m_pImageList->Draw(pDC, cell.iImage, at, ILD_NORMAL);
        } else {
            m_pImageList->Draw(pDC, cell.iImage, rect.TopLeft(), ILD_NORMAL);
            rect.left += image.cx + m_nMargin;
        }
    }
    // Text is laid out with the cell's own DrawText format flags; an empty text draws nothing.
    if (!cell.szText.IsEmpty())
        pDC->DrawText(cell.szText, -1, &rect, cell.nFormat);
}

// Repaints one cell outside WM_PAINT and returns whether it was drawn. Off-screen cells, and a
// grid with drawing turned off, give FALSE.
BOOL CGridCtrl::RedrawCell(int nRow, int nCol, CDC* pDC)
{
    if (!m_bAllowDraw || !m_hWnd || !IsCellVisible(nRow, nCol))
        return FALSE;
    CRect rect;
    if (!GetCellRect(nRow, nCol, &rect))
        return FALSE;
    // With no DC while double buffered, the cell's area is only invalidated, so the next paint
    // goes through the buffer. TRUE then means the repaint was requested, not done.
    if (!pDC && m_bDoubleBuffer) {
        CRect area(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
        InvalidateRect(&area, TRUE);
        return TRUE;
    }
    // A DC of its own is made only when none was given, and it is released on return.
    std::unique_ptr<CClientDC> own;
    if (!pDC) {
        own = std::make_unique<CClientDC>(this);
        pDC = own.get();
    }
    const BOOL drawn = (nRow < m_nFixedRows || nCol < m_nFixedCols)
        ? DrawFixedCell(pDC, nRow, nCol, rect, TRUE)
        : DrawCell(pDC, nRow, nCol, rect, TRUE);
    // The cell fill covers the cell's own right and bottom grid lines, so they are drawn again.
    // LineTo leaves out its end point, hence the + 1.
    CPen pen(PS_SOLID, 0, m_crGridColour);
    CPen* oldPen = pDC->SelectObject(&pen);
    if (m_nGridLines == GVL_HORZ || m_nGridLines == GVL_BOTH) {
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right + 1, rect.bottom);
    }
    if (m_nGridLines == GVL_VERT || m_nGridLines == GVL_BOTH) {
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom + 1);
    }
    pDC->SelectObject(oldPen);
    return drawn;
}

BOOL CGridCtrl::RedrawRow(int row)
{
    BOOL all = TRUE;
    for (int col = 0; col < m_nCols; ++col)
        all = RedrawCell(row, col) && all;
    return all;
}

BOOL CGridCtrl::RedrawColumn(int col)
{
    if (!m_bAllowDraw || !m_hWnd)
        return FALSE;
    // One client DC is shared by all cells of the column. Because a DC is passed, RedrawCell draws
    // directly even when the grid double-buffers.
    CClientDC dc(this);
    BOOL all = TRUE;
    for (int row = 0; row < m_nRows; ++row)
        all = RedrawCell(row, col, &dc) && all;
    return all;
}

// Sizing.

CSize CGridCtrl::GetCellExtent(int nRow, int nCol, CDC* pDC)
{
    // Measures the space a cell's content needs, using the font it is drawn in (semibold for
    // headings). Width is the widest of the text and the column's option strings, plus four
    // margins and the image width. Height is the larger of text plus two margins and the image.
    // Example: text 40 by 13, margin 3 and a 16-pixel image give (40 + 12 + 16, max(19, 16)) =
    // (68, 19). A missing cell or DC gives (0, 0).
    const CGridCell* cell = GetCell(nRow, nCol);
    if (!cell || !pDC)
        return CSize(0, 0);
    const bool fixed = nRow < m_nFixedRows || nCol < m_nFixedCols;
    CellFont font(pDC, cell->lfFont, m_Logfont, &m_Font, fixed ? FW_SEMIBOLD : 0);
    CSize size = pDC->GetTextExtent(cell->szText);
    // Columns beyond the size of the option table have no options to measure.
    if (size_t(nCol) < m_arColumnOptions.size()) {
        for (const CString& option : m_arColumnOptions[size_t(nCol)].m_strOptions)
            size.cx = std::max<LONG>(size.cx, pDC->GetTextExtent(option).cx);
    }
    const CSize image = m_pImageList ? ImageSize(m_pImageList, cell->iImage) : CSize(0, 0);
    return CSize(size.cx + 4 * m_nMargin + image.cx, std::max<LONG>(size.cy + 2 * m_nMargin, image.cy));
}

BOOL CGridCtrl::AutoSizeColumn(int nCol)
{
    // A window is needed for the DC, so before creation this does nothing and returns FALSE. Fixed
    // rows count toward the width. The scroll bars are reset, but nothing is invalidated.
    if (nCol < 0 || nCol >= m_nCols || !m_hWnd)
        return FALSE;
    CClientDC dc(this);
    int width = 0;
    for (int row = 0; row < m_nRows; ++row)
        width = std::max<int>(width, GetCellExtent(row, nCol, &dc).cx);
    m_arColWidths[size_t(nCol)] = UINT(width);
    ResetScrollBars();
    return TRUE;
}

BOOL CGridCtrl::AutoSizeRow(int nRow)
{
    // Works like AutoSizeColumn across one row: the height becomes the tallest cell's extent,
    // fixed columns included.
    if (nRow < 0 || nRow >= m_nRows || !m_hWnd)
        return FALSE;
    CClientDC dc(this);
    int height = 0;
    for (int col = 0; col < m_nCols; ++col)
        height = std::max<int>(height, GetCellExtent(nRow, col, &dc).cy);
    m_arRowHeights[size_t(nRow)] = UINT(height);
    ResetScrollBars();
    return TRUE;
}

void CGridCtrl::AutoSizeColumns()
{
    // Each column opens its own DC and resets the scroll bars. AutoSize covers the whole grid with
    // one DC.
    for (int col = 0; col < m_nCols; ++col)
        AutoSizeColumn(col);
}

void CGridCtrl::AutoSizeRows()
{
    for (int row = 0; row < m_nRows; ++row)
        AutoSizeRow(row);
}

void CGridCtrl::AutoSize()
{
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    // All widths and heights start from 0, so only measured extents remain.
    std::fill(m_arColWidths.begin(), m_arColWidths.end(), 0u);
    std::fill(m_arRowHeights.begin(), m_arRowHeights.end(), 0u);
    for (int col = 0; col < m_nCols; ++col) {
        for (int row = 0; row < m_nRows; ++row) {
            // Example of the width rule: extents 60 then 58 give 55 and then 53, while 58 then 60
            // give 53 and then 55. The result therefore depends on row order. Heights take the
            // plain maximum.
            const CSize extent = GetCellExtent(row, col, &dc);
            // Each cell is compared with the width already reduced by 5.
            if (extent.cx > LONG(m_arColWidths[size_t(col)]))
                m_arColWidths[size_t(col)] = UINT(std::max<LONG>(extent.cx - 5, 0));
            if (extent.cy > LONG(m_arRowHeights[size_t(row)]))
                m_arRowHeights[size_t(row)] = UINT(extent.cy);
        }
    }
    // Resetting the scroll bars and repainting wait while drawing is off.
    if (m_bAllowDraw) {
        ResetScrollBars();
        Invalidate();
    }
}

void CGridCtrl::ResetScrollBars()
{
    // Sets both scroll ranges from the virtual size. The bars are left unchanged when drawing is
    // off, there is no window, or the fixed headings fill the client.
    if (!m_bAllowDraw || !m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    client.left += GetFixedColumnWidth();
    client.top += GetFixedRowHeight();
    if (client.left >= client.right || client.top >= client.bottom)
        return;
    CRect whole;
    GetClientRect(&whole);
    const long width = GetVirtualWidth();
    const long height = GetVirtualHeight();
    // When the client is within 2 pixels of fitting the whole grid, both ranges collapse to 0.
    if (whole.Width() >= width - 2 && whole.Height() >= height - 2) {
        m_nHScrollMax = m_nVScrollMax = 0;
    } else {
        const long scrollWidth = width - GetFixedColumnWidth();
        const long scrollHeight = height - GetFixedRowHeight();
        SCROLLINFO info {};
        info.cbSize = sizeof info;
        info.fMask = SIF_PAGE;
        // The horizontal page is the scrollable client width; the vertical page is the scrollable
        // height plus 16. A range is set only where scrolling is allowed and the content exceeds
        // that page. Example: virtual height 1000, fixed 20, client 400. The scrollable height is
        // 380 and the page 396, and 980 > 396, so the vertical maximum is 979.
        info.nPage = UINT(std::max<LONG>(client.Width(), 0));
        SetScrollInfo(SB_HORZ, &info, FALSE);
        info.nPage = UINT(std::max<LONG>(client.Height() + 16, 0));
        SetScrollInfo(SB_VERT, &info, FALSE);
        m_nVScrollMax
            = m_bVertScrollAllowed && long(client.Height()) + 16 < scrollHeight ? int(scrollHeight - 1) : 0;
        m_nHScrollMax = m_bHorzScrollAllowed && long(client.Width()) < scrollWidth ? int(scrollWidth - 1) : 0;
    }
    // A range of 0 to 0 hides the bar. That changes the client size, which can send WM_SIZE back
    // to OnSize.
    SetScrollRange(SB_VERT, 0, m_nVScrollMax, TRUE);
    SetScrollRange(SB_HORZ, 0, m_nHScrollMax, TRUE);
}

void CGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    // A nested WM_SIZE raised by ResetScrollBars is ignored. The flag is shared by every grid in
    // the process, not kept per window.
    if (g_bInOnSize)
        return;
    g_bInOnSize = true;
    CWnd::OnSize(nType, cx, cy);
    ResetScrollBars();
    g_bInOnSize = false;
}

// Scrolling.

void CGridCtrl::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    HandleScroll(SB_VERT, nSBCode);
}

void CGridCtrl::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    HandleScroll(SB_HORZ, nSBCode);
}

// Handles one scroll-bar code for either bar, with positions in pixels. It takes focus and hides
// the title tip first. Only the area past the fixed headings on the scrolled axis is invalidated,
// so the headings along that axis are not repainted.
void CGridCtrl::HandleScroll(int nBar, UINT nSBCode)
{
    if (CWnd::GetFocus() != this)
        SetFocus();
    m_TitleTip.Hide();
    const bool vert = nBar == SB_VERT;
    const int position = GetScrollPos32(nBar);
    const int maximum = vert ? m_nVScrollMax : m_nHScrollMax;
    const CCellID topLeft = GetTopleftNonFixedCell();
    CRect client;
    GetClientRect(&client);
    CRect scrolled = client;
    if (vert)
        scrolled.top = std::min<LONG>(GetFixedRowHeight(), client.bottom);
    else
        scrolled.left = std::min<LONG>(GetFixedColumnWidth(), client.right);
    // The scrollable part of the client on this axis, used as the page size for page up and page
    // down.
    const int page = vert ? client.Height() - GetFixedRowHeight() : client.Width() - GetFixedColumnWidth();
    const int firstNonFixed = vert ? m_nFixedRows : m_nFixedCols;
    const int topIndex = vert ? topLeft.row : topLeft.col;
    auto size = [&](int index) { return vert ? GetRowHeight(index) : GetColumnWidth(index); };

    switch (nSBCode) {
    case SB_LINEDOWN:
        if (position < maximum) {
            // One line is the size of the current top cell, so a line moves by exactly one row or
            // column. The position is read back, and nothing is repainted if the bar did not take
            // the new value.
            const int step = std::max(size(topIndex), 0);
            SetScrollPos32(nBar, position + step);
            if (GetScrollPos32(nBar) != position)
                InvalidateRect(&scrolled);
        }
        break;
    case SB_LINEUP:
        // Going up steps by the cell before the top one, which is why nothing moves once the top
        // is the first scrolled index. Example: 20-pixel rows, position 40, top row two past the
        // fixed ones: the step is 20, leaving 20.
        if (position > 0 && topIndex > firstNonFixed) {
            const int step = std::max(size(topIndex - 1), 0);
            SetScrollPos32(nBar, std::max(0, position - step));
            InvalidateRect(&scrolled);
        }
        break;
    case SB_PAGEDOWN:
    case SB_PAGEUP: {
        // Example: maximum 979, page 380. Page down from 500 goes to 880; page up from 100 asks
        // for -280, clamped to 0. An unchanged position repaints nothing.
        const int target = nSBCode == SB_PAGEDOWN ? position + page : position - page;
        const int clamped = std::clamp(target, 0, std::max(maximum, 0));
        if (clamped != position) {
            SetScrollPos32(nBar, clamped);
            InvalidateRect(&scrolled);
        }
        break;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        SCROLLINFO info {};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        // The thumb position is read through GetScrollInfo because the message carries only 16
        // bits; the message's own position argument is ignored.
        GetScrollInfo(nBar, &info, SIF_TRACKPOS);
        SetScrollPos32(nBar, std::clamp(info.nTrackPos, 0, std::max(maximum, 0)));
        // Dragging within one cell changes nothing drawn, so a repaint is needed only when the
        // top-left cell changes.
        if (GetTopleftNonFixedCell() != topLeft)
            InvalidateRect(&scrolled);
        break;
    }
    case SB_TOP:
        if (position > 0) {
            SetScrollPos32(nBar, 0);
            // Jumps to the top or bottom repaint the whole window.
            Invalidate();
        }
        break;
    case SB_BOTTOM:
        if (maximum > 0 && position != maximum) {
            SetScrollPos32(nBar, maximum);
            Invalidate();
        }
        break;
    default:
        break;
    }
}

void CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    // Scrolls one line at a time until the cell is inside the visible range: right and left first,
    // then down and up. Fixed rows and columns never cause scrolling. A step that leaves the
    // top-left cell unchanged ends its loop, so a cell that cannot come into view does not loop
    // forever. SB_LINERIGHT and SB_LINELEFT share the values of SB_LINEDOWN and SB_LINEUP, so
    // HandleScroll treats them alike.
    if (!IsValid(nRow, nCol) || !m_hWnd)
        return;
    // Each step scrolls one line; a step that moves nothing ends the walk.
    auto step = [&](UINT message, UINT code) {
        const CCellID before = GetTopleftNonFixedCell();
        SendMessage(message, code, 0);
        return GetTopleftNonFixedCell() != before;
    };
    for (CCellRange range = GetVisibleNonFixedCellRange();
         range.IsValid() && nCol >= m_nFixedCols && nCol > range.GetMaxCol();
         range = GetVisibleNonFixedCellRange())
        if (!step(WM_HSCROLL, SB_LINERIGHT))
            break;
    for (CCellRange range = GetVisibleNonFixedCellRange();
         range.IsValid() && nCol >= m_nFixedCols && nCol < range.GetMinCol();
         range = GetVisibleNonFixedCellRange())
        if (!step(WM_HSCROLL, SB_LINELEFT))
            break;
    for (CCellRange range = GetVisibleNonFixedCellRange();
         range.IsValid() && nRow >= m_nFixedRows && nRow > range.GetMaxRow();
         range = GetVisibleNonFixedCellRange())
        if (!step(WM_VSCROLL, SB_LINEDOWN))
            break;
    for (CCellRange range = GetVisibleNonFixedCellRange();
         range.IsValid() && nRow >= m_nFixedRows && nRow < range.GetMinRow();
         range = GetVisibleNonFixedCellRange())
        if (!step(WM_VSCROLL, SB_LINEUP))
            break;
    // A cell cut by the window's edge gets one more line.
    CRect rect, client;
    GetClientRect(&client);
    // The visible range counts a cut cell as visible, so a cell whose rectangle extends past the
    // client gets one more line.
    if (GetCellRect(nRow, nCol, &rect)) {
        if (rect.right > client.right && nCol >= m_nFixedCols)
            SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
        if (rect.bottom > client.bottom && nRow >= m_nFixedRows)
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    }
}

// Takes a new font from WM_SETFONT. Its LOGFONT becomes the grid's and every existing cell's,
// replacing any font a cell had, and the sizes derived from it are recomputed. A null handle, or
// one whose LOGFONT cannot be read, changes nothing.
LRESULT CGridCtrl::OnSetFont(WPARAM hFont, LPARAM)
{
    auto handle = reinterpret_cast<HFONT>(hFont);
    if (!handle)
        return 0;
    CFont given;
    // The handle is attached only to read its LOGFONT and is detached before the CFont is
    // destroyed, so the caller's font is not deleted.
    given.Attach(handle);
    LOGFONT lf {};
    const bool read = given.GetLogFont(&lf) != 0;
    given.Detach();
    if (!read)
        return 0;
    m_Logfont = lf;
    m_Font.DeleteObject();
    m_Font.CreateFontIndirect(&m_Logfont);
    for (GridRow& row : m_RowData)
        for (CGridCell* cell : row)
            if (cell)
                cell->lfFont = m_Logfont;
    if (m_hWnd) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_Font);
        TEXTMETRIC tm {};
        dc.GetTextMetrics(&tm);
        // The margin is the width of one space. Example: tmHeight 16, no leading, space 4, average
        // width 7. The default height is 16 + 0 + 8 = 24 and the default width 84 + 8 = 92.
        m_nMargin = dc.GetTextExtent(" ", 1).cx;
        dc.SelectObject(old);
        m_nDefCellHeight = tm.tmHeight + tm.tmExternalLeading + 2 * m_nMargin;
        m_nDefCellWidth = tm.tmAveCharWidth * 12 + 2 * m_nMargin;
        Invalidate();
    }
    return 0;
}

LRESULT CGridCtrl::OnGetFont(WPARAM, LPARAM)
{
    // Returns the grid's current font handle, which is null when none was made.
    return reinterpret_cast<LRESULT>(m_Font.m_hObject);
}

void CGridCtrl::OnSysColorChange()
{
    // Each colour that still equals the system colour saved at the last change follows the new
    // one; a colour set to anything else is kept. The saved values are updated last, so the next
    // change compares against these. The grid background tracks the button shadow colour.
    const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    if (m_crTextColour == m_crWindowText)
        m_crTextColour = windowText;
    if (m_crTextBkColour == m_crWindowColour)
        m_crTextBkColour = window;
    if (m_crBkColour == m_crShadow)
        m_crBkColour = shadow;
    if (m_crFixedTextColour == m_crWindowText)
        m_crFixedTextColour = windowText;
    if (m_crFixedBkColour == m_cr3DFace)
        m_crFixedBkColour = face;
    m_crWindowText = windowText;
    m_crWindowColour = window;
    m_cr3DFace = face;
    m_crShadow = shadow;
}
