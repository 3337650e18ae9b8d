/*
 * Runs the recorder's user page: up to kMaxRecorderUsers remote accounts, with the administrator
 * in the first row and the users below, plus the front panel's two four-digit passwords and their
 * switches on devices at version 2.9.1 or later. ReadSettings fetches the camera list, the remote
 * user table and the local block, and marks each group read or unread. ShowSettings builds the
 * check-mark grid for users' rights and cameras, fills the rows from m_RemoteUsers and records the
 * texts as they were shown. Edits, Use clicks and grid clicks only mark the page modified. On
 * apply, ValidateSettings checks the rows and turns the local texts into numbers held in members;
 * WriteGroup then sends the remote table merged with the device's copy, and sends the local block
 * only if it changed.
 */
#include "pages/Page4UserDvr.h"

#include "controls/CheckMarkGrid.h"
#include "device/DeviceGates.h"
#include "platform/ui/DataExchange.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace
{

// The four front-panel edits in the order m_LocalEdit is subclassed: admin, admin again, user,
// user again.
const int kLocalEdits[4]
    = { IDC_UDVR_LOCAL_ADMIN, IDC_UDVR_LOCAL_ADMIN_AGAIN, IDC_UDVR_LOCAL_USER, IDC_UDVR_LOCAL_USER_AGAIN };
// Right columns in order, with their rights bits and headings.
const uint16_t kRightBits[5] = { 0x4000, 0x2000, 0x1000, 0x0800, 0x0400 };
const UINT kRightTitles[5]
    = { IDS_PTZ_COLUMN, IDS_HDD_COLUMN, IDS_DIO_COLUMN, IDS_QREC_COLUMN, IDS_BACKUP_COLUMN };
// The least widths of the right columns that show their headings whole.
const int kRightColumnWidth[5] = { 0, 0, 0, 40, 48 };
// Stored in place of a front-panel password to mean none is set; ShowLocalUsers shows it as an
// empty edit, and ValidateSettings puts it back when a switch is off and its edit is empty.
constexpr uint16_t kNoLocalPassword = 10000;
constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
// Indexes into the two switch combo boxes, matching the order OnInitDialog adds "off" and then
// "on".
constexpr int kSwitchOff = 0, kSwitchOn = 1;

} // namespace

// The EN_CHANGE ranges span the ID, password and re-entry edits of every row, plus both pairs of
// local edits; each of them only marks the page modified.
BEGIN_MESSAGE_MAP(CPage4UserDvr, CConfigPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_UDVR_ROW_USE, IDC_UDVR_ROW_USE + kMaxRecorderUsers - 1, OnUseClicked)
ON_CONTROL_RANGE(EN_CHANGE, IDC_UDVR_ROW_ID, IDC_UDVR_ROW_REPASSWORD + kMaxRecorderUsers - 1, OnEdited)
ON_CONTROL_RANGE(EN_CHANGE, IDC_UDVR_LOCAL_ADMIN, IDC_UDVR_LOCAL_USER, OnEdited)
ON_CONTROL_RANGE(EN_CHANGE, IDC_UDVR_LOCAL_ADMIN_AGAIN, IDC_UDVR_LOCAL_USER_AGAIN, OnEdited)
ON_CBN_SELCHANGE(IDC_UDVR_LOCAL_ADMIN_SWITCH, OnLocalSwitchChanged)
ON_CBN_SELCHANGE(IDC_UDVR_LOCAL_USER_SWITCH, OnLocalSwitchChanged)
ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_USER_GRID, OnGridBeginEdit)
END_MESSAGE_MAP()

CPage4UserDvr::CPage4UserDvr()
    : CConfigPage(IDD_PAGE4_USER_DVR, SLOT_UserDvr)
{
    // GROUP_LOCAL owns the front-panel controls below; GROUP_REMOTE declares none.
    DeclareGroups(GROUP_COUNT);
    // Each apply writes both tables that were read; the front panel's only
    // when it changed.
    SetWriteAllGroups(TRUE);
    // These six controls belong to the front-panel group.
    DeclareGroupControls(GROUP_LOCAL,
        { IDC_UDVR_LOCAL_ADMIN_SWITCH, IDC_UDVR_LOCAL_USER_SWITCH, IDC_UDVR_LOCAL_ADMIN,
            IDC_UDVR_LOCAL_ADMIN_AGAIN, IDC_UDVR_LOCAL_USER, IDC_UDVR_LOCAL_USER_AGAIN });
}

