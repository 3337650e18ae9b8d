// The MPEG-4 Visual decoder as the viewer client uses it, on xvidcore: set
// up from a block of stream headers, then one VOP at a time. xvidcore puts
// pictures out in display order: decoding a reference VOP gives the
// previous reference picture and decoding a B-VOP gives the B picture at
// once; the client decides which of them to show. The current reference
// picture comes out only with the next reference: xvidcore hands it out
// earlier only when flushed, and a flushed decoder has ended its stream
// (it puts out no reference after that, and B pictures only once two more
// references have come), so only a decoder about to go is flushed. A layer
// that says it has no B-VOPs (low delay) is the exception: there each
// reference picture comes out as it is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessaly
{

// A picture's planes, each as a pointer to the pixel at (0, 0) and a stride.
struct DecodedPicture {
    const uint8_t* y = nullptr;
    const uint8_t* u = nullptr;
    const uint8_t* v = nullptr;
    int yStride = 0;
    int uvStride = 0;
};

class CMpeg4Decoder
{
public:
    // Results of DecodeVop.
    static constexpr int kNoPicture = -1;
    static constexpr int kNotShown = 0;
    static constexpr int kShown = 1;
    static constexpr int kError = -2; // the VOP does not decode

    ~CMpeg4Decoder();
    CMpeg4Decoder(const CMpeg4Decoder&) = delete;
    CMpeg4Decoder& operator=(const CMpeg4Decoder&) = delete;

    // A decoder that reads its stream headers from a copy of `headers`;
    // null when there are no header bytes or xvidcore cannot make one.
    static std::unique_ptr<CMpeg4Decoder> Create(const uint8_t* headers, size_t size);
    // Decodes the headers; true with the picture size when they held a
    // video object layer of a size the client shows (PictureSizeAllowed).
    bool DecodeHeaders(int* width, int* height);
    // Pictures are put out at this size.
    void SetDisplaySize(int width, int height);
    // The next VOP, from its start code to the end of the frame's data.
    void SetVop(const uint8_t* data, size_t size);
    // Decodes the VOP; `resync` starts afresh after a break in the stream.
    // Stream headers of another picture size than the display size among
    // the VOP's bytes are an error, and the decoder puts out no picture
    // after them (every later VOP is an error).
    int DecodeVop(bool resync);
    // The coding type of the last VOP (0 I, 1 P, 2 B, 3 S).
    int CodingType() const { return m_codingType; }

    // Null when there is no such picture.
    const DecodedPicture* BPicture() const;
    // The reference picture the decoder put out with the last VOP: the one
    // before it, or in a layer without B-VOPs (low delay) the one itself.
    const DecodedPicture* ReferenceOut() const;
    // Ends the decoder's stream and gives the reference picture it still
    // held back, or null: for a decoder that is about to go.
    const DecodedPicture* Flush();

private:
    CMpeg4Decoder() = default;
    int Decode(const uint8_t* data, int length, int flags, int* outputType);

    void* m_handle = nullptr;
    std::vector<uint8_t> m_headers;
    std::vector<uint8_t> m_vop; // padded, since the bit reader reads ahead
    size_t m_vopSize = 0;
    // The picture size the stream headers announce; the decoder reads them
    // rounded up to even numbers, so that it puts out the last chroma
    // column and row of an odd size.
    int m_announcedWidth = 0, m_announcedHeight = 0;
    int m_width = 0, m_height = 0; // of the output buffer: the display's, even
    int m_streamWidth = 0, m_streamHeight = 0; // of the stream headers read last
    std::vector<uint8_t> m_output;
    DecodedPicture m_picture;
    bool m_hasOutput = false;
    int m_codingType = -1;
};

} // namespace tessaly
