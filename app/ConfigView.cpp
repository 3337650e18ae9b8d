/*
 * The program's main view: before a login it shows a device information list above a login bar,
 * and after one it hides the bar and fills the client area with a property sheet of configuration
 * pages. Device messages from the device-selection component copy the chosen device into
 * g_CurrentDevice and m_CameraInfo and refill the bar. Login asks the device for its information
 * with the typed password. Only when that succeeds does it keep the password, store password and
 * ports through the selection, and build the pages. m_bLoggedOut, m_bSheetExists and
 * m_dwSessionAddress decide whether a device message shows the bar or brings back the kept sheet.
 * Calls from pages are passed on to the registered IDeviceSelection, when there is one.
 */
#include "app/ConfigView.h"

#include "app/DeviceSelection.h"
#include "app/LoginBar.h"
#include "codecs/ByteOrder.h"
#include "device/DeviceHelpers.h"
#include "dialogs/DialUpProgressDlg.h"
#include "dialogs/IpAddressDlg.h"
#include "dialogs/Ipv4Checks.h"
#include "link/ConfigSession.h"
#include "link/DeviceBlocks.h"
#include "link/ExchangeAction.h"
#include "messages/WindowMessages.h"
#include "pages/PropertyConfig.h"
#include "platform/ui/BlockingWait.h"
#include "platform/ui/WinApp.h"
#include "resources/setup/Resource.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

// Put back on the frame's title bar by EndSession when a session ends.
constexpr char kProgramTitle[] = "Pellmoor Tarnwick";
// Shown after a login or a "Save Password" click when the selection reports that the password or
// the ports could not be stored.
constexpr char kNotStored[]
    = "The password and port of this device could not be stored in the device list; they hold for this "
      "session only.";
constexpr int kInfoListId = 1;
// PlaceInfoList gives the information list this many pixels at the top of the view.
constexpr int kInfoListHeight = 170;
// Bitmap resource the list's image list is built from: 16-pixel-wide images, with black as the
// mask colour.
constexpr UINT kIconStrip = 147;
// The password field accepts at most this many characters, and Login and OnSavePassword cut the
// typed text to the same length, so it always fits a 16-byte password block.
constexpr int kPasswordLimit = 15;

// Set by the constructor, and cleared by the destructor only while it still points at that view;
// GetConfigView returns it, so it names the view constructed last.
CConfigView* g_pConfigView = nullptr;

// Copies a NUL-terminated string into a fixed buffer of size bytes through CopyFixedText, passing
// the length strlen finds.
void CopyText(char* dst, size_t size, const char* src)
{
    CopyFixedText(dst, size, src, std::strlen(src));
}

} // namespace

// Filled in OnInitialUpdate, once the frame exists, with the application's main window.
CWnd* g_pMainWnd = nullptr;

CConfigView* GetConfigView()
{
    return g_pConfigView;
}

IMPLEMENT_DYNCREATE(CConfigView, CView)

BEGIN_MESSAGE_MAP(CConfigView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_CTLCOLOR()
ON_EN_CHANGE(IDC_DEVICE_ADDRESS, OnIpFieldChanged)
ON_BN_CLICKED(IDC_LOGIN, OnButtonLogin)
ON_BN_CLICKED(IDC_LOGIN_HIDDEN, OnButtonLogin)
ON_BN_CLICKED(IDC_CHANGE_IP, OnButtonChangeIp)
ON_BN_CLICKED(IDC_SAVE_PASSWORD, OnSavePassword)
ON_BN_CLICKED(IDC_EXIT, OnButtonExit)
ON_MESSAGE(WM_DELETE_RETIRED, OnDeleteRetired)
END_MESSAGE_MAP()

CConfigView::CConfigView()
{
    g_pConfigView = this;
}

CConfigView::~CConfigView()
{
    // Current and retired pages go first. The global selection is cleared only while it is still
    // this view's, so a selection registered by anyone else is left in place.
    m_sheetPages.Delete();
    DeleteRetired();
    if (m_pSelection && GetDeviceSelection() == m_pSelection.get())
        SetDeviceSelection(nullptr);
    if (g_pConfigView == this)
        g_pConfigView = nullptr;
}

void CConfigView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    g_pMainWnd = AfxGetMainWnd();
}

// Unregisters the old selection only if it is still the registered one, then takes ownership of
// the new one and registers it; passing null leaves nothing of this view's registered.
void CConfigView::SetSelection(std::unique_ptr<IDeviceSelection> pSelection)
{
    if (m_pSelection && GetDeviceSelection() == m_pSelection.get())
        SetDeviceSelection(nullptr);
    m_pSelection = std::move(pSelection);
    if (m_pSelection)
        SetDeviceSelection(m_pSelection.get());
}

