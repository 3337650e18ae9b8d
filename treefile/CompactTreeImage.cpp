#include "treefile/CompactTreeImage.h"

#include "codecs/BitConverters.h"
#include "treefile/RecordChunk.h"
#include "treefile/TreeFileFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace
{

using namespace record_chunk;

// The packed bytes are tokens: below 0x80, a run of token + 1 bytes as
// they are; from 0x80 on, a run of equal bytes whose length less one has
// its low six bits in the token and, with 0x40 set, the rest in the bytes
// that follow, seven bits a byte, low first, 0x80 set in all but the last.
constexpr size_t kLongestRun = 128;

// A stretch of the file whose records are `stride` bytes long; 0 where it
// holds no records (the header, bytes after the last record).
struct Section {
    size_t at = 0, size = 0, stride = 0;
};
static_assert(FILE_NODE_SIZE >= 16 && FILE_YEM_NODE_SIZE >= 16, "records are compared in chunks");

// The header, the device and folder records, the server records and what
// follows them, as the header counts the records within the bytes there are.
std::array<Section, 4> Sections(const uint8_t* bytes, size_t size)
{
    if (size < TREE_FILE_HEADER_SIZE)
        return { { { 0, size, 0 } } };
    const size_t nodes = std::min<size_t>(
        GetLE32(bytes + TreeFileOffset::NodeCount), (size - TREE_FILE_HEADER_SIZE) / FILE_NODE_SIZE);
    const size_t yemAt = TREE_FILE_HEADER_SIZE + nodes * FILE_NODE_SIZE;
    const size_t yems = std::min<size_t>(
        GetLE32(bytes + TreeFileOffset::YemNodeCount), (size - yemAt) / FILE_YEM_NODE_SIZE);
    const size_t end = yemAt + yems * FILE_YEM_NODE_SIZE;
    return { { { 0, TREE_FILE_HEADER_SIZE, 0 },
        { TREE_FILE_HEADER_SIZE, nodes * FILE_NODE_SIZE, FILE_NODE_SIZE },
        { yemAt, yems * FILE_YEM_NODE_SIZE, FILE_YEM_NODE_SIZE }, { end, size - end, 0 } } };
}

// Bytes of a section packed together: records of `stride` bytes (0: no
// records), the first of them after `before` (null: the section's first).
struct Stretch {
    const uint8_t* data = nullptr;
    size_t size = 0, stride = 0;
    const uint8_t* before = nullptr;
    // The byte that byte i is kept as a difference from, or null.
    const uint8_t* Base(size_t i) const
    {
        if (!stride)
            return nullptr;
        return i >= stride ? data + i - stride : before ? before + i : nullptr;
    }
    // Byte i as it is kept: its difference from the byte a record before it
    // (the first record: the byte itself).
    uint8_t Difference(size_t i) const
    {
        const uint8_t* base = Base(i);
        return base ? uint8_t(data[i] ^ *base) : data[i];
    }
};

// How many bytes from i on have no difference: sixteen at a time while a
// chunk lies wholly in the first record or wholly after it.
size_t EqualRun(const Stretch& s, size_t i)
{
    const size_t start = i;
    while (i < s.size) {
        if (i + 16 <= s.size && (s.stride == 0 || i >= s.stride || i + 16 <= s.stride)) {
            Chunk chunk = LoadChunk(s.data + i);
            if (const uint8_t* base = s.Base(i))
                chunk = Xor(chunk, LoadChunk(base));
            const uint32_t zeros = ZeroBytes(chunk);
            if (zeros != 0xffff)
                return i + size_t(std::countr_one(zeros)) - start;
            i += 16;
        } else if (s.Difference(i) == 0) {
            ++i;
        } else {
            break;
        }
    }
    return i - start;
}

void PutEqualRun(std::vector<uint8_t>& out, size_t length)
{
    size_t rest = length - 1;
    const uint8_t low = uint8_t(0x80 | (rest & 0x3f));
    rest >>= 6;
    out.push_back(rest ? uint8_t(low | 0x40) : low);
    while (rest) {
        const uint8_t bits = uint8_t(rest & 0x7f);
        rest >>= 7;
        out.push_back(rest ? uint8_t(bits | 0x80) : bits);
    }
}

void Pack(const Stretch& s, std::vector<uint8_t>& out)
{
    size_t i = 0;
    while (i < s.size) {
        if (const size_t equal = EqualRun(s, i)) {
            PutEqualRun(out, equal);
            i += equal;
            continue;
        }
        // A single equal byte between differing ones stays in the run: a
        // token of its own would cost as much and break the run.
        size_t end = i + 1;
        const size_t limit = std::min(s.size, i + kLongestRun);
        while (end < limit && (s.Difference(end) != 0 || (end + 1 < s.size && s.Difference(end + 1) != 0)))
            ++end;
        out.push_back(uint8_t(end - i - 1));
        for (size_t k = i; k < end; ++k)
            out.push_back(s.Difference(k));
        i = end;
    }
}

// Each record from its difference, in order, so that the record before it
// is whole when it is read.
void Unpack(uint8_t* data, size_t size, size_t stride)
{
    size_t i = stride;
    for (; i + 16 <= size; i += 16)
        StoreChunk(data + i, Xor(LoadChunk(data + i), LoadChunk(data + i - stride)));
    for (; i < size; ++i)
        data[i] ^= data[i - stride];
}

} // namespace

void CCompactTreeImage::Assign(const std::vector<uint8_t>& image)
{
    m_packed.clear();
    m_size = image.size();
    for (const Section& s : Sections(image.data(), image.size()))
        Pack({ image.data() + s.at, s.size, s.stride }, m_packed);
    m_packed.shrink_to_fit();
}

void CCompactTreeImage::Clear()
{
    m_packed.clear();
    m_size = 0;
}

void CCompactTreeImage::PutHeader(const uint8_t* header, size_t size)
{
    std::vector<uint8_t> packed;
    Pack({ header, size, 0 }, packed);
    m_packed.insert(m_packed.begin(), packed.begin(), packed.end());
    m_size += size;
}

void CCompactTreeImage::AppendRecord(const uint8_t* record, const uint8_t* previous, size_t size)
{
    Pack({ record, size, size, previous }, m_packed);
    m_size += size;
}

void CCompactTreeImage::Finish()
{
    m_packed.shrink_to_fit();
}

std::vector<uint8_t> CCompactTreeImage::Image() const
{
    std::vector<uint8_t> out(m_size);
    size_t at = 0, p = 0;
    const size_t end = m_packed.size();
    while (at < m_size && p < end) {
        const uint8_t token = m_packed[p++];
        if (token < 0x80) {
            const size_t n = std::min({ size_t(token) + 1, m_size - at, end - p });
            std::memcpy(out.data() + at, m_packed.data() + p, n);
            at += n;
            p += n;
            continue;
        }
        size_t length = token & 0x3f;
        int shift = 6;
        for (bool more = token & 0x40; more && p < end && shift < 64; shift += 7) {
            length |= size_t(m_packed[p] & 0x7f) << shift;
            more = m_packed[p++] & 0x80;
        }
        at += std::min(length + 1, m_size - at);
    }
    for (const Section& s : Sections(out.data(), out.size()))
        if (s.stride)
            Unpack(out.data() + s.at, s.size, s.stride);
    return out;
}
