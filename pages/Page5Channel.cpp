/*
 * Reads the device's channel configuration block and its external-device block, shows them as up
 * to four channel rows with sensor and relay check boxes, and writes each back as its own group.
 * The device family picks the layout. Cameras get two sensors and one relay. Streaming servers get
 * only channel 1's source, type and black-and-white controls. Video servers get four sensors and
 * relays, with channel 1 as a plain row. Outside the video server, channel 1's row stands for
 * block entry 0 (internal) or 1 (external), chosen by the source radios; row r ≥ 1 always stands
 * for entry r + 1. m_Held keeps the entries as the device last held them so a write starts from
 * them, and m_bFilling keeps the page's own filling of controls from counting as an edit.
 */
#include "pages/Page5Channel.h"

#include "device/CurrentDevice.h"
#include "dialogs/PtzSetupDlg.h"
#include "platform/ui/DataExchange.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

namespace
{

// Sensor and relay check boxes in column order; ExtDeviceChecks hands out the first two or all
// four, and WriteGroup reads them back by the same index.
const int kSensors[4] = { IDC_CHAN_SENSOR1, IDC_CHAN_SENSOR2, IDC_CHAN_SENSOR3, IDC_CHAN_SENSOR4 };
const int kRelays[4] = { IDC_CHAN_RELAY1, IDC_CHAN_RELAY2, IDC_CHAN_RELAY3, IDC_CHAN_RELAY4 };
// Serial-port controls; Layout hides them in every family.
const int kSerialControls[] = { IDC_CHAN_SERIAL_GROUP, IDC_CHAN_SERIAL_RS232, IDC_CHAN_SERIAL_RS485,
    IDC_CHAN_SERIAL_PORT, IDC_CHAN_SERIAL_USED, IDC_CHAN_SERIAL_PORT_LABEL, IDC_CHAN_SERIAL_RS232_LABEL,
    IDC_CHAN_SERIAL_RS485_LABEL };

// Every control of the page's template but its three buttons.
const int kControls[] = { IDC_CHAN_ENABLED_GROUP, IDC_CHAN_CH1_TYPE_GROUP, IDC_CHAN_SOURCE_NONE,
    IDC_CHAN_SOURCE_INTERNAL, IDC_CHAN_SOURCE_EXTERNAL, IDC_CHAN_ENABLE1, IDC_CHAN_ENABLE2, IDC_CHAN_ENABLE3,
    IDC_CHAN_ENABLE4, IDC_CHAN_CAMERA_GROUP, IDC_CHAN_ROW_LABEL1, IDC_CHAN_ROW_LABEL1 + 1,
    IDC_CHAN_ROW_LABEL1 + 2, IDC_CHAN_ROW_LABEL1 + 3, IDC_CHAN_TYPE_LABEL, IDC_CHAN_ROTATION_LABEL,
    IDC_CHAN_MONO_LABEL, IDC_CHAN_TYPE1, IDC_CHAN_TYPE2, IDC_CHAN_TYPE3, IDC_CHAN_TYPE4, IDC_CHAN_ROTATION1,
    IDC_CHAN_ROTATION2, IDC_CHAN_ROTATION3, IDC_CHAN_ROTATION4, IDC_CHAN_MONO1, IDC_CHAN_MONO2,
    IDC_CHAN_MONO3, IDC_CHAN_MONO4, IDC_CHAN_THRESHOLD_GROUP, IDC_CHAN_THRESHOLD1, IDC_CHAN_THRESHOLD2,
    IDC_CHAN_THRESHOLD3, IDC_CHAN_THRESHOLD4, IDC_CHAN_PTZ_GROUP, IDC_CHAN_MODEL_LABEL, IDC_CHAN_MODEL1,
    IDC_CHAN_MODEL2, IDC_CHAN_MODEL3, IDC_CHAN_MODEL4, IDC_CHAN_SETUP1, IDC_CHAN_SETUP2, IDC_CHAN_SETUP3,
    IDC_CHAN_SETUP4, IDC_CHAN_EXT_GROUP, IDC_CHAN_SENSOR_LABEL, IDC_CHAN_RELAY_LABEL, IDC_CHAN_SENSOR1,
    IDC_CHAN_SENSOR2, IDC_CHAN_SENSOR3, IDC_CHAN_SENSOR4, IDC_CHAN_RELAY1, IDC_CHAN_RELAY2, IDC_CHAN_RELAY3,
    IDC_CHAN_RELAY4 };

// Compared with g_CurrentDevice.dwFamily through IsFamily.
constexpr uint32_t kCameraFamily = 0;
constexpr uint32_t kStreamServerFamily = 2;
constexpr uint32_t kVideoServerFamily = 3;
// Compared with the host view's FirmwareKind(): at this value the video server hides its external
// devices and a camera writes fixed external-device settings.
constexpr int kNewestFirmware = 5;

// Chooses how DecodeExtDevices, MergeExtDevices and EncodeExtDevices treat the external-device
// block: cameras one per byte, video servers masks, every other family, the streaming server
// included, none.
ExtDeviceLayout LayoutOfFamily(uint32_t family)
{
    switch (family) {
    case kCameraFamily:
        return EXT_ONE_PER_BYTE;
    case kVideoServerFamily:
        return EXT_MASKS;
    default:
        return EXT_NONE;
    }
}

} // namespace