// The view paints nothing itself; only its child controls and the sheet show.
void CConfigView::OnDraw(CDC*) { }

int CConfigView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // OnCtlColor returns this brush for every child control, so each of them paints on white.
    m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));

    // Every control is created with an empty rectangle; PlaceInfoList and ShowLoginBar move them
    // into place when the view is sized.
    const CRect none(0, 0, 0, 0);
    const DWORD child = WS_CHILD | WS_VISIBLE;
    m_InfoList.Create(child | WS_BORDER | LVS_REPORT, none, this, kInfoListId);
    m_InfoList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    if (m_InfoImages.Create(kIconStrip, 16, 1, RGB(0, 0, 0)))
        m_InfoList.SetImageList(&m_InfoImages, LVSIL_SMALL);
    m_InfoList.InitColumns();
    m_UserNameLabel.Create(LoadText(IDS_USER_NAME), child, none, this, IDC_USER_NAME_LABEL);
    m_UserName.Create(child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, none, this, IDC_USER_NAME);
    m_PasswordLabel.Create(LoadText(IDS_PASSWORD), child, none, this, IDC_PASSWORD_LABEL);
    m_Password.Create(
        child | WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, none, this, IDC_PASSWORD);
    m_Password.LimitText(kPasswordLimit);
    m_PortLabel.Create(LoadText(IDS_PORT), child, none, this, IDC_PORT_LABEL);
    m_Port.Create(child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, none, this, IDC_PORT);
    m_SavePassword.Create(
        LoadText(IDS_SAVE_PASSWORD), child | WS_TABSTOP | BS_AUTOCHECKBOX, none, this, IDC_SAVE_PASSWORD);
    m_ChangeIp.Create(LoadText(IDS_CHANGE_IP), child | WS_TABSTOP | BS_PUSHBUTTON, none, this, IDC_CHANGE_IP);
    m_IpAddress.Create(child | WS_BORDER | WS_TABSTOP, none, this, IDC_DEVICE_ADDRESS);
    m_Login.Create(LoadText(IDS_LOGIN), child | WS_TABSTOP | BS_PUSHBUTTON, none, this, IDC_LOGIN);
    m_Exit.Create(LoadText(IDS_EXIT), child | WS_TABSTOP | BS_PUSHBUTTON, none, this, IDC_EXIT);
    // Whoever asks to leave while a device keeps a login waiting leaves.
    EndWaitsOnClick(&m_Exit);
    // A second login button with its own id, also routed to OnButtonLogin; ShowLoginBar gives it a
    // position but always keeps it hidden.
    m_LoginHidden.Create(
        LoadText(IDS_CONTENT_ACTIVE_LIMIT), WS_CHILD | BS_PUSHBUTTON, none, this, IDC_LOGIN_HIDDEN);

    // Every login uses the user name "admin".
    m_UserName.SetWindowText(CONFIG_ADMIN_USER);
    // Login controls stay disabled until a device is selected. m_bLoggedOut makes OnSize lay out
    // the login bar, and a FALSE m_bDeviceMessage keeps Enter from logging in before any device
    // message has come.
    m_UserName.EnableWindow(FALSE);
    EnableLoginControls(FALSE);
    m_bDeviceMessage = FALSE;
    m_bLoggedOut = TRUE;
    m_bSheetExists = FALSE;
    return 0;
}

void CConfigView::EnableLoginControls(BOOL bEnable)
{
    m_Password.EnableWindow(bEnable);
    m_IpAddress.EnableWindow(bEnable);
    m_SavePassword.EnableWindow(bEnable);
    m_Login.EnableWindow(bEnable);
    m_LoginHidden.EnableWindow(bEnable);
    // The change-address button is disabled whatever bEnable is; only OnIpFieldChanged enables it.
    m_ChangeIp.EnableWindow(FALSE);
}

HBRUSH CConfigView::OnCtlColor(CDC*, CWnd*, UINT)
{
    return m_WhiteBrush;
}

