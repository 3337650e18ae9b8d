#include "platform/ui/ApplicationLook.h"

#include "platform/ui/FontFaces.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace
{

// The light colours the program paints its own backgrounds for (white views,
// the system's button face): a dark desktop scheme would put light text on
// them. These are the colours Qt gives a desktop with no theme.
QPalette OwnPalette()
{
    const QColor windowText = Qt::black;
    const QColor window(239, 239, 239);
    const QColor light = window.lighter(150);
    const QColor mid = window.darker(130);
    const QColor midLight = mid.lighter(110);
    const QColor base = Qt::white;
    const QColor dark = window.darker(150);
    const QColor darkDisabled = QColor(209, 209, 209).darker(110);
    const QColor text = Qt::black;
    const QColor highlight(48, 140, 198);
    const QColor highlightedText = Qt::white;
    const QColor disabledText(190, 190, 190);
    const QColor shadow = dark.darker(135);
    const QColor disabledShadow = shadow.lighter(150);
    QColor placeholder = text;
    placeholder.setAlpha(128);

    QPalette palette(windowText, window, light, dark, mid, text, base);
    palette.setBrush(QPalette::Midlight, midLight);
    palette.setBrush(QPalette::Button, window);
    palette.setBrush(QPalette::Shadow, shadow);
    palette.setBrush(QPalette::HighlightedText, highlightedText);
    palette.setBrush(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::Base, window);
    palette.setBrush(QPalette::Disabled, QPalette::Dark, darkDisabled);
    palette.setBrush(QPalette::Disabled, QPalette::Shadow, disabledShadow);
    palette.setBrush(QPalette::Active, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    palette.setBrush(QPalette::PlaceholderText, placeholder);
    return palette;
}

} // namespace

void KeepOwnLookBeforeApplication()
{
    QGuiApplication::setDesktopSettingsAware(false);
}

void PinApplicationLook()
{
    static bool pinned = false;
    if (pinned || !qApp)
        return;
    pinned = true;
    // A platform theme may name a style of its own, with its own metrics.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    QApplication::setPalette(OwnPalette());
    PinApplicationFont();
}
