// The one reading pass of a tree file for Setup's tree and the explorer's:
// the header checked, then each device or folder record and each
// registration-server record decoded as it comes, into the list the program
// hands it (Setup's linked list, the explorer's vectors). What the programs
// make of a record cut by the end of the file is their rule, not their own
// reader.
#pragma once

#include "platform/base/FileIo.h"
#include "treefile/TreeFileRecords.h"
#include "treefile/TreeFileSource.h"
#include "treefile/TreeFileStore.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
    Read, // every record the file holds (up to its end) went to the list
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

using namespace tree_file_source;

inline size_t WholeRecordsLeft(size_t size, size_t at, uint32_t count, uint32_t recordSize)
{
    return at > size ? 0 : std::min<size_t>(count, (size - at) / recordSize);
}

template <class Source, class List>
TreeFileRead ReadNodes(Source& source, size_t count, List& list, const TreeFileReadRules& rules)
{
    while (count) {
        size_t room = std::min(count, RECORDS_PER_TAKE);
        uint8_t* records = nullptr;
        if (!list.NodeRoom(room, records))
            return TreeFileRead::NoMemory;
        const size_t want = room * FILE_NODE_SIZE;
        const uint8_t* data = records;
        size_t got = 0;
        if (!(records ? source.Fill(records, want, got) : source.Take(want, data, got)))
            return TreeFileRead::Unreadable;
        for (size_t at = 0; at < got; at += FILE_NODE_SIZE) {
            const uint8_t* record = data + at;
            const size_t size = std::min<size_t>(FILE_NODE_SIZE, got - at);
            if ((size < FILE_NODE_SIZE && !rules.keepShortRecord) || IsDroppedRecord(record, size))
                continue;
            FILE_NODE* node = list.NextNode();
            if (!node)
                return TreeFileRead::NoMemory;
            DecodeFileNode(record, size, node, rules.records);
            list.NodeRead(*node);
        }
        list.EndNodeBlock();
        if (got < want)
            break;
        count -= room;
    }
    return TreeFileRead::Read;
}

// The file from the source into the list: the header, every device and
// folder record (a folder without a name dropped), then every
// registration-server record, the counts bounded by what the file holds.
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
    const size_t yemsAt = TREE_FILE_HEADER_SIZE + size_t(header.dwNodeCount) * FILE_NODE_SIZE;
    list.Begin(header,
        WholeRecordsLeft(source.Size(), TREE_FILE_HEADER_SIZE, header.dwNodeCount, FILE_NODE_SIZE),
        WholeRecordsLeft(source.Size(), yemsAt, header.dwYemNodeCount, FILE_YEM_NODE_SIZE));
    const TreeFileRead nodes = ReadNodes(source, header.dwNodeCount, list, rules);
    if (nodes != TreeFileRead::Read)
        return nodes;
    // After a short device record the source is at its end: none follows.
    const Records yems = TakeRecords(
        source, header.dwYemNodeCount, FILE_YEM_NODE_SIZE, [&](const uint8_t* record, size_t size) {
            if (size < FILE_YEM_NODE_SIZE && !rules.keepShortRecord)
                return true;
            FILE_YEM_NODE* node = list.NextYemNode();
            if (node)
                DecodeFileYemNode(record, size, node);
            return node != nullptr;
        });
    switch (yems) {
    case Records::Taken:
        break;
    case Records::NoMemory:
        return TreeFileRead::NoMemory;
    case Records::Unreadable:
        return TreeFileRead::Unreadable;
    }
    return TreeFileRead::Read;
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
    tree_file_source::FileSource source(file);
    return tree_file_reader::ReadFrom(source, list, rules);
}

// The same from the bytes of a file.
template <class List>
TreeFileRead ReadTreeFileRecords(
    const std::vector<uint8_t>& bytes, List& list, const TreeFileReadRules& rules)
{
    tree_file_source::BytesSource source(bytes);
    return tree_file_reader::ReadFrom(source, list, rules);
}
