#include "explorer/ExplorerBase.h"

#include "device/DeviceHelpers.h"
#include "explorer/DvrEditDlg.h"
#include "explorer/ExplorerRegistry.h"
#include "explorer/ModelRules.h"
#include "explorer/MorrikResources.h"
#include "explorer/MsgSocket.h"
#include "explorer/PortQuerySocket.h"
#include "explorer/RegServerSocket.h"
#include "explorer/ThreadZpt.h"
#include "explorer/TreeMessages.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/WinApp.h"
#include "resources/morrik/Resource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace morrik
{

BEGIN_MESSAGE_MAP(CExplorerBase, CDialog)
ON_WM_DESTROY()
ON_WM_QUERYDRAGICON()
ON_MESSAGE(WM_RES_DISCOVER, OnResDiscover)
ON_MESSAGE(WM_REGSERVER_RECORD, OnRegServerRecord)
ON_MESSAGE(WM_TREE_SAVE_FAILED, OnTreeSaveFailed)
END_MESSAGE_MAP()

LRESULT CExplorerBase::OnTreeSaveFailed(WPARAM wParam, LPARAM lParam)
{
    // The host may keep its own copy of the tree, or tell the user its way.
    return TellHost(WM_TREE_SAVE_FAILED, wParam, lParam);
}

LRESULT CExplorerBase::TellHost(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_pParent)
        return 0;
    const std::shared_ptr<bool> alive = m_pAlive;
    const UINT outer = m_nToldMessage;
    ++m_nTellingHost;
    m_nToldMessage = message;
    const LRESULT result = m_pParent->SendMessage(message, wParam, lParam);
    if (*alive) {
        --m_nTellingHost;
        m_nToldMessage = outer;
    }
    return result;
}

CExplorerBase::CExplorerBase(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent)
    , m_pParent(pParent)
{
    OpenRegistry();
    // From the library's own module, whatever module the host uses.
    m_hIcon = ::LoadIcon(MorrikModule(), IDR_EXPLORE_ICON);
}

BOOL CExplorerBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    return TRUE;
}

CExplorerBase::~CExplorerBase()
{
    *m_pAlive = false;
    StopDownload();
    DeleteSockets();
}

void CExplorerBase::OnDestroy()
{
    // While the window still takes what the thread and sockets send.
    StopDownload();
    DeleteSockets();
    CDialog::OnDestroy();
}

void CExplorerBase::DeleteMsgSockets()
{
    for (int i = 0; i < MAX_ADAPTERS; ++i) {
        delete m_pMsgSocket[i];
        m_pMsgSocket[i] = nullptr;
        m_bSocketReady[i] = false;
    }
    m_nSocketCount = 0;
}

void CExplorerBase::DeleteSockets()
{
    DeleteMsgSockets();
    delete m_pYemSocket;
    m_pYemSocket = nullptr;
}

void CExplorerBase::StopDownload()
{
    if (!m_pThreadZpt)
        return;
    // Cooperatively: the thread lets go of this dialog, its FTP sockets are
    // closed under a fetch in progress, and it is joined.
    m_pThreadZpt->Stop();
    delete m_pThreadZpt;
    m_pThreadZpt = nullptr;
}

// --- Model rules and registry ---------------------------------------------------

bool CExplorerBase::IsItQARN(char* text)
{
    return morrik::IsItQARN(text);
}

bool CExplorerBase::IsItModule(char* text)
{
    return morrik::IsItModule(text);
}

bool CExplorerBase::IsItZ3PAL(char* text)
{
    return morrik::IsItZ3PAL(text);
}

bool CExplorerBase::IsItK386(char* text)
{
    return morrik::IsItK386(text);
}

void CExplorerBase::OpenRegistry()
{
    m_nTreeNo = OpenExplorerRegistry();
}

void CExplorerBase::SetLastTree()
{
    WriteLastTree(m_nTreeNo);
}

// --- Discovery ------------------------------------------------------------------

