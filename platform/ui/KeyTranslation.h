// Qt keys to the platform's virtual-key codes; for the layer's own code.
#pragma once

#include "platform/base/Types.h"

class QKeyEvent;

// The virtual key of a key event, 0 for keys the system has no code for.
UINT VirtualKeyOf(const QKeyEvent* event);

// The character a key press types, as WM_CHAR carries it: a printable
// character, '\b' for Backspace or '\r' for Return; 0 for a key that types
// none. Delete, the arrows and Ctrl shortcuts are keys only, whatever text
// Qt gives them (Delete comes with 0x7F, a shortcut with its letter).
UINT CharOfKey(const QKeyEvent* event);

// Notes a key message of a window for GetKeyState.
void NoteKeyMessage(UINT message, WPARAM vk);
