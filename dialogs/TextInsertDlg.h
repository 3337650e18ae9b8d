// The text insertion pane of the recorder pages: text from a serial device
// recorded and shown beside the video, the channel it goes with, the
// device, and how a text is found (headers, delimiter, time-out, lines).
// Every edit marks the parent page modified. CTextInsertDlg2 is the other
// brand's system page's variant, which keeps the record it was given and
// tells whether it changed.
#pragma once

#include "dialogs/AudioTextSettings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/setup/Resource.h"

class CTextInsertDlg : public CDialog
{
public:
    // kind 0: the device page, 1: the alarm source page.
    CTextInsertDlg(CWnd* pOwner, int nKind);

    // "All", then "CH1" to "CH<count>".
    void FillSyncChannels(int count);
    void FillDevices(int count, const char* const names[]);
    void SetTextSettings(tagTextInsertSetting setting);
    // Takes the controls onto *pOut, the record the pane was given: what
    // a control still shows as it showed it for that record stays as the
    // record holds it (texts with bytes of no character, bits and reserved
    // bytes no control shows). FALSE when an entry is refused: its message
    // was shown, the entry keeps the focus and *pOut is left as it was.
    BOOL GetTextSettings(tagTextInsertSetting* pOut);
    // The fields of finding a text only for the first device.
    void UpdateHeaderControls();

protected:
    CTextInsertDlg(UINT nIDTemplate, CWnd* pOwner);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // What the controls show, as they give it back.
    struct Shown {
        int recording = 0;
        int monitoring = 0;
        int seekHeader = 0;
        int syncChannel = -1;
        int device = -1;
        CString header1;
        CString header2;
        CString delimiter;
        CString timeout;
        CString lines;
    };
    Shown ShownNow();
    void ShowRecord(const tagTextInsertSetting& setting);
    // False when a number is out of its range (its message shown). With
    // `bWhole` every field is written from the controls, bytes 0-2 and the
    // flags no control shows cleared; else only what the person changed.
    bool ReadRecord(tagTextInsertSetting* pOut, bool bWhole = false);
    void HeaderRule();
    void OnEdited();
    void OnSeekHeader();
    void OnDeviceChange();
    void OnTimeoutSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnLinesSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void Spin(int& value, int delta);

    int m_nKind = 0;
    int m_bRecording = 0;
    int m_bMonitoring = 0;
    int m_bSeekHeader = 0;
    int m_nSyncChannel = 0;
    int m_nDevice = 0;
    CString m_strHeader1;
    CString m_strHeader2;
    CString m_strDelimiter;
    int m_nTimeout = 0;
    int m_nLines = 0;
    bool m_bLoading = true; // the pane fills its controls itself (until it is up)
    Shown m_Shown; // as the record last given showed

    DECLARE_MESSAGE_MAP()
};

class CTextInsertDlg2 : public CTextInsertDlg
{
public:
    explicit CTextInsertDlg2(CWnd* pParent = nullptr);

    void SetTextSettings(tagTextInsertSetting setting);
    // TRUE when any of the 148 bytes differs from the record last given or
    // returned, which the new one then becomes. A refused entry gives FALSE
    // and leaves *pOut as it was, so the page checks the entries first.
    BOOL GetTextSettings(tagTextInsertSetting* pOut);

protected:
    BOOL OnInitDialog() override;

    tagTextInsertSetting m_Stored {};
};
