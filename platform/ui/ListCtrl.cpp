/*
 * Holds a list view's columns and rows in memory and paints them itself: columns in m_columns, and
 * rows in m_rows with their text, subitem texts, image, indent, param and state bits. Each change
 * ends in InvalidateList or InvalidateRows, which update the scroll bars through UpdateScrollBar
 * and repaint, but only while redraw is on and a widget exists. Painting, hit testing and item
 * rectangles all take their geometry from ColumnLeft (shifted by m_nScrollX) and RowTop with
 * m_nTopIndex, so they agree on where a row lies. State changes reach the parent as
 * LVN_ITEMCHANGED through NotifyParent, and DefWindowProc turns scroll, wheel, mouse and key
 * messages into these calls.
 */
#include "platform/ui/ListCtrl.h"

#include "platform/ui/GdiObject.h"
#include "platform/ui/ImageListInternal.h"
#include "platform/ui/WndInternal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    if (!pColumn || nCol < 0)
        return -1;
    // Fields that the mask leaves out keep Column's defaults.
    Column col;
    if (pColumn->mask & LVCF_TEXT)
        col.text = pColumn->pszText ? pColumn->pszText : "";
    if (pColumn->mask & LVCF_FMT)
        col.fmt = pColumn->fmt;
    if (pColumn->mask & LVCF_WIDTH)
        col.cx = std::max(0, pColumn->cx);
    // An index past the end appends: column 99 of three columns goes in at 3, and 3 is returned.
    nCol = std::min(nCol, int(m_columns.size()));
    m_columns.insert(m_columns.begin() + nCol, col);
    InvalidateList();
    return nCol;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszHeading, int nFormat, int nWidth)
{
    LVCOLUMN col {};
    // A negative width leaves LVCF_WIDTH out, so the column keeps its default width instead of
    // being clamped to 0.
    col.mask = LVCF_TEXT | LVCF_FMT | (nWidth >= 0 ? LVCF_WIDTH : 0);
    col.pszText = const_cast<char*>(lpszHeading);
    col.fmt = nFormat;
    col.cx = nWidth;
    return InsertColumn(nCol, &col);
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    if (nCol < 0 || nCol >= int(m_columns.size()))
        return FALSE;
    m_columns.erase(m_columns.begin() + nCol);
    InvalidateList();
    return TRUE;
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    if (!pColumn || nCol < 0 || nCol >= int(m_columns.size()))
        return FALSE;
    const Column& col = m_columns[size_t(nCol)];
    if (pColumn->mask & LVCF_FMT)
        pColumn->fmt = col.fmt;
    if (pColumn->mask & LVCF_WIDTH)
        pColumn->cx = col.cx;
    if ((pColumn->mask & LVCF_TEXT) && pColumn->pszText && pColumn->cchTextMax > 0) {
        // strncpy copies at most cchTextMax - 1 characters, and the next line terminates the copy
        // because strncpy leaves a truncated copy unterminated; with cchTextMax 4, the heading
        // "Name" comes back as "Nam".
        std::strncpy(pColumn->pszText, col.text, size_t(pColumn->cchTextMax) - 1);
        pColumn->pszText[pColumn->cchTextMax - 1] = 0;
    }
    // The subitem index is the column's position, so it shifts when a column before it is inserted
    // or deleted.
    if (pColumn->mask & LVCF_SUBITEM)
        pColumn->iSubItem = nCol;
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    return nCol >= 0 && nCol < int(m_columns.size()) ? m_columns[size_t(nCol)].cx : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    if (nCol < 0 || nCol >= int(m_columns.size()))
        return FALSE;
    m_columns[size_t(nCol)].cx = std::max(0, cx);
    InvalidateList();
    return TRUE;
}

