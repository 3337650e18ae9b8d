/*
 * Embeds the device tree grid in a dialog pane and runs discovery for it. The constructor makes
 * the grid object and OnCreate its window; OnInitDialog lays it out, opens the sockets, loads the
 * tree and arms the timers whose handlers repeat discovery and redraw. Replies reach
 * ResDiscoverProc, which serves a pending add, an awaited address or the grid, and tells the host
 * of devices in its own tree. In mode 2 the grid's commands go to the host through TellHost;
 * otherwise the pane answers add and edit with its own dialog. The remaining public methods let
 * the host edit, delete, select and mark rows, many refusing to act before the window exists.
 */
#include "explorer/DlgExplore.h"

#include "device/DeviceHelpers.h"
#include "explorer/DvrEditDlg.h"
#include "explorer/ModelRules.h"
#include "explorer/MorrikResources.h"
#include "explorer/RegServerSocket.h"
#include "explorer/ThreadZpt.h"
#include "explorer/TreeMessages.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/WindowStyles.h"
#include "resources/morrik/Resource.h"

#include <cstdio>
#include <cstring>

namespace morrik
{

BEGIN_MESSAGE_MAP(CDlgExplore, CExplorerBase)
ON_WM_CREATE()
ON_WM_TIMER()
ON_MESSAGE(WM_TREE_ITEM_CLICK, OnItemClick)
ON_MESSAGE(WM_TREE_INSERT_DEVICE, OnInsertDevice)
ON_MESSAGE(WM_TREE_ITEM_MOVED, OnItemMoved)
ON_MESSAGE(WM_TREE_DELETE_ITEM, OnDeleteItem)
ON_MESSAGE(WM_TREE_EDIT_ITEM, OnEditItem)
ON_MESSAGE(WM_TREE_RENAME_CHANNEL, OnRenameChannel)
ON_MESSAGE(WM_TREE_DRAG_BEGIN, OnDragBegin)
ON_MESSAGE(WM_TREE_DROP, OnDrop)
ON_MESSAGE(WM_TREE_CHANGE_IP, OnChangeIp)
ON_MESSAGE(WM_EXPLORE_RENAME_ENABLE, OnRenameEnable)
END_MESSAGE_MAP()

namespace
{

// Rounds of timer 400 over the life of the process.
int g_nExploreRounds = 0;

} // namespace

CDlgExplore::CDlgExplore(CWnd* pParent, bool myListOnly, bool modeZero)
    : CExplorerBase(IDD_EXPLORE_DIALOG, pParent)
    , m_bMyListOnly(myListOnly)
{
    // Milliseconds between rediscovery rounds, the interval SendUdpMsg and InitAndRefresh arm
    // TIMER_REDISCOVER with; zero leaves that timer off.
    m_nPeriod = 600000;
    // Mode 2 makes the pane forward the grid's commands to the host; mode 0 lets it answer add and
    // edit itself.
    m_nMode = modeZero ? 0 : 2;
    // The grid object exists from here, its window only from OnCreate; the destructor hands it to
    // DeleteWhenFree instead of deleting it.
    m_pGrid = new CMySuperGrid;
    m_pGrid->m_nTreeNo = 2;
    m_pGrid->m_bMyRootOnly = myListOnly;
    // Tree 0 names no file of its own, so there is nothing of it to upgrade.
    m_Adds.Clear();
}

CDlgExplore::~CDlgExplore()
{
    // The thread and the sockets must let go of this dialog before the tree goes.
    StopDownload();
    DeleteSockets();
    m_MyDVR.clear();
    // A menu, question or dialog of the tree may be open (the host ends the
    // pane from a timer while it is): the tree goes when it closes, and
    // tells this dialog nothing more.
    if (m_pGrid) {
        m_pGrid->OwnerGone();
        if (m_pGrid->GetSafeHwnd())
            m_pGrid->DestroyWindow();
        CMySuperGrid::DeleteWhenFree(m_pGrid);
    }
    m_pGrid = nullptr;
}

BOOL CDlgExplore::Create(CWnd* pParentWnd)
{
    // Gives FALSE when ApplicationRunsFor refuses. The scope makes the dialog template load from
    // the library's resource module, and m_pParent is replaced only when a parent is given.
    if (!ApplicationRunsFor("Create"))
        return FALSE;
    CResourceScope scope(MorrikModule());
    if (pParentWnd)
        m_pParent = pParentWnd;
    return CDialog::Create(IDD_EXPLORE_DIALOG, pParentWnd);
}

BOOL CDlgExplore::DestroyWindow()
{
    // Refused only while the host is inside its handler of DEVICE_SEEN or DVR_ADDED. The caller
    // then gets FALSE, and the pane stays until a later call.
    if (IsTellingHost()
        && (m_nToldMessage == WM_EXPLORE_DEVICE_SEEN || m_nToldMessage == WM_EXPLORE_DVR_ADDED)) {
        std::fprintf(stderr,
            "%s::DestroyWindow refused: the host is handling the pane's message 0x%X, after which the pane "
            "goes on. End the pane once that handler has returned (post a message to the host's window).\n",
            ClassName(), m_nToldMessage);
        return FALSE;
    }
    return CExplorerBase::DestroyWindow();
}

int CDlgExplore::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    const RECT empty { 0, 0, 0, 0 };
    m_pGrid->SetTreeOwner(this);
    // Created with an empty rectangle; OpenTree gives it its size once the pane has one.
    m_pGrid->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, empty, this, IDC_EXPLORE_GRID);
    m_pGrid->ResetFileIfNoFileIs(2);
    m_pGrid->InitializeGrid();
    m_pGrid->SetExtendedStyle(0);
    m_pGrid->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    m_pGrid->m_nOwnerMode = m_nMode;
    m_nTreeNo = 0;
    m_strBackupPath.Empty();
    m_strBackupTitle.Empty();
    m_bBackup = false;
    m_bConnect = false;
    m_pConnectItem = nullptr;
    return 0;
}