// The seven control ids of each row; RowOf, EnableRow, ShowEntry and StoreRow index this table by
// row, so row r here is row r everywhere.
const CPage5Channel::RowIds CPage5Channel::kRowIds[4] = {
    { IDC_CHAN_ENABLE1, IDC_CHAN_TYPE1, IDC_CHAN_ROTATION1, IDC_CHAN_MONO1, IDC_CHAN_THRESHOLD1,
        IDC_CHAN_MODEL1, IDC_CHAN_SETUP1 },
    { IDC_CHAN_ENABLE2, IDC_CHAN_TYPE2, IDC_CHAN_ROTATION2, IDC_CHAN_MONO2, IDC_CHAN_THRESHOLD2,
        IDC_CHAN_MODEL2, IDC_CHAN_SETUP2 },
    { IDC_CHAN_ENABLE3, IDC_CHAN_TYPE3, IDC_CHAN_ROTATION3, IDC_CHAN_MONO3, IDC_CHAN_THRESHOLD3,
        IDC_CHAN_MODEL3, IDC_CHAN_SETUP3 },
    { IDC_CHAN_ENABLE4, IDC_CHAN_TYPE4, IDC_CHAN_ROTATION4, IDC_CHAN_MONO4, IDC_CHAN_THRESHOLD4,
        IDC_CHAN_MODEL4, IDC_CHAN_SETUP4 },
};

// ON_CONTROL_RANGE covers every id between the two bounds by numeric value, so which controls
// reach each handler depends on the resource numbering.
BEGIN_MESSAGE_MAP(CPage5Channel, CConfigPage)
ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_CHAN_TYPE3, IDC_CHAN_TYPE4, OnRowEdited)
ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_CHAN_TYPE1, IDC_CHAN_TYPE2, OnRowEdited)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHAN_ROTATION2, IDC_CHAN_MONO4, OnRowEdited)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHAN_ROTATION1, IDC_CHAN_ROTATION1, OnRowEdited)
ON_CONTROL_RANGE(EN_CHANGE, IDC_CHAN_THRESHOLD1, IDC_CHAN_THRESHOLD4, OnRowEdited)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHAN_SOURCE_NONE, IDC_CHAN_SOURCE_NONE, OnSourceClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHAN_SOURCE_INTERNAL, IDC_CHAN_SOURCE_EXTERNAL, OnSourceClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHAN_ENABLE1, IDC_CHAN_ENABLE4, OnChannelClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHAN_SETUP1, IDC_CHAN_SETUP4, OnSetupClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHAN_SENSOR1, IDC_CHAN_RELAY1, OnExtDeviceClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHAN_SENSOR3, IDC_CHAN_SENSOR4, OnExtDeviceClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHAN_RELAY3, IDC_CHAN_RELAY2, OnExtDeviceClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHAN2_SENSOR1, IDC_CHAN2_RELAY2, OnExtDeviceClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHAN2_SENSOR2, IDC_CHAN2_SENSOR2, OnExtDeviceClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHAN2_SENSOR3, IDC_CHAN2_SENSOR3, OnExtDeviceClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHAN2_RELAY3, IDC_CHAN2_RELAY3, OnExtDeviceClicked)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPage5Channel::CPage5Channel()
    : CPage5Channel(IDD_PAGE5_CHANNEL, SLOT_Channel, 4, kRowIds, LayoutOfFamily(g_CurrentDevice.dwFamily))
{
}

