/*
 * Keeps one message state per thread, made on first use and found from any thread through a
 * registry keyed by the kernel thread id. The queue object on the thread dispatches three kinds of
 * Qt event: posted messages go to a window or the thread's sink, wake events run the sends other
 * threads wait on, and timer events go to the timer code. While messages are held, each arriving
 * event is swapped for a copy kept aside, and releasing requeues the copies at high priority.
 * Senders block on their own state's condition variable until the owner marks their item done.
 */
#include "platform/msg/ThreadState.h"

#include "platform/msg/WndBase.h"

#include "platform/msg/HeldMessages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <map>
#include <sys/syscall.h>
#include <unistd.h>

namespace msgcore
{

namespace
{

std::mutex g_registryMutex;
// Weak pointers: an entry does not keep a state alive, and FromThreadId gives null once the last
// owner has let go.
std::map<DWORD, std::weak_ptr<ThreadState>> g_registry;

// Ends the thread's state when the thread ends.
struct ThreadStateHolder {
    std::shared_ptr<ThreadState> state;
    ~ThreadStateHolder()
    {
        if (state)
            ThreadState::ReleaseCurrent();
    }
};

// Its destructor runs at thread exit, so every thread that used Current() is unregistered and shut
// down without an explicit call.
thread_local ThreadStateHolder t_holder;

class WakeEvent : public QEvent
{
public:
    WakeEvent()
        : QEvent(QEvent::Type(WakeEventType))
    {
    }
};

} // namespace

bool QueueObject::event(QEvent* e)
{
    // A held event is answered as handled; Qt then deletes the original while a copy waits in
    // m_held.
    if (m_state->Hold(e))
        return true;
    switch (int(e->type())) {
    case PostedMessageEventType: {
        auto* posted = static_cast<PostedMessageEvent*>(e);
        // A taken message keeps its data, because clearing release stops the destructor from
        // freeing it; an untaken one is freed when Qt deletes the event.
        if (DeliverPosted(posted->msg))
            posted->release = nullptr;
        return true;
    }
    case WakeEventType:
        m_state->ProcessIncomingSends();
        return true;
    case TimerEventType:
        DeliverTimerEvent(e);
        return true;
    default:
        return QObject::event(e);
    }
}

ThreadState::~ThreadState()
{
    for (QEvent* e : m_held)
        delete e;
}

bool ThreadState::Hold(QEvent* e)
{
    if (!holding)
        return false;
    QEvent* kept = nullptr;
    switch (int(e->type())) {
    case PostedMessageEventType: {
        // The message, its data and its place in the count of waiting ones
        // pass to the replacement.
        auto* posted = static_cast<PostedMessageEvent*>(e);
        auto* copy = new PostedMessageEvent(posted->msg, posted->release);
        // Moving the count pointer keeps the original's destructor from decrementing; a message
        // counted 1 stays at 1 until the copy is deleted.
        copy->waiting = std::move(posted->waiting);
        posted->release = nullptr;
        kept = copy;
        break;
    }
    case WakeEventType:
        kept = new WakeEvent;
        break;
    case TimerEventType:
        kept = CopyTimerEvent(e);
        break;
    default:
        return false;
    }
    m_held.push_back(kept);
    return true;
}

void ThreadState::ReleaseHeld()
{
    std::vector<QEvent*> held;
    // Emptied before reposting, so events that are held again during the loop start a fresh list.
    held.swap(m_held);
    QueueObject* queue = Queue();
    for (QEvent* e : held) {
        // Null once the state has shut down; deleting a kept message frees its data and drops it
        // from the waiting count.
        if (queue)
            QCoreApplication::postEvent(queue, e, Qt::HighEventPriority);
        else
            delete e;
    }
}

const std::shared_ptr<ThreadState>& ThreadState::Current()
{
    if (!t_holder.state) {
        auto id = DWORD(::syscall(SYS_gettid));
        t_holder.state = std::make_shared<ThreadState>(id);
        std::lock_guard<std::mutex> lock(g_registryMutex);
        g_registry[id] = t_holder.state;
    }
    return t_holder.state;
}

std::shared_ptr<ThreadState> ThreadState::FromThreadId(DWORD threadId)
{
    std::lock_guard<std::mutex> lock(g_registryMutex);
    auto it = g_registry.find(threadId);
    return it == g_registry.end() ? nullptr : it->second.lock();
}

void ThreadState::ReleaseCurrent()
{
    // Clearing the holder first lets the thread_local destructor find nothing to do after an early
    // release.
    std::shared_ptr<ThreadState> state = std::move(t_holder.state);
    if (!state)
        return;
    {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        auto it = g_registry.find(state->threadId);
        // Erases only its own entry, leaving alone a newer state registered under the same id.
        if (it != g_registry.end() && it->second.lock() == state)
            g_registry.erase(it);
    }
    state->Shutdown();
}

void ThreadState::Shutdown()
{
    // Timers go first because their QTimers are children of the queue object deleted below; kept
    // records would point at deleted timers.
    KillTimersOfThread(this);
    std::deque<SentItem*> pending;
    QueueObject* queue = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // From here Post and EnqueueSend refuse, and Queue() makes no new queue object.
        m_alive = false;
        pending.swap(m_incoming);
        queue = m_queue;
        m_queue = nullptr;
    }
    // Pending senders are released with their result still at its default of 0.
    for (SentItem* item : pending) {
        std::lock_guard<std::mutex> lock(item->sender->mutex);
        item->done = true;
        item->sender->cv.notify_all();
    }
    delete queue;
}

