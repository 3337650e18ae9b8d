/*
 * Shows a device's channels and external devices as one checked list, with the selected channel's
 * options beside it, and writes both back as two groups. Tree items run channel items first, then
 * sensors, then relays; EntryOfItem maps a channel item to its entry in the channel block, and
 * every count follows the current device's family. ReadSettings fills the held copies and the
 * shown checks, and OnTreeNotify stores the current channel's edits before showing another.
 * WriteGroup merges checks and edits over the held copies, so whatever the person left goes back
 * as held. ReadSettings uses the lists OnInitDialog makes.
 */
#include "pages/Page5Chnl.h"

#include "device/CurrentDevice.h"
#include "dialogs/PtzSetupDlg.h"

#include <algorithm>
#include <iterator>

namespace
{

// Tree and option list rectangles in dialog pixels; the list starts 5 to the right of the tree's
// right edge (15 + 170 = 185).
constexpr int kTreeX = 15, kTreeY = 15, kTreeWidth = 170, kTreeHeight = 450;
constexpr int kListX = 190, kListY = 15, kListWidth = 335, kListHeight = 450;

// Read at each call, so counts and layouts follow whichever device is current at that moment.
uint32_t Family()
{
    return g_CurrentDevice.dwFamily;
}

CString Load(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CPage5Chnl, CConfigPage)
ON_MESSAGE(WM_CHECK_TREE_NOTIFY, OnTreeNotify)
END_MESSAGE_MAP()

CPage5Chnl::CPage5Chnl()
    : CConfigPage(IDD_PAGE5_CHNL, SLOT_COUNT)
{
    // Two groups, external devices and channels, each marked read and changed on its own.
    DeclareGroups(GROUP_COUNT);
}

CPage5Chnl::~CPage5Chnl() = default;

void CPage5Chnl::SetConfigView(IConfigPageHost* pView)
{
    CConfigPage::SetConfigView(pView);
    CFG_CHANNEL_CONFIG block;
    // m_bCommitted gets the channels enabled on the device as soon as the page has a host, before
    // any dialog exists; a failed read leaves it as it was.
    if (ReadBlock(GET_CHANNEL_CONFIG, &block))
        CommittedChannels(block, m_bCommitted);
}

// Families 1 and 3 give 4 items, family 2 gives 2, any other 5; outside family 3 the first two are
// the internal and external sources of channel 1.
int CPage5Chnl::ChannelItems() const
{
    switch (Family()) {
    case 1:
    case 3:
        return 4;
    case 2:
        return 2;
    default:
        return 5;
    }
}

// Sensor and relay items after the channels: family 0 has 2 sensors and 1 relay, family 1 has 3
// and 3, family 3 has 4 and 4; other families have none and never read the device block.
int CPage5Chnl::DeviceItems() const
{
    switch (Family()) {
    case 0:
        return 3;
    case 1:
        return 6;
    case 3:
        return 8;
    default:
        return 0;
    }
}

// Item 0 of family 3 is entry 1; in other families items 0 and 1 are entries 0 and 1, the internal
// and external sources of channel 1.
int CPage5Chnl::EntryOfItem(int item) const
{
    // The video server's channel 1 is its external input.
    return Family() == 3 ? item + 1 : item;
}

// Tells DecodeExtDevices and MergeExtDevices how this family packs its sensors and relays in the
// external-device block.
ExtDeviceLayout CPage5Chnl::DeviceLayout() const
{
    switch (Family()) {
    case 0:
        return EXT_ONE_PER_BYTE;
    case 1:
        return EXT_THREE_CHANNEL_OPTION;
    case 3:
        return EXT_MASKS;
    default:
        return EXT_NONE;
    }
}

BOOL CPage5Chnl::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    // The guards keep a second OnInitDialog from making second controls, and make them anew once
    // BeforeSessionEnd has reset them.
    if (!m_pTree) {
        m_pTree = std::make_unique<CCheckTreeCtrl>();
        m_pTree->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL,
            CRect(kTreeX, kTreeY, kTreeX + kTreeWidth, kTreeY + kTreeHeight), this, IDC_CHNL_TREE);
        m_pTree->SetOwner(this);
        m_pTree->InitColumns();
        // Filled only when made, so item indices stay fixed while the tree lives.
        FillTree();
    }
    if (!m_pOptions) {
        m_pOptions = std::make_unique<COptionListCtrl>();
        m_pOptions->Create(
            WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER,
            CRect(kListX, kListY, kListX + kListWidth, kListY + kListHeight), this, IDC_CHNL_OPTIONS);
        m_pOptions->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        m_pOptions->SetOwner(this);
        m_pOptions->InitColumns();
        // The PTZ row's button lives in the option list, hidden until used.
        m_PtzButton.Create(
            "", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 10, 10), m_pOptions.get(), IDC_CHNL_PTZ_BUTTON);
        m_PtzButton.SetSource(this);
        // The option list places and shows this button on the PTZ row; the button asks this page,
        // as its source, for models and the setting to edit.
        m_pOptions->SetPtzButton(&m_PtzButton);
    }
    DeclareMadeControls({ IDC_CHNL_TREE, IDC_CHNL_OPTIONS });
    return TRUE;
}

