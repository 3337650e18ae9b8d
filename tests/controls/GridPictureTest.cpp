// The grid as the screen shows it: a few pixels of its picture, kept under
// the build folder for a look.
#include "tests/controls/GridFixture.h"
#include "tests/support/PersonInput.h"
#include "tests/support/SuitePaths.h"

#include <QColor>
#include <QImage>

namespace
{

// Fills a grid for pixel checks and gives helpers to grab its picture and read pixels at client
// coordinates.
class GridPicture : public GridTestBase
{
protected:
    void SetUp() override
    {
        GridTestBase::SetUp();
        Make(8, 5);
        // A white background gives the plain cells a known colour to compare against.
        grid.SetTextBkColor(RGB(255, 255, 255));
        // Emptying these cells keeps text from covering the pixels the tests read there; (3,2)
        // instead gets a text longer than its cell.
        grid.SetItemText(0, 4, "");
        grid.SetItemText(2, 2, "");
        grid.SetItemText(3, 2, "A text far too long for its cell");
        grid.SetItemText(3, 3, "");
        grid.SetItemText(4, 1, "");
    }

    // The grid's window grabbed, read in its client coordinates.
    QImage Grab(CWnd& wnd, const char* saveAs)
    {
        // Pending paints are finished first, so the grab shows the state just set.
        wnd.UpdateWindow();
        QImage image = wnd.GetWidget()->grab().toImage();
        // The picture is saved under the build folder as well as returned.
        image.save(QString::fromStdString(suite::BuildDir() + "/") + saveAs);
        return image;
    }
    QColor At(const QImage& image, CWnd& wnd, int x, int y)
    {
        // Client coordinates are converted to the widget's own, since the grabbed image is laid
        // out in widget pixels.
        const QPoint p = WidgetPoint(wnd, CPoint(x, y));
        return image.pixelColor(p);
    }
    CRect Cell(int row, int col)
    {
        CRect rect;
        EXPECT_TRUE(grid.GetCellRect(row, col, &rect));
        return rect;
    }
    static QColor Sys(int index)
    {
        const COLORREF c = GetSysColor(index);
        return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
    }
    // A pixel counts as dark only when all three channels are below 100.
    static bool Dark(QColor c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; }
    // The area is half-open: the right and bottom edges are not scanned.
    bool AnyDark(const QImage& image, CWnd& wnd, const CRect& area)
    {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (Dark(At(image, wnd, x, y)))
                    return true;
        return false;
    }
};

TEST_F(GridPicture, FixedCellsFocusSelectionAndClippedText)
{
    grid.SetFocusCell(2, 2);
    grid.SetSelectedRange(4, 1, 4, 2);
    const QImage image = Grab(grid, "grid_cells.png");

    const CRect heading = Cell(0, 4);
    EXPECT_EQ(At(image, grid, heading.CenterPoint().x, heading.CenterPoint().y), Sys(COLOR_BTNFACE))
        << "fixed shade";
    const CRect plain = Cell(3, 3);
    EXPECT_EQ(At(image, grid, plain.CenterPoint().x, plain.CenterPoint().y), QColor(255, 255, 255));
    // The pixel at the right edge of a cell is the grid line, not the cell's background.
    EXPECT_EQ(At(image, grid, plain.right, plain.CenterPoint().y), QColor(192, 192, 192)) << "grid line";

    // The focus cell: a black frame around its own background.
    const CRect focus = Cell(2, 2);
    const int mid = focus.CenterPoint().y;
    EXPECT_EQ(At(image, grid, focus.left, mid), QColor(0, 0, 0));
    EXPECT_EQ(At(image, grid, focus.CenterPoint().x, focus.top), QColor(0, 0, 0));
    // Three pixels in from the left edge lies inside the frame, on the cell's white background.
    EXPECT_EQ(At(image, grid, focus.left + 3, mid), QColor(255, 255, 255));

    const CRect selected = Cell(4, 1);
    EXPECT_EQ(At(image, grid, selected.CenterPoint().x, selected.CenterPoint().y), Sys(COLOR_HIGHLIGHT));

    // A text too long for its cell stops at the cell's edge.
    EXPECT_TRUE(AnyDark(image, grid, Cell(3, 2)));
    CRect next = Cell(3, 3);
    // Skipping the first column of pixels leaves out the shared edge, so any dark pixel left would
    // be text running past its cell.
    next.left += 1;
    EXPECT_FALSE(AnyDark(image, grid, next)) << "the text ran into the next cell";
}

TEST_F(GridPicture, ACutTextShowsItsTitleTipWhileHovered)
{
    grid.SetFocus();
    Mouse(grid, QEvent::MouseMove, Cell(3, 1).CenterPoint(), Qt::NoButton, Qt::NoButton);
    // "r3c1" fits in its cell, so hovering it shows no tip.
    EXPECT_FALSE(grid.GetTitleTip().IsWindowVisible()) << "a text that fits shows no tip";

    Mouse(grid, QEvent::MouseMove, Cell(3, 2).CenterPoint(), Qt::NoButton, Qt::NoButton);
    CTitleTipWnd& tip = grid.GetTitleTip();
    ASSERT_TRUE(tip.IsWindowVisible());
    // The tip's text has one space added on each side of the cell's text.
    EXPECT_EQ(tip.GetTitleText(), CString(" A text far too long for its cell "));
    CRect tipRect, cellRect = Cell(3, 2);
    tip.GetWindowRect(&tipRect);
    // The tip's rectangle is in screen coordinates, so the cell's rectangle is converted to screen
    // coordinates before the widths are compared.
    grid.ClientToScreen(&cellRect);
    EXPECT_GT(tipRect.Width(), cellRect.Width()) << "the tip shows the whole text";
    const QImage picture = Grab(tip, "grid_title_tip.png");
    CRect client;
    tip.GetClientRect(&client);
    EXPECT_TRUE(AnyDark(picture, tip, client));
    // A pixel inside the bottom-right corner, clear of the text, shows the info background colour.
    EXPECT_EQ(At(picture, tip, client.right - 2, client.bottom - 2), Sys(COLOR_INFOBK));

    // Leaving the cell hides the tip and hands the move on to the grid.
    Mouse(grid, QEvent::MouseMove, Cell(6, 3).CenterPoint(), Qt::NoButton, Qt::NoButton);
    Pump();
    EXPECT_FALSE(tip.IsWindowVisible());
    // Once hidden, the tip must not keep the mouse capture, so the grid receives the following
    // moves.
    EXPECT_NE(CWnd::GetCapture(), &tip);
}

// The tip shows over the grid without taking the activation: the keyboard
// stays with the grid the person works in.
TEST_F(GridPicture, ATitleTipLeavesTheActivationAndTheKeyboardWithTheGrid)
{
    ASSERT_NE(host.GetWidget(), nullptr);
    host.SetFocus();
    grid.SetFocus();
    person::Settle();
    // The test only holds once the host window is active; the tip must not change this.
    ASSERT_EQ(QApplication::activeWindow(), host.GetWidget());
    person::MoveTo(&grid, Cell(3, 1).CenterPoint());
    person::MoveTo(&grid, Cell(3, 2).CenterPoint());
    person::Settle();
    ASSERT_TRUE(grid.GetTitleTip().IsWindowVisible());
    EXPECT_EQ(QApplication::activeWindow(), host.GetWidget()) << "the tip took the activation";
    EXPECT_EQ(CWnd::GetFocus(), &grid);
    person::MoveTo(&grid, Cell(6, 3).CenterPoint());
    person::Settle();
    EXPECT_FALSE(grid.GetTitleTip().IsWindowVisible());
}

} // namespace
