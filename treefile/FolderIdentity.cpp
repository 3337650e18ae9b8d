#include "treefile/FolderIdentity.h"

#include "codecs/BitConverters.h"
#include "treefile/CompactTreeImage.h"
#include "treefile/TreeFileFormat.h"

#include <random>

uint16_t CFolderIds::Fresh()
{
    // Random, so that the folders two programs make between two merges
    // hardly ever meet; a clash costs only the guess by names.
    thread_local std::mt19937 random { std::random_device {}() };
    const uint32_t start = std::uniform_int_distribution<uint32_t>(1, 65535)(random);
    for (uint32_t step = 0; step < 65535; ++step) {
        const uint16_t id = uint16_t((start - 1 + step) % 65535 + 1);
        if (!m_used[id]) {
            m_used[id] = m_kept[id] = true;
            return id;
        }
    }
    return 0;
}

std::set<uint16_t> FolderIdsHeldOnce(const CCompactTreeImage& image)
{
    std::set<uint16_t> once, twice;
    image.VisitNodeRecords([&](size_t, const uint8_t* record) {
        const uint16_t id = uint16_t(GetLE16(record + TreeFileOffset::TreeWord));
        if (record[TreeFileOffset::Folder] && id && !once.insert(id).second)
            twice.insert(id);
        return true;
    });
    for (uint16_t id : twice)
        once.erase(id);
    return once;
}