// Takes the template, slot, row count, row ids and external-device layout as arguments; the
// default constructor above passes the four-row template and the layout of the current family.
CPage5Channel::CPage5Channel(
    UINT nIDTemplate, SheetSlot slot, int rows, const RowIds* ids, ExtDeviceLayout layout)
    : CConfigPage(nIDTemplate, slot)
    , m_nRows(rows)
    , m_pRowIds(ids)
    , m_ExtLayout(layout)
{
    DeclareGroups(GROUP_COUNT);
    // Both brushes are made once here and handed out by OnCtlColor on every paint.
    m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    m_FaceBrush.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

CPage5Channel::~CPage5Channel() = default;

// Reads the global device each call, so every check follows the device current at that moment.
bool CPage5Channel::IsFamily(uint32_t family) const
{
    return g_CurrentDevice.dwFamily == family;
}

// Fills m_bCommitted from the device once the host is known; when the read fails, m_bCommitted
// keeps whatever it held.
void CPage5Channel::SetConfigView(IConfigPageHost* pView)
{
    CConfigPage::SetConfigView(pView);
    CFG_CHANNEL_CONFIG block;
    if (ReadBlock(GET_CHANNEL_CONFIG, &block))
        CommittedChannels(block, m_bCommitted);
}

void CPage5Channel::DoDataExchange(CDataExchange* pDX)
{
    CConfigPage::DoDataExchange(pDX);
    // The radio index depends on the template order of the three source buttons, starting at
    // IDC_CHAN_SOURCE_NONE.
    DDX_Radio(pDX, IDC_CHAN_SOURCE_NONE, m_nCh1Source);
    for (int row = 0; row < m_nRows; ++row) {
        DDX_Text(pDX, m_pRowIds[row].threshold, m_nThreshold[row]);
        // A threshold outside 0..999 makes UpdateData(TRUE) fail, which the edit handlers treat as
        // "store nothing".
        DDV_MinMaxInt(pDX, m_nThreshold[row], 0, 999);
    }
}

BOOL CPage5Channel::OnInitDialog()
{
    // Set before the base call so that filling the combos and disabling rows marks no group
    // changed.
    m_bFilling = TRUE;
    CConfigPage::OnInitDialog();
    for (int row = 0; row < m_nRows; ++row) {
        const RowIds& ids = m_pRowIds[row];
        for (int id :
            { ids.enable, ids.type, ids.rotation, ids.monochrome, ids.threshold, ids.model, ids.setup })
            DeclareGroupControl(GROUP_CHANNEL, id);
    }
    DeclareGroupControls(
        GROUP_CHANNEL, { IDC_CHAN_SOURCE_NONE, IDC_CHAN_SOURCE_INTERNAL, IDC_CHAN_SOURCE_EXTERNAL });
    const int* sensors = nullptr;
    const int* relays = nullptr;
    int count = 0;
    ExtDeviceChecks(&sensors, &relays, &count);
    for (int i = 0; i < count; ++i) {
        DeclareGroupControl(GROUP_EXT_DEVICE, sensors[i]);
        DeclareGroupControl(GROUP_EXT_DEVICE, relays[i]);
    }
    for (int row = 0; row < m_nRows; ++row) {
        auto* type = static_cast<CComboBox*>(GetDlgItem(m_pRowIds[row].type));
        // Index 0 is NTSC and 1 is PAL; ShowEntry and RowFlags both rely on index 1 meaning
        // CHANNEL_PAL.
        type->AddString("NTSC");
        type->AddString("PAL");
        type->SetCurSel(0);
        // Rows start disabled; ReadChannelBlock enables the ones whose entry is on.
        EnableRow(row, FALSE);
    }
    Layout();
    m_bFilling = FALSE;
    return TRUE;
}

// Hands out both tables with a count of 4 for the video server, 2 for a camera and 0 otherwise, so
// other families register and read no check boxes.
void CPage5Channel::ExtDeviceChecks(const int** sensors, const int** relays, int* count) const
{
    *sensors = kSensors;
    *relays = kRelays;
    *count = IsFamily(kVideoServerFamily) ? 4 : IsFamily(kCameraFamily) ? 2 : 0;
}

void CPage5Channel::Layout()
{
    // Both helpers skip ids the template lacks, so one id list serves every family.
    auto show = [this](int id, bool shown) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    };
    auto place = [this](int id, int x, int y, int width, int height) {
        if (CWnd* control = GetDlgItem(id))
            control->MoveWindow(x, y, width, height);
    };
    for (int id : kSerialControls)
        show(id, false);

    if (IsFamily(kCameraFamily)) {
        // Two sensors and one relay output, captioned by name.
        show(IDC_CHAN_ENABLE1, false);
        show(IDC_CHAN_SENSOR_LABEL, false);
        show(IDC_CHAN_RELAY_LABEL, false);
        for (int id :
            { IDC_CHAN_SENSOR3, IDC_CHAN_SENSOR4, IDC_CHAN_RELAY2, IDC_CHAN_RELAY3, IDC_CHAN_RELAY4 })
            show(id, false);
        const UINT captions[3] = { IDS_SENSOR1_CAPTION, IDS_SENSOR2_CAPTION, IDS_RELAY_OUTPUT_CAPTION };
        const int ids[3] = { IDC_CHAN_SENSOR1, IDC_CHAN_SENSOR2, IDC_CHAN_RELAY1 };
        for (int i = 0; i < 3; ++i) {
            CString caption;
            caption.LoadString(captions[i]);
            SetDlgItemText(ids[i], caption);
            // The three captions land at x = 30, 150 and 270.
            place(ids[i], 30 + 120 * i, 428, 110, 20);
        }
        return;
    }
    if (IsFamily(kStreamServerFamily)) {
        // Only channel 1's source, camera type and black-and-white mode.
        const int kept[] = { IDC_CHAN_ENABLED_GROUP, IDC_CHAN_SOURCE_INTERNAL, IDC_CHAN_SOURCE_EXTERNAL,
            IDC_CHAN_CAMERA_GROUP, IDC_CHAN_TYPE1, IDC_CHAN_MONO1, IDC_CHAN_TYPE_LABEL, IDC_CHAN_MONO_LABEL };
        // Hides everything in kControls that is not in kept; the kept ones are then placed
        // explicitly.
        for (int id : kControls) {
            if (std::find(std::begin(kept), std::end(kept), id) == std::end(kept))
                show(id, false);
        }
        place(IDC_CHAN_ENABLED_GROUP, 15, 15, 510, 50);
        place(IDC_CHAN_SOURCE_INTERNAL, 35, 35, 90, 20);
        place(IDC_CHAN_SOURCE_EXTERNAL, 135, 35, 90, 20);
        place(IDC_CHAN_CAMERA_GROUP, 15, 70, 510, 80);
        place(IDC_CHAN_TYPE_LABEL, 25, 95, 100, 13);
        place(IDC_CHAN_TYPE1, 135, 90, 70, 22);
        place(IDC_CHAN_MONO_LABEL, 25, 122, 100, 13);
        place(IDC_CHAN_MONO1, 160, 118, 20, 20);
        return;
    }
    // Any other family keeps the template's layout.
    if (!IsFamily(kVideoServerFamily))
        return;
    // The video server: "Channel 1" beside the other three, the groups 40
    // pixels higher, four sensors and four relay outputs.
    for (int id :
        { IDC_CHAN_CH1_TYPE_GROUP, IDC_CHAN_SOURCE_NONE, IDC_CHAN_SOURCE_INTERNAL, IDC_CHAN_SOURCE_EXTERNAL })
        show(id, false);
    place(IDC_CHAN_ENABLED_GROUP, 15, 15, 510, 50);
    place(IDC_CHAN_ENABLE1, 135, 35, 90, 20);
    for (int c = 1; c < 4; ++c)
        place(m_pRowIds[c].enable, 135 + 100 * c, 35, 90, 20);
    // Every template control whose client-area top lies in 110..409 moves up 40 pixels, e.g. a top
    // of 150 becomes 110. The external group is placed afterwards, so its position below is final.
    for (int id : kControls) {
        CWnd* child = GetDlgItem(id);
        if (!child)
            continue;
        CRect rect;
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
        if (rect.top >= 110 && rect.top < 410)
            child->MoveWindow(rect.left, rect.top - 40, rect.Width(), rect.Height());
    }
    place(IDC_CHAN_EXT_GROUP, 15, 370, 510, 85);
    place(IDC_CHAN_SENSOR_LABEL, 25, 392, 100, 13);
    place(IDC_CHAN_RELAY_LABEL, 25, 422, 100, 13);
    for (int i = 0; i < 4; ++i) {
        place(kSensors[i], 135 + 95 * i, 388, 60, 20);
        place(kRelays[i], 135 + 95 * i, 418, 60, 20);
    }
    // Without a host view the firmware is unknown and the external devices stay shown.
    const bool newest = m_pConfigView && m_pConfigView->FirmwareKind() == kNewestFirmware;
    if (newest) {
        for (int id : { IDC_CHAN_EXT_GROUP, IDC_CHAN_SENSOR_LABEL, IDC_CHAN_RELAY_LABEL })
            show(id, false);
        for (int i = 0; i < 4; ++i) {
            show(kSensors[i], false);
            show(kRelays[i], false);
        }
    }
}

