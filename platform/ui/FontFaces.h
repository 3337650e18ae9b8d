// The fonts the program's face names are drawn with.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The installed families a face name is drawn with, the face's own first and
// then the one that has the Japanese glyphs: every face the program names
// answers to one font the suite installs, whatever the desktop prefers, so
// that texts take the room their templates give them everywhere. An empty or
// unknown face is the dialog face.
QStringList PinnedFamilies(const QString& face);
// The font of windows and text that name no font.
QFont PinnedDefaultFont();
// Makes the pinned default the application's font (once, when an
// application exists).
void PinApplicationFont();
