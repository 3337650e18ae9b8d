// A blocking exchange of the application's thread (a device that takes the
// connection and does not answer) lasts up to minutes. One request at a
// time holds: no handler of the program runs meanwhile, so no second
// exchange starts and no window goes under this one. The person is not
// shut out for it:
// - what the windows last painted is put on the screen again, and the wait
//   cursor shows, so that what the screen lost comes back;
// - Escape, or the window manager's close of one of the windows, gives the
//   exchange up: its waits end as an exchange that failed, and the close
//   is carried out as any close once the window takes input again;
// - so does a click on a button the program named for it (its Exit): the
//   click is carried out then too. Every other click is dropped.
// - a line at the foot of the window says what the wait is for (the text
//   the waiting code gave) and that Escape gives it up.
//
// To see the keys and closes, the wait runs Qt's event processing itself
// every so often (timers and socket notices left out) under a filter that
// lets nothing reach the program: input is dropped, the window system's
// focus changes are not taken, socket notices are dropped (they come again
// while their socket is ready), the thread's own messages are kept by the
// message layer, and every other event (a timer's tick once) is kept and
// posted again, in its order, once the thread is back in an event loop
// (its dispatcher is about to block). Only Qt's queued calls, which it cannot copy, and its
// bookkeeping of objects run: the program queues none of its handlers so.
#include "platform/ui/BlockingWait.h"

#include "platform/ui/Wnd.h"

#include "platform/msg/HeldMessages.h"
#include "platform/msg/WinSock.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

namespace
{

constexpr qint64 kPaintEveryMs = 250;
constexpr qint64 kSayAfterMs = 300;
// Marks the buttons whose click gives a wait up.
constexpr char kEndsWaits[] = "endsBlockingWaits";

class WaitService : public QObject, public QAbstractNativeEventFilter
{
public:
    // One round of the wait: the events that came, then the windows' face.
    void Serve()
    {
        if (m_inRound)
            return;
        if (!m_waiting) {
            m_waiting = true;
            m_waitStarted.start();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_painted.invalidate();
        }
        qApp->installEventFilter(this);
        HoldThreadMessages(true);
        m_inRound = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
        m_inRound = false;
        HoldThreadMessages(false);
        qApp->removeEventFilter(this);
        SayWhatIsAwaited();
        // A few pictures a second do.
        if (m_painted.isValid() && !m_painted.hasExpired(kPaintEveryMs))
            return;
        m_painted.start();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowHandle())
                if (QBackingStore* store = top->backingStore())
                    store->flush(QRegion(top->rect()), top->windowHandle());
    }

    // The thread is back in an event loop: what was kept goes on.
    void Release()
    {
        if (m_inRound)
            return;
        if (m_waiting) {
            m_waiting = false;
            m_pressed = nullptr;
            delete m_said.data();
            ws::ResumeBlockingWaits();
            QApplication::restoreOverrideCursor();
            ReleaseHeldMessages();
            std::vector<Held> held;
            held.swap(m_held);
            for (Held& h : held)
                if (h.receiver)
                    QCoreApplication::postEvent(h.receiver, h.event.release(), Qt::HighEventPriority);
        }
        // A close or click waits while a modal window keeps its window
        // from input (the box that says the exchange failed).
        QWidget* modal = QApplication::activeModalWidget();
        if (m_close && (!modal || modal->windowHandle() == m_close)) {
            QPointer<QWindow> window = m_close;
            m_close = nullptr;
            QMetaObject::invokeMethod(
                window,
                [window] {
                    if (window)
                        window->close();
                },
                Qt::QueuedConnection);
        }
        if (m_click && (!modal || modal == m_click->window())) {
            QPointer<QAbstractButton> button = m_click;
            m_click = nullptr;
            QMetaObject::invokeMethod(
                button,
                [button] {
                    if (button && button->isEnabled() && button->isVisible())
                        button->click();
                },
                Qt::QueuedConnection);
        }
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (!m_inRound)
            return false;
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // Taken by the focus, so that no shortcut fires.
            e->accept();
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
                ws::AbandonBlockingWaits();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // Reach the windows first, which would pass them on.
            if (receiver->isWindowType())
                TakeClick(static_cast<QMouseEvent*>(e));
            return true;
        case QEvent::Close:
            // The window manager's close, which Qt gives only a window
            // that takes input.
            if (receiver->isWindowType()) {
                ws::AbandonBlockingWaits();
                m_close = static_cast<QWindow*>(receiver);
            }
            e->ignore();
            return true;
        case QEvent::Timer:
            // Kept once for each timer, as a busy thread sees it.
            for (const Held& h : m_held)
                if (h.receiver == receiver && h.event->type() == QEvent::Timer
                    && static_cast<QTimerEvent*>(h.event.get())->timerId()
                        == static_cast<QTimerEvent*>(e)->timerId())
                    return true;
            break;
        case QEvent::SockAct:
        case QEvent::SockClose:
            return true;
        case QEvent::MetaCall:
        // Qt's own bookkeeping of objects, which it expects done at once
        // and which may name objects that go before a later delivery.
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
        case QEvent::ChildRemoved:
        case QEvent::ParentAboutToChange:
        case QEvent::ParentChange:
        case QEvent::ThreadChange:
        case QEvent::PlatformSurface:
            return false;
        default:
            break;
        }
        // The message layer's own.
        if (e->type() >= QEvent::User)
            return false;
        if (dynamic_cast<QInputEvent*>(e))
            return true;
        // Kept only where Qt copies the event whole.
        std::unique_ptr<QEvent> copy(e->clone());
        const QEvent* made = copy.get();
        if (!made || typeid(*made) != typeid(*e))
            return false;
        m_held.push_back({ receiver, std::move(copy) });
        return true;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (!m_inRound || type != "xcb_generic_event_t")
            return false;
        // The activation stays where the program last saw it: its change
        // would reach the program's handlers at once.
        const uint8_t kind = static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f;
        return kind == XCB_FOCUS_IN || kind == XCB_FOCUS_OUT;
    }