void CPage5Chnl::FillTree()
{
    const uint32_t family = Family();
    // Family 3 has one channel 1 item, the others two, so the loop below starts after those one or
    // two items.
    if (family == 3) {
        m_pTree->AddItem(Load(IDS_CH1));
    } else {
        m_pTree->AddItem(Load(IDS_INTERNAL_CH1));
        m_pTree->AddItem(Load(IDS_EXTERNAL_CH1));
    }
    for (int item = family == 3 ? 1 : 2; item < ChannelItems(); ++item)
        m_pTree->AddItem(Load(IDS_CH1 + EntryOfItem(item) - 1));
    // Family 0 has its own captions for 2 sensors and 1 relay, matching the counts ReadSettings
    // and WriteGroup use for it.
    if (family == 0) {
        for (UINT id : { IDS_SENSOR1_CAPTION, IDS_SENSOR2_CAPTION, IDS_RELAY_OUTPUT_CAPTION })
            m_pTree->AddItem(Load(id));
        return;
    }
    // Half sensors, half relays, each numbered from 1: family 3 gets four sensor items, then four
    // relay items.
    const int each = DeviceItems() / 2;
    for (UINT id : { IDS_SENSOR_ITEM, IDS_RELAY_ITEM }) {
        for (int i = 1; i <= each; ++i) {
            CString text;
            text.Format("%s%d", static_cast<LPCTSTR>(Load(id)), i);
            m_pTree->AddItem(text);
        }
    }
}

void CPage5Chnl::ReleaseChildDialogs()
{
    BeforeSessionEnd();
}

void CPage5Chnl::BeforeSessionEnd()
{
    // The view deletes the page after OK and Cancel; the lists go first.
    if (m_PtzButton.GetSafeHwnd())
        m_PtzButton.DestroyWindow();
    m_pOptions.reset();
    m_pTree.reset();
}

// Reading.