CPage4UserDvr::~CPage4UserDvr() = default;

// Whether the device has the front-panel passwords; this decides the layout, the reading, the
// checks, the writing and the group's name.
bool CPage4UserDvr::HasLocalUsers() const
{
    return IsVersionAtLeast(2, 9, 1);
}

int CPage4UserDvr::RightColumns() const
{
    return IsFeatureSupported() ? 5 : 3;
}

BOOL CPage4UserDvr::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    // Moves a dialog control only if it exists, so layouts with missing controls still open.
    auto place = [this](int id, int x, int y, int width, int height) {
        if (CWnd* control = GetDlgItem(id))
            control->MoveWindow(x, y, width, height);
    };
    // This full height is used when the front panel is absent; the branch below shrinks it to make
    // room for the local group.
    place(IDC_UDVR_REMOTE_GROUP, 14, 11, 513, 442);
    place(IDC_UDVR_CAPTION_USE, 84, 31, 33, 13);
    place(IDC_UDVR_CAPTION_ID, 147, 31, 81, 13);
    place(IDC_UDVR_CAPTION_PASSWORD, 249, 31, 81, 13);
    place(IDC_UDVR_CAPTION_REPASSWORD, 324, 31, 104, 13);

    CreateCheckMarkImages(m_ImageList);
    // The grid is placed for now; BuildGrid moves and sizes it once the user count is known.
    m_Grid.Create(CRect(23, 30, 23 + 486, 30 + 114), this, IDC_USER_GRID,
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    PrepareCheckMarkGrid(m_Grid, &m_ImageList);

    CFont* font = GetParent() ? GetParent()->GetFont() : GetFont();
    CString admin, user;
    admin.LoadString(IDS_ADMIN_ROW);
    user.LoadString(IDS_USER_PREFIX);
    // Each row sits 19 units below the previous one, starting at 47, so row 2 is at y = 85. Row 0
    // is labelled as the administrator and the others as the user prefix followed by their index.
    for (int i = 0; i < kMaxRecorderUsers; ++i) {
        const int y = 47 + 19 * i;
        CString label = admin;
        if (i > 0)
            label.Format("%s%d", static_cast<LPCTSTR>(user), i);
        m_RowLabel[i].Create(
            label, WS_CHILD | WS_VISIBLE, CRect(34, y + 2, 94, y + 20), this, IDC_UDVR_ROW_LABEL + i);
        // BS_CHECKBOX does not toggle itself; OnUseClicked flips the check.
        m_RowUse[i].Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX, CRect(93, y, 113, y + 18),
            this, IDC_UDVR_ROW_USE + i);
        m_RowId[i].Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
            CRect(115, y, 215, y + 18), this, IDC_UDVR_ROW_ID + i);
        m_RowPassword[i].Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD,
            CRect(220, y, 320, y + 18), this, IDC_UDVR_ROW_PASSWORD + i);
        m_RowRePassword[i].Create(
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD,
            CRect(325, y, 425, y + 18), this, IDC_UDVR_ROW_REPASSWORD + i);
        for (CWnd* control : { static_cast<CWnd*>(&m_RowLabel[i]), static_cast<CWnd*>(&m_RowUse[i]),
                 static_cast<CWnd*>(&m_RowId[i]), static_cast<CWnd*>(&m_RowPassword[i]),
                 static_cast<CWnd*>(&m_RowRePassword[i]) }) {
            if (font)
                control->SetFont(font);
        }
        for (CEdit* edit : { &m_RowId[i], &m_RowPassword[i], &m_RowRePassword[i] })
            edit->LimitText(kAccountTextLimit);
    }
    // The administrator's Use box and ID cannot be changed here; only its password edits are
    // enabled, by ShowSettings.
    m_RowUse[0].EnableWindow(FALSE);
    m_RowId[0].EnableWindow(FALSE);

    const int localIds[] = { IDC_UDVR_LOCAL_GROUP, IDC_UDVR_LOCAL_ADMIN_LABEL, IDC_UDVR_LOCAL_USER_LABEL,
        IDC_UDVR_LOCAL_ADMIN_SWITCH, IDC_UDVR_LOCAL_USER_SWITCH, IDC_UDVR_LOCAL_PASSWORD_LABEL,
        IDC_UDVR_LOCAL_REENTER_LABEL, IDC_UDVR_LOCAL_ADMIN, IDC_UDVR_LOCAL_ADMIN_AGAIN, IDC_UDVR_LOCAL_USER,
        IDC_UDVR_LOCAL_USER_AGAIN };
    // With the front panel present, the remote group is shortened to 390 so the local group fits
    // below it at 404.
    if (HasLocalUsers()) {
        place(IDC_UDVR_REMOTE_GROUP, 14, 11, 513, 390);
        place(IDC_UDVR_LOCAL_GROUP, 14, 404, 513, 85);
        place(IDC_UDVR_LOCAL_ADMIN_LABEL, 32, 439, 99, 13);
        place(IDC_UDVR_LOCAL_USER_LABEL, 32, 463, 96, 13);
        place(IDC_UDVR_LOCAL_ADMIN_SWITCH, 131, 435, 84, 20);
        place(IDC_UDVR_LOCAL_USER_SWITCH, 131, 460, 84, 20);
        place(IDC_UDVR_LOCAL_PASSWORD_LABEL, 228, 416, 84, 13);
        place(IDC_UDVR_LOCAL_ADMIN, 228, 435, 84, 20);
        place(IDC_UDVR_LOCAL_USER, 228, 461, 84, 20);
        place(IDC_UDVR_LOCAL_REENTER_LABEL, 320, 416, 84, 13);
        place(IDC_UDVR_LOCAL_ADMIN_AGAIN, 320, 434, 84, 20);
        place(IDC_UDVR_LOCAL_USER_AGAIN, 320, 461, 84, 20);
    }
    for (int id : localIds) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(HasLocalUsers() ? SW_SHOW : SW_HIDE);
    }
    // Both switches start off until ShowLocalUsers sets them from the block.
    for (int id : { IDC_UDVR_LOCAL_ADMIN_SWITCH, IDC_UDVR_LOCAL_USER_SWITCH }) {
        auto* list = static_cast<CComboBox*>(GetDlgItem(id));
        CString off, on;
        off.LoadString(IDS_SWITCH_OFF);
        on.LoadString(IDS_SWITCH_ON);
        list->AddString(off);
        list->AddString(on);
        list->SetCurSel(kSwitchOff);
    }
    // Backspace and the digits 1 to 9 only, four at most.
    for (int i = 0; i < 4; ++i) {
        m_LocalEdit[i].SubclassDlgItem(kLocalEdits[i], this);
        m_LocalEdit[i].LimitText(4);
        m_LocalEdit[i].SetFilterMode(3);
    }
    return TRUE;
}

