// The grids of every recorder class's pages in the running program, used as
// a person uses them: every row and column is reached through the scroll
// bars' arrows, by dragging their thumbs to either end, and with the wheel
// (Shift for the columns); what the grid shows is read at its positions. The
// arrow keys move the focus cell on the relay and user pages and grant
// nothing: the device receives nothing for them; nor do cut, paste and
// Delete, and a column of choices takes none but its own.
#include "AppPersonFixture.h"

#include "controls/GridCtrl.h"
#include "link/AccountBlocks.h"
#include "link/AlarmBlocks.h"

#include <QImage>
#include <QVariant>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

namespace
{

class AppGridScrollTest : public AppPersonTest
{
protected:
    // The grids that show in a window: a page, its panes, a dialog.
    static std::vector<CGridCtrl*> GridsIn(CWnd* window)
    {
        std::vector<CGridCtrl*> grids;
        QWidget* top = window->GetWidget();
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            // The window layer names a widget's window object in this property.
            const QVariant owner = widget->property("platformWnd");
            auto* grid = owner.isValid()
                ? dynamic_cast<CGridCtrl*>(reinterpret_cast<CWnd*>(owner.value<quintptr>()))
                : nullptr;
            if (grid && grid->GetWidget() == widget && widget->isVisibleTo(top))
                grids.push_back(grid);
        }
        return grids;
    }
    // The grid of a page that the keys are tried on.
    static CGridCtrl* GridOf(CConfigPage* page)
    {
        const std::vector<CGridCtrl*> grids = GridsIn(page);
        return grids.empty() ? nullptr : grids.front();
    }

    // The columns (or rows) that show whole in the grid's client area, read
    // at every pixel along a line through its first row (or column).
    static std::set<int> Whole(CGridCtrl* grid, bool columns)
    {
        CRect client;
        grid->GetClientRect(&client);
        std::vector<int> pixels(size_t(columns ? grid->GetColumnCount() : grid->GetRowCount()), 0);
        const int length = columns ? client.Width() : client.Height();
        for (int at = 0; at < length; ++at) {
            const CCellID cell = grid->GetCellFromPt(columns ? CPoint(at, 2) : CPoint(2, at));
            const int index = columns ? cell.col : cell.row;
            if (index >= 0 && index < int(pixels.size()))
                ++pixels[size_t(index)];
        }
        // A line or two of a cell may lie under the border, as the grid
        // itself allows when it decides that its cells fit.
        std::set<int> whole;
        for (int i = 0; i < int(pixels.size()); ++i) {
            const int size = columns ? grid->GetColumnWidth(i) : grid->GetRowHeight(i);
            if (size > 0 && pixels[size_t(i)] >= size - 2)
                whole.insert(i);
        }
        return whole;
    }

    // Every index from 0 to count - 1 that `seen` lacks, as text.
    static std::string Missing(const std::set<int>& seen, int count)
    {
        std::string missing;
        for (int i = 0; i < count; ++i)
            if (!seen.count(i))
                missing += std::to_string(i) + " ";
        return missing;
    }

    // Whether the screen shows the cell painted: its corner is not the
    // grid's background outside the cells, nor unpainted.
    static bool Painted(CGridCtrl* grid, int row, int col)
    {
        CRect cell;
        if (!grid->GetCellRect(row, col, &cell))
            return false;
        const QImage screen = person::Screen(grid);
        const QRgb at = screen.pixel(cell.left + 2, cell.top + 2);
        const COLORREF outside = GetSysColor(COLOR_BTNSHADOW);
        return at != qRgb(0, 0, 0) && at != qRgb(GetRValue(outside), GetGValue(outside), GetBValue(outside));
    }

    // Clicks an arrow of a bar until its thumb moves no more; gives what
    // showed whole on the way.
    std::set<int> ClickArrowToTheEnd(CGridCtrl* grid, int nBar, bool down)
    {
        const bool columns = nBar == SB_HORZ;
        std::set<int> seen = Whole(grid, columns);
        for (int i = 0; i < 400; ++i) {
            const person::ScrollBarParts parts = person::ScrollBar(grid, nBar);
            if (parts.bar.IsRectEmpty())
                break;
            person::Click(grid, (down ? parts.lineDown : parts.lineUp).CenterPoint());
            PumpWaitingMessages();
            const std::set<int> now = Whole(grid, columns);
            seen.insert(now.begin(), now.end());
            if (person::ScrollBar(grid, nBar).thumb == parts.thumb)
                break;
        }
        return seen;
    }

    // Drags a bar's thumb past the end (or the start) of its bar.
    void DragThumb(CGridCtrl* grid, int nBar, bool toEnd)
    {
        const person::ScrollBarParts parts = person::ScrollBar(grid, nBar);
        const CPoint from = parts.thumb.CenterPoint();
        const int beyond = 40;
        const CPoint to = nBar == SB_VERT
            ? CPoint(from.x, toEnd ? parts.bar.bottom + beyond : parts.bar.top - beyond)
            : CPoint(toEnd ? parts.bar.right + beyond : parts.bar.left - beyond, from.y);
        person::Drag(grid, from, to);
        PumpWaitingMessages();
    }