void CExplorerBase::UdpSocket()
{
    DeleteMsgSockets();
    m_nSocketCount = ReadAdapterAddresses(m_szAdapterAddress);
    for (int i = 0; i < m_nSocketCount; ++i) {
        // A socket that cannot be made stays in the table and never sends.
        m_pMsgSocket[i] = new CMsgSocket;
        m_bSocketReady[i] = m_pMsgSocket[i]->Create(0, SOCK_DGRAM, FD_READ, m_szAdapterAddress[i]);
        if (m_bSocketReady[i])
            m_pMsgSocket[i]->Init(this);
    }
}

BOOL CExplorerBase::ReqDiscoveryMsg()
{
    for (int i = 0; i < m_nSocketCount; ++i)
        if (m_bSocketReady[i])
            m_pMsgSocket[i]->ReqDiscoveryMsg();
    return TRUE;
}

bool CExplorerBase::ReqUniQuestMsg(const CString& address)
{
    bool sent = true;
    for (int i = 0; i < m_nSocketCount; ++i) {
        if (!m_bSocketReady[i])
            continue;
        if (!m_pMsgSocket[i]->ReqUniQuestMsg(address)) {
            sent = false;
            if (m_bUniQuestStopsOnFailure)
                return false;
        }
    }
    return sent;
}

LRESULT CExplorerBase::OnResDiscover(WPARAM wParam, LPARAM)
{
    if (!wParam)
        return 0;
    // The record lives only for the sender's call.
    RES_DISCOVER_OVEL record = *reinterpret_cast<const RES_DISCOVER_OVEL*>(wParam);
    ResDiscoverProc(&record);
    return 0;
}

// --- Registration server ----------------------------------------------------------

void CExplorerBase::YemSocket()
{
    delete m_pYemSocket;
    m_pYemSocket = new CRegServerSocket;
    if (!m_pYemSocket->Create(0, SOCK_DGRAM, FD_READ | FD_WRITE | FD_CLOSE)) {
        delete m_pYemSocket;
        m_pYemSocket = nullptr;
        AfxMessageBox("ZPT_UDP_CREATE_FAIL");
        return;
    }
    m_pYemSocket->Attach(this);
}

bool CExplorerBase::ReqFindMsg(
    const CString& server, const CString& name, const CString& text, const CString& mac)
{
    return morrik::ReqFindMsg(m_pThreadZpt, this, GetZPTFtpModelNo(), server.GetString(), name.GetString(),
        text.GetString(), mac.GetString());
}

bool CExplorerBase::ReqListMsg(const CString& server, const CString& name)
{
    return ReqFindMsg(server, name, CString(), CString());
}

LRESULT CExplorerBase::OnRegServerRecord(WPARAM wParam, LPARAM lParam)
{
    auto* received = reinterpret_cast<ZPT_NODE*>(wParam);
    if (!received) {
        auto* failure = reinterpret_cast<REGSERVER_FAILURE*>(lParam);
        if (failure)
            TellRegServerFailure(*failure);
        std::free(failure);
        return failure ? 1 : 0;
    }
    m_bRegServerFailureShown = false;
    // The receiver frees the sender's node.
    ZPT_NODE node = *received;
    std::free(received);
    RetYemMsg(&node);
    return 1; // taken
}

void CExplorerBase::TellRegServerFailure(const REGSERVER_FAILURE& failure)
{
    // Once while the server keeps failing: every round of the tree asks it
    // again. Marked before the box, whose loop takes the next round's answer.
    if (m_bRegServerFailureShown)
        return;
    m_bRegServerFailureShown = true;
    if (failure.szReply[0])
        MorrikMessageBox(this, MorrikString(IDS_REGSERVER_REFUSED, failure.szServer, failure.szReply).c_str(),
            MB_OK | MB_ICONWARNING);
    else
        MorrikMessageBox(this, IDS_REGSERVER_CONNECTION_FAILED, MB_OK | MB_ICONWARNING);
}