// Reading.

void CPage4UserDvr::ReadSettings()
{
    // The camera list is read first, because BuildGrid and the write size their camera columns
    // from it.
    ReadRecorderCameras(m_ConfigSession, m_Reply, &m_Cameras);
    CFG_RECORDER_USERS users;
    m_bRemoteRead = ReadBlock(GET_RECORDER_USERS, &users);
    // Accounts not read show no rows, not those of an earlier read.
    m_RemoteUsers = m_bRemoteRead ? DecodeRecorderUsers(users) : std::vector<UserAccount> {};
    // The local flags are reset on every read, so a failure from an earlier apply does not carry
    // over into this activation.
    m_bLocalRead = FALSE;
    m_bLocalWriteFailed = FALSE;
    if (HasLocalUsers()) {
        CFG_LOCAL_USERS local;
        // If the read fails, m_LocalUsers keeps its earlier value, but the group is marked unread
        // and is not written.
        m_bLocalRead = ReadBlock(GET_LOCAL_USERS, &local);
        if (m_bLocalRead)
            m_LocalUsers = local;
    }
    MarkGroupRead(GROUP_REMOTE, m_bRemoteRead);
    MarkGroupRead(GROUP_LOCAL, m_bLocalRead);
}

// Row 0 and column 0 are fixed headings, so grid row i belongs to user i, and the administrator
// (account 0) has no grid row. Columns are the label, then the right columns, then one per camera.
void CPage4UserDvr::BuildGrid()
{
    const int count = int(m_RemoteUsers.size());
    const int total = m_Cameras.Total();
    const int rights = RightColumns();
    // With only an administrator, or with no accounts, the grid keeps just its heading row.
    m_Grid.SetRowCount(std::max(count, 1));
    m_Grid.SetColumnCount(1 + rights + total);
    m_Grid.SetFixedRowCount(1);
    m_Grid.SetFixedColumnCount(1);
    CString user;
    user.LoadString(IDS_USER_PREFIX);
    for (int r = 1; r < count; ++r) {
        CString title;
        title.Format("%s%d", static_cast<LPCTSTR>(user), r);
        m_Grid.SetItemText(r, 0, title);
        m_Grid.SetItemFormat(r, 0, kCentred);
        m_Grid.SetRowHeight(r, 20);
    }
    // Column width depends on the camera count: below 5 cameras 60, below 10 37, else 40. With 8
    // cameras, PTZ, disk and I/O get 37, Q.Rec max(37, 40) = 40 and Backup max(43, 48) = 48.
    const int width = total < 5 ? 60 : total < 10 ? 37 : 40;
    for (int c = 0; c < rights; ++c) {
        CString title;
        title.LoadString(kRightTitles[c]);
        m_Grid.SetItemText(0, 1 + c, title);
        m_Grid.SetItemFormat(0, 1 + c, kCentred);
        // The right columns keep room for their headings ("Q.Rec", "Backup").
        m_Grid.SetColumnWidth(1 + c, std::max(c == 4 ? width + 6 : width, kRightColumnWidth[c]));
    }
    for (int j = 0; j < total; ++j) {
        CString title;
        title.Format("CH%d", j + 1);
        m_Grid.SetItemText(0, 1 + rights + j, title);
        m_Grid.SetItemFormat(0, 1 + rights + j, kCentred);
        m_Grid.SetColumnWidth(1 + rights + j, width);
    }
    m_Grid.AutoSizeColumn(0);
    // Ten or more accounts move the grid lower and make it taller; with the front panel shown, its
    // height is 122 regardless of count.
    const int y = count >= 10 ? 266 : 165;
    const int height = HasLocalUsers() ? 122 : count >= 10 ? 176 : 112;
    m_Grid.MoveWindow(25, y, 486, height);
    m_Grid.ResetScrollBars();
    // Without a user's account the grid has no row to show: its empty face
    // would cover the rows of the accounts.
    m_Grid.ShowWindow(count > 1 ? SW_SHOW : SW_HIDE);
}

