/*
 * Implements the left pane that discovers devices and routes their answers. OnCreate builds a
 * button and a tree per family but lays out only the DVR one. OnInitialUpdate opens one UDP socket
 * per adapter and the registration-server socket, loads every tree's file and starts discovery,
 * which a timer repeats every REBROADCAST_PERIOD_MS. ResDiscoverProc hands each discovery reply,
 * in this priority, to an address-change waiter, the Add New DVR dialog, the current tree, then a
 * reboot waiter. Registration-server records reach trees by model family, and tree messages are
 * relayed to the configuration view.
 */
#include "app/CamSelView.h"

#include "app/CamSelSettings.h"
#include "app/ConfigView.h"
#include "app/MainFrame.h"
#include "codecs/ByteOrder.h"
#include "device/DeviceHelpers.h"
#include "devtree/TreeFile.h"
#include "link/DiscoverySend.h"
#include "link/HostName.h"
#include "link/ThreadZpt.h"
#include "messages/WindowMessages.h"
#include "platform/base/Services.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

IMPLEMENT_DYNCREATE(CCamSelView, CView)

BEGIN_MESSAGE_MAP(CCamSelView, CView)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_SIZE()
ON_BN_CLICKED(IDC_FAMILY_BUTTON_FIRST + 0, OnFamily0)
ON_BN_CLICKED(IDC_FAMILY_BUTTON_FIRST + 1, OnFamily1)
ON_BN_CLICKED(IDC_FAMILY_BUTTON_FIRST + 2, OnFamily2)
ON_BN_CLICKED(IDC_FAMILY_BUTTON_FIRST + 3, OnFamily3)
ON_BN_CLICKED(IDC_FAMILY_BUTTON_FIRST + 4, OnFamily4)
ON_COMMAND(ID_CAMSEL_ADD_DEVICE, OnAddDevice)
ON_COMMAND(ID_CAMSEL_DELETE_DEVICE, OnDeleteDevice)
ON_COMMAND(ID_CAMSEL_RESTART_DISCOVERY, OnRestartDiscovery)
ON_MESSAGE(WM_DEVICE_CLEAR, OnDeviceClear)
ON_MESSAGE(WM_DEVICE_SELECT, OnDeviceSelect)
ON_MESSAGE(WM_DEVICE_INFO, OnDeviceInfo)
ON_MESSAGE(WM_DEVICE_REPLY, OnDeviceReply)
ON_MESSAGE(WM_DEVICE_UPDATE, OnDeviceUpdate)
ON_MESSAGE(WM_DEVICE_SELECT_IN_FAMILY, OnDeviceSelectInFamily)
ON_MESSAGE(WM_DEVICE_CHANGE_IP, OnDeviceChangeIp)
ON_MESSAGE(WM_REGSERVER_RECORD, OnRetYemMsg)
ON_MESSAGE(WM_DISCOVERY_SWEEP, OnSweepSlice)
END_MESSAGE_MAP()

namespace
{

constexpr char kRegServerFailed[] = "%s\nRegistration server: %s";

const char* const kFamilyCaptions[FAMILY_COUNT] = { "TOR592", "Module", "Z3PAL", "K386", "DVR" };

// Model keys of the camera families, matched as parts of the lower-cased model.
const char* const kFamily1Keys[] = { "nc-4" };
const char* const kFamily2Keys[] = { "sv-", "z3pal", "stream", "ss-", "sv4", "sv2" };
const char* const kFamily3Keys[] = { "vs-", "k386", "vs1" };

// True when any key occurs anywhere in model; callers lower-case the model first, so keys must be
// lower-case to match.
template <size_t N> bool MatchesAny(const std::string& model, const char* const (&keys)[N])
{
    return std::any_of(std::begin(keys), std::end(keys),
        [&](const char* key) { return model.find(key) != std::string::npos; });
}

} // namespace

CCamSelView::CCamSelView() = default;

CCamSelView::~CCamSelView()
{
    // The download thread object is owned here; RestartDiscovery also deletes and clears it.
    delete m_pThreadZpt;
}

