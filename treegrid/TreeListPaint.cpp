// Painting one row of a tree shown in a report list: icon, tree lines, the
// plus/minus box, the label and the further cells.
#include "treegrid/TreeListCtrl.h"

#include "platform/ui/DC.h"
#include "platform/ui/DocView.h"
#include "platform/ui/ImageList.h"

#include <algorithm>

namespace
{

// A dotted frame, as the focus rectangle looks.
void DrawFocusFrame(CDC* dc, const CRect& r)
{
    // Every second pixel along each edge is set; the bottom and right edges sit at bottom - 1 and
    // right - 1 because a CRect's far edges lie outside it.
    const COLORREF color = RGB(0, 0, 0);
    for (int x = r.left; x < r.right; x += 2) {
        dc->SetPixel(x, r.top, color);
        dc->SetPixel(x, r.bottom - 1, color);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        dc->SetPixel(r.left, y, color);
        dc->SetPixel(r.right - 1, y, color);
    }
}

// The drop-down button of a cell: a raised square with a down arrow.
void DrawDropButton(CDC* dc, const CRect& cell)
{
    // The button is as wide as a vertical scroll bar, but never starts left of the cell, so a cell
    // narrower than that is covered whole.
    const int w = GetSystemMetrics(SM_CXVSCROLL);
    CRect button(std::max(cell.left, cell.right - w), cell.top, cell.right, cell.bottom);
    dc->FillSolidRect(&button, GetSysColor(COLOR_BTNFACE));
    dc->Draw3dRect(&button, RGB(255, 255, 255), RGB(128, 128, 128));
    const int cx = button.CenterPoint().x, cy = button.CenterPoint().y;
    // Row i runs from cx - 3 + i to just before cx + 4 - i, since LineTo leaves out its end point:
    // rows of 7, 5, 3 and 1 pixels, a triangle pointing down.
    for (int i = 0; i < 4; ++i) {
        dc->MoveTo(cx - 3 + i, cy - 1 + i);
        dc->LineTo(cx + 4 - i, cy - 1 + i);
    }
}

// The measure FitText calls gives the width of the dots when n is negative, else the width of the
// text's first n characters; no fit setting is passed, unlike FitLabel's.
CString FitCell(CDC* dc, const CString& text, int width)
{
    return FitText(text, width, [&](int n) {
        return n < 0 ? dc->GetTextExtent("...", 3).cx : dc->GetTextExtent(text.GetString(), n).cx;
    });
}

} // namespace

// Without a window the text metrics stay zero, so a row is only 4 pixels high, or an image high in
// the whole-icon style. For example, tmHeight 13 with no leading gives 17, and a 16-pixel image
// raises that to 18.
void CTreeListCtrl::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    TEXTMETRIC tm {};
    if (GetWidget()) {
        CClientDC dc(this);
        dc.GetTextMetrics(&tm);
    }
    int height = tm.tmHeight + tm.tmExternalLeading + 4;
    if (m_style.bWholeIcon)
        height = std::max(height, m_cyImage + 2);
    lpMeasureItemStruct->itemHeight = UINT(height);
}

CString CTreeListCtrl::FitLabel(CDC* dc, const CString& text, int width) const
{
    // Setup's measure of the dots takes in their terminator.
    const int dots = m_style.bDotsWithTerminator ? 4 : 3;
    return FitText(
        text, width,
        [&](int n) {
            return n < 0 ? dc->GetTextExtent("...\0", dots).cx : dc->GetTextExtent(text.GetString(), n).cx;
        },
        m_style.labelFit);
}

