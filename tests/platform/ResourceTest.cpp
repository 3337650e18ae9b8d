/*
 * Checks that resources are looked up in the module whose handle is given, not across all modules.
 * Strings, dialogs, bitmaps and icons come from tables registered with RegisterResourceModule, and
 * the setup module stands in for the program's own. Before each test the fixture makes the setup
 * module both the instance handle and the resource handle, so lookups without a handle read from
 * it. The tests also cover language packs loaded from a folder, which replace only the entries
 * they carry; the fixed conversion from dialog units to pixels; icons with a fallback module; and
 * icon statics named by "#id" texts.
 */
#include "resources/setup/Resource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiInternal.h"
#include "platform/ui/IconInternal.h"
#include "platform/ui/LanguagePack.h"
#include "platform/ui/ResourceModule.h"
#include "resources/setup/SetupResources.h"
#include "tests/support/SuitePaths.h"

#include <QBuffer>
#include <QByteArray>
#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

// The bytes of a bitmap file used as the valid bitmap entry, together with its length.
extern const uint8_t test_fixture_icons_bmp[];
extern const size_t test_fixture_icons_bmp_size;

namespace
{

// Id 61592 also exists in the setup module with a different text, so the same id gives a different
// answer in each module.
const StringEntry kLibraryStrings[] = { { 61592, "library text" }, { 7, "seven" } };
const ResourceTables kLibrary { .moduleName = "TestLibrary", .strings = kLibraryStrings };

class Resources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_setup = SetupResourceModule();
        AfxSetInstanceHandle(m_setup);
        AfxSetResourceHandle(m_setup);
    }
    HINSTANCE m_setup = nullptr;
};

TEST_F(Resources, LookupIsPerModuleBecauseLibrariesReuseIds)
{
    HINSTANCE library = RegisterResourceModule(&kLibrary);
    ASSERT_NE(library, nullptr);
    // Registering the same tables again returns the same handle, and the module can also be found
    // by its name.
    EXPECT_EQ(RegisterResourceModule(&kLibrary), library);
    EXPECT_EQ(FindResourceModule("TestLibrary"), library);

    EXPECT_STREQ(FindStringResource(m_setup, 61592), "Do you like to confirm the new configuration?");
    EXPECT_STREQ(FindStringResource(library, 61592), "library text");
    EXPECT_EQ(FindStringResource(m_setup, 7), nullptr);
    // Id 7 exists only in the library, so loading it through the current setup handle gives an
    // empty string.
    EXPECT_EQ(LoadResourceString(7), "");
    {
        CResourceScope scope(library);
        EXPECT_EQ(LoadResourceString(7), "seven");
    }
    EXPECT_EQ(AfxGetResourceHandle(), m_setup);
}