// Must run after ReadSettings: BuildGrid and the rows both depend on m_RemoteUsers and m_Cameras.
void CPage4UserDvr::ShowSettings()
{
    BuildGrid();
    const int count = int(m_RemoteUsers.size());
    const int rights = RightColumns();
    for (int i = 0; i < kMaxRecorderUsers; ++i) {
        if (i >= count) {
            // Rows without an account carry nothing and are not sent.
            m_RowUse[i].SetCheck(BST_UNCHECKED);
            for (CEdit* edit : { &m_RowId[i], &m_RowPassword[i], &m_RowRePassword[i] }) {
                edit->SetWindowText("");
                edit->EnableWindow(FALSE);
            }
            m_RowUse[i].EnableWindow(FALSE);
            continue;
        }
        const UserAccount& account = m_RemoteUsers[i];
        // The Use box mirrors bit 0x8000; rows of users can be toggled, but the administrator's
        // cannot.
        m_RowUse[i].SetCheck((account.rights & 0x8000) ? BST_CHECKED : BST_UNCHECKED);
        m_RowUse[i].EnableWindow(i > 0);
        m_RowId[i].SetWindowText(account.id);
        m_RowPassword[i].SetWindowText(account.password);
        m_RowRePassword[i].SetWindowText(account.password);
        // A text of bytes that are no character, or longer than the edit
        // takes, shows otherwise than the device holds it.
        m_RowId[i].GetWindowText(m_strShownId[i]);
        m_RowPassword[i].GetWindowText(m_strShownPassword[i]);
        // The administrator has no grid row and its ID stays disabled; only its two password edits
        // open.
        if (i == 0) {
            m_RowPassword[0].EnableWindow(TRUE);
            m_RowRePassword[0].EnableWindow(TRUE);
            continue;
        }
        for (int c = 0; c < rights; ++c)
            m_Grid.SetItemImage(i, 1 + c, (account.rights & kRightBits[c]) ? CHECK_TICKED : CHECK_CLEAR);
        // Camera columns are 1-based on the device: column j holds camera j + 1, and its mark
        // depends both on the user's right to it and on whether that camera is on.
        for (int j = 0; j < m_Cameras.Total(); ++j) {
            m_Grid.SetItemImage(i, 1 + rights + j,
                CheckMarkFor(HasCameraRight(account.cameras, j + 1), m_Cameras.on[j] != 0));
        }
        // Sets which edits and marks the row's Use box allows.
        UpdateRow(i);
    }
    ShowLocalUsers();
}

