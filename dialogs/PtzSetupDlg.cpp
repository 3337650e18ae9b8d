/*
 * A modal dialog for one channel's pan-tilt-zoom line. OnInitDialog turns m_PtzSetting into list
 * selections, and OnOK writes the choices back into it. Most lists carry the device's value with
 * each entry through the held-value helpers, so reading back needs no index arithmetic. OK stays
 * disabled until something changes, and the line controls are enabled only while a model other
 * than the first entry is chosen.
 */
#include "dialogs/PtzSetupDlg.h"

#include "device/CurrentDevice.h"
#include "device/DeviceFamily.h"
#include "dialogs/HeldValueList.h"

#include "platform/ui/DataExchange.h"
#include <algorithm>

namespace
{

constexpr uint32_t kVideoServerFamily = 3;
const int kLineControls[] = { IDC_PTZ_STOP_BITS, IDC_PTZ_PARITY, IDC_PTZ_INTERFACE, IDC_PTZ_BAUD_RATE,
    IDC_PTZ_ADDRESS, IDC_PTZ_DATA_BITS };

} // namespace

const int CPtzSetupDlg::kBaudRates[8] = { 300, 600, 1200, 1800, 2400, 4800, 9600, 19200 };

BEGIN_MESSAGE_MAP(CPtzSetupDlg, CDialog)
ON_CBN_SELCHANGE(IDC_PTZ_MODEL, OnModelChanged)
ON_CBN_SELCHANGE(IDC_PTZ_INTERFACE, OnChanged)
ON_CBN_SELCHANGE(IDC_PTZ_BAUD_RATE, OnChanged)
ON_CBN_SELCHANGE(IDC_PTZ_PARITY, OnChanged)
ON_CBN_SELCHANGE(IDC_PTZ_STOP_BITS, OnChanged)
ON_CBN_SELCHANGE(IDC_PTZ_DATA_BITS, OnChanged)
ON_EN_CHANGE(IDC_PTZ_ADDRESS, OnChanged)
END_MESSAGE_MAP()

CString CPtzSetupDlg::ModelName(const PtzModelList& models, int model)
{
    // When PtzModelText gives no text the name is the IDS_NONE string; the first list entry uses
    // this for model 0.
    if (const char* name = PtzModelText(models, model))
        return CString(name);
    CString none;
    none.LoadString(IDS_NONE);
    return none;
}

CPtzSetupDlg::CPtzSetupDlg(CWnd* pParent)
    : CDialog(IDD_PTZ_SETUP, pParent)
{
}

CComboBox* CPtzSetupDlg::Combo(int id)
{
    return static_cast<CComboBox*>(GetDlgItem(id));
}

void CPtzSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PTZ_ADDRESS, m_nAddress);
}

