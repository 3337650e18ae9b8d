/*
 * Builds the recorder's device page: an audio pane, a text insertion pane and a grid with one row
 * per serial port. OnInitDialog creates the panes and the grid and places them by model class.
 * ReadSettings reads the device name lists, the camera counts, each port, the audio and the text
 * settings. ShowPort and TextsOf turn a port's record into cell texts, and PortFromGrid turns only
 * the edited cells back into bytes. ValidateSettings takes the text pane before WriteGroup sends
 * text, audio and each port that was read. m_Names, m_Ports and m_bPortRead are shared between
 * reading, showing and writing.
 */
#include "pages/Page11DeviceDVR.h"

#include "device/CurrentDevice.h"
#include "link/CameraBlocks.h"
#include "pages/common/WriteEach.h"
#include "platform/base/Services.h"

#include <algorithm>
#include <vector>

namespace
{

// COL_PORT is the fixed heading column. The other columns index kColumnHeads as col - COL_DEVICE
// and index PortTexts directly.
enum Column { COL_PORT, COL_DEVICE, COL_INTERFACE, COL_PARITY, COL_STOP, COL_DATA, COL_BAUD, COLUMN_COUNT };

// A position in these lists is the byte the device uses for interface. Stop bits and data bits are
// mapped through TextsOf and PortFromGrid rather than indexed directly.
const char* kInterfaces[] = { "RS-232", "RS-485", "RS-422" };
const char* kStopBits[] = { "1", "2" };
const char* kDataBits[] = { "7", "8" };
const UINT kParityNames[] = { IDS_NONE, IDS_PARITY_EVEN, IDS_PARITY_ODD };
const UINT kColumnHeads[] = { IDS_DEVICE_COLUMN, IDS_INTERFACE_COLUMN, IDS_PARITY_COLUMN, IDS_STOP_COLUMN,
    IDS_DATA_COLUMN, IDS_BAUD_COLUMN };
constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kRowHeading = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
// The two name columns are 110 wide. A grid wider than 460 is cut to 460, and 16 more is added to
// its height for the horizontal scroll bar.
constexpr int kNameColumnWidth = 110, kMaxGridWidth = 460, kScrollBar = 16;

CString ParityName(int parity)
{
    CString text;
    // The index must be 0 to 2. TextsOf calls this only after checking byParity < 3.
    text.LoadString(kParityNames[parity]);
    return text;
}

// The index of `text` among `count` choices; a text none of them is counts
// as the first.
template <class Name> uint8_t IndexOf(const CString& text, int count, Name name)
{
    // The comparison is exact. For example, "RS-485" among kInterfaces gives 1, and an emptied
    // cell gives 0.
    for (int i = 0; i < count; ++i) {
        if (text == name(i))
            return uint8_t(i);
    }
    return 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CPage11DeviceDVR, CConfigPage)
ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_DEVICE_GRID, OnGridBeginEdit)
ON_NOTIFY(GVN_ENDLABELEDIT, IDC_DEVICE_GRID, OnGridEndEdit)
END_MESSAGE_MAP()

CPage11DeviceDVR::CPage11DeviceDVR()
    : CConfigPage(IDD_PAGE11_DEVICE_DVR, SLOT_DeviceDVR)
{
    DeclareGroups(GROUP_COUNT);
    SetWriteAllGroups(TRUE);
}

CPage11DeviceDVR::~CPage11DeviceDVR() = default;

void CPage11DeviceDVR::ReleaseChildDialogs()
{
    CConfigPage::ReleaseChildDialogs();
    // Both panes are owned here. Resetting destroys them, and OnInitDialog makes new ones.
    m_pAudioDlg.reset();
    m_pTextDlg.reset();
}

