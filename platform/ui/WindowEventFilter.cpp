// Keys and focus changes of every window's widget, seen before Qt hands
// them on: keys go to PreTranslateMessage, focus changes become messages.
#include "platform/ui/WndInternal.h"

#include "platform/ui/KeyTranslation.h"
#include "platform/ui/TabOrder.h"

#include <QApplication>
#include <QKeyEvent>

namespace
{

// Controls whose value the wheel turns: the combo box's choice, a spin
// button's or a slider's number, a date or time, the calendar's month, the
// tab control's page.
bool WheelTurnsValue(WndKind kind)
{
    switch (kind) {
    case WndKind::ComboBox:
    case WndKind::Spin:
    case WndKind::Trackbar:
    case WndKind::DateTimePick:
    case WndKind::MonthCal:
    case WndKind::TabCtrl:
        return true;
    default:
        return false;
    }
}

// The wheel over such a control that does not hold the focus is the
// window's, which scrolls: a person who turns it to scroll a form past the
// control changes no value unseen.
bool PassWheelOn(QWidget* widget, QEvent* event)
{
    CWnd* wnd = WndOfWidget(widget);
    QWidget* own = wnd && wnd->m_hWnd ? wnd->GetWidget() : nullptr;
    // A window of the control's own (a list that drops down) keeps it.
    if (!own || own->isWindow() || widget->window() != own->window() || !WheelTurnsValue(KindOf(wnd)))
        return false;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == own || own->isAncestorOf(focus)))
        return false;
    // Ignored, the event goes on to the parent widgets.
    event->ignore();
    return true;
}

class WindowEventFilter : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QEvent::Type type = event->type();
        if (type == QEvent::Wheel) {
            auto* widget = qobject_cast<QWidget*>(watched);
            return widget && PassWheelOn(widget, event);
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusIn
            && type != QEvent::FocusOut)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        CWnd* wnd = widget ? FocusWndOfWidget(widget) : nullptr;
        if (!wnd || !wnd->m_hWnd)
            return false;
        if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            if (IsPassingFocus(widget, event))
                return false;
            // Only the control's own widget or its focus proxy speaks for it.
            QWidget* own = wnd->GetWidget();
            if (widget != own && widget != own->focusProxy() && widget->parentWidget() != own)
                return false;
            NotifyFocusChange(wnd, type == QEvent::FocusIn);
            return false;
        }
        // Keys reach parents of an unhandled receiver too; only the first counts.
        if (widget != QApplication::focusWidget() && QApplication::focusWidget())
            return false;
        // A key in a window of Qt's own (a message box, a menu, a list that
        // drops down) is that window's: it goes to none of the windows
        // under it.
        QWidget* top = widget->window();
        if (WndOfWidget(top) == nullptr || WndOfWidget(top)->GetWidget() != top)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        UINT vk = VirtualKeyOf(key);
        if (vk) {
            MSG msg { wnd->m_hWnd, type == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP, vk, 1, 0, { 0, 0 } };
            NoteKeyMessage(msg.message, vk);
            for (CWnd* w = wnd; w; w = w->GetParent()) {
                if (w->PreTranslateMessage(&msg))
                    return true;
                if (!wnd->m_hWnd)
                    return true; // the window went away while handling the key
            }
        }
        // Tab and Shift+Tab move between the controls, or go to the one
        // that asks for them; Qt's own focus chain knows neither the tab
        // stops nor what a control asks for.
        const Qt::KeyboardModifiers held = key->modifiers();
        if (type == QEvent::KeyPress && vk == VK_TAB && !(held & (Qt::ControlModifier | Qt::AltModifier))) {
            DialogTabKey(wnd, key->key() == Qt::Key_Backtab || (held & Qt::ShiftModifier));
            return true;
        }
        // A character typed into an edit (or into the combo that hands it to
        // its edit part) reaches the edit's window as WM_CHAR, whose default
        // handling enters it; a class may refuse it. Editing keys (Delete,
        // the arrows, Ctrl shortcuts) are the edit's own.
        const UINT typed = CharOfKey(key);
        QWidget* own = wnd->GetWidget();
        const bool typedIntoIt = own && (widget == own || widget == own->focusProxy());
        if (type == QEvent::KeyPress && typedIntoIt && KindOf(wnd) == WndKind::Edit && typed
            && typed != '\r') {
            wnd->SendMessage(WM_CHAR, WPARAM(typed), 1);
            return true;
        }
        return false;
    }
};

} // namespace

void InstallWindowEventFilter()
{
    static WindowEventFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new WindowEventFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}