// The line of ancestor level L runs down the middle of the L-th indent column: with 16-pixel
// images, level 2 is at row.left + 24.
void CTreeListCtrl::DrawTreeLines(CDC* dc, const TREE_ROW_LOOK& look, const CRect& row, int nFirstRight)
{
    const int half = m_cxImage / 2;
    const int middle = RowMiddle(row);
    CPen* oldPen = dc->SelectObject(&m_linePen);
    for (int level : look.lineLevels) {
        const int x = m_cxImage * level - half + row.left;
        dc->MoveTo(x, row.top);
        dc->LineTo(x, row.bottom);
    }
    // The row's own connector.
    const int x = m_cxImage * look.nIndent - half + row.left;
    // LineTo leaves out its end, so stopping at middle + 1 still paints the pixel where the arm
    // turns right; a later sibling carries the line on to the row's bottom.
    if (look.bParent || m_style.bRootConnector) {
        dc->MoveTo(x, row.top);
        dc->LineTo(x, look.bLaterSibling ? row.bottom : middle + 1);
    }
    dc->MoveTo(x, middle);
    // The arm stops at the first column's right edge, so lines never spill into column 1.
    dc->LineTo(std::min(x + half, nFirstRight), middle);
    if (look.bChildren) {
        if (!look.bCollapsed) {
            // Down towards the children, from below the icon.
            dc->MoveTo(x + m_cxImage, middle + half);
            dc->LineTo(x + m_cxImage, row.bottom);
        }
        // The box is painted after the lines, so it covers the point where connector and arm
        // cross; the minus sign is 5 pixels wide, and a collapsed row adds the upright that makes
        // it a plus.
        const CRect box = BoxAt(x, middle);
        dc->SelectObject(&m_boxPen);
        CBrush* oldBrush = dc->SelectObject(&m_boxBrush);
        dc->Rectangle(&box);
        dc->SelectObject(oldBrush);
        dc->SelectObject(&m_signPen);
        dc->MoveTo(x - 2, middle);
        dc->LineTo(x + 3, middle);
        if (look.bCollapsed) {
            dc->MoveTo(x, middle - 2);
            dc->LineTo(x, middle + 3);
        }
    }
    dc->SelectObject(oldPen);
}