BOOL CPage11DeviceDVR::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    if (CWnd* group = GetDlgItem(IDC_DEVICE_GROUP))
        group->MoveWindow(14, 5, 515, 458);
    if (CWnd* label = GetDlgItem(IDC_DEVICE_IO_LABEL))
        label->MoveWindow(29, 20, 400, 16);
    m_pAudioDlg = std::make_unique<CAudioDlg>(this);
    m_pAudioDlg->CreatePane(this);
    m_pAudioDlg->MoveWindow(29, 44, 488, 80);
    m_pTextDlg = std::make_unique<CTextInsertDlg>(this, 0);
    m_pTextDlg->Create(IDD_TEXT_INSERT, this);
    // IDC_AUDIO_GAIN_VALUE is tied to the audio group in addition to the pane itself.
    DeclareGroupPane(GROUP_AUDIO, m_pAudioDlg.get(), { IDC_AUDIO_GAIN_VALUE });
    DeclareGroupPane(GROUP_TEXT, m_pTextDlg.get());
    m_pTextDlg->MoveWindow(29, 125, 488, 162);

    m_Grid.Create(CRect(41, 312, 41 + 450, 312 + 130), this, IDC_DEVICE_GRID,
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    DeclareGroupControls(GROUP_SERIAL, { IDC_DEVICE_GRID });
    m_Grid.SetColumnCount(COLUMN_COUNT);
    // Only the heading row exists here. ReadSettings sets the row count to the number of ports
    // plus one.
    m_Grid.SetRowCount(1);
    m_Grid.SetFixedRowCount(1);
    m_Grid.SetFixedColumnCount(1);
    m_Grid.SetEditable(TRUE);
    for (int col = COL_DEVICE; col < COLUMN_COUNT; ++col) {
        CString head;
        head.LoadString(kColumnHeads[col - COL_DEVICE]);
        m_Grid.SetItemText(0, col, head);
        m_Grid.SetItemFormat(0, col, kCentred);
    }
    CString parity[3] = { ParityName(0), ParityName(1), ParityName(2) };
    // These pointers point into the `parity` strings, which live until OnInitDialog returns.
    const char* parityNames[] = { parity[0], parity[1], parity[2] };
    m_Grid.SetColumnOptions(COL_PARITY, parityNames, 3);
    m_Grid.SetColumnOptions(COL_STOP, kStopBits, 2);
    m_Grid.SetColumnOptions(COL_DATA, kDataBits, 2);
    std::vector<const char*> bauds(std::begin(kSerialBaudRates), std::end(kSerialBaudRates));
    m_Grid.SetColumnOptions(COL_BAUD, bauds.data(), int(bauds.size()));

    // Model class 4 has no text insertion here: the ports move up under the audio.
    const bool noText = g_nRecorderModel == 4;
    if (CWnd* serial = GetDlgItem(IDC_DEVICE_SERIAL_GROUP))
        serial->MoveWindow(30, noText ? 130 : 289, 470, 170);
    m_Grid.MoveWindow(41, noText ? 153 : 312, 450, 130);
    m_pAudioDlg->ShowWindow(SW_SHOW);
    m_pTextDlg->ShowWindow(noText ? SW_HIDE : SW_SHOW);
    return TRUE;
}

