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

// `Put` gives Room() for the next record, takes Put(size, first) once it is
// encoded there (`first`: the first record of its kind) and Header(bytes)
// at the end.
template <class Put> class TreeFileWriter
{
public:
    TreeFileWriter(const TREE_FILE_HEADER& old, Put& put, const RecordRules& rules)
        : m_put(put)
        , m_rules(rules)
    {
        // The records are written in the current layout whatever the old
        // header said; only its last-device entries carry over.
        std::copy(std::begin(old.lastCam), std::end(old.lastCam), m_header.lastCam);
        for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot)
            m_oldId[slot] = old.lastCam[slot].dwId;
    }
    // Each last-device entry names the copy of its device the person used:
    // it stays on its id while the record there is still that device, and
    // moves to the id of the first device it matches otherwise.
    void Node(const FILE_NODE& node)
    {
        EncodeFileNode(node, m_put.Room(), m_rules);
        m_put.Put(FILE_NODE_SIZE, m_header.dwNodeCount++ == 0);
        if (node.bFolder)
            return;
        for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot) {
            if (!CompareCAM(node.item, m_header.lastCam[slot]))
                continue;
            if (node.dwId == m_oldId[slot])
                m_kept[slot] = true;
            if (!m_moved[slot]) {
                m_header.lastCam[slot].dwId = node.dwId;
                m_moved[slot] = true;
            }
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
        for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot)
            if (m_kept[slot])
                m_header.lastCam[slot].dwId = m_oldId[slot];
        uint8_t head[TREE_FILE_HEADER_SIZE];
        EncodeTreeFileHeader(m_header, head);
        m_put.Header(head);
    }

private:
    Put& m_put;
    RecordRules m_rules;
    TREE_FILE_HEADER m_header = NewTreeFileHeader();
    bool m_moved[LAST_CAM_SLOTS] = {};
    uint32_t m_oldId[LAST_CAM_SLOTS] = {};
    bool m_kept[LAST_CAM_SLOTS] = {};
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
