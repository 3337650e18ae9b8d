// Small check grids are sized to what they hold: their rows and columns and
// two pixels of border, at most 450 wide; a wider one is cut to 430 and
// made taller by a scroll bar's height. A grid inside a group box is cut to
// the room the box gives it (`room`), so that it ends inside the frame.
#pragma once

#include "controls/GridCtrl.h"

#include <algorithm>

inline CSize FitGridToContent(CGridCtrl& grid, int x, int y, int room = 450)
{
    CSize size(int(grid.GetVirtualWidth()) + 2, int(grid.GetVirtualHeight()) + 2);
    if (size.cx > std::min(room, 450)) {
        size.cx = std::min(room, 430);
        size.cy += 13;
    }
    grid.MoveWindow(x, y, size.cx, size.cy);
    grid.ResetScrollBars();
    return size;
}