int CCamSelView::ClassifyModel(const char* model)
{
    std::string lower(model ? model : "");
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Lists are tried in family order, so the first match wins. For example, "SV-100" becomes
    // "sv-100" and matches the family-2 key "sv-" before the recorder test runs. A null model is
    // empty text, which matches no key.
    if (MatchesAny(lower, kFamily1Keys))
        return 1;
    if (MatchesAny(lower, kFamily2Keys))
        return 2;
    if (MatchesAny(lower, kFamily3Keys))
        return 3;
    // A model outside all three lists is DVR only if ModelNameToRecorderModel accepts it;
    // otherwise it falls to family 0.
    return ModelNameToRecorderModel(lower) >= 0 ? FAMILY_DVR : 0;
}

int CCamSelView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The stored family is overwritten below, but this call still fills g_szInstallDir, which each
    // tree receives next.
    m_dwLastFamily = ReadCamSelSettings();
    m_ButtonFont.CreateFont(16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
    const RECT empty { 0, 0, 0, 0 };
    for (int family = 0; family < FAMILY_COUNT; ++family) {
        m_FamilyButton[family].Create(kFamilyCaptions[family], WS_CHILD | WS_VISIBLE, empty, this,
            IDC_FAMILY_BUTTON_FIRST + UINT(family));
        m_FamilyButton[family].SetFont(&m_ButtonFont);
        // Families 1 and 2 have no registration-server branch.
        CMySuperGrid& tree = m_Tree[family];
        tree.m_bHasServer = family == 1 || family == 2 ? 0 : 1;
        tree.m_nFamily = uint32_t(family);
        tree.SetInstallFolder(g_szInstallDir);
        tree.SetOwnerView(this);
        tree.SetProbeView(this);
        // All five trees are created with the same control ID, IDC_DEVICE_TREE.
        tree.Create(
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, empty, this, IDC_DEVICE_TREE);
        tree.InitializeGrid();
    }
    // This build shows the DVR family only, whatever was stored.
    m_dwLastFamily = FAMILY_DVR;
    m_nCurrentFamily = FAMILY_DVR;
    // Menus and dialogs read the family before any device is selected.
    g_CurrentDevice.dwFamily = FAMILY_DVR;
    // With no configuration view reachable yet, only the global is set here.
    if (CConfigView* view = ConfigView())
        view->m_nRequestedFamily = FAMILY_DVR;
    LayoutPane();
    return 0;
}

void CCamSelView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    LayoutPane();
}

void CCamSelView::LayoutPane()
{
    // Whatever family was set, this resets m_nCurrentFamily to FAMILY_DVR and lays out the DVR
    // button and tree only.
    m_nCurrentFamily = FAMILY_DVR;
    RECT client;
    GetClientRect(&client);
    const int width = client.right - client.left;
    for (int family = 0; family < FAMILY_COUNT; ++family) {
        CButton& button = m_FamilyButton[family];
        // Buttons without a window yet are skipped, so an early OnSize does nothing for them.
        if (!button.GetSafeHwnd())
            continue;
        if (family == FAMILY_DVR) {
            // For a 300-pixel-wide client, the button is 302 wide at x = -1 and the tree 303 wide
            // at x = -2, starting 16 down; the tree's height is the client height minus 16,
            // clamped at 0.
            button.MoveWindow(-1, -1, width + 2, 19);
            button.ShowWindow(SW_SHOW);
            CMySuperGrid& tree = m_Tree[family];
            if (tree.GetSafeHwnd()) {
                tree.MoveWindow(
                    -2, int(client.top) + 16, width + 3, std::max(int(client.bottom - client.top) - 16, 0));
                tree.SetColumnWidth(0, std::max(width - 4, 0));
                tree.ShowWindow(SW_SHOW);
            }
        } else {
            // A hidden family's button gets a 1-by-0 window just off the left edge.
            button.MoveWindow(-2, 0, 1, 0);
            button.ShowWindow(SW_HIDE);
            if (m_Tree[family].GetSafeHwnd())
                m_Tree[family].ShowWindow(SW_HIDE);
        }
    }
}