void CPage4UserDvr::ShowLocalUsers()
{
    if (!HasLocalUsers())
        return;
    auto* admin = static_cast<CComboBox*>(GetDlgItem(IDC_UDVR_LOCAL_ADMIN_SWITCH));
    auto* user = static_cast<CComboBox*>(GetDlgItem(IDC_UDVR_LOCAL_USER_SWITCH));
    // Bit 31 is the user switch and bit 30 the administrator's.
    user->SetCurSel((m_LocalUsers.dwFlags & 0x80000000u) ? kSwitchOn : kSwitchOff);
    admin->SetCurSel((m_LocalUsers.dwFlags & 0x40000000u) ? kSwitchOn : kSwitchOff);
    // Pads with leading zeros, so 1234 shows as "1234"; the no-password value shows as empty.
    auto digits = [](uint16_t value) {
        CString text;
        if (value != kNoLocalPassword)
            text.Format("%04d", int(value));
        return text;
    };
    const CString adminText = digits(m_LocalUsers.wAdminPassword);
    const CString userText = digits(m_LocalUsers.wUserPassword);
    SetDlgItemText(IDC_UDVR_LOCAL_ADMIN, adminText);
    SetDlgItemText(IDC_UDVR_LOCAL_ADMIN_AGAIN, adminText);
    SetDlgItemText(IDC_UDVR_LOCAL_USER, userText);
    SetDlgItemText(IDC_UDVR_LOCAL_USER_AGAIN, userText);
}

// Editing.

void CPage4UserDvr::UpdateRow(int row)
{
    // A row's edits follow its Use box; rows 0 and those beyond the grid stop here, before
    // touching any grid cells.
    const bool inUse = m_RowUse[row].GetCheck() == BST_CHECKED;
    for (CEdit* edit : { &m_RowId[row], &m_RowPassword[row], &m_RowRePassword[row] })
        edit->EnableWindow(inUse);
    if (row == 0 || row >= m_Grid.GetRowCount())
        return;
    const int rights = RightColumns();
    for (int c = 1; c < m_Grid.GetColumnCount(); ++c) {
        // Negative for the right columns: with 3 rights, columns 1 to 3 give -3 to -1, and column
        // 5 gives camera 1. A camera column is available only if the row is in use and the camera
        // is on.
        const int camera = c - 1 - rights;
        const bool available = inUse && (camera < 0 || (camera < m_Cameras.Total() && m_Cameras.on[camera]));
        SetCheckMarkAvailable(m_Grid, row, c, available);
    }
}

