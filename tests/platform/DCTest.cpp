/*
 * Tests of a drawing context over memory bitmaps: each test draws through CDC or CImageList and
 * reads the result back pixel by pixel, with GetPixel or through the target image. The MemoryDC
 * fixture gives each test a 40 by 30 white bitmap selected into a memory DC and puts the earlier
 * bitmap back on tear-down. SourcePicture builds a second DC filled with one colour to serve as a
 * blit source. The checks cover exclusive right and bottom edges, lines that stop short of their
 * end point, raster operations, clipping, and bitmap headers that are refused.
 */
#include "platform/ui/DC.h"
#include "platform/ui/ImageList.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace
{

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory DC with a white bitmap of the given size selected.
class MemoryDC : public ::testing::Test
{
protected:
    // The bitmap is made compatible with the DC before it is selected, and the bitmap it replaces
    // is kept in m_old for TearDown. The white fill means a pixel that reads white was not drawn
    // on.
    void Make(int width, int height)
    {
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(&m_dc, width, height));
        m_old = m_dc.SelectObject(&m_bitmap);
        ASSERT_NE(m_old, nullptr);
        m_dc.FillSolidRect(0, 0, width, height, kWhite);
    }
    // With a 40 by 30 picture, a point such as (37, 27) lies three pixels from the bottom-right
    // corner.
    void SetUp() override { Make(40, 30); }
    // Selecting m_old again takes m_bitmap out of m_dc, because m_bitmap is destroyed before m_dc.
    void TearDown() override { m_dc.SelectObject(m_old); }

    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

// A second memory DC with a bitmap of the given size in one colour selected.
struct SourcePicture {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    // The destructor selects `old` again, so `bitmap`, which is destroyed before `dc`, is no
    // longer selected into it.
    SourcePicture(CDC* like, int width, int height, COLORREF colour)
    {
        dc.CreateCompatibleDC(like);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, colour);
    }
    ~SourcePicture() { dc.SelectObject(old); }
};

TEST_F(MemoryDC, RectangleHasPenOutlineBrushInsideAndExclusiveEdges)
{
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kGreen);
    CPen* oldPen = m_dc.SelectObject(&pen);
    CBrush* oldBrush = m_dc.SelectObject(&brush);
    ASSERT_TRUE(m_dc.Rectangle(5, 5, 15, 12));
    // Rectangle(5, 5, 15, 12) covers x 5..14 and y 5..11. The pen draws on that outer ring, the
    // brush fills 6..13 by 6..10, and column 15 and row 12 stay white.
    EXPECT_EQ(m_dc.GetPixel(5, 5), kRed);
    EXPECT_EQ(m_dc.GetPixel(14, 11), kRed);
    EXPECT_EQ(m_dc.GetPixel(14, 8), kRed);
    EXPECT_EQ(m_dc.GetPixel(6, 6), kGreen);
    EXPECT_EQ(m_dc.GetPixel(13, 10), kGreen);
    EXPECT_EQ(m_dc.GetPixel(15, 8), kWhite);
    EXPECT_EQ(m_dc.GetPixel(8, 12), kWhite);
    EXPECT_EQ(m_dc.GetPixel(4, 4), kWhite);

    // A hollow brush keeps what is inside.
    m_dc.SelectStockObject(NULL_BRUSH);
    // The blue is filled first, so an interior that stays blue shows the hollow brush, while the
    // red outline is still drawn.
    m_dc.FillSolidRect(20, 20, 10, 8, kBlue);
    m_dc.Rectangle(20, 20, 30, 28);
    EXPECT_EQ(m_dc.GetPixel(20, 20), kRed);
    EXPECT_EQ(m_dc.GetPixel(25, 24), kBlue);

    EXPECT_EQ(m_dc.SelectObject(oldPen), &pen);
    // The brush being replaced is the NULL_BRUSH stock object, not &brush, so this only checks
    // that something comes back.
    EXPECT_NE(m_dc.SelectObject(oldBrush), nullptr);
}

