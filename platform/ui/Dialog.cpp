#include "platform/ui/Dialog.h"

#include "platform/base/Services.h"
#include "platform/msg/TerminationSignals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WndInternal.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

namespace
{

// The window object of a template control has the class of its control, so
// that code may treat GetDlgItem's answer as that class.
CWnd* NewControlObject(WndKind kind)
{
    switch (kind) {
    case WndKind::Button:
    case WndKind::CheckBox:
    case WndKind::RadioButton:
    case WndKind::GroupBox:
        return new CButton;
    case WndKind::Edit:
        return new CEdit;
    case WndKind::Static:
        return new CStatic;
    case WndKind::ComboBox:
        return new CComboBox;
    case WndKind::ListBox:
        return new CListBox;
    case WndKind::TabCtrl:
        return new CTabCtrl;
    case WndKind::IpAddress:
        return new CIPAddressCtrl;
    case WndKind::Spin:
        return new CSpinButtonCtrl;
    case WndKind::Trackbar:
        return new CSliderCtrl;
    case WndKind::MonthCal:
        return new CMonthCalCtrl;
    case WndKind::DateTimePick:
        return new CDateTimeCtrl;
    case WndKind::Surface:
        break;
    }
    return new CWnd;
}

// Whether no modal window keeps `window` from input: it is the modal window
// on top or one of that window's own windows.
bool TakesInput(QWidget* window)
{
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w = window; modal && w; w = w->parentWidget())
        if (w == modal)
            return true;
    return !modal;
}

// The window an ownerless dialog gets: the active top-level window of the
// program, else the main window.
CWnd* SafeOwner(QWidget* active)
{
    if (active) {
        CWnd* wnd = WndOfWidget(active);
        if (wnd && wnd->GetWidget() == active && wnd->GetSafeHwnd())
            return wnd;
    }
    CWnd* main = AfxGetMainWnd();
    return main && main->GetSafeHwnd() ? main : nullptr;
}

} // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate)
    , m_pParentWnd(pParentWnd)
    , m_nIDTemplate(nIDTemplate)
{
}

CDialog::~CDialog()
{
    if (m_pModalLoop)
        m_pModalLoop->quit();
}

const DialogTemplate* CDialog::FindTemplate() const
{
    return FindDialogResource(AfxGetResourceHandle(), m_nIDTemplate);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = m_nIDHelp = nIDTemplate;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    const DialogTemplate* t = FindTemplate();
    if (!t)
        return FALSE;
    return CreateFromTemplate(t, m_pParentWnd, (t->style & WS_CHILD) != 0);
}