int CListCtrl::InsertItem(const LVITEM* pItem)
{
    if (!pItem || pItem->iItem < 0)
        return -1;
    // An iItem past the end appends. The row is inserted empty and then filled through SetItem
    // with iSubItem forced to 0. Every row from it to the end has moved, so they are all repainted
    // and the bar is updated.
    const int nItem = std::min(pItem->iItem, int(m_rows.size()));
    m_rows.insert(size_t(nItem), 1);
    LVITEM item = *pItem;
    item.iItem = nItem;
    item.iSubItem = 0;
    SetItem(&item);
    InvalidateRows(nItem, int(m_rows.size()) - 1, true);
    return nItem;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEM item {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<char*>(lpszItem);
    return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    if (!ValidRow(nItem))
        return FALSE;
    m_rows.erase(size_t(nItem));
    // Keeps the top row inside the list when rows at the end go: with 10 rows and top 9, deleting
    // one leaves top 8. UpdateScrollBar then clamps it further by the page.
    if (m_nTopIndex > 0 && m_nTopIndex >= int(m_rows.size()))
        m_nTopIndex = std::max(0, int(m_rows.size()) - 1);
    InvalidateList();
    return TRUE;
}

int CListCtrl::InsertItems(int nItem, const LVITEM* pItems, int nCount)
{
    // Unlike InsertItem, the rows are filled directly and state is never read from the items, so
    // no LVN_ITEMCHANGED is sent and iSubItem is ignored.
    if (!pItems || nItem < 0 || nCount < 0)
        return -1;
    nItem = std::min(nItem, int(m_rows.size()));
    m_rows.insert(size_t(nItem), size_t(nCount));
    for (int i = 0; i < nCount; ++i) {
        const LVITEM& item = pItems[i];
        Row& row = m_rows[size_t(nItem + i)];
        if (item.mask & LVIF_TEXT)
            row.text = item.pszText ? item.pszText : "";
        if (item.mask & LVIF_IMAGE)
            row.image = item.iImage;
        if (item.mask & LVIF_PARAM)
            row.lParam = item.lParam;
        if (item.mask & LVIF_INDENT)
            row.indent = item.iIndent;
    }
    InvalidateRows(nItem, int(m_rows.size()) - 1, true);
    return nItem;
}

BOOL CListCtrl::DeleteItems(int nFirst, int nCount)
{
    // A count of zero succeeds even with an invalid first row; otherwise the whole span must
    // exist: with 5 rows and first 3, count 2 passes and count 3 fails.
    if (nCount == 0)
        return TRUE;
    if (nCount < 0 || !ValidRow(nFirst) || nCount > int(m_rows.size()) - nFirst)
        return FALSE;
    m_rows.erase(size_t(nFirst), size_t(nCount));
    if (m_nTopIndex > 0 && m_nTopIndex >= int(m_rows.size()))
        m_nTopIndex = std::max(0, int(m_rows.size()) - 1);
    InvalidateList();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    m_rows.clear();
    m_nTopIndex = 0;
    InvalidateList();
    return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* pItem) const
{
    if (!pItem || !ValidRow(pItem->iItem))
        return FALSE;
    const Row& row = m_rows[size_t(pItem->iItem)];
    if ((pItem->mask & LVIF_TEXT) && pItem->pszText && pItem->cchTextMax > 0) {
        // The text goes through GetItemText, so a subitem that holds no text yields an empty
        // string; image, param, indent and state always come from the row, whatever iSubItem is.
        const CString text = GetItemText(pItem->iItem, pItem->iSubItem);
        std::strncpy(pItem->pszText, text, size_t(pItem->cchTextMax) - 1);
        pItem->pszText[pItem->cchTextMax - 1] = 0;
    }
    if (pItem->mask & LVIF_IMAGE)
        pItem->iImage = row.image;
    if (pItem->mask & LVIF_PARAM)
        pItem->lParam = row.lParam;
    if (pItem->mask & LVIF_INDENT)
        pItem->iIndent = row.indent;
    // Only the state bits named in stateMask come back.
    if (pItem->mask & LVIF_STATE)
        pItem->state = row.state & pItem->stateMask;
    return TRUE;
}

BOOL CListCtrl::SetItem(const LVITEM* pItem)
{
    if (!pItem || !ValidRow(pItem->iItem))
        return FALSE;
    Row& row = m_rows[size_t(pItem->iItem)];
    // Text may go to any subitem, but image, param, indent and state only go to the item itself
    // (iSubItem 0); for a subitem they are ignored.
    if (pItem->mask & LVIF_TEXT)
        SetItemText(pItem->iItem, pItem->iSubItem, pItem->pszText);
    if (pItem->iSubItem == 0) {
        if (pItem->mask & LVIF_IMAGE)
            row.image = pItem->iImage;
        if (pItem->mask & LVIF_PARAM)
            row.lParam = pItem->lParam;
        if (pItem->mask & LVIF_INDENT)
            row.indent = pItem->iIndent;
        if (pItem->mask & LVIF_STATE)
            SetItemState(pItem->iItem, pItem->state, pItem->stateMask);
    }
    InvalidateRows(pItem->iItem, pItem->iItem);
    return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    if (!ValidRow(nItem) || nSubItem < 0)
        return FALSE;
    Row& row = m_rows[size_t(nItem)];
    if (nSubItem == 0) {
        row.text = lpszText ? lpszText : "";
    } else {
        // Subitem texts are stored from index 1 on, at subItems[n - 1]: setting subitem 3 of a row
        // with none grows the vector to 3 and leaves subitems 1 and 2 empty.
        if (int(row.subItems.size()) < nSubItem)
            row.subItems.resize(size_t(nSubItem));
        row.subItems[size_t(nSubItem) - 1] = lpszText ? lpszText : "";
    }
    InvalidateRows(nItem, nItem);
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    if (!ValidRow(nItem) || nSubItem < 0)
        return CString();
    const Row& row = m_rows[size_t(nItem)];
    if (nSubItem == 0)
        return row.text;
    // A subitem that was never set reads as empty.
    return nSubItem <= int(row.subItems.size()) ? row.subItems[size_t(nSubItem) - 1] : CString();
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    if (!ValidRow(nItem))
        return FALSE;
    // Item data and LVIF_PARAM share one lParam field.
    m_rows[size_t(nItem)].lParam = LPARAM(dwData);
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    return ValidRow(nItem) ? DWORD_PTR(m_rows[size_t(nItem)].lParam) : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    // Row -1 sets the state of every row.
    if (nItem == -1) {
        // Each row goes through the single-row path, so the focus and single-selection rules apply
        // and each change notifies; selecting all rows of an LVS_SINGLESEL list leaves only the
        // last one selected.
        for (int i = 0; i < int(m_rows.size()); ++i)
            SetItemState(i, nState, nMask);
        return TRUE;
    }
    if (!ValidRow(nItem))
        return FALSE;
    const UINT oldState = m_rows[size_t(nItem)].state;
    // Only the bits in nMask change: old state 0x3 with state 0x0 and mask 0x2 gives 0x1.
    UINT newState = (oldState & ~nMask) | (nState & nMask);
    // One selected and one focused row at most.
    if ((newState & LVIS_FOCUSED) && !(oldState & LVIS_FOCUSED)) {
        // The row that loses focus has its bit cleared silently, with no LVN_ITEMCHANGED for it.
        for (int i = 0; i < int(m_rows.size()); ++i)
            if (i != nItem && (m_rows[size_t(i)].state & LVIS_FOCUSED))
                m_rows[size_t(i)].state &= ~LVIS_FOCUSED;
    }
    // Only LVS_SINGLESEL lists drop other selections, and each row deselected here is reported
    // before the new row's own change.
    if ((m_dwListStyle & LVS_SINGLESEL) && (newState & LVIS_SELECTED) && !(oldState & LVIS_SELECTED)) {
        for (int i = 0; i < int(m_rows.size()); ++i) {
            Row& other = m_rows[size_t(i)];
            if (i != nItem && (other.state & LVIS_SELECTED)) {
                const UINT before = other.state;
                other.state &= ~LVIS_SELECTED;
                ItemChanged(i, before, other.state);
            }
        }
    }
    m_rows[size_t(nItem)].state = newState;
    // An unchanged state sends nothing and paints nothing.
    if (newState != oldState) {
        ItemChanged(nItem, oldState, newState);
        InvalidateList();
    }
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return ValidRow(nItem) ? m_rows[size_t(nItem)].state & nMask : 0;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL bCheck)
{
    // The check is the state image index in bits 12 and up: 1 means unchecked, 2 means checked.
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(bCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

BOOL CListCtrl::GetCheck(int nItem) const
{
    // Index 2 reads as checked; 1, 0 (no state image) and every other index read as unchecked.
    return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // Only the selected and focused flags filter. With both, a row needs both bits; with neither,
    // every row matches, so GetNextItem(-1, 0) gives row 0 of a nonempty list.
    const UINT want = UINT(nFlags) & (LVNI_SELECTED | LVNI_FOCUSED);
    // The search starts after nItem, so -1 starts at row 0.
    for (int i = std::max(0, nItem + 1); i < int(m_rows.size()); ++i)
        if ((m_rows[size_t(i)].state & want) == want)
            return i;
    return -1;
}

UINT CListCtrl::GetSelectedCount() const
{
    UINT count = 0;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].state & LVIS_SELECTED)
            ++count;
    return count;
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The list styles share their bits with the window styles' low word.
    m_dwListStyle |= dwStyle & 0xFFFF;
    // The window gets only the high word's styles, plus WS_CHILD; the low word stays with the
    // list.
    if (!CWnd::Create(WC_LISTVIEW, "", (dwStyle & 0xFFFF0000u) | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    // The row height is offered to MeasureItem, so a derived class can change it before the first
    // layout.
    MEASUREITEMSTRUCT mis {};
    mis.CtlType = ODT_LISTVIEW;
    mis.CtlID = nID;
    mis.itemHeight = UINT(m_nRowHeight);
    MeasureItem(&mis);
    SetRowHeight(int(mis.itemHeight));
    return TRUE;
}

void CListCtrl::GetListClientRect(LPRECT lpRect) const
{
    // Without a widget the list answers from m_clientSize, so the geometry methods work before the
    // window exists.
    if (GetWidget()) {
        GetClientRect(lpRect);
        return;
    }
    *lpRect = CRect(0, 0, m_clientSize.cx, m_clientSize.cy);
}

void CListCtrl::InvalidateList()
{
    // With redraw off or no widget nothing happens, not even the scroll bar update;
    // SetRedraw(TRUE) catches up.
    if (!m_bRedraw || !GetWidget())
        return;
    UpdateScrollBar();
    Invalidate(FALSE);
}

void CListCtrl::InvalidateRows(int nFirst, int nLast, bool rowsMoved)
{
    // A row out of sight costs no paint: a list of thousands filling up
    // below the window would otherwise repaint it for every row.
    if (!m_bRedraw || !GetWidget())
        return;
    // Inserted rows push the rows below them down; if the bar update moved the top row, every
    // shown row changed, so the whole list repaints.
    if (rowsMoved) {
        const int top = m_nTopIndex;
        UpdateScrollBar();
        if (m_nTopIndex != top) {
            Invalidate(FALSE);
            return;
        }
    }
    const int first = std::max(nFirst, m_nTopIndex);
    // The last row shown may be shown in part.
    const int last = std::min(nLast, m_nTopIndex + GetCountPerPage());
    // Only shown rows repaint: rows 50 to 99 with top 0 and 20 rows per page clip to nothing.
    if (first > last)
        return;
    CRect client;
    GetListClientRect(&client);
    // The band never covers the header and never runs below the client area.
    CRect rows(client.left, std::max<int>(RowTop(first), GetHeaderHeight()), client.right,
        std::min<int>(RowTop(last) + m_nRowHeight, client.bottom));
    if (rows.top < rows.bottom)
        InvalidateRect(&rows, FALSE);
}

void CListCtrl::UpdateScrollBar()
{
    // Rows that do not fit scroll by whole rows, columns by pixels. A bar
    // that comes or goes changes the room for the other, so the settings are
    // made again until they hold.
    if (m_bInScrollUpdate)
        return;
    // The flag keeps a call that arrives while the bars are being set from starting another
    // update.
    m_bInScrollUpdate = TRUE;
    // At most three rounds; each compares six settings with the last ones set, kept in
    // m_scrollState, and stops once none has changed.
    for (int round = 0; round < 3; ++round) {
        const int count = int(m_rows.size());
        const int page = GetCountPerPage();
        // The top row and the horizontal offset are clamped to what can scroll: 30 rows with a
        // page of 10 allow tops 0 to 20.
        m_nTopIndex = std::clamp(m_nTopIndex, 0, std::max(0, count - page));
        CRect client;
        GetListClientRect(&client);
        // ColumnLeft already subtracts m_nScrollX, so adding it back gives the full width of the
        // columns.
        const int width = ColumnLeft(int(m_columns.size())) + m_nScrollX;
        m_nScrollX = std::clamp(m_nScrollX, 0, std::max(0, width - int(client.Width())));
        // The first three values belong to the vertical bar and the last three to the horizontal
        // bar.
        const int state[6] = { count, page, m_nTopIndex, width, int(client.Width()), m_nScrollX };
        // Only a bar whose settings changed is set: rows coming in one by
        // one leave the bar across as it is.
        const bool vert = !std::equal(state, state + 3, m_scrollState);
        const bool horz = !std::equal(state + 3, state + 6, m_scrollState + 3);
        if (!vert && !horz)
            break;
        std::copy(state, state + 6, m_scrollState);
        SCROLLINFO si {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (vert) {
            // The vertical range counts rows and its page is the rows per page, so thumb positions
            // are row indexes, which is how WM_VSCROLL reads them.
            si.nMax = std::max(0, count - 1);
            si.nPage = UINT(page);
            si.nPos = m_nTopIndex;
            SetScrollInfo(SB_VERT, &si, TRUE);
        }
        if (horz) {
            si.nMax = std::max(0, width - 1);
            si.nPage = UINT(std::max<LONG>(client.Width(), 0));
            si.nPos = m_nScrollX;
            SetScrollInfo(SB_HORZ, &si, TRUE);
        }
    }
    m_bInScrollUpdate = FALSE;
}

void CListCtrl::ScrollRows(int rows)
{
    // Rows go to Scroll as pixels, and Scroll rounds them back to whole rows.
    Scroll(CSize(0, rows * m_nRowHeight));
}

namespace
{

// The header's height in pixels: one line of the dialog font with a margin.
constexpr int kHeaderHeight = 20;
constexpr int kHeaderTextMargin = 6;

} // namespace

UINT CListCtrl::ColumnTextAlignment(int fmt)
{
    // Only the justification bits count; any other format is left-aligned.
    switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        return DT_RIGHT;
    case LVCFMT_CENTER:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

int CListCtrl::GetHeaderHeight() const
{
    const bool report = (m_dwListStyle & LVS_REPORT) != 0;
    // Only report view shows a header, and LVS_NOCOLUMNHEADER hides even that.
    return report && !(m_dwListStyle & LVS_NOCOLUMNHEADER) ? kHeaderHeight : 0;
}

void CListCtrl::PaintRows(CDC* pDC)
{
    CRect client;
    GetListClientRect(&client);
    // The whole client area is cleared first, then rows, grid lines and header are drawn in that
    // order, so the header is painted over whatever lies beneath it.
    pDC->FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    PaintItems(pDC, client);
    if (m_dwExStyle & LVS_EX_GRIDLINES)
        PaintGridLines(pDC, client);
    PaintHeader(pDC, client);
}

void CListCtrl::PaintGridLines(CDC* pDC, const CRect& client)
{
    // Lines run over the whole client area, below the last row too.
    const COLORREF color = GetSysColor(COLOR_3DLIGHT);
    const int top = GetHeaderHeight();
    const int right = std::min(int(client.right), ColumnLeft(int(m_columns.size())));
    // Horizontal lines fall on each row's last pixel, start below the header and stop at the last
    // column's right edge.
    for (int y = top + m_nRowHeight - 1; y < client.bottom; y += m_nRowHeight)
        pDC->FillSolidRect(client.left, y, right - client.left, 1, color);
    for (int col = 1; col <= int(m_columns.size()); ++col) {
        // Each vertical line is the last pixel of a column, drawn only when it lies within the
        // client area.
        const int x = ColumnLeft(col) - 1;
        if (x >= client.left && x < client.right)
            pDC->FillSolidRect(x, top, 1, client.bottom - top, color);
    }
}

void CListCtrl::PaintHeader(CDC* pDC, const CRect& client)
{
    const int height = GetHeaderHeight();
    if (height == 0)
        return;
    pDC->FillSolidRect(client.left, client.top, client.Width(), height, GetSysColor(COLOR_BTNFACE));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (int col = 0; col < int(m_columns.size()); ++col) {
        const Column& column = m_columns[size_t(col)];
        CRect cell(ColumnLeft(col), client.top, ColumnLeft(col) + column.cx, client.top + height);
        // Columns scrolled fully out of sight are skipped.
        if (cell.right <= client.left || cell.left >= client.right)
            continue;
        pDC->Draw3dRect(&cell, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        cell.DeflateRect(kHeaderTextMargin, 0);
        pDC->DrawText(column.text, -1, &cell,
            ColumnTextAlignment(column.fmt) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // Beyond the last column the header goes on empty.
    const int end = ColumnLeft(int(m_columns.size()));
    if (end < client.right) {
        const CRect rest(end, client.top, client.right, client.top + height);
        pDC->Draw3dRect(&rest, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
}

void CListCtrl::PaintItems(CDC* pDC, const CRect& client)
{
    // Rows are drawn from the top row until one starts at or below the client's bottom. Each goes
    // through DrawItem as an owner-drawn item, so a derived class can draw the rows itself.
    for (int row = m_nTopIndex; row < int(m_rows.size()); ++row) {
        DRAWITEMSTRUCT dis {};
        dis.CtlType = ODT_LISTVIEW;
        dis.CtlID = UINT(GetDlgCtrlID());
        dis.itemID = UINT(row);
        dis.itemAction = ODA_DRAWENTIRE;
        const UINT state = m_rows[size_t(row)].state;
        dis.itemState
            = ((state & LVIS_SELECTED) ? ODS_SELECTED : 0) | ((state & LVIS_FOCUSED) ? ODS_FOCUS : 0);
        dis.hwndItem = m_hWnd;
        dis.hDC = pDC;
        GetItemRect(row, &dis.rcItem, LVIR_BOUNDS);
        if (dis.rcItem.top >= client.bottom)
            break;
        dis.itemData = UINT_PTR(m_rows[size_t(row)].lParam);
        DrawItem(&dis);
    }
}

int CListCtrl::ColumnLeft(int nCol) const
{
    // Edges are in client coordinates, shifted by the horizontal scroll; ColumnLeft(count) is the
    // right edge of the last column, and any larger nCol gives the same.
    int x = -m_nScrollX;
    for (int i = 0; i < nCol && i < int(m_columns.size()); ++i)
        x += m_columns[size_t(i)].cx;
    return x;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    if (!lpRect || !ValidRow(nItem))
        return FALSE;
    const int top = RowTop(nItem);
    CRect bounds(ColumnLeft(0), top, ColumnLeft(int(m_columns.size())), top + m_nRowHeight);
    // The first column: indent, state image, icon, then the label.
    const int indentLeft = bounds.left + m_rows[size_t(nItem)].indent * m_smallImageSize.cx;
    // With indent 1, 16-pixel small images and 16-pixel state images, the state image starts 16
    // pixels from the row's left, the icon at 32 and the label at 48.
    const int iconLeft = indentLeft + m_stateImageSize.cx;
    const int labelLeft = iconLeft + m_smallImageSize.cx;
    const int firstRight = ColumnLeft(1);
    switch (nCode) {
    case LVIR_ICON:
        *lpRect = CRect(iconLeft, top, labelLeft, bounds.bottom);
        break;
    case LVIR_LABEL:
        *lpRect = CRect(labelLeft, top, std::max(labelLeft, firstRight), bounds.bottom);
        break;
    case LVIR_SELECTBOUNDS:
        *lpRect = CRect(iconLeft, top, bounds.right, bounds.bottom);
        break;
    // LVIR_BOUNDS and any unknown code give the whole row across all columns.
    default:
        *lpRect = bounds;
        break;
    }
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int nItem, int nSubItem, int nArea, CRect& ref) const
{
    // Subitem 0 is the item itself and honours the area code; for other columns nArea is ignored
    // and the whole cell is returned.
    if (nSubItem == 0)
        return GetItemRect(nItem, &ref, UINT(nArea));
    if (!ValidRow(nItem) || nSubItem < 0 || nSubItem >= int(m_columns.size()))
        return FALSE;
    const int top = RowTop(nItem);
    ref = CRect(ColumnLeft(nSubItem), top, ColumnLeft(nSubItem + 1), top + m_nRowHeight);
    return TRUE;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo) const
{
    if (!pInfo)
        return -1;
    pInfo->iItem = -1;
    pInfo->iSubItem = 0;
    pInfo->flags = 0;
    const CPoint pt(pInfo->pt);
    CRect client;
    GetListClientRect(&client);
    // A point outside the client area sets only the direction flags and hits no row.
    if (pt.y < 0)
        pInfo->flags |= LVHT_ABOVE;
    if (pt.y >= client.bottom)
        pInfo->flags |= LVHT_BELOW;
    if (pt.x < 0)
        pInfo->flags |= LVHT_TOLEFT;
    if (pt.x >= client.right)
        pInfo->flags |= LVHT_TORIGHT;
    if (pInfo->flags)
        return -1;
    // The header is no row.
    const int header = GetHeaderHeight();
    if (pt.y < header) {
        pInfo->flags = LVHT_NOWHERE;
        return -1;
    }
    // The row is found by division, so all rows share m_nRowHeight: with a 20-pixel header and
    // 18-pixel rows, y 60 on top row 5 gives 5 + 40/18 = row 7.
    const int nItem = m_nTopIndex + (pt.y - header) / m_nRowHeight;
    const int right = ColumnLeft(int(m_columns.size()));
    if (!ValidRow(nItem) || pt.x >= right) {
        pInfo->flags = LVHT_NOWHERE;
        return -1;
    }
    CRect icon, label;
    GetItemRect(nItem, &icon, LVIR_ICON);
    GetItemRect(nItem, &label, LVIR_LABEL);
    // The indent, the last branch, belongs to the row as the label does.
    if (pt.x >= label.left)
        pInfo->flags = LVHT_ONITEMLABEL; // NOLINT(bugprone-branch-clone)
    else if (pt.x >= icon.left)
        pInfo->flags = LVHT_ONITEMICON;
    else if (pt.x >= icon.left - m_stateImageSize.cx && m_stateImageSize.cx > 0)
        pInfo->flags = LVHT_ONITEMSTATEICON;
    else
        pInfo->flags = LVHT_ONITEMLABEL; // the indent belongs to the row
    // In every case that reaches here the point is on the row, including the indent.
    pInfo->iItem = nItem;
    // The subitem is the rightmost column whose left edge is at or left of the point; column 0 is
    // the default.
    for (int col = int(m_columns.size()) - 1; col > 0; --col)
        if (pt.x >= ColumnLeft(col)) {
            pInfo->iSubItem = col;
            break;
        }
    return nItem;
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    const int nItem = SubItemHitTest(pHitTestInfo);
    // HitTest reports the row only, so the subitem is reset to 0.
    if (pHitTestInfo)
        pHitTestInfo->iSubItem = 0;
    return nItem;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info {};
    info.pt = pt;
    const int nItem = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return nItem;
}

int CListCtrl::GetCountPerPage() const
{
    CRect client;
    GetListClientRect(&client);
    // There is at least one row per page, even in a client area shorter than the header plus a
    // row, so paging always moves.
    return std::max(1, (client.Height() - GetHeaderHeight()) / m_nRowHeight);
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    (void)bPartialOK;
    if (!ValidRow(nItem))
        return FALSE;
    // Partial visibility is not considered: a row below the page becomes the page's last row, and
    // a row above it becomes the top row.
    const int perPage = GetCountPerPage();
    if (nItem < m_nTopIndex)
        m_nTopIndex = nItem;
    else if (nItem >= m_nTopIndex + perPage)
        m_nTopIndex = nItem - perPage + 1;
    InvalidateList();
    // The row the keyboard moves to shows in the window too, where the
    // list is taller than what the window shows of it.
    if (GetFocus() == this)
        ShowInLayout(this);
    return TRUE;
}

void CListCtrl::SetTopIndex(int nItem)
{
    // The distance goes through Scroll, which clamps it, so a top row past the last full page
    // stops at that page.
    if (ValidRow(nItem) && nItem != m_nTopIndex)
        Scroll(CSize(0, (nItem - m_nTopIndex) * m_nRowHeight));
}

BOOL CListCtrl::Scroll(CSize size)
{
    const int maxTop = std::max(0, int(m_rows.size()) - GetCountPerPage());
    if (size.cy != 0) {
        // A pixel distance becomes rows rounded away from zero: with 18-pixel rows, 20 pixels
        // scrolls 2 rows and -20 pixels scrolls -2.
        const int rows = size.cy / m_nRowHeight + (size.cy % m_nRowHeight != 0 ? (size.cy > 0 ? 1 : -1) : 0);
        m_nTopIndex = std::clamp(m_nTopIndex + rows, 0, maxTop);
    }
    if (size.cx != 0) {
        CRect client;
        GetListClientRect(&client);
        // The offset stops where the last column's right edge meets the client's right edge.
        const int maxX = std::max(0, ColumnLeft(int(m_columns.size())) + m_nScrollX - client.Width());
        m_nScrollX = std::clamp(m_nScrollX + int(size.cx), 0, maxX);
    }
    InvalidateList();
    return TRUE;
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // Only the three list types 0 to 2 are kept; the previous list is returned and not deleted
    // here.
    if (nImageListType < 0 || nImageListType > 2)
        return nullptr;
    CImageList* previous = m_pImageLists[nImageListType];
    m_pImageLists[nImageListType] = pImageList;
    // The rows make room for the list's images before their labels.
    const ImageListData* images = pImageList ? pImageList->GetSafeHandle() : nullptr;
    // The list's image size sets the room rows keep for icons or state images; removing the list
    // sets it to 0.
    const CSize size = images ? CSize(images->cx, images->cy) : CSize(0, 0);
    if (nImageListType == LVSIL_SMALL)
        m_smallImageSize = size;
    else if (nImageListType == LVSIL_STATE)
        m_stateImageSize = size;
    InvalidateList();
    return previous;
}

CImageList* CListCtrl::GetImageList(int nImageListType) const
{
    return nImageListType >= 0 && nImageListType <= 2 ? m_pImageLists[nImageListType] : nullptr;
}

int CListCtrl::GetStringWidth(LPCTSTR lpsz) const
{
    if (!lpsz)
        return 0;
    // A memory DC with the control's font measures the text; without a font, the DC's own font is
    // used.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    return int(dc.GetTextExtent(lpsz).cx);
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    const DWORD previous = m_dwExStyle;
    m_dwExStyle = dwNewStyle;
    // Turning checkboxes on gives each row without a state image the unchecked image 1; turning
    // them off leaves state images as they are.
    if ((dwNewStyle & LVS_EX_CHECKBOXES) && !(previous & LVS_EX_CHECKBOXES))
        for (int i = 0; i < int(m_rows.size()); ++i)
            if (!(m_rows[size_t(i)].state & LVIS_STATEIMAGEMASK))
                m_rows[size_t(i)].state |= INDEXTOSTATEIMAGEMASK(1);
    InvalidateList();
    return previous;
}

void CListCtrl::SetRedraw(BOOL bRedraw)
{
    m_bRedraw = bRedraw;
    if (bRedraw)
        InvalidateList();
}

BOOL CListCtrl::RedrawItems(int nFirst, int nLast)
{
    // Like every row repaint, this does nothing while redraw is off.
    InvalidateRows(nFirst, nLast);
    return TRUE;
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Lists without owner drawing show their texts column by column.
    auto* dc = static_cast<CDC*>(lpDrawItemStruct->hDC);
    const int row = int(lpDrawItemStruct->itemID);
    // Only the selection is drawn; the focus state is not shown.
    const bool selected = lpDrawItemStruct->itemState & ODS_SELECTED;
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    if (selected)
        dc->FillSolidRect(&lpDrawItemStruct->rcItem, GetSysColor(COLOR_HIGHLIGHT));
    dc->SetBkMode(TRANSPARENT);
    // State images are one-based in the state bits; 0 shows none.
    const UINT stateImage = ValidRow(row) ? (m_rows[size_t(row)].state & LVIS_STATEIMAGEMASK) >> 12 : 0;
    // The state image sits just left of the icon, centred vertically in the row; index 1 in the
    // state bits draws image 0.
    if (CRect icon; m_pImageLists[LVSIL_STATE] && stateImage > 0 && GetItemRect(row, &icon, LVIR_ICON))
        m_pImageLists[LVSIL_STATE]->Draw(dc, int(stateImage) - 1,
            CPoint(icon.left - m_stateImageSize.cx, icon.top + (icon.Height() - m_stateImageSize.cy) / 2),
            ILD_TRANSPARENT);
    CImageList* images = m_pImageLists[LVSIL_SMALL];
    if (CRect icon;
        images && ValidRow(row) && m_rows[size_t(row)].image >= 0 && GetItemRect(row, &icon, LVIR_ICON))
        images->Draw(dc, m_rows[size_t(row)].image,
            CPoint(icon.left, icon.top + (icon.Height() - m_smallImageSize.cy) / 2), ILD_TRANSPARENT);
    for (int col = 0; col < int(m_columns.size()); ++col) {
        CRect cell;
        if (!GetSubItemRect(row, col, col == 0 ? LVIR_LABEL : LVIR_BOUNDS, cell))
            continue;
        // Each cell's text keeps two pixels from the cell's edges and is cut with an ellipsis when
        // it is too long.
        cell.DeflateRect(2, 0);
        const CString text = GetItemText(row, col);
        const UINT align = ColumnTextAlignment(m_columns[size_t(col)].fmt);
        dc->DrawText(text, -1, &cell, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

void CListCtrl::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // By default the current row height is kept.
    lpMeasureItemStruct->itemHeight = UINT(m_nRowHeight);
}

void CListCtrl::ItemChanged(int nItem, UINT oldState, UINT newState)
{
    // Without a window no notification is sent, so state set before Create is silent.
    if (!m_hWnd)
        return;
    NMLISTVIEW nm {};
    nm.iItem = nItem;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    nm.uChanged = LVIF_STATE;
    nm.lParam = m_rows[size_t(nItem)].lParam;
    NotifyParent(LVN_ITEMCHANGED, &nm.hdr);
}

LRESULT CListCtrl::NotifyParent(UINT code, NMHDR* hdr)
{
    hdr->hwndFrom = m_hWnd;
    hdr->idFrom = UINT_PTR(GetDlgCtrlID());
    hdr->code = code;
    // The parent offers it back to the control first (reflection); without
    // a parent the control still sees it.
    const HWND parent = GetParentHandle();
    // With a parent the notice goes out as WM_NOTIFY, which the parent may reflect back; without
    // one, the control's own OnChildNotify handles it and its result is returned.
    if (parent)
        return ::SendMessage(parent, WM_NOTIFY, WPARAM(hdr->idFrom), LPARAM(hdr));
    LRESULT result = 0;
    OnChildNotify(WM_NOTIFY, WPARAM(hdr->idFrom), LPARAM(hdr), &result);
    return result;
}

void CListCtrl::ListMouseMove(UINT nFlags, CPoint point)
{
    constexpr UINT kLeftButton = 0x1;
    constexpr int kDragDistance = 4;
    // Only a move with the left button down, after a press on a row recorded by ListLButtonDown,
    // counts.
    if (!(nFlags & kLeftButton) || m_nPressRow < 0)
        return;
    // The pointer must move at least four pixels along either axis; only then is the pending click
    // dropped and LVN_BEGINDRAG sent with the press point.
    if (std::abs(point.x - m_ptPress.x) < kDragDistance && std::abs(point.y - m_ptPress.y) < kDragDistance)
        return;
    NMLISTVIEW nm {};
    nm.iItem = m_nPressRow;
    nm.ptAction = m_ptPress;
    nm.lParam = LPARAM(GetItemData(m_nPressRow));
    // The press row is cleared before notifying, so later moves of the same drag send nothing
    // more.
    m_nPressRow = -1;
    m_bClickPending = FALSE;
    NotifyParent(LVN_BEGINDRAG, &nm.hdr);
}

void CListCtrl::ListLButtonUp(UINT, CPoint point)
{
    // A drag clears m_bClickPending, so its release is no click.
    m_nPressRow = -1;
    // A press and release that began no drag is a click, on a row or not.
    if (!m_bClickPending)
        return;
    m_bClickPending = FALSE;
    LVHITTESTINFO hit {};
    hit.pt = point;
    // A click off any row still notifies, with iItem -1.
    SubItemHitTest(&hit);
    NMLISTVIEW nm {};
    nm.iItem = hit.iItem;
    nm.iSubItem = hit.iSubItem;
    nm.ptAction = point;
    NotifyParent(NM_CLICK, &nm.hdr);
}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A step of the horizontal bar's arrows, in pixels.
    constexpr int kColumnStep = 16;
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        PaintRows(&dc);
        return 0;
    }
    case WM_SETREDRAW:
        SetRedraw(BOOL(wParam));
        return 0;
    case WM_SIZE:
        // What fits changed: so does what the bars offer.
        InvalidateList();
        return 0;
    case WM_VSCROLL:
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            ScrollRows(-1);
            break;
        case SB_LINEDOWN:
            ScrollRows(1);
            break;
        case SB_PAGEUP:
            ScrollRows(-GetCountPerPage());
            break;
        case SB_PAGEDOWN:
            ScrollRows(GetCountPerPage());
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The thumb position is a row index, because UpdateScrollBar sets the range in rows;
            // the difference from the current top row is the distance scrolled.
            ScrollRows(int(HIWORD(wParam)) - m_nTopIndex);
            break;
        default:
            break;
        }
        return 0;
    case WM_HSCROLL: {
        CRect client;
        GetListClientRect(&client);
        switch (LOWORD(wParam)) {
        case SB_LINELEFT:
            Scroll(CSize(-kColumnStep, 0));
            break;
        case SB_LINERIGHT:
            Scroll(CSize(kColumnStep, 0));
            break;
        case SB_PAGELEFT:
            Scroll(CSize(-client.Width(), 0));
            break;
        case SB_PAGERIGHT:
            Scroll(CSize(client.Width(), 0));
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            Scroll(CSize(int(HIWORD(wParam)) - m_nScrollX, 0));
            break;
        default:
            break;
        }
        return 0;
    }
    // A notch is 120 units, with upward positive. The sign is flipped so that wheel up scrolls
    // toward the start, and less than a full notch scrolls nothing.
    case WM_MOUSEWHEEL:
        // Three rows per notch; with Shift three steps across.
        if (LOWORD(wParam) & MK_SHIFT)
            Scroll(CSize(-SHORT(HIWORD(wParam)) / 120 * 3 * kColumnStep, 0));
        else
            ScrollRows(-SHORT(HIWORD(wParam)) / 120 * 3);
        return 0;
    case WM_INPLACE_EDIT_CLOSE:
        // Only an in-place editor that is this list's own child is destroyed; lParam is the
        // editor's window.
        if (::GetParent(reinterpret_cast<HWND>(lParam)) == m_hWnd)
            ::DestroyWindow(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        // Focus moves to the list before the press is handled.
        SetFocus();
        ListLButtonDown(UINT(wParam), CPoint(lParam));
        return 0;
    case WM_MOUSEMOVE:
        ListMouseMove(UINT(wParam), CPoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        ListLButtonUp(UINT(wParam), CPoint(lParam));
        return 0;
    case WM_LBUTTONDBLCLK: {
        NMLISTVIEW nm {};
        nm.ptAction = CPoint(lParam);
        // A double click off any row reports item -1.
        nm.iItem = HitTest(CPoint(lParam));
        NotifyParent(NM_DBLCLK, &nm.hdr);
        return 0;
    }
    case WM_KEYDOWN: {
        NMLVKEYDOWN nm {};
        nm.wVKey = WORD(wParam);
        NotifyParent(LVN_KEYDOWN, &nm.hdr);
        // The parent's LVN_KEYDOWN handler may destroy the list, so the key is handled only if the
        // window still exists.
        if (m_hWnd)
            ListKeyDown(nm.wVKey);
        return 0;
    }
    case WM_CHAR:
        ListChar(UINT(wParam));
        return 0;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
