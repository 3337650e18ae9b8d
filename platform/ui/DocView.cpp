/*
 * Provides screen metrics that tests can override, plus the document/view frame. LoadFrame creates
 * the frame, and during WM_CREATE the frame builds its view from the create context. Commands go
 * to the active view, then the frame, then the application. Each resize refits the pane with id
 * AFX_IDW_PANE_FIRST to the client area, shifted by the layout's scroll offset and enlarged by
 * however much the client falls short of the layout. Views run OnInitialUpdate and OnDraw only
 * when their message map does not take WM_INITIALUPDATE or WM_PAINT.
 */
#include "platform/ui/DocView.h"

#include "platform/ui/ResourceModule.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WndInternal.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace
{
// Zero or less means no override for that axis; only SetScreenSizeOverride sets these.
int g_screenCx = 0;
int g_screenCy = 0;
} // namespace

// Answers from the override first, then fixed scroll-bar and icon sizes that need no screen, then
// the primary screen; any other index, or no screen at all, gives 0.
int GetSystemMetrics(int index)
{
    if (index == SM_CXSCREEN && g_screenCx > 0)
        return g_screenCx;
    if (index == SM_CYSCREEN && g_screenCy > 0)
        return g_screenCy;
    if (index == SM_CXVSCROLL || index == SM_CYHSCROLL)
        return 16; // the scroll bars' thickness
    if (index == SM_CXICON || index == SM_CYICON)
        return kIconSize;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    if (index == SM_CXSCREEN)
        return screen->geometry().width();
    if (index == SM_CYSCREEN)
        return screen->geometry().height();
    return 0;
}

// Each axis stands alone: (1024, 0) overrides only the width, and the height comes from the
// primary screen again.
void SetScreenSizeOverride(int cx, int cy)
{
    g_screenCx = cx;
    g_screenCy = cy;
}

void CView::OnInitialUpdate()
{
    Invalidate();
}