BOOL CDlgExplore::OnInitDialog()
{
    CExplorerBase::OnInitDialog();
    // Set before JobTree(2), so ExeColumnclick finds the tree unchanged and skips a second
    // OpenTree; OpenTree is called here directly instead.
    m_nTreeNo = 2;
    OpenTree();
    // ExecuteTree opens the sockets and sends the first requests before JobTree arms the refresh
    // timers.
    ExecuteTree();
    JobTree(2);
    return TRUE;
}

// --- Layout -----------------------------------------------------------------------

void CDlgExplore::MoveWindow2(int x, int y, int width, int height)
{
    if (!HasWindowFor("MoveWindow2"))
        return;
    // The grid takes the new size at once; without OpenTree it would keep the old one.
    MoveWindow(x, y, width, height);
    OpenTree();
}

void CDlgExplore::OpenTree()
{
    // Does nothing until the grid's window exists.
    if (!m_pGrid || !m_pGrid->GetSafeHwnd())
        return;
    RECT r {};
    GetWindowRect(&r);
    ScreenToClient(&r);
    // The grid is inset by the pane's frame and by 2 pixels above and below. A 320 by 440 pane
    // without a frame puts it at (0, 2), 320 by 436, with a first column 316 wide.
    m_pGrid->MoveWindow(r.left, r.top + 2, r.right - 2 * r.left, r.bottom - 2 * (r.top + 2));
    m_pGrid->SetFirstColumn(r.right - r.left - 4);
}

// --- Discovery cycles ---------------------------------------------------------------