void CPage4UserDvr::OnUseClicked(UINT nID)
{
    const int row = int(nID) - IDC_UDVR_ROW_USE;
    // Ignores the administrator and rows that have no account read.
    if (row <= 0 || row >= int(m_RemoteUsers.size()))
        return;
    m_RowUse[row].SetCheck(m_RowUse[row].GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    UpdateRow(row);
    SetPageModified(TRUE);
}

void CPage4UserDvr::OnEdited(UINT)
{
    SetPageModified(TRUE);
}

// Turning the administrator's switch off also turns the user's switch off; turning it on leaves
// the user's switch as it was.
void CPage4UserDvr::OnLocalSwitchChanged()
{
    SetPageModified(TRUE);
    auto* admin = static_cast<CComboBox*>(GetDlgItem(IDC_UDVR_LOCAL_ADMIN_SWITCH));
    if (admin->GetCurSel() == kSwitchOff)
        static_cast<CComboBox*>(GetDlgItem(IDC_UDVR_LOCAL_USER_SWITCH))->SetCurSel(kSwitchOff);
}

void CPage4UserDvr::OnGridBeginEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    bool changed = false;
    *pResult = AnswerCheckMarkEdit(m_Grid, pNMHDR, &changed);
    if (changed)
        SetPageModified(TRUE);
}

// Applying.

BOOL CPage4UserDvr::Refuse(UINT message, int focusId)
{
    // Shows the message, moves focus to the control at fault and returns FALSE, so the apply
    // stops.
    AfxMessageBox(message);
    if (CWnd* control = GetDlgItem(focusId))
        GotoDlgCtrl(control);
    return FALSE;
}

BOOL CPage4UserDvr::ValidateSettings()
{
    const int count = int(m_RemoteUsers.size());
    // Only rows with a read account are checked; emptied rows are never sent.
    std::vector<CString> ids(count);
    for (int i = 0; i < count; ++i)
        m_RowId[i].GetWindowText(ids[i]);
    // An ID is checked where the person typed it or changed its Use box:
    // one the device holds as it was read is the device's, whatever the
    // edit can show of it.
    auto typed = [&](int i) {
        const bool inUse = m_RowUse[i].GetCheck() == BST_CHECKED;
        // For example, row 2 read as in use under its old ID and then unchecked counts as touched,
        // so an empty ID there is refused.
        return ids[i] != m_strShownId[i] || inUse != ((m_RemoteUsers[i].rights & 0x8000) != 0);
    };
    for (int i = 0; i < count; ++i) {
        // The duplicate check compares the touched ID against every other row, including untouched
        // ones; passwords and their re-entries must match in every row.
        if (typed(i) && ids[i].IsEmpty())
            return Refuse(IDS_USER_ID_EMPTY, IDC_UDVR_ROW_ID + i);
        for (int j = 0; j < count; ++j) {
            if (j != i && typed(i) && ids[j] == ids[i])
                return Refuse(IDS_USER_ID_DUPLICATED, IDC_UDVR_ROW_ID + i);
        }
        CString password, again;
        m_RowPassword[i].GetWindowText(password);
        m_RowRePassword[i].GetWindowText(again);
        if (password != again)
            return Refuse(i == 0 ? IDS_ADMIN_PASSWORDS_INVALID : IDS_USER_PASSWORDS_INVALID,
                IDC_UDVR_ROW_REPASSWORD + i);
    }
    // The front panel's passwords are checked only where they were read.
    if (!HasLocalUsers() || !IsGroupRead(GROUP_LOCAL))
        return TRUE;
    // Reads a local edit as a number and reports whether it was empty, since an empty edit and a
    // zero must be told apart.
    auto number = [this](int id, bool* empty) {
        CString text;
        GetDlgItemText(id, text);
        *empty = text.IsEmpty();
        return int(DialogTextInt(text));
    };
    bool adminEmpty = false, userEmpty = false, unused = false;
    // These members are what WriteLocalUsers sends, so this check must run before the write.
    m_nLocalAdminPassword = number(IDC_UDVR_LOCAL_ADMIN, &adminEmpty);
    m_nLocalAdminRePassword = number(IDC_UDVR_LOCAL_ADMIN_AGAIN, &unused);
    m_nLocalUserPassword = number(IDC_UDVR_LOCAL_USER, &userEmpty);
    m_nLocalUserRePassword = number(IDC_UDVR_LOCAL_USER_AGAIN, &unused);
    // Matching is done on numbers, not on texts.
    if (m_nLocalAdminPassword != m_nLocalAdminRePassword)
        return Refuse(IDS_LOCAL_ADMIN_MISMATCH, IDC_UDVR_LOCAL_ADMIN);
    if (m_nLocalUserPassword != m_nLocalUserRePassword)
        return Refuse(IDS_LOCAL_USER_MISMATCH, IDC_UDVR_LOCAL_USER);
    // A switch that is off with no password entered stands for "none set";
    // a password entered, or a switch that is on, must be 1111 to 9999.
    auto on = [this](int id) { return static_cast<CComboBox*>(GetDlgItem(id))->GetCurSel() == kSwitchOn; };
    // For example, admin switch off and edit empty gives no password, stored as 10000; switch on
    // with an empty edit gives 0, which falls outside the range and is refused.
    const bool adminNone = adminEmpty && !on(IDC_UDVR_LOCAL_ADMIN_SWITCH);
    const bool userNone = userEmpty && !on(IDC_UDVR_LOCAL_USER_SWITCH);
    if (!adminNone && (m_nLocalAdminPassword < 1111 || m_nLocalAdminPassword > 9999))
        return Refuse(IDS_LOCAL_ADMIN_RANGE, IDC_UDVR_LOCAL_ADMIN);
    if (!userNone && (m_nLocalUserPassword < 1111 || m_nLocalUserPassword > 9999))
        return Refuse(IDS_LOCAL_USER_RANGE, IDC_UDVR_LOCAL_USER);
    if (adminNone)
        m_nLocalAdminPassword = kNoLocalPassword;
    if (userNone)
        m_nLocalUserPassword = kNoLocalPassword;
    return TRUE;
}

