// Input that opens and closes modal windows, given as a person gives it and
// run in the real modal loop: a dialog opened from a press or a key handler
// takes clicks and keys, a dialog opened over another modal dialog gives the
// keyboard back to that dialog, a static reports its click when the
// button comes up, frames and group boxes let clicks through to what lies
// under them, and a key that a message box takes reaches no window under it.
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ResourceModule.h"
#include "tests/support/PersonInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

namespace
{

enum : int {
    IDD_ASK = 600,
    IDD_PANEL = 601,
    IDC_LABEL = 1101,
    IDC_PICTURE = 1102,
    IDC_FRAME = 1103,
    IDC_GROUP = 1104,
    IDC_TEXT = 1105,
    IDC_UNDER = 1106,
    IDC_ASK_PICTURE = 1107,
};

// What the "Ask" dialog answers when its picture is clicked.
constexpr INT_PTR kPictureAnswer = 7;

const DialogControl kAsk[] = {
    { IDOK, WC_BUTTON, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 40, 50, 14 },
    { IDCANCEL, WC_BUTTON, "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 70, 40, 50, 14 },
    { IDC_ASK_PICTURE, WC_STATIC, "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, 10, 5, 40, 20 },
};

// A dialog that a click on its picture ends too.
class CAskDlg : public CDialog
{
public:
    explicit CAskDlg(CWnd* pParent)
        : CDialog(IDD_ASK, pParent)
    {
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == IDC_ASK_PICTURE && HIWORD(wParam) == STN_CLICKED) {
            EndDialog(int(kPictureAnswer));
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};
// Clickable statics, and a frame, a group box and a plain text over a
// window made before them.
const DialogControl kPanel[] = {
    { IDC_LABEL, WC_STATIC, "Click me", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 10, 10, 60, 12 },
    { IDC_PICTURE, WC_STATIC, "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, 80, 10, 40, 20 },
    { IDC_FRAME, WC_STATIC, "", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME | SS_SUNKEN, 5, 40, 60, 60 },
    { IDC_GROUP, WC_BUTTON, "Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 70, 40, 60, 60 },
    { IDC_TEXT, WC_STATIC, "Text", WS_CHILD | WS_VISIBLE, 135, 40, 40, 60 },
};
const DialogTemplate kDialogs[] = {
    { IDD_ASK, "Ask", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 130, 60, kAsk },
    { IDD_PANEL, "Panel", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 180, 110, kPanel },
};
const ResourceTables kTables { .moduleName = "ModalInputTest", .dialogs = kDialogs };

// A window that opens the "Ask" dialog from its left press (holding the
// mouse capture, as a window that tracks a drag does) or from a key, and
// counts what reaches it.
class CHostWnd : public CWnd
{
public:
    std::vector<INT_PTR> answers;
    int presses = 0;
    int returns = 0;
    bool askOnPress = false;
    bool askOnKey = false;
    bool boxOnPress = false;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
            ++returns;
        return CWnd::PreTranslateMessage(pMsg);
    }

protected:
    void OnLButtonDown(UINT, CPoint)
    {
        ++presses;
        SetCapture();
        if (askOnPress)
            Ask();
        if (boxOnPress)
            AfxMessageBox("Connection failed.");
    }
    void OnLButtonUp(UINT, CPoint)
    {
        if (GetCapture() == this)
            ReleaseCapture();
    }
    void OnKeyDown(UINT nChar, UINT, UINT)
    {
        if (askOnKey && nChar == 'A')
            Ask();
    }
    DECLARE_MESSAGE_MAP()

private:
    void Ask()
    {
        CAskDlg ask(this);
        answers.push_back(ask.DoModal());
    }
};

BEGIN_MESSAGE_MAP(CHostWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

// The panel counts the clicks its statics report.
class CPanelDlg : public CDialog
{
public:
    CPanelDlg()
        : CDialog(IDD_PANEL)
    {
    }
    std::vector<int> clicked;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == STN_CLICKED)
            clicked.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
};

// The window under the frames: it counts the presses that reach it.
class CUnderWnd : public CWnd
{
public:
    int presses = 0;

protected:
    void OnLButtonDown(UINT, CPoint) { ++presses; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUnderWnd, CWnd)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class ModalInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(RegisterResourceModule(&kTables));
        ASSERT_TRUE(m_host.CreateEx(
            0, nullptr, "Host", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
        m_host.SetFocus();
        person::Settle();
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        AfxSetResourceHandle(m_previous);
    }
    static void ClickOn(CWnd* dialog, int id)
    {
        CWnd* control = dialog ? dialog->GetDlgItem(id) : nullptr;
        ASSERT_NE(control, nullptr) << id;
        person::Click(control, person::Middle(control));
    }

    HINSTANCE m_previous = nullptr;
    person::RealModalLoops m_realLoops;
    CHostWnd m_host;
};

TEST_F(ModalInput, ADialogOpenedFromAPressOrAKeyTakesClicksAndKeys)
{
    // Each way of opening, and each way of closing: OK, Cancel and a
    // picture of the dialog clicked, Escape pressed.
    const struct {
        const char* name;
        std::function<void()> close;
        INT_PTR answer;
    } closings[] = {
        { "OK", [] { ClickOn(person::ModalWindow(), IDOK); }, IDOK },
        { "Cancel", [] { ClickOn(person::ModalWindow(), IDCANCEL); }, IDCANCEL },
        { "Escape", [] { person::Key(Qt::Key_Escape); }, IDCANCEL },
        { "its picture", [] { ClickOn(person::ModalWindow(), IDC_ASK_PICTURE); }, kPictureAnswer },
    };
    const struct {
        const char* name;
        bool* flag;
        std::function<void()> open;
    } openings[] = {
        { "press", &m_host.askOnPress, [this] { person::Click(&m_host, CPoint(20, 20)); } },
        { "key", &m_host.askOnKey, [] { person::Key(Qt::Key_A); } },
    };
    for (const auto& opening : openings) {
        *opening.flag = true;
        for (const auto& closing : closings) {
            SCOPED_TRACE(std::string(opening.name) + ", closed by " + closing.name);
            m_host.answers.clear();
            person::ModalWatchdog watchdog(5);
            std::string caption;
            person::Then({ [&] {
                caption = person::ModalCaption();
                closing.close();
            } });
            opening.open();
            person::Settle();
            EXPECT_EQ(caption, "Ask");
            EXPECT_TRUE(watchdog.Closed().empty()) << "the dialog took no input";
            EXPECT_EQ(m_host.answers, std::vector<INT_PTR> { closing.answer });
            EXPECT_FALSE(person::ModalOpen());
        }
        *opening.flag = false;
    }
    // The window underneath takes clicks again.
    const int presses = m_host.presses;
    person::Click(&m_host, CPoint(30, 30));
    EXPECT_EQ(m_host.presses, presses + 1);
}

// A dialog opened over another modal dialog, without an owner or owned by
// the window under that dialog (which that dialog keeps from input), gives
// the keyboard back to the dialog it was opened over.
TEST_F(ModalInput, ADialogOpenedOverAnotherModalDialogGivesItTheKeyboardBack)
{
    const struct {
        const char* name;
        CWnd* owner;
    } owners[] = { { "no owner", nullptr }, { "the window under the dialog", &m_host } };
    m_host.askOnKey = true;
    for (const auto& owner : owners) {
        SCOPED_TRACE(owner.name);
        m_host.answers.clear();
        person::ModalWatchdog watchdog(5);
        QPointer<QWidget> outer;
        bool keyboardBack = false;
        bool done = false;
        person::Then({
            [&] {
                outer = QApplication::activeModalWidget();
                CAskDlg inner(owner.owner);
                inner.DoModal();
            },
            person::WhenChanged([] { person::Key(Qt::Key_Escape); }),
            // The dialog under it has the keyboard again: a person's key goes
            // there.
            person::WhenChanged([&] {
                keyboardBack = outer && QGuiApplication::focusWindow() == outer->windowHandle();
                person::Key(Qt::Key_Escape);
            }),
            [&] { done = true; },
        });
        m_host.SetFocus();
        person::Key(Qt::Key_A);
        ASSERT_TRUE(PumpMessagesUntil([&] { return done; }, 60000));
        EXPECT_TRUE(keyboardBack);
        EXPECT_TRUE(watchdog.Closed().empty()) << "a dialog took no Escape";
        EXPECT_EQ(m_host.answers, std::vector<INT_PTR> { IDCANCEL });
        EXPECT_FALSE(person::ModalOpen());
    }
}

TEST_F(ModalInput, AKeyThatClosesAMessageBoxReachesNothingUnderIt)
{
    m_host.boxOnPress = true;
    person::ModalWatchdog watchdog(5);
    std::string text;
    person::Then({ [&] {
        text = person::BoxText();
        person::Key(Qt::Key_Return);
    } });
    person::Click(&m_host, CPoint(20, 20));
    person::Settle();
    EXPECT_EQ(text, "Connection failed.");
    EXPECT_TRUE(watchdog.Closed().empty()) << "the box took no Return";
    EXPECT_EQ(m_host.returns, 0) << "the Return went on to the window under the box";
}

TEST_F(ModalInput, StaticsReportClicksOnReleaseAndFramesLetClicksThrough)
{
    // A window made before the frames, lying under them.
    CPanelDlg panel;
    ASSERT_TRUE(panel.Create(IDD_PANEL, &m_host));
    CUnderWnd under;
    CRect room;
    panel.GetClientRect(&room);
    ASSERT_TRUE(under.Create(
        nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 50, room.right, room.bottom), &panel, IDC_UNDER));
    // Qt stacks the later sibling on top: put the window under everything.
    under.GetWidget()->lower();
    person::Settle();

    for (int id : { IDC_LABEL, IDC_PICTURE }) {
        SCOPED_TRACE(id);
        CWnd* control = panel.GetDlgItem(id);
        ASSERT_NE(control, nullptr);
        panel.clicked.clear();
        person::Press(control, person::Middle(control));
        EXPECT_TRUE(panel.clicked.empty()) << "a press alone is no click";
        person::Release(control, person::Middle(control));
        EXPECT_EQ(panel.clicked, std::vector<int> { id });
        // Pressed over it and let go elsewhere: no click.
        panel.clicked.clear();
        person::Press(control, person::Middle(control));
        CRect rect;
        control->GetClientRect(&rect);
        person::Release(control, CPoint(rect.right + 30, rect.bottom + 30));
        EXPECT_TRUE(panel.clicked.empty());
    }

    for (int id : { IDC_FRAME, IDC_GROUP, IDC_TEXT }) {
        SCOPED_TRACE(id);
        CWnd* control = panel.GetDlgItem(id);
        ASSERT_NE(control, nullptr);
        const int presses = under.presses;
        person::Click(control, person::Middle(control));
        EXPECT_EQ(under.presses, presses + 1) << "the click reached the window under it";
    }
    panel.DestroyWindow();
}

} // namespace