void CPage11DeviceDVR::ReadSettings()
{
    CString sensors, relays, line;
    sensors.LoadString(IDS_SENSOR_INPUT);
    relays.LoadString(IDS_RELAY_OUTPUT_CAPTION);
    // Model classes 0 and 1 show 4 sensor inputs, and classes 2 and up show 16. Relay outputs
    // always show 4.
    line.Format("%s : %d , %s : 4", LPCTSTR(sensors), g_nRecorderModel < 2 ? 4 : 16, LPCTSTR(relays));
    SetDlgItemText(IDC_DEVICE_IO_LABEL, line);

    // Without the device lists nothing more is read.
    std::fill(std::begin(m_bPortRead), std::end(m_bPortRead), false);
    // On failure m_nPorts keeps the count of the last successful read, and those rows are redrawn
    // showing only their names, because every read flag was just cleared.
    if (ReadSerialDeviceNames(m_ConfigSession, m_Reply, &m_Names) != SERIAL_NAMES_READ) {
        MarkGroupRead(GROUP_SERIAL, FALSE);
        // The ports keep their names, none of an earlier read's settings.
        for (int port = 0; port < m_nPorts; ++port)
            ShowPort(port);
        return;
    }
    // A count of 7 gives 5 port rows, and a negative count gives none.
    m_nPorts = std::clamp(m_Names.portCount, 0, int(kMaxPorts));
    m_Grid.SetRowCount(m_nPorts + 1);
    const auto textDevices = m_Names.Table(SERIAL_KIND_TEXT);
    m_pTextDlg->FillDevices(int(textDevices.size()), textDevices.data());

    CFG_CAMERA_COUNTS counts {};
    // If the counts cannot be read, the panes' sync channel lists stay as they were.
    if (ReadBlock(GET_CAMERA_COUNTS, &counts)) {
        const int channels = counts.analogue + counts.network;
        m_pAudioDlg->FillSyncChannels(channels);
        m_pTextDlg->FillSyncChannels(channels);
    }

    bool anyPort = false;
    for (int port = 0; port < m_nPorts; ++port) {
        // Each port is read on its own. The serial group counts as read if any port was read, and
        // m_bPortRead later decides which ports are written.
        m_bPortRead[port] = ReadSerialSettings(m_ConfigSession, m_Reply, uint8_t(port), &m_Ports[port]);
        anyPort = anyPort || m_bPortRead[port];
        ShowPort(port);
    }
    MarkGroupRead(GROUP_SERIAL, anyPort);
    // SizeGrid comes after the rows are filled because it sums the row heights.
    SizeGrid();

    const BOOL audioRead = ReadRecorderAudio(m_ConfigSession, m_Reply, &m_Audio);
    MarkGroupRead(GROUP_AUDIO, audioRead);
    if (audioRead)
        m_pAudioDlg->SetAudio(m_Audio);

    const BOOL textRead = ReadTextSettings(m_ConfigSession, m_Reply, &m_Text);
    MarkGroupRead(GROUP_TEXT, textRead);
    if (textRead) {
        // m_TextTaken starts equal to the record as read; ValidateSettings later takes the pane
        // onto it.
        m_TextTaken = m_Text;
        m_pTextDlg->SetTextSettings(m_Text);
        m_pTextDlg->UpdateHeaderControls();
    }
}

void CPage11DeviceDVR::ShowPort(int port)
{
    const int row = port + 1;
    CString name;
    // From class 2 the rows are numbered "COM 1", "COM 2" and so on. Below class 2, ports from the
    // third on all show "RS-422/485(PTZ)".
    if (g_nRecorderModel >= 2)
        name.Format("COM %d", port + 1);
    else
        name = port == 0 ? "RS-232" : port == 1 ? "RS-232(PTZ)" : "RS-422/485(PTZ)";
    m_Grid.SetItemText(row, COL_PORT, name);
    // On the line of the row's settings, which are centred in their cells.
    m_Grid.SetItemFormat(row, COL_PORT, kRowHeading);
    // The cells are cleared first, so a port that was not read shows no values left from an
    // earlier read.
    for (int col = COL_DEVICE; col < COLUMN_COUNT; ++col) {
        m_Grid.SetItemText(row, col, "");
        m_Grid.SetItemFormat(row, col, kCentred);
    }
    // A port the device did not give keeps only its name.
    if (!m_bPortRead[port])
        return;
    const PortTexts texts = TextsOf(port, m_Ports[port]);
    for (int col = COL_DEVICE; col < COLUMN_COUNT; ++col)
        m_Grid.SetItemText(row, col, texts[col]);
}