void CCamSelView::OnDraw(CDC* pDC)
{
    RECT client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
}

CConfigView* CCamSelView::ConfigView() const
{
    // Uses g_pMainWnd once OnInitialUpdate has set it, else AfxGetMainWnd. The result is null when
    // the main window is not a CMainFrame.
    auto* frame = dynamic_cast<CMainFrame*>(g_pMainWnd ? g_pMainWnd : AfxGetMainWnd());
    return frame ? frame->m_pConfigView : nullptr;
}

void CCamSelView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    g_pMainWnd = AfxGetMainWnd();
    // OnCreate left m_dwLastFamily at FAMILY_DVR (4), so 4 <= 4 initialises the pane, and 4 >= 1
    // calls SetFamily(4).
    if (m_dwLastFamily <= FAMILY_DVR) {
        InitPane();
        if (m_dwLastFamily >= 1)
            SetFamily(int(m_dwLastFamily));
    }
    // TIMER_RESTART fires once after one second and runs RestartDiscovery.
    SetTimer(TIMER_RESTART, 1000);
}

void CCamSelView::InitPane()
{
    // Sockets are made before StartDiscovery, because its requests go out through them.
    CreateAdapterSockets();
    CreateRegServerSocket();
    for (int family = 0; family < FAMILY_COUNT; ++family) {
        CMySuperGrid& tree = m_Tree[family];
        // The DVR tree's file exists from the first start on.
        tree.ResetFileIfNoFileIs(family);
        tree.ReadTreeFileAndConsistLlist();
        tree.OpenLastCam(0);
        tree.m_bRedrawNeeded = 1;
    }
    StartDiscovery();
    SetTimer(TIMER_FIRST_SEARCH_END, 3000);
    // At start the registration-server request goes through tree 0, whatever family is shown.
    m_Tree[0].SendYemMsg();
    m_pIpChangeWaiter = nullptr;
    m_dwIpChangeAddress = 0;
}

void CCamSelView::CreateAdapterSockets()
{
    // Old sockets are dropped first, so the addresses and the count are rebuilt from scratch.
    for (auto& socket : m_pAdapterSocket)
        socket.reset();
    std::memset(m_szAdapterAddress, 0, sizeof m_szAdapterAddress);
    m_nAdapterCount = 0;
    for (const AdapterInfo& adapter : Service<INetworkEnvironment>().GetAdapters()) {
        // At most MAX_ADAPTERS (10) adapters are used; each address is cut to 23 characters, and
        // the zeroed row supplies the terminator.
        if (m_nAdapterCount == MAX_ADAPTERS)
            break;
        std::strncpy(
            m_szAdapterAddress[m_nAdapterCount], adapter.ipAddress.c_str(), sizeof m_szAdapterAddress[0] - 1);
        ++m_nAdapterCount;
    }
    if (m_nAdapterCount == 0) {
        CopyField(m_szAdapterAddress[0], "0.0.0.0");
        m_nAdapterCount = 1;
    }
    for (int i = 0; i < m_nAdapterCount; ++i) {
        auto socket = std::make_unique<CMsgSocket>();
        // A socket that cannot be made stays out and sends nothing.
        if (socket->Create(0, SOCK_DGRAM, FD_READ | FD_WRITE, m_szAdapterAddress[i])) {
            socket->Init(this);
            m_pAdapterSocket[i] = std::move(socket);
        }
    }
}

void CCamSelView::StartDiscovery()
{
    m_Tree[m_nCurrentFamily].ClearOnlineFlags();
    m_nFirstRedraws = 0;
    // Every 300 ms the tree repaints; the tick seeing m_nFirstRedraws == 3 is the fourth, which
    // stops it and starts the one-second TIMER_REDRAW.
    SetTimer(TIMER_FIRST_REDRAWS, 300);
    ReqDiscoveryMsg();
    m_Tree[m_nCurrentFamily].SendIpMsgOfMyOvel();
    SetTimer(TIMER_REBROADCAST, REBROADCAST_PERIOD_MS);
}