void CDlgExplore::ExecuteTree()
{
    if (!HasWindowFor("ExecuteTree"))
        return;
    // The sockets are opened before any request is sent.
    UdpSocket();
    YemSocket();
    LoadTree(m_pGrid);
    ResetMyDVR();
    SendUdpMsg();
    m_pGrid->m_bDiscovering = true;
    // For 3 seconds the grid counts as discovering; TIMER_FIRST_SEARCH_END then clears the flag
    // and kills itself.
    SetTimer(TIMER_FIRST_SEARCH_END, 3000);
    m_pGrid->SendYemMsg();
    m_pGrid->m_bLookupDone = true;
    m_bWaitIp = false;
    m_strWaitIp.Empty();
    m_Adds.Clear();
}

void CDlgExplore::JobTree(int n)
{
    if (!HasWindowFor("JobTree"))
        return;
    ExeColumnclick(n);
    SetLastTree();
    // After the refresh the pane's own root is expanded if collapsed; a root on no row (index
    // below 0) is left alone.
    if (m_pGrid->m_pMyRoot) {
        const int row = m_pGrid->GetCurIndex(m_pGrid->m_pMyRoot);
        if (row >= 0 && m_pGrid->IsCollapsed(m_pGrid->m_pMyRoot))
            m_pGrid->Expand(m_pGrid->m_pMyRoot, row);
    }
}

void CDlgExplore::ExeColumnclick(int n)
{
    // Layout is redone only when the tree number changes; the refresh runs every time.
    if (n != m_nTreeNo) {
        m_nTreeNo = n;
        OpenTree();
    }
    InitAndRefresh();
}

void CDlgExplore::InitAndRefresh()
{
    if (!HasWindowFor("InitAndRefresh"))
        return;
    m_pGrid->SetBar();
    m_pGrid->DeleteYem();
    m_pGrid->m_bDiscovering = true;
    // The redraw timer fires once, after 200 ms. The rediscovery timer is killed before Refresh
    // and armed again after it, so its period starts over; with m_nPeriod 0 it stays off.
    SetTimer(TIMER_SEARCH_END, 600000);
    KillTimer(TIMER_REDRAW);
    SetTimer(TIMER_REDRAW, 200);
    KillTimer(TIMER_REDISCOVER);
    Refresh();
    if (m_nPeriod)
        SetTimer(TIMER_REDISCOVER, m_nPeriod);
}

void CDlgExplore::Refresh()
{
    if (!HasWindowFor("Refresh"))
        return;
    // The same confirm, reset and request sequence as each TIMER_REDISCOVER round, plus the grid's
    // own request.
    m_pGrid->ConfirmCamOfRoots();
    m_pGrid->ResetCamOfRoots();
    ReqDiscoveryMsg();
    m_pGrid->SendYemMsg();
}

void CDlgExplore::SendUdpMsg()
{
    if (!HasWindowFor("SendUdpMsg"))
        return;
    m_pGrid->ResetCamOfRoots();
    // Every 300 ms OnFirstRound gets the round counter shared by every pane in the process.
    SetTimer(TIMER_FIRST_ROUNDS, 300);
    ReqDiscoveryMsg();
    if (m_nPeriod)
        SetTimer(TIMER_REDISCOVER, m_nPeriod);
}

void CDlgExplore::OnTimer(UINT_PTR nIDEvent)
{
    // TIMER_REDRAW and TIMER_FIRST_SEARCH_END kill themselves here and TIMER_REDISCOVER keeps
    // repeating. The add-wait, search-end and first-rounds timers are left to their handlers.
    switch (nIDEvent) {
    case TIMER_ADD_WAIT:
        OnAddWaitTimer();
        break;
    case TIMER_REDISCOVER:
        m_pGrid->ConfirmCamOfRoots();
        m_pGrid->ResetCamOfRoots();
        ReqDiscoveryMsg();
        break;
    case TIMER_REDRAW:
        m_pGrid->RedrawTree();
        KillTimer(TIMER_REDRAW);
        break;
    case TIMER_SEARCH_END:
        OnSearchEnd(m_pGrid);
        break;
    case TIMER_FIRST_SEARCH_END:
        m_pGrid->m_bDiscovering = false;
        KillTimer(TIMER_FIRST_SEARCH_END);
        break;
    case TIMER_FIRST_ROUNDS:
        OnFirstRound(m_pGrid, g_nExploreRounds);
        break;
    default:
        CDialog::OnTimer(nIDEvent);
    }
}

