// The bytes of a whole tree file kept in little memory. A program that
// shares the file keeps the tree as it last read or wrote it, to merge its
// next change into what another program wrote meanwhile; as plain bytes
// that is about a kilobyte a device, as much again as the tree itself.
//
// Most of a record repeats the record before it of its kind (the same
// model, ports, password tables, empty texts), so each record is kept as
// its difference from that one, in which only the bytes that differ are
// stored and every run of equal bytes is a count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CCompactTreeImage
{
public:
    // Keeps these bytes (any bytes: a file of another layout or a cut one
    // comes back as it was, only less compact).
    void Assign(const std::vector<uint8_t>& image);
    // The same bytes given piece by piece as a file is written, so that the
    // whole file is never in memory: Clear, each record in file order with
    // the record before it of its kind (null for the first), the header
    // (before or after the records: it goes in front of them), then Finish.
    void Clear();
    void AppendRecord(const uint8_t* record, const uint8_t* previous, size_t size);
    void PutHeader(const uint8_t* header, size_t size);
    void Finish();
    // The bytes kept, as they were given.
    std::vector<uint8_t> Image() const;
    // The memory the bytes take here.
    size_t PackedSize() const { return m_packed.size(); }

private:
    std::vector<uint8_t> m_packed;
    size_t m_size = 0;
};
