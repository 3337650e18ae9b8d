// The report list's rows through long runs of inserts and removals at the
// front, in the middle and at the end: every row keeps its text, its data
// and its state, in order, as a plain list of the same rows does.
#include "platform/ui/ListCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The expected state of one row, kept in a plain vector that each step changes in the same way it
// changes the list.
struct ModelRow {
    std::string text;
    LPARAM data;
    UINT state;
};

// Insert adds a block with one InsertItems call, and InsertEach adds rows one at a time with
// InsertItem and SetItemData. Delete removes a run with one DeleteItems call, DeleteEach calls
// DeleteItem repeatedly at one index, and Select selects a single row.
enum class Op { Insert, InsertEach, Delete, DeleteEach, Select };

struct Step {
    const char* what;
    Op op;
    int at; // -1: after the last row
    int count;
};

class ListRowsTest : public ::testing::Test
{
protected:
    // Carries out one step on both the list and the model, so that ExpectSame can compare them
    // afterwards.
    void Apply(const Step& step)
    {
        // An at of -1 is resolved once, from the model size before the step. InsertEach resolves
        // it again for each row because the model grows as it goes.
        const int at = step.at < 0 ? int(model.size()) : step.at;
        switch (step.op) {
        case Op::Insert: {
            std::vector<std::string> texts;
            std::vector<LVITEM> items(size_t(step.count), LVITEM {});
            // All texts are built before any pointer into them is taken, so growing the vector
            // cannot move a buffer that pszText already points at.
            for (int i = 0; i < step.count; ++i)
                texts.push_back("row " + std::to_string(next + i));
            for (int i = 0; i < step.count; ++i) {
                items[size_t(i)].mask = LVIF_TEXT | LVIF_PARAM;
                items[size_t(i)].pszText = texts[size_t(i)].data();
                items[size_t(i)].lParam = next + i;
                // Row i of the block goes to at + i, keeping the block in order. Its data is the
                // same number that appears in its text.
                model.insert(model.begin() + at + i, { texts[size_t(i)], next + i, 0 });
            }
            next += step.count;
            // InsertItems returns the index of the first row inserted, which must be at.
            ASSERT_EQ(list.InsertItems(at, items.data(), step.count), at);
            break;
        }
        case Op::InsertEach:
            for (int i = 0; i < step.count; ++i, ++next) {
                const std::string text = "row " + std::to_string(next);
                // With a fixed index every row goes into the same place, so the later rows end up
                // before the earlier ones; with -1 each row goes after the current last.
                const int row = step.at < 0 ? int(model.size()) : step.at;
                ASSERT_EQ(list.InsertItem(row, text.c_str()), row);
                list.SetItemData(row, DWORD_PTR(next));
                model.insert(model.begin() + row, { text, next, 0 });
            }
            break;
        case Op::Delete:
            ASSERT_TRUE(list.DeleteItems(at, step.count));
            model.erase(model.begin() + at, model.begin() + at + step.count);
            break;
        case Op::DeleteEach:
            for (int i = 0; i < step.count; ++i) {
                // Each delete at the same index removes the row that moved up into it.
                ASSERT_TRUE(list.DeleteItem(at));
                model.erase(model.begin() + at);
            }
            break;
        case Op::Select:
            // The list has LVS_SINGLESEL, so selecting a row must clear any earlier selection; the
            // model does the same.
            for (ModelRow& row : model)
                row.state &= ~UINT(LVIS_SELECTED);
            list.SetItemState(at, LVIS_SELECTED, LVIS_SELECTED);
            model[size_t(at)].state |= LVIS_SELECTED;
            break;
        }
    }
    // Compares the count and every row's text, data and selected state. It also checks that
    // GetNextItem(-1, LVNI_SELECTED) returns the first selected row, or -1 when there is none.
    void ExpectSame(const char* what)
    {
        ASSERT_EQ(list.GetItemCount(), int(model.size())) << what;
        int selected = -1;
        for (size_t i = 0; i < model.size(); ++i) {
            const int row = int(i);
            ASSERT_EQ(std::string(list.GetItemText(row, 0)), model[i].text) << what << ", row " << row;
            ASSERT_EQ(LPARAM(list.GetItemData(row)), model[i].data) << what << ", row " << row;
            ASSERT_EQ(list.GetItemState(row, LVIS_SELECTED), model[i].state) << what << ", row " << row;
            if (model[i].state && selected < 0)
                selected = row;
        }
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), selected) << what;
    }

    CListCtrl list; // no window: the rows alone
    std::vector<ModelRow> model;
    // Gives each inserted row a number of its own, used in both its text and its data, so a row
    // out of place or lost shows up.
    int next = 0;
};

TEST_F(ListRowsTest, RowsKeepTheirOrderDataAndStateThroughInsertsAndRemovals)
{
    list.ModifyListStyle(0, LVS_SINGLESEL);
    const Step steps[] = {
        { "many rows at once into an empty list", Op::Insert, 0, 700 },
        { "a row selected in the middle", Op::Select, 350, 0 },
        { "two rows at once into a full block", Op::Insert, 130, 2 },
        { "one row into a full block", Op::InsertEach, 400, 1 },
        { "one by one at one place before it", Op::InsertEach, 200, 300 },
        { "one by one after the last row", Op::InsertEach, -1, 150 },
        { "one by one before the first row", Op::InsertEach, 0, 150 },
        { "many rows into the middle", Op::Insert, 611, 520 },
        { "a run across many places removed", Op::Delete, 90, 640 },
        { "one by one removed at one place", Op::DeleteEach, 40, 200 },
        { "the first rows removed", Op::Delete, 0, 30 },
        { "the last rows removed", Op::DeleteEach, -1, 0 },
        { "one by one where rows were removed", Op::InsertEach, 45, 260 },
        { "another row selected", Op::Select, 500, 0 },
        { "every row but the first and last removed", Op::Delete, 1, -1 },
    };
    for (Step step : steps) {
        // A count of -1 becomes the model size less 2. At this point 1188 rows remain, so 1186 are
        // removed from index 1, leaving the first and the last.
        if (step.op == Op::Delete && step.count < 0)
            step.count = int(model.size()) - 2;
        // An at of -1 here means the last 25 rows: with 953 rows, at becomes 928 and count becomes
        // 25.
        if (step.op == Op::DeleteEach && step.at < 0) {
            step.at = int(model.size()) - 25;
            step.count = 25;
        }
        Apply(step);
        ExpectSame(step.what);
    }
    // After the list is emptied, inserting again must start from a clean state at index 0.
    EXPECT_TRUE(list.DeleteAllItems());
    model.clear();
    Apply({ "rows again after all went", Op::InsertEach, 0, 70 });
    ExpectSame("rows again after all went");
}

} // namespace