TEST_F(MemoryDC, LinesLeaveOutTheirEndPoint)
{
    CPen pen(PS_SOLID, 1, kBlue);
    m_dc.SelectObject(&pen);
    m_dc.MoveTo(2, 3);
    ASSERT_TRUE(m_dc.LineTo(12, 3));
    // The line from (2, 3) to (12, 3) colours x 2..11 and leaves 12 out, and the current position
    // moves to 12.
    EXPECT_EQ(m_dc.GetPixel(2, 3), kBlue);
    EXPECT_EQ(m_dc.GetPixel(11, 3), kBlue);
    EXPECT_EQ(m_dc.GetPixel(12, 3), kWhite);
    EXPECT_EQ(m_dc.GetPixel(7, 2), kWhite);
    EXPECT_EQ(m_dc.GetCurrentPosition().x, 12);

    ASSERT_TRUE(m_dc.LineTo(12, 20)); // on from the current position
    // The second line starts at the old end point, so (12, 3) is now painted as its first pixel.
    EXPECT_EQ(m_dc.GetPixel(12, 3), kBlue);
    EXPECT_EQ(m_dc.GetPixel(12, 19), kBlue);
    EXPECT_EQ(m_dc.GetPixel(12, 20), kWhite);

    m_dc.SelectStockObject(NULL_PEN);
    m_dc.MoveTo(0, 25);
    m_dc.LineTo(30, 25);
    // NULL_PEN moves the position but leaves every pixel as it was.
    EXPECT_EQ(m_dc.GetPixel(5, 25), kWhite);
}

TEST_F(MemoryDC, FramesAndThreeDRects)
{
    CBrush brush(kRed);
    RECT r { 2, 2, 10, 8 };
    m_dc.FrameRect(&r, &brush);
    // FrameRect on {2, 2, 10, 8} colours only the one-pixel ring at x 2..9 and y 2..7.
    EXPECT_EQ(m_dc.GetPixel(2, 2), kRed);
    EXPECT_EQ(m_dc.GetPixel(9, 7), kRed);
    EXPECT_EQ(m_dc.GetPixel(5, 5), kWhite);
    EXPECT_EQ(m_dc.GetPixel(10, 8), kWhite);

    // A 10 by 8 rectangle at (20, 2) spans x 20..29 and y 2..9. The top and left edges take the
    // first colour and the bottom and right edges the second. Drawing a second time shows the
    // second call replaces the first.
    m_dc.Draw3dRect(20, 2, 10, 8, kWhite, kBlack);
    m_dc.Draw3dRect(20, 2, 10, 8, kBlue, kBlack);
    EXPECT_EQ(m_dc.GetPixel(20, 2), kBlue);
    EXPECT_EQ(m_dc.GetPixel(20, 8), kBlue);
    EXPECT_EQ(m_dc.GetPixel(29, 2), kBlack); // the top right corner is the dark side's
    EXPECT_EQ(m_dc.GetPixel(25, 9), kBlack);
    EXPECT_EQ(m_dc.GetPixel(25, 5), kWhite);
}

TEST_F(MemoryDC, AFocusRectIsADottedInvertedFrameThatASecondDrawTakesAway)
{
    // The frame is inverted, and red RGB(255, 0, 0) inverts to RGB(0, 255, 255), so the dots read
    // cyan. Pixels between the dots, and those past the exclusive edges at x 12 and y 9, do not.
    m_dc.FillSolidRect(2, 2, 10, 7, kRed);
    const RECT r { 2, 2, 12, 9 };
    const POINT dots[] = { { 2, 2 }, { 4, 2 }, { 10, 2 }, { 2, 8 }, { 6, 8 }, { 2, 4 }, { 11, 6 } };
    const POINT gaps[] = { { 3, 2 }, { 2, 3 }, { 6, 5 }, { 12, 2 }, { 2, 9 } };
    m_dc.DrawFocusRect(&r);
    for (const POINT& p : dots)
        EXPECT_EQ(m_dc.GetPixel(p.x, p.y), RGB(0, 255, 255)) << p.x << "," << p.y;
    for (const POINT& p : gaps)
        EXPECT_NE(m_dc.GetPixel(p.x, p.y), RGB(0, 255, 255)) << p.x << "," << p.y;
    // Inverting a second time gives back the red beneath.
    m_dc.DrawFocusRect(&r);
    for (const POINT& p : dots)
        EXPECT_EQ(m_dc.GetPixel(p.x, p.y), kRed) << p.x << "," << p.y;
}

