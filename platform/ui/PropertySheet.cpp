#include "platform/ui/PropertySheet.h"

#include "platform/ui/KeyState.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/WndInternal.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate)
{
    if (nIDCaption)
        m_strCaption.LoadString(nIDCaption);
    else if (const DialogTemplate* t = FindTemplate())
        m_strCaption = t->caption ? t->caption : "";
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation follows OnInitDialog, which loaded the controls.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::OnOK()
{
    m_bPageModified = FALSE;
}

void CPropertyPage::OnCancel() { }

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd)
    , m_nStartPage(iSelectPage)
{
    m_strCaption.LoadString(nIDCaption);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption)
    , m_pParentWnd(pParentWnd)
    , m_nStartPage(iSelectPage)
{
}

CPropertySheet::~CPropertySheet()
{
    // The pages may be gone already; their windows went with them.
    m_pages.clear();
    if (m_hWnd)
        DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage || GetPageIndex(pPage) >= 0)
        return;
    // A page made before its resources were at hand takes its caption now.
    if (pPage->m_strCaption.IsEmpty()) {
        if (const DialogTemplate* t = pPage->FindTemplate())
            pPage->m_strCaption = t->caption ? t->caption : "";
    }
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    if (m_tab.m_hWnd)
        m_tab.InsertItem(int(m_pages.size()) - 1, pPage->m_strCaption);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    RemovePage(GetPageIndex(pPage));
}