void CPage5Chnl::ReadSettings()
{
    // Checks and the current channel are cleared even when the read below fails.
    m_pTree->UncheckAll();
    // No channel's options of an earlier read stay shown.
    m_nCurrent = -1;
    m_pOptions->ClearTitles();
    CFG_CHANNEL_CONFIG block;
    m_bChannelRead = ReadBlock(GET_CHANNEL_CONFIG, &block);
    if (m_bChannelRead) {
        MarkGroupRead(GROUP_CHANNEL, TRUE);
        // TakeChannelBlock splits the block into models, editable entries and PTZ settings; m_Held
        // keeps the raw entries so WriteGroup can send back anything not edited.
        TakeChannelBlock(block, &m_Models, m_Entries, m_PtzSettings);
        std::copy(std::begin(block.entries), std::end(block.entries), m_Held);
        auto on = [&](int entry) { return (block.entries[entry].byFlags & CHANNEL_ENABLED) != 0; };
        int first = -1;
        for (int item = 0; item < ChannelItems(); ++item) {
            const int entry = EntryOfItem(item);
            // Channel 1 is one source: the internal camera when it is on.
            const bool shown = entry == 1 && Family() != 3 ? on(1) && !on(0) : on(entry);
            // Kept so WriteGroup can tell a check the person changed from one only shown.
            m_bShownChecked[item] = shown;
            if (!shown)
                continue;
            m_pTree->CheckItem(item);
            if (first < 0)
                first = item;
        }
        // The first checked channel is shown and selected; with none checked the option list stays
        // empty.
        if (first >= 0) {
            ShowChannel(first);
            m_pTree->SelectItemByIndex(first);
        }
    }
    CFG_EXT_DEVICE ext;
    if (DeviceItems() > 0 && ReadBlock(GET_EXT_DEVICE, &ext)) {
        MarkGroupRead(GROUP_DEVICE, TRUE);
        const ExtDevices devices = DecodeExtDevices(ext, DeviceLayout());
        m_ExtHeld = ext;
        m_ExtShown = devices;
        // Family 0 uses 2 sensors and 1 relay, as FillTree lays out; others split DeviceItems
        // evenly. Sensors follow the channel items, relays follow the sensors.
        const int each = Family() == 0 ? 2 : DeviceItems() / 2;
        for (int i = 0; i < each; ++i)
            if (devices.sensor[i])
                m_pTree->CheckItem(ChannelItems() + i);
        const int relays = Family() == 0 ? 1 : each;
        for (int i = 0; i < relays; ++i)
            if (devices.relay[i])
                m_pTree->CheckItem(ChannelItems() + each + i);
    }
}

void CPage5Chnl::ShowChannel(int item)
{
    // Records the item so StoreCurrent can later take the list's values back into this entry.
    const int entry = EntryOfItem(item);
    m_pOptions->SetTitles(Family());
    m_pOptions->SetValues(m_Entries[entry], CPtzSetupDlg::ModelName(m_Models, m_PtzSettings[entry].nModel));
    m_PtzButton.m_strCaption = CPtzSetupDlg::ModelName(m_Models, m_PtzSettings[entry].nModel);
    m_nCurrent = item;
}

void CPage5Chnl::StoreCurrent()
{
    // Device items and -1 leave m_Entries untouched; only a shown channel has values in the list.
    if (m_nCurrent >= 0 && m_nCurrent < ChannelItems())
        m_pOptions->GetValues(&m_Entries[EntryOfItem(m_nCurrent)]);
}

// Editing.

void CPage5Chnl::SetPageModified()
{
    // The option list's modified notice marks the channel group.
    MarkGroupChanged(GROUP_CHANNEL);
}

BOOL CPage5Chnl::CloseGridEditor()
{
    // FALSE while the list is busy or absent, so a busy editor is not torn down; otherwise the
    // negation of DestroyEditor's result.
    if (!m_pOptions || m_pOptions->m_bBusy)
        return FALSE;
    return !m_pOptions->DestroyEditor();
}

LRESULT CPage5Chnl::OnTreeNotify(WPARAM wParam, LPARAM lParam)
{
    const int item = int(wParam);
    const bool checkChanged = lParam != 0;
    // Notices while busy or for items out of range are dropped; a nonzero lParam means the check
    // box changed, zero only a selection.
    if (!m_pOptions || m_pOptions->m_bBusy || item < 0 || item >= ChannelItems() + DeviceItems())
        return 0;
    // Edits of the item being left are stored before the list's contents change.
    StoreCurrent();
    if (item < ChannelItems()) {
        // A channel not read has no options to show.
        if (IsGroupRead(GROUP_CHANNEL)) {
            ShowChannel(item);
        } else {
            m_pOptions->ClearTitles();
            m_nCurrent = -1;
        }
        if (checkChanged)
            MarkGroupChanged(GROUP_CHANNEL);
    } else {
        m_pOptions->ClearTitles();
        // A device item becomes current with an empty list; StoreCurrent and the PTZ calls treat
        // it as no channel.
        m_nCurrent = item;
        if (checkChanged)
            MarkGroupChanged(GROUP_DEVICE);
    }
    return 0;
}

int CPage5Chnl::PtzChannel() const
{
    // With no channel current the entry is 0; max lifts 0 to 1, so both channel 1 items give 1.
    const int entry = m_nCurrent >= 0 && m_nCurrent < ChannelItems() ? EntryOfItem(m_nCurrent) : 0;
    return std::max(1, entry);
}