// The darkest pixel of an area, as text is antialiased.
// An area that leaves the picture is the test's own fault: a pixel outside
// reads as black and would pass any "something is drawn here" check.
int Darkest(const QImage& image, QRect area)
{
    // An area outside the picture is reported, and 255 (white) is returned, so it also fails any
    // "darker than 80" check.
    if (!image.rect().contains(area)) {
        ADD_FAILURE() << "area leaves the " << image.width() << "x" << image.height() << " picture";
        return 255;
    }
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

TEST_F(MemoryDC, TextIsMeasuredAndDrawnWhereAsked)
{
    // A DC of its own, 200 by 40, is wide enough for the text drawn at x 100..200.
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 200, 40);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 200, 40, kWhite);
    CFont font;
    ASSERT_TRUE(font.CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma"));
    dc.SelectObject(&font);

    CSize wide = dc.GetTextExtent("WWWW");
    CSize narrow = dc.GetTextExtent("iiii");
    // "WWWW" being wider than "iiii" shows the font's own character widths are used.
    EXPECT_GT(wide.cx, narrow.cx);
    EXPECT_GT(wide.cy, 8);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, wide.cy);
    // The extent's height is the full cell, ascent plus descent, with no external leading.
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);

    dc.SetTextColor(kBlack);
    dc.SetBkMode(TRANSPARENT);
    ASSERT_TRUE(dc.TextOut(4, 2, "WWWW"));
    QImage* image = dc.GetTargetImage();
    EXPECT_LT(Darkest(*image, QRect(4, 2, wide.cx, wide.cy)), 80);
    // In TRANSPARENT mode, nothing is drawn from two pixels past the text onward, so that area
    // stays exactly 255.
    EXPECT_EQ(Darkest(*image, QRect(4 + wide.cx + 2, 0, 40, 40)), 255);

    // Right-aligned, vertically centred single line; opaque background.
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(kBlue);
    RECT box { 100, 0, 200, 40 };
    // With DT_SINGLELINE and DT_VCENTER the text is centred in the 40-pixel box. For example, a
    // height of 19 gives a top of (40 - 19) / 2 = 10.
    int height = dc.DrawText("Apply", -1, &box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(height, dc.GetTextExtent("Apply").cy);
    int top = (40 - height) / 2; // the top row of the text cell is leading, not glyph
    // The opaque blue fills only the text cell: its rows from top to top + height - 1 at the right
    // edge. The rows just outside the cell, and the box left of the right-aligned text, stay
    // white.
    EXPECT_EQ(dc.GetPixel(199, top), kBlue);
    EXPECT_EQ(dc.GetPixel(199, top - 1), kWhite);
    EXPECT_EQ(dc.GetPixel(199, top + height), kWhite);
    EXPECT_EQ(dc.GetPixel(101, 20), kWhite);
    int applyWidth = dc.GetTextExtent("Apply").cx;
    EXPECT_LT(Darkest(*image, QRect(200 - applyWidth, top, applyWidth, height)), 80);

    RECT calc { 10, 10, 10, 10 };
    // DT_CALCRECT only measures: the empty rectangle at (10, 10) grows to the text's size, and
    // nothing is drawn.
    dc.DrawText("Apply", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.right - calc.left, dc.GetTextExtent("Apply").cx);
    EXPECT_EQ(calc.bottom - calc.top, height);
    dc.SelectObject(old);
}