bool CExplorerBase::GetAddress(const char* server, const char* groupId, const char* serial,
    const char* macText, char* result, size_t resultSize)
{
    (void)groupId; // the server finds a device by its MAC and serial
    return GetRegServerAddress(server, GetZPTFtpModelNo(), macText, serial, result, resultSize);
}

void CExplorerBase::CallGetAddress(CItemInfo* item)
{
    if (!item)
        return;
    FormatMacText(item->m_byMac, item->m_szMacText, sizeof item->m_szMacText);
    if (!item->m_bLookup)
        return;
    char group[sizeof item->m_byGroupId + 1] = {};
    std::memcpy(group, item->m_byGroupId, sizeof item->m_byGroupId);
    char serial[sizeof item->m_szSerial + 1] = {};
    std::memcpy(serial, item->m_szSerial, sizeof item->m_szSerial);
    GetAddress(item->m_szLookupServer, group, serial, item->m_szMacText, item->m_szAddress,
        sizeof item->m_szAddress);
}

void CExplorerBase::GetPort(CItemInfo* item, const BYTE* user16, const BYTE* password16)
{
    if (!item)
        return;
    // The ports are asked of the configuration port, the third of the three.
    CPortQuerySocket query;
    DEVICE_REPLY reply {};
    const char* user = reinterpret_cast<const char*>(user16);
    const char* password = reinterpret_cast<const char*>(password16);
    if (!query.QueryExtraPort(&reply, item->m_dwConfigPort, item->m_szAddress, user, password))
        return;
    if (reply.dwValue1 == 1) {
        item->m_dwConfigPort = item->m_dwService1Port = item->m_dwService2Port = reply.dwValue2;
        return;
    }
    DEVICE_REPLY pair {};
    if (!query.QueryPortPair(&pair, item->m_dwConfigPort, item->m_szAddress, user, password))
        return;
    item->m_dwService1Port = pair.dwValue1;
    item->m_dwService2Port = pair.dwValue2;
}

// --- Adding devices ----------------------------------------------------------------

const PASSWORD_ENTRY& CExplorerBase::Pair(const CItemInfo& item, int pair)
{
    const DEVICE_ACCOUNTS& accounts = item.Accounts();
    return pair == 1 ? accounts.service1[0] : pair == 2 ? accounts.service2[0] : accounts.login;
}

PASSWORD_ENTRY& CExplorerBase::Pair(CItemInfo& item, int pair)
{
    DEVICE_ACCOUNTS& accounts = item.AccountsToChange();
    return pair == 1 ? accounts.service1[0] : pair == 2 ? accounts.service2[0] : accounts.login;
}

bool CExplorerBase::TypedAccount(
    const CItemInfo& row, const CItemInfo& edited, int mode, PASSWORD_ENTRY* typed)
{
    if (!(Pair(edited, mode) == Pair(row, mode))) {
        *typed = Pair(edited, mode);
        return true;
    }
    const PASSWORD_ENTRY& login = edited.Accounts().login;
    if (std::memcmp(login.byPassword, row.Accounts().login.byPassword, sizeof login.byPassword) != 0) {
        *typed = login;
        return true;
    }
    return false;
}

