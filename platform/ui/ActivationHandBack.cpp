// The activation of a window that goes: the window system gives it to the
// window below, so that the keyboard is not lost with it. The window may
// have been about to take the activation when it went (a wait box shown and
// taken down before the events ran): the answer that comes after it went
// leaves no window active, and the window below takes it then.
#include "platform/ui/WndInternal.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace
{

// The window that takes the activation back, while the window system may
// still answer for the window that went.
QPointer<QWidget> g_handBackTo;

void TakeBack()
{
    QPointer<QWidget> next = g_handBackTo;
    g_handBackTo = nullptr;
    if (next && next->isVisible() && !QApplication::activeWindow() && !QApplication::activeModalWidget())
        ActivateTopLevel(next);
}

} // namespace

void HandActivationBack(QWidget* next)
{
    static bool watching = false;
    if (!watching && qApp) {
        watching = true;
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* focus) {
            if (!focus)
                TakeBack();
            else
                g_handBackTo = nullptr;
        });
    }
    g_handBackTo = next;
    // Once the events already on their way have run, the window that went
    // has no more say: the window below takes the activation if no window
    // has it, and no later change is taken for an answer about it.
    QTimer::singleShot(0, next, [] { QTimer::singleShot(0, qApp, TakeBack); });
}