// A 24-bit bottom-up picture with padded rows: 3 x 2, top row red green
// blue, bottom row white black white.
std::vector<uint8_t> BottomUpPicture(BITMAPINFO& info)
{
    // The positive height makes the picture bottom-up. Each row holds 3 pixels of 3 bytes, and its
    // 9 bytes are padded to 12, hence the three zero bytes that end each row.
    info = BITMAPINFO {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return {
        255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, // bottom row first, blue green red order
        0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, //
    };
}

TEST_F(MemoryDC, StretchDIBitsOfABottomUpPictureLandsUpright)
{
    BITMAPINFO info;
    std::vector<uint8_t> bits = BottomUpPicture(info);
    // The return value is the number of scan lines copied: 2.
    EXPECT_EQ(m_dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(m_dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(m_dc.GetPixel(1, 0), kGreen);
    EXPECT_EQ(m_dc.GetPixel(2, 0), kBlue);
    EXPECT_EQ(m_dc.GetPixel(0, 1), kWhite);
    EXPECT_EQ(m_dc.GetPixel(1, 1), kBlack);

    // Stretched four times.
    m_dc.StretchDIBits(10, 10, 12, 8, 0, 0, 3, 2, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    // Scaled by four, source pixel (x, y) covers destination x 10 + 4x..13 + 4x, and the same for
    // y. So (21, 13) comes from blue at (2, 0), and (15, 17) from black at (1, 1).
    EXPECT_EQ(m_dc.GetPixel(10, 10), kRed);
    EXPECT_EQ(m_dc.GetPixel(13, 13), kRed);
    EXPECT_EQ(m_dc.GetPixel(14, 10), kGreen);
    EXPECT_EQ(m_dc.GetPixel(21, 13), kBlue);
    EXPECT_EQ(m_dc.GetPixel(15, 17), kBlack);

    // The source rectangle of a bottom-up picture counts from its bottom row.
    m_dc.StretchDIBits(30, 0, 3, 1, 0, 1, 3, 1, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(m_dc.GetPixel(30, 0), kRed);

    // A top-down picture (negative height) is read as it lies.
    info.bmiHeader.biHeight = -2;
    m_dc.StretchDIBits(0, 20, 3, 2, 0, 0, 3, 2, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    // With height -2, the first row in memory, white black white, becomes the top.
    EXPECT_EQ(m_dc.GetPixel(0, 20), kWhite);
    EXPECT_EQ(m_dc.GetPixel(0, 21), kRed);
}

TEST_F(MemoryDC, StretchDIBitsRefusesWhatItCannotRead)
{
    BITMAPINFO info;
    std::vector<uint8_t> bits = BottomUpPicture(info);
    struct Case {
        const char* what;
        void (*spoil)(BITMAPINFOHEADER&);
    } cases[] = {
        { "8 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 8; } },
        { "compressed", [](BITMAPINFOHEADER& h) { h.biCompression = 1; } },
        { "no width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; } },
        { "huge", [](BITMAPINFOHEADER& h) { h.biWidth = 1 << 30; } },
    };
    for (const Case& c : cases) {
        // Each case spoils one field of a copy of a good header, so every failure comes from that
        // field alone.
        BITMAPINFO spoilt = info;
        c.spoil(spoilt.bmiHeader);
        EXPECT_EQ(
            m_dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, bits.data(), &spoilt, DIB_RGB_COLORS, SRCCOPY), 0)
            << c.what;
    }
    // A source rectangle outside the picture.
    EXPECT_EQ(m_dc.StretchDIBits(0, 0, 3, 2, 1, 0, 3, 2, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(m_dc.GetPixel(0, 0), kWhite);
}

TEST_F(MemoryDC, BitBltCopiesAndCombines)
{
    SourcePicture picture(&m_dc, 4, 4, kRed);
    CDC& source = picture.dc;
    // The source is red except for blue at its corner (3, 3).
    source.SetPixel(3, 3, kBlue);

    ASSERT_TRUE(m_dc.BitBlt(10, 10, 4, 4, &source, 0, 0, SRCCOPY));
    EXPECT_EQ(m_dc.GetPixel(10, 10), kRed);
    EXPECT_EQ(m_dc.GetPixel(13, 13), kBlue);
    EXPECT_EQ(m_dc.GetPixel(14, 14), kWhite);

    m_dc.FillSolidRect(0, 0, 4, 4, RGB(0, 255, 255));
    // SRCAND of cyan with red gives black, and cyan AND blue stays blue.
    m_dc.BitBlt(0, 0, 4, 4, &source, 0, 0, SRCAND);
    EXPECT_EQ(m_dc.GetPixel(0, 0), kBlack);
    EXPECT_EQ(m_dc.GetPixel(3, 3), kBlue);
    // SRCINVERT XORs: black with red gives red, and blue with blue gives black.
    m_dc.BitBlt(0, 0, 4, 4, &source, 0, 0, SRCINVERT);
    EXPECT_EQ(m_dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(m_dc.GetPixel(3, 3), kBlack);

    // Doubled; and a blit within one image.
    m_dc.StretchBlt(20, 0, 8, 8, &source, 0, 0, 4, 4, SRCCOPY);
    EXPECT_EQ(m_dc.GetPixel(26, 6), kBlue);
    EXPECT_EQ(m_dc.GetPixel(25, 5), kRed);
    // The source and destination overlap, shifted right by one. (14, 13) reads blue from the old
    // (13, 13), so the source is read before it is overwritten.
    m_dc.BitBlt(11, 10, 4, 4, &m_dc, 10, 10, SRCCOPY);
    EXPECT_EQ(m_dc.GetPixel(14, 13), kBlue);
    EXPECT_EQ(m_dc.GetPixel(11, 10), kRed);
}

// A copy of the same size lands pixel for pixel from where the source rectangle
// starts, and only inside the picture and the clip.
TEST_F(MemoryDC, ASameSizeCopyKeepsToThePictureAndTheClip)
{
    SourcePicture picture(&m_dc, 6, 6, kRed);
    CDC& source = picture.dc;
    source.SetPixel(1, 1, kBlue);
    source.SetPixel(4, 4, kGreen);

    // Over the bottom-right corner: the part that fits arrives.
    ASSERT_TRUE(m_dc.BitBlt(37, 27, 4, 4, &source, 1, 1, SRCCOPY));
    EXPECT_EQ(m_dc.GetPixel(37, 27), kBlue);
    EXPECT_EQ(m_dc.GetPixel(39, 29), kRed);
    EXPECT_EQ(m_dc.GetPixel(36, 27), kWhite);

    CRgn clip;
    ASSERT_TRUE(clip.CreateRectRgn(10, 10, 12, 12));
    m_dc.SelectClipRgn(&clip);
    // Copied to (9, 9) from (1, 1), the blue would land at (9, 9) and the green at (12, 12). The
    // clip lets through only 10..11.
    ASSERT_TRUE(m_dc.BitBlt(9, 9, 4, 4, &source, 1, 1, SRCCOPY));
    m_dc.SelectClipRgn(nullptr);
    EXPECT_EQ(m_dc.GetPixel(9, 9), kWhite) << "outside the clip";
    EXPECT_EQ(m_dc.GetPixel(10, 10), kRed);
    EXPECT_EQ(m_dc.GetPixel(11, 11), kRed);
    EXPECT_EQ(m_dc.GetPixel(12, 12), kWhite) << "outside the clip, where the green pixel would be";

    // A source rectangle that leaves the source still copies what lies in it.
    ASSERT_TRUE(m_dc.BitBlt(20, 20, 4, 4, &source, 4, 4, SRCCOPY));
    EXPECT_EQ(m_dc.GetPixel(20, 20), kGreen);
    EXPECT_EQ(m_dc.GetPixel(21, 21), kRed);
}

TEST_F(MemoryDC, ImageListCutsAStripAndDrawsWithTheMaskColourTransparent)
{
    // Two 4 x 4 images: a red one and a blue one, each with a white corner.
    CDC strip;
    CBitmap bitmap;
    strip.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&strip, 8, 4);
    CBitmap* old = strip.SelectObject(&bitmap);
    strip.FillSolidRect(0, 0, 4, 4, kRed);
    strip.FillSolidRect(4, 0, 4, 4, kBlue);
    strip.SetPixel(0, 0, kWhite);
    strip.SetPixel(4, 0, kWhite);
    // The bitmap is taken out of `strip` before the list reads it.
    strip.SelectObject(old);

    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2));
    // Add cuts the 8-wide strip into two 4-wide images and returns the index of the first: 0 the
    // first time, 2 the second.
    EXPECT_EQ(list.Add(&bitmap, kWhite), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_EQ(list.Add(&bitmap, kWhite), 2);

    m_dc.FillSolidRect(0, 0, 20, 10, kGreen);
    // The white corner of image 1 matches the mask colour, so the green beneath shows at (5, 5),
    // and the rest is blue.
    ASSERT_TRUE(list.Draw(&m_dc, 1, CPoint(5, 5), ILD_TRANSPARENT));
    EXPECT_EQ(m_dc.GetPixel(5, 5), kGreen);
    EXPECT_EQ(m_dc.GetPixel(6, 5), kBlue);
    EXPECT_EQ(m_dc.GetPixel(8, 8), kBlue);
    // Index 4 lies past the four images, 0..3.
    EXPECT_FALSE(list.Draw(&m_dc, 4, CPoint(0, 0), ILD_NORMAL));
    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(list.GetImageCount(), 3);

    CImageList unmasked;
    unmasked.Create(4, 4, ILC_COLOR24, 1, 1);
    unmasked.Add(&bitmap, kWhite);
    // Without ILC_MASK, the white corner is drawn as it is.
    unmasked.Draw(&m_dc, 0, CPoint(0, 0), ILD_NORMAL);
    EXPECT_EQ(m_dc.GetPixel(0, 0), kWhite);
}

} // namespace