void CExplorerBase::AddDVR(CItemInfo* item)
{
    if (!item || !HasWindowFor("AddDVR"))
        return;
    // A device is known by its address number, or, looked up on its
    // registration server, by its MAC: the number comes from the address
    // text when the host gave only that.
    uint32_t ip = item->m_dwIp;
    static const BYTE zeroMac[6] = {};
    const bool hasMac = std::memcmp(item->m_byMac, zeroMac, sizeof zeroMac) != 0;
    if (!ip && !(item->m_bLookup && hasMac)) {
        char text[sizeof item->m_szAddress + 1] = {};
        std::memcpy(text, item->m_szAddress, sizeof item->m_szAddress);
        if (!text[0] || !ResolveDeviceAddress(text, &ip) || !ip) {
            std::fprintf(stderr,
                "%s::AddDVR adds nothing: the device has no address (m_dwIp 0, and m_szAddress \"%s\" "
                "names none), nor, looked up on a registration server (m_bLookup), a MAC (m_byMac).\n",
                ClassName(), text);
            TellHost(WM_EXPLORE_DVR_ADDED, 0, 0);
            return;
        }
    }
    if (item->m_bLookup) {
        char group[sizeof item->m_byGroupId + 1] = {};
        std::memcpy(group, item->m_byGroupId, sizeof item->m_byGroupId);
        // The lookup takes the MAC as the text the server keeps.
        char mac[24] = {};
        FormatMacText(item->m_byMac, mac, sizeof mac);
        ReqFindMsg(item->m_szLookupServer, m_bLookupByGroup ? CString(group) : CString(), CString(), mac);
    } else {
        ReqUniQuestMsg(CString(FormatIpAddress(ip).c_str()));
    }
    const int index = FindEmptyNewItemBuf();
    if (index < 0) {
        TellHost(WM_TREE_INSERT_DEVICE, 0, 0);
        return;
    }
    m_Adds.Fill(index, *item, m_nTreeNo == 2 ? 2 : m_nTreeNo);
    CItemInfo& buffer = m_Adds.m_NewItem[index];
    buffer.m_dwIp = ip;
    // A device answers on the configuration port it was made with when none
    // is given.
    if (!buffer.m_dwConfigPort)
        buffer.m_dwConfigPort = DEFAULT_CONFIG_PORT;
    if (!m_bAddWaiting) {
        SetCapture();
        BeginWaitCursor();
        m_bAddWaiting = true;
    }
    SetTimer(TIMER_ADD_WAIT, AddWaitPeriod());
}

void CExplorerBase::ResUniQuestMsg(const RES_DISCOVER_OVEL* record, int index)
{
    AddDVRToTree(record, index);
    m_Adds.Release(index);
    // The wait goes on while another add has not answered.
    if (!m_Adds.AnyWaiting())
        OnAddWaitTimer();
}

void CExplorerBase::LoadTree(CMySuperGrid* grid)
{
    grid->SetRedraw(FALSE);
    grid->ReadTreeFileIntoRows();
    grid->CreateTreeCtrl();
    grid->DeleteLlist();
    grid->OpenLastCam(m_nMode);
    grid->SetRedraw(TRUE);
    grid->RedrawTree();
}

void CExplorerBase::OnSearchEnd(CMySuperGrid* grid)
{
    grid->m_bDiscovering = false;
    KillTimer(TIMER_SEARCH_END);
    SetTimer(TIMER_REDRAW, 1000);
}

void CExplorerBase::OnFirstRound(CMySuperGrid* grid, int& rounds)
{
    // The first discovery of a process is followed by four quick rounds,
    // every later one by one.
    constexpr int kFirstRounds = 3;
    grid->RedrawTree();
    ReqDiscoveryMsg();
    if (rounds == kFirstRounds) {
        KillTimer(TIMER_FIRST_ROUNDS);
        SetTimer(TIMER_REDRAW, 1000);
    } else {
        ++rounds;
    }
}

void CExplorerBase::OnAddWaitTimer()
{
    KillTimer(TIMER_ADD_WAIT);
    AddDvrNoRes();
    if (m_bAddWaiting) {
        m_bAddWaiting = false;
        EndWaitCursor();
        ReleaseCapture();
    }
}

