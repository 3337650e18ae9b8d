/*
 * Maps Qt key events to the platform's virtual-key codes and to the character a WM_CHAR would
 * carry. VirtualKeyOf converts letters, digits and F1 to F24 by offset and names every other known
 * key one by one. CharOfKey drops Ctrl shortcuts, keeps Backspace and Return as control characters
 * and otherwise takes the event's text when it is a single non-control character.
 */
#include "platform/ui/KeyTranslation.h"

#include "platform/ui/WindowStyles.h"

#include <QKeyEvent>

UINT VirtualKeyOf(const QKeyEvent* event)
{
    int key = event->key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return UINT(key); // same codes as upper-case ASCII and digits
    // The F keys run in one block in both code sets, so F5 becomes VK_F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + UINT(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab, but it is still the Tab key.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

UINT CharOfKey(const QKeyEvent* event)
{
    // Ctrl with Alt is AltGr, which types characters.
    const Qt::KeyboardModifiers held = event->modifiers();
    if ((held & Qt::ControlModifier) && !(held & Qt::AltModifier))
        return 0;
    // Backspace and Return are settled before the text is read, so their WM_CHAR values do not
    // depend on what text Qt attaches.
    if (event->key() == Qt::Key_Backspace)
        return '\b';
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return '\r';
    const QString text = event->text();
    // No text, text of more than one unit, or a control character such as Delete's 0x7F types
    // nothing.
    if (text.size() != 1 || text[0].category() == QChar::Other_Control)
        return 0;
    return text[0].unicode();
}
