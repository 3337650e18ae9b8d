/*
 * Draws a moving test pattern with the frame number coded along its top edge, encodes such
 * pictures into MPEG-4 frames with Xvid, and cuts an existing elementary stream into frames at its
 * VOP start codes. Mpeg4PatternStream asks its picture source for each new picture, pads odd sizes
 * to even for the encoder, and feeds the encoder until a VOP comes out. It keeps the header bytes
 * that appear before a VOP and puts them in front of every key frame it returns. It tracks which
 * picture numbers are still waiting, so that each frame can name the picture it shows. InitXvid
 * runs Xvid's global setup once per process, before any encoder is created.
 */
#include "sim/Mpeg4PatternStream.h"

#include "sim/VolPictureSize.h"

#include <xvid.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace sim
{

// The luma is a diagonal ramp that shifts 3 steps per frame, crossed by a 12-column bar at 220
// that moves 6 columns per frame and wraps at the width. For example, with w=176 and index 30, the
// bar starts at column 180 % 176 = 4. Chroma planes are half size, rounded up.
void DrawTestPattern(int index, YuvPicture* picture)
{
    const int w = picture->width, h = picture->height;
    const int cw = (w + 1) / 2, ch = (h + 1) / 2;
    picture->y.resize(size_t(w) * h);
    picture->cb.resize(size_t(cw) * ch);
    picture->cr.resize(size_t(cw) * ch);
    const int bar = (index * 6) % std::max(1, w);
    for (int row = 0; row < h; ++row) {
        for (int x = 0; x < w; ++x) {
            int luma = 40 + (x + row + index * 3) % 160;
            if (x >= bar && x < bar + 12)
                luma = 220;
            picture->y[size_t(row) * w + x] = static_cast<uint8_t>(luma);
        }
    }
    for (int row = 0; row < ch; ++row) {
        for (int x = 0; x < cw; ++x) {
            // Cb rises from left to right and Cr falls from top to bottom; max(1, …) keeps a width
            // or height of 1 from dividing by zero.
            picture->cb[size_t(row) * cw + x] = static_cast<uint8_t>(96 + (x * 64) / std::max(1, w / 2));
            picture->cr[size_t(row) * cw + x] = static_cast<uint8_t>(160 - (row * 64) / std::max(1, h / 2));
        }
    }
    // The frame number along the top edge, on neutral chroma.
    for (int bit = 0; bit < kPatternCodeBits && (bit + 1) * kPatternCodeBlock <= w; ++bit) {
        // Bits are drawn most significant first. The loop stops at the first block that would not
        // fit in the width, so a narrow picture loses the low bits.
        const uint8_t luma = ((index >> (kPatternCodeBits - 1 - bit)) & 1) ? 235 : 16;
        for (int row = 0; row < kPatternCodeBlock && row < h; ++row) {
            std::memset(&picture->y[size_t(row) * w + bit * kPatternCodeBlock], luma, kPatternCodeBlock);
            // Chroma rows are half height, so only even luma rows write, into chroma row row/2 at
            // half the horizontal offset.
            if (row % 2 == 0) {
                std::memset(&picture->cb[size_t(row / 2) * cw + bit * kPatternCodeBlock / 2], 128,
                    kPatternCodeBlock / 2);
                std::memset(&picture->cr[size_t(row / 2) * cw + bit * kPatternCodeBlock / 2], 128,
                    kPatternCodeBlock / 2);
            }
        }
    }
}

namespace
{

const uint8_t kVopStart[] = { 0, 0, 1, 0xB6 };
const uint8_t kStartPrefix[] = { 0, 0, 1 };

// Gives the offset of the first VOP start code, or size when there is none.
size_t FindVop(const uint8_t* data, size_t size)
{
    const uint8_t* end = data + size;
    const uint8_t* at = std::search(data, end, std::begin(kVopStart), std::end(kVopStart));
    return at == end ? size : size_t(at - data);
}

// A group-of-VOP header: time code 00:00:00 with its marker bit, a closed
// group, no broken link, then the stuffing to the next byte.
const uint8_t kGroupOfVop[] = { 0, 0, 1, 0xB3, 0x00, 0x10, 0x27 };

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

// Gives the top two bits of the byte after the VOP start code, or -1 when there is no start code
// or no byte follows it.
int VopCodingType(const uint8_t* data, size_t size)
{
    const size_t at = FindVop(data, size);
    if (at + 4 >= size)
        return -1;
    return data[at + 4] >> 6;
}

std::vector<Mpeg4Frame> SplitElementaryStream(const std::vector<uint8_t>& bytes)
{
    std::vector<Mpeg4Frame> frames;
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    size_t from = 0;
    for (size_t vop = FindVop(data, size); vop < size;) {
        const uint8_t* after = data + vop + 4;
        const uint8_t* next = std::search(after, data + size, kStartPrefix, kStartPrefix + 3);
        // The VOP ends at the next start code: whatever headers stand
        // there belong to the frame after it.
        const size_t end = size_t(next - data);
        Mpeg4Frame frame;
        frame.vopType = VopCodingType(data + vop, end - vop);
        frame.data.assign(data + from, data + end);
        frames.push_back(std::move(frame));
        from = end;
        // When no VOP is left, FindVop gives size - from, so vop becomes size and the loop ends.
        vop = from + FindVop(data + from, size - from);
    }
    return frames;
}

// A null source falls back to DrawTestPattern. If the encoder cannot be created, m_handle stays
// unset and Next returns false.
Mpeg4PatternStream::Mpeg4PatternStream(int width, int height, int bframes, int keyInterval, int quant,
    PictureSource source, Mpeg4StreamShape shape)
    : m_width(width)
    , m_height(height)
    , m_quant(quant)
    , m_shape(shape)
    , m_source(source ? std::move(source) : PictureSource(DrawTestPattern))
{
    InitXvid();
    xvid_enc_create_t create {};
    create.version = XVID_VERSION;
    create.profile = XVID_PROFILE_AS_L4;
    // The encoder takes even sizes only.
    create.width = (width + 1) & ~1;
    create.height = (height + 1) & ~1;
    create.fincr = 1;
    create.fbase = 25;
    create.max_bframes = bframes;
    create.max_key_interval = keyInterval;
    create.bquant_ratio = 150;
    create.bquant_offset = 100;
    create.global = (shape.closedGop ? XVID_GLOBAL_CLOSED_GOP : 0) | (shape.packed ? XVID_GLOBAL_PACKED : 0)
        | XVID_GLOBAL_EXTRASTATS_ENABLE;
    for (int i = 0; i < 3; ++i) {
        create.min_quant[i] = 2;
        create.max_quant[i] = 31;
    }
    if (xvid_encore(nullptr, XVID_ENC_CREATE, &create, nullptr) == 0)
        m_handle = create.handle;
    m_picture.width = width;
    m_picture.height = height;
    m_encoded.width = create.width;
    m_encoded.height = create.height;
    // The output buffer holds two bytes per padded pixel plus 4096 bytes.
    m_bitstream.resize(size_t(create.width) * create.height * 2 + 4096);
}

Mpeg4PatternStream::~Mpeg4PatternStream()
{
    if (m_handle)
        xvid_encore(m_handle, XVID_ENC_DESTROY, nullptr, nullptr);
}

const YuvPicture& Mpeg4PatternStream::EvenPicture()
{
    // With even sizes the source picture goes straight to the encoder, uncopied.
    if (m_encoded.width == m_width && m_encoded.height == m_height)
        return m_picture;
    // The last row and column repeat into the even size; the chroma planes
    // already have it.
    const int w = m_encoded.width, h = m_encoded.height;
    m_encoded.y.resize(size_t(w) * h);
    for (int row = 0; row < h; ++row) {
        // Rows past the source repeat its last row: at height 143 the encoder sees 144 rows, and
        // row 143 copies row 142.
        const uint8_t* from = &m_picture.y[size_t(std::min(row, m_height - 1)) * m_width];
        uint8_t* to = &m_encoded.y[size_t(row) * w];
        std::memcpy(to, from, size_t(m_width));
        if (w > m_width)
            to[w - 1] = from[m_width - 1];
    }
    m_encoded.cb = m_picture.cb;
    m_encoded.cr = m_picture.cr;
    return m_encoded;
}

bool Mpeg4PatternStream::Next(Mpeg4Frame* frame)
{
    if (!m_handle)
        return false;
    // The encoder holds pictures back while it waits for the reference a B
    // frame needs; feed it until a VOP comes out.
    for (int attempt = 0; attempt < 16; ++attempt) {
        m_source(m_nextPicture, &m_picture);
        const YuvPicture& input = EvenPicture();
        xvid_enc_frame_t in {};
        in.version = XVID_VERSION;
        in.input.csp = XVID_CSP_PLANAR;
        in.input.plane[0] = const_cast<uint8_t*>(input.y.data());
        in.input.plane[1] = const_cast<uint8_t*>(input.cb.data());
        in.input.plane[2] = const_cast<uint8_t*>(input.cr.data());
        in.input.stride[0] = input.width;
        in.input.stride[1] = in.input.stride[2] = input.width / 2;
        in.vop_flags = XVID_VOP_HALFPEL | XVID_VOP_INTER4V;
        in.motion = XVID_ME_HALFPELREFINE16 | XVID_ME_HALFPELREFINE8;
        if (m_shape.quarterPel) {
            in.vol_flags = XVID_VOL_QUARTERPEL;
            in.motion |= XVID_ME_QUARTERPELREFINE16 | XVID_ME_QUARTERPELREFINE8;
        }
        in.vol_flags |= XVID_VOL_EXTRASTATS;
        if (m_shape.interlaced) {
            in.vol_flags |= XVID_VOL_INTERLACING;
            in.vop_flags |= XVID_VOP_TOPFIELDFIRST;
        }
        in.type = XVID_TYPE_AUTO;
        in.bframe_threshold = m_shape.bframeThreshold;
        in.quant = m_quant;
        in.bitstream = m_bitstream.data();
        in.length = int(m_bitstream.size());
        // m_pending lists the picture numbers fed to the encoder but not yet given out.
        m_pending.push_back(m_nextPicture++);
        xvid_enc_stats_t stats {};
        stats.version = XVID_VERSION;
        const int n = xvid_encore(m_handle, XVID_ENC_ENCODE, &in, &stats);
        // A negative result is an encoder error; zero means the picture was held back.
        if (n < 0)
            return false;
        if (n == 0)
            continue;
        const uint8_t* bytes = m_bitstream.data();
        const size_t vop = FindVop(bytes, size_t(n));
        frame->vopType = VopCodingType(bytes, size_t(n));
        // The SSE sum is given only when the encoder reports a frame type; otherwise it is -1.
        frame->encoderSse = stats.type > 0 ? int64_t(stats.sse_y) + stats.sse_u + stats.sse_v : -1;
        // References come out in display order, each B right after the
        // reference that follows it: a B shows the oldest picture waiting.
        if (m_shape.packed) {
            // In packed mode no picture number is given, and the waiting list is cleared.
            frame->pictureIndex = -1;
            m_pending.clear();
        } else if (frame->vopType == 2) {
            // Example with one B frame: picture 0 comes out as I. Picture 1 is held, and picture 2
            // comes out as P (the back). On the next call, picture 3 is fed and B comes out for
            // picture 1, the front of [1,3].
            frame->pictureIndex = m_pending.front();
            m_pending.erase(m_pending.begin());
        } else {
            frame->pictureIndex = m_pending.back();
            m_pending.erase(m_pending.end() - 1);
        }
        frame->data.clear();
        // The bytes before the VOP are the stream headers. They are stored for later key frames
        // and, for padded sizes, rewritten through WriteVolPictureSize with the true width and
        // height.
        if (vop > 0) {
            m_headers.assign(bytes, bytes + vop);
            if (m_width != m_encoded.width || m_height != m_encoded.height)
                WriteVolPictureSize(m_headers.data(), m_headers.size(), m_width, m_height);
        }
        // Only key frames (type 0) carry the stored headers and, if shape.groupOfVop is set, a
        // group-of-VOP header; other frames hold their VOP bytes alone.
        if (frame->vopType == 0) {
            frame->data = m_headers;
            if (m_shape.groupOfVop)
                frame->data.insert(frame->data.end(), std::begin(kGroupOfVop), std::end(kGroupOfVop));
        }
        frame->data.insert(frame->data.end(), bytes + vop, bytes + n);
        return true;
    }
    return false;
}

} // namespace sim
