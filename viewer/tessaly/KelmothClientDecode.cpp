// The client's picture path on its receive thread: decoder set-up from a
// key frame's stream headers, every VOP of each frame, the choice of the
// picture to show, and its conversion into the renderer's format.
#include "viewer/tessaly/KelmothClient.h"

#include "viewer/tessaly/ColourConvert.h"
#include "viewer/tessaly/KelmothWire.h"
#include "viewer/tessaly/MediaFrame.h"
#include "viewer/tessaly/Mpeg4Decoder.h"
#include "viewer/tessaly/Mpeg4Headers.h"
#include "viewer/tessaly/VideoRenderer.h"

namespace tessaly
{

namespace
{

// Key frames that may come before the stream plays: a stream whose headers
// cannot be read, or whose pictures the client does not show, has been
// given a fair chance by then.
constexpr int kKeyFramesBeforePlaying = 4;

} // namespace

bool CKelmothClient::SetUpDecoder(const uint8_t* data, size_t size)
{
    // The reference the old decoder still holds is the last picture of its
    // stream: it shows before the decoder goes.
    if (m_pDecoder && m_bHeldBack && m_bHeldBackShowable)
        ShowPicture(m_pDecoder->Flush());
    // Whatever happens, the old decoder is gone; a set-up that fails leaves
    // the client waiting for the next key frame.
    m_bDecoderReady = 0;
    m_pDecoder.reset();
    m_bHeldBack = m_bHeldBackShowable = 0;
    m_bResync = 1;
    // The size is checked before a decoder is made for it: the decoder
    // takes the memory for its pictures as it reads the headers.
    const size_t headers = StreamHeadersLength(data, size);
    m_streamHeaders.assign(data, data + headers);
    // The decoder reads every layer header it is given and takes memory for
    // each one's size, which the check reads of the first alone: a frame
    // with more than one (a fuzzed one held a second of any size) is refused.
    VolFields vol;
    if (!headers || VideoObjectLayerCount(data, headers) != 1 || !ReadVideoObjectLayer(data, headers, &vol)
        || !PictureSizeAllowed(vol.width, vol.height))
        return false;
    if (vol.dataPartitioned) {
        // xvidcore reads no partitioned VOPs: it would show garbage.
        m_bUnplayable = 1;
        return false;
    }
    std::unique_ptr<CMpeg4Decoder> decoder = CMpeg4Decoder::Create(data, headers);
    int decodedWidth = 0, decodedHeight = 0;
    if (!decoder || !decoder->DecodeHeaders(&decodedWidth, &decodedHeight) || decodedWidth != vol.width
        || decodedHeight != vol.height)
        return false;
    decoder->SetDisplaySize(vol.width, vol.height);
    if (m_pRenderer)
        m_pRenderer->Open(m_hVideoWnd, vol.width, vol.height, RENDER_RGB32);
    m_nWidth = vol.width;
    m_nHeight = vol.height;
    m_bLowDelay = -1;
    m_pDecoder = std::move(decoder);
    m_bDecoderReady = 1;
    return true;
}

bool CKelmothClient::NewStreamHeaders(const uint8_t* data, size_t size) const
{
    const size_t headers = StreamHeadersLength(data, size);
    return headers && !SameStreamHeaders(data, headers, m_streamHeaders.data(), m_streamHeaders.size());
}

void CKelmothClient::ShowPicture(const DecodedPicture* picture)
{
    if (picture)
        DisplayFrame(const_cast<unsigned char*>(picture->y), const_cast<unsigned char*>(picture->u),
            const_cast<unsigned char*>(picture->v), picture->yStride, picture->uvStride);
}

bool CKelmothClient::DecodeVop(const uint8_t* vop, size_t size)
{
    // A B-VOP refers to the two references around it. After a fresh start
    // (joining a running stream, a broken VOP) the first B-VOPs may refer
    // to a reference from before it, which the decoder never had: xvidcore
    // gives nothing for the first and a picture made of nothing for the
    // next, so none of them is decoded.
    const bool bidirectional = size > 4 && vop[4] >> 6 == 2;
    if (bidirectional && !m_bResync && m_nReferences < 2)
        return true;
    m_pDecoder->SetVop(vop, size);
    int result;
    if (m_bResync) {
        result = m_pDecoder->DecodeVop(true);
        if (result == CMpeg4Decoder::kNoPicture || result == CMpeg4Decoder::kError)
            return false;
        m_bHeldBack = m_bHeldBackShowable = 0;
        m_bResync = 0;
        m_nReferences = 0;
    } else {
        result = m_pDecoder->DecodeVop(false);
        if (result == CMpeg4Decoder::kError) {
            m_bResync = 1;
            return false;
        }
    }
    // Display order: a reference picture waits until the next reference
    // arrives, a B picture shows at once. A B-VOP without its references
    // (the first after joining a stream) shows nothing, and the reference
    // held back still comes out with the next one. In a stream whose layer
    // has no B-VOPs (low delay) the decoder gives its first reference, and
    // each one after, as it is decoded rather than with the next: there
    // every picture shows at once.
    const DecodedPicture* show = nullptr;
    if (result == CMpeg4Decoder::kNoPicture) {
        // nothing now
    } else if (m_pDecoder->CodingType() == 2) {
        if (result != CMpeg4Decoder::kNotShown)
            show = m_pDecoder->BPicture();
    } else {
        m_nReferences = m_nReferences < 2 ? m_nReferences + 1 : 2;
        if (m_bLowDelay < 0)
            m_bLowDelay = m_pDecoder->ReferenceOut() != nullptr;
        if (m_bLowDelay) {
            if (result != CMpeg4Decoder::kNotShown)
                show = m_pDecoder->ReferenceOut();
        } else {
            if (m_bHeldBack && m_bHeldBackShowable)
                show = m_pDecoder->ReferenceOut();
            m_bHeldBack = 1;
            m_bHeldBackShowable = result != CMpeg4Decoder::kNotShown;
        }
    }
    ShowPicture(show);
    return true;
}

bool CKelmothClient::DecodeFrame(const CMediaFrame& frame)
{
    const uint8_t* data = frame.data;
    const size_t size = frame.size;
    if (frame.frameType == KELMOTH_FRAME_KEY) {
        if (m_nFramesProcessed == 0 && IsShortHeader(data, size)) {
            // H.263 pictures: no set-up will ever show them.
            m_bUnplayable = 1;
            return false;
        }
        // The first key frame sets the decoder up, and so does one whose
        // headers describe another stream (a server set to another size or
        // other coding tools while it plays): its VOPs no longer follow the
        // headers in use.
        if (m_nFramesProcessed == 0 || NewStreamHeaders(data, size))
            SetUpDecoder(data, size);
    }
    if (!m_bDecoderReady)
        return false;
    // Every VOP of the frame in turn (a packed B-VOP follows its
    // reference), each up to the next start code: whatever stands behind
    // a VOP is no part of it.
    for (size_t vop = FindVop(data, size); vop < size; vop = FindVop(data, size, vop + 4)) {
        const size_t end = NextStartCode(data, size, vop + 4);
        if (!DecodeVop(data + vop, end - vop))
            return false;
    }
    return true;
}

void CKelmothClient::OnRecvFrame(CMediaFrame* frame)
{
    const bool key = frame->frameType == KELMOTH_FRAME_KEY;
    if (DecodeFrame(*frame)) {
        ++m_nFramesProcessed;
        if (key)
            m_nKeyFramesUnplayed = 0;
    } else if (key && (m_nFramesProcessed == 0 || !m_bDecoderReady)
        && ++m_nKeyFramesUnplayed >= kKeyFramesBeforePlaying) {
        // A stream that has not played after a few key frames, at its start
        // or after new headers, will not: the host hears of it rather than
        // keep a blank window.
        m_bUnplayable = 1;
    }
    ReleaseMediaFrame(frame);
}

void CKelmothClient::DisplayFrame(
    unsigned char* y, unsigned char* u, unsigned char* v, int yStride, int uvStride)
{
    const int width = m_nWidth, height = m_nHeight;
    if (!m_pRenderer || width <= 0 || height <= 0)
        return;
    // The decoder's picture is converted straight into the renderer's
    // off-screen image and blitted from there: no copy of the planes, no
    // picture between conversion and image.
    int pitch = 0;
    uint8_t* const surface = m_pRenderer->GetSurface(width, height, &pitch);
    if (!surface)
        return;
    switch (m_pRenderer->GetFormat()) {
    case RENDER_RGB16:
        YV12ToRGB565(y, yStride, u, v, uvStride, surface, width, height, pitch);
        break;
    case RENDER_RGB24:
        YV12ToRGB24(y, yStride, u, v, uvStride, surface, width, height, pitch);
        break;
    case RENDER_RGB32:
        YV12ToRGB32(y, yStride, u, v, uvStride, surface, width, height, pitch);
        break;
    default:
        return; // no overlay here takes YUV pictures
    }
    m_pRenderer->Refresh();
}

} // namespace tessaly
