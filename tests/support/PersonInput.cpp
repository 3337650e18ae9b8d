#include "tests/support/PersonInput.h"

#include "platform/ui/Dialog.h"
#include <QAbstractButton>

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <memory>

namespace person
{
namespace
{

// The top-level window a person sees `wnd` on, and the point in it.
QWindow* TopWindow(CWnd* wnd, CPoint client, QPoint* at)
{
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    if (!widget)
        return nullptr;
    QWidget* top = widget->window();
    if (!top->windowHandle())
        top->winId();
    CPoint screen = client;
    wnd->ClientToScreen(&screen);
    *at = top->mapFromGlobal(QPoint(screen.x, screen.y));
    return top->windowHandle();
}

QWindow* KeyWindow()
{
    if (QWindow* focus = QGuiApplication::focusWindow())
        return focus;
    QWidget* active = ActiveWindow();
    return active ? active->windowHandle() : nullptr;
}

QList<QWidget*> OpenModals()
{
    QList<QWidget*> modals;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowModality() != Qt::NonModal)
            modals << w;
    return modals;
}

} // namespace

CPoint Middle(CWnd* wnd)
{
    CRect rect;
    wnd->GetClientRect(&rect);
    return CPoint(rect.Width() / 2, rect.Height() / 2);
}

void Click(CWnd* wnd, CPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QPoint at;
    if (QWindow* window = TopWindow(wnd, client, &at))
        QTest::mouseClick(window, button, modifiers, at);
}

void DoubleClick(CWnd* wnd, CPoint client)
{
    QPoint at;
    if (QWindow* window = TopWindow(wnd, client, &at))
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
}

void Press(CWnd* wnd, CPoint client, Qt::MouseButton button)
{
    QPoint at;
    if (QWindow* window = TopWindow(wnd, client, &at))
        QTest::mousePress(window, button, Qt::NoModifier, at);
}

void MoveTo(CWnd* wnd, CPoint client)
{
    QPoint at;
    if (QWindow* window = TopWindow(wnd, client, &at))
        QTest::mouseMove(window, at);
}

void Release(CWnd* wnd, CPoint client, Qt::MouseButton button)
{
    QPoint at;
    if (QWindow* window = TopWindow(wnd, client, &at))
        QTest::mouseRelease(window, button, Qt::NoModifier, at);
}

void Drag(CWnd* wnd, CPoint from, CPoint to)
{
    Press(wnd, from);
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step)
        MoveTo(
            wnd, CPoint(from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps));
    Release(wnd, to);
}

void ClickWidget(QWidget* widget)
{
    if (widget)
        ClickWidget(widget, widget->rect().center());
}

void ClickWidget(QWidget* widget, QPoint at)
{
    QWidget* top = widget ? widget->window() : nullptr;
    if (top && top->windowHandle())
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
}

bool PressButton(const char* text)
{
    QWidget* window = ActiveWindow();
    if (!window)
        return false;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled()
            && button->text().remove('&') == QString::fromUtf8(text)) {
            ClickWidget(button);
            return true;
        }
    }
    return false;
}

void Wheel(
    CWnd* wnd, CPoint client, int notches, Qt::KeyboardModifiers modifiers, Qt::Orientation orientation)
{
    QPoint at;
    QWindow* window = TopWindow(wnd, client, &at);
    QWidget* top = wnd ? wnd->GetWidget()->window() : nullptr;
    if (!window || !top)
        return;
    // Keys held do not turn the wheel sideways; the window system reports
    // them beside the turn.
    const QPoint angle = orientation == Qt::Horizontal ? QPoint(notches * 120, 0) : QPoint(0, notches * 120);
    // The widget under the pointer takes the turn, and one that ignores it
    // passes it on to its parent, as Qt does with the window system's wheel
    // (a wheel event a program sends itself stops at the first widget).
    // A window under a modal one takes no wheel.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        QWidget* w = top;
        while (w && w != modal)
            w = w->parentWidget();
        if (!w)
            return;
    }
    QWidget* target = top->childAt(at);
    for (QWidget* w = target ? target : top; w; w = w->parentWidget()) {
        const QPointF local = w->mapFrom(top, QPointF(at));
        QWheelEvent event(local, QPointF(window->mapToGlobal(at)), QPoint(), angle, Qt::NoButton, modifiers,
            Qt::NoScrollPhase, false);
        event.setAccepted(true);
        QCoreApplication::sendEvent(w, &event);
        if (event.isAccepted() || w->isWindow())
            break;
    }
}