// What the row of a port shows of its settings: a value no list holds
// shows empty, or as the recorder means it.
CPage11DeviceDVR::PortTexts CPage11DeviceDVR::TextsOf(int port, const tagSerialSetting& s) const
{
    // One text per column, with COL_PORT's entry left empty.
    static_assert(std::tuple_size_v<PortTexts> == COLUMN_COUNT);
    PortTexts texts;
    const int kind = DeviceKind(port);
    // Each text made whole and moved in (gcc warns falsely of a copy into
    // an element).
    if (s.byDevice < m_Names.count[kind])
        texts[COL_DEVICE] = CString(m_Names.names[kind][s.byDevice]);
    if (s.byInterface < 3)
        texts[COL_INTERFACE] = CString(kInterfaces[s.byInterface]);
    if (s.byParity < 3)
        texts[COL_PARITY] = ParityName(s.byParity);
    // Stop-bit code 0 shows "1", codes 1 and 2 show "2", and codes 3 and above show empty.
    if (s.byStopBits < 3)
        texts[COL_STOP] = CString(kStopBits[s.byStopBits == 0 ? 0 : 1]);
    // Code 2 shows "8" and every other code shows "7". A baud index of 8 or more shows the first
    // rate.
    texts[COL_DATA] = CString(kDataBits[s.byDataBits == 2 ? 1 : 0]);
    texts[COL_BAUD] = CString(kSerialBaudRates[s.wBaudIndex < 8 ? s.wBaudIndex : 0]);
    return texts;
}

void CPage11DeviceDVR::SizeGrid()
{
    m_Grid.SetColumnWidth(COL_PORT, kNameColumnWidth);
    m_Grid.SetColumnWidth(COL_DEVICE, kNameColumnWidth);
    // For example, columns summing to 600 make the grid 460 wide with 16 extra height. The group
    // box is then sized to the grid height plus 40.
    int width = 2, height = 2;
    for (int col = 0; col < m_Grid.GetColumnCount(); ++col)
        width += m_Grid.GetColumnWidth(col);
    for (int row = 0; row < m_Grid.GetRowCount(); ++row)
        height += m_Grid.GetRowHeight(row);
    if (width > kMaxGridWidth) {
        width = kMaxGridWidth;
        height += kScrollBar;
    }
    CRect place;
    m_Grid.GetWindowRect(&place);
    ScreenToClient(&place);
    m_Grid.MoveWindow(place.left, place.top, width, height);
    m_Grid.ResetScrollBars();
    if (CWnd* group = GetDlgItem(IDC_DEVICE_SERIAL_GROUP)) {
        CRect box;
        group->GetWindowRect(&box);
        ScreenToClient(&box);
        group->MoveWindow(box.left, box.top, box.Width(), height + 40);
    }
}

void CPage11DeviceDVR::OnGridBeginEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNMHDR);
    *pResult = 0;
    const int row = item->iRow;
    // The name column, the heading row and rows beyond the ports need no option list.
    if (item->iColumn == COL_PORT || row < 1 || row > m_nPorts)
        return;
    if (item->iColumn == COL_DEVICE) {
        // Only one option list serves the whole column, so it is replaced before each edit with
        // the list for this row's kind.
        auto names = m_Names.Table(DeviceKind(row - 1));
        m_Grid.SetColumnOptions(COL_DEVICE, names.data(), int(names.size()));
    } else if (item->iColumn == COL_INTERFACE) {
        // Which rows are the RS-232 ones depends on the model class.
        const bool rs232 = g_nRecorderModel >= 2 ? row == 1 || row == 3 : row == 1 || row == 2;
        if (rs232)
            m_Grid.SetColumnOptions(COL_INTERFACE, kInterfaces, 1);
        else
            m_Grid.SetColumnOptions(COL_INTERFACE, kInterfaces + 1, 2);
    }
}

// A cell is changed when its edit ends; a paste the cell refuses ends none.
void CPage11DeviceDVR::OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNMHDR);
    *pResult = 0;
    // Only edits of port setting cells mark the page changed.
    if (item->iColumn != COL_PORT && item->iRow >= 1 && item->iRow <= m_nPorts)
        SetPageModified(TRUE);
}

