#include "explorer/RecordStore.h"

#include <algorithm>
#include <numeric>

namespace morrik
{

bool CRecordStore::Read(uint32_t place, FILE_NODE* node) const
{
    return ReadEach({ place }, [&](size_t, const FILE_NODE& record) { *node = record; });
}

bool CRecordStore::ReadEach(
    const std::vector<uint32_t>& places, const std::function<void(size_t, const FILE_NODE&)>& take) const
{
    if (places.empty())
        return true;
    // The records are unpacked from the first on: asked for in file order,
    // each is decoded once however many rows want it.
    std::vector<size_t> order(places.size());
    std::iota(order.begin(), order.end(), size_t { 0 });
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return places[a] < places[b]; });
    size_t next = 0;
    FILE_NODE node {};
    const bool read = m_image.VisitNodeRecords([&](size_t index, const uint8_t* record) {
        if (places[order[next]] != index)
            return true;
        DecodeFileNode(record, FILE_NODE_SIZE, &node, EXPLORER_RECORDS);
        for (; next < order.size() && places[order[next]] == index; ++next)
            take(order[next], node);
        return next < order.size();
    });
    return read && next == order.size();
}

} // namespace morrik