BOOL CCamSelView::ReqDiscoveryMsg()
{
    // Behind a sweep still under way, as the requests were asked.
    if (!m_sweep.empty()) {
        QueueSweepRequest(std::string());
        return TRUE;
    }
    return SendBroadcasts();
}

BOOL CCamSelView::SendBroadcasts()
{
    // Sends on every socket even after a failure and reports FALSE if any failed; sockets that
    // could not be made are skipped.
    BOOL sent = TRUE;
    for (int i = 0; i < m_nAdapterCount; ++i) {
        if (m_pAdapterSocket[i] && !m_pAdapterSocket[i]->ReqDiscoveryMsg())
            sent = FALSE;
    }
    return sent;
}

BOOL CCamSelView::CreateRegServerSocket()
{
    m_RegServerSocket.Close();
    if (!m_RegServerSocket.Create(0, SOCK_DGRAM, FD_ALL_EVENTS, nullptr)) {
        AfxMessageBox("UDP Socket Creation Fails");
        return FALSE;
    }
    m_RegServerSocket.Reset(this);
    return TRUE;
}

bool CCamSelView::ReqUniQuestMsg(const char* address)
{
    // Unlike SendBroadcasts, this stops at the first failing socket, so later adapters are not
    // tried.
    for (int i = 0; i < m_nAdapterCount; ++i) {
        if (m_pAdapterSocket[i] && !m_pAdapterSocket[i]->ReqUniQuestMsg(address))
            return false;
    }
    return true;
}

BOOL CCamSelView::ReqChangeIpMsg(const BYTE* password16, const BYTE* mac, DWORD dwNewAddress)
{
    // Set before sending and kept even if a send fails. From here on ResDiscoverProc gives the
    // waiter only replies of the current family. A delivered reply or a null WaitForAddressChange
    // clears it.
    m_bIpChangeSent = true;
    for (int i = 0; i < m_nAdapterCount; ++i) {
        if (m_pAdapterSocket[i] && !m_pAdapterSocket[i]->ReqChngIPAddrMsg(password16, mac, dwNewAddress))
            return FALSE;
    }
    return TRUE;
}

void CCamSelView::Rebroadcast()
{
    CMySuperGrid& tree = m_Tree[m_nCurrentFamily];
    // Devices that did not answer since the last round go offline.
    tree.EndDiscoveryCycle();
    // Flags are cleared only after EndDiscoveryCycle has read them, so the next round starts with
    // every device unanswered.
    tree.ClearOnlineFlags();
    ReqDiscoveryMsg();
    tree.SendIpMsgOfMyOvel();
}

void CCamSelView::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case TIMER_REBROADCAST:
        Rebroadcast();
        // A server that was down is asked again, so that its devices come
        // once it is up.
        for (const std::string& server : std::set<std::string>(m_failedRegServers))
            m_Tree[m_nCurrentFamily].SendYemMsg(server.c_str());
        break;
    case TIMER_REDRAW:
        // Repaints only when the tree flagged a change since the last tick.
        if (m_Tree[m_nCurrentFamily].m_bRedrawNeeded) {
            m_Tree[m_nCurrentFamily].m_bRedrawNeeded = 0;
            m_Tree[m_nCurrentFamily].Invalidate(FALSE);
        }
        break;
    // Five seconds after a restart, SetTimer with the same ID replaces the 200 ms repaint with a
    // one-second one.
    case TIMER_SEARCH_END:
        KillTimer(TIMER_SEARCH_END);
        SetTimer(TIMER_REDRAW, 1000);
        break;
    // Only stops itself; nothing else happens when the first search ends.
    case TIMER_FIRST_SEARCH_END:
        KillTimer(TIMER_FIRST_SEARCH_END);
        break;
    case TIMER_FIRST_REDRAWS:
        m_Tree[m_nCurrentFamily].Invalidate(FALSE);
        if (m_nFirstRedraws++ == 3) {
            KillTimer(TIMER_FIRST_REDRAWS);
            SetTimer(TIMER_REDRAW, 1000);
            m_bRedrawTimerRuns = true;
        }
        break;
    case TIMER_RESTART:
        KillTimer(TIMER_RESTART);
        RestartDiscovery();
        break;
    default:
        break;
    }
}

