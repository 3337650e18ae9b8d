#include "viewer/tessaly/Mpeg4Decoder.h"

#include "viewer/tessaly/Mpeg4Headers.h"

#include <xvid.h>

#include <cstring>
#include <mutex>

namespace tessaly
{

namespace
{

constexpr size_t kReadAhead = 32;

// A picture size rounded up to an even number of pixels.
int EvenSize(int size)
{
    return (size + 1) & ~1;
}

void InitXvid()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xvid_gbl_init_t init {};
        init.version = XVID_VERSION;
        xvid_global(nullptr, XVID_GBL_INIT, &init, nullptr);
    });
}

} // namespace

CMpeg4Decoder::~CMpeg4Decoder()
{
    if (m_handle)
        xvid_decore(m_handle, XVID_DEC_DESTROY, nullptr, nullptr);
}

std::unique_ptr<CMpeg4Decoder> CMpeg4Decoder::Create(const uint8_t* headers, size_t size)
{
    if (!headers || size == 0 || size > 0x100000)
        return nullptr;
    InitXvid();
    xvid_dec_create_t create {};
    create.version = XVID_VERSION;
    if (xvid_decore(nullptr, XVID_DEC_CREATE, &create, nullptr) < 0 || !create.handle)
        return nullptr;
    std::unique_ptr<CMpeg4Decoder> decoder(new CMpeg4Decoder);
    decoder->m_handle = create.handle;
    decoder->m_headers.assign(size + kReadAhead, 0);
    std::memcpy(decoder->m_headers.data(), headers, size);
    ReadVolPictureSize(headers, size, &decoder->m_announcedWidth, &decoder->m_announcedHeight);
    EvenVolPictureSize(decoder->m_headers.data(), size);
    return decoder;
}

int CMpeg4Decoder::Decode(const uint8_t* data, int length, int flags, int* outputType)
{
    xvid_dec_frame_t frame {};
    frame.version = XVID_VERSION;
    frame.general = flags;
    frame.bitstream = const_cast<uint8_t*>(data);
    frame.length = length;
    // The decoder writes its pictures at the size of the stream headers it
    // read last: only a buffer of that size may take them. Its size is
    // even (the headers were made so): the picture shown is its top left.
    if (!m_output.empty() && m_streamWidth == m_width && m_streamHeight == m_height) {
        const int uvWidth = m_width / 2;
        uint8_t* y = m_output.data();
        uint8_t* u = y + size_t(m_width) * size_t(m_height);
        uint8_t* v = u + size_t(uvWidth) * size_t(m_height / 2);
        frame.output.csp = XVID_CSP_PLANAR;
        frame.output.plane[0] = y;
        frame.output.plane[1] = u;
        frame.output.plane[2] = v;
        frame.output.stride[0] = m_width;
        frame.output.stride[1] = frame.output.stride[2] = uvWidth;
        m_picture = DecodedPicture { y, u, v, m_width, uvWidth };
    } else {
        frame.output.csp = XVID_CSP_NULL;
    }
    xvid_dec_stats_t stats {};
    stats.version = XVID_VERSION;
    const int used = xvid_decore(m_handle, XVID_DEC_DECODE, &frame, &stats);
    *outputType = stats.type;
    if (stats.type == XVID_TYPE_VOL) {
        m_streamWidth = stats.data.vol.width;
        m_streamHeight = stats.data.vol.height;
    }
    return used;
}

bool CMpeg4Decoder::DecodeHeaders(int* width, int* height)
{
    const int size = int(m_headers.size() - kReadAhead);
    int offset = 0;
    bool found = false;
    m_width = m_height = m_streamWidth = m_streamHeight = 0;
    while (offset < size) {
        int type = 0;
        const int used = Decode(m_headers.data() + offset, size - offset, 0, &type);
        if (used < 0)
            return false;
        if (type == XVID_TYPE_VOL)
            found = true;
        // The rest (user data) tells the decoder which encoder made the stream.
        if (used == 0)
            break;
        offset += used;
    }
    if (!found || !PictureSizeAllowed(m_announcedWidth, m_announcedHeight)
        || m_streamWidth != EvenSize(m_announcedWidth) || m_streamHeight != EvenSize(m_announcedHeight))
        return false;
    *width = m_announcedWidth;
    *height = m_announcedHeight;
    return true;
}

void CMpeg4Decoder::SetDisplaySize(int width, int height)
{
    if (!PictureSizeAllowed(width, height))
        return;
    m_width = EvenSize(width);
    m_height = EvenSize(height);
    const size_t uvPlane = size_t(m_width / 2) * size_t(m_height / 2);
    m_output.assign(size_t(m_width) * size_t(m_height) + 2 * uvPlane, 0);
}

void CMpeg4Decoder::SetVop(const uint8_t* data, size_t size)
{
    // Only the read-ahead is zeroed: the VOP's own bytes are copied over.
    m_vop.resize(size + kReadAhead);
    std::memcpy(m_vop.data(), data, size);
    std::memset(m_vop.data() + size, 0, kReadAhead);
    m_vopSize = size;
    // Stream headers among the VOP's bytes are read as those the decoder
    // was made with.
    EvenVolPictureSize(m_vop.data(), size);
}

int CMpeg4Decoder::DecodeVop(bool resync)
{
    m_hasOutput = false;
    m_codingType = m_vopSize > 4 ? m_vop[4] >> 6 : -1;
    if (m_output.empty() || m_vopSize == 0 || m_vopSize > 0x100000)
        return kError;
    int type = 0;
    const int used = Decode(m_vop.data(), int(m_vopSize), resync ? XVID_DISCONTINUITY : 0, &type);
    if (m_streamWidth != m_width || m_streamHeight != m_height) {
        // Stream headers of another picture size inside the VOP's bytes: the
        // decoder's pictures no longer fit the buffer, so it puts out none
        // from now on.
        std::vector<uint8_t>().swap(m_output);
        return kError;
    }
    if (used < 0)
        return kError;
    // A VOP coded as "not coded" repeats its reference: nothing to show.
    constexpr int kNotCodedVop = XVID_TYPE_SVOP + 1;
    if (type == kNotCodedVop)
        return kNotShown;
    m_hasOutput = type > 0;
    if (m_hasOutput || m_codingType != 2)
        return kShown;
    // A B-VOP that gave no picture (its references are missing).
    return kNoPicture;
}

const DecodedPicture* CMpeg4Decoder::Flush()
{
    m_hasOutput = false;
    if (m_output.empty())
        return nullptr;
    int type = 0;
    Decode(nullptr, -1, 0, &type);
    return type > 0 && m_streamWidth == m_width && m_streamHeight == m_height ? &m_picture : nullptr;
}

const DecodedPicture* CMpeg4Decoder::BPicture() const
{
    return m_codingType == 2 && m_hasOutput ? &m_picture : nullptr;
}

const DecodedPicture* CMpeg4Decoder::ReferenceOut() const
{
    return m_codingType != 2 && m_hasOutput ? &m_picture : nullptr;
}

} // namespace tessaly