// Reading.

BOOL CPage5Channel::OnSetActive()
{
    // Filling the controls is not an edit.
    m_bFilling = TRUE;
    // The base call fills the controls, so m_bFilling must already be set or the fill would mark
    // groups changed.
    const BOOL active = CConfigPage::OnSetActive();
    m_bFilling = FALSE;
    return active;
}

int CPage5Channel::Ch1Entry() const
{
    // The video server always uses entry 1 for channel 1; other families use entry 0 only while
    // channel 1 is internal.
    return m_bCh1Internal && !IsFamily(kVideoServerFamily) ? 0 : 1;
}

void CPage5Channel::ShowEntry(int row, const CFG_CHANNEL_ENTRY& entry, const tagPtzSetting& ptz)
{
    const RowIds& ids = m_pRowIds[row];
    static_cast<CComboBox*>(GetDlgItem(ids.type))->SetCurSel((entry.byFlags & CHANNEL_PAL) ? 1 : 0);
    CheckDlgButton(ids.rotation, (entry.byFlags & CHANNEL_ROTATED) != 0);
    CheckDlgButton(ids.monochrome, (entry.byFlags & CHANNEL_MONOCHROME) != 0);
    // Only the member changes; the edit shows it at the next UpdateData(FALSE).
    m_nThreshold[row] = MotionThreshold(entry);
    SetDlgItemText(ids.model, CPtzSetupDlg::ModelName(m_Models, ptz.nModel));
}

