// Real MPEG-4 Visual video for the viewer-client role: a moving test
// pattern encoded by xvidcore's encoder into I, P and B VOPs, handed out one
// frame at a time in decoding order. The pattern is a pure function of the
// frame number, so a test can rebuild the picture a frame was made from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace sim
{

// A 4:2:0 picture with packed rows: Y is width x height, Cb and Cr are
// ((width + 1) / 2) x ((height + 1) / 2): a chroma sample covers two pixels
// of a row and two rows, the last ones of an odd size included.
struct YuvPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> y, cb, cr;
};

// Frame `index` of the pattern: a diagonal ramp that moves, a bright bar
// that sweeps across, and along the top edge the low eight bits of the
// index as 16 x 16 blocks (white for 1, black for 0, first bit leftmost),
// so that a shown picture tells which frame it was.
void DrawTestPattern(int index, YuvPicture* picture);
constexpr int kPatternCodeBits = 8;
constexpr int kPatternCodeBlock = 16;

// The VOP coding type (0 I, 1 P, 2 B, 3 S) of the first VOP in the data,
// or -1 when there is none.
int VopCodingType(const uint8_t* data, size_t size);

struct Mpeg4Frame {
    int vopType = -1; // of the first VOP: 0 I, 1 P, 2 B
    int pictureIndex = -1; // the pattern frame it shows (-1 for packed frames)
    // For I-VOPs: the visual object sequence, object and layer headers,
    // then a group-of-VOP header (when the stream has them), then the VOP;
    // otherwise the VOP alone (or, packed, a reference VOP and the B-VOP
    // that shows before it).
    std::vector<uint8_t> data;
    // The encoder's own sum of squared differences between the picture it
    // was given and the one it coded, over the three planes (-1: none).
    int64_t encoderSse = -1;
};

// How the encoder shapes its stream. The defaults are the stream cameras
// write: open groups of pictures without group-of-VOP headers; some also
// pack each B-VOP into the frame of the reference after it.
struct Mpeg4StreamShape {
    // B-VOPs after a key frame refer to no picture before it.
    bool closedGop = false;
    // A group-of-VOP header stands between a key frame's headers and its VOP.
    bool groupOfVop = false;
    // A B-VOP travels with the reference VOP that follows it, and a frame
    // with a VOP that is not coded takes the B-VOP's place in time.
    bool packed = false;
    // Motion vectors in quarter pixels (the layer header says so).
    bool quarterPel = false;
    // Interlaced pictures, top field first: macroblocks and motion by field
    // where the encoder finds it better (the layer header says so).
    bool interlaced = false;
    // Above 0 the encoder takes B-VOPs where it would otherwise code a P
    // (fast motion): up to the stream's B-VOPs between references.
    int bframeThreshold = 0;
};

// The frames of an MPEG-4 Visual elementary stream as a server sends them:
// one VOP a frame, with the stream headers that stand before it. A real
// encoder's stream, kept as a file, plays this way.
std::vector<Mpeg4Frame> SplitElementaryStream(const std::vector<uint8_t>& bytes);

// Draws picture `index` of a stream into a picture of the stream's size.
using PictureSource = std::function<void(int index, YuvPicture* picture)>;

class Mpeg4PatternStream
{
public:
    // `bframes`: B-VOPs between references (0 gives I and P only);
    // `keyInterval`: frames from one I-VOP to the next; `source`: the
    // pictures to encode (null: the test pattern). Any size from 2 x 2 up.
    Mpeg4PatternStream(int width, int height, int bframes = 1, int keyInterval = 12, int quant = 3,
        PictureSource source = nullptr, Mpeg4StreamShape shape = {});
    ~Mpeg4PatternStream();
    Mpeg4PatternStream(const Mpeg4PatternStream&) = delete;
    Mpeg4PatternStream& operator=(const Mpeg4PatternStream&) = delete;

    bool Ok() const { return m_handle != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The next frame in decoding order; false when the encoder fails.
    bool Next(Mpeg4Frame* frame);

private:
    // The source picture at the encoder's size.
    const YuvPicture& EvenPicture();

    void* m_handle = nullptr;
    int m_width, m_height, m_quant;
    Mpeg4StreamShape m_shape;
    YuvPicture m_encoded; // the picture at the even size the encoder takes
    int m_nextPicture = 0; // pattern frames fed to the encoder
    std::vector<int> m_pending; // pattern frames fed, not yet out, in order
    int m_lastReference = -1;
    std::vector<uint8_t> m_headers; // of the last key frame
    std::vector<uint8_t> m_bitstream;
    YuvPicture m_picture;
    PictureSource m_source;
};

} // namespace sim