private:
    // A line at the foot of the window the person looks at says what the
    // program waits for and that Escape gives it up; painted at once, as
    // nothing else of the program paints meanwhile.
    void SayWhatIsAwaited()
    {
        const QString text = QString::fromStdString(ws::BlockingWaitText());
        if (text.isEmpty()) {
            delete m_said.data();
            return;
        }
        QWidget* top = QApplication::activeWindow();
        if (!top || !top->isVisible())
            for (QWidget* candidate : QApplication::topLevelWidgets())
                if (candidate->isVisible() && !(candidate->windowFlags() & Qt::ToolTip)) {
                    top = candidate;
                    break;
                }
        // A wait of a moment passes unsaid.
        if (!top || !m_waitStarted.hasExpired(kSayAfterMs))
            return;
        if (m_said && m_said->window() == top && m_said->text() == text)
            return;
        delete m_said.data();
        m_said = new QLabel(text, top);
        m_said->setObjectName(QStringLiteral("blockingWaitText"));
        m_said->setWordWrap(true);
        m_said->setFrameShape(QFrame::Box);
        m_said->setMargin(4);
        m_said->setAutoFillBackground(true);
        QPalette colours = m_said->palette();
        colours.setColor(QPalette::Window, QColor(255, 255, 225));
        colours.setColor(QPalette::WindowText, Qt::black);
        m_said->setPalette(colours);
        const int width = std::max(top->width() - 8, 40);
        const int height = m_said->heightForWidth(width);
        m_said->setGeometry(4, LineTop(top, width, height), width, height);
        m_said->show();
        m_said->raise();
        m_said->repaint();
        m_painted.invalidate();
    }

    // The line stands at the window's foot, but above the push buttons it
    // would cover there (a page's OK, Cancel and Apply): they stay seen.
    static int LineTop(QWidget* top, int width, int height)
    {
        int y = std::max(top->height() - height - 4, 0);
        for (bool moved = true; moved && y > 0;) {
            moved = false;
            const QRect line(4, y, width, height);
            for (QPushButton* button : top->findChildren<QPushButton*>()) {
                if (!button->isVisibleTo(top))
                    continue;
                const QRect place(button->mapTo(top, QPoint(0, 0)), button->size());
                if (place.intersects(line)) {
                    y = std::max(place.top() - height - 2, 0);
                    moved = true;
                }
            }
        }
        return y;
    }

    // A press and release of the left button on one enabled button marked
    // to end waits.
    void TakeClick(const QMouseEvent* e)
    {
        if (e->button() != Qt::LeftButton)
            return;
        auto* button = qobject_cast<QAbstractButton*>(QApplication::widgetAt(e->globalPosition().toPoint()));
        if (!button || !button->property(kEndsWaits).toBool() || !button->isEnabled())
            button = nullptr;
        if (e->type() == QEvent::MouseButtonPress) {
            m_pressed = button;
            return;
        }
        if (button && button == m_pressed) {
            ws::AbandonBlockingWaits();
            m_click = button;
        }
        m_pressed = nullptr;
    }

    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    bool m_inRound = false;
    bool m_waiting = false;
    QElapsedTimer m_painted;
    QElapsedTimer m_waitStarted;
    std::vector<Held> m_held;
    QPointer<QWindow> m_close;
    QPointer<QAbstractButton> m_pressed;
    QPointer<QAbstractButton> m_click;
    QPointer<QLabel> m_said;
};

// Made with the application object, and gone with it.
QPointer<WaitService> g_service;

void ServeWindows()
{
    if (g_service)
        g_service->Serve();
}

} // namespace

void EndWaitsOnClick(CWnd* button)
{
    if (QWidget* widget = button ? button->GetWidget() : nullptr)
        widget->setProperty(kEndsWaits, true);
}

void ServeWindowsWhileWaiting(bool serve)
{
    if (!serve) {
        ws::SetBlockingWaitService(nullptr);
        if (g_service) {
            QCoreApplication::instance()->removeNativeEventFilter(g_service);
            delete g_service.data();
        }
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || g_service)
        return;
    g_service = new WaitService;
    g_service->setParent(app);
    app->installNativeEventFilter(g_service);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(app->thread()))
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, g_service,
            [service = g_service.data()] { service->Release(); });
    ws::SetBlockingWaitService(&ServeWindows);
}
