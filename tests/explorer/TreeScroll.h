// A tree longer than its window, reached whole as a person reaches it: the
// scroll bars' arrows and thumbs and the wheel, with the rows read at
// positions of the tree and off the screen. Shared by the explorers' tests.
#pragma once

#include "explorer/SuperGridCtrl.h"
#include "tests/support/PersonInput.h"

#include <gtest/gtest.h>

#include <set>

namespace explorer_test
{

// Every row of `grid`, which do not all fit, is reached through the
// vertical bar's arrow, its thumb is dragged to both ends and the wheel
// goes to both ends; when the first column is wider than the tree, the
// horizontal bar's arrow and thumb and Shift with the wheel bring in both
// its edges, and otherwise no horizontal bar shows. Gives whether the
// column was wider than the tree.
inline bool ExpectEveryRowAndTheColumnReached(morrik::CSuperGridCtrl* grid)
{
    person::Settle();
    const int rows = grid->GetItemCount();
    CRect client;
    grid->GetClientRect(&client);
    const int top = client.top + grid->GetHeaderHeight() + 3;
    auto rowAt = [&](int y) { return grid->HitTest(CPoint(20, y)); };
    // The rows with a pixel on the screen now.
    auto shown = [&] {
        std::set<int> found;
        for (int y = client.top; y < client.bottom; ++y)
            if (rowAt(y) >= 0)
                found.insert(rowAt(y));
        return found;
    };
    auto lastShown = [&] { return shown().empty() ? -1 : *shown().rbegin(); };
    EXPECT_LT(int(shown().size()), rows) << "the rows do not fit";

    // The arrows, each until the thumb moves no more: the one at the top
    // brings in the first row, the one at the bottom each row on the way
    // down to the last.
    const person::ScrollBarParts vert = person::ScrollBar(grid, SB_VERT);
    EXPECT_FALSE(vert.bar.IsRectEmpty()) << "a vertical bar shows";
    if (vert.bar.IsRectEmpty())
        return false;
    for (int i = 0; i < rows && person::ScrollBar(grid, SB_VERT).thumb.top > vert.lineUp.bottom; ++i)
        person::Click(grid, vert.lineUp.CenterPoint());
    EXPECT_EQ(rowAt(top), 0) << "the arrow at the top brings in the first row";
    const QImage atTop = person::Screen(grid);
    std::set<int> seen = shown();
    for (int i = 0; i < rows && person::ScrollBar(grid, SB_VERT).thumb.bottom < vert.lineDown.top; ++i) {
        person::Click(grid, vert.lineDown.CenterPoint());
        for (int row : shown())
            seen.insert(row);
    }
    EXPECT_EQ(int(seen.size()), rows) << "every row showed on the way down";
    EXPECT_EQ(lastShown(), rows - 1) << "the last row shows";
    EXPECT_NE(person::Screen(grid), atTop) << "the screen shows the rows the bar brought in";

    // The thumb dragged to the top and to the bottom.
    CPoint thumb = person::ScrollBar(grid, SB_VERT).thumb.CenterPoint();
    person::Drag(grid, thumb, CPoint(thumb.x, vert.bar.top));
    EXPECT_EQ(rowAt(top), 0) << "the thumb at the top shows the first row";
    thumb = person::ScrollBar(grid, SB_VERT).thumb.CenterPoint();
    person::Drag(grid, thumb, CPoint(thumb.x, vert.bar.bottom));
    EXPECT_EQ(lastShown(), rows - 1) << "the thumb at the bottom shows the last row";

    // The wheel to the top and to the bottom.
    for (int i = 0; i < rows; ++i)
        person::Wheel(grid, person::Middle(grid), 1);
    EXPECT_EQ(rowAt(top), 0);
    for (int i = 0; i < rows; ++i)
        person::Wheel(grid, person::Middle(grid), -1);
    EXPECT_EQ(lastShown(), rows - 1);
    for (int i = 0; i < rows; ++i)
        person::Wheel(grid, person::Middle(grid), 1);
    EXPECT_EQ(rowAt(top), 0);

    CRect bounds;
    grid->GetItemRect(0, &bounds, LVIR_BOUNDS);
    const person::ScrollBarParts horz = person::ScrollBar(grid, SB_HORZ);
    if (bounds.right <= client.right) {
        EXPECT_TRUE(horz.bar.IsRectEmpty()) << "no horizontal bar for a column that fits";
        return false;
    }
    // The column is wider than the tree: the horizontal bar's arrow, its
    // thumb and Shift with the wheel bring in its right edge and its left.
    EXPECT_FALSE(horz.bar.IsRectEmpty()) << "a horizontal bar shows";
    if (horz.bar.IsRectEmpty())
        return true;
    for (int i = 0; i < bounds.Width() && person::ScrollBar(grid, SB_HORZ).thumb.right < horz.lineDown.left;
         ++i)
        person::Click(grid, horz.lineDown.CenterPoint());
    grid->GetItemRect(0, &bounds, LVIR_BOUNDS);
    EXPECT_EQ(bounds.right, client.right) << "the arrow brings in the column's end";
    CPoint across = person::ScrollBar(grid, SB_HORZ).thumb.CenterPoint();
    person::Drag(grid, across, CPoint(horz.bar.left, across.y));
    grid->GetItemRect(0, &bounds, LVIR_BOUNDS);
    EXPECT_EQ(bounds.left, 0) << "the thumb at the start shows the column's start";
    across = person::ScrollBar(grid, SB_HORZ).thumb.CenterPoint();
    person::Drag(grid, across, CPoint(horz.bar.right, across.y));
    grid->GetItemRect(0, &bounds, LVIR_BOUNDS);
    EXPECT_EQ(bounds.right, client.right) << "the thumb at the end shows the column's end";
    person::Wheel(grid, person::Middle(grid), 20, Qt::ShiftModifier);
    grid->GetItemRect(0, &bounds, LVIR_BOUNDS);
    EXPECT_EQ(bounds.left, 0) << "Shift with the wheel goes back to the start";
    person::Wheel(grid, person::Middle(grid), -20, Qt::ShiftModifier);
    grid->GetItemRect(0, &bounds, LVIR_BOUNDS);
    EXPECT_EQ(bounds.right, client.right) << "and on to the end";
    EXPECT_EQ(rowAt(top), 0) << "Shift with the wheel moves no row";
    return true;
}

} // namespace explorer_test