void CPage5Channel::ReadSettings()
{
    const int* sensors = nullptr;
    const int* relays = nullptr;
    int count = 0;
    ExtDeviceChecks(&sensors, &relays, &count);
    // The block is read in every family; a streaming server shows none of it.
    CFG_EXT_DEVICE ext;
    // A failed read leaves the group unread and the boxes as they were; the channel block is still
    // read.
    if (ReadBlock(GET_EXT_DEVICE, &ext)) {
        const ExtDevices devices = DecodeExtDevices(ext, m_ExtLayout);
        // Family 0 keeps one relay output.
        const int relayCount = m_ExtLayout == EXT_ONE_PER_BYTE ? 1 : count;
        for (int i = 0; i < count; ++i)
            CheckDlgButton(sensors[i], devices.sensor[i]);
        for (int i = 0; i < relayCount; ++i)
            CheckDlgButton(relays[i], devices.relay[i]);
        // The raw block and its decoded form go to MergeExtDevices when the group is written.
        m_ExtHeld = ext;
        m_ExtShown = devices;
        MarkGroupRead(GROUP_EXT_DEVICE, TRUE);
    }
    ReadChannelBlock();
}

void CPage5Channel::ReadChannelBlock()
{
    CFG_CHANNEL_CONFIG block;
    // When the read fails, WriteGroup skips the channel group.
    m_bChannelRead = ReadBlock(GET_CHANNEL_CONFIG, &block);
    if (!m_bChannelRead)
        return;
    MarkGroupRead(GROUP_CHANNEL, TRUE);
    TakeChannelBlock(block, &m_Models, m_Entries, m_PtzSettings);
    // The edited copy keeps each threshold as held; the row shows what fits.
    std::copy(std::begin(block.entries), std::end(block.entries), m_Entries);
    // m_Held is the base every channel write starts from.
    std::copy(std::begin(block.entries), std::end(block.entries), m_Held);
    auto on = [&](int entry) { return (block.entries[entry].byFlags & CHANNEL_ENABLED) != 0; };
    m_bCh1Internal = FALSE;
    bool ch1 = true;
    // Entry 0 wins when both are on: on a camera with entries 0 and 1 enabled, channel 1 shows as
    // internal.
    if (on(0) && !IsFamily(kVideoServerFamily)) {
        m_nCh1Source = SOURCE_INTERNAL;
        m_bCh1Internal = TRUE;
    } else if (on(1)) {
        m_nCh1Source = SOURCE_EXTERNAL;
    } else {
        m_nCh1Source = SOURCE_NONE;
        ch1 = false;
    }
    CheckDlgButton(m_pRowIds[0].enable, ch1);
    EnableRow(0, ch1);
    // The video server's first row is always its input's entry.
    if (ch1 || IsFamily(kVideoServerFamily)) {
        ShowEntry(0, block.entries[Ch1Entry()], m_PtzSettings[Ch1Entry()]);
    } else {
        m_nThreshold[0] = 0;
        SetDlgItemText(m_pRowIds[0].model, CPtzSetupDlg::ModelName(m_Models, 0));
    }
    for (int row = 1; row < m_nRows; ++row) {
        // Row r shows entry r + 1: row 1 is entry 2, row 3 is entry 4.
        CheckDlgButton(m_pRowIds[row].enable, on(row + 1));
        EnableRow(row, on(row + 1));
        ShowEntry(row, block.entries[row + 1], m_PtzSettings[row + 1]);
    }
    // Edited marks restart from what the last write committed.
    std::copy(std::begin(m_bCommitted), std::end(m_bCommitted), m_bEdited);
}