QueueObject* ThreadState::Queue()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!m_queue && m_alive) {
        // A thread not started by Qt gets its event dispatcher here, so
        // that timers and socket notifiers work on it before its loop runs.
        if (QCoreApplication::instance()) {
            QEventLoop ensureDispatcher;
        }
        m_queue = new QueueObject(this);
    }
    return m_queue;
}

bool ThreadState::HasQueue()
{
    std::lock_guard<std::mutex> lock(mutex);
    return m_queue != nullptr;
}

bool ThreadState::Post(QEvent* event, int priority)
{
    std::lock_guard<std::mutex> lock(mutex);
    // The event is deleted on refusal, so the caller gives up ownership either way.
    if (!m_alive || !m_queue) {
        delete event;
        return false;
    }
    if (int(event->type()) == PostedMessageEventType) {
        auto* posted = static_cast<PostedMessageEvent*>(event);
        // Counted before posting; the event's destructor decrements whether it is delivered or
        // dropped.
        posted->waiting = m_waitingPosts;
        ++*m_waitingPosts;
    }
    QCoreApplication::postEvent(m_queue, event, priority);
    return true;
}

bool ThreadState::EnqueueSend(SentItem* item)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!m_alive)
            return false;
        m_incoming.push_back(item);
        // With no queue object yet, only a WaitServingSends on this thread, woken by the notify
        // below, serves the item.
        if (m_queue)
            // Sent messages go ahead of posted ones, as the caller waits.
            QCoreApplication::postEvent(m_queue, new WakeEvent, Qt::HighEventPriority);
    }
    cv.notify_all();
    return true;
}

void ThreadState::ProcessIncomingSends()
{
    for (;;) {
        SentItem* item = nullptr;
        {
            // The lock is held only to pop, so the window procedure runs unlocked and other
            // threads can keep enqueuing.
            std::lock_guard<std::mutex> lock(mutex);
            if (m_incoming.empty())
                return;
            item = m_incoming.front();
            m_incoming.pop_front();
        }
        LRESULT result = 0;
        // A window no longer on this thread gets no call, and its sender receives 0.
        if (CWndBase* wnd = ObjectOnThisThread(item->hwnd))
            result = wnd->WindowProc(item->message, item->wParam, item->lParam);
        // A local copy keeps the sender's mutex alive, independent of the item the sender may free
        // once it sees done.
        std::shared_ptr<ThreadState> sender = item->sender;
        std::lock_guard<std::mutex> lock(sender->mutex);
        item->result = result;
        item->done = true;
        sender->cv.notify_all();
    }
}

bool ThreadState::WaitServingSends(
    const std::function<bool()>& ready, std::chrono::steady_clock::time_point deadline, bool infinite)
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        if (ready())
            return true;
        // Sends are served with the lock released, then ready() is checked again.
        if (!m_incoming.empty()) {
            lock.unlock();
            ProcessIncomingSends();
            lock.lock();
            continue;
        }
        if (infinite)
            cv.wait(lock);
        else if (cv.wait_until(lock, deadline) == std::cv_status::timeout)
            return ready();
    }
}

void ThreadState::Notify()
{
    std::lock_guard<std::mutex> lock(mutex);
    cv.notify_all();
}

bool DeliverPosted(MSG& msg)
{
    // A message with a window goes only to that window's object on this thread; false lets its
    // event free the carried data.
    if (msg.hwnd) {
        CWndBase* wnd = ObjectOnThisThread(msg.hwnd);
        if (!wnd)
            return false;
        wnd->WindowProc(msg.message, msg.wParam, msg.lParam);
        return true;
    }
    const std::shared_ptr<ThreadState>& state = ThreadState::Current();
    // WM_QUIT is recorded on the state, then ends the framework thread's run loop or, on the
    // application thread, the application's loop.
    if (msg.message == WM_QUIT) {
        state->quitPosted = true;
        state->quitCode = int(msg.wParam);
        if (state->runLoop)
            state->runLoop->exit(int(msg.wParam));
        else if (QCoreApplication::instance()
            && QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::exit(int(msg.wParam));
        return true;
    }
    if (!state->sink)
        return false;
    state->sink->OnThreadMessage(msg);
    return true;
}

} // namespace msgcore

void HoldThreadMessages(bool hold)
{
    // Only the calling thread's state changes; its queue object then diverts incoming events to
    // Hold.
    msgcore::ThreadState::Current()->holding = hold;
}

void ReleaseHeldMessages()
{
    msgcore::ThreadState::Current()->ReleaseHeld();
}
