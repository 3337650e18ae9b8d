/*
 * A tabbed DVR system page with five panes: date and time, audio gain, relay dwell, text insertion
 * and time synchronisation. OnInitDialog creates the tab control and every pane at the same
 * rectangle, and ShowTab shows one. ReadSettings reads each block in turn and marks the audio,
 * text, sync and relay groups read or unread. WriteGroup writes them one by one. The date-time
 * pane belongs to no group, so it is filled by ReadDateTime and refreshed by OnApplied after an
 * apply. The page owns the panes through raw pointers freed in ReleaseChildDialogs.
 */
#include "pages/Page2SystemSorvakDvr.h"

#include "dialogs/RelayDwellDlg.h"
#include "dialogs/TextInsertDlg.h"
#include "dialogs/TimeSyncDlg.h"
#include "link/CameraBlocks.h"
#include "pages/DateTimeDlg.h"
#include "pages/common/DeviceTime.h"
#include "pages/common/PaneTabs.h"
#include "pages/common/ParameterRequest.h"
#include "pages/common/RebootFlow.h"
#include "platform/base/Services.h"

#include <cctype>

namespace
{

// The tab control's id, used both when it is created and in the TCN_SELCHANGE entry of the message
// map.
constexpr int kTabId = 1699;
// Titles are inserted in this order. Tab t shows Pane(t), so both must list the tabs in the same
// sequence.
constexpr UINT kTabTitles[] = { IDS_TIME, IDS_AUDIO, IDS_TAB_IN_OUTPUTS, IDS_TAB_TEXT, IDS_TAB_TIME_SYNC };

} // namespace

BEGIN_MESSAGE_MAP(CPage2SystemSorvakDvr, CConfigPage)
ON_NOTIFY(TCN_SELCHANGE, kTabId, OnTabChange)
END_MESSAGE_MAP()

CPage2SystemSorvakDvr::CPage2SystemSorvakDvr()
    : CConfigPage(IDD_PAGE2_SYSTEM_SORVAK, SLOT_SystemSorvakDvr)
{
    DeclareGroups(GROUP_COUNT);
    // Each apply writes the audio and the text read; the other two panes
    // tell whether they hold a change.
    SetWriteAllGroups(TRUE);
}

CPage2SystemSorvakDvr::~CPage2SystemSorvakDvr()
{
    // The qualified call runs this class's release. The nulled pointers make a second call
    // harmless, since deleting null does nothing and Pane then returns null.
    CPage2SystemSorvakDvr::ReleaseChildDialogs();
}

void CPage2SystemSorvakDvr::ReleaseChildDialogs()
{
    CConfigPage::ReleaseChildDialogs();
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        CWnd* pane = Pane(tab);
        if (pane && pane->GetSafeHwnd())
            pane->DestroyWindow();
    }
    // The objects are deleted only after their windows are destroyed above.
    delete m_pDateTime;
    delete m_pAudioGain;
    delete m_pRelayDwell;
    delete m_pTextInsert;
    delete m_pTimeSync;
    m_pDateTime = nullptr;
    m_pAudioGain = nullptr;
    m_pRelayDwell = nullptr;
    m_pTextInsert = nullptr;
    m_pTimeSync = nullptr;
}

BOOL CPage2SystemSorvakDvr::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    // The tab rectangle is 510 by 460 at (14,14), and every pane is placed inside it at (28,46),
    // 488 by 400.
    m_Tab.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(14, 14, 14 + 510, 14 + 460), this, kTabId);
    for (int t = 0; t < TAB_COUNT; ++t) {
        CString title;
        title.LoadString(kTabTitles[t]);
        m_Tab.InsertItem(t, title);
    }
    m_pDateTime = new CDateTimeDlg(this);
    m_pDateTime->Create(IDD_DATE_TIME, this);
    m_pAudioGain = new CAudioGainDlg(this);
    m_pAudioGain->CreatePane(this);
    m_pRelayDwell = new CRelayDwellDlg(this);
    m_pRelayDwell->Create(IDD_RELAY_DWELL, this);
    m_pTextInsert = new CTextInsertDlg2(this);
    m_pTextInsert->Create(IDD_TEXT_INSERT2, this);
    m_pTimeSync = new CTimeSyncDlg(this);
    m_pTimeSync->Create(IDD_TIME_SYNC, this);
    for (int t = 0; t < TAB_COUNT; ++t) {
        if (CWnd* pane = Pane(t))
            pane->MoveWindow(28, 46, 488, 400);
    }
    // m_pDateTime is declared in no group, so WriteGroup never sees it.
    DeclareGroupPane(GROUP_AUDIO, m_pAudioGain, { IDC_AUDIO_GAIN_VALUE });
    DeclareGroupPane(GROUP_TEXT, m_pTextInsert);
    DeclareGroupPane(GROUP_TIME_SYNC, m_pTimeSync);
    DeclareGroupPane(GROUP_RELAYS, m_pRelayDwell);
    ShowTab(TAB_TIME);
    return TRUE;
}