int CDlgExplore::FilterModel(const char* model) const
{
    // Qualified so the call reaches the namespace function, which this member's name would
    // otherwise hide.
    return morrik::FilterModel(model);
}

void CDlgExplore::ResDiscoverProc(const RES_DISCOVER_OVEL* record)
{
    // Only model class 2 passes. While an add waits, a reply that matches no pending add is
    // dropped, not given to the grid.
    if (FilterModel(record->model) != 2)
        return;
    if (m_bAddWaiting) {
        // The pending add is matched by MAC, address and port; an index below 0 means none.
        const int index = FindNewItemIndx(record->mac, record->ipAddress, int(record->port));
        if (index < 0)
            return;
        CItemInfo& buffer = m_Adds.m_NewItem[index];
        if (buffer.m_bLookup) {
            // A device looked up on a registration server counts by its MAC.
            if (std::memcmp(buffer.m_byMac, record->mac, 6) != 0)
                return;
            ResUniQuestMsg(record, index);
            m_pGrid->SetYemItem(record);
        } else {
            ResUniQuestMsg(record, index);
        }
        return;
    }
    // The awaited address is compared as text, and a single reply ends the wait.
    if (m_bWaitIp && m_strWaitIp == CString(FormatIpAddress(record->ipAddress).c_str())) {
        m_bWaitIp = false;
        m_strWaitIp.Empty();
        m_pGrid->SetYemItem(record);
        return;
    }
    m_pGrid->ResDiscoverProc(record);
    // The host hears only of devices found in the pane's own tree, and DestroyWindow refuses while
    // it handles this.
    if (CSuperGridCtrl::CTreeItem* row = m_pGrid->SearchMacOfMyTreeCtrl(record))
        TellHost(WM_EXPLORE_DEVICE_SEEN, 0, LPARAM(m_pGrid->GetItemInfo(row)));
}

void CDlgExplore::RetYemMsg(const ZPT_NODE* node)
{
    m_pGrid->RetYemMsg(node);
}

// --- Messages of the grid ------------------------------------------------------------

LRESULT CDlgExplore::Forward(UINT message, WPARAM wParam, LPARAM lParam)
{
    return TellHost(message, wParam, lParam);
}

LRESULT CDlgExplore::OnItemClick(WPARAM wParam, LPARAM lParam)
{
    // Mode 2 forwards every click as a tree click and mode 1 every click as an explore click;
    // other modes forward all but those with lParam 2.
    if (m_nMode == 2)
        return Forward(WM_TREE_ITEM_CLICK, wParam, lParam);
    if (m_nMode == 1 || lParam != 2)
        return Forward(WM_EXPLORE_ITEM_CLICK, wParam, lParam);
    return 0;
}

LRESULT CDlgExplore::OnInsertDevice(WPARAM wParam, LPARAM lParam)
{
    if (m_nMode == 2)
        return Forward(WM_TREE_INSERT_DEVICE, wParam, lParam);
    // Outside mode 2 the pane runs the add dialog itself and adds the device on OK.
    CDvrEditDlg dialog(this);
    if (dialog.DoModal() == IDOK)
        AddDVR(&dialog.m_item);
    return 0;
}

LRESULT CDlgExplore::OnItemMoved(WPARAM wParam, LPARAM lParam)
{
    // The device list is rebuilt in every mode before the move is forwarded.
    ResetMyDVR();
    if (m_nMode != 2)
        return 0;
    // The drag posted the row's own data: the host is handed it only while
    // it is a row, for the call.
    if (wParam == 1 && !RowOf(reinterpret_cast<CItemInfo*>(lParam)))
        return 0;
    return Forward(WM_TREE_ITEM_MOVED, wParam, lParam);
}

