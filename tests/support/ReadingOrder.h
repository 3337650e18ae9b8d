// The order in which a person reads a window's controls: along a row from
// left to right, then down to the next row, or up into the next column to
// the right; never back to a control above and to the left.
#pragma once

#include "platform/ui/Wnd.h"

#include <algorithm>
#include <sstream>
#include <string>

// A control that Tab reaches, and where it lies in the window it belongs to.
struct TabStop {
    CWnd* wnd = nullptr;
    CRect rect;
};

inline std::string Describe(const TabStop& stop)
{
    std::ostringstream out;
    CString text;
    stop.wnd->GetWindowText(text);
    out << "id " << stop.wnd->GetDlgCtrlID() << " \"" << static_cast<LPCTSTR>(text) << "\" at ("
        << stop.rect.left << "," << stop.rect.top << ")-(" << stop.rect.right << "," << stop.rect.bottom
        << ")";
    return out.str();
}

// Whether a person reading the window meets `next` after `stop` (both in
// the window's client coordinates).
inline bool ReadsAfter(const CRect& stop, const CRect& next)
{
    const int overlap = std::min(stop.bottom, next.bottom) - std::max(stop.top, next.top);
    const bool sameRow = overlap * 2 >= std::min(stop.Height(), next.Height());
    if (sameRow)
        return next.left > stop.left;
    // Down to a later row, or up into a column right of the control.
    return next.top > stop.top || next.left >= stop.right;
}