void CPropertySheet::RemovePage(int nPage)
{
    CPropertyPage* page = GetPage(nPage);
    if (!page)
        return;
    if (page->m_hWnd)
        page->DestroyWindow();
    page->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + nPage);
    if (m_tab.m_hWnd)
        m_tab.DeleteItem(nPage);
    if (nPage == m_nActive) {
        m_nActive = -1;
        if (!m_pages.empty() && m_hWnd)
            ActivatePage(std::min(nPage, int(m_pages.size()) - 1), false);
    } else if (nPage < m_nActive) {
        --m_nActive;
    }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < int(m_pages.size()) ? m_pages[size_t(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : int(it - m_pages.begin());
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT)
{
    m_strCaption = lpszText;
    if (m_hWnd)
        SetWindowText(m_strCaption);
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    if (dwStyle == DWORD(-1))
        dwStyle = m_pParentWnd ? (WS_CHILD | WS_VISIBLE) : (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    // The sheet is as large as its largest page below the tab rows.
    int width = 0, height = 0;
    for (CPropertyPage* page : m_pages) {
        if (const DialogTemplate* t = FindDialogResource(AfxGetResourceHandle(), page->m_nIDTemplate)) {
            RECT r {};
            MapDialogUnits(0, 0, t->cx, t->cy, &r);
            width = std::max<int>(width, r.right);
            height = std::max<int>(height, r.bottom);
        }
    }
    if (!CreateEx(dwExStyle, "#32770", m_strCaption, dwStyle & ~WS_VISIBLE, 0, 0, width, height,
            m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, nullptr))
        return FALSE;
    if (auto* surface = dynamic_cast<SurfaceWidget*>(GetWidget()))
        surface->SetBackground(GetSysColor(COLOR_BTNFACE));
    if (!m_tab.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TCS_MULTILINE, CRect(0, 0, width + 4, height),
            this, AFX_IDC_TAB_CONTROL))
        return FALSE;
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_tab.InsertItem(int(i), m_pages[i]->m_strCaption);
    // Now that the tabs are in their rows, the sheet grows to hold them.
    CRect whole(0, 0, width, height);
    m_tab.AdjustRect(TRUE, &whole);
    MoveWindow(0, 0, whole.Width(), whole.Height());
    m_tab.MoveWindow(0, 0, whole.Width(), whole.Height());
    OnInitDialog();
    // As a dialog gives its first tab stop the focus, the sheet gives it to
    // its tab row: the keys that move between pages work from the start.
    if (m_hWnd && m_tab.m_hWnd)
        m_tab.SetFocus();
    if (m_hWnd && (dwStyle & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    return m_hWnd != nullptr;
}

BOOL CPropertySheet::OnInitDialog()
{
    if (!m_pages.empty())
        ActivatePage(int(std::min<size_t>(m_nStartPage, m_pages.size() - 1)), false);
    return TRUE;
}

void CPropertySheet::PlacePage(CPropertyPage* pPage)
{
    // The page lies in the tab control's display area, clear of its rows.
    CRect area;
    m_tab.GetClientRect(&area);
    m_tab.AdjustRect(FALSE, &area);
    CRect page;
    pPage->GetClientRect(&page);
    pPage->MoveWindow(area.left, area.top, page.Width(), page.Height());
}

namespace
{

// Whether the keyboard focus lies in `wnd` or one of its children; while
// its window is not active (a message box has just closed over it), whether
// the focus that the window gets back does.
bool HoldsFocus(CWnd* wnd)
{
    QWidget* widget = wnd->GetWidget();
    QWidget* focus = QApplication::focusWidget();
    if (!focus && widget && !widget->isActiveWindow())
        focus = widget->window()->focusWidget();
    return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

} // namespace

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (!m_hWnd) {
        // Before the window exists the choice is where the sheet starts.
        if (nPage < 0 || nPage >= int(m_pages.size()))
            return FALSE;
        m_nStartPage = UINT(nPage);
        return TRUE;
    }
    return ActivatePage(nPage, true);
}

BOOL CPropertySheet::ActivatePage(int nPage, bool ask)
{
    CPropertyPage* page = GetPage(nPage);
    if (!page || !m_hWnd)
        return FALSE;
    if (nPage == m_nActive && page->m_hWnd)
        return TRUE;
    CPropertyPage* old = GetActivePage();
    if (ask && old && old->m_hWnd && !old->OnKillActive())
        return FALSE;
    if (!page->m_hWnd) {
        const DialogTemplate* t = page->FindTemplate();
        if (!t || !page->CreateFromTemplate(t, this, true))
            return FALSE;
        page->ModifyStyle(WS_DISABLED | WS_CAPTION, 0);
        PlacePage(page);
    }
    if (!page->OnSetActive())
        return FALSE;
    if (old && old != page && old->m_hWnd) {
        // The keyboard focus in the page that goes goes back to the sheet,
        // which gives it to its tab row, so that the keys that move between
        // pages keep working; left alone, it would move on to any window.
        if (HoldsFocus(old) && m_tab.m_hWnd)
            m_tab.SetFocus();
        old->ShowWindow(SW_HIDE);
    }
    m_nActive = nPage;
    if (m_tab.m_hWnd)
        m_tab.SetCurSel(nPage);
    page->ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl+Tab and Ctrl+PageDown go to the next page, Ctrl+Shift+Tab and
    // Ctrl+PageUp to the one before, round the ends, as a click on that
    // page's tab does: the active page is asked first.
    if (pMsg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0
        && !m_pages.empty()) {
        int step = 0;
        if (pMsg->wParam == VK_TAB)
            step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
        else if (pMsg->wParam == VK_NEXT)
            step = 1;
        else if (pMsg->wParam == VK_PRIOR)
            step = -1;
        if (step) {
            const int count = int(m_pages.size());
            ActivatePage((std::max(m_nActive, 0) + step + count) % count, true);
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && m_tab.m_hWnd && hdr->hwndFrom == m_tab.m_hWnd) {
        if (hdr->code == TCN_SELCHANGING) {
            // A page that refuses to be left keeps its tab.
            CPropertyPage* old = GetActivePage();
            *pResult = (old && old->m_hWnd && !old->OnKillActive()) ? TRUE : FALSE;
            return TRUE;
        }
        if (hdr->code == TCN_SELCHANGE) {
            int wanted = m_tab.GetCurSel();
            if (!ActivatePage(wanted, false) && m_nActive >= 0)
                m_tab.SetCurSel(m_nActive);
            *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}