LRESULT CDlgExplore::OnDeleteItem(WPARAM wParam, LPARAM lParam)
{
    ResetMyDVR();
    // The host may end the pane in its handler.
    const std::shared_ptr<bool> alive = m_pAlive;
    if (m_nMode == 2)
        Forward(WM_TREE_DELETE_ITEM, wParam, lParam);
    // The copied flag outlives this dialog: if the host destroyed the pane while handling the
    // delete, *alive is false and Refresh is skipped.
    if (*alive)
        Refresh();
    return 0;
}

LRESULT CDlgExplore::OnEditItem(WPARAM wParam, LPARAM lParam)
{
    auto* item = reinterpret_cast<CItemInfo*>(lParam);
    if (m_nMode == 2)
        return Forward(WM_TREE_EDIT_ITEM, wParam, lParam); // the host owns the item
    if (item) {
        CDvrEditDlg dialog(this);
        dialog.m_item.CopyObjects(item);
        dialog.m_bEdit = true;
        if (dialog.DoModal() == IDOK)
            ModifyDVR(item, &dialog.m_item, false);
        // Outside mode 2 the pane owns the copy and frees it whether or not the dialog was
        // confirmed.
        delete item;
    }
    return 0;
}

LRESULT CDlgExplore::OnRenameChannel(WPARAM wParam, LPARAM lParam)
{
    if (m_nMode == 2)
        return Forward(WM_TREE_RENAME_CHANNEL, wParam, lParam); // a copy, valid for the call
    return 0;
}

LRESULT CDlgExplore::OnDragBegin(WPARAM wParam, LPARAM lParam)
{
    return m_nMode == 2 ? Forward(WM_TREE_DRAG_BEGIN, wParam, lParam) : 0;
}

LRESULT CDlgExplore::OnDrop(WPARAM wParam, LPARAM lParam)
{
    // Drops are forwarded in every mode.
    return Forward(WM_TREE_DROP, wParam, lParam);
}

LRESULT CDlgExplore::OnChangeIp(WPARAM wParam, LPARAM lParam)
{
    Forward(WM_TREE_CHANGE_IP, wParam, lParam);
    // The copy is freed as soon as the host's handler returns, so the host must not keep the
    // pointer.
    delete reinterpret_cast<CItemInfo*>(lParam);
    return 0;
}

LRESULT CDlgExplore::OnRenameEnable(WPARAM wParam, LPARAM)
{
    m_bRenameEnabled = wParam != 0;
    return 0;
}

// --- Devices ------------------------------------------------------------------------

void CDlgExplore::OnDvrAdded(CItemInfo*)
{
    // Any added device changes the pane's list, so the list is rebuilt from the tree.
    ResetMyDVR();
}

bool CDlgExplore::GetAddress(tagDVrNetInfo* info)
{
    if (!info)
        return false;
    // The host's texts need not end inside their fields.
    char server[sizeof info->szServer + 1] = {};
    // Each buffer is one byte longer than its field and zeroed, so a field filled to its last byte
    // still ends with a terminator.
    std::memcpy(server, info->szServer, sizeof info->szServer);
    char serial[sizeof info->szSerial + 1] = {};
    std::memcpy(serial, info->szSerial, sizeof info->szSerial);
    char mac[sizeof info->szMacText + 1] = {};
    std::memcpy(mac, info->szMacText, sizeof info->szMacText);
    return GetAddress(server, nullptr, serial, mac, info->szAddress, sizeof info->szAddress);
}