tagPtzSetting& CPage5Chnl::PtzSetting()
{
    // With no channel current, entry 0's setting is handed out.
    const int entry = m_nCurrent >= 0 && m_nCurrent < ChannelItems() ? EntryOfItem(m_nCurrent) : 0;
    return m_PtzSettings[entry];
}

void CPage5Chnl::OnPtzSetupDone(const CString& caption)
{
    m_pOptions->UpdatePtzValue(caption);
}

// Applying.

ConfigResult CPage5Chnl::WriteGroup(int group)
{
    // Any open cell editor is closed before values are taken from the list.
    if (m_pOptions)
        m_pOptions->DestroyEditor();
    if (group == GROUP_DEVICE) {
        ExtDevices devices;
        // Same counts and item order as ReadSettings, so each check lands on the device it showed.
        const int each = Family() == 0 ? 2 : DeviceItems() / 2;
        const int relays = Family() == 0 ? 1 : each;
        for (int i = 0; i < each; ++i)
            devices.sensor[i] = m_pTree->IsItemChecked(ChannelItems() + i) != FALSE;
        for (int i = 0; i < relays; ++i)
            devices.relay[i] = m_pTree->IsItemChecked(ChannelItems() + each + i) != FALSE;
        // The block to write is built from the held block, the devices shown at read and the
        // checks now.
        const CFG_EXT_DEVICE block = MergeExtDevices(m_ExtHeld, m_ExtShown, devices, DeviceLayout());
        const ConfigResult result = WriteBlock(SET_EXT_DEVICE, block);
        // A failed write keeps the old held state, so the next apply compares against what the
        // device still holds.
        if (result == CONFIG_DONE) {
            m_ExtHeld = block;
            m_ExtShown = devices;
        }
        return result;
    }
    // Only a block read this time is written back.
    if (!m_bChannelRead)
        return CONFIG_DONE;
    StoreCurrent();
    // Every entry starts as held: an entry no item shows (the video server's
    // internal one among them) goes back as it was.
    CFG_CHANNEL_ENTRIES entries {};
    std::copy(std::begin(m_Held), std::end(m_Held), entries.entries);
    for (int item = 0; item < ChannelItems(); ++item) {
        const int entry = EntryOfItem(item);
        CFG_CHANNEL_ENTRY& out = entries.entries[entry];
        // An item's check writes the enabled bit only when the person
        // changed it: with both sources of channel 1 on, the external item
        // shows unchecked and its entry stays on.
        const bool checked = m_pTree->IsItemChecked(item) != FALSE;
        // Item 1 shown unchecked with both sources on: left unchecked, checked equals shown and
        // the held bit (on) goes back; checked by the person, the entry is enabled.
        const bool enabled = checked != (m_bShownChecked[item] != FALSE)
            ? checked
            : (m_Held[entry].byFlags & CHANNEL_ENABLED) != 0;
        // Every other flag bit comes from the edited entry.
        out.byFlags
            = uint8_t((m_Entries[entry].byFlags & ~CHANNEL_ENABLED) | (enabled ? CHANNEL_ENABLED : 0));
        // A threshold the list could not show stays until the person types one.
        if (m_Entries[entry].wMotion != MotionThreshold(m_Held[entry]))
            out.wMotion = m_Entries[entry].wMotion;
        // PTZ fields are merged over the held entry's unpacked setting.
        MergePtzSetting(m_PtzSettings[entry], UnpackPtzSetting(m_Held[entry], m_Models.count), &out);
    }
    const ConfigResult result = WriteBlock(SET_CHANNEL_CONFIG, entries);
    // After a write, committed flags, held entries and shown checks all move to what was sent, and
    // the next apply compares against them.
    if (result == CONFIG_DONE) {
        for (int entry = 0; entry < kChannelEntries; ++entry)
            m_bCommitted[entry] = (entries.entries[entry].byFlags & CHANNEL_ENABLED) != 0;
        std::copy(std::begin(entries.entries), std::end(entries.entries), m_Held);
        for (int item = 0; item < ChannelItems(); ++item)
            m_bShownChecked[item] = m_pTree->IsItemChecked(item);
    }
    return result;
}
