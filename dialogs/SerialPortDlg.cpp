/*
 * Edits one serial port setting: device, baud rate, parity, stop bits and data bits. Device names
 * and the setting may be given before the window exists. They are kept and then shown from
 * OnInitDialog. The device, stop-bit and data-bit lists hold entries with values and are selected
 * by value, while baud rate and parity are selected by list position. GetSerialSettings merges the
 * choices into a copy of the kept setting, makes that copy the kept setting, and returns whether
 * any byte changed. Any selection change notifies the page.
 */
#include "dialogs/SerialPortDlg.h"

#include "controls/ControlPlacement.h"
#include "dialogs/HeldValueList.h"
#include "platform/ui/DataExchange.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{

// The list position is the stored parity code: 0 is none, 1 even and 2 odd.
const UINT kParities[] = { IDS_NONE, IDS_PARITY_EVEN, IDS_PARITY_ODD };

constexpr ControlPlace kCombos[] = {
    { IDC_SERIAL_DEVICE, 80, 3, 236, 20 },
    { IDC_SERIAL_BAUD, 81, 34, 68, 20 },
    { IDC_SERIAL_PARITY, 249, 34, 68, 20 },
    { IDC_SERIAL_STOP_BITS, 81, 65, 68, 20 },
    { IDC_SERIAL_DATA_BITS, 249, 65, 68, 20 },
};

} // namespace

BEGIN_MESSAGE_MAP(CSerialPortDlg, CPagePane)
ON_CBN_SELCHANGE(IDC_SERIAL_DEVICE, OnSelChange)
ON_CBN_SELCHANGE(IDC_SERIAL_BAUD, OnSelChange)
ON_CBN_SELCHANGE(IDC_SERIAL_PARITY, OnSelChange)
ON_CBN_SELCHANGE(IDC_SERIAL_STOP_BITS, OnSelChange)
ON_CBN_SELCHANGE(IDC_SERIAL_DATA_BITS, OnSelChange)
END_MESSAGE_MAP()

CSerialPortDlg::CSerialPortDlg(CWnd* pParent)
    : CPagePane(IDD_SERIAL_PORT, pParent)
{
}

void CSerialPortDlg::DoDataExchange(CDataExchange* pDX)
{
    CPagePane::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SERIAL_BAUD, m_cbBaudRate);
    DDX_Control(pDX, IDC_SERIAL_DATA_BITS, m_cbDataBits);
    DDX_Control(pDX, IDC_SERIAL_STOP_BITS, m_cbStopBits);
    DDX_Control(pDX, IDC_SERIAL_DEVICE, m_cbDevice);
    DDX_CBIndex(pDX, IDC_SERIAL_PARITY, m_nParity);
}

BOOL CSerialPortDlg::OnInitDialog()
{
    CPagePane::OnInitDialog();
    // The combos are placed before they are filled.
    PlaceControls(this, kCombos);
    for (const char* rate : kSerialBaudRates)
        m_cbBaudRate.AddString(rate);
    // The codes the device keeps: data bits 1 for 7 and 2 for 8, stop bits
    // 0 for one and 2 for two.
    AddValueEntry(&m_cbDataBits, "7", 1);
    AddValueEntry(&m_cbDataBits, "8", 2);
    AddValueEntry(&m_cbStopBits, "1", 0);
    AddValueEntry(&m_cbStopBits, "2", 2);
    if (auto* parity = static_cast<CComboBox*>(GetDlgItem(IDC_SERIAL_PARITY))) {
        for (UINT id : kParities) {
            CString text;
            text.LoadString(id);
            parity->AddString(text);
        }
    }
    // Names given before the window existed.
    for (int i = 0; i < m_nDeviceCount; ++i)
        AddValueEntry(&m_cbDevice, m_szDeviceNames[i], uint32_t(i));
    ShowSettings();
    return TRUE;
}

void CSerialPortDlg::SetDeviceNames(int count, const char* const names[])
{
    // The count is clamped to 0 through kMaxNames, so a negative count keeps no names.
    m_nDeviceCount = std::clamp(count, 0, kMaxNames);
    // Zeroing everything first means each name copied with at most kNameSize - 1 bytes ends in a
    // zero. A null name stays empty.
    std::memset(m_szDeviceNames, 0, sizeof m_szDeviceNames);
    for (int i = 0; i < m_nDeviceCount; ++i) {
        if (names && names[i])
            std::strncpy(m_szDeviceNames[i], names[i], kNameSize - 1);
    }
    // Before the window exists, the names are only kept, and OnInitDialog lists them.
    if (!m_cbDevice.GetSafeHwnd())
        return;
    m_cbDevice.ResetContent();
    for (int i = 0; i < m_nDeviceCount; ++i)
        AddValueEntry(&m_cbDevice, m_szDeviceNames[i], uint32_t(i));
}

void CSerialPortDlg::SetSerialSettings(tagSerialSetting setting)
{
    m_Setting = setting;
    // Without a window, the setting is shown later by OnInitDialog.
    if (GetSafeHwnd())
        ShowSettings();
}

void CSerialPortDlg::ShowSettings()
{
    // The stored device's own entry (two devices may share a name); a
    // device the names do not hold shows as its number and stays.
    SelectHeldValue(&m_cbDevice, m_Setting.byDevice);
    // A parity of 3 or more gives -1, so the list shows no choice.
    m_nParity = m_Setting.byParity < std::size(kParities) ? m_Setting.byParity : -1;
    SelectHeldValue(&m_cbStopBits, m_Setting.byStopBits);
    SelectHeldValue(&m_cbDataBits, m_Setting.byDataBits);
    // A baud index past the rate list leaves the list with no selection.
    m_cbBaudRate.SetCurSel(m_Setting.wBaudIndex < std::size(kSerialBaudRates) ? m_Setting.wBaudIndex : -1);
    UpdateData(FALSE);
}

BOOL CSerialPortDlg::GetSerialSettings(tagSerialSetting* pOut)
{
    tagSerialSetting setting = m_Setting;
    // Without a window, setting equals m_Setting, so the call reports no change.
    if (GetSafeHwnd()) {
        UpdateData(TRUE);
        // The stored byte is passed in as the value to return when no device is selected.
        setting.byDevice = uint8_t(SelectedValue(&m_cbDevice, m_Setting.byDevice));
        // A list left without a choice keeps what the device reported.
        if (m_nParity >= 0)
            setting.byParity = uint8_t(m_nParity);
        setting.byStopBits = uint8_t(SelectedValue(&m_cbStopBits, m_Setting.byStopBits));
        setting.byDataBits = uint8_t(SelectedValue(&m_cbDataBits, m_Setting.byDataBits));
        if (m_cbBaudRate.GetCurSel() >= 0)
            setting.wBaudIndex = uint16_t(m_cbBaudRate.GetCurSel());
    }
    // Every byte of the two records is compared.
    const BOOL changed = std::memcmp(&setting, &m_Setting, sizeof setting) != 0;
    // Later calls report only changes made after this call.
    m_Setting = setting;
    if (pOut)
        *pOut = setting;
    return changed;
}

void CSerialPortDlg::OnSelChange()
{
    NotifyPage();
}