void CConfigView::PlaceInfoList()
{
    if (!m_InfoList.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The list starts one pixel left of and above the client origin and is one pixel wider, so its
    // left and top borders fall outside the view. Column 0 is 150 pixels and column 1 takes the
    // rest: a 600-pixel-wide client gives 150 and 450.
    m_InfoList.MoveWindow(-1, -1, client.Width() + 1, kInfoListHeight);
    m_InfoList.SetColumnWidth(0, 150);
    m_InfoList.SetColumnWidth(1, client.Width() - 150);
}

void CConfigView::ShowDeviceInfo()
{
    if (m_InfoList.GetSafeHwnd())
        m_InfoList.ShowDevice(g_CurrentDevice);
}

void CConfigView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    PlaceInfoList();
    // Logged out, the login bar is laid out again; logged in, the sheet is resized, but only once
    // its window exists.
    if (m_bLoggedOut)
        ShowLoginBar();
    else if (GetSheet() && GetSheet()->GetSafeHwnd())
        ShowSheet();
}

void CConfigView::ShowLoginBar()
{
    CRect client;
    GetClientRect(&client);
    // LayoutLoginBar derives each item's rectangle from the client size; items whose id maps to no
    // member are skipped.
    const LoginBarLayout layout = LayoutLoginBar(client.Width(), client.Height());
    for (const LoginBarItem& item : layout.items) {
        if (CWnd* pControl = LoginBarControl(item.id)) {
            pControl->MoveWindow(item.x, item.y, item.cx, item.cy);
            pControl->ShowWindow(item.id == IDC_LOGIN_HIDDEN ? SW_HIDE : SW_SHOW);
        }
    }
}

// By member: the password label and the information list share id 1.
CWnd* CConfigView::LoginBarControl(int id)
{
    switch (id) {
    case IDC_USER_NAME_LABEL:
        return &m_UserNameLabel;
    case IDC_USER_NAME:
        return &m_UserName;
    case IDC_PASSWORD_LABEL:
        return &m_PasswordLabel;
    case IDC_PASSWORD:
        return &m_Password;
    case IDC_PORT_LABEL:
        return &m_PortLabel;
    case IDC_PORT:
        return &m_Port;
    case IDC_SAVE_PASSWORD:
        return &m_SavePassword;
    case IDC_CHANGE_IP:
        return &m_ChangeIp;
    case IDC_DEVICE_ADDRESS:
        return &m_IpAddress;
    case IDC_LOGIN:
        return &m_Login;
    case IDC_EXIT:
        return &m_Exit;
    case IDC_LOGIN_HIDDEN:
        return &m_LoginHidden;
    default:
        return nullptr;
    }
}

void CConfigView::HideLoginBar()
{
    // Hides each control listed in kLoginBarIds; called before the sheet is shown.
    for (int id : kLoginBarIds) {
        if (CWnd* pControl = LoginBarControl(id))
            pControl->ShowWindow(SW_HIDE);
    }
}