// Editing.

int CPage5Channel::RowOf(UINT nID) const
{
    // Returns -1 for any id outside the row table, such as the source radios.
    for (int row = 0; row < m_nRows; ++row) {
        const RowIds& ids = m_pRowIds[row];
        for (int id :
            { ids.enable, ids.type, ids.rotation, ids.monochrome, ids.threshold, ids.model, ids.setup })
            if (int(nID) == id)
                return row;
    }
    return -1;
}

void CPage5Channel::Changed(int group)
{
    if (!m_bFilling)
        MarkGroupChanged(group);
}

// The bits a row owns; StoreRow keeps every other bit of the entry as held.
constexpr uint8_t kShownFlags = CHANNEL_ENABLED | CHANNEL_PAL | CHANNEL_ROTATED | CHANNEL_MONOCHROME;

// Leaves CHANNEL_ENABLED out; StoreRow adds it from its own argument.
uint8_t CPage5Channel::RowFlags(int row)
{
    const RowIds& ids = m_pRowIds[row];
    uint8_t flags = 0;
    if (static_cast<CComboBox*>(GetDlgItem(ids.type))->GetCurSel() == 1)
        flags |= CHANNEL_PAL;
    if (IsDlgButtonChecked(ids.rotation))
        flags |= CHANNEL_ROTATED;
    if (IsDlgButtonChecked(ids.monochrome))
        flags |= CHANNEL_MONOCHROME;
    return flags;
}

// Row 1's controls into the edited copy of channel 1's internal (0) or
// external (1) entry.
void CPage5Channel::StoreRow1(int entry, bool enabled)
{
    StoreRow(0, enabled, &m_Entries[entry]);
}

// Replaces only the shown bits: the held flags with kShownFlags cleared, OR the row's flags, OR
// CHANNEL_ENABLED when enabled.
void CPage5Channel::StoreRow(int row, bool enabled, CFG_CHANNEL_ENTRY* entry)
{
    entry->byFlags
        = uint8_t((entry->byFlags & ~kShownFlags) | RowFlags(row) | (enabled ? CHANNEL_ENABLED : 0));
    // A threshold the row could not show stays until the person types one.
    if (m_nThreshold[row] != MotionThreshold(*entry))
        entry->wMotion = uint16_t(m_nThreshold[row]);
}

// Channel 1's row is copied into its entry at once outside the video server, because a source
// switch reuses the row for the other entry; other rows are read only when the group is written.
void CPage5Channel::OnRowEdited(UINT nID)
{
    if (m_bFilling)
        return;
    Changed(GROUP_CHANNEL);
    if (RowOf(nID) != 0 || IsFamily(kVideoServerFamily))
        return;
    if (!UpdateData(TRUE))
        return;
    if (m_nCh1Source == SOURCE_INTERNAL || m_nCh1Source == SOURCE_EXTERNAL)
        StoreRow1(m_nCh1Source == SOURCE_INTERNAL ? 0 : 1, true);
}

