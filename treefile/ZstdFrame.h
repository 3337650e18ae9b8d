// One zstd frame (level 1: fast, and small enough for bytes that repeat as
// a tree file's records do), made of bytes given piece by piece and read
// back whole. It never leaves the program's memory, so it carries no
// checksum, which would slow packing and unpacking by a tenth or more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CZstdFramePacker
{
public:
    static constexpr uint64_t kSizeUnknown = ~uint64_t { 0 };
    // `size`: the number of bytes that will come, when known (the frame
    // then says it, and zstd sizes its tables to it).
    explicit CZstdFramePacker(uint64_t size = kSizeUnknown);
    ~CZstdFramePacker();
    CZstdFramePacker(const CZstdFramePacker&) = delete;
    CZstdFramePacker& operator=(const CZstdFramePacker&) = delete;
    void Put(const uint8_t* bytes, size_t size);
    // The whole frame; none when zstd failed on the way (it had no memory),
    // which reads back as no frame.
    std::vector<uint8_t> Finish();

private:
    void Drain(const uint8_t* bytes, size_t size, bool end);

    struct ZSTD_CCtx_s* m_context;
    std::vector<uint8_t> m_frame, m_out;
    bool m_failed = false;
};

// The bytes of the frame at `frame`, into the `size` bytes at `out`. False,
// with `out` of no meaning, unless the frame is whole, alone and valid and
// makes exactly `size` bytes; nothing outside either buffer is read or
// written, whatever `frame` holds.
bool UnpackZstdFrame(const uint8_t* frame, size_t frameSize, uint8_t* out, size_t size);

// The bytes of such a frame read from its start, piece by piece, so that a
// reader that wants the first bytes only unpacks no more than them. A
// reader that zstd gives no memory reads nothing; tests make it so through
// the file fault seam, a read of this name.
constexpr char kZstdFrameReadName[] = "(zstd frame)";
class CZstdFrameReader
{
public:
    // The frame stays the caller's and must outlive the reader.
    CZstdFrameReader(const uint8_t* frame, size_t frameSize);
    ~CZstdFrameReader();
    CZstdFrameReader(const CZstdFrameReader&) = delete;
    CZstdFrameReader& operator=(const CZstdFrameReader&) = delete;
    // The next `size` bytes into `out`; false when the frame ends before
    // them or is damaged (the reader then gives nothing more).
    bool Read(uint8_t* out, size_t size);

private:
    struct ZSTD_DCtx_s* m_context;
    const uint8_t* m_frame;
    size_t m_frameSize, m_at = 0;
    bool m_failed = false;
};