void CConfigView::ShowSheet()
{
    CPropertyConfig* pSheet = GetSheet();
    if (!pSheet || !pSheet->GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The sheet and its tab control are both stretched over the whole client area before the
    // active page is placed inside them.
    pSheet->MoveWindow(0, 0, client.Width(), client.Height());
    if (CWnd* pTab = pSheet->GetTabControl())
        pTab->MoveWindow(0, 0, client.Width(), client.Height());
    pSheet->PlaceActivePage();
    pSheet->ShowWindow(SW_SHOW);
}

void CConfigView::SetTitle(const char* title)
{
    if (CWnd* pFrame = GetTopLevelParent())
        pFrame->SetWindowText(title);
}

BOOL CConfigView::ReadIpControl(DWORD* pAddress) const
{
    CString text;
    m_IpAddress.GetWindowText(text);
    // TRUE only when ParseTypedAddress returns 1 for the trimmed text; any other result gives
    // FALSE, and *pAddress is then not to be relied on.
    return ParseTypedAddress(text.Trim(), {}, pAddress) == 1 ? TRUE : FALSE;
}

void CConfigView::WriteIpControl(DWORD address)
{
    // Address 0 empties the field instead of showing a formatted zero address.
    m_IpAddress.SetWindowText(address ? FormatIpAddress(address).c_str() : "");
}

void CConfigView::OnIpFieldChanged()
{
    DWORD address = 0;
    const BOOL bFull = ReadIpControl(&address);
    // Enabled only for a complete address that differs from the current device's. Typing the
    // device's own address back leaves the button disabled.
    m_ChangeIp.EnableWindow(bFull && address != g_CurrentDevice.dwIpAddress);
}

// Device messages.

LRESULT CConfigView::OnDeviceClear(WPARAM, LPARAM)
{
    ClearDevice();
    return 1;
}

LRESULT CConfigView::OnDeviceSelect(WPARAM wParam, LPARAM lParam)
{
    SelectDevice(reinterpret_cast<const SELECTED_DEVICE*>(wParam), int(lParam));
    return 1;
}

LRESULT CConfigView::OnDeviceInfo(WPARAM wParam, LPARAM)
{
    DeviceInfo(reinterpret_cast<const SELECTED_DEVICE*>(wParam));
    return 1;
}

LRESULT CConfigView::OnDeviceReply(WPARAM wParam, LPARAM)
{
    DeviceReply(reinterpret_cast<const SELECTED_DEVICE*>(wParam));
    return 1;
}

LRESULT CConfigView::OnDeviceUpdate(WPARAM wParam, LPARAM lParam)
{
    UpdateDevice(reinterpret_cast<const SELECTED_DEVICE*>(wParam), lParam != 0);
    return 1;
}

// flag 1 empties the login bar and disables it. Any other value fills it from the device: saved
// password, port and address.
void CConfigView::SelectDevice(const SELECTED_DEVICE* pDevice, int flag)
{
    if (!pDevice)
        return;
    m_bDeviceMessage = TRUE;
    SetCurrentDevice(*pDevice);
    ShowDeviceInfo();

    // Another device hides the sheet; the session's device shows it again.
    if (!m_bLoggedOut && m_dwSessionAddress != pDevice->dwIpAddress) {
        if (GetSheet())
            GetSheet()->ShowWindow(SW_HIDE);
        m_bLoggedOut = TRUE;
        ShowLoginBar();
        m_Password.SetFocus();
    } else if (m_bLoggedOut && m_bSheetExists && m_dwSessionAddress == pDevice->dwIpAddress) {
        HideLoginBar();
        m_bLoggedOut = FALSE;
        ShowSheet();
    }

    m_Password.SetWindowText("");
    m_SavePassword.SetCheck(BST_UNCHECKED);
    if (flag != 1) {
        m_Password.SetFocus();
        if (pDevice->bPasswordSaved) {
            // 17 zeroed bytes, so the 16 bytes copied from the device always end with a NUL.
            char saved[17] = {};
            std::memcpy(saved, pDevice->byPassword, 16);
            m_Password.SetWindowText(saved);
            m_SavePassword.SetCheck(BST_CHECKED);
        }
        CString port;
        port.Format("%d", int(pDevice->dwConfigPort));
        m_Port.SetWindowText(port);
        WriteIpControl(pDevice->dwIpAddress);
        m_Password.EnableWindow(TRUE);
        m_IpAddress.EnableWindow(TRUE);
        m_ChangeIp.EnableWindow(FALSE);
        // For a device whose bMacText is zero, no saved password is shown and none can be saved:
        // the box is unchecked and disabled, and the password emptied again.
        if (!pDevice->bMacText) {
            m_SavePassword.SetCheck(BST_UNCHECKED);
            m_SavePassword.EnableWindow(FALSE);
            m_Password.SetWindowText("");
        } else {
            m_SavePassword.EnableWindow(TRUE);
        }
        m_Login.EnableWindow(TRUE);
        m_LoginHidden.EnableWindow(TRUE);
    } else {
        ForgetSessionPassword();
        WriteIpControl(0);
        EnableLoginControls(FALSE);
    }

    // m_CameraInfo is the block handed to the sheet pages when they are created in Login.
    CopyText(m_CameraInfo.szModel, sizeof m_CameraInfo.szModel, pDevice->szModel);
    CopyText(m_CameraInfo.szVersion1, sizeof m_CameraInfo.szVersion1, pDevice->szVersion1);
    CopyText(m_CameraInfo.szVersion2, sizeof m_CameraInfo.szVersion2, pDevice->szVersion2);
    // The whole serial: it is the key by which the login is remembered.
    CopyFullField(
        m_CameraInfo.szSerial, sizeof m_CameraInfo.szSerial, pDevice->szSerial, sizeof pDevice->szSerial);
    m_CameraInfo.dwIpAddress = pDevice->dwIpAddress;
    std::memcpy(m_CameraInfo.byMac, pDevice->byMac, sizeof m_CameraInfo.byMac);
    CopyText(m_CameraInfo.szInfo, sizeof m_CameraInfo.szInfo, pDevice->szInfo);
    m_CameraInfo.bAddressText = pDevice->bLookup;
    CopyText(m_CameraInfo.szAddress, sizeof m_CameraInfo.szAddress, pDevice->szAddress);
    m_Password.SetFocus();
}

void CConfigView::ClearDevice()
{
    // While a kept sheet is shown, a clear is ignored, so the session's device stays in
    // g_CurrentDevice.
    if (m_bSheetExists && !m_bLoggedOut)
        return;
    ClearCurrentDevice();
    if (m_InfoList.GetSafeHwnd())
        m_InfoList.Clear();
    m_bDeviceMessage = TRUE;
    m_Password.SetWindowText("");
    m_SavePassword.SetCheck(BST_UNCHECKED);
    ForgetSessionPassword();
    WriteIpControl(0);
    EnableLoginControls(FALSE);
    std::memset(&m_CameraInfo, 0, sizeof m_CameraInfo);
}

void CConfigView::DeviceReply(const SELECTED_DEVICE* pDevice)
{
    if (!pDevice)
        return;
    m_bDeviceMessage = TRUE;
    SetCurrentDevice(*pDevice);
    ShowDeviceInfo();
    WriteIpControl(pDevice->dwIpAddress);
    // The title follows the device's name only while logged in and only when bMacText is zero.
    if (!m_bLoggedOut && !g_CurrentDevice.bMacText)
        SetTitle(g_CurrentDevice.szName);
}

void CConfigView::UpdateDevice(const SELECTED_DEVICE* pDevice, BOOL bSetAddress)
{
    if (!pDevice)
        return;
    // Logged in, nothing else of the update is taken: g_CurrentDevice keeps the session's fields
    // apart from the name copied below.
    if (!m_bLoggedOut) {
        // The shown sheet's device answers where its page moved it: the
        // session, and the title that names it, follow it there.
        if (pDevice->dwIpAddress == g_CurrentDevice.dwIpAddress
            && m_dwSessionAddress != pDevice->dwIpAddress) {
            m_dwSessionAddress = pDevice->dwIpAddress;
            std::memcpy(g_CurrentDevice.szName, pDevice->szName, sizeof g_CurrentDevice.szName);
            SetTitle(g_CurrentDevice.szName);
        }
        return;
    }
    // The device answers on another port now: the login bar follows it.
    if (pDevice->dwConfigPort && pDevice->dwConfigPort != g_CurrentDevice.dwConfigPort) {
        CString port;
        port.Format("%d", int(pDevice->dwConfigPort));
        m_Port.SetWindowText(port);
    }
    SetCurrentDevice(*pDevice);
    ShowDeviceInfo();
    // The address field is rewritten only when the sender asks for it, so an address being typed
    // is otherwise kept.
    if (bSetAddress)
        WriteIpControl(pDevice->dwIpAddress);
}

void CConfigView::DeviceInfo(const SELECTED_DEVICE* pDevice)
{
    if (!pDevice)
        return;
    SetCurrentDevice(*pDevice);
    ShowDeviceInfo();
}

// Login.

void CConfigView::OnButtonLogin()
{
    BeginWaitCursor();
    m_nRetry = 0;
    Login();
    EndWaitCursor();
}

void CConfigView::LoginIfLoggedOut()
{
    if (m_bLoggedOut)
        OnButtonLogin();
}

BOOL CConfigView::Login()
{
    // The current address is set before the port is checked, so it already holds even when the
    // port is refused below.
    SetCurrentAddress(g_CurrentDevice.dwIpAddress);

    CString portText;
    m_Port.GetWindowText(portText);
    DWORD port = 0;
    if (!ParsePortText(portText, &port)) {
        AfxMessageBox(IDS_PORT_INVALID);
        return FALSE;
    }
    g_CurrentDevice.dwConfigPort = port;

    CString password;
    m_Password.GetWindowText(password);
    // Cut to kPasswordLimit characters: 20 typed characters send only the first 15.
    const std::string typed = std::string(static_cast<LPCTSTR>(password)).substr(0, kPasswordLimit);

    // The login asks with the typed password; the session's password, and
    // the block the kept sheet's pages log in with, change only once it
    // succeeds: a wrong password for another device leaves them alone.
    const std::string sessionPassword = g_strDevicePassword;
    // The previous values are saved so that a failed GetDeviceInfo can put them back, leaving the
    // kept session's password and revision as they were.
    const uint16_t sessionRevision = g_nDeviceRevision;
    g_strDevicePassword = typed;
    // The login and its first page's reads are one action of the person:
    // a device that does not answer holds it one time-out, and Escape
    // gives the whole of it up. The registration server is asked again.
    const CExchangeAction action;
    CConfigSession::ForgetLookup();
    CConfigSession session;
    auto reply = std::make_unique<ConfigReply>();
    // The session has shown its message when this fails.
    if (!session.GetDeviceInfo(reply.get())) {
        g_strDevicePassword = sessionPassword;
        g_nDeviceRevision = sessionRevision;
        return FALSE;
    }
    // The block gets the typed password only after the device accepted it. It is zero-filled
    // first, so the bytes after the password are zero.
    std::memset(m_byPasswordBlock, 0, sizeof m_byPasswordBlock);
    std::memcpy(m_byPasswordBlock, typed.data(), typed.size());
    const CFG_DEVICE_INFO info = ReplyFields<CFG_DEVICE_INFO>(*reply);

    CopyField(g_CurrentDevice.szModel, info.szModel);
    CopyField(g_CurrentDevice.szVersion1, info.szVersion1);
    CopyField(g_CurrentDevice.szVersion2, info.szVersion2);
    CopyFullField(
        g_CurrentDevice.szSerial, sizeof g_CurrentDevice.szSerial, info.szSerial, sizeof info.szSerial);
    std::memcpy(g_CurrentDevice.byMac, info.byMac, sizeof g_CurrentDevice.byMac);
    CopyField(g_CurrentDevice.szInfo, info.szTitle);

    m_nFirstFirmwareClass = m_nFirmwareClass;
    m_nFirmwareClass = FirmwareKindOf(g_CurrentDevice.dwFamily, g_CurrentDevice.szVersion2);
    if (m_nFirstFirmwareClass < 0)
        m_nFirstFirmwareClass = m_nFirmwareClass;

    // Pages of a previous session are deleted before the new set is created.
    if (m_bSheetExists || GetSheet())
        m_sheetPages.Delete();

    m_bSavePassword = m_SavePassword.GetCheck() == BST_CHECKED;
    IDeviceSelection* pSelection = GetDeviceSelection();
    bool stored = true;
    if (pSelection) {
        // stored is TRUE only if both calls succeed. SetDevicePorts is called first in the &&
        // expression, so the ports are stored even when the password was not.
        stored = pSelection->SetDevicePassword(0, m_byPasswordBlock, m_bSavePassword) != FALSE;
        stored = pSelection->SetDevicePorts(
                     g_CurrentDevice.dwStreamPort, g_CurrentDevice.dwHttpPort, g_CurrentDevice.dwConfigPort)
            && stored;
    }

    // The session state is set before the pages are created; if the person gives up during
    // creation, it is reset below.
    m_bLoggedOut = FALSE;
    m_dwSessionAddress = g_CurrentDevice.dwIpAddress;
    m_bSheetExists = TRUE;
    g_nRecorderModel = ModelNameToRecorderModel(g_CurrentDevice.szModel);

    // The first page's read failures are told once the sheet shows, not
    // over the login bar.
    CConfigPage::ReadReport firstReads;
    {
        // read failures are collected while held lives; Held() is read before it goes out of
        // scope.
        const CConfigPage::CHeldReadReports held;
        m_sheetPages.Create(
            SheetInputsForCurrentDevice(m_nFirmwareClass), this, this, m_byPasswordBlock, &m_CameraInfo);
        firstReads = held.Held();
    }
    // Escape gave up the login and its first reads: the new pages are retired and the view stays
    // logged out. The login bar was never hidden, so it remains shown.
    if (CExchangeAction::Stopped() == CExchangeAction::GIVEN_UP) {
        m_dwSessionAddress = 0;
        m_bSheetExists = FALSE;
        m_bLoggedOut = TRUE;
        RetirePages();
        return FALSE;
    }

    HideLoginBar();
    ShowSheet();
    if (pSelection)
        pSelection->OnLoggedIn(m_CameraInfo.szSerial, m_CameraInfo.byMac, g_CurrentDevice.bMacText);
    SetTitle(g_CurrentDevice.szName);
    m_nFirstFirmwareClass = m_nFirmwareClass;
    // Told only after the sheet is on screen and titled.
    TellFirstReads(firstReads);
    if (!stored)
        AfxMessageBox(kNotStored);
    return TRUE;
}

// A report with tooLarge set and a refusal gives three lines: the too-large text, the refusal,
// then the marked-pages text.
void CConfigView::TellFirstReads(const CConfigPage::ReadReport& report)
{
    if (!report.Any())
        return;
    // One box: what failed, by its kind, and the device's own refusal.
    CString text;
    const auto add = [&text](const CString& line) {
        if (!text.IsEmpty())
            text += "\n";
        text += line;
    };
    if (report.tooLarge)
        add(LoadText(IDS_FIRST_READS_TOO_LARGE));
    if (report.noAnswer)
        add(LoadText(IDS_FIRST_READS_NO_ANSWER));
    if (report.failed)
        add(LoadText(IDS_FIRST_READS_FAILED));
    if (!report.refusal.IsEmpty())
        add(report.refusal);
    if (report.tooLarge || report.noAnswer || report.failed)
        add(LoadText(IDS_FIRST_READS_MARKED));
    AfxMessageBox(text, MB_OK);
}

void CConfigView::RetirePages()
{
    // Retire moves the pages out of m_sheetPages into m_retired. They are deleted later by the
    // posted WM_DELETE_RETIRED, or at once when the view has no window or the post fails.
    m_retired.push_back(m_sheetPages.Retire());
    if (!GetSafeHwnd() || !PostMessage(WM_DELETE_RETIRED, 0, 0))
        DeleteRetired();
}

LRESULT CConfigView::OnDeleteRetired(WPARAM, LPARAM)
{
    DeleteRetired();
    return 0;
}

void CConfigView::DeleteRetired()
{
    // The swap empties m_retired before any page is destroyed; the local vector deletes them at
    // return, and sets retired meanwhile wait for the next call.
    std::vector<std::unique_ptr<CSheetPages>> retired;
    retired.swap(m_retired);
}

// ok applies the active page, otherwise cancels it. Then the session is dropped, the pages
// retired, the bar shown and the password field refilled with the session's password for the next
// login.
void CConfigView::EndSession(bool ok)
{
    BeginWaitCursor();
    if (GetSheet()) {
        if (CPropertyPage* pActive = GetSheet()->GetActivePage()) {
            if (ok)
                pActive->OnApply();
            else
                pActive->OnCancel();
        }
    }
    m_dwSessionAddress = 0;
    m_bSheetExists = FALSE;
    m_bLoggedOut = TRUE;
    RetirePages();
    ShowLoginBar();
    SetTitle(kProgramTitle);
    m_Password.SetWindowText(g_strDevicePassword.c_str());
    m_Password.SetFocus();
    EndWaitCursor();
}

void CConfigView::OnConfigOK()
{
    EndSession(true);
}

// Does nothing without a sheet, unlike OnConfigOK, which always ends the session.
void CConfigView::OnConfigCancel()
{
    if (!GetSheet())
        return;
    EndSession(false);
}

void CConfigView::CancelActivePage()
{
    if (!GetSheet())
        return;
    // Posted, so the page cancels after this call has returned.
    if (CPropertyPage* pActive = GetSheet()->GetActivePage())
        pActive->PostMessage(WM_PAGE_CANCEL, 0, 0);
}

// Calls from pages.

void CConfigView::SetDevicePorts(DWORD streamPort, DWORD httpPort, DWORD configPort)
{
    if (IDeviceSelection* pSelection = GetDeviceSelection())
        pSelection->SetDevicePorts(streamPort, httpPort, configPort);
    // The next login reaches the device where it answers now.
    if (configPort && m_Port.GetSafeHwnd()) {
        CString port;
        port.Format("%d", int(configPort));
        m_Port.SetWindowText(port);
    }
}

void CConfigView::UpdateSelectedDevice()
{
    if (IDeviceSelection* pSelection = GetDeviceSelection())
        pSelection->UpdateSelectedDevice();
}

void CConfigView::UpdateDeviceInfo(const char text[32])
{
    CopyText(g_CurrentDevice.szInfo, sizeof g_CurrentDevice.szInfo, text);
    CopyText(m_CameraInfo.szInfo, sizeof m_CameraInfo.szInfo, text);
    ShowDeviceInfo();
    if (IDeviceSelection* pSelection = GetDeviceSelection())
        pSelection->UpdateDeviceInfo();
}

BOOL CConfigView::FindConnectedDevice(DWORD address)
{
    IDeviceSelection* pSelection = GetDeviceSelection();
    return pSelection && pSelection->FindConnectedDevice(address);
}

void CConfigView::RediscoverDevice(DWORD address)
{
    // Set to 1 before the rediscovery request; nothing in this view resets it.
    m_bAddressChanged = 1;
    if (IDeviceSelection* pSelection = GetDeviceSelection())
        pSelection->RediscoverDevice(address);
}

BOOL CConfigView::ReqUniQuestMsg(const char* address)
{
    IDeviceSelection* pSelection = GetDeviceSelection();
    return pSelection && pSelection->ReqUniQuestMsg(address);
}

void CConfigView::SetRebootWaiter(IRebootWaiter* pWaiter, DWORD address)
{
    if (IDeviceSelection* pSelection = GetDeviceSelection())
        pSelection->SetRebootWaiter(pWaiter, address);
}

void CConfigView::DisconnectCurrentDevice()
{
    if (IDeviceSelection* pSelection = GetDeviceSelection())
        pSelection->DisconnectCurrentDevice();
}

// "Save Password".

// A user page changed the administrator password on the device: the rest of
// the session logs in with it, and the tree keeps it when asked to.
void CConfigView::OnAdminPasswordChanged(const BYTE password[16])
{
    // The session's block always takes the new password; the device list stores it only when
    // saving was chosen.
    std::memcpy(m_byPasswordBlock, password, sizeof m_byPasswordBlock);
    if (!m_bSavePassword)
        return;
    if (IDeviceSelection* pSelection = GetDeviceSelection())
        pSelection->SetDevicePassword(0, password, 1);
}

void CConfigView::ForgetSessionPassword()
{
    // A kept sheet's session keeps its password whatever row is selected.
    if (m_bSheetExists)
        return;
    std::memset(m_byPasswordBlock, 0, sizeof m_byPasswordBlock);
    m_bSavePassword = 0;
}

// The password typed is the selected row's. While a sheet is kept, its
// session logs in with its own password and keeps its own choice; another
// row's box changes neither.
void CConfigView::OnSavePassword()
{
    CString password;
    m_Password.GetWindowText(password);
    const std::string typed = std::string(static_cast<LPCTSTR>(password)).substr(0, kPasswordLimit);
    const BYTE save = m_SavePassword.GetCheck() == BST_CHECKED ? 1 : 0;
    // Only for the DVR family, with the box unchecked and a password typed.
    if (!save && g_CurrentDevice.dwFamily == DEVICE_FAMILY_DVR && !typed.empty())
        AfxMessageBox(IDS_PASSWORDS_DELETED);
    // With a kept sheet, the box changes only the selected row's stored password, not the
    // session's password or save choice.
    if (!m_bSheetExists) {
        g_strDevicePassword = typed;
        m_bSavePassword = save;
    }
    BYTE block[16] = {};
    // typed holds at most 15 characters, so the block always ends with at least one zero byte.
    std::memcpy(block, typed.data(), std::min<size_t>(16, typed.size()));
    IDeviceSelection* pSelection = GetDeviceSelection();
    if (pSelection && !pSelection->SetDevicePassword(0, block, save))
        AfxMessageBox(kNotStored);
}

// Dial-up.

int CConfigView::DialUpLogin()
{
    // Returns -1 when no dial-up is needed, when the line already serves this device's lookup
    // host, or when the person declines to take the busy line. It returns 1 when the dialog ends
    // other than IDOK, and 0 after dialing, when g_DialUpDevice remembers the device.
    if (!g_CurrentDevice.bLookup)
        return -1;
    if (IsDialUpConnected()) {
        if (std::strncmp(g_DialUpDevice.szLookupHost, g_CurrentDevice.szLookupHost,
                sizeof g_CurrentDevice.szLookupHost)
            == 0)
            return -1;
        if (AfxMessageBox(IDS_LINE_BUSY, MB_YESNO | MB_ICONERROR) == IDNO)
            return -1;
    }
    CDialUpProgressDlg dialog(GetConfigView());
    CopyText(dialog.m_szUserName, sizeof dialog.m_szUserName, CONFIG_ADMIN_USER);
    // Copies at most the buffer's size from the password; no terminator is added here.
    std::memcpy(dialog.m_szPassword, g_strDevicePassword.data(),
        std::min(sizeof dialog.m_szPassword, g_strDevicePassword.size()));
    std::memcpy(dialog.m_szPhoneNumber, g_CurrentDevice.szLookupHost, sizeof dialog.m_szPhoneNumber);
    if (dialog.DoModal() != IDOK)
        return 1;
    g_DialUpDevice = g_CurrentDevice;
    return 0;
}

void CConfigView::HangUpDialUp()
{
    HangUpAllDialUp();
}

// Exit.

void CConfigView::OnButtonExit()
{
    BeginWaitCursor();
    // The selection is prepared and the pages are deleted before the quit message is posted.
    if (IDeviceSelection* pSelection = GetDeviceSelection())
        pSelection->PrepareExit();
    if (m_bSheetExists)
        m_sheetPages.Delete();
    PostQuitMessage(0);
    EndWaitCursor();
}

void CConfigView::OnDestroy()
{
    CView::OnDestroy();
    m_sheetPages.Delete();
    DeleteRetired();
}

BOOL CConfigView::PreTranslateMessage(MSG* pMsg)
{
    // Enter logs in only while logged out and after a device message has come; every other key
    // goes the normal way.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && m_bDeviceMessage && m_bLoggedOut) {
        OnButtonLogin();
        return TRUE;
    }
    return CView::PreTranslateMessage(pMsg);
}
