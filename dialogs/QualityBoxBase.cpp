#include "dialogs/QualityBoxBase.h"

#include "controls/ControlPlacement.h"
#include "controls/QualityBoxGeometry.h"
#include "device/CurrentDevice.h"
#include "messages/WindowMessages.h"
#include "platform/ui/DataExchange.h"
#include "resources/setup/Resource.h"

namespace
{

// The quality box streams a lighter picture than the live preview.
constexpr DWORD kStreamSetting = 0x04000000;

} // namespace

// Stream errors and acknowledgements change nothing the person sees: they
// are left unbound.
BEGIN_MESSAGE_MAP(CQualityBoxBase, CSheetDialog)
ON_MESSAGE(WM_STREAM_FRAME, OnStreamFrame)
ON_MESSAGE(WM_PREVIEW_AREA_SELECTED, OnAreaSelected)
END_MESSAGE_MAP()

CQualityBoxBase::CQualityBoxBase(UINT nIDTemplate, CWnd* pParent, Kind kind)
    : CSheetDialog(nIDTemplate, pParent)
    , m_kind(kind)
{
}

// A window that never closed normally still ends its thread (the stream's
// own end).
CQualityBoxBase::~CQualityBoxBase() = default;

void CQualityBoxBase::DoDataExchange(CDataExchange* pDX)
{
    CSheetDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_QUALITY_LEVEL1, m_nQuality);
}

BOOL CQualityBoxBase::OnInitDialog()
{
    CSheetDialog::OnInitDialog();
    m_rcOpened = m_rcBox;
    m_nOpenedQuality = m_nQuality;
    m_bDrawn = false;
    SetWindowText(Caption());
    // On top of the Z order (no window to go behind), shown.
    SetWindowPos(nullptr, 200, 200, 500, 340, SWP_SHOWWINDOW);
    const bool fourAbove = m_kind.fourAboveThree;
    PlaceControls(this,
        { { IDC_QUALITY_GROUP, 385, 15, 95, 244 }, { IDC_QUALITY_LEVEL1, 420, 55, 40, 25 },
            { IDC_QUALITY_LEVEL2, 420, 90, 40, 25 },
            { IDC_QUALITY_LEVEL3, 420, fourAbove ? 160 : 125, 40, 25 },
            { IDC_QUALITY_LEVEL4, 420, fourAbove ? 125 : 160, 40, 25 },
            { IDC_QUALITY_LEVEL5, 420, 195, 40, 25 }, { IDOK, 70, 265, 100, 30 },
            { IDCANCEL, 190, 265, 100, 30 } });

    // A thread that does not come up in time leaves the picture black; the
    // user can still set the level and keep or clear the box.
    m_stream.StartThread();
    m_wndPreview.CreateEx(
        WS_EX_CLIENTEDGE, "VIEWER", nullptr, WS_CHILD | WS_VISIBLE, CRect(15, 15, 376, 259), this, 0);
    // The picture's height and turn come with its first frame: until then
    // the box is halved across only (an empty box stays empty).
    m_wndPreview.m_bAdjustArea = true;
    m_wndPreview.m_bRotated = false;
    const bool empty = m_rcBox.right == m_rcBox.left && m_rcBox.bottom == m_rcBox.top;
    m_wndPreview.m_rcArea = m_wndPreview.m_rcTrack = empty ? RECT {} : QualityBoxBeforeFirstFrame(m_rcBox);
    UpdateData(TRUE);
    m_wndPreview.m_bAreaLocked = false;

    m_stream.Start(
        m_hWnd, BYTE(m_nChannel), kStreamSetting, int(g_CurrentDevice.dwHttpPort), StreamAddress());
    return TRUE;
}

LRESULT CQualityBoxBase::OnStreamFrame(WPARAM wParam, LPARAM lParam)
{
    m_stream.OnFrame(m_wndPreview, wParam, lParam, true);
    return 0;
}

void CQualityBoxBase::TakeBox()
{
    UpdateData(TRUE);
    m_rcBox = QualityBoxToDevice(m_wndPreview.m_rcArea, m_wndPreview.m_bNtsc, m_wndPreview.m_bRotated);
}

LRESULT CQualityBoxBase::OnAreaSelected(WPARAM, LPARAM)
{
    m_bDrawn = true;
    if (m_kind.takesBoxWhenDrawn)
        TakeBox();
    return 0;
}

void CQualityBoxBase::OnOK()
{
    m_stream.Stop();
    // A box the user did not draw stays as the opener gave it: the preview
    // holds it only halved, and before a first frame without its lines.
    if (m_bDrawn)
        TakeBox();
    CSheetDialog::OnOK();
}

void CQualityBoxBase::OnCancel()
{
    m_stream.Stop();
    // A box drawn before the cancel is not given back.
    m_rcBox = m_rcOpened;
    m_nQuality = m_nOpenedQuality;
    CSheetDialog::OnCancel();
}

void CQualityBoxBase::PostNcDestroy()
{
    // Each opening ends its own thread: none is left behind.
    m_stream.End();
    CSheetDialog::PostNcDestroy();
}
