// The fixed texts of the program's grids for the texts test (TextsFit.h).
#pragma once

#include "controls/GridCtrl.h"
#include "tests/support/TextsFit.h"

namespace texts_fit
{

// The fixed cells of a grid (headings of columns and rows) in their fonts,
// inside the margin the grid keeps each side of a cell's text.
inline void MeasureGrid(CGridCtrl* grid, std::vector<CutText>& cut)
{
    for (int row = 0; row < grid->GetRowCount(); ++row)
        for (int col = 0; col < grid->GetColumnCount(); ++col) {
            if (row >= grid->GetFixedRowCount() && col >= grid->GetFixedColumnCount())
                continue;
            const CString text = grid->GetItemText(row, col);
            const LOGFONT* logFont = grid->GetItemFont(row, col);
            if (text.IsEmpty() || grid->GetColumnWidth(col) <= 0 || !logFont)
                continue;
            CFont font;
            font.CreateFontIndirect(logFont);
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            dc.SelectObject(&font);
            const int margin = dc.GetTextExtent(" ", 1).cx;
            Note(cut, QString::fromUtf8(static_cast<LPCTSTR>(text)), 2 * margin + CellTextWidth(dc, text),
                grid->GetColumnWidth(col));
        }
}

inline bool MeasureGridTexts(CWnd* wnd, std::vector<CutText>& cut)
{
    auto* grid = dynamic_cast<CGridCtrl*>(wnd);
    if (grid)
        MeasureGrid(grid, cut);
    return grid != nullptr;
}

// Every test that includes this header measures the grids too.
inline const bool kGridsMeasured = (measureMore = &MeasureGridTexts, true);

} // namespace texts_fit
