/*
 * Edits which registered users may reach each content item, and whether the item is public.
 * OnInitDialog reads the user names from the device, then gives each row of m_pContentList (its
 * name column) one combo entry and one group of the dual list, so the combo index, the row and the
 * group index are the same number. The public box changes the matching m_Access entry at once. OK
 * rebuilds each entry's user bits from the granted side of its group.
 */
#include "dialogs/AccessListDlg.h"

#include "controls/ContentListCtrl.h"
#include "device/DeviceHelpers.h"
#include "link/AccountBlocks.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"

#include <algorithm>
#include <cstring>

namespace
{

// rights[slot] marks a slot as filled with kSlotInUse; only slots 1 to 4 are ever shown.
constexpr int kUserSlots = 5;
constexpr int kFirstOffered = 1; // slot 0, the administrator, is never offered
constexpr uint8_t kSlotInUse = 0x80;
constexpr int kNameColumn = 1;

} // namespace

BEGIN_MESSAGE_MAP(CAccessListDlg, CDialog)
ON_CBN_SELCHANGE(IDC_ACCESS_CONTENT, OnContentChange)
ON_BN_CLICKED(IDC_ACCESS_PUBLIC, OnPublic)
ON_BN_CLICKED(IDC_ACCESS_ALL_PUBLIC, OnAllPublic)
END_MESSAGE_MAP()

CAccessListDlg::CAccessListDlg(CWnd* pParent)
    : CDialog(IDD_ACCESS_LIST, pParent)
{
}

void CAccessListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_ACCESS_PUBLIC, m_bPublic);
}

BOOL CAccessListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The move buttons and the two lists are the manager's first.
    m_DualList.OnCommand(LOWORD(wParam), HIWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
}

void CAccessListDlg::ReadUsers()
{
    CFG_USER_LIST users {};
    // When the request fails, the names read earlier stay as they were.
    if (m_ConfigSession.Request(GET_USER_LIST, {}, &users, m_Reply) != CONFIG_DONE)
        return;
    for (int slot = 0; slot < kUserSlots; ++slot) {
        m_strUsers[slot].Empty();
        if (!(users.rights[slot] & kSlotInUse))
            continue;
        // The id field need not be terminated: the 17-byte copy keeps a terminator after
        // UnscramblePassword works on it in place.
        char field[17] = {};
        std::memcpy(field, users.users[slot].id, 16);
        UnscramblePassword(reinterpret_cast<uint8_t*>(field));
        field[16] = 0;
        m_strUsers[slot] = field;
    }
}

// Content names are matched to m_Access by text. Null when none matches, so rows without an entry
// are shown but never changed.
tagContentAccess* CAccessListDlg::EntryOf(const CString& name)
{
    for (tagContentAccess& entry : m_Access)
        if (std::strncmp(entry.szName, name, sizeof entry.szName) == 0)
            return &entry;
    return nullptr;
}

tagContentAccess* CAccessListDlg::SelectedEntry()
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ACCESS_CONTENT));
    if (!combo || combo->GetCurSel() < 0)
        return nullptr;
    CString name;
    combo->GetLBText(combo->GetCurSel(), name);
    return EntryOf(name);
}

BOOL CAccessListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ReadUsers();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ACCESS_CONTENT));
    if (combo)
        combo->ResetContent();
    // Rows past DUAL_LIST_GROUPS are left out, since each row needs its own group.
    const int rows = m_pContentList ? std::min(m_pContentList->GetItemCount(), DUAL_LIST_GROUPS) : 0;
    for (int row = 0; row < rows; ++row) {
        const CString name = m_pContentList->GetItemText(row, kNameColumn);
        if (combo)
            combo->AddString(name);
        m_DualList.SetGroup(row);
        const tagContentAccess* entry = EntryOf(name);
        const uint32_t access = entry ? entry->dwAccess : 0;
        // For example, if slot 2 has a name, it is offered, and it starts on the granted side when
        // the entry's word holds AccessUserBit(2).
        for (int user = kFirstOffered; user < kUserSlots; ++user) {
            if (m_strUsers[user].IsEmpty())
                continue;
            m_DualList.AddSourceItem(m_strUsers[user], UINT(user));
            if (access & AccessUserBit(user))
                m_DualList.AddTargetItem(m_strUsers[user], UINT(user));
        }
    }
    // Init runs only after every group has been filled.
    m_DualList.Init(this, IDC_ACCESS_REGISTERED, IDC_ACCESS_GRANTED, IDC_ACCESS_ADD, IDC_ACCESS_ADD_ALL,
        IDC_ACCESS_REMOVE, IDC_ACCESS_REMOVE_ALL, 0, 0);
    if (combo)
        combo->SetCurSel(0);
    const tagContentAccess* first = SelectedEntry();
    // The box starts from the first row's public bit.
    m_bPublic = first && (first->dwAccess & ACCESS_PUBLIC) ? 1 : 0;
    m_DualList.SetGroup(0);
    m_DualList.Refresh();
    UpdateData(FALSE);
    return TRUE;
}

void CAccessListDlg::OnContentChange()
{
    const tagContentAccess* entry = SelectedEntry();
    m_bPublic = entry && (entry->dwAccess & ACCESS_PUBLIC) ? 1 : 0;
    // The combo index picks the group, because OnInitDialog added rows and groups in the same
    // order.
    m_DualList.SetGroup(int(SendDlgItemMessage(IDC_ACCESS_CONTENT, CB_GETCURSEL)));
    m_DualList.Refresh();
    UpdateData(FALSE);
}

void CAccessListDlg::OnPublic()
{
    UpdateData(TRUE);
    tagContentAccess* entry = SelectedEntry();
    if (!entry)
        return;
    // Clearing the box clears the whole word; OK rebuilds the user bits.
    if (m_bPublic)
        entry->dwAccess |= ACCESS_PUBLIC;
    else
        entry->dwAccess = 0;
}

// Every entry gets the public bit, including entries whose name is not in the combo; user bits are
// left as they are.
void CAccessListDlg::OnAllPublic()
{
    for (tagContentAccess& entry : m_Access)
        entry.dwAccess |= ACCESS_PUBLIC;
    m_bPublic = 1;
    UpdateData(FALSE);
}

void CAccessListDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ACCESS_CONTENT));
    // The same cap as OnInitDialog, so that index i still names group i.
    const int count = combo ? std::min(combo->GetCount(), DUAL_LIST_GROUPS) : 0;
    for (int i = 0; i < count; ++i) {
        CString name;
        combo->GetLBText(i, name);
        tagContentAccess* entry = EntryOf(name);
        if (!entry)
            continue;
        for (int user = kFirstOffered; user < kUserSlots; ++user) {
            // A slot without a name loses its bit. Only the user bits are rewritten; ACCESS_PUBLIC
            // stays as the box left it.
            const bool granted = !m_strUsers[user].IsEmpty() && m_DualList.IsInTarget(i, m_strUsers[user]);
            if (granted)
                entry->dwAccess |= AccessUserBit(user);
            else
                entry->dwAccess &= ~AccessUserBit(user);
        }
    }
    CDialog::OnOK();
}