CWnd* CPage2SystemSorvakDvr::Pane(int tab) const
{
    switch (tab) {
    case TAB_TIME:
        return m_pDateTime;
    case TAB_AUDIO:
        return m_pAudioGain;
    case TAB_RELAYS:
        return m_pRelayDwell;
    case TAB_TEXT:
        return m_pTextInsert;
    case TAB_TIME_SYNC:
        return m_pTimeSync;
    default:
        return nullptr;
    }
}

void CPage2SystemSorvakDvr::ShowTab(int tab)
{
    CWnd* panes[TAB_COUNT];
    for (int t = 0; t < TAB_COUNT; ++t)
        panes[t] = Pane(t);
    ShowTabPane(m_Tab, panes, tab);
}

void CPage2SystemSorvakDvr::OnTabChange(NMHDR*, LRESULT* pResult)
{
    ShowTab(m_Tab.GetCurSel());
    *pResult = 0;
}

BOOL CPage2SystemSorvakDvr::RebootNoConfirm()
{
    return RebootDevice(m_ConfigSession, m_pConfigView, this, SystemRebootTexts(FALSE));
}

void CPage2SystemSorvakDvr::ReadDateTime()
{
    CFG_ZONE_RULES zones {};
    if (ReadBlock(GET_ZONE_RULES, &zones))
        StoreZoneRules(zones);
    CFG_DST_RULES rules {};
    if (ReadBlock(GET_DST_RULES, &rules)) {
        // The pane keeps its own copies; the reply's tables go now.
        m_pDateTime->SetZoneList(rules.count, rules.names, rules.rules);
        // The reply's lists are freed only after the pane has taken the rules.
        FreeConfigReplyLists(&m_Reply);
    }
    CFG_DEVICE_CLOCK clock {};
    if (!ReadBlock(GET_DEVICE_CLOCK, &clock))
        return;
    // Five words in a fixed order: device time, zone index, the two reserved fields, then the
    // daylight flag.
    const int32_t words[5] = { clock.deviceTime, int32_t(clock.zoneIndex), int32_t(clock.reserved[0]),
        int32_t(clock.reserved[1]), int32_t(clock.daylightSaving) };
    m_pDateTime->SetDateTime(words);
}

void CPage2SystemSorvakDvr::ReadSettings()
{
    CWaitCursor wait;
    // The mouse is captured under a wait cursor for the whole read and released at the end. Each
    // read runs whether or not the ones before it succeeded.
    SetCapture();
    CFG_CAMERA_COUNTS counts {};
    // The sync channel count is the sum of analogue and network cameras.
    if (ReadBlock(GET_CAMERA_COUNTS, &counts))
        m_pTextInsert->FillSyncChannels(int(counts.analogue + counts.network));

    SerialDeviceNames names;
    if (ReadSerialDeviceNames(m_ConfigSession, m_Reply, &names) == SERIAL_NAMES_READ) {
        const auto devices = names.Table(SERIAL_KIND_TEXT);
        m_pTextInsert->FillDevices(int(devices.size()), devices.data());
    }
    ReadDateTime();

    int inputs = 0;
    uint8_t records[MAX_AUDIO_INPUTS * AUDIO_INPUT_SIZE] = {};
    const BOOL audioRead = ReadAudioInputs(m_ConfigSession, m_Reply, &inputs, records);
    MarkGroupRead(GROUP_AUDIO, audioRead);
    if (audioRead)
        m_pAudioGain->SetAudioInputs(inputs, records);

    tagTextInsertSetting text {};
    const BOOL textRead = ReadTextSettings(m_ConfigSession, m_Reply, &text);
    MarkGroupRead(GROUP_TEXT, textRead);
    if (textRead)
        m_pTextInsert->SetTextSettings(text);

    tagTimeSyncSetting sync {};
    const BOOL syncRead = ReadBlock(GET_NTP, &sync);
    MarkGroupRead(GROUP_TIME_SYNC, syncRead);
    if (syncRead)
        m_pTimeSync->SetTimeSync(sync);

    // The relay block is read straight into m_Relay, which WriteGroup uses as the starting record.
    const BOOL relaysRead = ReadBlock(GET_RELAY_DWELL, &m_Relay);
    MarkGroupRead(GROUP_RELAYS, relaysRead);
    if (relaysRead)
        m_pRelayDwell->SetRelaySettings(m_Relay.byInputModes, m_Relay.byDwell);
    ReleaseCapture();
}