TEST_F(Resources, LoadStringCutsToTheBuffer)
{
    char buffer[11];
    // The full text is longer (the language-pack test reads it whole), so 11 bytes hold the first
    // 10 characters plus the terminator, and the call returns 10.
    EXPECT_EQ(LoadString(m_setup, 61457, buffer, sizeof buffer), 10);
    EXPECT_STREQ(buffer, "Connection");
    // A missing id returns 0 and leaves an empty string in the buffer.
    EXPECT_EQ(LoadString(m_setup, 1, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    // A buffer of size zero gives 0.
    EXPECT_EQ(LoadString(m_setup, 61457, buffer, 0), 0);
}

TEST_F(Resources, DialogUnitsConvertWithTheFixedBaseUnit)
{
    // The cases fit x*1.5 and y*1.625, rounded half up. Right and bottom are converted from x+cx
    // and y+cy. So (1,1,1,1) gives right (1+1)*1.5=3, not 2+2, and (178,7,50,14) gives bottom
    // 21*1.625=34.125, which rounds to 34.
    struct Case {
        int x, y, cx, cy;
        RECT pixels;
    } cases[] = {
        { 0, 0, 4, 8, { 0, 0, 6, 13 } },
        { 178, 7, 50, 14, { 267, 11, 342, 34 } },
        { 1, 1, 1, 1, { 2, 2, 3, 3 } }, // 1.5 and 1.625 round up; 3 and 3.25 stay
        { -4, -8, 4, 8, { -6, -13, 0, 0 } },
    };
    for (const Case& c : cases) {
        RECT r {};
        MapDialogUnits(c.x, c.y, c.cx, c.cy, &r);
        EXPECT_EQ(r.left, c.pixels.left) << c.x;
        EXPECT_EQ(r.top, c.pixels.top) << c.y;
        EXPECT_EQ(r.right, c.pixels.right) << c.x;
        EXPECT_EQ(r.bottom, c.pixels.bottom) << c.y;
    }
}

TEST_F(Resources, LanguagePackReplacesWhatItCarries)
{
    // A folder that does not exist and an unknown pack name both give no module.
    EXPECT_EQ(LoadLanguagePack(suite::ProgramDir() + "/langpack-test/missing", "OstraCFGRes"), nullptr);
    EXPECT_EQ(LoadLanguagePack(suite::ProgramDir() + "/langpack-test", "NoSuchPack"), nullptr);

    HINSTANCE pack = LoadLanguagePack(suite::ProgramDir() + "/langpack-test", "OstraCFGRes");
    ASSERT_NE(pack, nullptr);
    AfxSetResourceHandle(pack);

    // The pack carries 61592 and replaces it. It lacks 61457, so the program's full text comes
    // through.
    EXPECT_EQ(LoadResourceString(61592), "Neue Konfiguration bestätigen?");
    EXPECT_EQ(LoadResourceString(61457), "Connection failed.");
    const DialogTemplate* about = FindDialogResource(AfxGetResourceHandle(), 328);
    ASSERT_NE(about, nullptr);
    EXPECT_STREQ(about->caption, "Info zu Pellmoor Tarnwick");
    EXPECT_NE(FindDialogResource(AfxGetResourceHandle(), 9001), nullptr);
    // The program's own module is untouched.
    EXPECT_STREQ(FindDialogResource(m_setup, 328)->caption, "About Pellmoor Tarnwick");
    EXPECT_EQ(FindDialogResource(m_setup, 9001), nullptr);
    // The setup handle is put back so the pack no longer answers lookups through the resource
    // handle.
    AfxSetResourceHandle(m_setup);
}

TEST_F(Resources, BitmapsComeFromTheirModule)
{
    const BitmapEntry bitmaps[] = { { 9147, { test_fixture_icons_bmp, test_fixture_icons_bmp_size } } };
    const uint8_t junk[] = { 1, 2, 3 };
    // Three bytes cannot be decoded as a bitmap, so loading from this module gives no bitmap.
    const BitmapEntry broken[] = { { 9147, junk } };
    static const ResourceTables good { .moduleName = "Icons", .bitmaps = bitmaps };
    static const ResourceTables bad { .moduleName = "Broken", .bitmaps = broken };
    HBITMAP bitmap = LoadBitmap(RegisterResourceModule(&good), 9147);
    ASSERT_NE(bitmap, nullptr);
    // The 32x16 fixture is checked at (5,5), which should be red, and (21,5), which should be
    // blue, so a row order read upside down would show here.
    EXPECT_EQ(bitmap->image.size(), QSize(32, 16));
    // Rows are stored bottom-up in the file; the red square is at the top left.
    EXPECT_EQ(FromQRgb(bitmap->image.pixel(5, 5)), RGB(255, 0, 0));
    EXPECT_EQ(FromQRgb(bitmap->image.pixel(21, 5)), RGB(0, 0, 255));
    DeleteObject(bitmap);
    EXPECT_EQ(LoadBitmap(RegisterResourceModule(&bad), 9147), nullptr);
    // The setup module has no bitmap 9147.
    EXPECT_EQ(LoadBitmap(m_setup, 9147), nullptr);
}

// A PNG of `side` x `side` pixels: the left half transparent, the right half red.
std::vector<uint8_t> HalfRedPng(int side)
{
    // The image starts fully transparent; for a side of 64, columns 32 to 63 become opaque red.
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < side; ++y)
        for (int x = side / 2; x < side; ++x)
            image.setPixel(x, y, qRgba(255, 0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded as PNG in memory, and its bytes become an icon entry's data.
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

TEST_F(Resources, IconsComeFromTheirModuleInTwoSizes)
{
    // The program's icon: both pictures, one shared handle however often it loads.
    HICON program = LoadIcon(m_setup, IDR_MAINFRAME);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->large.size(), QSize(kIconSize, kIconSize));
    EXPECT_EQ(program->small.size(), QSize(kSmallIconSize, kSmallIconSize));
    // Loading the same icon again returns the handle from the first load.
    EXPECT_EQ(LoadIcon(m_setup, IDR_MAINFRAME), program);
    EXPECT_NE(LoadIcon(m_setup, IDI_DIALUP), nullptr);
    EXPECT_EQ(LoadIcon(m_setup, 9128), nullptr);

    // Another size is scaled to the icon's; without a small picture the
    // large one serves reduced; a library's icon is not the program's.
    static const std::vector<uint8_t> png = HalfRedPng(64);
    static const IconEntry icons[] = { { IDR_MAINFRAME, png } };
    static const ResourceTables library { .moduleName = "IconLibrary", .icons = icons };
    HINSTANCE module = RegisterResourceModule(&library, m_setup);
    HICON own = LoadIcon(module, IDR_MAINFRAME);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, program);
    EXPECT_EQ(own->large.size(), QSize(kIconSize, kIconSize));
    EXPECT_EQ(own->small.size(), QSize(kSmallIconSize, kSmallIconSize));
    // The 64-pixel picture is scaled down for the small size: column 2 stays transparent and
    // column 13 is red.
    EXPECT_EQ(qAlpha(own->small.pixel(2, 8)), 0);
    EXPECT_EQ(own->small.pixel(13, 8), qRgba(255, 0, 0, 255));
    // What the library lacks comes from the module it falls back to.
    EXPECT_EQ(LoadIcon(module, IDI_DIALUP), LoadIcon(m_setup, IDI_DIALUP));

    // Bytes that are no image give no icon.
    const uint8_t junk[] = { 0x89, 'P', 'N', 'G', 0 };
    // These bytes do not decode as an image, so no icon is produced.
    static const IconEntry broken[] = { { 9128, junk } };
    static const ResourceTables bad { .moduleName = "BrokenIcons", .icons = broken };
    EXPECT_EQ(LoadIcon(RegisterResourceModule(&bad), 9128), nullptr);

    // Drawn, the transparent half leaves what lies under it.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 40, 40));
    dc.SelectObject(&bitmap);
    // The 40x40 bitmap is filled blue so that the transparent pixels show the blue underneath.
    dc.FillSolidRect(0, 0, 40, 40, RGB(0, 0, 255));
    EXPECT_TRUE(dc.DrawIcon(4, 4, own));
    EXPECT_FALSE(dc.DrawIcon(4, 4, nullptr));
    const QImage& drawn = *dc.GetTargetImage();
    // With the icon drawn at (4,4), column 6 lies in its transparent half, column 30 in its red
    // half, and column 37 past its right side.
    EXPECT_EQ(FromQRgb(drawn.pixel(6, 10)), RGB(0, 0, 255));
    EXPECT_EQ(FromQRgb(drawn.pixel(30, 10)), RGB(255, 0, 0));
    EXPECT_EQ(FromQRgb(drawn.pixel(37, 10)), RGB(0, 0, 255)) << "the icon ends at its side";
}

TEST_F(Resources, AnIconStaticShowsOnlyAnIconItsTextNames)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    // Only "#" followed by digits naming an icon the setup module has shows a picture. Without the
    // "#", with a non-digit, with nothing after the "#", with an empty text, or with an unknown
    // id, nothing shows.
    const struct {
        const char* text;
        bool shows;
    } cases[] = { { "#128", true }, { "#132", true }, { "#9128", false }, { "128", false }, { "#12x", false },
        { "#", false }, { "", false } };
    for (const auto& c : cases) {
        CStatic icon;
        const RECT rect { 10, 10, 70, 50 };
        ASSERT_TRUE(icon.Create(c.text, WS_CHILD | WS_VISIBLE | SS_ICON, rect, &parent, 1));
        const auto* label = qobject_cast<const QLabel*>(icon.GetWidget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(!label->pixmap().isNull(), c.shows) << c.text;
        // The icon takes its own size; without one the rectangle stays.
        EXPECT_EQ(label->size(), c.shows ? QSize(kIconSize, kIconSize) : QSize(60, 40)) << c.text;
        // The name text is never shown as text.
        EXPECT_TRUE(label->text().isEmpty()) << c.text;
        icon.DestroyWindow();
    }
    parent.DestroyWindow();
}

} // namespace
