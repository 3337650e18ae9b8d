#include "pages/QualityBoxDlg.h"

#include "pages/SheetAssembly.h"

#include <cstring>

CQualityBoxDlg::CQualityBoxDlg()
    : CQualityBoxDlg(IDD_QUALITY_BOX, { .fourAboveThree = false, .takesBoxWhenDrawn = true })
{
}

CQualityBoxDlg::CQualityBoxDlg(UINT nIDTemplate, Kind kind)
    : CQualityBoxBase(nIDTemplate, nullptr, kind)
{
}

void CQualityBoxDlg::SetSheetLink(SheetLinkRole role, CWnd* pTarget)
{
    if (role == LINK_SchedulePage)
        m_pSchedulePage = pTarget;
    else if (role == LINK_ScheduleDialog)
        m_pScheduleDlg = pTarget;
}

CString CQualityBoxDlg::Caption() const
{
    CString title;
    title.LoadString(IDS_TIME_TABLE);
    CString number;
    number.Format(" %d", m_nPeriod + 1);
    return title + number;
}

const char* CQualityBoxDlg::StreamAddress()
{
    std::memset(m_szAddress, 0, sizeof m_szAddress);
    m_ConfigSession.ResolveDeviceAddress(m_szAddress, TRUE);
    return m_szAddress;
}
