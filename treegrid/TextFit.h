// Cutting a text to a width with "..." after the longest prefix that fits.
#pragma once

#include "platform/base/String.h"

// How tight the cut is: the prefix with the dots may use `width - nSlack`
// pixels, and at least nMinKeep characters stay.
struct TEXT_FIT {
    int nSlack = 0;
    int nMinKeep = 0;
};

// `extent(n)` measures the first n bytes of the text, `extent(-1)` the dots.
template <class Extent>
CString FitText(const CString& text, int width, Extent extent, const TEXT_FIT& how = TEXT_FIT())
{
    const int length = text.GetLength();
    if (length == 0 || extent(length) <= width)
        return text;
    const int dots = extent(-1);
    int keep = length;
    while (keep > how.nMinKeep && extent(keep) + dots > width - how.nSlack)
        --keep;
    return text.Left(keep) + "...";
}
