/*
 * Decodes video frames into one shared byte buffer and paints the last picture onto a DC, with a
 * mutex between the decoding thread and the painting thread. The bitmap header describes the
 * picture in the buffer, and a biSizeImage of 0 means there is none. Decode sets the size from the
 * frame's resolution code and calls the decoder. Paint either stretches the buffer with
 * StretchDIBits or, when the picture shrinks and is 24-bit, hands it to PictureScale.
 * PictureScale's 32-bit result is kept until the next decode or a change of client size.
 */
#include "viewer/quenby/ViewerPicture.h"

#include <QImage>

#include <algorithm>
#include <cstring>

namespace quenby
{

CViewerPicture::CViewerPicture()
    : m_buffer(kBufferSize, 0)
    , m_decoder(decompress601_open())
{
    // Until a frame decodes, the header describes an uncompressed 24-bit picture of 360 x 243, and
    // its image size of 0 makes Paint fill black.
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    m_header.biWidth = 360;
    m_header.biHeight = 243;
    m_header.biPlanes = 1;
    m_header.biBitCount = 24;
    m_header.biCompression = BI_RGB;
    m_header.biSizeImage = 0;
}

CViewerPicture::~CViewerPicture()
{
    decompress601_close(m_decoder);
}

CSize CViewerPicture::DecodeSize()
{
    // The lock is needed because Decode rewrites the header on the stream's thread.
    std::lock_guard<std::mutex> guard(m_lock);
    return CSize(m_header.biWidth, m_header.biHeight);
}

void CViewerPicture::TurnUpsideDown(uint8_t* pixels, int width, int height)
{
    // Rows are padded to four bytes, as in the header's 24-bit layout: width 5 gives 15 bytes,
    // rounded up to 16.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> row(stride);
    // Swaps rows from both ends inward; with an odd height the middle row stays put.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(row.data(), pixels + top * stride, stride);
        std::memcpy(pixels + top * stride, pixels + bottom * stride, stride);
        std::memcpy(pixels + bottom * stride, row.data(), stride);
    }
    // Then mirrors each row's pixels. Together with the row swap, this turns the picture half a
    // turn.
    for (int y = 0; y < height; ++y) {
        uint8_t* line = pixels + y * stride;
        for (int l = 0, r = width - 1; l < r; ++l, --r)
            std::swap_ranges(line + l * 3, line + l * 3 + 3, line + r * 3);
    }
}

CViewerPicture::Result CViewerPicture::Decode(const ferrock::tagVIDEOFRAME& frame)
{
    // An empty frame returns before the lock and keeps the picture already decoded.
    if (frame.dwLength == 0)
        return Result::Nothing;
    std::lock_guard<std::mutex> guard(m_lock);
    m_info[5] = int32_t(frame.dwLength);
    // Codes 0 to 2 give 360 x 243, code 3 gives 720 x 243 and code 4 gives 720 x 486. Any other
    // code keeps the previous size.
    switch (frame.byResolution) {
    case 0:
    case 1:
    case 2:
        m_header.biWidth = 360;
        m_header.biHeight = 243;
        break;
    case 3:
        m_header.biWidth = 720;
        m_header.biHeight = 243;
        break;
    case 4:
        m_header.biWidth = 720;
        m_header.biHeight = 486;
        break;
    default:
        break; // the last size stays
    }
    // The image size is saved so that a failed decode can restore it. Zeroing it lets the decoder
    // report its own size. Clearing the fresh flag makes the next shrunk paint scale again.
    const DWORD lastSize = m_header.biSizeImage;
    m_header.biSizeImage = 0;
    m_bShrunkFresh = false;
    tagDecodeParm parm {};
    parm.nVersion = 1;
    parm.pDecodeInfo = m_info;
    parm.pPayload = frame.payload;
    parm.pBitmapHeader = &m_header;
    parm.pOutput = m_buffer.data() + kPixelsAt;
    if (decompress601_ex(m_decoder, &parm) != 0) {
        m_header.biSizeImage = lastSize;
        return Result::Nothing;
    }
    // A decoder that leaves the picture size 0 still decoded a picture.
    if (!m_header.biSizeImage)
        m_header.biSizeImage = DWORD(((m_header.biWidth * 3 + 3) & ~3) * m_header.biHeight);
    if (frame.bRotate)
        TurnUpsideDown(m_buffer.data() + kPixelsAt, m_header.biWidth, m_header.biHeight);
    return frame.bNoDraw ? Result::Hidden : Result::Shown;
}

bool CViewerPicture::Paint(CDC* pDC, int width, int height)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // With no picture the area is painted black, and false tells the caller nothing was shown.
    if (!m_header.biSizeImage) {
        pDC->FillSolidRect(0, 0, width, height, RGB(0, 0, 0));
        return false;
    }
    pDC->SetStretchBltMode(HALFTONE);
    // Only a 24-bit picture takes the shrink path, since that is the layout Scale reads. Anything
    // else is stretched straight from the bottom-up buffer.
    if (PictureScale::Shrinks(m_header.biWidth, m_header.biHeight, width, height)
        && m_header.biBitCount == 24) {
        PaintShrunk(pDC, width, height);
        return true;
    }
    BITMAPINFO info {};
    info.bmiHeader = m_header;
    pDC->StretchDIBits(0, 0, width, height, 0, 0, m_header.biWidth, m_header.biHeight,
        m_buffer.data() + kPixelsAt, &info, DIB_RGB_COLORS, SRCCOPY);
    return true;
}

void CViewerPicture::PaintShrunk(CDC* pDC, int width, int height)
{
    // The picture is scaled again after each decode, or when the client size has changed since the
    // last scale.
    if (!m_bShrunkFresh || m_shrunkSize != SIZE { width, height }) {
        m_scale.Scale(
            m_buffer.data() + kPixelsAt, m_header.biWidth, m_header.biHeight, width, height, m_shrunk);
        m_shrunkSize = CSize(width, height);
        m_bShrunkFresh = true;
    }
    // A memory picture of 32-bit pixels takes the rows as they are; any
    // other DC through the general call.
    QImage* target = pDC->GetTargetImage();
    if (target && target->format() == QImage::Format_RGB32 && target->width() >= width
        && target->height() >= height) {
        // The result is already top-down 32-bit, so each row copies as width x 4 bytes to the scan
        // line of the same number.
        for (int y = 0; y < height; ++y)
            std::memcpy(target->scanLine(y), m_shrunk.data() + size_t(y) * size_t(width), size_t(width) * 4);
        return;
    }
    BITMAPINFO info {};
    info.bmiHeader = m_header;
    info.bmiHeader.biWidth = width;
    // A negative height tells StretchDIBits the rows are top-down, as Scale writes them.
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biSizeImage = DWORD(width) * DWORD(height) * 4;
    pDC->StretchDIBits(
        0, 0, width, height, 0, 0, width, height, m_shrunk.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void CViewerPicture::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Only the size is zeroed; the buffer keeps its bytes, but Paint shows black until the next
    // decode.
    m_header.biSizeImage = 0;
}

} // namespace quenby