void CExplorerBase::AddDVRToTree(const RES_DISCOVER_OVEL* record, int index)
{
    CMySuperGrid* grid = CurrentGrid();
    if (!grid || index < 0 || index >= PENDING_ADD_COUNT)
        return;
    // The save below may merge another program's write and take the new row
    // out of the tree; its memory stays until the owner has been told.
    CMySuperGrid::CNodeHold hold(*grid);
    const CItemInfo& buffer = m_Adds.m_NewItem[index];
    // The row takes what the person typed before its one save: a save of
    // the bare reply first would let the other program read the recorder
    // with the reply's ports and no login.
    CItemInfo* row = grid->InsertDVR(record, buffer.GetItemText(), [&](CItemInfo& added) {
        // The row keeps the name the grid gave it: the typed one, or one
        // that no sibling has when that was taken (or empty).
        added.m_nTreeNo = m_nTreeNo;
        // The password typed when adding is the one the mode logs in with,
        // and the one the edit dialog shows.
        PASSWORD_ENTRY typed;
        if (TypedAccount(CItemInfo(), buffer, m_nMode, &typed)) {
            const bool typedInLogin = !(Pair(buffer, m_nMode) == typed);
            // The add dialog types no user name; an account without one
            // would not be kept.
            if (!typed.szUser[0])
                std::snprintf(typed.szUser, sizeof typed.szUser, "%s", kDefaultUser);
            Pair(added, m_nMode) = typed;
            if (typedInLogin)
                added.AccountsToChange().login = typed;
        }
        added.m_bLookup = buffer.m_bLookup;
        std::memcpy(added.m_szLookupServer, buffer.m_szLookupServer, sizeof added.m_szLookupServer);
        std::memcpy(added.m_byGroupId, buffer.m_byGroupId, sizeof added.m_byGroupId);
        std::memcpy(added.m_szAddress, buffer.m_szAddress, sizeof added.m_szAddress);
        added.m_dwConfigPort = buffer.m_dwConfigPort;
        added.m_dwService1Port = buffer.m_dwService1Port;
        added.m_dwService2Port = buffer.m_dwService2Port;
    });
    if (row)
        OnDvrAdded(row);
    TellHost(WM_EXPLORE_DVR_ADDED, row ? 1 : 0, LPARAM(row));
}

void CExplorerBase::AddDvrNoRes()
{
    for (int i = 0; i < PENDING_ADD_COUNT; ++i) {
        if (m_Adds.IsFree(i))
            continue;
        RES_DISCOVER_OVEL record {};
        record.ipAddress = m_Adds.m_NewItem[i].m_dwIp;
        record.port = m_Adds.m_NewItem[i].m_dwConfigPort;
        AddDVRToTree(&record, i);
        m_Adds.Release(i);
    }
}

void CExplorerBase::CopyWhereabouts(CItemInfo& row, const CItemInfo& edited)
{
    const bool elsewhere = !edited.m_bLookup && edited.m_dwIp != row.m_dwIp;
    CItemInfo before; // the row as it was, when the edit moves it
    if (elsewhere) {
        before.CopyObjects(&row);
        std::memset(row.m_byMac, 0, sizeof row.m_byMac);
        std::memset(row.m_szSerial, 0, sizeof row.m_szSerial);
        std::memset(row.m_szMacText, 0, sizeof row.m_szMacText);
        row.m_bOnline = false;
    }
    row.m_bLookup = edited.m_bLookup;
    std::memcpy(row.m_szAddress, edited.m_szAddress, sizeof row.m_szAddress);
    row.m_dwIp = edited.m_dwIp;
    std::memcpy(row.m_szLookupServer, edited.m_szLookupServer, sizeof row.m_szLookupServer);
    std::memcpy(row.m_byGroupId, edited.m_byGroupId, sizeof row.m_byGroupId);
    row.m_dwConfigPort = edited.m_dwConfigPort;
    row.m_dwService1Port = edited.m_dwService1Port;
    row.m_dwService2Port = edited.m_dwService2Port;
    // The row is found, and shown, by its keys as they are now.
    if (CMySuperGrid* grid = CurrentGrid())
        if (CSuperGridCtrl::CTreeItem* node = grid->FindTreeItem(&row)) {
            grid->ShowKeysAgain(node);
            // The local area lists, from now on, what is found and not saved.
            if (elsewhere)
                grid->PlaceAfterEdit(node, before);
        }
}