BOOL CView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, UINT nID, void* pContext)
{
    if (auto* context = static_cast<CCreateContext*>(pContext))
        m_pDocument = context->m_pCurrentDoc;
    return CWnd::Create(
        lpszClassName ? lpszClassName : "View", lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler in the message map replaces OnInitialUpdate instead of running before it; the
    // message always answers 0.
    if (message == WM_INITIALUPDATE) {
        LRESULT result = 0;
        if (!OnWndMsg(message, wParam, lParam, &result))
            OnInitialUpdate();
        return 0;
    }
    if (message == WM_PAINT) {
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        // The paint DC is scoped to this branch, so painting ends as soon as OnDraw returns.
        CPaintDC dc(this);
        OnDraw(&dc);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

CFrameWnd::CFrameWnd()
{
    m_bAutoDelete = TRUE;
}

CFrameWnd::~CFrameWnd()
{
    // Clears the application's main-window pointer so it never refers to a destroyed frame.
    if (AfxGetApp() && AfxGetApp()->m_pMainWnd == this)
        AfxGetApp()->m_pMainWnd = nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // WM_CREATE reads the context to build the view, and it arrives inside CreateEx, so the
    // context is kept only for that call.
    m_pCreateContext = pContext;
    const BOOL created = CreateEx(0, "FrameWnd", "", dwDefaultStyle, 0, 0, 800, 600,
        pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
    m_pCreateContext = nullptr;
    if (!created)
        return FALSE;
    ApplyMinTrackSize();
    // The frame's resource id names its icon too.
    if (HICON icon = ::LoadIcon(AfxGetResourceHandle(), nIDResource)) {
        // The same icon serves as both the large and the small icon.
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    return TRUE;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext) != nullptr;
    return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    auto* view = dynamic_cast<CView*>(pContext->m_pNewViewClass->CreateObject());
    if (!view)
        return nullptr;
    RECT client;
    GetClientRect(&client);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, nID, pContext)) {
        delete view;
        return nullptr;
    }
    // The first view created becomes the active one; later views do not replace it.
    if (!m_pViewActive)
        m_pViewActive = view;
    return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    if (bMakeVisible)
        ShowWindow(SW_SHOW);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The active view, then the frame, then the application.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, wParam, lParam, pResult))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, wParam, lParam, pResult))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, wParam, lParam, pResult);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        LRESULT result = 0;
        // A WM_CREATE handler that answers -1 aborts creation before any view is made.
        if (OnWndMsg(message, wParam, lParam, &result) && result == LRESULT(-1))
            return -1;
        auto* cs = reinterpret_cast<LPCREATESTRUCT>(lParam);
        if (!OnCreateClient(cs, m_pCreateContext))
            return -1;
        return 0;
    }
    if (message == WM_SIZE) {
        LRESULT result = 0;
        // The handler's result is ignored, and the bars and pane layout always run afterwards.
        OnWndMsg(message, wParam, lParam, &result);
        // A bar that comes or goes sizes the client again, inside this.
        if (!m_bFittingBars) {
            // Fitting the bars can resize the client and send WM_SIZE again, and the flag stops
            // that nested call from refitting.
            m_bFittingBars = true;
            FitLayoutScrollBars(this);
            m_bFittingBars = false;
        }
        RecalcLayout();
        return 0;
    }
    // The frame's own bars and the wheel scroll its panes.
    if (((message == WM_VSCROLL || message == WM_HSCROLL) && lParam == 0)
        || (message == WM_MOUSEWHEEL && (GetStyle() & WS_VSCROLL))) {
        LRESULT result = 0;
        // A map handler for the scroll or wheel message takes it entirely; otherwise the pane is
        // laid out again only when the layout actually moved.
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        bool moved = false;
        if (LayoutScrollMessage(this, message, wParam, lParam, &moved) && moved)
            RecalcLayout();
        return 0;
    }
    if (message == WM_CLOSE) {
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        // Closing the main window ends the program.
        const bool main = AfxGetApp() && AfxGetApp()->m_pMainWnd == this;
        DestroyWindow();
        if (main)
            PostQuitMessage(0);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::RecalcLayout()
{
    RECT client;
    GetClientRect(&client);
    FitPane(client);
}

void CFrameWnd::FitPane(const RECT& area)
{
    CWnd* pane = GetDlgItem(int(AFX_IDW_PANE_FIRST));
    if (!pane)
        return;
    // For example, with area (0,0,800,600), a client short by (200,0) and scrolled by (50,0), the
    // pane goes to (-50,0) at a size of 1000x600.
    const QSize shortBy = LayoutShort(this);
    const int shortX = shortBy.width(), shortY = shortBy.height();
    const QPoint scrolled = LayoutScrolled(this);
    const int scrollX = scrolled.x(), scrollY = scrolled.y();
    // The pane may refuse to shrink below its own minimum.
    WINDOWPOS pos {};
    pos.hwnd = pane->GetSafeHwnd();
    pos.x = area.left - scrollX;
    pos.y = area.top - scrollY;
    pos.cx = area.right - area.left + shortX;
    pos.cy = area.bottom - area.top + shortY;
    // The pane may enlarge pos.cx or pos.cy here, and SetWindowPos then uses the changed values.
    pane->SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    pane->SetWindowPos(nullptr, pos.x, pos.y, pos.cx, pos.cy, SWP_NOZORDER);
    // A scrolled pane shows only within its area: what the frame draws
    // beside it (a strip above it) stays in sight and takes its clicks.
    if (QWidget* widget = pane->GetWidget()) {
        // The mask is in pane coordinates: in the example it is (50,0,800,600), exactly the
        // frame's area. An existing mask is cleared only once nothing is short.
        if (shortX || shortY)
            widget->setMask(
                QRect(area.left - pos.x, area.top - pos.y, area.right - area.left, area.bottom - area.top));
        else if (!widget->mask().isEmpty())
            widget->clearMask();
    }
}

void CFrameWnd::ApplyMinTrackSize()
{
    MINMAXINFO info {};
    SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // Only a positive minimum on both axes is applied, as both the widget's minimum size and a
    // surface's layout size.
    if (QWidget* widget = GetWidget(); widget && info.ptMinTrackSize.x > 0 && info.ptMinTrackSize.y > 0) {
        widget->setMinimumSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y);
        if (auto* surface = dynamic_cast<SurfaceWidget*>(widget))
            surface->SetLayoutSize(QSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y));
    }
}