ScrollBarParts ScrollBar(CWnd* wnd, int nBar)
{
    ScrollBarParts parts;
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    if (!widget)
        return parts;
    const Qt::Orientation orientation = nBar == SB_VERT ? Qt::Vertical : Qt::Horizontal;
    for (QScrollBar* bar : widget->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->orientation() != orientation || !bar->isVisible())
            continue;
        // The parts as the style draws them, as the eye finds them.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.upsideDown = bar->invertedAppearance();
        auto part = [&](QStyle::SubControl control) {
            const QRect r = bar->style()
                                ->subControlRect(QStyle::CC_ScrollBar, &option, control, bar)
                                .translated(bar->pos());
            return CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        };
        parts.lineUp = part(QStyle::SC_ScrollBarSubLine);
        parts.lineDown = part(QStyle::SC_ScrollBarAddLine);
        parts.thumb = part(QStyle::SC_ScrollBarSlider);
        parts.bar = CRect(bar->x(), bar->y(), bar->x() + bar->width(), bar->y() + bar->height());
    }
    return parts;
}

namespace
{

// The text that comes with a key from the keyboard: Delete brings DEL
// (0x7F), Ctrl with a letter its control character and Shift a capital,
// which QTest's own texts leave out.
QString KeyText(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    if (letter && (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier))
        return QString(QChar(char16_t(1 + key - Qt::Key_A)));
    if (key == Qt::Key_Delete)
        return QString(QChar(char16_t(0x7F)));
    const char ascii = QTest::keyToAscii(key);
    if (!ascii)
        return QString();
    const QString text(QChar::fromLatin1(ascii));
    return letter && (modifiers & Qt::ShiftModifier) ? text.toUpper() : text;
}

} // namespace

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWindow* window = KeyWindow())
        QTest::sendKeyEvent(QTest::Click, window, key, KeyText(key, modifiers), modifiers);
}

void Type(const char* text)
{
    QWindow* window = KeyWindow();
    if (!window)
        return;
    const QString typed = QString::fromUtf8(text);
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        if (c.unicode() < 0x80) {
            QTest::keyClick(window, c.toLatin1());
            continue;
        }
        // A character of another keyboard layout or of an input method: a
        // key that gives the character, a surrogate pair as one.
        const QString character
            = c.isHighSurrogate() && i + 1 < typed.size() ? typed.mid(i++, 2) : QString(c);
        QTest::sendKeyEvent(QTest::Press, window, Qt::Key_unknown, character, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window, Qt::Key_unknown, character, Qt::NoModifier);
    }
}

void Paste(const char* text)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    QWindow* window = KeyWindow();
    if (!window)
        return;
    // Ctrl+V as a keyboard gives it: its text is the control character.
    const QString control(QChar(0x16));
    QTest::sendKeyEvent(QTest::Press, window, Qt::Key_V, control, Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Release, window, Qt::Key_V, control, Qt::ControlModifier);
}

namespace
{

QImage ScreenAt(CWnd* wnd, const CRect& screenRect)
{
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    if (!widget || !widget->screen())
        return QImage();
    // What the windows last put on the screen, not a fresh drawing: a part
    // that a window leaves unpainted shows what lay there before.
    QCoreApplication::processEvents();
    return widget->screen()
        ->grabWindow(0, screenRect.left, screenRect.top, screenRect.Width(), screenRect.Height())
        .toImage();
}

} // namespace

QImage Screen(CWnd* wnd)
{
    if (!wnd)
        return QImage();
    CRect rect;
    wnd->GetClientRect(&rect);
    wnd->ClientToScreen(&rect);
    return ScreenAt(wnd, rect);
}

QImage WindowScreen(CWnd* wnd)
{
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    if (!widget)
        return QImage();
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return ScreenAt(wnd, CRect(at.x(), at.y(), at.x() + widget->width(), at.y() + widget->height()));
}

QWidget* ActiveWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

std::string ModalCaption()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal->windowTitle().toStdString() : std::string();
}

CWnd* ModalWindow()
{
    // The window layer names a widget's window object in this property.
    QWidget* modal = QApplication::activeModalWidget();
    const QVariant owner = modal ? modal->property("platformWnd") : QVariant();
    return owner.isValid() ? reinterpret_cast<CWnd*>(owner.value<quintptr>()) : nullptr;
}

std::string BoxText()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box ? box->text().toStdString() : std::string();
}

bool ModalOpen()
{
    return !OpenModals().isEmpty();
}

