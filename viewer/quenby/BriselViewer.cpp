/*
 * Shows one recorder channel's live video in a child window, with a motion-area grid and optional
 * camera-control overlays drawn over it. Start logs in through the stream client, whose frames
 * arrive on another thread; DisplayFrame decodes each one and posts at most one paint request, and
 * the window thread then redraws the memory picture (picture, cross, grid, notice) and copies it
 * to the screen. Mouse handlers either drive the camera, once the PTZ link has acknowledged, or
 * edit the MdAreaGrid cells when the grid is shown. Timers watch for a stalled stream, repeat a
 * held camera move and hide the zoom and focus bars.
 */
#include "viewer/quenby/BriselViewer.h"

#include "codecs/ByteOrder.h"
#include "messages/WindowMessages.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/WindowBlit.h"
#include "resources/quenby/QuenbyTables.h"
#include "resources/quenby/Resource.h"
#include "viewer/quenby/ViewerPicture.h"
#include "viewer/quenby/XvidInstances.h"
#include "viewer/quenby/ZoomFocusBar.h"

#include <QImage>

#include <cmath>
#include <cstring>

namespace quenby
{

namespace
{

// Set in OpenPtz at the same 300 ms period as the repeat timer, so the bars are hidden at most
// about that long after the cursor leaves them.
constexpr UINT_PTR kBarTimer = 293; // hides the bars once the mouse left them
constexpr UINT_PTR kPtzRepeatTimer = 294; // repeats the move while the button is held
constexpr UINT kPtzTimerMs = 300;
// Looks every few seconds whether a picture came since the last look.
constexpr UINT_PTR kStallTimer = 295;
constexpr UINT kStallMs = 5000;
// Height of the notice band drawn along the bottom of the picture.
constexpr int kNoticeHeight = 20;
// The status of a login the recorder refused: the password it holds is
// another, or it already serves as many viewers as it allows.
constexpr uint16_t kStatusRefused = 0xF301;
// With kPictureHeight, the smallest size of the memory picture: OnSize never makes it smaller, and
// Stop paints at least this much black.
constexpr int kPictureWidth = 360;

// A notice from the library's own string table, whatever the host loaded.
CString NoticeText(UINT id)
{
    // Built once, on the first call; the module handle is registered once and reused by every
    // later notice.
    static const ResourceTables tables { .moduleName = "Quenby", .strings = QuenbyStrings() };
    static const HINSTANCE module = RegisterResourceModule(&tables);
    // Zero-filled, so a failed LoadString yields an empty notice.
    char text[256] = {};
    LoadString(module, id, text, int(sizeof text));
    return text;
}
constexpr int kPictureHeight = 243;
constexpr COLORREF kCrossColour = RGB(0xB4, 0xB4, 0xB4);
constexpr COLORREF kGridColour = RGB(0xB2, 0xB2, 0xB2);
constexpr COLORREF kRed = RGB(0xFF, 0, 0);
// The bars stand 10 pixels in from each side, 20 wide.
constexpr int kBarInset = 10;
constexpr int kBarWidth = 20;

// Maps a coordinate to 0..127 across an extent, clamping outside it; for example, at 90 in an
// extent of 360 gives lround(31.75) = 32, and any at above 360 gives 127.
int Level127(int at, int extent)
{
    if (at < 0)
        return 0;
    if (at > extent)
        return 127;
    // A zero or negative extent gives 0 instead of dividing by zero.
    return extent > 0 ? int(std::lround(127.0 / extent * at)) : 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CBriselViewer, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_MESSAGE(WM_STREAM_FRAME, OnReceivedFrame)
ON_MESSAGE(WM_STREAM_ERROR, OnError)
ON_MESSAGE(WM_DVR_ACK, OnAck)
ON_MESSAGE(WM_PTZ_MOVE, OnFZMove)
ON_MESSAGE(WM_PTZ_ACK, OnPtzAck)
ON_MESSAGE(WM_PTZ_ERROR, OnPtzError)
ON_MESSAGE(WM_VIEWER_PICTURE, OnPicture)
END_MESSAGE_MAP()

CBriselViewer::CBriselViewer(bool bPtz, bool bAltService)
    : m_bPtz(bPtz)
    , m_bAltService(bAltService)
    , m_pPicture(std::make_unique<CViewerPicture>())
    , m_pXvid(std::make_unique<XvidInstances>())
{
}

// Stream and PTZ links go first, so no callback or message reaches a half-destroyed viewer; the
// original bitmap is reselected before the memory DC is released.
CBriselViewer::~CBriselViewer()
{
    DeleteStream();
    PtzClose();
    if (m_pMemDC && m_pOldBitmap)
        m_pMemDC->SelectObject(m_pOldBitmap);
    if (m_hWnd)
        DestroyWindow();
}

void CBriselViewer::Init(HWND hParent)
{
    CreateEx(0, nullptr, "XViewer", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hParent, nullptr);
}

int CBriselViewer::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The memory picture exists from creation, so Redraw has a target before the first WM_SIZE.
    MakeMemoryPicture(kPictureWidth, kPictureHeight);
    if (m_bPtz) {
        m_pZoomBar = std::make_unique<CZoomFocusBar>();
        m_pZoomBar->CreateBar(GetParent());
        m_pZoomBar->m_bLabelZ = 1;
        m_pZoomBar->m_wSelector = 1;
        m_pZoomBar->m_pTarget = this;
        m_pFocusBar = std::make_unique<CZoomFocusBar>();
        m_pFocusBar->CreateBar(this);
        m_pFocusBar->m_bLabelZ = 0;
        m_pFocusBar->m_wSelector = 2;
        m_pFocusBar->m_pTarget = this;
    }
    return 0;
}

void CBriselViewer::PostNcDestroy()
{
    m_pZoomBar.reset();
    m_pFocusBar.reset();
    PtzClose();
    CWnd::PostNcDestroy();
}

// Rebuilds the off-screen picture only when the size changes; if creating the DC or bitmap fails,
// the previous picture stays in use.
void CBriselViewer::MakeMemoryPicture(int width, int height)
{
    if (width <= 0 || height <= 0 || (m_pMemDC && m_memSize == SIZE { width, height }))
        return;
    CClientDC dc(this);
    auto memDC = std::make_unique<CDC>();
    auto bitmap = std::make_unique<CBitmap>();
    if (!memDC->CreateCompatibleDC(&dc) || !bitmap->CreateCompatibleBitmap(&dc, width, height))
        return;
    // The old DC gets its original bitmap back before it is replaced, so the old bitmap is not
    // destroyed while still selected into it.
    if (m_pMemDC && m_pOldBitmap)
        m_pMemDC->SelectObject(m_pOldBitmap);
    m_pOldBitmap = memDC->SelectObject(bitmap.get());
    memDC->SetStretchBltMode(HALFTONE);
    memDC->FillSolidRect(0, 0, width, height, RGB(0, 0, 0));
    m_pMemDC = std::move(memDC);
    m_pMemBitmap = std::move(bitmap);
    m_memSize = CSize(width, height);
}

CSize CBriselViewer::ClientSize() const
{
    CRect rc;
    GetClientRect(&rc);
    return CSize(rc.Width(), rc.Height());
}

void CBriselViewer::OnSize(UINT, int cx, int cy)
{
    // For example, a 200x100 client still gets a 360x243 memory picture.
    MakeMemoryPicture(std::max(cx, kPictureWidth), std::max(cy, kPictureHeight));
    Redraw();
}

bool CBriselViewer::Start(const char* host, short port, const char* user, const char* password, int channel)
{
    // Rejected before anything is copied or any stream is deleted, so a bad call leaves a running
    // stream alone.
    if (!user || !password || std::strlen(user) > 16 || std::strlen(password) > 16)
        return false;
    CopyFixedText(m_start.host, sizeof m_start.host, host ? host : "", sizeof m_start.host);
    m_start.port = port;
    CopyFixedText(m_start.user, sizeof m_start.user, user, 16);
    CopyFixedText(m_start.password, sizeof m_start.password, password, 16);
    m_start.channel = channel;
    // Only one stream at a time: any earlier client is logged out and deleted before the new one
    // is made.
    DeleteStream();
    ferrock::tagMsgHandlerInfo info;
    info.hWnd = m_hWnd;
    info.pfnCallback = FrameCallback;
    info.lUserData = reinterpret_cast<LPARAM>(this);
    auto* stream = new ferrock::CDVrOnNetCtrl(info);
    // Published before Login; on a failed login the client stays here until the next DeleteStream.
    m_pStream = stream;
    ferrock::UserInfoParm credentials {};
    ferrock::CopyCredentialField(credentials.user, user);
    ferrock::CopyCredentialField(credentials.password, password);
    if (!stream->Login(&credentials, m_start.host, static_cast<uint16_t>(port))) {
        SetNotice(NoticeText(IDS_NOTICE_LOST));
        return false;
    }
    // A recorder that stops sending without closing is noticed here, not
    // by the client's long time-out.
    m_nPicturesSeen = m_nPictures.load();
    if (m_hWnd)
        SetTimer(kStallTimer, kStallMs);
    return true;
}

CWnd* CBriselViewer::ZoomBar() const
{
    return m_pZoomBar.get();
}

CWnd* CBriselViewer::FocusBar() const
{
    return m_pFocusBar.get();
}

CSize CBriselViewer::PictureSize() const
{
    return m_pPicture->DecodeSize();
}

void CBriselViewer::DeleteStream()
{
    // Deleting the client ends its connection thread, so no frame reaches
    // this viewer afterwards.
    ferrock::CDVrOnNetCtrl* stream = m_pStream.load();
    // The stall watch stops with the stream; a new Start sets it again.
    if (m_hWnd)
        KillTimer(kStallTimer);
    // Any notice about the old stream is cleared, so a new stream starts without it.
    m_strNotice.Empty();
    if (!stream)
        return;
    stream->Logout();
    delete stream;
    // Cleared after the delete, so DisplayFrame on the window thread and OnError stop seeing the
    // old client.
    m_pStream = nullptr;
}

void CBriselViewer::SetNotice(const CString& text)
{
    // Repeating the same notice causes no extra redraw.
    if (m_strNotice == text)
        return;
    m_strNotice = text;
    if (m_hWnd)
        Redraw();
}

void CBriselViewer::DrawNotice()
{
    if (m_strNotice.IsEmpty())
        return;
    // A band along the bottom of the picture, so the last picture stays seen.
    const CSize client = ClientSize();
    // With a 243-pixel client the band covers rows 223 to 243; a client under 20 pixels high is
    // covered from the top.
    CRect band(0, std::max(0, int(client.cy) - kNoticeHeight), client.cx, client.cy);
    m_pMemDC->FillSolidRect(&band, RGB(0, 0, 0));
    m_pMemDC->SetBkMode(TRANSPARENT);
    m_pMemDC->SetTextColor(RGB(0xFF, 0xFF, 0xFF));
    m_pMemDC->DrawText(m_strNotice, -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

bool CBriselViewer::Stop()
{
    DeleteStream();
    if (m_bPtz)
        PtzClose();
    m_pPicture->Clear();
    // Both the memory picture and the window are painted black, so a later Redraw does not bring
    // the last picture back.
    if (m_pMemDC)
        m_pMemDC->FillSolidRect(0, 0, m_memSize.cx, m_memSize.cy, RGB(0, 0, 0));
    if (m_hWnd) {
        CClientDC dc(this);
        dc.FillSolidRect(0, 0, std::max<int>(kPictureWidth, ClientSize().cx),
            std::max<int>(kPictureHeight, ClientSize().cy), RGB(0, 0, 0));
    }
    return true;
}

void CBriselViewer::ReqVideoFrame()
{
    ferrock::CDVrOnNetCtrl* stream = m_pStream.load();
    if (!stream)
        return;
    ferrock::tagServiceParm parm { 2, 2, 1, 0, 0x08000000, 0x08000000 };
    const uint16_t kind = m_bAltService ? ferrock::kServiceAlternative : ferrock::kServiceLive;
    // The service kind goes in the high byte and the channel in the low byte; for example, channel
    // 3 gives (kind << 8) | 3.
    ferrock::tagServiceEntry entry { static_cast<uint16_t>(kind << 8 | (m_start.channel & 0xFF)), 0, &parm };
    ferrock::tagReqServiceParm request { 0, 1, &entry };
    stream->AddService(&request);
}

LRESULT CBriselViewer::OnAck(WPARAM wParam, LPARAM)
{
    // The acknowledgement 0x2116 leads to the video request; 0x2113 opens the PTZ link only for a
    // PTZ viewer whose link is not ready yet.
    if (wParam == 0x2116)
        ReqVideoFrame();
    else if (wParam == 0x2113 && m_bPtz && !m_bPtzReady)
        OpenPtz();
    return 0;
}

// Ignored after the stream is deleted; only the low 16 bits of wParam are compared with the
// refused status, and any other status reads as a lost connection.
LRESULT CBriselViewer::OnError(WPARAM wParam, LPARAM)
{
    // The picture stops; the person is told why, not left to wait.
    if (m_pStream.load())
        SetNotice(NoticeText(uint16_t(wParam) == kStatusRefused ? IDS_NOTICE_REFUSED : IDS_NOTICE_LOST));
    return 0;
}

void CBriselViewer::OpenPtz()
{
    // Any earlier link is closed first, so only one PTZ client exists per viewer.
    PtzClose();
    m_pPtz = std::make_unique<ferrock::CPTZCtrl>();
    m_pPtz->m_hMsgHandler = m_hWnd;
    SetTimer(kBarTimer, kPtzTimerMs);
    m_pPtz->open_ptz(
        m_start.channel, m_start.user, m_start.password, m_start.host, static_cast<uint16_t>(m_start.port));
}

// Clears both readiness flags, so the mouse falls back to grid editing until a new PTZ
// acknowledgement comes.
void CBriselViewer::PtzClose()
{
    if (m_pPtz) {
        m_pPtz->close_ptz();
        m_pPtz.reset();
    }
    m_bPtzReady = false;
    m_bPtzPossible = false;
    // Called from the destructor as well, when the window may already be gone.
    if (m_hWnd) {
        KillTimer(kBarTimer);
        KillTimer(kPtzRepeatTimer);
    }
}

void CBriselViewer::GotoPreset(uint16_t wPreset)
{
    if (m_pPtz)
        m_pPtz->goto_preset(wPreset);
}

LRESULT CBriselViewer::OnPtzAck(WPARAM, LPARAM)
{
    // Readiness is what lets the mouse handlers steer the camera instead of editing the grid.
    m_bPtzReady = true;
    return 0;
}

LRESULT CBriselViewer::OnPtzError(WPARAM, LPARAM)
{
    m_bPtzReady = false;
    m_bPtzPossible = false;
    // Ends any drag in progress.
    if (GetCapture() == this)
        ReleaseCapture();
    return 0;
}

void CBriselViewer::FrameCallback(LPARAM lUserData, uint16_t wKind, void* pFrame)
{
    // lUserData is the this pointer given to the client in Start.
    reinterpret_cast<CBriselViewer*>(lUserData)->DisplayFrame(wKind, pFrame);
}

LRESULT CBriselViewer::OnReceivedFrame(WPARAM wParam, LPARAM lParam)
{
    DisplayFrame(static_cast<uint16_t>(wParam), reinterpret_cast<void*>(lParam));
    return 0;
}

void CBriselViewer::DisplayFrame(uint16_t wKind, void* pFrame)
{
    // Only video is a picture; audio, text and log frames are dropped.
    if (pFrame && (wKind == ferrock::kFrameVideo || wKind == ferrock::kFrameVideoLast)) {
        const auto* frame = static_cast<const ferrock::tagVIDEOFRAME*>(pFrame);
        if (m_pPicture->Decode(*frame) == CViewerPicture::Result::Shown) {
            ++m_nPictures;
            // Camera moves are allowed only while the latest shown frame has both of these flag
            // bits set.
            m_bPtzPossible = frame->bFlagBit22 && frame->bFlagBit23;
            // Painting belongs to the window's thread; one request to paint
            // waits at a time, and it paints the newest picture.
            if (!m_bPicturePosted.exchange(true))
                ::PostMessage(m_hWnd, WM_VIEWER_PICTURE, 0, 0);
        }
    }
    // Every frame is freed and the next one requested, whether or not it was video or was shown.
    ferrock::FreeStreamFrame(wKind, pFrame);
    if (ferrock::CDVrOnNetCtrl* stream = m_pStream.load())
        stream->ReqNextFrame();
}

LRESULT CBriselViewer::OnPicture(WPARAM, LPARAM)
{
    // Cleared before drawing, so a frame decoded during this Redraw posts a new request.
    m_bPicturePosted = false;
    // Pictures again: a stall is over.
    if (m_strNotice == NoticeText(IDS_NOTICE_STALLED))
        m_strNotice.Empty();
    Redraw();
    return 0;
}

void CBriselViewer::OnPaint()
{
    // The paint DC validates the update region; the drawing itself reaches the screen through
    // CopyToWindow.
    CPaintDC dc(this);
    Redraw();
}

void CBriselViewer::Redraw()
{
    if (!m_pMemDC || !m_hWnd)
        return;
    // A zero-sized client still gets a 360x243 picture painted.
    const CSize client = ClientSize();
    const int width = client.cx > 0 ? client.cx : kPictureWidth;
    const int height = client.cy > 0 ? client.cy : kPictureHeight;
    m_pPicture->Paint(m_pMemDC.get(), width, height);
    // Order matters: each overlay is drawn over the previous, so the notice stays on top and the
    // cross stays under the grid.
    DrawCross();
    ShowMDArea();
    DrawNotice();
    CopyToWindow();
    if (m_bPtzReady)
        AdjustPtzBar();
}

void CBriselViewer::CopyToWindow()
{
    // Shown as a blit onto the screen shows it, with no WM_PAINT after it
    // that would draw the same picture once more.
    const CSize client = ClientSize();
    const QImage* picture = m_pMemDC->GetTargetImage();
    // The direct blit is used only when the memory picture is 32-bit and at least as large as the
    // client; otherwise the picture goes through a BitBlt.
    if (picture && picture->format() == QImage::Format_RGB32 && picture->width() >= client.cx
        && picture->height() >= client.cy
        && BlitToWindow(m_hWnd, picture->constBits(), client.cx, client.cy, int(picture->bytesPerLine())))
        return;
    CClientDC dc(this);
    dc.BitBlt(0, 0, client.cx, client.cy, m_pMemDC.get(), 0, 0, SRCCOPY);
}

CPoint CBriselViewer::CursorInClient() const
{
    CPoint at;
    GetCursorPos(&at);
    ScreenToClient(&at);
    return at;
}

void CBriselViewer::DrawCross()
{
    const CSize client = ClientSize();
    const CPoint at = CursorInClient();
    const bool inside = at.x >= 0 && at.y >= 0 && at.x < client.cx && at.y < client.cy;
    // The cross appears only with a ready PTZ link and the cursor over the window.
    if (!m_bPtzReady || !inside)
        return;
    const int w = client.cx, h = client.cy;
    CPen pen(PS_DOT, 1, kCrossColour);
    CPen* old = m_pMemDC->SelectObject(&pen);
    // A dotted cross over the middle half: in 360x243 the horizontal line runs from x 90 to 270 at
    // y 121, and the vertical one from y 60 to 183 at x 180.
    m_pMemDC->MoveTo(w / 4, h / 2);
    m_pMemDC->LineTo(w - w / 4, h / 2);
    m_pMemDC->MoveTo(w / 2, h / 4);
    m_pMemDC->LineTo(w / 2, h - h / 4);
    m_pMemDC->SelectObject(old);
}

void CBriselViewer::DrawCells(CDC* pDC, int nHatch)
{
    const CSize client = ClientSize();
    const CSize cell = m_grid.CellSize(client.cx, client.cy);
    CPen grey(PS_SOLID, 1, kGridColour);
    CBrush hatch;
    hatch.CreateHatchBrush(nHatch, kRed);
    CBrush frame(kGridColour);
    CPen* oldPen = pDC->SelectObject(&grey);
    CBrush* oldBrush = pDC->SelectObject(&hatch);
    // The picture shows between the hatch lines.
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    for (int i = 0; i < m_grid.columns * m_grid.rows; ++i) {
        const CRect rc = m_grid.CellRect(i, cell);
        // Rectangle draws a set cell with the grey pen and fills it with the red hatch; a clear
        // cell gets only a grey frame.
        if (MdAreaGrid[i])
            pDC->Rectangle(&rc);
        else
            pDC->FrameRect(&rc, &frame);
    }
    // The DC's mode, brush and pen are restored, which matters when the DC is the host's.
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

void CBriselViewer::ShowMDArea()
{
    if (!m_bShowGrid || !m_pMemDC)
        return;
    DrawCells(m_pMemDC.get(), HS_DIAGCROSS);
    if (!m_bGridDrag)
        return;
    const CSize client = ClientSize();
    const CSize cell = m_grid.CellSize(client.cx, client.cy);
    int first = 0, last = 0;
    m_grid.Selection(m_ptDragStart, m_ptDragCurrent, cell, &first, &last);
    CPen red(PS_SOLID, 1, kRed);
    CPen* oldPen = m_pMemDC->SelectObject(&red);
    // The null brush leaves the selection rectangle unfilled, so only its red outline covers the
    // cells.
    CGdiObject* oldBrush = m_pMemDC->SelectStockObject(NULL_BRUSH);
    const CRect rc = m_grid.SelectionRect(first, last, cell);
    m_pMemDC->Rectangle(&rc);
    m_pMemDC->SelectObject(oldPen);
    m_pMemDC->SelectObject(static_cast<CBrush*>(oldBrush));
}

void CBriselViewer::ShowMDArea(CDC* pDC)
{
    // The host's DC gets a single-diagonal hatch, unlike the cross hatch drawn in the viewer.
    if (pDC)
        DrawCells(pDC, HS_BDIAGONAL);
}

void CBriselViewer::ShowMDArea(bool bShow)
{
    m_bShowGrid = bShow;
    // Showing or hiding the grid ends any drag.
    m_bGridDrag = false;
    Redraw();
}

void CBriselViewer::SetMDAreaValue(const bool cells[kMdCells])
{
    if (!cells)
        return;
    // Copies all kMdCells values; the caller's array must hold that many.
    std::memcpy(MdAreaGrid, cells, sizeof MdAreaGrid);
    Redraw();
}

void CBriselViewer::SetMdBlockSize(bool bFixed, int cols, int rows, int cellWidth, int cellHeight)
{
    m_grid.SetBlockSize(bFixed, cols, rows, cellWidth, cellHeight);
}

void CBriselViewer::PtzMove(uint16_t wOpcode, uint16_t wSelector, uint8_t first, uint8_t second)
{
    if (!m_pPtz)
        return;
    // A move request carrying the opcode, the selector (0 for pan and tilt) and two level values.
    ferrock::req_eptz_act_move_t req { wOpcode, 0, 4, 0, wSelector, first, second };
    m_pPtz->move(&req);
}

void CBriselViewer::PanTiltFrom(CPoint point)
{
    const CSize client = ClientSize();
    // Tilt is inverted so that the top of the picture gives 127; a point (90, 0) in 360x243 gives
    // pan 32 and tilt 127.
    m_nPan = Level127(point.x, client.cx);
    m_nTilt = 127 - Level127(point.y, client.cy);
}

void CBriselViewer::OnLButtonDown(UINT, CPoint point)
{
    // A ready PTZ link takes the mouse over from the grid; the capture is taken even when moving
    // is not currently allowed, so the release still arrives here.
    if (m_bPtzReady) {
        SetCapture();
        PanTiltFrom(point);
        if (m_bPtzPossible) {
            PtzMove(ferrock::kPtzMoveStart, 0, uint8_t(m_nPan), uint8_t(m_nTilt));
            // The repeat timer keeps sending the move with the latest pan and tilt while the
            // button stays down.
            SetTimer(kPtzRepeatTimer, kPtzTimerMs);
            m_bPtzDragging = true;
        }
        return;
    }
    if (!m_bShowGrid)
        return;
    m_ptDragStart = m_ptDragCurrent = point;
    m_bGridDrag = true;
    Redraw();
}

void CBriselViewer::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bPtzReady) {
        // Touching either side strip shows both bars and lays them out again.
        if (InBarStrip(point) && m_pZoomBar && m_pFocusBar) {
            AdjustPtzBar();
            m_pZoomBar->ShowWindow(SW_SHOWNOACTIVATE);
            m_pFocusBar->ShowWindow(SW_SHOWNOACTIVATE);
        }
        if (m_bPtzDragging)
            PanTiltFrom(point);
        return;
    }
    if (!m_bShowGrid)
        return;
    // The drag follows only when the left button alone is held; any other key or button state ends
    // the drag.
    if (nFlags == MK_LBUTTON && m_bGridDrag) {
        m_ptDragCurrent = point;
        // The drag end is kept 5 pixels above the bottom; in a 243-pixel client, y is at most 238.
        m_ptDragCurrent.y = std::min<int>(point.y, ClientSize().cy - 5);
        Redraw();
    } else if (nFlags != MK_LBUTTON) {
        m_bGridDrag = false;
    }
}

void CBriselViewer::OnLButtonUp(UINT, CPoint point)
{
    if (m_bPtzReady) {
        if (GetCapture() == this)
            ReleaseCapture();
        KillTimer(kPtzRepeatTimer);
        if (m_bPtzPossible && m_bPtzDragging) {
            // The stop is sent with 64 for both levels, the same values pan and tilt start with.
            PtzMove(ferrock::kPtzMoveStop, 0, 64, 64);
            // A new move needs a frame that allows it again.
            m_bPtzPossible = false;
        }
        m_bPtzDragging = false;
        return;
    }
    if (!m_bShowGrid)
        return;
    const CSize client = ClientSize();
    const CSize cell = m_grid.CellSize(client.cx, client.cy);
    // A drag toggles every cell in the selected range; a plain click toggles only the cell under
    // the point, if it is in range.
    if (m_bGridDrag) {
        int first = 0, last = 0;
        m_grid.Selection(m_ptDragStart, m_ptDragCurrent, cell, &first, &last);
        m_grid.Toggle(MdAreaGrid, first, last);
    } else {
        const int index = m_grid.CellAt(point, cell);
        if (index >= 0 && index < kMdCells)
            MdAreaGrid[index] = !MdAreaGrid[index];
    }
    m_bGridDrag = false;
    Redraw();
}

void CBriselViewer::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kStallTimer) {
        const uint32_t pictures = m_nPictures.load();
        // The notice is set when no picture came since the last tick and no other notice is shown;
        // since the baseline moves each tick, a stall is reported 5 to 10 seconds after it begins.
        if (m_pStream.load() && pictures == m_nPicturesSeen && m_strNotice.IsEmpty())
            SetNotice(NoticeText(IDS_NOTICE_STALLED));
        m_nPicturesSeen = pictures;
        return;
    }
    if (nIDEvent == kPtzRepeatTimer) {
        // Each tick resends the move with the current pan and tilt, while the drag and both flags
        // still hold.
        if (m_bPtzPossible && m_bPtzDragging && m_bPtzReady)
            PtzMove(ferrock::kPtzMoveContinue, 0, uint8_t(m_nPan), uint8_t(m_nTilt));
        return;
    }
    if (nIDEvent == kBarTimer && m_pZoomBar && m_pFocusBar) {
        // The bars stay while the cursor is in a strip or either bar is pressed.
        if (!InBarStrip(CursorInClient()) && !m_pZoomBar->m_bPressed && !m_pFocusBar->m_bPressed) {
            m_pZoomBar->ShowWindow(SW_HIDE);
            m_pFocusBar->ShowWindow(SW_HIDE);
        }
    }
}

bool CBriselViewer::InBarStrip(CPoint point) const
{
    const int width = ClientSize().cx;
    // Two strips 20 pixels wide, 10 in from each side; in a 360-pixel client they are x 10 to 30
    // and 330 to 350, edges included.
    return (point.x >= kBarInset && point.x <= kBarInset + kBarWidth)
        || (point.x >= width - kBarInset - kBarWidth && point.x <= width - kBarInset);
}

void CBriselViewer::AdjustPtzBar()
{
    if (!m_pZoomBar || !m_pFocusBar)
        return;
    CRect rc;
    GetWindowRect(&rc);
    // The bars run the window's height less 10 at each end; a 243-pixel window gives 223.
    const int height = rc.Height() - 2 * kBarInset;
    m_pZoomBar->MoveWindow(rc.left + kBarInset, rc.top + kBarInset, kBarWidth, height);
    m_pFocusBar->MoveWindow(rc.right - kBarInset - kBarWidth, rc.top + kBarInset, kBarWidth, height);
    m_pZoomBar->Invalidate();
    m_pFocusBar->Invalidate();
}

LRESULT CBriselViewer::OnFZMove(WPARAM wParam, LPARAM lParam)
{
    if (!m_pPtz)
        return 0;
    // The low byte of lParam is inverted to give the first level (100 gives 27) and bits 16 to 23
    // give the second; wParam carries the opcode in its low word and the selector in its high
    // word.
    const uint8_t first = static_cast<uint8_t>(127 - (lParam & 0xFF));
    const uint8_t second = static_cast<uint8_t>((lParam >> 16) & 0xFF);
    PtzMove(LOWORD(wParam), HIWORD(wParam), first, second);
    return 0;
}

} // namespace quenby
