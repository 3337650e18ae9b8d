// CQualityBoxDlg3: the quality box of the channel schedule's modes Home,
// Night and Outing; the mode is its caption. The box is taken as soon as it
// is drawn, in the coordinates of the full 720 x 486 picture.
#pragma once

#include "dialogs/QualityBoxBase.h"
#include "resources/setup/Resource.h"

class CQualityBoxDlg3 : public CQualityBoxBase
{
public:
    enum { IDD = IDD_QUALITY_BOX3 };

    explicit CQualityBoxDlg3(CWnd* pParent = nullptr);

    // Set by the creator; the dialog converts with the preview's per-frame
    // flags instead.
    BYTE m_bNtsc = 0;
    BYTE m_bRotate = 0;
    int m_nMode = 0; // 0 Home, 1 Night, 2 Outing

protected:
    CString Caption() const override;
};