namespace
{

// How long a step waits at most for what it waits for; far beyond what a
// loaded machine takes, and past the watchdogs' closing of a stuck window.
constexpr int kAwaitBoundMs = 30000;

bool HasKeyboard(QWidget* modal)
{
    return QGuiApplication::focusWindow() == modal->windowHandle();
}

// Whether what `await` waits for happened; `before` is the modal window that
// was on top when the step before acted (`hadBefore`: there was one).
bool Reached(Await await, const QPointer<QWidget>& before, bool hadBefore)
{
    QWidget* modal = QApplication::activeModalWidget();
    switch (await) {
    case Await::Ready:
        return !modal || HasKeyboard(modal);
    case Await::Modal:
        return modal && HasKeyboard(modal);
    case Await::NoModal:
        return !ModalOpen();
    case Await::Change:
        // With none on top before, there is nothing to change: as Ready.
        return (!hadBefore || before.isNull() || modal != before.data()) && (!modal || HasKeyboard(modal));
    }
    return true;
}

// Runs `step` once `await` is reached, looking again as the loop runs.
void WhenReached(Await await, QPointer<QWidget> before, bool hadBefore, std::function<void()> step,
    QDeadlineTimer deadline)
{
    if (Reached(await, before, hadBefore) || deadline.hasExpired()) {
        step();
        return;
    }
    QTimer::singleShot(10, qApp, [=] { WhenReached(await, before, hadBefore, step, deadline); });
}

// Arms `step` to wait for `await` from the state of the windows now; a step
// that waits for a moment starts looking after `moment` milliseconds.
void Arm(Await await, int moment, std::function<void()> step)
{
    QWidget* top = QApplication::activeModalWidget();
    const QPointer<QWidget> before(top);
    QTimer::singleShot(await == Await::Ready ? moment : 0, qApp,
        [=] { WhenReached(await, before, top != nullptr, step, QDeadlineTimer(kAwaitBoundMs)); });
}

} // namespace

void Then(std::vector<Step> steps)
{
    auto queue = std::make_shared<std::vector<Step>>(std::move(steps));
    auto next = std::make_shared<std::function<void(size_t)>>();
    // The chain is held only by its armed timers, never by itself: a step
    // still waiting when the test ends goes with the application's timers.
    std::weak_ptr<std::function<void(size_t)>> self = next;
    *next = [queue, self](size_t index) {
        if (index >= queue->size())
            return;
        // The next step is armed first: it then runs in the loop of a dialog
        // this step opens, and sees what this step's input changed.
        if (index + 1 < queue->size())
            Arm((*queue)[index + 1].await, 40, [next = self.lock(), index] { (*next)(index + 1); });
        (*queue)[index].act();
    };
    if (!queue->empty())
        Arm(queue->front().await, 0, [next] { (*next)(0); });
}

struct ModalWatchdog::Timer {
    QTimer timer;
    QPointer<QWidget> seen; // the modal window on top at the last look
    QElapsedTimer since; // since it came on top
};

ModalWatchdog::ModalWatchdog(int seconds)
    : m_timer(new Timer)
{
    QObject::connect(&m_timer->timer, &QTimer::timeout, [this, seconds] {
        QWidget* top = QApplication::activeModalWidget();
        if (top != m_timer->seen) {
            m_timer->seen = top;
            m_timer->since.start();
            return;
        }
        if (!top || m_timer->since.elapsed() < seconds * 1000)
            return;
        m_closed.push_back(top->windowTitle().toStdString());
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
        else
            top->close();
        m_timer->since.start();
    });
    m_timer->timer.start(200);
}

ModalWatchdog::~ModalWatchdog()
{
    delete m_timer;
}

RealModalLoops::RealModalLoops()
{
    // The program's services are installed as a set; only the loop and the
    // boxes are kept, the menu and file choosers go back to what they were.
    IPopupMenuChooser* menus = InstallService<IPopupMenuChooser>(nullptr);
    IFileChooser* files = InstallService<IFileChooser>(nullptr);
    m_runner = InstallService<IModalDialogRunner>(nullptr);
    m_boxes = InstallService<IMessageBoxPresenter>(nullptr);
    InstallWidgetServices();
    InstallService<IPopupMenuChooser>(menus);
    InstallService<IFileChooser>(files);
}

RealModalLoops::~RealModalLoops()
{
    InstallService<IModalDialogRunner>(m_runner);
    InstallService<IMessageBoxPresenter>(m_boxes);
}

void Settle()
{
    QElapsedTimer since;
    since.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (since.elapsed() < 60);
}

} // namespace person