tagSerialSetting CPage11DeviceDVR::PortFromGrid(int port) const
{
    const int row = port + 1;
    const int kind = DeviceKind(port);
    // A cell still showing what it showed for the port's settings keeps
    // them as the recorder holds them, as do the bytes no cell shows.
    tagSerialSetting s = m_Ports[port];
    // This compares the cells against the texts the stored bytes produce. For example, byStopBits
    // 1 shows "2", and if the cell is left as "2" the byte stays 1 rather than becoming 2.
    const PortTexts shown = TextsOf(port, s);
    const auto changed = [&](int col) { return m_Grid.GetItemText(row, col) != shown[col]; };
    if (changed(COL_DEVICE))
        s.byDevice = IndexOf(m_Grid.GetItemText(row, COL_DEVICE), m_Names.count[kind],
            [&](int i) { return m_Names.names[kind][i]; });
    if (changed(COL_INTERFACE))
        s.byInterface
            = IndexOf(m_Grid.GetItemText(row, COL_INTERFACE), 3, [](int i) { return kInterfaces[i]; });
    if (changed(COL_PARITY))
        s.byParity = IndexOf(m_Grid.GetItemText(row, COL_PARITY), 3, ParityName);
    if (changed(COL_STOP))
        s.byStopBits = m_Grid.GetItemText(row, COL_STOP) == "2" ? 2 : 0;
    // Read as 1 for seven bits and 2 for eight: written the same way.
    if (changed(COL_DATA))
        s.byDataBits
            = uint8_t(IndexOf(m_Grid.GetItemText(row, COL_DATA), 2, [](int i) { return kDataBits[i]; }) + 1);
    if (changed(COL_BAUD))
        s.wBaudIndex
            = IndexOf(m_Grid.GetItemText(row, COL_BAUD), 8, [](int i) { return kSerialBaudRates[i]; });
    return s;
}

// A number of the text pane out of its range stops the whole apply, before
// anything is sent, and leaves the page changed.
BOOL CPage11DeviceDVR::ValidateSettings()
{
    // If the pane's numbers cannot be taken, FALSE is returned and no group is written.
    return TakeTextSettings(m_pTextDlg.get(), m_Text, &m_TextTaken);
}

ConfigResult CPage11DeviceDVR::WriteGroup(int group)
{
    // The wait cursor stays for the whole write of the group.
    CWaitCursor wait;
    switch (group) {
    case GROUP_TEXT:
        // The record was taken from the pane and checked by ValidateSettings.
        return WriteTextSettings(m_ConfigSession, m_Reply, m_TextTaken);
    case GROUP_AUDIO:
        // The audio is taken from the pane at write time, so it needs no step in ValidateSettings.
        m_pAudioDlg->GetAudio(&m_Audio);
        return WriteRecorderAudio(m_ConfigSession, m_Reply, m_Audio);
    case GROUP_SERIAL:
        return WriteEach(m_nPorts, [this](int port) {
            // A port the device did not give is not written with made-up values.
            if (!m_bPortRead[port])
                return CONFIG_DONE;
            return WriteSerialSettings(m_ConfigSession, m_Reply, uint8_t(port), PortFromGrid(port));
        });
    default:
        return CONFIG_DONE;
    }
}

// Supplies the names of this page's three groups, and the base class names any other group.
CString CPage11DeviceDVR::GroupName(int group) const
{
    switch (group) {
    case GROUP_TEXT:
        return LoadText(IDS_GROUP_TEXT);
    case GROUP_AUDIO:
        return LoadText(IDS_GROUP_AUDIO);
    case GROUP_SERIAL:
        return LoadText(IDS_GROUP_SERIAL_PORTS);
    default:
        return CConfigPage::GroupName(group);
    }
}