// The returned width shifts the label right; 0 comes back when there is no state list, the row has
// no state image, or the image would cross the first column's right edge.
int CTreeListCtrl::DrawStateImage(CDC* dc, int nRow, const CRect& row, int nLeft, int nFirstRight)
{
    // State bits 12-15 hold the image's index + 1.
    const int state = int((GetItemState(nRow, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >> 12) - 1;
    IMAGEINFO info {};
    CImageList* states = GetImageList(LVSIL_STATE);
    if (!states || state < 0 || !states->GetImageInfo(state, &info))
        return 0;
    const int width = info.rcImage.right - info.rcImage.left;
    const int height = info.rcImage.bottom - info.rcImage.top;
    if (nLeft + width > nFirstRight)
        return 0;
    states->Draw(dc, state, CPoint(nLeft, row.top + (row.Height() - height) / 2), ILD_TRANSPARENT);
    return width;
}

void CTreeListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    auto* dc = static_cast<CDC*>(lpDrawItemStruct->hDC);
    // Only a full paint is handled; focus and selection changes alone paint nothing here.
    const int nItem = int(lpDrawItemStruct->itemID);
    CImageList* images = GetImageList(LVSIL_SMALL);
    TREE_ROW_LOOK look;
    if (lpDrawItemStruct->itemAction != ODA_DRAWENTIRE || !dc || !ValidRow(nItem)
        || (m_style.bWholeIcon && !images) || !GetRowLook(nItem, look))
        return;
    const bool selected = GetItemState(nItem, LVIS_SELECTED) != 0;
    const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF textColor = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);

    // The image the tree wants becomes the row's; no repaint from inside
    // the paint.
    int& rowImage = m_rows[size_t(nItem)].image;
    if (look.nIcon != -1)
        rowImage = look.nIcon;
    // A stored row image wins; the row data's own image is used only while the stored one is
    // negative.
    const int image = rowImage >= 0 ? rowImage : look.nImage;

    const CRect row(lpDrawItemStruct->rcItem);
    CRect label;
    GetItemRect(nItem, &label, LVIR_LABEL);
    const int firstRight = row.left + GetColumnWidth(0);
    const int indent = look.nIndent;
    const int x = row.left + indent * m_cxImage;
    const UINT blend = look.bDropTarget ? ILD_BLEND50 : 0;
    if (m_style.bWholeIcon) {
        // The icon and lines appear only when indent + 1 image widths fit with 2 pixels to spare:
        // at indent 3 with 16-pixel images, column 0 must be at least 66 pixels wide.
        if ((indent + 1) * m_cxImage + row.left <= firstRight - 2) {
            // This centres the image inside the label's rectangle rather than the row's.
            const int iconY = label.bottom - m_cyImage - (label.bottom - m_cyImage - label.top) / 2;
            dc->FillSolidRect(
                row.left, row.top, (indent + 1) * m_cxImage + 2, row.Height(), GetSysColor(COLOR_WINDOW));
            images->Draw(dc, image, CPoint(x, iconY), ILD_TRANSPARENT | blend);
            DrawTreeLines(dc, look, row, firstRight);
        }
    } else {
        dc->FillSolidRect(CRect(row.left, row.top, firstRight, row.bottom), GetSysColor(COLOR_WINDOW));
        if (images && image >= 0 && x < firstRight)
            images->Draw(
                dc, image, CPoint(x, row.top + (row.Height() - m_cyImage) / 2), ILD_TRANSPARENT | blend);
        DrawTreeLines(dc, look, row, firstRight);
    }

    // The label follows the state image, when that fits the first column.
    int labelLeft = row.left + (indent + 1) * m_cxImage + 2;
    labelLeft += DrawStateImage(dc, nItem, row, labelLeft, firstRight);
    // On a row indented past the first column, the label starts at that column's edge instead of
    // beyond it.
    const int textLeft = std::min(labelLeft, firstRight);
    const bool focusLabel = selected && m_nCurrentColumn == 0;
    CRect first, textRect;
    if (m_style.bLabelAcrossRow) {
        // The highlight colour spans the row from the label to the right edge, while the item
        // colour fills only the part up to the label's right, at least zero wide.
        dc->FillSolidRect(textLeft, row.top, row.right - textLeft, row.Height(), background);
        first = CRect(textLeft, row.top, std::max(textLeft, label.right), row.bottom);
        if (look.clrItem != COLORREF(-1))
            dc->FillSolidRect(&first, look.clrItem);
        textRect = CRect(label.left + 2, label.top, label.right - 2, label.bottom);
    } else {
        first = CRect(textLeft, row.top, firstRight, row.bottom);
        dc->FillSolidRect(&first, look.clrItem != COLORREF(-1) ? look.clrItem : GetSysColor(COLOR_WINDOW));
        textRect = CRect(first.left + 2, first.top, first.right, first.bottom);
    }
    // The focus colour replaces both the highlight and the item colour behind the label.
    if (focusLabel) {
        dc->FillSolidRect(&first, GetCellRGB());
        DrawFocusFrame(dc, first);
    }
    OnLabelPainted(dc, look.strText, label, row);
    dc->SetBkMode(TRANSPARENT);
    // In the first-column style a selected row is not highlighted, so its label keeps the window
    // text colour unless it holds the focus.
    dc->SetTextColor(m_style.bLabelAcrossRow || focusLabel ? textColor : GetSysColor(COLOR_WINDOWTEXT));
    dc->DrawText(FitLabel(dc, look.strText, textRect.Width()), -1, &textRect,
        DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    // The cells are drawn in the highlight text colour on a selected row.
    dc->SetTextColor(textColor);
    DrawCells(dc, nItem, selected, background);
}

void CTreeListCtrl::DrawCells(CDC* dc, int nRow, BOOL bSelected, COLORREF background)
{
    CImageList* images = m_pSubItemImages ? m_pSubItemImages : GetImageList(LVSIL_SMALL);
    CRect client;
    GetListClientRect(&client);
    for (int column = 1; column < GetColumnCount(); ++column) {
        CRect cell;
        // A cell whose rectangle cannot be had, or that lies wholly outside the client area, is
        // neither filled nor drawn.
        if (!GetSubItemRect(nRow, column, LVIR_BOUNDS, cell) || cell.right < client.left
            || cell.left > client.right)
            continue;
        TREE_CELL_LOOK look;
        // The tree numbers the further cells from 0, so column 1 asks for cell 0.
        GetCellLook(nRow, column - 1, look);
        dc->FillSolidRect(&cell, look.clrBack != COLORREF(-1) ? look.clrBack : background);
        int offset = 0;
        // The image sits at the cell's top left corner, and the focus fill and text begin one
        // image width plus 2 pixels further right.
        if (images && look.nImage >= 0) {
            images->Draw(dc, look.nImage, CPoint(cell.left, cell.top), ILD_TRANSPARENT);
            offset = m_cxImage + 2;
        }
        // The focus cell is not painted during a drag, so it does not follow the pointer.
        if (bSelected && !m_bIsDragging && column == m_nCurrentColumn) {
            CRect focus(cell.left + offset, cell.top, cell.right, cell.bottom);
            dc->FillSolidRect(&focus, GetCellRGB());
            DrawFocusFrame(dc, focus);
        }
        LVCOLUMN lvc {};
        lvc.mask = LVCF_FMT;
        GetColumn(column, &lvc);
        // The text keeps a 6-pixel margin on each side; the cut is measured against that narrower
        // width.
        CRect area(cell.left + offset + 6, cell.top, cell.right - 6, cell.bottom);
        const CString fitted = FitCell(dc, look.strText, area.Width());
        // A cut text starts at the left, whatever the column's alignment.
        const UINT align = fitted != look.strText ? DT_LEFT : ColumnTextAlignment(lvc.fmt);
        dc->DrawText(fitted, -1, &area, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // The drop-down button shows only on the selected row, painted over the cell's right end.
        if (bSelected && look.bDropDown)
            DrawDropButton(dc, cell);
    }
}
