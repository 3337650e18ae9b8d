// A tree file made piece by piece in file order: each record encoded where
// the receiver gives room, then the header, whose counts and last-device
// entries are known when the records are through. Setup's tree and the
// explorer's write their files through it, and pack the base of their next
// merge through it as they read, so that a large file is never whole in
// memory a second time.
#pragma once

#include "treefile/CompactTreeImage.h"
#include "treefile/DeviceIdentity.h"
#include "treefile/TreeFileRecords.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

// The copies the last-device entries name, as the writing program followed
// them in its tree through moves, renames and merges: each slot the record
// id the write gives that copy, 0 where the copy used is gone. Without
// them (`known` false) an entry stays on its id while the record there is
// still its device.
struct LastCamCopies {
    bool known = false;
    uint32_t id[LAST_CAM_SLOTS] = {};
};

// `Put` gives Room() for the next record, takes Put(size, first) once it is
// encoded there (`first`: the first record of its kind) and Header(bytes)
// at the end.
template <class Put> class TreeFileWriter
{
public:
    TreeFileWriter(
        const TREE_FILE_HEADER& old, Put& put, const RecordRules& rules, const LastCamCopies& copies = {})
        : m_put(put)
        , m_rules(rules)
        , m_copies(copies)
    {
        // The records are written in the current layout whatever the old
        // header said; only its last-device entries carry over.
        std::copy(std::begin(old.lastCam), std::end(old.lastCam), m_header.lastCam);
    }
    // Each last-device entry names the copy of its device the person used:
    // the copy followed, else the first copy of its device.
    void Node(const FILE_NODE& node)
    {
        EncodeFileNode(node, m_put.Room(), m_rules);
        m_put.Put(FILE_NODE_SIZE, m_header.dwNodeCount++ == 0);
        if (node.bFolder)
            return;
        for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot) {
            if (!CompareCAM(node.item, m_header.lastCam[slot]))
                continue;
            const uint32_t named = m_copies.known ? m_copies.id[slot] : m_header.lastCam[slot].dwId;
            if (named && node.dwId == named)
                m_named[slot] = true;
            if (!m_first[slot])
                m_first[slot] = node.dwId;
        }
    }
    // After every device and folder record.
    void YemNode(const FILE_YEM_NODE& node)
    {
        EncodeFileYemNode(node, m_put.Room());
        m_put.Put(FILE_YEM_NODE_SIZE, m_header.dwYemNodeCount++ == 0);
    }
    void End()
    {
        for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot) {
            LastCamInfo& entry = m_header.lastCam[slot];
            if (m_named[slot])
                entry.dwId = m_copies.known ? m_copies.id[slot] : entry.dwId;
            else if (m_first[slot])
                entry.dwId = m_first[slot];
        }
        uint8_t head[TREE_FILE_HEADER_SIZE];
        EncodeTreeFileHeader(m_header, head);
        m_put.Header(head);
    }

private:
    Put& m_put;
    RecordRules m_rules;
    LastCamCopies m_copies;
    TREE_FILE_HEADER m_header = NewTreeFileHeader();
    bool m_named[LAST_CAM_SLOTS] = {};
    uint32_t m_first[LAST_CAM_SLOTS] = {};
};

// The pieces encoded in place in the bytes of the whole file, sized first.
struct TreeFileBytes {
    std::vector<uint8_t> bytes;
    size_t at = TREE_FILE_HEADER_SIZE;
    uint8_t* Room() { return bytes.data() + at; }
    void Put(size_t size, bool) { at += size; }
    void Header(const uint8_t* head) { std::memcpy(bytes.data(), head, TREE_FILE_HEADER_SIZE); }
};

// The pieces packed into a compact image as they come: the whole file is
// never in memory. Records are encoded in turn into two buffers, so that
// the one before stays beside each.
struct CompactTreePieces {
    explicit CompactTreePieces(CCompactTreeImage& to)
        : image(to)
    {
        image.Clear();
    }
    CCompactTreeImage& image;
    uint8_t records[2][std::max(FILE_NODE_SIZE, FILE_YEM_NODE_SIZE)] {};
    int next = 0;
    uint8_t* Room() { return records[next]; }
    void Put(size_t size, bool first)
    {
        image.AppendRecord(records[next], first ? nullptr : records[1 - next], size);
        next = 1 - next;
    }
    void Header(const uint8_t* head)
    {
        image.PutHeader(head, TREE_FILE_HEADER_SIZE);
        image.Finish();
    }
};