BOOL CDialog::CreateFromTemplate(const DialogTemplate* t, CWnd* pParentWnd, bool child)
{
    RECT r {};
    MapDialogUnits(t->x, t->y, t->cx, t->cy, &r);
    DWORD style = t->style & ~WS_VISIBLE;
    if (child)
        style = (style | WS_CHILD) & ~WS_POPUP;
    else
        style &= ~WS_CHILD;
    m_bEnded = false;
    m_nModalResult = -1;
    if (!CreateEx(t->exStyle, "#32770", t->caption, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
            pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr))
        return FALSE;
    if (auto* surface = dynamic_cast<SurfaceWidget*>(GetWidget()))
        surface->SetBackground(GetSysColor(COLOR_BTNFACE));
    // Qt takes the modality of a window only when it is shown, and
    // OnInitDialog may show it: set before that, or the dialog stays
    // behind the modal window that opened it, out of reach of input.
    if (m_bModal && !child)
        GetWidget()->setWindowModality(Qt::ApplicationModal);
    for (const DialogControl& c : t->controls) {
        RECT cr {};
        MapDialogUnits(c.x, c.y, c.cx, c.cy, &cr);
        CWnd* control = NewControlObject(KindOfClass(c.className, c.style));
        control->m_bAutoDelete = TRUE;
        if (!control->CreateEx(c.exStyle, c.className, c.text, c.style | WS_CHILD, cr.left, cr.top,
                cr.right - cr.left, cr.bottom - cr.top, m_hWnd,
                reinterpret_cast<HMENU>(uintptr_t(UINT(c.id))))) {
            delete control;
            continue;
        }
        ApplyControlStyle(control);
        if ((c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && KindOf(control) == WndKind::Button && !m_nDefID)
            m_nDefID = c.id;
    }
    if (!child && !pParentWnd)
        CenterWindow();
    else if (!child)
        CenterWindow(pParentWnd);
    BOOL focusDefault = OnInitDialog();
    if (!m_hWnd)
        return FALSE;
    if (t->style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    // A dialog that lies inside another as a control of it (a property page,
    // a page's pane) and is made hidden leaves the focus where it is: the
    // keyboard never goes to a window no one sees.
    if (focusDefault && (!child || (t->style & WS_VISIBLE))) {
        // The first enabled tab stop takes the focus.
        for (QObject* o : GetWidget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            CWnd* c = w ? WndOfWidget(w) : nullptr;
            if (c && c != this && (c->GetStyle() & WS_TABSTOP) && c->IsWindowEnabled()) {
                c->SetFocus();
                break;
            }
        }
    }
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* t = FindTemplate();
    if (!t)
        return -1;
    m_bModal = true;
    // A dialog opened without an owner belongs to the window that is active
    // now (the last active popup of the main window, as the framework picks
    // an owner): a dialog opened from another dialog gives the keyboard back
    // to that one.
    const QPointer<QWidget> opener = QApplication::activeWindow();
    // That window owns it, as the framework gives an ownerless dialog one:
    // the desktop then keeps the dialog with its program (stacking, the
    // program's icon, the window switcher).
    if (!CreateFromTemplate(t, m_pParentWnd ? m_pParentWnd : SafeOwner(opener), false)) {
        m_bModal = false;
        return -1;
    }
    if (!m_bEnded) {
        ShowWindow(SW_SHOW);
        Service<IModalDialogRunner>().RunModalLoop(this);
    }
    // A runner that gives up without an end counts as Cancel.
    if (!m_bEnded)
        m_nModalResult = IDCANCEL;
    m_bModal = false;
    // The window that opened the dialog takes the keyboard back, as the
    // owner of a closed dialog does.
    QPointer<QWidget> owner = GetWidget() ? GetWidget()->parentWidget() : nullptr;
    if (!owner)
        owner = opener;
    const bool active = GetWidget() && GetWidget()->isActiveWindow();
    DestroyWindow();
    // An owner that a modal window still open keeps from input (the main
    // window under the dialog this one was opened over) cannot take the
    // keyboard: that modal window takes it, as the window system gives it to
    // the window that takes input when the owner is disabled.
    if (owner && !TakesInput(owner->window()))
        owner = QApplication::activeModalWidget();
    if (owner && owner->window()->isVisible() && active)
        ActivateTopLevel(owner->window());
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    if (m_pModalLoop)
        m_pModalLoop->quit();
    if (!m_bModal)
        ShowWindow(SW_HIDE);
}

void CDialog::RunModalLoopUntilEnded(CDialog* pDialog)
{
    // Once the program is to quit, no dialog waits for a person: it ends
    // as by Cancel.
    if (!pDialog || pDialog->m_bEnded || QuitRequested())
        return;
    ReleaseInputGrabs();
    QEventLoop loop;
    pDialog->m_pModalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    pDialog->m_pModalLoop = nullptr;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A modal dialog whose window goes (with the window that owns it) ends
    // its loop, as by Cancel.
    if (message == WM_NCDESTROY && m_pModalLoop)
        m_pModalLoop->quit();
    // A dialog that the screen keeps smaller than its layout (a wide one at
    // a large scale) scrolls its controls as the main window scrolls its
    // panes: its own bars and the wheel move them, before its own handlers
    // (a slider's WM_HSCROLL names its control).
    if (!(GetStyle() & WS_CHILD)) {
        bool moved = false;
        if (((message == WM_VSCROLL || message == WM_HSCROLL) && lParam == 0)
            || (message == WM_MOUSEWHEEL && (GetStyle() & WS_VSCROLL))) {
            if (LayoutScrollMessage(this, message, wParam, lParam, &moved)) {
                if (moved)
                    ShowLayoutPart(this);
                return 0;
            }
        }
        if (message == WM_SIZE) {
            const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
            // A bar that comes or goes sizes the client again, inside this.
            if (!m_bFittingBars) {
                m_bFittingBars = true;
                FitLayoutScrollBars(this);
                m_bFittingBars = false;
            }
            ShowLayoutPart(this);
            return result;
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    if (lpRect)
        MapDialogUnits(
            lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, lpRect);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl)
        return;
    pWndCtrl->SetFocus();
    if (KindOf(pWndCtrl) == WndKind::Edit)
        pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnCmdMsg(nID, nCode, wParam, lParam, pResult))
        return TRUE;
    // OK and Cancel end the dialog unless the message map took them.
    if (nCode == int(BN_CLICKED) || nCode == CN_COMMAND) {
        if (nID == UINT(IDOK)) {
            OnOK();
            return TRUE;
        }
        if (nID == UINT(IDCANCEL)) {
            OnCancel();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Return and Escape belong to a top-level dialog: default button and Cancel.
    if (pMsg->message != WM_KEYDOWN || (GetStyle() & WS_CHILD))
        return FALSE;
    if (pMsg->wParam == VK_ESCAPE) {
        SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), WORD(BN_CLICKED)));
        return TRUE;
    }
    if (pMsg->wParam == VK_RETURN) {
        CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
        // A focused push button is the one Return presses.
        if (focus && KindOf(focus) == WndKind::Button) {
            focus->SendMessage(BM_CLICK);
            return TRUE;
        }
        UINT id = m_nDefID ? m_nDefID : UINT(IDOK);
        CWnd* button = GetDlgItem(int(id));
        if (button && !button->IsWindowEnabled())
            return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), WORD(BN_CLICKED)),
            reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
        return TRUE;
    }
    return FALSE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case DM_GETDEFID:
        return LRESULT(GetDefID());
    case DM_SETDEFID:
        m_nDefID = UINT(wParam);
        return TRUE;
    case WM_NEXTDLGCTL: {
        // lParam set: wParam is the control; else wParam picks next (0) or previous.
        CWnd* target = LOWORD(lParam) ? FromHandle(reinterpret_cast<HWND>(wParam))
                                      : GetNextDlgTabItem(GetFocus(), wParam != 0);
        if (target)
            target->SetFocus();
        return 0;
    }
    case WM_CLOSE:
        // Closing a dialog is Cancel.
        SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), WORD(BN_CLICKED)));
        return 0;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
