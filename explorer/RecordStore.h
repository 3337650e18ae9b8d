// The device and folder records of the tree file as the grid last read or
// wrote them: where a row finds what it does not keep itself (a device's
// accounts). The records are the merge base's, kept compactly; a store is
// never changed once it holds them (a save makes a new one), so that a row,
// or a copy of it that a host holds, reads the record it was made from.
#pragma once

#include "treefile/CompactTreeImage.h"
#include "treefile/TreeFileRecords.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace morrik
{

class CRecordStore
{
public:
    // The records, once: rows may refer to the store before it has them.
    void Keep(const CCompactTreeImage& image) { m_image = image; }
    // Record `place` (0: the first after the header), decoded as the
    // reader decodes it (passwords plain); false when there is none.
    bool Read(uint32_t place, FILE_NODE* node) const;
    // The records at `places` (any order) in one pass: `take`(i, record)
    // for places[i]. False when one is missing (the others are taken).
    bool ReadEach(
        const std::vector<uint32_t>& places, const std::function<void(size_t, const FILE_NODE&)>& take) const;

private:
    CCompactTreeImage m_image;
};

} // namespace morrik
