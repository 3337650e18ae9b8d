// Every face name the program draws with is drawn with one installed font,
// whatever fonts the desktop prefers: text is as wide as in that font, the
// face names written in Japanese included, and so is the text of windows
// that name no font. The test runs once more under another desktop's font
// preferences (tests/OtherDesktopFonts.conf).
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>

namespace
{

// Latin letters and digits, and kana that only the Japanese fonts have.
constexpr char kSample[] = "HDD Enable 1.3.6.0 Wg \xE3\x82\xAB\xE3\x83\xA1\xE3\x83\xA9";

int InstalledWidth(const char* family, int pixels)
{
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixels);
    // The font itself, without the desktop's choice for what it lacks: the
    // kana of a Latin font come from the Japanese one.
    font.setFamilies({ QString::fromUtf8(family), QStringLiteral("IPAPGothic") });
    return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(kSample));
}

TEST(FontFaces, EachFaceIsDrawnWithTheFontInstalledForIt)
{
    const struct {
        const char* face;
        const char* installed;
    } cases[] = {
        { "MS Shell Dlg", "DejaVu Sans" },
        { "Tahoma", "DejaVu Sans" },
        { "", "DejaVu Sans" },
        { "Arial", "Liberation Sans" },
        { "Times New Roman", "Liberation Serif" },
        { "Courier New", "Liberation Mono" },
        // MS PGothic as the Japanese system names it.
        { "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF",
            "IPAPGothic" },
    };
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 10, 10));
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        CFont font;
        ASSERT_TRUE(font.CreateFont(-26, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, c.face));
        CFont* old = dc.SelectObject(&font);
        EXPECT_EQ(dc.GetTextExtent(kSample).cx, InstalledWidth(c.installed, 26))
            << "not drawn in " << c.installed;
        dc.SelectObject(old);
    }
    dc.SelectObject(oldBitmap);
}

TEST(FontFaces, AWindowThatNamesNoFontShowsTheDialogFont)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "Static", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr));
    const QFont shown = wnd.GetWidget()->font();
    EXPECT_EQ(
        QFontMetrics(shown).horizontalAdvance(QString::fromUtf8(kSample)), InstalledWidth("DejaVu Sans", 12));
    wnd.DestroyWindow();
}

} // namespace
