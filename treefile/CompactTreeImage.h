// The bytes of a whole tree file kept in little memory. A program that
// shares the file keeps the tree as it last read or wrote it, to merge its
// next change into what another program wrote meanwhile; as plain bytes
// that is about a kilobyte a device, as much again as the tree itself.
//
// Most of a record repeats the record before it of its kind (the same
// model, ports, password tables, empty texts), so each record is kept as
// its difference from that one (the bytes of both XORed, zero where they
// agree), and the differences are packed by zstd, which also finds what
// repeats further back or within a record (the password tables, masked
// with each device's MAC, differ from the record before by one pattern).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CZstdFramePacker;

class CCompactTreeImage
{
public:
    CCompactTreeImage();
    ~CCompactTreeImage();
    // A copy made before Finish is not finished, and gives no bytes.
    CCompactTreeImage(const CCompactTreeImage& other);
    CCompactTreeImage& operator=(const CCompactTreeImage& other);
    CCompactTreeImage(CCompactTreeImage&&) noexcept;
    CCompactTreeImage& operator=(CCompactTreeImage&&) noexcept;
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
    // The bytes kept, as they were given; none when they cannot be had back
    // as they were (the packed bytes were damaged, or not finished).
    std::vector<uint8_t> Image() const;
    // The device and folder records of the bytes kept (as many as the
    // header counts within them), each whole, in file order, to
    // `visit`(index, record) until it gives false: only the bytes up to the
    // last record visited are unpacked. False when they cannot be had back.
    bool VisitNodeRecords(const std::function<bool(size_t index, const uint8_t* record)>& visit) const;
    // The memory the bytes take here.
    size_t PackedSize() const { return m_header.size() + m_packed.size(); }

private:
    // `size` bytes at `data`, each as its difference from the byte `stride`
    // before it (from `before` in the first `stride` bytes, when given);
    // with no stride, as they are.
    void PutDifferences(const uint8_t* data, size_t size, size_t stride, const uint8_t* before);

    // The header as it is: it may come last, and is small.
    std::vector<uint8_t> m_header;
    // The bytes after it, differences of records, in one zstd frame.
    std::vector<uint8_t> m_packed;
    size_t m_size = 0;
    // While bytes come.
    std::unique_ptr<CZstdFramePacker> m_packer;
};