// Builds the whole table from the rows. The administrator gets every bit set; each user's fields
// start as read, then take the Use box, the shown right columns and the shown camera columns.
ConfigResult CPage4UserDvr::WriteRemoteUsers()
{
    const int count = int(m_RemoteUsers.size());
    CFG_RECORDER_USERS users {};
    users.count = uint32_t(count);
    const int rights = RightColumns();
    for (int i = 0; i < count; ++i) {
        CFG_RECORDER_USER& user = users.users[i];
        CString id, password;
        m_RowId[i].GetWindowText(id);
        m_RowPassword[i].GetWindowText(password);
        // TakeAccount is given the entry as read, the texts as shown and the texts as they are
        // now.
        user.user = TakeAccount(m_RemoteUsers[i].entry, m_strShownId[i], m_strShownPassword[i], id, password);
        if (i == 0) {
            // The administrator's rights, reserved word and every camera byte are sent all set.
            user.rights = user.reserved = 0xFFFF;
            std::memset(user.channels, 0xFF, sizeof user.channels);
            continue;
        }
        // The rights and cameras the grid does not show go back as read: a
        // camera list that could not be read clears no camera's rights.
        const UserAccount& read = m_RemoteUsers[i];
        user.reserved = read.reserved;
        user.rights = uint16_t(read.rights & ~0x8000);
        std::memcpy(user.channels, read.cameras, sizeof user.channels);
        if (m_RowUse[i].GetCheck() == BST_CHECKED)
            user.rights |= 0x8000;
        // Without a grid row, the user keeps the rights and cameras as read, apart from Use.
        if (i >= m_Grid.GetRowCount())
            continue;
        for (int c = 0; c < rights && 1 + c < m_Grid.GetColumnCount(); ++c) {
            if (IsCheckMarkGranted(m_Grid, i, 1 + c))
                user.rights |= kRightBits[c];
            else
                user.rights &= uint16_t(~kRightBits[c]);
        }
        for (int j = 0; j < m_Cameras.Total() && 1 + rights + j < m_Grid.GetColumnCount(); ++j)
            SetCameraRight(user.channels, j + 1, IsCheckMarkGranted(m_Grid, i, 1 + rights + j));
    }
    // Another administrator may have changed other accounts, or other
    // fields of these, since the page read them: those stay as they are.
    std::vector<MergePart> parts { { offsetof(CFG_RECORDER_USERS, count), sizeof users.count, false } };
    for (int i = 0; i < count; ++i) {
        const size_t at = offsetof(CFG_RECORDER_USERS, users) + size_t(i) * sizeof(CFG_RECORDER_USER);
        const size_t entry = at + offsetof(CFG_RECORDER_USER, user);
        parts.push_back({ entry + offsetof(CFG_USER_ENTRY, id), sizeof users.users[i].user.id, false });
        parts.push_back(
            { entry + offsetof(CFG_USER_ENTRY, password), sizeof users.users[i].user.password, false });
        parts.push_back({ at + offsetof(CFG_RECORDER_USER, rights), sizeof(uint16_t), true });
        parts.push_back({ at + offsetof(CFG_RECORDER_USER, reserved), sizeof(uint16_t), false });
        parts.push_back({ at + offsetof(CFG_RECORDER_USER, channels), sizeof users.users[i].channels, true });
    }
    // Sends only the listed parts over the device's own copy, fetched with the GET command.
    const ConfigResult result = WriteMergedBlock(GET_RECORDER_USERS, SET_RECORDER_USERS, users, parts);
    if (result == CONFIG_DONE) {
        // A password left as shown went back as the device holds it.
        CString password;
        m_RowPassword[0].GetWindowText(password);
        // Passes on the administrator's password as it now stands on the device.
        AdoptAdminPassword(
            m_pConfigView, password != m_strShownPassword[0] ? password : m_RemoteUsers[0].password);
    }
    return result;
}

