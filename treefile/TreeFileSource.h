// Where a tree-file reader takes its records from: the file itself, read
// as it is decoded, or the bytes of a file in memory. Setup's tree and the
// explorer's both load through it, so that a large file passes through a
// buffer that stays in the cache instead of being held whole and decoded
// in a second pass.
#pragma once

#include "platform/base/FileIo.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tree_file_source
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

private:
    FileReader& m_file;
    std::vector<uint8_t> m_buffer;
};

// Records taken from a source this many at a time: few reads, and a
// buffer (about 270 KB) that the cache still holds while it is decoded.
constexpr size_t RECORDS_PER_TAKE = 256;

enum class Records { Taken, Unreadable, NoMemory };

// Up to `count` records of `size` bytes from the source into `decode`
// (record, its bytes; false when memory runs out). The last one may be
// short: the file ends there.
template <class Source, class Decode>
Records TakeRecords(Source& source, size_t count, size_t size, Decode decode)
{
    while (count) {
        const size_t want = std::min(count, RECORDS_PER_TAKE) * size;
        const uint8_t* data = nullptr;
        size_t got = 0;
        if (!source.Take(want, data, got))
            return Records::Unreadable;
        for (size_t at = 0; at < got; at += size)
            if (!decode(data + at, std::min(size, got - at)))
                return Records::NoMemory;
        if (got < want)
            break;
        count -= std::min(count, RECORDS_PER_TAKE);
    }
    return Records::Taken;
}

} // namespace tree_file_source
