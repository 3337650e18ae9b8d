// The device tree's commands: the context-menu entries and the dialogs they
// open, and what the tree reads back from its file for a selection.
#include "devtree/MySuperGrid.h"

#include "codecs/ByteOrder.h"
#include "device/DeviceHelpers.h"
#include "devtree/NewFolderDlg.h"
#include "devtree/TreeFile.h"
#include "dialogs/AddDvrDlg.h"
#include "dialogs/AddGroupIdDlg.h"
#include "dialogs/AddRegServerDlg.h"
#include "dialogs/IpAddressDlg.h"
#include "dialogs/PortAssignDlg.h"
#include "platform/ui/Menu.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CMySuperGrid, CSuperGridCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_MESSAGE(WM_DEVICE_SAVE_TREE, OnSaveTree)
ON_COMMAND(ID_TREE_NEW_FOLDER, OnNewFolder)
ON_COMMAND(ID_TREE_DELETE_FOLDER, OnDelete)
ON_COMMAND(ID_TREE_DELETE_CAM, OnDelete)
ON_COMMAND(ID_TREE_DELETE_ZPT, OnDelete)
ON_COMMAND(ID_TREE_DELETE_GROUP_ID, OnDelete)
ON_COMMAND(ID_TREE_ADD_CAM, OnAddCam)
ON_COMMAND(ID_TREE_ADD_ZPT, OnAddZpt)
ON_COMMAND(ID_TREE_ADD_GROUP_ID, OnAddGroupId)
ON_COMMAND(ID_TREE_RENAME, OnRename)
ON_COMMAND(ID_TREE_CHANGE_IP, OnChangeIp)
ON_COMMAND(ID_TREE_DIAL_UP, OnDialUp)
ON_COMMAND(ID_TREE_HANG_UP, OnHangUp)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CMySuperGrid::OnContextMenu(CWnd*, CPoint pos)
{
    // A right click gives the menu of the row under the pointer (its press
    // selected it), none off the rows; the menu key that of the selected
    // row, under it.
    const bool fromKeys = pos.x == -1 && pos.y == -1;
    int row = SelectedRow();
    if (!fromKeys) {
        CPoint client = pos;
        ScreenToClient(&client);
        row = HitTest(client);
        if (row >= 0 && row != SelectedRow())
            SelectRow(row);
    }
    if (row < 0)
        return;
    if (fromKeys) {
        CRect label;
        GetItemRect(row, &label, LVIR_LABEL);
        ClientToScreen(&label);
        pos = CPoint(label.left, label.bottom);
    }
    const TreeMenuChoice choice = ContextMenuFor(NodeAtRow(row));
    CMenu menu;
    if (!choice.menuId || !menu.LoadMenu(choice.menuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    for (UINT id : choice.disabled)
        popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

void CMySuperGrid::OnNewFolder()
{
    CNodeHold hold(*this);
    CTreeItem* node = SelectedNode();
    if (!node)
        return;
    CTreeItem* parent = node->m_lpNodeInfo->m_bFolder ? node : node->m_pParent;
    CNewFolderDlg dlg(this);
    // While the dialog is open a save may take the folder out of the tree.
    if (parent && dlg.DoModal() == IDOK && IsInTree(parent))
        HowToInsertFolder(parent, dlg.m_strFolderName);
}

void CMySuperGrid::OnAddCam()
{
    CNodeHold hold(*this);
    CAddDvrDlg dlg(nullptr);
    dlg.m_pView = m_pProbeView;
    const INT_PTR result = dlg.DoModal();
    // No reply reaches a closed dialog.
    if (m_pProbeView) {
        m_pProbeView->SetOpenAddDvrDlg(nullptr);
        m_pProbeView->SetAwaitedAddress(0);
    }
    if (result != IDOK) {
        if (m_pOwnerView)
            m_pOwnerView->ClearProbe();
        return;
    }
    AddDeviceResult add;
    add.probed = dlg.m_bReplied;
    add.reply = dlg.m_record;
    add.address = dlg.m_strAddress.Str();
    if (dlg.m_nPortMode == PORT_MODE_FIREWALL) {
        add.httpPort = add.streamPort = add.configPort = dlg.m_nFirewallPort;
    } else {
        add.httpPort = dlg.m_nMonitorPort;
        add.streamPort = dlg.m_nPlaybackPort;
        add.configPort = DEFAULT_CONFIG_PORT;
    }
    AddDevice(add);
}

void CMySuperGrid::OnAddZpt()
{
    CAddRegServerDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        InsertServer(dlg.m_strServer, dlg.m_strId, dlg.m_strPassword);
}

void CMySuperGrid::OnAddGroupId()
{
    CTreeItem* server = SelectedNode();
    if (!server || !server->m_lpNodeInfo->m_bServer)
        return;
    CNodeHold hold(*this);
    CAddGroupIdDlg dlg(this);
    if (dlg.DoModal() == IDOK && IsInTree(server))
        InsertGroupId(server, dlg.m_strGroupId);
}

void CMySuperGrid::OnRename()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    CRect label;
    GetItemRect(row, &label, LVIR_LABEL);
    LVHITTESTINFO ht {};
    ht.pt = label.CenterPoint();
    ht.iItem = row;
    ht.flags = LVHT_ONITEMLABEL;
    StartLabelEdit(0, CPoint(ht.pt), ht);
}

void CMySuperGrid::OnChangeIp()
{
    CNodeHold hold(*this);
    CTreeItem* node = SelectedNode();
    if (!node || node->m_lpNodeInfo->m_bFolder)
        return;
    CItemInfo* info = node->m_lpNodeInfo;
    SendDeviceSelect(info);
    uint8_t password[16] = {};
    char passwordText[17] = {};
    if (GetSavedPassword(info, password))
        std::memcpy(passwordText, password, 16);
    CIpAddressDlg dlg(this);
    dlg.SetValues(info->Address(), passwordText);
    // The change goes out with the password of the dialog's second edit, to
    // the device it was asked for: nothing when a save took that row out
    // meanwhile, and that device again when another was selected.
    if (dlg.DoModal() != IDOK || !IsInTree(node))
        return;
    if (SelectedNode() != node)
        SendDeviceSelect(node->m_lpNodeInfo);
    SendToOwner(WM_DEVICE_CHANGE_IP, WPARAM(dlg.m_dwAddress), LPARAM(dlg.m_strSecond.GetString()));
}

bool CMySuperGrid::SelectForLine()
{
    // The configuration view dials or hangs up the device selected here.
    CTreeItem* node = SelectedNode();
    if (!node || node->m_lpNodeInfo->m_bFolder)
        return false;
    SendDeviceSelect(node->m_lpNodeInfo);
    return m_pOwnerView != nullptr;
}

void CMySuperGrid::OnDialUp()
{
    if (SelectForLine())
        m_pOwnerView->DialUp();
}

void CMySuperGrid::OnHangUp()
{
    if (SelectForLine())
        m_pOwnerView->HangUp();
}

BOOL CMySuperGrid::AskPortAssignment(CItemInfo* lpInfo)
{
    CPortAssignDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    if (dlg.m_nMode == PORT_MODE_NORMAL) {
        lpInfo->m_dwHttpPort = dlg.m_nMonitorPort;
        lpInfo->m_dwStreamPort = dlg.m_nPlaybackPort;
        lpInfo->m_dwConfigPort = DEFAULT_CONFIG_PORT;
    } else {
        lpInfo->m_dwHttpPort = lpInfo->m_dwStreamPort = lpInfo->m_dwConfigPort = dlg.m_nFirewallPort;
    }
    return TRUE;
}

BOOL CMySuperGrid::GetSavedPassword(const CItemInfo* lpInfo, uint8_t password[16])
{
    FILE_NODE record;
    if (!ReadRecordOf(lpInfo, &record) || !record.login.szUser[0])
        return FALSE;
    std::memcpy(password, record.login.byPassword, 16);
    return TRUE;
}

void CMySuperGrid::ProbeLookedUpDevice(CTreeItem* node)
{
    CItemInfo* lpInfo = node ? node->m_lpNodeInfo : nullptr;
    if (!lpInfo || !m_pOwnerView)
        return;
    // The key is the MAC's text; a device that came without MAC bytes keeps its key text.
    if (IsMacAddressSet(lpInfo->m_byMac)) {
        CItemInfo::Seen& seen = lpInfo->SeenToWrite();
        FormatMacText(lpInfo->m_byMac, seen.m_szKey, sizeof(seen.m_szKey));
    }
    const CItemInfo::Lookup& lookup = lpInfo->GetLookup();
    char name[sizeof(lookup.m_byLookup) + 1] = {};
    std::memcpy(name, lookup.m_byLookup, sizeof(lookup.m_byLookup));
    char serial[sizeof(lpInfo->m_szSerial) + 1] = {};
    std::memcpy(serial, lpInfo->m_szSerial, sizeof(lpInfo->m_szSerial));
    char host[sizeof(lookup.m_szLookupHost) + 1] = {};
    std::memcpy(host, lookup.m_szLookupHost, sizeof(lookup.m_szLookupHost));
    char key[sizeof(CItemInfo::Seen::m_szKey) + 1] = {};
    std::memcpy(key, lpInfo->GetSeen().m_szKey, sizeof(CItemInfo::Seen::m_szKey));
    // The pick holds nothing while a server is slow or silent: the person
    // types on, and the answer moves the row when it comes.
    m_pOwnerView->AskWhereDeviceIs(host, name, serial, key);
    m_pOwnerView->ReqUniQuestMsg(lpInfo->Address(), true);
}