void CCamSelView::RestartDiscovery()
{
    m_bFirstRun = false;
    SetTimer(TIMER_SEARCH_END, 5000);
    SetTimer(TIMER_REDRAW, 200);
    m_bRedrawTimerRuns = true;
    // Killed here and set again at the end, so the next rebroadcast comes a full period after this
    // forced round.
    KillTimer(TIMER_REBROADCAST);
    // A download still running belongs to the last round.
    delete m_pThreadZpt;
    m_pThreadZpt = nullptr;
    Rebroadcast();
    m_Tree[m_nCurrentFamily].SendYemMsg();
    SetTimer(TIMER_REBROADCAST, REBROADCAST_PERIOD_MS);
}

BOOL CCamSelView::ReqFindMsg(const RegServerRecord& query)
{
    // The thread is made on first use, and again after RestartDiscovery has deleted it.
    if (!m_pThreadZpt) {
        m_pThreadZpt = new CThreadZpt(this);
        m_pThreadZpt->ResumeThread();
    }
    // A busy thread drops the query, yet TRUE is returned, so callers cannot tell it was skipped.
    if (m_pThreadZpt->m_bBusy)
        return TRUE;
    RegServerRecord record = query;
    // The protocol follows the current family: 2 gives 0x0202, DVR gives 0x0502 and every other
    // family gives 0x0501.
    record.dwProtocol = m_nCurrentFamily == 2 ? 0x0202 : m_nCurrentFamily == FAMILY_DVR ? 0x0502 : 0x0501;
    const int slot = m_pThreadZpt->AddRecord(&record);
    // The slot from AddRecord goes as WPARAM with 3 as LPARAM; the result is whether the post
    // succeeded.
    return m_pThreadZpt->PostThreadMessage(WM_REGSERVER_FETCH, WPARAM(slot), 3);
}

LRESULT CCamSelView::OnRetYemMsg(WPARAM wParam, LPARAM lParam)
{
    // A null node means a failed server whose name is in lParam; otherwise wParam is a record to
    // file, and this handler frees it.
    auto* node = reinterpret_cast<ZPT_NODE*>(wParam);
    if (!node) {
        // The failed server, a text the receiver frees.
        std::unique_ptr<char, decltype(&std::free)> server(reinterpret_cast<char*>(lParam), &std::free);
        if (!server)
            return 1;
        // Said once while the server keeps failing: each round of
        // discovery asks it again. Marked before the box, whose message
        // loop takes the next round's answer.
        if (m_failedRegServers.insert(server.get()).second) {
            CString text;
            text.Format(kRegServerFailed, LoadResourceString(IDS_CONNECTION_FAILED).c_str(), server.get());
            AfxMessageBox(text);
        }
        return 1;
    }
    // szServer need not be terminated, so it is copied into a buffer one byte longer, whose last
    // byte stays zero, before being erased from the failed set.
    char answered[sizeof node->szServer + 1] = {};
    std::memcpy(answered, node->szServer, sizeof node->szServer);
    m_failedRegServers.erase(answered);
    TakeRegServerRecord(node);
    // Freed once the tree has taken it, so the tree must not keep this pointer.
    std::free(node);
    return 1;
}

void CCamSelView::OnRegServerRecord(ZPT_NODE* pNode)
{
    if (!pNode)
        return;
    // A query's answer goes to the tree that asked, whatever its model says.
    if (m_RegServerSocket.AnsweringQuery()) {
        const int family = m_RegServerSocket.AnswerTag();
        // A tag outside 0 to 4 drops the answer.
        if (family >= 0 && family < FAMILY_COUNT)
            m_Tree[family].TakeLookupAnswer(*pNode);
        return;
    }
    TakeRegServerRecord(pNode);
}

void CCamSelView::TakeRegServerRecord(ZPT_NODE* node)
{
    ParseDirectoryReply(node);
    // Seventeen bytes, so that a full 16-byte model still ends in a terminator for ClassifyModel.
    char model[17] = {};
    std::memcpy(model, node->szModel, 16);
    m_Tree[ClassifyModel(model)].RetYemMsg(node);
}

