#include "platform/ui/ListCtrlRows.h"

#include <iterator>

void ListRows::clear()
{
    m_blocks.clear();
    m_starts.clear();
    m_size = 0;
    m_last = 0;
}

void ListRows::insert(size_t at, size_t count)
{
    if (count == 0 || at > m_size)
        return;
    if (m_blocks.empty()) {
        m_blocks.push_back(NewBlock());
        m_starts.push_back(0);
    }
    // Rows after the last one join the last block.
    size_t b = m_blocks.size() - 1;
    if (at < m_size) {
        Locate(at);
        b = m_last;
    }
    std::vector<ListRow>& block = m_blocks[b];
    block.insert(block.begin() + std::ptrdiff_t(at - m_starts[b]), count, ListRow());
    m_size += count;
    if (block.size() > 2 * kBlock) {
        // The block keeps its first kBlock rows (and its memory); the rest go
        // to new blocks of kBlock rows, the last one maybe fewer. Rows that
        // came many at once fill their blocks to the room they have: a long
        // list loaded whole is not to hold room for twice its rows.
        const size_t piece = count > 1 ? 2 * kBlock : kBlock;
        std::vector<std::vector<ListRow>> pieces;
        for (size_t first = kBlock; first < block.size(); first += piece) {
            pieces.push_back(NewBlock());
            const auto from = block.begin() + std::ptrdiff_t(first);
            const auto to = block.begin() + std::ptrdiff_t(std::min(block.size(), first + piece));
            pieces.back().assign(std::make_move_iterator(from), std::make_move_iterator(to));
        }
        block.erase(block.begin() + std::ptrdiff_t(kBlock), block.end());
        // Many rows at once grew it past its room: it goes back to its size.
        if (block.capacity() > 2 * (2 * kBlock + 1)) {
            std::vector<ListRow> kept = NewBlock();
            kept.assign(std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
            block = std::move(kept);
        }
        m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(b + 1), std::make_move_iterator(pieces.begin()),
            std::make_move_iterator(pieces.end()));
        m_starts.resize(m_blocks.size());
    }
    Restart(b);
}

void ListRows::erase(size_t first, size_t count)
{
    if (first >= m_size || count == 0)
        return;
    count = std::min(count, m_size - first);
    Locate(first);
    const size_t from = m_last;
    size_t b = from;
    size_t offset = first - m_starts[b];
    for (size_t left = count; left > 0;) {
        std::vector<ListRow>& block = m_blocks[b];
        const size_t n = std::min(left, block.size() - offset);
        block.erase(block.begin() + std::ptrdiff_t(offset), block.begin() + std::ptrdiff_t(offset + n));
        left -= n;
        offset = 0;
        ++b;
    }
    m_size -= count;
    // Emptied blocks go; a small block left joins its neighbour when both
    // fit in one, so that many removals leave no trail of tiny blocks.
    m_blocks.erase(
        std::remove_if(m_blocks.begin() + std::ptrdiff_t(from), m_blocks.begin() + std::ptrdiff_t(b),
            [](const std::vector<ListRow>& block) { return block.empty(); }),
        m_blocks.begin() + std::ptrdiff_t(b));
    if (from < m_blocks.size() && from + 1 < m_blocks.size()
        && m_blocks[from].size() + m_blocks[from + 1].size() <= kBlock) {
        std::vector<ListRow>& next = m_blocks[from + 1];
        m_blocks[from].insert(
            m_blocks[from].end(), std::make_move_iterator(next.begin()), std::make_move_iterator(next.end()));
        m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(from + 1));
    }
    if (from > 0 && from < m_blocks.size() && m_blocks[from - 1].size() + m_blocks[from].size() <= kBlock) {
        std::vector<ListRow>& here = m_blocks[from];
        m_blocks[from - 1].insert(m_blocks[from - 1].end(), std::make_move_iterator(here.begin()),
            std::make_move_iterator(here.end()));
        m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(from));
    }
    m_starts.resize(m_blocks.size());
    Restart(from > 0 ? from - 1 : 0);
}

std::vector<ListRow> ListRows::NewBlock()
{
    // Room for a block's whole growth: rows coming in one by one never move
    // it to new memory.
    std::vector<ListRow> block;
    block.reserve(2 * kBlock + 1);
    return block;
}

void ListRows::Restart(size_t from)
{
    for (size_t b = from; b < m_blocks.size(); ++b)
        m_starts[b] = b == 0 ? 0 : m_starts[b - 1] + m_blocks[b - 1].size();
    m_last = 0;
}
