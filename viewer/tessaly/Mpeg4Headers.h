// What the viewer client reads of an MPEG-4 Visual bitstream itself: where
// its start codes stand, where a key frame's stream headers end, and the
// picture size its video object layer announces, read before a decoder is
// made for it. Plain C++: it parses bytes from the network and is fuzzed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tessaly
{

// The largest picture the client shows: D1 and 720p fit, and 1080p with
// its height rounded to whole macroblocks. A larger one costs the decoder,
// the surface and the conversion hundreds of megabytes.
constexpr int kMaxPictureWidth = 1920;
constexpr int kMaxPictureHeight = 1088;

// The offset of the first start code (00 00 01 xx) at or after `from`,
// or `size` when there is none.
size_t NextStartCode(const uint8_t* data, size_t size, size_t from = 0);
// The offset of the first VOP start code (00 00 01 B6) at or after
// `from`, or `size`.
size_t FindVop(const uint8_t* data, size_t size, size_t from = 0);

// The length of a key frame's stream headers: they end at its group-of-VOP
// header or, when it has none, at its first VOP, and hold a video object
// layer header; 0 when the frame holds no such headers.
size_t StreamHeadersLength(const uint8_t* data, size_t size);

// The number of video object layer headers in the data.
size_t VideoObjectLayerCount(const uint8_t* data, size_t size);

// True when the data begins with the start of an H.263 picture (the short
// header of MPEG-4 Visual), which the client does not decode.
bool IsShortHeader(const uint8_t* data, size_t size);

// What the client needs of a video object layer header: the picture size,
// and the coding tools that decide whether it can decode the stream.
struct VolFields {
    int width = 0;
    int height = 0;
    bool interlaced = false;
    bool quarterSample = false;
    int spriteMode = 0; // 0 none, 1 static sprites, 2 global motion compensation
    bool dataPartitioned = false;
    // Where the width field (13 bits, a marker, then the height's 13) starts,
    // in bits from the data's start.
    size_t sizeBit = 0;
};

// The first video object layer header, read up to its data partitioning;
// false when there is none, it describes no rectangular picture, or it is
// cut short.
bool ReadVideoObjectLayer(const uint8_t* data, size_t size, VolFields* vol);

// The width and height of the first video object layer header; false when
// there is none or it describes no rectangular picture.
bool ReadVolPictureSize(const uint8_t* data, size_t size, int* width, int* height);

// Rounds the picture size that the first video object layer header
// announces up to even numbers, in place; false when there is none. The
// macroblocks are the same: a decoder then puts out the last chroma column
// and row of a picture of odd size, which it otherwise leaves out.
bool EvenVolPictureSize(uint8_t* data, size_t size);

// True when two blocks of stream headers describe the same stream: they
// hold the same headers, user data (an encoder's name, a time) aside.
bool SameStreamHeaders(const uint8_t* a, size_t aSize, const uint8_t* b, size_t bSize);

// True for a picture the client shows.
inline bool PictureSizeAllowed(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxPictureWidth && height <= kMaxPictureHeight;
}

} // namespace tessaly
