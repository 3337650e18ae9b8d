// Input as a person gives it. The mouse acts on a top-level window at a
// position and the keyboard on the window that has the focus; Qt's own
// delivery decides which control takes it, with its hit testing, mouse grabs,
// modal windows and overlapping windows, as for the window system's events.
// What happened is read off the screen or from what a device received.
#pragma once

#include "platform/base/Services.h"
#include "platform/ui/Wnd.h"

#include <QImage>
#include <QPoint>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace person
{

// The middle of the window's client area, in client coordinates.
CPoint Middle(CWnd* wnd);

// A press and release of `button` at a point of `wnd`'s client area (a point
// outside it is fine: the input goes to whatever lies there).
void Click(CWnd* wnd, CPoint client, Qt::MouseButton button = Qt::LeftButton,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void DoubleClick(CWnd* wnd, CPoint client);
void Press(CWnd* wnd, CPoint client, Qt::MouseButton button = Qt::LeftButton);
// A move with whatever buttons are held.
void MoveTo(CWnd* wnd, CPoint client);
void Release(CWnd* wnd, CPoint client, Qt::MouseButton button = Qt::LeftButton);
// Press at `from`, moves in steps to `to`, release there.
void Drag(CWnd* wnd, CPoint from, CPoint to);
// A click in the middle of a widget, at its place in its window.
void ClickWidget(QWidget* widget);
// A click at a point of a widget (in its own coordinates), at its place in
// its window; for the parts of a control that have no window object, such
// as the entries of a drop-down list.
void ClickWidget(QWidget* widget, QPoint at);
// Clicks the shown, enabled push button of the active window whose text is
// `text` (without its '&'); false when there is none.
bool PressButton(const char* text);

// Turns the wheel by `notches` (positive: away from the person, or to the
// left for a sideways turn of a tilt wheel or touchpad) with the pointer at
// the point, with keys such as Shift held.
void Wheel(CWnd* wnd, CPoint client, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
    Qt::Orientation orientation = Qt::Vertical);

// Where the parts of a window's scroll bar (SB_HORZ or SB_VERT) show, in the
// window's client coordinates (the bars lie outside the client area): the
// arrow at the start (left or top), the arrow at the end, the thumb and the
// whole bar. All empty while the bar does not show.
struct ScrollBarParts {
    CRect lineUp, lineDown, thumb, bar;
};
ScrollBarParts ScrollBar(CWnd* wnd, int nBar);

// A key pressed and released in the window that has the keyboard focus,
// with the text a keyboard gives with it.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Text typed into the window that has the keyboard focus (UTF-8; letters of
// any script, as a keyboard layout or an input method gives them).
void Type(const char* text);
// Text put on the clipboard and pasted with Ctrl+V into the window that has
// the keyboard focus.
void Paste(const char* text);

// The window's client area as the screen shows it now, with whatever lies
// over it and whatever its window left unpainted.
QImage Screen(CWnd* wnd);
// The same of the whole window, its scroll bars and border included.
QImage WindowScreen(CWnd* wnd);

// The window the keyboard goes to (a modal dialog or message box while one
// is open), or null.
QWidget* ActiveWindow();
// The caption of the modal window that is open now ("" when none).
std::string ModalCaption();
// The window object of the modal dialog that has the keyboard now, or null
// (a message box has none).
CWnd* ModalWindow();
// The text of the message box that is open now ("" when none).
std::string BoxText();
// Whether a modal dialog or message box is open.
bool ModalOpen();

// What a step of Then waits for before it acts.
enum class Await {
    // A moment, and then that the modal window open, if any, has the
    // keyboard.
    Ready,
    // A modal window open that has the keyboard: the one the step before
    // opened.
    Modal,
    // No modal window open.
    NoModal,
    // Another window on top than the modal one on top when the step before
    // acted (that one closed, or another came over it), which has the
    // keyboard when it is a modal one: what the step before's input did to
    // the window. As Ready when no modal window was on top.
    Change,
};

// A step of Then: what a person does once what it waits for happened.
struct Step {
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&>>>
    Step(F act, Await await = Await::Ready)
        : act(std::move(act))
        , await(await)
    {
    }
    std::function<void()> act;
    Await await;
};

inline Step WhenModal(std::function<void()> act)
{
    return Step(std::move(act), Await::Modal);
}
inline Step WhenNoModal(std::function<void()> act)
{
    return Step(std::move(act), Await::NoModal);
}
inline Step WhenChanged(std::function<void()> act)
{
    return Step(std::move(act), Await::Change);
}

// Runs `steps` one after the other, each once the event loop that is running
// then (the loop of a dialog the previous step opened, say) has taken up
// events again and what the step waits for happened. Arm it before the input
// that opens a modal window: the steps then act inside that window's own
// loop, as a person would. A step whose wait lasts beyond a generous bound
// acts anyway, so that a window that never comes or never goes fails the
// test instead of hanging it.
void Then(std::vector<Step> steps);

// While it lives, a modal window that stays on top for `seconds` is closed,
// so that a window that takes no input fails the test instead of hanging
// it. Gives the captions of the windows it had to close.
class ModalWatchdog
{
public:
    explicit ModalWatchdog(int seconds = 10);
    ~ModalWatchdog();
    const std::vector<std::string>& Closed() const { return m_closed; }

private:
    std::vector<std::string> m_closed;
    struct Timer;
    Timer* m_timer;
};

// The program's own modal loop and message boxes in place of the tests'
// stand-ins for as long as it lives, so that a dialog or box opened by input
// runs its real loop and takes input as a person gives it.
class RealModalLoops
{
public:
    RealModalLoops();
    ~RealModalLoops();
    RealModalLoops(const RealModalLoops&) = delete;
    RealModalLoops& operator=(const RealModalLoops&) = delete;

private:
    IModalDialogRunner* m_runner;
    IMessageBoxPresenter* m_boxes;
};

// Lets queued events and timers run for a moment.
void Settle();

} // namespace person
