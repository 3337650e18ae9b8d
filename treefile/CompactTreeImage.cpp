#include "treefile/CompactTreeImage.h"

#include "codecs/BitConverters.h"
#include "treefile/RecordChunk.h"
#include "treefile/TreeFileFormat.h"
#include "treefile/ZstdFrame.h"

#include <algorithm>
#include <array>

namespace
{

using namespace record_chunk;

// A stretch of the file whose records are `stride` bytes long; 0 where it
// holds no records (the header, bytes after the last record).
struct Section {
    size_t at = 0, size = 0, stride = 0;
};
// A record is made whole again in place from the one before it, sixteen
// bytes at a time: those bytes must all lie in the record before.
static_assert(FILE_NODE_SIZE >= 16 && FILE_YEM_NODE_SIZE >= 16, "records are made whole in chunks");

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

// `out` = `a` XOR `b`, `n` bytes (`out` may be `a`).
void XorBytes(uint8_t* out, const uint8_t* a, const uint8_t* b, size_t n)
{
    size_t i = 0;
    for (; i + 16 <= n; i += 16)
        StoreChunk(out + i, Xor(LoadChunk(a + i), LoadChunk(b + i)));
    for (; i < n; ++i)
        out[i] = uint8_t(a[i] ^ b[i]);
}

} // namespace

CCompactTreeImage::CCompactTreeImage() = default;
CCompactTreeImage::~CCompactTreeImage() = default;
CCompactTreeImage::CCompactTreeImage(CCompactTreeImage&&) noexcept = default;
CCompactTreeImage& CCompactTreeImage::operator=(CCompactTreeImage&&) noexcept = default;

CCompactTreeImage::CCompactTreeImage(const CCompactTreeImage& other)
    : m_header(other.m_header)
    , m_packed(other.m_packed)
    , m_size(other.m_size)
{
}

CCompactTreeImage& CCompactTreeImage::operator=(const CCompactTreeImage& other)
{
    if (this != &other) {
        m_header = other.m_header;
        m_packed = other.m_packed;
        m_size = other.m_size;
        m_packer.reset();
    }
    return *this;
}

void CCompactTreeImage::Assign(const std::vector<uint8_t>& image)
{
    Clear();
    const std::array<Section, 4> sections = Sections(image.data(), image.size());
    PutHeader(image.data(), sections[0].size);
    if (image.size() > sections[0].size)
        m_packer = std::make_unique<CZstdFramePacker>(image.size() - sections[0].size);
    for (size_t i = 1; i < sections.size(); ++i)
        PutDifferences(image.data() + sections[i].at, sections[i].size, sections[i].stride, nullptr);
    Finish();
}

void CCompactTreeImage::Clear()
{
    m_header.clear();
    m_packed.clear();
    m_size = 0;
    m_packer.reset();
}

void CCompactTreeImage::PutHeader(const uint8_t* header, size_t size)
{
    m_header.insert(m_header.begin(), header, header + size);
    m_size += size;
}

void CCompactTreeImage::AppendRecord(const uint8_t* record, const uint8_t* previous, size_t size)
{
    PutDifferences(record, size, size, previous);
}

void CCompactTreeImage::PutDifferences(const uint8_t* data, size_t size, size_t stride, const uint8_t* before)
{
    if (size == 0)
        return;
    if (!m_packer)
        m_packer = std::make_unique<CZstdFramePacker>();
    m_size += size;
    auto put = [this](const uint8_t* bytes, const uint8_t* base, size_t n) {
        if (!base)
            return m_packer->Put(bytes, n);
        uint8_t differences[16384];
        for (size_t at = 0; at < n; at += sizeof differences) {
            const size_t piece = std::min(n - at, sizeof differences);
            XorBytes(differences, bytes + at, base + at, piece);
            m_packer->Put(differences, piece);
        }
    };
    if (!stride)
        return put(data, nullptr, size);
    put(data, before, std::min(stride, size));
    if (size > stride)
        put(data + stride, data, size - stride);
}

void CCompactTreeImage::Finish()
{
    if (m_packer)
        m_packed = m_packer->Finish();
    m_packer.reset();
}

std::vector<uint8_t> CCompactTreeImage::Image() const
{
    std::vector<uint8_t> out(m_size);
    std::copy(m_header.begin(), m_header.end(), out.begin());
    const size_t head = m_header.size();
    if (!UnpackZstdFrame(m_packed.data(), m_packed.size(), out.data() + head, m_size - head))
        return {};
    // Each record from its difference, in order, so that the record before
    // it is whole when it is read.
    for (const Section& s : Sections(out.data(), out.size()))
        if (s.stride && s.size > s.stride)
            XorBytes(out.data() + s.at + s.stride, out.data() + s.at + s.stride, out.data() + s.at,
                s.size - s.stride);
    return out;
}

bool CCompactTreeImage::VisitNodeRecords(
    const std::function<bool(size_t index, const uint8_t* record)>& visit) const
{
    if (m_header.size() < TREE_FILE_HEADER_SIZE)
        return m_size == m_header.size();
    const size_t nodes = std::min<size_t>(
        GetLE32(m_header.data() + TreeFileOffset::NodeCount), (m_size - m_header.size()) / FILE_NODE_SIZE);
    CZstdFrameReader reader(m_packed.data(), m_packed.size());
    uint8_t records[2][FILE_NODE_SIZE];
    for (size_t i = 0; i < nodes; ++i) {
        uint8_t* record = records[i % 2];
        if (!reader.Read(record, FILE_NODE_SIZE))
            return false;
        // Each record after the first is kept as its difference from the
        // one before.
        if (i > 0)
            XorBytes(record, record, records[(i + 1) % 2], FILE_NODE_SIZE);
        if (!visit(i, record))
            return true;
    }
    return true;
}
