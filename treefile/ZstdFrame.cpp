#include "treefile/ZstdFrame.h"

#include "platform/base/FileIo.h"

#include <zstd.h>

#include <utility>

static_assert(CZstdFramePacker::kSizeUnknown == ZSTD_CONTENTSIZE_UNKNOWN);

CZstdFramePacker::CZstdFramePacker(uint64_t size)
    : m_context(ZSTD_createCCtx())
{
    // Level 1 with half its hash table (it stays in the nearest cache) and
    // a step past bytes that match nothing: where records differ much, the
    // frame is a fifth larger and packs and reads back a quarter faster.
    m_failed = !m_context || ZSTD_isError(ZSTD_CCtx_setParameter(m_context, ZSTD_c_compressionLevel, 1))
        || ZSTD_isError(ZSTD_CCtx_setParameter(m_context, ZSTD_c_hashLog, 12))
        || ZSTD_isError(ZSTD_CCtx_setParameter(m_context, ZSTD_c_targetLength, 2))
        || ZSTD_isError(ZSTD_CCtx_setPledgedSrcSize(m_context, size));
}

CZstdFramePacker::~CZstdFramePacker()
{
    ZSTD_freeCCtx(m_context);
}

void CZstdFramePacker::Put(const uint8_t* bytes, size_t size)
{
    Drain(bytes, size, false);
}

std::vector<uint8_t> CZstdFramePacker::Finish()
{
    Drain(nullptr, 0, true);
    if (m_failed)
        m_frame.clear();
    m_frame.shrink_to_fit();
    return std::move(m_frame);
}

void CZstdFramePacker::Drain(const uint8_t* bytes, size_t size, bool end)
{
    if (m_failed)
        return;
    ZSTD_inBuffer in { bytes, size, 0 };
    for (;;) {
        // zstd keeps what it is given until a block is full (or the frame
        // ends), then writes the block here.
        if (m_out.empty())
            m_out.resize(ZSTD_CStreamOutSize());
        ZSTD_outBuffer out { m_out.data(), m_out.size(), 0 };
        const size_t left = ZSTD_compressStream2(m_context, &out, &in, end ? ZSTD_e_end : ZSTD_e_continue);
        if (ZSTD_isError(left)) {
            m_failed = true;
            return;
        }
        m_frame.insert(m_frame.end(), m_out.data(), m_out.data() + out.pos);
        if (end ? left == 0 : in.pos == in.size)
            return;
    }
}

bool UnpackZstdFrame(const uint8_t* frame, size_t frameSize, uint8_t* out, size_t size)
{
    if (frameSize == 0)
        return size == 0;
    if (ZSTD_findFrameCompressedSize(frame, frameSize) != frameSize)
        return false; // cut, or followed by other bytes
    const size_t made = ZSTD_decompress(out, size, frame, frameSize);
    return !ZSTD_isError(made) && made == size;
}

CZstdFrameReader::CZstdFrameReader(const uint8_t* frame, size_t frameSize)
    : m_context(ZSTD_createDCtx())
    , m_frame(frame)
    , m_frameSize(frameSize)
{
    m_failed = !m_context || FileFaultInjected(FileOp::Read, kZstdFrameReadName);
}

CZstdFrameReader::~CZstdFrameReader()
{
    ZSTD_freeDCtx(m_context);
}

bool CZstdFrameReader::Read(uint8_t* out, size_t size)
{
    ZSTD_outBuffer output { out, size, 0 };
    while (!m_failed && output.pos < size) {
        ZSTD_inBuffer input { m_frame, m_frameSize, m_at };
        const size_t made = output.pos;
        const size_t result = ZSTD_decompressStream(m_context, &output, &input);
        const bool moved = output.pos != made || input.pos != m_at;
        m_at = input.pos;
        // The frame ended (0: decoded whole) or stalled before the bytes
        // asked for.
        m_failed = ZSTD_isError(result) || (output.pos < size && (result == 0 || !moved));
    }
    return !m_failed && output.pos == size;
}
