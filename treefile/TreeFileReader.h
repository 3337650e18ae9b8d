// The one reading pass of a tree file for Setup's tree and the explorer's:
// the header checked, then each device or folder record and each
// registration-server record decoded as it comes, into the list the program
// hands it (Setup's linked list, the explorer's vectors). What the programs
// make of a record cut by the end of the file is their rule, not their own
// reader.
#pragma once

#include "platform/base/FileIo.h"
#include "treefile/TreeFileRecords.h"
#include "treefile/TreeFileStore.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// What a program makes of the records it reads.
struct TreeFileReadRules {
    RecordRules records;
    // A record cut by the end of the file: read with its missing bytes zero
    // (Setup), or left out (the explorer), as the upgrade does.
    bool keepShortRecord;
};
constexpr TreeFileReadRules SETUP_READ { SETUP_RECORDS, true };
constexpr TreeFileReadRules EXPLORER_READ { EXPLORER_RECORDS, false };

enum class TreeFileRead {
    Read, // every record the file holds went to the list
    // Damaged: the file holds fewer bytes than its header counts (a file cut
    // short), or more that can be whole records (a count written too
    // small); bytes past the counts that cannot be records are no damage,
    // and the file is Read. The list holds what could be read: the device
    // and folder records the header counts that are there, and the
    // registration-server records the file ends with. Records past the
    // count are not taken for any: the file is to be kept whole, never
    // written over with this part of it.
    Miscounted,
    Missing, // no such file
    Empty, // no byte
    Short, // ends inside its header
    OtherFormat, // another version or record size: no record was read
    Unreadable, // a read failed: the list holds part of the file
    NoMemory, // the list had no room: it holds what was read before
};

// What a file is to a reading by its header (Read: one of the current
// format), and by its opening (Read: it opened).
inline TreeFileRead HeadRead(TreeFileHead head)
{
    switch (head) {
    case TreeFileHead::Empty:
        return TreeFileRead::Empty;
    case TreeFileHead::Short:
        return TreeFileRead::Short;
    case TreeFileHead::OtherFormat:
        return TreeFileRead::OtherFormat;
    case TreeFileHead::Current:
        break;
    }
    return TreeFileRead::Read;
}
inline TreeFileRead OpenRead(FileReadResult result)
{
    switch (result) {
    case FileReadResult::Missing:
        return TreeFileRead::Missing;
    case FileReadResult::Unreadable:
        return TreeFileRead::Unreadable;
    case FileReadResult::Read:
        break;
    }
    return TreeFileRead::Read;
}

// What a reading fills, as the records come (the interface a program's list
// gives ReadTreeFileRecords):
//
//   void Begin(const TREE_FILE_HEADER& header, size_t nodes, size_t yemNodes);
//       The header of a file of the current format, before any record, and
//       how many whole records of each kind the file can still hold.
//   bool NodeRoom(size_t& count, uint8_t*& records);
//       Before each block of up to `count` device or folder records: the
//       memory they are read into (`count` lowered to its room), whose
//       nodes NextNode gives, each at or before its record; or `records`
//       null, and they are taken through the source's buffer. False when
//       memory runs out.
//   FILE_NODE* NextNode();
//       Where the next record kept is decoded; null when memory runs out.
//   void NodeRead(FILE_NODE& node);
//       That node holds its record.
//   void EndNodeBlock();
//       The records of the block are all read.
//   FILE_YEM_NODE* NextYemNode();
//       Where the next registration-server record is decoded; null when
//       memory runs out.