bool CExplorerBase::HasWindowFor(const char* call) const
{
    if (GetSafeHwnd())
        return true;
    std::fprintf(stderr, "%s::%s does nothing: %s\n", ClassName(), call, HowToOpen());
    return false;
}

bool CExplorerBase::ApplicationRunsFor(const char* call) const
{
    if (AfxApplicationRuns())
        return true;
    std::fprintf(stderr,
        "%s::%s does nothing: the program's application does not run yet. Make the explorer once "
        "AfxWinMain runs the application object (a CWinApp), in its InitInstance or later.\n",
        ClassName(), call);
    return false;
}

void CExplorerBase::TellDeletedMeanwhile(const CItemInfo* edited)
{
    const std::string name = edited ? edited->GetItemText().GetString() : "";
    MorrikMessageBox(this, MorrikString(IDS_TREE_DEVICE_DELETED, name).c_str(), MB_OK | MB_ICONWARNING);
}

bool CExplorerBase::IsRowOf(const CItemInfo& row, const CItemInfo& item)
{
    static const BYTE zeroMac[6] = {};
    if (row.m_bFolder)
        return false;
    if (item.m_szSerial[0] == 0 || std::memcmp(item.m_byMac, zeroMac, 6) == 0)
        return row.m_dwIp == item.m_dwIp && row.m_dwConfigPort == item.m_dwConfigPort;
    return std::memcmp(row.m_szSerial, item.m_szSerial, sizeof row.m_szSerial) == 0
        && std::memcmp(row.m_byMac, item.m_byMac, 6) == 0;
}

CItemInfo* CExplorerBase::FindItem(CItemInfo* item)
{
    CMySuperGrid* grid = CurrentGrid();
    if (!grid || !item)
        return nullptr;
    static const BYTE zeroMac[6] = {};
    if (item->m_szSerial[0] == 0 || std::memcmp(item->m_byMac, zeroMac, 6) == 0)
        return grid->SearchItemOfIp(int(item->m_dwIp), int(item->m_dwConfigPort));
    BYTE serial[sizeof item->m_szSerial + 1] = {};
    std::memcpy(serial, item->m_szSerial, sizeof item->m_szSerial);
    CItemInfo* bySerial = grid->SearchItemOfSerialNum(serial);
    return bySerial && bySerial == grid->SearchItemOfMac(item->m_byMac) ? bySerial : nullptr;
}

// --- What the host asks of the grid -----------------------------------------------

void CExplorerBase::GetConnectCamAndCloseDlg(CItemInfo* item)
{
    m_bConnect = true;
    m_pConnectItem = item;
}

bool CExplorerBase::GetCam(const char* name, CItemInfo* item)
{
    CMySuperGrid* grid = CurrentGrid();
    return grid && grid->GetCam(0, const_cast<char*>(name), nullptr, item);
}

bool CExplorerBase::GetLastCam(int n, CItemInfo* item)
{
    CMySuperGrid* grid = CurrentGrid();
    if (!grid || !item)
        return false;
    item->m_nTreeNo = m_nTreeNo;
    return grid->GetLastCam(n, item);
}

bool CExplorerBase::SetLastCam(int n, CItemInfo* item)
{
    CMySuperGrid* grid = CurrentGrid();
    return grid && grid->SetLastCam(n, item);
}

bool CExplorerBase::GetLastUser(int n, CString& text)
{
    CMySuperGrid* grid = CurrentGrid();
    return grid && grid->GetLastUser(n, text);
}

void CExplorerBase::SetLastUser(int n, const CString& text)
{
    if (CMySuperGrid* grid = CurrentGrid())
        grid->SetLastUser(n, text);
}

void CExplorerBase::DeleteMem()
{
    if (CMySuperGrid* grid = CurrentGrid())
        grid->DeleteMem();
}

} // namespace morrik