BOOL CPtzSetupDlg::OnInitDialog()
{
    // Set before the base call, whose data exchange fills the address field from it.
    m_nAddress = m_PtzSetting.nAddress;
    CDialog::OnInitDialog();
    CString title, prefix;
    prefix.LoadString(IDS_PTZ_TITLE);
    title.Format("%s%d", static_cast<LPCTSTR>(prefix), m_nChannel);
    SetWindowText(title);

    CComboBox* model = Combo(IDC_PTZ_MODEL);
    // List index equals model number: entry 0 is model 0 and entry i+1 is names[i], so an nModel
    // from 0 to count selects itself and anything else falls to 0.
    model->AddString(ModelName(m_Models, 0));
    for (int i = 0; i < m_Models.count; ++i)
        model->AddString(m_Models.names[i]);

    // Each list's entries stand for the values the device holds; a held
    // value no entry offers is shown in an entry of its own and goes back
    // as it was.
    CComboBox* line = Combo(IDC_PTZ_INTERFACE);
    // RS-232 is offered only when m_bSerialDeviceUsed is false; RS-485 is always offered.
    if (!m_bSerialDeviceUsed)
        AddValueEntry(line, "232", PTZ_RS232);
    // RS-422 is a line of the video servers only.
    if (g_CurrentDevice.dwFamily == kVideoServerFamily)
        AddValueEntry(line, "422", PTZ_RS422);
    AddValueEntry(line, "485", PTZ_RS485);

    CComboBox* baud = Combo(IDC_PTZ_BAUD_RATE);
    // Each entry's value is the rate itself, so a held 38400, not among the eight, gets an entry
    // of its own.
    for (int rate : kBaudRates) {
        CString text;
        text.Format("%d", rate);
        AddValueEntry(baud, text, uint32_t(rate));
    }
    CComboBox* parity = Combo(IDC_PTZ_PARITY);
    const UINT parityTexts[] = { IDS_NONE, IDS_PARITY_EVEN, IDS_PARITY_ODD };
    const int parityValues[] = { 0, PTZ_PARITY_EVEN, PTZ_PARITY_ODD };
    for (int i = 0; i < 3; ++i) {
        CString text;
        text.LoadString(parityTexts[i]);
        AddValueEntry(parity, text, uint32_t(parityValues[i]));
    }
    CComboBox* stop = Combo(IDC_PTZ_STOP_BITS);
    const char* stopTexts[] = { "1", "1.5", "2" };
    for (int i = 0; i < 3; ++i)
        AddValueEntry(stop, stopTexts[i], uint32_t(i));
    CComboBox* data = Combo(IDC_PTZ_DATA_BITS);
    // Data bits use plain indexes: entry 0 is 7 bits (nDataBits7 nonzero) and entry 1 is 8 bits.
    data->AddString("7");
    data->AddString("8");

    // The setting.
    data->SetCurSel(m_PtzSetting.nDataBits7 ? 0 : 1);
    const int held = m_PtzSetting.nInterface;
    // A held RS-232 or RS-422 comes with its name as text, for the case where its entry was left
    // out above; any other value passes null.
    SelectHeldValue(line, uint32_t(held), held == PTZ_RS232 ? "232" : held == PTZ_RS422 ? "422" : nullptr);
    SelectHeldValue(parity, uint32_t(m_PtzSetting.nParity));
    model->SetCurSel(
        m_PtzSetting.nModel >= 0 && m_PtzSetting.nModel <= m_Models.count ? m_PtzSetting.nModel : 0);
    SelectHeldValue(baud, uint32_t(m_PtzSetting.nBaudRate));
    SelectHeldValue(stop, uint32_t(m_PtzSetting.nStopBits));

    EnableLine(model->GetCurSel() > 0);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

void CPtzSetupDlg::EnableLine(BOOL bEnable)
{
    for (int id : kLineControls)
        GetDlgItem(id)->EnableWindow(bEnable);
}

void CPtzSetupDlg::OnChanged()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}

void CPtzSetupDlg::OnModelChanged()
{
    OnChanged();
    // Choosing the first entry disables all six line controls, address included.
    EnableLine(Combo(IDC_PTZ_MODEL)->GetCurSel() > 0);
}

void CPtzSetupDlg::OnOK()
{
    // A non-number in the address field fails the exchange and keeps the dialog open with nothing
    // written.
    if (!UpdateData(TRUE))
        return;
    // No model selection stores 0; each SelectedValue call gets the held value to fall back on.
    m_PtzSetting.nModel = std::max(0, Combo(IDC_PTZ_MODEL)->GetCurSel());
    m_PtzSetting.nBaudRate = int(SelectedValue(Combo(IDC_PTZ_BAUD_RATE), uint32_t(m_PtzSetting.nBaudRate)));
    m_PtzSetting.nStopBits = int(SelectedValue(Combo(IDC_PTZ_STOP_BITS), uint32_t(m_PtzSetting.nStopBits)));
    m_PtzSetting.nInterface = int(SelectedValue(Combo(IDC_PTZ_INTERFACE), uint32_t(m_PtzSetting.nInterface)));
    m_PtzSetting.nParity = int(SelectedValue(Combo(IDC_PTZ_PARITY), uint32_t(m_PtzSetting.nParity)));
    m_PtzSetting.nAddress = m_nAddress;
    m_PtzSetting.nDataBits7 = Combo(IDC_PTZ_DATA_BITS)->GetCurSel() == 0 ? 1 : 0;
    // The exchange already ran, so the dialog ends directly.
    EndDialog(IDOK);
}