BOOL CPage2SystemSorvakDvr::ValidateSettings()
{
    CWnd* panes[TAB_COUNT];
    for (int t = 0; t < TAB_COUNT; ++t)
        panes[t] = Pane(t);
    // The first pane that refuses its contents is brought to the front, and the apply stops.
    if (const int refused = RefusingTabPane(panes); refused >= 0) {
        ShowTab(refused);
        return FALSE;
    }
    CString delimiter;
    m_pTextInsert->GetDlgItemText(IDC_TEXT_DELIMITER, delimiter);
    // The delimiter is checked only when the text group was read, which is the only case in which
    // it is written.
    if (IsGroupRead(GROUP_TEXT) && !IsHexDelimiter(delimiter)) {
        AfxMessageBox(IDS_HEX_VALUE);
        ShowTab(TAB_TEXT);
        m_pTextInsert->GetDlgItem(IDC_TEXT_DELIMITER)->SetFocus();
        return FALSE;
    }
    if (m_pTimeSync && !m_pTimeSync->CheckServerAddress()) {
        ShowTab(TAB_TIME_SYNC);
        m_pTimeSync->GetDlgItem(IDC_NTP_ADDRESS)->SetFocus();
        return FALSE;
    }
    return TRUE;
}

// The frame writes only the panes that were read, each on its own; one
// that fails does not keep the others from being sent.
ConfigResult CPage2SystemSorvakDvr::WriteGroup(int group)
{
    CWaitCursor wait;
    switch (group) {
    case GROUP_AUDIO: {
        int inputs = 0;
        uint8_t records[MAX_AUDIO_INPUTS * AUDIO_INPUT_SIZE] = {};
        m_pAudioGain->GetAudioInputs(&inputs, records);
        // With zero inputs nothing is sent, and the group still counts as done.
        return inputs > 0 ? WriteAudioInputs(m_ConfigSession, m_Reply, inputs, records) : CONFIG_DONE;
    }
    case GROUP_TEXT: {
        tagTextInsertSetting text {};
        m_pTextInsert->GetTextSettings(&text);
        return WriteTextSettings(m_ConfigSession, m_Reply, text);
    }
    case GROUP_TIME_SYNC: {
        tagTimeSyncSetting sync {};
        // When GetTimeSync returns false, nothing is written and the group counts as done.
        return m_pTimeSync->GetTimeSync(&sync) ? WriteBlock(SET_NTP, sync) : CONFIG_DONE;
    }
    case GROUP_RELAYS: {
        // The copy starts from the last record the device took, so fields the pane does not fill
        // keep the device's values.
        tagRelaySetting relay = m_Relay;
        if (!m_pRelayDwell->GetRelaySettings(&relay))
            return CONFIG_DONE;
        const ConfigResult r = WriteBlock(SET_RELAY_DWELL, relay);
        if (r == CONFIG_DONE) {
            // The pane measures its next change from what the device took.
            m_Relay = relay;
            m_pRelayDwell->SetRelaySettings(m_Relay.byInputModes, m_Relay.byDwell);
        }
        return r;
    }
    default:
        return CONFIG_DONE;
    }
}

void CPage2SystemSorvakDvr::OnApplied()
{
    // The date-time pane is read again after every apply before the page is marked unmodified.
    ReadDateTime();
    SetPageModified(FALSE);
}