    // Turns the wheel over the grid, one notch at a time, until what shows
    // whole stays the same; gives what showed on the way.
    std::set<int> WheelToTheEnd(CGridCtrl* grid, bool columns, int notch)
    {
        std::set<int> seen = Whole(grid, columns);
        for (int i = 0; i < 100; ++i) {
            const std::set<int> before = Whole(grid, columns);
            person::Wheel(grid, person::Middle(grid), notch, columns ? Qt::ShiftModifier : Qt::NoModifier);
            PumpWaitingMessages();
            const std::set<int> now = Whole(grid, columns);
            seen.insert(now.begin(), now.end());
            if (now == before)
                break;
        }
        return seen;
    }

    // Every row and column of the grid reached by each of the ways.
    void ReachEverything(CGridCtrl* grid, const std::string& where)
    {
        for (bool columns : { true, false }) {
            SCOPED_TRACE(where + (columns ? ", columns" : ", rows"));
            const int nBar = columns ? SB_HORZ : SB_VERT;
            const int count = columns ? grid->GetColumnCount() : grid->GetRowCount();
            const int fixed = columns ? grid->GetFixedColumnCount() : grid->GetFixedRowCount();
            const std::set<int> first = Whole(grid, columns);
            if (first.size() == size_t(count))
                continue; // all of them show: no bar is needed
            ASSERT_FALSE(person::ScrollBar(grid, nBar).bar.IsRectEmpty()) << "a bar for what does not show";

            // The arrows.
            std::set<int> seen = ClickArrowToTheEnd(grid, nBar, true);
            EXPECT_EQ(Missing(seen, count), "") << "the arrow reached them";
            EXPECT_TRUE(Painted(grid, columns ? 0 : count - 1, columns ? count - 1 : 0))
                << "the last one shows on the screen";
            seen = ClickArrowToTheEnd(grid, nBar, false);
            EXPECT_TRUE(Whole(grid, columns).count(fixed)) << "back at the first";

            // The thumb, to the end and back.
            DragThumb(grid, nBar, true);
            EXPECT_TRUE(Whole(grid, columns).count(count - 1)) << "the thumb at the end shows the last";
            DragThumb(grid, nBar, false);
            EXPECT_TRUE(Whole(grid, columns).count(fixed)) << "the thumb at the start shows the first";

            // The wheel (Shift for the columns), to the end and back.
            seen = WheelToTheEnd(grid, columns, -1);
            EXPECT_EQ(Missing(seen, count), "") << "the wheel reached them";
            WheelToTheEnd(grid, columns, 1);
            EXPECT_TRUE(Whole(grid, columns).count(fixed)) << "the wheel back at the first";
        }
    }

    // The middle of a cell where the grid shows it.
    static CPoint CellMiddle(CGridCtrl* grid, int row, int col)
    {
        CRect rect;
        EXPECT_TRUE(grid->GetCellRect(row, col, &rect)) << row << "," << col;
        return rect.CenterPoint();
    }
};

class AppGridScrollEveryGrid : public AppGridScrollTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(AppGridScrollEveryGrid, EveryRowAndColumnIsReachedByTheBarsAndTheWheel)
{
    LoginToRecorder(GetParam());
    int grids = 0;
    for (int i = 0; i < Sheet()->GetPageCount(); ++i) {
        ClickTab(i);
        ASSERT_EQ(ActivePage(), i);
        auto* page = dynamic_cast<CConfigPage*>(Sheet()->GetActivePage());
        if (!page)
            continue;
        for (CGridCtrl* grid : GridsIn(page)) {
            ++grids;
            ReachEverything(grid, "page " + std::to_string(i) + " " + SlotClassName(page->Slot()));
        }
        person::Screen(page).save(QString("grid_scroll_class%1_page%2.png").arg(GetParam()).arg(i));
    }
    EXPECT_GE(grids, 4) << "the recorder's pages show their grids";
}