void CPage5Channel::OnSourceClicked(UINT)
{
    // Kept before UpdateData overwrites m_nCh1Source, so the row can still be stored into the
    // entry it showed.
    const int previous = m_nCh1Source;
    if (!UpdateData(TRUE))
        return;
    // Going from internal to external stores the row into entry 0 marked off, then shows entry 1
    // marked on.
    if (previous == SOURCE_INTERNAL || previous == SOURCE_EXTERNAL)
        StoreRow1(previous == SOURCE_INTERNAL ? 0 : 1, false);
    // Showing the chosen entry must not count as a second edit; Changed is called once at the end.
    m_bFilling = TRUE;
    if (m_nCh1Source == SOURCE_NONE) {
        m_bCh1Internal = FALSE;
        // With no source, neither entry counts as edited.
        m_bEdited[0] = m_bEdited[1] = FALSE;
        CheckDlgButton(m_pRowIds[0].enable, FALSE);
        EnableRow(0, FALSE);
        m_nThreshold[0] = 0;
        SetDlgItemText(m_pRowIds[0].model, CPtzSetupDlg::ModelName(m_Models, 0));
    } else {
        const int entry = m_nCh1Source == SOURCE_INTERNAL ? 0 : 1;
        m_bCh1Internal = entry == 0;
        m_bEdited[entry] = TRUE;
        m_bEdited[1 - entry] = FALSE;
        CheckDlgButton(m_pRowIds[0].enable, TRUE);
        m_Entries[entry].byFlags |= CHANNEL_ENABLED;
        ShowEntry(0, m_Entries[entry], m_PtzSettings[entry]);
        EnableRow(0, TRUE);
    }
    UpdateData(FALSE);
    m_bFilling = FALSE;
    Changed(GROUP_CHANNEL);
}

// The row 0 box stands for entry 1 and clears the internal choice; row r's box marks entry r + 1
// edited.
void CPage5Channel::OnChannelClicked(UINT nID)
{
    const int row = RowOf(nID);
    if (row < 0)
        return;
    const bool checked = IsDlgButtonChecked(nID) != 0;
    if (row == 0) {
        m_bCh1Internal = FALSE;
        m_bEdited[0] = FALSE;
        m_bEdited[1] = checked;
    } else {
        m_bEdited[row + 1] = checked;
    }
    EnableRow(row, checked);
    Changed(GROUP_CHANNEL);
}

void CPage5Channel::OnSetupClicked(UINT nID)
{
    const int row = RowOf(nID);
    if (row < 0)
        return;
    // For row 0 a failing threshold cancels the setup before the dialog opens.
    if (row == 0 && !UpdateData(TRUE))
        return;
    // Row 0 edits the PTZ setting of whichever entry channel 1 uses now.
    const int entry = row == 0 ? Ch1Entry() : row + 1;
    auto dialog = std::make_unique<CPtzSetupDlg>();
    dialog->m_Models = m_Models;
    // Channels are numbered from 1 in the dialog.
    dialog->m_nChannel = row + 1;
    // The page never uses the serial sensor device.
    dialog->m_bSerialDeviceUsed = FALSE;
    dialog->m_PtzSetting = m_PtzSettings[entry];
    // A cancelled dialog leaves the setting and the change mark untouched.
    if (dialog->DoModal() != IDOK)
        return;
    m_PtzSettings[entry] = dialog->m_PtzSetting;
    SetDlgItemText(m_pRowIds[row].model, CPtzSetupDlg::ModelName(m_Models, m_PtzSettings[entry].nModel));
    Changed(GROUP_CHANNEL);
}

void CPage5Channel::OnExtDeviceClicked(UINT)
{
    Changed(GROUP_EXT_DEVICE);
}

// The enable box stays usable so a disabled row can be turned back on.
void CPage5Channel::EnableRow(int row, BOOL bEnable)
{
    const RowIds& ids = m_pRowIds[row];
    for (int id : { ids.type, ids.rotation, ids.monochrome, ids.threshold, ids.model, ids.setup })
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(bEnable);
}

HBRUSH CPage5Channel::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT)
{
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    // Only the model fields of a four-row page get colours; every other control gets nullptr.
    if (m_nRows < 4 || RowOf(UINT(id)) < 0 || id != m_pRowIds[RowOf(UINT(id))].model)
        return nullptr;
    CString text, none;
    pWnd->GetWindowText(text);
    none.LoadString(IDS_NONE);
    // A model in use stands out white; "None" looks like the page.
    if (text != none) {
        pDC->SetBkColor(RGB(255, 255, 255));
        return m_WhiteBrush;
    }
    pDC->SetBkColor(GetSysColor(COLOR_BTNFACE));
    return m_FaceBrush;
}

