#include "platform/ui/FontFaces.h"

#include <QApplication>

namespace
{

// Installed by scripts/deps.sh. DejaVu Sans is the face the dialogs are laid
// out with; the Liberation fonts keep the widths of the faces they stand
// for, and the IPA fonts those of the Japanese faces.
constexpr char kDialogFamily[] = "DejaVu Sans";
constexpr char kJapaneseFamily[] = "IPAPGothic";

struct FacePin {
    const char* face; // UTF-8, as the program's code writes it
    const char* family;
};

const FacePin kPins[] = {
    { "MS Shell Dlg", kDialogFamily },
    { "MS Shell Dlg 2", kDialogFamily },
    { "MS Sans Serif", kDialogFamily },
    { "Tahoma", kDialogFamily },
    { "Arial", "Liberation Sans" },
    { "Times New Roman", "Liberation Serif" },
    { "Courier New", "Liberation Mono" },
    { "MS PGothic", "IPAPGothic" },
    { "MS UI Gothic", "IPAPGothic" },
    { "MS Gothic", "IPAGothic" },
    { "MS PMincho", "IPAPMincho" },
    { "MS Mincho", "IPAMincho" },
    { "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", "IPAPGothic" },
    { "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", "IPAGothic" },
    { "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE6\x98\x8E\xE6\x9C\x9D", "IPAPMincho" },
    { "\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D", "IPAMincho" },
};

} // namespace

QStringList PinnedFamilies(const QString& face)
{
    QString family = QString::fromLatin1(kDialogFamily);
    for (const FacePin& pin : kPins) {
        if (face.compare(QString::fromUtf8(pin.face), Qt::CaseInsensitive) == 0) {
            family = QString::fromUtf8(pin.family);
            break;
        }
    }
    QStringList families { family };
    if (family != QLatin1String(kJapaneseFamily))
        families << QString::fromLatin1(kJapaneseFamily);
    return families;
}

QFont PinnedDefaultFont()
{
    QFont font;
    font.setFamilies(PinnedFamilies(QString()));
    // The size the dialogs are laid out with, whatever the desktop's dpi.
    font.setPixelSize(12);
    return font;
}

void PinApplicationFont()
{
    static bool pinned = false;
    if (pinned || !qApp)
        return;
    pinned = true;
    QApplication::setFont(PinnedDefaultFont());
}