namespace tree_file_reader
{

// The bytes of a file in memory, handed out in order.
class BytesSource
{
public:
    explicit BytesSource(const std::vector<uint8_t>& bytes)
        : m_bytes(bytes)
    {
    }
    // The next `size` bytes, fewer only at the end; false when they cannot
    // be read.
    bool Take(size_t size, const uint8_t*& data, size_t& got)
    {
        data = m_bytes.data() + m_at;
        got = std::min(size, m_bytes.size() - m_at);
        m_at += got;
        return true;
    }
    // The next `size` bytes (fewer only at the end) copied to `to`.
    bool Fill(uint8_t* to, size_t size, size_t& got)
    {
        const uint8_t* data = nullptr;
        Take(size, data, got);
        if (got)
            std::memcpy(to, data, got);
        return true;
    }
    size_t Size() const { return m_bytes.size(); }
    // Passes over the next `size` bytes (fewer only at the end).
    bool Skip(size_t size)
    {
        m_at += std::min(size, m_bytes.size() - m_at);
        return true;
    }

private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_at = 0;
};

// A file read as it is decoded: records straight into the memory they are
// decoded in (Fill, as Setup's device records), or through a buffer of a
// few that the cache still holds while they are decoded (Take).
class FileSource
{
public:
    explicit FileSource(FileReader& file)
        : m_file(file)
    {
    }
    bool Take(size_t size, const uint8_t*& data, size_t& got)
    {
        if (m_buffer.size() < size)
            m_buffer.resize(size);
        data = m_buffer.data();
        return m_file.Read(m_buffer.data(), size, got);
    }
    bool Fill(uint8_t* to, size_t size, size_t& got) { return m_file.Read(to, size, got); }
    // The size the file has now.
    size_t Size() const { return m_file.Size(); }
    bool Skip(size_t size)
    {
        constexpr size_t kStep = 64 * 1024;
        while (size) {
            const uint8_t* data = nullptr;
            size_t got = 0;
            if (!Take(std::min(size, kStep), data, got))
                return false;
            if (!got)
                break;
            size -= got;
        }
        return true;
    }

private:
    FileReader& m_file;
    std::vector<uint8_t> m_buffer;
};

// Records taken from a source this many at a time: few reads, and a
// buffer (about 270 KB) that the cache still holds while it is decoded.
constexpr size_t RECORDS_PER_TAKE = 256;

inline size_t WholeRecordsLeft(size_t size, size_t at, uint32_t count, uint32_t recordSize)
{
    return at > size ? 0 : std::min<size_t>(count, (size - at) / recordSize);
}

// Up to `count` records of `size` bytes, a block at a time: `room(n,
// records)` gives the memory a block of up to n is read into (as NodeRoom),
// `each(record, bytes)` reads one of them (false: memory ran out) and `end`
// follows each block. A record cut by the file's end goes to `each` by the
// rules.
template <class Source, class Room, class Each, class End>
TreeFileRead ReadBlocks(
    Source& source, size_t count, size_t size, const TreeFileReadRules& rules, Room room, Each each, End end)
{
    while (count) {
        size_t n = std::min(count, RECORDS_PER_TAKE);
        uint8_t* records = nullptr;
        if (!room(n, records))
            return TreeFileRead::NoMemory;
        const size_t want = n * size;
        const uint8_t* data = records;
        size_t got = 0;
        if (!(records ? source.Fill(records, want, got) : source.Take(want, data, got)))
            return TreeFileRead::Unreadable;
        for (size_t at = 0; at < got; at += size) {
            const size_t bytes = std::min(size, got - at);
            if ((bytes == size || rules.keepShortRecord) && !each(data + at, bytes))
                return TreeFileRead::NoMemory;
        }
        end();
        if (got < want)
            break;
        count -= n;
    }
    return TreeFileRead::Read;
}

// The file from the source into the list: the header, every device and
// folder record (a folder without a name dropped), then every
// registration-server record, the counts bounded by what the file holds;
// Miscounted when the file is shorter than its header counts, or longer by
// bytes that can be records the counts left out.
template <class Source, class List>
TreeFileRead ReadFrom(Source& source, List& list, const TreeFileReadRules& rules)
{
    const uint8_t* data = nullptr;
    size_t got = 0;
    if (!source.Take(TREE_FILE_HEADER_SIZE, data, got))
        return TreeFileRead::Unreadable;
    TREE_FILE_HEADER header {};
    const TreeFileRead head = HeadRead(ClassifyTreeFileHead(data, got, &header));
    if (head != TreeFileRead::Read)
        return head;
    const size_t size = source.Size();
    const uint64_t counted = CountedTreeFileSize(header);
    // Bytes past what the header counts that can be whole records are
    // records the counts left out: the registration-server records are then
    // the file's last, after device records. Bytes that cannot be are no
    // records: every record is where the counts put it.
    const bool miscounted = IsMiscountedTreeFile(size, header);
    const size_t uncounted = miscounted && size > counted ? size_t(size - counted) : 0;
    const size_t yemsAt = TREE_FILE_HEADER_SIZE + size_t(header.dwNodeCount) * FILE_NODE_SIZE + uncounted;
    list.Begin(header, WholeRecordsLeft(size, TREE_FILE_HEADER_SIZE, header.dwNodeCount, FILE_NODE_SIZE),
        WholeRecordsLeft(size, yemsAt, header.dwYemNodeCount, FILE_YEM_NODE_SIZE));
    const TreeFileRead nodes = ReadBlocks(
        source, header.dwNodeCount, FILE_NODE_SIZE, rules,
        [&](size_t& n, uint8_t*& records) { return list.NodeRoom(n, records); },
        [&](const uint8_t* record, size_t size) {
            if (IsDroppedRecord(record, size))
                return true;
            FILE_NODE* node = list.NextNode();
            if (node) {
                DecodeFileNode(record, size, node, rules.records);
                list.NodeRead(*node);
            }
            return node != nullptr;
        },
        [&] { list.EndNodeBlock(); });
    if (nodes != TreeFileRead::Read)
        return nodes;
    if (uncounted && !source.Skip(uncounted))
        return TreeFileRead::Unreadable;
    // After a short device record the source is at its end: none follows.
    const TreeFileRead yems = ReadBlocks(
        source, header.dwYemNodeCount, FILE_YEM_NODE_SIZE, rules,
        [](size_t&, uint8_t*& records) {
            records = nullptr;
            return true;
        },
        [&](const uint8_t* record, size_t size) {
            FILE_YEM_NODE* node = list.NextYemNode();
            if (node)
                DecodeFileYemNode(record, size, node);
            return node != nullptr;
        },
        [] {});
    return yems == TreeFileRead::Read && miscounted ? TreeFileRead::Miscounted : yems;
}

} // namespace tree_file_reader

// The file at `path` into the list (see ReadFrom), read as it is decoded.
template <class List>
TreeFileRead ReadTreeFileRecords(const std::string& path, List& list, const TreeFileReadRules& rules)
{
    FileReader file;
    const TreeFileRead open = OpenRead(file.Open(path));
    if (open != TreeFileRead::Read)
        return open;
    tree_file_reader::FileSource source(file);
    return tree_file_reader::ReadFrom(source, list, rules);
}

// The same from the bytes of a file.
template <class List>
TreeFileRead ReadTreeFileRecords(
    const std::vector<uint8_t>& bytes, List& list, const TreeFileReadRules& rules)
{
    tree_file_reader::BytesSource source(bytes);
    return tree_file_reader::ReadFrom(source, list, rules);
}