void CCamSelView::OnAddDevice()
{
    m_Tree[m_nCurrentFamily].OnAddCam();
}

void CCamSelView::OnDeleteDevice()
{
    m_Tree[m_nCurrentFamily].OnDelete();
}

void CCamSelView::SetFamily(int family)
{
    if (family != m_nCurrentFamily) {
        m_nCurrentFamily = family;
        if (CConfigView* view = ConfigView())
            view->m_nRequestedFamily = family;
        LayoutPane();
    }
    // Discovery restarts even when the family did not change; the view is told the family again
    // afterwards.
    RestartDiscovery();
    if (CConfigView* view = ConfigView())
        view->m_nRequestedFamily = family;
}

void CCamSelView::OnFamilyButton(int family)
{
    CConfigView* view = ConfigView();
    // While the configuration view has a sheet open, the family is not switched and not stored.
    // Discovery restarts, and a different family only gets the "close the tab first" message.
    if (view && view->HasSheet()) {
        RestartDiscovery();
        if (family != m_nCurrentFamily)
            AfxMessageBox(LoadResourceString(IDS_CLOSE_TAB_FIRST).c_str());
    } else {
        SetFamily(family);
        WriteLastTreeNo(DWORD(m_nCurrentFamily));
    }
    // The global takes the clicked family in both branches, even when the switch was refused.
    g_CurrentDevice.dwFamily = uint32_t(family);
}

void CCamSelView::ResDiscoverProc(RES_DISCOVER_OVEL* pReply)
{
    if (!pReply)
        return;
    const std::string_view model(pReply->model, strnlen(pReply->model, sizeof(pReply->model)));
    // The family is computed again only when the model differs from the last reply's, or none was
    // classified yet (-1).
    if (m_nReplyModelFamily < 0 || model != m_strReplyModel) {
        m_strReplyModel = model;
        m_nReplyModelFamily = ClassifyModel(m_strReplyModel.c_str());
    }
    const bool ownFamily = m_nReplyModelFamily == m_nCurrentFamily;
    // While an address change checks its new address, any device answering
    // there holds it, whatever its family; once the change went out only the
    // device itself, of this family, answers for it.
    const bool checking = !m_bIpChangeSent;
    if (m_pIpChangeWaiter && pReply->ipAddress == m_dwIpChangeAddress && (ownFamily || checking)) {
        // Cleared before the call, so a waiter that starts a new wait from OnIpChangeReply is not
        // wiped afterwards.
        CConfigView* waiter = m_pIpChangeWaiter;
        m_pIpChangeWaiter = nullptr;
        m_dwIpChangeAddress = 0;
        m_bIpChangeSent = false;
        waiter->OnIpChangeReply(pReply);
        return;
    }
    // Replies of other families go no further: no dialog, tree or reboot waiter sees them.
    if (!ownFamily)
        return;
    // The Add New DVR dialog takes the reply from the address it probes, and the tree does not see
    // it.
    if (m_pAddDvrDlg && m_dwAwaitedAddress && pReply->ipAddress == m_dwAwaitedAddress) {
        m_pAddDvrDlg->OnProbeReply(*pReply);
        return;
    }
    m_Tree[m_nCurrentFamily].ResDiscoverProc(pReply);
    // The rebooted device is back: the tree has put it on line again.
    if (m_pRebootWaiter && pReply->ipAddress == m_dwRebootAddress) {
        // Cleared before the callback, for the same reason as the address-change waiter.
        IRebootWaiter* waiter = m_pRebootWaiter;
        m_pRebootWaiter = nullptr;
        m_dwRebootAddress = 0;
        waiter->OnDeviceReturned();
    }
}

void CCamSelView::SetChangedIp()
{
    // The device took its new address: the selected node learns it, so that
    // its answer from there is known as this device's.
    CConfigView* view = ConfigView();
    if (view && view->IsIpChanging())
        m_Tree[m_nCurrentFamily].SetChangedIp(view->NewAddress());
}

