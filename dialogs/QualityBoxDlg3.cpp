#include "dialogs/QualityBoxDlg3.h"

#include <algorithm>

CQualityBoxDlg3::CQualityBoxDlg3(CWnd* pParent)
    : CQualityBoxBase(IDD, pParent, { .fourAboveThree = false, .takesBoxWhenDrawn = true })
{
    m_nChannel = 1;
}

CString CQualityBoxDlg3::Caption() const
{
    CString caption;
    caption.LoadString(IDS_QUALITY_MODE_HOME + std::clamp(m_nMode, 0, 2));
    return caption;
}