bool CDlgExplore::ModifyDVR(CItemInfo* treeItem, CItemInfo* edited, bool copyAll)
{
    if (!treeItem || !edited || !HasWindowFor("ModifyDVR"))
        return false;
    std::memset(edited->m_byMac, 0, sizeof edited->m_byMac);
    std::memset(edited->m_szSerial, 0, sizeof edited->m_szSerial);
    // Held, so that a row the save's merge takes out is still there to ask.
    CMySuperGrid::CNodeHold hold(*m_pGrid);
    CSuperGridCtrl::CTreeItem* node = DeviceRowOf(treeItem);
    CItemInfo* row = node ? node->m_lpNodeInfo : nullptr;
    // No row matches the item any more: the host is told and nothing is changed.
    if (!row || !node) {
        TellDeletedMeanwhile(treeItem);
        return false;
    }
    // The sibling check runs only on a rename; keeping the name passes.
    if (edited->GetItemText() != row->GetItemText()
        && m_pGrid->HasSiblingNamed(node, edited->GetItemText())) {
        MorrikMessageBox(this, IDS_TREE_NAME_USED);
        return false;
    }
    // Where the file knows the row before the edit changes it: a recorder
    // saved in other folders keeps those copies' passwords.
    const TreeRowPlace place = m_pGrid->RowPlace(node);
    row->SetItemText(edited->GetItemText());
    if (m_nMode == 1 || m_nMode == 2) {
        // Taken before the tables are copied: an edit that leaves the
        // password alone leaves every saved password alone.
        PASSWORD_ENTRY typed;
        const bool changed = TypedAccount(*row, *edited, 2, &typed);
        // With the password changed, typedInLogin decides the loop. A typed entry different from
        // service2[0] sets kinds 0 and 1, each under its row's own user name. One equal to it sets
        // kinds 0, 1 and 2 under the typed user.
        const bool typedInLogin = changed && !(typed == edited->Accounts().service2[0]);
        if (copyAll) {
            std::memcpy(row->AccountsToChange().login.szUser, edited->Accounts().login.szUser,
                sizeof(PASSWORD_ENTRY::szUser));
            std::memcpy(row->AccountsToChange().service1, edited->Accounts().service1,
                sizeof(DEVICE_ACCOUNTS::service1));
        }
        std::memcpy(
            row->AccountsToChange().service2, edited->Accounts().service2, sizeof(DEVICE_ACCOUNTS::service2));
        // The add and edit dialog's one password box is the login's: it
        // changes the login and table A's admin, and a recorder's own
        // playback password (table B) stays. A host that typed into the
        // mode's pair gives the password of every pair. The dialog types
        // no user name, so each pair keeps its own.
        const int pairs = typedInLogin ? 2 : 3;
        // Runs no round when the password was not changed.
        for (int kind = 0; changed && kind < pairs; ++kind) {
            char user[sizeof typed.szUser];
            std::memcpy(user, typedInLogin ? Pair(*row, kind).szUser : typed.szUser, sizeof user);
            // An account without a user name would not be kept.
            if (!user[0])
                std::snprintf(user, sizeof user, "%s", kDefaultUser);
            row->SetPasswd(kind, reinterpret_cast<const BYTE*>(user), typed.byPassword, &place);
        }
    } else {
        // Mode 0: the login's user is copied, and only kind 0 gets the login password, under the
        // default user name.
        if (copyAll) {
            std::memcpy(row->AccountsToChange().service2, edited->Accounts().service2,
                sizeof(DEVICE_ACCOUNTS::service2));
            std::memcpy(row->AccountsToChange().service1, edited->Accounts().service1,
                sizeof(DEVICE_ACCOUNTS::service1));
        }
        std::memcpy(row->AccountsToChange().login.szUser, edited->Accounts().login.szUser,
            sizeof(PASSWORD_ENTRY::szUser));
        BYTE admin[16] = {};
        std::snprintf(reinterpret_cast<char*>(admin), sizeof admin, "%s", kDefaultUser);
        row->SetPasswd(0, admin, edited->Accounts().login.byPassword, &place);
    }
    CopyWhereabouts(*row, *edited);
    // SendMessage returns after the save has run, so the check below sees the tree as the save's
    // merge left it.
    m_pGrid->SendMessage(WM_TREE_SAVE, 0, 0);
    m_pGrid->Invalidate();
    if (!m_pGrid->IsInTree(node)) {
        TellDeletedMeanwhile(treeItem);
        return false;
    }
    return true;
}