BOOL CCamSelView::IsIpChangePending()
{
    // Pending only when the request went out and a waiter still listens.
    return m_bIpChangeSent && m_pIpChangeWaiter;
}

void CCamSelView::IpChangeRefused()
{
    CConfigView* view = ConfigView();
    if (view && view->IsIpChanging())
        view->OnIpChangeRefused();
}

void CCamSelView::DoLogin()
{
    if (CConfigView* view = ConfigView())
        view->OnButtonLogin();
}

void CCamSelView::RequestLogin()
{
    if (CConfigView* view = ConfigView())
        view->LoginIfLoggedOut();
}

void CCamSelView::ReqUniQuestMsg(const char* address, bool isProbe)
{
    if (isProbe) {
        // The probed address is stored before sending, so ResDiscoverProc can match the reply; a
        // null address is parsed as empty text.
        m_dwAwaitedAddress = ParseIpAddress(address ? address : "");
        ReqUniQuestMsg(address);
        return;
    }
    // A sweep of "My DVR": sent in slices, so that the window paints and
    // answers between them.
    QueueSweepRequest(address ? address : "");
}

void CCamSelView::QueueSweepRequest(std::string address)
{
    m_sweep.push_back(std::move(address));
    // At most one WM_DISCOVERY_SWEEP waits in the queue. Without a window nothing is posted, and
    // the entry waits for a later request's post.
    if (!m_bSweepPosted && GetSafeHwnd())
        m_bSweepPosted = PostMessage(WM_DISCOVERY_SWEEP, 0, 0) != FALSE;
}

void CCamSelView::SendSweepTargets(std::vector<SOCKADDR_IN>& targets)
{
    // As for a single request, a device that one socket failed to reach is
    // not tried on the later ones.
    for (int i = 0; i < m_nAdapterCount && !targets.empty(); ++i) {
        if (m_pAdapterSocket[i])
            m_pAdapterSocket[i]->ReqUniQuestMsgs(targets);
    }
    // Cleared even when no socket exists, so targets that could not be sent are dropped.
    targets.clear();
}

LRESULT CCamSelView::OnSweepSlice(WPARAM, LPARAM)
{
    m_bSweepPosted = false;
    std::vector<SOCKADDR_IN> targets;
    // Each message handles at most SWEEP_SLICE entries; for example, 600 addresses take three
    // messages: 256, 256 and 88.
    for (size_t n = 0; n < SWEEP_SLICE && !m_sweep.empty(); ++n) {
        const std::string address = std::move(m_sweep.front());
        m_sweep.pop_front();
        // An empty entry is a broadcast; the addresses gathered before it are sent first, keeping
        // the order asked.
        if (address.empty()) {
            SendSweepTargets(targets);
            SendBroadcasts();
        } else {
            targets.push_back(DiscoveryAddress(ParseIpAddress(address.c_str())));
        }
    }
    SendSweepTargets(targets);
    // Work remains, so another message is posted and paint and input are handled between slices.
    if (!m_sweep.empty())
        m_bSweepPosted = PostMessage(WM_DISCOVERY_SWEEP, 0, 0) != FALSE;
    return 0;
}

namespace
{

RegServerRecord ServerQuery(const char* server)
{
    RegServerRecord query;
    // Zeroed first, so unset fields and the tails of texts are zero; at most 64 characters of the
    // server are taken.
    std::memset(&query, 0, sizeof query);
    CopyFixedText(query.szServerAddress, sizeof query.szServerAddress, server ? server : "", 64);
    return query;
}

} // namespace

void CCamSelView::RequestLookup(
    const char* host, const uint8_t lookup[16], const char* serial, const char* key)
{
    RegServerRecord query = ServerQuery(host);
    // The serial goes to szKey32 and the key to szMac, each limited to 24 source characters.
    CopyFixedText(query.szKey32, sizeof query.szKey32, serial ? serial : "", 24);
    CopyFixedText(query.szMac, sizeof query.szMac, key ? key : "", 24);
    // Without a lookup value, szText16 stays zero.
    if (lookup)
        std::memcpy(query.szText16, lookup, sizeof query.szText16);
    ReqFindMsg(query);
}

