/*
 * Draws a lever and turns left-button drags on it into PTZ move messages for a target window. A
 * press sends a start and starts a repeat timer. Each drag redraw stores the thumb's level in
 * m_nLevel, and timer ticks resend that level. Release redraws the thumb at rest and sends a stop.
 */
#include "controls/LevelBarDlg.h"

#include "messages/WindowMessages.h"
#include "stream/ferrock/PtzLevel.h"

namespace
{

constexpr COLORREF kBackground = RGB(0xD9, 0xE3, 0xE3);
constexpr COLORREF kThumb = RGB(0xB4, 0xBE, 0xDC);
constexpr COLORREF kChannel = RGB(0xE1, 0xE6, 0xE6);
// Drawing uses THUMB_HEIGHT while the ferrock helpers place the thumb with their own height, so
// the two must match.
static_assert(CLevelBarDlg::THUMB_HEIGHT == ferrock::kThumbHeight, "one thumb for every lever");

} // namespace

BEGIN_MESSAGE_MAP(CLevelBarDlg, CDialog)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
END_MESSAGE_MAP()

CLevelBarDlg::CLevelBarDlg(CWnd* pParent)
    : CDialog(IDD, pParent)
{
    m_painter.SetBaseColor(kThumb);
    m_painter.SetChannelColor(kChannel);
}

int CLevelBarDlg::LevelFromPoint(int y, int height)
{
    return ferrock::LevelFromY(y, height);
}

int CLevelBarDlg::MiddleThumbTop() const
{
    CRect client;
    GetClientRect(&client);
    // This is the same call OnPaint makes when nothing is pressed, so the released thumb sits
    // where a plain repaint puts it.
    return ferrock::PaintedThumbTop(false, 0, client.Height());
}

void CLevelBarDlg::DrawBackground(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kBackground);
    pDC->Rectangle(0, 0, client.Width(), client.Height());
}

void CLevelBarDlg::DrawBar(CDC* pDC, int thumbTop)
{
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    DrawBackground(pDC);
    // PlaceThumb gets thumbTop by address, and the thumb is drawn wherever it leaves it; its
    // result becomes the level that later moves send.
    m_nLevel = ferrock::PlaceThumb(&thumbTop, height);
    m_painter.DrawChannel(pDC, CRect(4, 2, width - 4, height - 2));
    m_painter.DrawThumb(
        pDC, CRect(2, thumbTop, width - 2, thumbTop + THUMB_HEIGHT), m_bZoomLabel ? "Z" : "F");
}

void CLevelBarDlg::DrawHeld(int thumbTop)
{
    m_nHeldThumbTop = thumbTop;
    CClientDC dc(this);
    DrawBar(&dc, thumbTop);
}

void CLevelBarDlg::SendMove(WORD code)
{
    // The selector goes in the high word of WPARAM and the code in the low word; the level is cut
    // to 16 bits, so a level of -1 arrives as 0xFFFF.
    if (m_pTargetWnd && ::IsWindow(m_pTargetWnd->m_hWnd))
        m_pTargetWnd->SendMessage(WM_PTZ_MOVE, (WPARAM(m_wSelector) << 16) | code, LPARAM(m_nLevel & 0xFFFF));
}

BOOL CLevelBarDlg::OnEraseBkgnd(CDC* pDC)
{
    DrawBackground(pDC);
    return FALSE;
}

void CLevelBarDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // While pressed, the stored held top keeps the dragged thumb in place across repaints.
    DrawBar(&dc, ferrock::PaintedThumbTop(m_bPressed != 0, m_nHeldThumbTop, client.Height()));
}

void CLevelBarDlg::OnKillFocus(CWnd* pNewWnd)
{
    CDialog::OnKillFocus(pNewWnd);
}

void CLevelBarDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bPressed = 1;
    SetCapture();
    CRect client;
    GetClientRect(&client);
    m_nLevel = LevelFromPoint(point.y, client.Height());
    SendMove(plinto::PTZ_MOVE_START);
    SetTimer(TIMER_REPEAT, REPEAT_PERIOD);
    // This centres the thumb on the cursor, and the redraw also resets m_nLevel from where the
    // thumb is placed.
    DrawHeld(point.y - THUMB_HEIGHT / 2);
    CDialog::OnLButtonDown(nFlags, point);
}

void CLevelBarDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    // Only a drag with the left button alone moves the thumb.
    if (nFlags == MK_LBUTTON && m_bPressed)
        DrawHeld(point.y - THUMB_HEIGHT / 2);
    CDialog::OnMouseMove(nFlags, point);
}

void CLevelBarDlg::OnTimer(UINT_PTR nIDEvent)
{
    // Repeats follow the thumb as it was last drawn.
    SendMove(plinto::PTZ_MOVE_CONTINUE);
    CDialog::OnTimer(nIDEvent);
}

void CLevelBarDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    ReleaseCapture();
    m_bPressed = 0;
    {
        CClientDC dc(this);
        // This is drawn before the level is read again, because the redraw also overwrites
        // m_nLevel with the resting thumb's level.
        DrawBar(&dc, MiddleThumbTop());
    }
    KillTimer(TIMER_REPEAT);
    CRect client;
    GetClientRect(&client);
    m_nLevel = LevelFromPoint(point.y, client.Height());
    SendMove(plinto::PTZ_MOVE_STOP);
    CDialog::OnLButtonUp(nFlags, point);
}