CSuperGridCtrl::CTreeItem* CDlgExplore::RowOf(CItemInfo* item)
{
    return item ? m_pGrid->FindTreeItem(item) : nullptr;
}

// Tried in order: the row owning the item, the row an edit copy was made of, the selected row of
// the own tree when it matches, then any row FindItem finds.
CSuperGridCtrl::CTreeItem* CDlgExplore::DeviceRowOf(CItemInfo* item)
{
    // A row's own data names that row.
    if (CSuperGridCtrl::CTreeItem* own = RowOf(item))
        return own;
    // The copy the edit command handed the host names the row it was made
    // of, or none when that row went meanwhile.
    if (CSuperGridCtrl::CTreeItem* asked = nullptr; m_pGrid->TakeEditCopyRow(item, &asked))
        return asked;
    // A recorder may be saved in several places: the host's copy of the
    // selected row (a channel row stands for its DVR) names the row the
    // person chose, not the first copy.
    CSuperGridCtrl::CTreeItem* selected = m_pGrid->GetTreeItem(m_pGrid->GetSelectedItem());
    if (selected && selected->m_lpNodeInfo && selected->m_lpNodeInfo->m_nChannel)
        selected = selected->m_pParent;
    if (selected && selected->m_lpNodeInfo && m_pGrid->GetRootItem(selected) == m_pGrid->m_pMyRoot
        && IsRowOf(*selected->m_lpNodeInfo, *item))
        return selected;
    return RowOf(FindItem(item));
}

void CDlgExplore::DeleteItem(CItemInfo* item)
{
    if (!item || !HasWindowFor("DeleteItem"))
        return;
    CSuperGridCtrl::CTreeItem* node = nullptr;
    // A folder deletes whatever row is selected; a device goes through DeviceRowOf.
    if (item->m_bFolder)
        node = m_pGrid->GetTreeItem(m_pGrid->GetSelectedItem());
    else
        node = DeviceRowOf(item);
    // Roots stay; the host's own delete asks no question.
    if (!node || m_pGrid->IsRoot(node))
        return;
    const int row = m_pGrid->GetCurIndex(node);
    // The flag is set only around the deletion.
    m_pGrid->m_bDeleteNotify = TRUE;
    m_pGrid->DeleteItem(node, row);
    m_pGrid->m_bDeleteNotify = FALSE;
    m_pGrid->SendMessage(WM_TREE_SAVE, 0, 0);
    m_pGrid->RedrawTree();
}

void CDlgExplore::GetSelectedCam(CItemInfo* item)
{
    if (!item || !HasWindowFor("GetSelectedCam"))
        return;
    // In backup mode lParam 2 marks the result, which holds the backup title and path. Otherwise
    // lParam is 1 for a looked-up row and 0 for any other, and nothing is written without a
    // selection.
    if (m_bBackup) {
        item->m_lParam = 2;
        item->SetItemText(m_strBackupTitle);
        std::snprintf(item->m_szAddress, sizeof item->m_szAddress, "%s", m_strBackupPath.GetString());
        return;
    }
    CSuperGridCtrl::CTreeItem* node = m_pGrid->GetTreeItem(m_pGrid->GetSelectedItem());
    if (!node)
        return;
    CItemInfo* row = m_pGrid->GetItemInfo(node);
    // A channel row stands for its DVR.
    if (row && row->m_nChannel && node->m_pParent)
        row = m_pGrid->GetItemInfo(node->m_pParent);
    if (!row)
        return;
    item->CopyObjects(row);
    item->m_lParam = row->m_bLookup ? 1 : 0;
    item->m_nTreeNo = m_nTreeNo;
}

