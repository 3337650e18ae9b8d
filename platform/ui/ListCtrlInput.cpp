// How a person selects rows of a list: a plain click or a key selects one
// row alone; Ctrl with a click adds or takes away a row and Shift takes the
// rows from the focused one (in a list that may select several); a typed
// text selects the next row that begins with it.
#include "platform/ui/ListCtrl.h"

#include "platform/base/Services.h"

#include <algorithm>

namespace
{

// Characters typed within this time of each other make one text to look for.
constexpr DWORD kTypeAheadMs = 1000;

} // namespace

void CListCtrl::SelectOnly(int nItem)
{
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (i != nItem && (m_rows[size_t(i)].state & LVIS_SELECTED))
            SetItemState(i, 0, LVIS_SELECTED);
    if (ValidRow(nItem))
        SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CListCtrl::ListLButtonDown(UINT nFlags, CPoint point)
{
    const int row = HitTest(point);
    m_nPressRow = row;
    m_ptPress = point;
    m_bClickPending = TRUE;
    const bool several = !(m_dwListStyle & LVS_SINGLESEL);
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    if (several && row >= 0 && (nFlags & MK_CONTROL)) {
        const UINT selected = GetItemState(row, LVIS_SELECTED) ^ LVIS_SELECTED;
        SetItemState(row, selected | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else if (several && row >= 0 && (nFlags & MK_SHIFT) && ValidRow(focused)) {
        const int first = std::min(row, focused);
        const int last = std::max(row, focused);
        for (int i = 0; i < int(m_rows.size()); ++i)
            SetItemState(i, i >= first && i <= last ? LVIS_SELECTED : 0, LVIS_SELECTED);
        SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
    } else if (row >= 0 || several) {
        SelectOnly(row);
    }
}

void CListCtrl::ListKeyDown(UINT nChar)
{
    const int count = int(m_rows.size());
    if (count == 0)
        return;
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    const int perPage = GetCountPerPage();
    const int pageTop = m_nTopIndex;
    const int pageBottom = std::min(count - 1, m_nTopIndex + perPage - 1);
    int next = -1;
    switch (nChar) {
    case VK_UP:
        next = focused - 1;
        break;
    case VK_DOWN:
        next = focused + 1;
        break;
    case VK_HOME:
        next = 0;
        break;
    case VK_END:
        next = count - 1;
        break;
    case VK_PRIOR:
        // To the top of the page, or a page up from there.
        next = focused != pageTop ? pageTop : std::max(0, focused - (perPage - 1));
        break;
    case VK_NEXT:
        next = focused != pageBottom ? pageBottom : std::min(count - 1, focused + (perPage - 1));
        break;
    default:
        return;
    }
    if (!ValidRow(next))
        return;
    SelectOnly(next);
    EnsureVisible(next, FALSE);
}

void CListCtrl::ListChar(UINT nChar)
{
    if (nChar < 0x20 || m_rows.empty())
        return;
    const DWORD now = GetTickCount();
    if (now - m_typedAt > kTypeAheadMs)
        m_typed.Empty();
    m_typedAt = now;
    m_typed += char(nChar);
    // The same character again goes on to the next row that begins with it;
    // a longer text looks from the focused row on.
    bool repeated = true;
    for (int i = 1; i < m_typed.GetLength(); ++i)
        repeated = repeated && m_typed[i] == m_typed[0];
    const CString wanted = repeated ? m_typed.Left(1) : m_typed;
    const int count = int(m_rows.size());
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    const int start = repeated ? focused + 1 : std::max(focused, 0);
    for (int step = 0; step < count; ++step) {
        const int row = ((start + step) % count + count) % count;
        if (m_rows[size_t(row)].text.Left(wanted.GetLength()).CompareNoCase(wanted) == 0) {
            SelectOnly(row);
            EnsureVisible(row, FALSE);
            return;
        }
    }
}