// Applying.

ConfigResult CPage5Channel::WriteGroup(int group)
{
    if (group == GROUP_EXT_DEVICE) {
        const int* sensors = nullptr;
        const int* relays = nullptr;
        int count = 0;
        ExtDeviceChecks(&sensors, &relays, &count);
        ExtDevices devices;
        // Check boxes beyond count keep the default values of ExtDevices.
        for (int i = 0; i < count; ++i) {
            devices.sensor[i] = IsDlgButtonChecked(sensors[i]) != 0;
            devices.relay[i] = IsDlgButtonChecked(relays[i]) != 0;
        }
        CFG_EXT_DEVICE block = MergeExtDevices(m_ExtHeld, m_ExtShown, devices, m_ExtLayout);
        // The newest camera firmware takes its sensors off and its relay on.
        if (IsFamily(kCameraFamily) && m_pConfigView && m_pConfigView->FirmwareKind() == kNewestFirmware) {
            devices = ExtDevices();
            devices.relay[0] = true;
            const CFG_EXT_DEVICE fixed = EncodeExtDevices(devices, m_ExtLayout);
            // Only the first three bytes of the merged block take the fixed values; the rest stay
            // as merged.
            std::copy(fixed.bySetting, fixed.bySetting + 3, block.bySetting);
        }
        // The result is not examined: the channel group follows regardless.
        const ConfigResult result = WriteBlock(SET_EXT_DEVICE, block);
        // Only a successful write becomes the new base for the next merge.
        if (result == CONFIG_DONE) {
            m_ExtHeld = block;
            m_ExtShown = DecodeExtDevices(block, m_ExtLayout);
        }
        // A lost connection is passed on; every other failure is reported as done.
        return result == CONFIG_NO_CONNECTION ? result : CONFIG_DONE;
    }
    // A block that was not read this time is not written: the edited copy
    // would hold nothing of the device.
    if (!m_bChannelRead)
        return CONFIG_DONE;
    // Every entry starts as held: an entry no row shows goes back as it was.
    CFG_CHANNEL_ENTRIES entries {};
    // Entries no row shows, and any held bit outside kShownFlags, go back as the device held them.
    std::copy(std::begin(m_Held), std::end(m_Held), entries.entries);
    if (!IsFamily(kVideoServerFamily)) {
        for (int entry = 0; entry < 2; ++entry) {
            CFG_CHANNEL_ENTRY& out = entries.entries[entry];
            // Outside the video server, entries 0 and 1 take flags and threshold from m_Entries as
            // OnRowEdited and OnSourceClicked left them, not from the controls.
            out.byFlags = m_Entries[entry].byFlags;
            out.wMotion = m_Entries[entry].wMotion;
        }
    } else {
        // The video server's row 0 is read from the controls now into entry 1.
        StoreRow(0, IsDlgButtonChecked(m_pRowIds[0].enable) != 0, &entries.entries[1]);
    }
    for (int entry = 0; entry < 2; ++entry)
        MergePtzSetting(
            m_PtzSettings[entry], UnpackPtzSetting(m_Held[entry], m_Models.count), &entries.entries[entry]);
    for (int row = 1; row < m_nRows; ++row) {
        CFG_CHANNEL_ENTRY& entry = entries.entries[row + 1];
        const bool on = IsDlgButtonChecked(m_pRowIds[row].enable) != 0;
        // Checked rows become edited; an unchecked row keeps its earlier mark.
        if (on)
            m_bEdited[row + 1] = TRUE;
        StoreRow(row, on, &entry);
        MergePtzSetting(m_PtzSettings[row + 1], UnpackPtzSetting(m_Held[row + 1], m_Models.count), &entry);
    }
    const ConfigResult result = WriteBlock(SET_CHANNEL_CONFIG, entries);
    // Edited marks and held entries become committed only on success; AfterChannelWrite runs
    // either way.
    if (result == CONFIG_DONE) {
        std::copy(std::begin(m_bEdited), std::end(m_bEdited), m_bCommitted);
        std::copy(std::begin(entries.entries), std::end(entries.entries), m_Held);
    }
    AfterChannelWrite();
    return result;
}