void CCamSelView::AskWhereDeviceIs(const char* host, const char* name, const char* serial, const char* key)
{
    // The current family travels as the query's tag, and OnRegServerRecord uses it to pick the
    // tree for the answer.
    m_RegServerSocket.SendQuery(host, name, serial, key, m_nCurrentFamily);
}

void CCamSelView::FetchGroup(const char* serverAddress, const char* groupId)
{
    RegServerRecord query = ServerQuery(serverAddress);
    // A group id fills its 16 bytes; it need not end in a terminator.
    std::strncpy(query.szText16, groupId ? groupId : "", sizeof query.szText16);
    ReqFindMsg(query);
}

// Accepts and ignores the address.
void CCamSelView::RegistrationAddress(const char*) { }

void CCamSelView::ClearProbe()
{
    m_pAddDvrDlg = nullptr;
    m_dwAwaitedAddress = 0;
}

void CCamSelView::DialUp()
{
    CConfigView::DialUpLogin();
}

void CCamSelView::HangUp()
{
    CConfigView::HangUpDialUp();
}

void CCamSelView::ClearAddressChanged()
{
    if (CConfigView* view = ConfigView())
        view->ClearAddressChanged();
}

void CCamSelView::WaitForReboot(IRebootWaiter* pWaiter, DWORD address)
{
    m_pRebootWaiter = pWaiter;
    // A null waiter also clears the address, which ends the wait.
    m_dwRebootAddress = pWaiter ? address : 0;
}

void CCamSelView::WaitForAddressChange(CConfigView* pWaiter, DWORD address)
{
    m_pIpChangeWaiter = pWaiter;
    m_dwIpChangeAddress = pWaiter ? address : 0;
    if (!pWaiter)
        m_bIpChangeSent = false; // the change ended
}

// Each relay returns 1 whether or not a configuration view is reachable; without one the message
// is dropped.
LRESULT CCamSelView::OnDeviceClear(WPARAM wParam, LPARAM lParam)
{
    if (CConfigView* view = ConfigView())
        view->OnDeviceClear(wParam, lParam);
    return 1;
}

LRESULT CCamSelView::OnDeviceSelect(WPARAM wParam, LPARAM lParam)
{
    if (CConfigView* view = ConfigView())
        view->OnDeviceSelect(wParam, lParam);
    return 1;
}

LRESULT CCamSelView::OnDeviceInfo(WPARAM wParam, LPARAM lParam)
{
    if (CConfigView* view = ConfigView())
        view->OnDeviceInfo(wParam, lParam);
    return 1;
}

LRESULT CCamSelView::OnDeviceReply(WPARAM wParam, LPARAM lParam)
{
    if (CConfigView* view = ConfigView())
        view->OnDeviceReply(wParam, lParam);
    return 1;
}

LRESULT CCamSelView::OnDeviceUpdate(WPARAM wParam, LPARAM lParam)
{
    auto* record = reinterpret_cast<SELECTED_DEVICE*>(wParam);
    CConfigView* view = ConfigView();
    // Only records of the shown family are passed on, and lParam is reduced to a bool.
    if (view && record && int(record->dwFamily) == m_nCurrentFamily)
        view->OnDeviceUpdate(wParam, lParam != 0);
    return 1;
}

LRESULT CCamSelView::OnDeviceSelectInFamily(WPARAM wParam, LPARAM lParam)
{
    auto* record = reinterpret_cast<SELECTED_DEVICE*>(wParam);
    CConfigView* view = ConfigView();
    // The same family filter as OnDeviceUpdate: selections from other trees are dropped.
    if (view && record && int(record->dwFamily) == m_nCurrentFamily)
        view->OnDeviceSelect(wParam, lParam);
    return 1;
}

LRESULT CCamSelView::OnDeviceChangeIp(WPARAM wParam, LPARAM lParam)
{
    if (CConfigView* view = ConfigView())
        view->StartIpChange(DWORD(wParam), reinterpret_cast<LPCTSTR>(lParam));
    return 1;
}