INSTANTIATE_TEST_SUITE_P(RecorderClasses, AppGridScrollEveryGrid, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(AppGridScrollTest, TheArrowKeysMoveTheFocusAndGrantNothing)
{
    LoginToRecorder(2);
    struct Case {
        SheetSlot slot;
        int row; // the row heading clicked first
        uint16_t write; // what the page writes for a change of its grid
    } cases[] = {
        { SLOT_DioDVR, 4, SET_RELAY_MAPPING_16.command },
        { SLOT_UserDvr, 1, SET_RECORDER_USERS.command },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SlotClassName(c.slot));
        CConfigPage* page = OpenPage(c.slot);
        ASSERT_NE(page, nullptr);
        CGridCtrl* grid = GridOf(page);
        ASSERT_NE(grid, nullptr);
        std::vector<int> before;
        for (int col = 1; col < grid->GetColumnCount(); ++col)
            before.push_back(grid->GetItemImage(c.row, col));

        // Click the row's heading, then Right twice: the focus moves along
        // the row, and no mark changes.
        person::Click(grid, CellMiddle(grid, c.row, 0));
        PumpWaitingMessages();
        person::Key(Qt::Key_Right);
        person::Key(Qt::Key_Right);
        PumpWaitingMessages();
        EXPECT_EQ(grid->GetFocusCell(), CCellID(c.row, 3));
        for (int col = 1; col < grid->GetColumnCount(); ++col)
            EXPECT_EQ(grid->GetItemImage(c.row, col), before[size_t(col - 1)]) << "column " << col;
        EXPECT_FALSE(page->GetDlgItem(IDC_PAGE_APPLY)->IsWindowEnabled()) << "nothing to apply";
        Server(m_recorder).ClearLog();
        ClickControl(page, IDC_PAGE_APPLY);
        for (const auto& exchange : Server(m_recorder).Log())
            EXPECT_NE(exchange.command, c.write) << "the device received a change";

        // A click on the focus cell is what changes its mark, and Apply
        // writes it.
        person::Click(grid, CellMiddle(grid, c.row, 3));
        PumpWaitingMessages();
        EXPECT_NE(grid->GetItemImage(c.row, 3), before[2]);
        ASSERT_TRUE(page->GetDlgItem(IDC_PAGE_APPLY)->IsWindowEnabled());
        ClickControl(page, IDC_PAGE_APPLY);
        bool written = false;
        for (const auto& exchange : Server(m_recorder).Log())
            written = written || exchange.command == c.write;
        EXPECT_TRUE(written);
    }
}

TEST_F(AppGridScrollTest, CutPasteAndDeleteGrantNothing)
{
    LoginToRecorder(2);
    struct Case {
        SheetSlot slot;
        uint16_t write; // what the page writes for a change of its grid
    } cases[] = {
        { SLOT_DioDVR, SET_RELAY_MAPPING_16.command },
        { SLOT_UserDvr, SET_RECORDER_USERS.command },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SlotClassName(c.slot));
        CConfigPage* page = OpenPage(c.slot);
        ASSERT_NE(page, nullptr);
        CGridCtrl* grid = GridOf(page);
        ASSERT_NE(grid, nullptr);
        auto marks = [&] {
            std::vector<int> images;
            for (int row = 1; row < grid->GetRowCount(); ++row)
                for (int col = 1; col < grid->GetColumnCount(); ++col)
                    images.push_back(grid->GetItemImage(row, col));
            return images;
        };
        const std::vector<int> before = marks();

        // Everything selected and cut; a row copied and pasted onto the next;
        // Delete on a cell. Only headings are clicked: a click on a mark is
        // what changes it.
        person::Click(grid, CellMiddle(grid, 1, 0));
        person::Key(Qt::Key_A, Qt::ControlModifier);
        person::Key(Qt::Key_X, Qt::ControlModifier);
        person::Click(grid, CellMiddle(grid, 1, 0));
        person::Key(Qt::Key_C, Qt::ControlModifier);
        person::Click(grid, CellMiddle(grid, 2, 0));
        person::Key(Qt::Key_V, Qt::ControlModifier);
        person::Key(Qt::Key_Delete);
        PumpWaitingMessages();
        EXPECT_EQ(marks(), before) << "a mark changed";
        Server(m_recorder).ClearLog();
        ClickControl(page, IDC_PAGE_APPLY);
        for (const auto& exchange : Server(m_recorder).Log())
            EXPECT_NE(exchange.command, c.write) << "the device received a change";
    }

    // The serial ports: Delete on COM1's baud rate, and COM1's interface
    // ("RS-232") pasted onto COM2's, which offers RS-485 and RS-422 only,
    // change nothing.
    CConfigPage* device = OpenPage(SLOT_DeviceDVR);
    ASSERT_NE(device, nullptr);
    CGridCtrl* ports = GridOf(device);
    ASSERT_NE(ports, nullptr);
    ASSERT_GE(ports->GetRowCount(), 3);
    const int baud = ports->GetColumnCount() - 1, face = 2;
    const CString rate = ports->GetItemText(1, baud), second = ports->GetItemText(2, face);
    ASSERT_FALSE(rate.IsEmpty());
    ASSERT_EQ(ports->GetItemText(1, face), CString("RS-232"));
    person::Click(ports, CellMiddle(ports, 1, baud));
    person::Key(Qt::Key_Delete);
    person::Click(ports, CellMiddle(ports, 1, face));
    person::Key(Qt::Key_C, Qt::ControlModifier);
    person::Click(ports, CellMiddle(ports, 2, face));
    person::Key(Qt::Key_V, Qt::ControlModifier);
    PumpWaitingMessages();
    EXPECT_EQ(ports->GetItemText(1, baud), rate);
    EXPECT_EQ(ports->GetItemText(2, face), second);
}

} // namespace