void CDlgExplore::SetChannel(CItemInfo* item, const DWORD* masks, int count, const char* names)
{
    if (!HasWindowFor("SetChannel"))
        return;
    CSuperGridCtrl::CTreeItem* node = RowOf(FindItem(item));
    // With no masks the existing channel rows stay; otherwise all of them are removed before the
    // new ones go in.
    if (!node || !masks)
        return;
    m_pGrid->RemoveChannelRows(node);
    // A DVR row holds at most 16 channel rows.
    if (count > 16)
        count = 16;
    for (int i = 0; i < count; ++i) {
        // One bit per channel, 32 per DWORD: i = 3 tests bit 3 of masks[0], takes its name from
        // names + 72 and inserts the row numbered 4. With at most 16 channels only masks[0] is
        // read.
        if (!(masks[i / 32] & (1u << (i % 32))))
            continue;
        char name[24] = {};
        // At most 23 bytes are copied, so the 24th stays zero; an empty name leaves the buffer all
        // zero.
        if (names && names[i * 24])
            std::memcpy(name, names + i * 24, sizeof name - 1);
        m_pGrid->InsertChNodeOfListCtrl(node, i + 1, name);
    }
}

void CDlgExplore::SetChStatus(CItemInfo* item, int channel, bool on)
{
    if (!item || !HasWindowFor("SetChStatus"))
        return;
    // Found by the item's text, and left alone when nothing matches.
    if (CSuperGridCtrl::CTreeItem* node = m_pGrid->SearchTreeItem(item->GetItemText()))
        m_pGrid->SetChannelStatus(node, channel, on);
}

void CDlgExplore::SetSelectedDVR(CItemInfo* item, int n)
{
    if (!item || !HasWindowFor("SetSelectedDVR"))
        return;
    if (CSuperGridCtrl::CTreeItem* node = m_pGrid->SearchTreeItem(item->GetItemText()))
        m_pGrid->SelectDeviceOrChannel(node, n);
}

void CDlgExplore::SetDVRStatus(CItemInfo* item, int status)
{
    if (!HasWindowFor("SetDVRStatus"))
        return;
    if (CItemInfo* row = FindItem(item)) {
        // Status 0 shows image 3, status 1 image 4.
        row->SetImage(status + 3);
        Invalidate();
        m_pGrid->Invalidate();
    }
}

void CDlgExplore::GetMyDVR(CSuperGridCtrl::CTreeItem* item)
{
    if (!item)
        return;
    for (CSuperGridCtrl::CTreeItem* child : item->m_listChild) {
        CItemInfo* info = m_pGrid->GetItemInfo(child);
        if (!info)
            continue;
        // Folders are descended, channel rows skipped, and every other row is listed.
        if (info->m_bFolder)
            GetMyDVR(child);
        else if (!info->m_nChannel)
            m_MyDVR.push_back({ info });
    }
}

void CDlgExplore::ResetMyDVR()
{
    m_MyDVR.clear();
    // With no own root the list stays empty, since GetMyDVR returns on null.
    GetMyDVR(m_pGrid->m_pMyRoot);
}

int CDlgExplore::GetMyItemCount() const
{
    return m_pGrid->m_pMyRoot ? m_pGrid->CountDevices(m_pGrid->m_pMyRoot) : 0;
}

void CDlgExplore::SetCntMyDVR(int n)
{
    m_pGrid->SetCntMyDVR(n);
}

void CDlgExplore::SetPopupMenu(bool enable)
{
    m_pGrid->SetPopupMenu(enable);
}

void CDlgExplore::SetEnableMenu(bool enable)
{
    m_pGrid->SetEnableMenu(enable);
}

} // namespace morrik