ConfigResult CPage4UserDvr::WriteLocalUsers()
{
    // Built from zero, so only the two switch bits and the two passwords are set. If it matches
    // the block as read or last written, nothing is sent.
    CFG_LOCAL_USERS local {};
    if (static_cast<CComboBox*>(GetDlgItem(IDC_UDVR_LOCAL_USER_SWITCH))->GetCurSel() == kSwitchOn)
        local.dwFlags |= 0x80000000u;
    if (static_cast<CComboBox*>(GetDlgItem(IDC_UDVR_LOCAL_ADMIN_SWITCH))->GetCurSel() == kSwitchOn)
        local.dwFlags |= 0x40000000u;
    local.wUserPassword = uint16_t(m_nLocalUserPassword);
    local.wAdminPassword = uint16_t(m_nLocalAdminPassword);
    if (std::memcmp(&local, &m_LocalUsers, sizeof local) == 0)
        return CONFIG_DONE;
    const ConfigResult result = WriteBlock(SET_LOCAL_USERS, local);
    // The device keeps the old values until it took the new ones.
    if (result != CONFIG_DONE) {
        // Keeps m_LocalUsers as the device still holds it, and makes OnApplied mark the page
        // modified again.
        m_bLocalWriteFailed = TRUE;
        return result;
    }
    // After success, the block written becomes the reference for the next comparison and for
    // display.
    m_LocalUsers = local;
    ShowLocalUsers();
    return result;
}

// The frame writes only a table that was read.
ConfigResult CPage4UserDvr::WriteGroup(int group)
{
    // The failure flag is cleared before each local write, so only the latest attempt counts.
    if (group == GROUP_LOCAL) {
        m_bLocalWriteFailed = FALSE;
        return HasLocalUsers() ? WriteLocalUsers() : CONFIG_DONE;
    }
    // An empty table would delete every remote account.
    return m_RemoteUsers.empty() ? CONFIG_DONE : WriteRemoteUsers();
}

// Runs after the groups are written; a refused front-panel block keeps the page modified, so Apply
// stays available.
void CPage4UserDvr::OnApplied()
{
    // What the front panel did not take stays to be applied.
    if (m_bLocalWriteFailed)
        SetPageModified(TRUE);
}

CString CPage4UserDvr::GroupName(int group) const
{
    // An empty name stands for a group the device lacks.
    if (group == GROUP_LOCAL && !HasLocalUsers())
        return {};
    return LoadText(group == GROUP_LOCAL ? IDS_GROUP_FRONT_PANEL : IDS_GROUP_ACCOUNTS);
}
