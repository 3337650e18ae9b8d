// The rows of a report list in display order. They are kept in blocks of a
// bounded size, so that a row inserted or removed in the middle of a long
// list moves the rows of one block and the starts of the blocks after it,
// not every later row (a site of thousands answering a broadcast lists its
// devices in name order, mostly in the middle). A row is found by its
// number through the blocks' starts; walks in row order (painting,
// renumbering) stay in the block of the last row found.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/ui/UiExport.h"

#include <algorithm>
#include <cstddef>
#include <vector>

struct ListRow {
    CString text;
    std::vector<CString> subItems; // column k at k - 1
    int image = -1;
    UINT state = 0;
    LPARAM lParam = 0;
    int indent = 0;
};

class PLATFORM_UI_API ListRows
{
public:
    ListRow& operator[](size_t i)
    {
        Locate(i);
        return m_blocks[m_last][i - m_starts[m_last]];
    }
    const ListRow& operator[](size_t i) const
    {
        Locate(i);
        return m_blocks[m_last][i - m_starts[m_last]];
    }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear();
    // `count` empty rows at `at`, `at + 1`, ...; `at` at most size().
    void insert(size_t at, size_t count);
    void erase(size_t first, size_t count = 1);

private:
    // Rows a block holds after a split; a block grows to twice that before
    // it splits. Blocks made of rows inserted many at once start full.
    static constexpr size_t kBlock = 64;

    // Makes m_last the block that holds row i (i < size()).
    void Locate(size_t i) const
    {
        if (i - m_starts[m_last] < m_blocks[m_last].size())
            return;
        m_last = size_t(std::upper_bound(m_starts.begin(), m_starts.end(), i) - m_starts.begin()) - 1;
    }
    static std::vector<ListRow> NewBlock();
    // The starts of the blocks from `from` on, after their rows changed.
    void Restart(size_t from);

    std::vector<std::vector<ListRow>> m_blocks; // none empty
    std::vector<size_t> m_starts; // row number of each block's first row
    size_t m_size = 0;
    mutable size_t m_last = 0;
};
