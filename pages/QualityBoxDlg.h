// CQualityBoxDlg: the quality box of the camera schedules' time tables,
// opened by the schedule dialog, which sets the time table before each
// opening; the title names it. The box is taken as soon as it is drawn.
#pragma once

#include "dialogs/QualityBoxBase.h"
#include "link/ConfigSession.h"
#include "resources/setup/Resource.h"

class CQualityBoxDlg : public CQualityBoxBase
{
public:
    CQualityBoxDlg();

    void SetSheetLink(SheetLinkRole role, CWnd* pTarget) override;

    int m_nPeriod = 0; // the time table, 0 or 1; shown in the title
    CWnd* m_pSchedulePage = nullptr;
    CWnd* m_pScheduleDlg = nullptr;

protected:
    // The three-channel cameras' dialog: its own template, "4" above "3",
    // and the box is taken on OK only.
    CQualityBoxDlg(UINT nIDTemplate, Kind kind);

    CString Caption() const override;
    const char* StreamAddress() override;

private:
    CConfigSession m_ConfigSession;
    char m_szAddress[24] = {};
};
