/*
 * Shows and writes the device's user accounts: an administrator row and four user rows, each with
 * an ID, a password, its repeat and rights. GetForm picks one of three layouts from the device
 * family. Cameras get channel, PTZ, HDD and delete boxes; stream servers get accounts only;
 * recorders get PTZ, DIO and HDD boxes plus a grid of camera rights built from the recorder's
 * camera list. ReadSettings keeps the accounts as read in m_Accounts, along with what the edits
 * showed, and ValidateSettings checks IDs and passwords. WriteGroup rebuilds the list from the
 * held accounts, changing only the bits and texts the person touched, and for stream servers then
 * removes content access from users turned off or renamed.
 */
#include "pages/Page4User.h"

#include "controls/CheckMarkGrid.h"
#include "device/CurrentDevice.h"
#include "device/DeviceFamily.h"
#include "device/DeviceGates.h"
#include "link/DiskBlocks.h"
#include "link/StreamServerBlocks.h"
#include "pages/common/Accounts.h"
#include "platform/base/Services.h"
#include "platform/ui/DataExchange.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{

// Row 0 is the administrator, rows 1 to 4 the users.
const int kLabel[5]
    = { IDC_USER_LABEL_ADMIN, IDC_USER_LABEL1, IDC_USER_LABEL2, IDC_USER_LABEL3, IDC_USER_LABEL4 };
// These five arrays are indexed by row, with 0 being the administrator.
const int kUse[5] = { IDC_USER_USE_ADMIN, IDC_USER_USE1, IDC_USER_USE2, IDC_USER_USE3, IDC_USER_USE4 };
const int kId[5] = { IDC_USER_ID_ADMIN, IDC_USER_ID1, IDC_USER_ID2, IDC_USER_ID3, IDC_USER_ID4 };
const int kPassword[5] = { IDC_USER_PASSWORD_ADMIN, IDC_USER_PASSWORD1, IDC_USER_PASSWORD2,
    IDC_USER_PASSWORD3, IDC_USER_PASSWORD4 };
const int kRePassword[5] = { IDC_USER_REPASSWORD_ADMIN, IDC_USER_REPASSWORD1, IDC_USER_REPASSWORD2,
    IDC_USER_REPASSWORD3, IDC_USER_REPASSWORD4 };
// The rights of users 1 to 4 (index user - 1).
const int kChannel[4][4] = { { IDC_USER1_CH1, IDC_USER1_CH2, IDC_USER1_CH3, IDC_USER1_CH4 },
    { IDC_USER2_CH1, IDC_USER2_CH2, IDC_USER2_CH3, IDC_USER2_CH4 },
    { IDC_USER3_CH1, IDC_USER3_CH2, IDC_USER3_CH3, IDC_USER3_CH4 },
    { IDC_USER4_CH1, IDC_USER4_CH2, IDC_USER4_CH3, IDC_USER4_CH4 } };
// These four arrays are indexed by user, which is row - 1.
const int kPtz[4] = { IDC_USER1_PTZ, IDC_USER2_PTZ, IDC_USER3_PTZ, IDC_USER4_PTZ };
const int kHdd[4] = { IDC_USER1_HDD, IDC_USER2_HDD, IDC_USER3_HDD, IDC_USER4_HDD };
const int kDio[4] = { IDC_USER1_DIO, IDC_USER2_DIO, IDC_USER3_DIO, IDC_USER4_DIO };
const int kDel[4] = { IDC_USER1_DEL, IDC_USER2_DEL, IDC_USER3_DEL, IDC_USER4_DEL };
const int kChannelNumber[4] = { IDC_USER_CHANNEL_NUMBER1, IDC_USER_CHANNEL_NUMBER2, IDC_USER_CHANNEL_NUMBER3,
    IDC_USER_CHANNEL_NUMBER4 };
// The channel rights bits of the camera list: channel 1 sets both low bits.
const uint8_t kChannelBit[4] = { 0x03, 0x04, 0x08, 0x10 };

// The top of each row; rows are 23 pixels apart.
const int kRowY[5] = { 62, 85, 108, 131, 154 };
constexpr int kRowHeight = 20;
constexpr int kCaptionHeight = 13;
constexpr int kCheckWidth = 15;
// The grid's top-left corner; BuildGrid sets its size.
constexpr int kGridX = 25, kGridY = 230;
// The widest the grid may be before its width is capped.
constexpr int kGridRoom = 490;
constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// The rights `held` with the bits of `mask` as a box says: where it shows
// what the read showed (any of the bits), they stay as held.
template <class Bits> Bits TakeBox(Bits held, Bits mask, bool checked)
{
    // Example with kChannelBit[0]: held 0x01, mask 0x03 and the box checked gives 0x01 unchanged,
    // since the read already showed the channel. Unchecked, it gives 0x00, and checking from 0x00
    // gives 0x03.
    if (((held & mask) != 0) == checked)
        return held;
    return Bits(checked ? held | mask : held & ~mask);
}

bool ChineseLayout()
{
    char id[8];
    // The system default language ID is formatted as four hex digits and compared with two IDs;
    // Layout uses the result to move a few captions.
    std::snprintf(id, sizeof id, "%04x", unsigned(GetSystemDefaultLangID()));
    return std::strcmp(id, "0804") == 0 || std::strcmp(id, "0404") == 0;
}

} // namespace

// ON_CONTROL_RANGE covers every ID from the first bound to the last, so each range relies on its
// resource IDs being contiguous. The password and ID edits share OnRightClicked, which only marks
// the page modified.
BEGIN_MESSAGE_MAP(CPage4User, CConfigPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_USER_USE1, IDC_USER_USE4, OnUseUser)
ON_CONTROL_RANGE(BN_CLICKED, IDC_USER1_CH1, IDC_USER4_PTZ, OnRightClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_USER1_HDD, IDC_USER4_DIO, OnRightClicked)
ON_CONTROL_RANGE(EN_CHANGE, IDC_USER_PASSWORD_ADMIN, IDC_USER_REPASSWORD4, OnRightClicked)
ON_CONTROL_RANGE(EN_CHANGE, IDC_USER_ID1, IDC_USER_ID4, OnRightClicked)
ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_USER_GRID, OnGridBeginEdit)
END_MESSAGE_MAP()

CPage4User::CPage4User()
    : CConfigPage(IDD_PAGE4_USER, SLOT_User)
{
}

CPage4User::~CPage4User() = default;

CPage4User::Form CPage4User::GetForm() const
{
    // Any family other than stream server and recorder gets the camera form.
    switch (g_CurrentDevice.dwFamily) {
    case DEVICE_FAMILY_STREAM_SERVER:
        return FORM_STREAM_SERVER;
    case DEVICE_FAMILY_DVR:
        return FORM_RECORDER;
    default:
        return FORM_CAMERA;
    }
}

void CPage4User::DoDataExchange(CDataExchange* pDX)
{
    CConfigPage::DoDataExchange(pDX);
    // Each row's ID, password and repeat are limited to kAccountTextLimit characters.
    for (int row = 0; row < 5; ++row) {
        DDX_Text(pDX, kId[row], m_strUserId[row]);
        DDV_MaxChars(pDX, m_strUserId[row], kAccountTextLimit);
        DDX_Text(pDX, kPassword[row], m_strPassword[row]);
        DDV_MaxChars(pDX, m_strPassword[row], kAccountTextLimit);
        DDX_Text(pDX, kRePassword[row], m_strRePassword[row]);
        DDV_MaxChars(pDX, m_strRePassword[row], kAccountTextLimit);
    }
}

BOOL CPage4User::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    // The check-mark images must exist before PrepareCheckMarkGrid hands them to the grid.
    CreateCheckMarkImages(m_ImageList);
    // The grid is created at a placeholder size; BuildGrid gives it its real size once the camera
    // count is known.
    m_Grid.Create(CRect(kGridX, kGridY, kGridX + 100, kGridY + 50), this, IDC_USER_GRID,
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    DeclareMadeControls({ IDC_USER_GRID });
    PrepareCheckMarkGrid(m_Grid, &m_ImageList);
    // The HDD and delete boxes start disabled; EnableUserRow enables them only when a disk is
    // available.
    for (int user = 0; user < 4; ++user) {
        GetDlgItem(kHdd[user])->EnableWindow(FALSE);
        GetDlgItem(kDel[user])->EnableWindow(FALSE);
    }
    Layout();
    return TRUE;
}

void CPage4User::Layout()
{
    const Form form = GetForm();
    // FirmwareKind 5 moves the HDD and delete columns apart and shows the delete column; any other
    // kind puts both at x 487 and hides delete.
    const bool newest = m_pConfigView && m_pConfigView->FirmwareKind() == 5;
    const bool chinese = ChineseLayout();
    auto place = [this](int id, int x, int y, int width, int height) {
        if (CWnd* control = GetDlgItem(id))
            control->MoveWindow(x, y, width, height);
    };
    auto show = [this](int id, bool shown) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    };

    place(IDC_USER_ACCOUNT_GROUP, 15, 15, 510, 180);
    // The stream-server form has no rights columns, so its account columns are spread wider.
    if (form == FORM_STREAM_SERVER) {
        place(IDC_USER_CAPTION_USE, 100, 40, 50, kCaptionHeight);
        place(IDC_USER_CAPTION_ID, 165, 40, 80, kCaptionHeight);
        place(IDC_USER_CAPTION_PASSWORD, 290, 40, 80, kCaptionHeight);
        place(IDC_USER_CAPTION_REPASSWORD, 370, 40, 100, kCaptionHeight);
    } else {
        place(IDC_USER_CAPTION_USE, 80, 40, 50, kCaptionHeight);
        place(IDC_USER_CAPTION_ID, 133, 40, 80, kCaptionHeight);
        place(IDC_USER_CAPTION_PASSWORD, chinese ? 225 : 205, 40, 80, kCaptionHeight);
        place(IDC_USER_CAPTION_REPASSWORD, chinese ? 278 : 281, 40, 100, kCaptionHeight);
    }
    for (int row = 0; row < 5; ++row) {
        const int y = kRowY[row];
        if (form == FORM_STREAM_SERVER) {
            place(kLabel[row], 50, row == 0 ? 64 : y + 4, 50, kCaptionHeight);
            place(kUse[row], 105, y, 20, kRowHeight);
            place(kId[row], 135, y, 110, kRowHeight);
            place(kPassword[row], 248, y, 110, kRowHeight);
            place(kRePassword[row], 361, y, 110, kRowHeight);
        } else {
            place(kLabel[row], 30, y + 4, 50, kCaptionHeight);
            place(kUse[row], 85, y, 20, kRowHeight);
            place(kId[row], 115, y, 80, kRowHeight);
            place(kPassword[row], 198, y, 80, kRowHeight);
            place(kRePassword[row], 280, y, 80, kRowHeight);
        }
        if (row == 0)
            continue;
        const int user = row - 1;
        for (int c = 0; c < 4; ++c) {
            place(kChannel[user][c], 375 + 15 * c, y, kCheckWidth, kRowHeight);
            // Channel boxes appear only on cameras; recorders use the grid instead.
            show(kChannel[user][c], form == FORM_CAMERA);
        }
        // Recorders line up PTZ, DIO and HDD from x 375, while the other forms keep PTZ at x 452.
        if (form == FORM_RECORDER) {
            place(kPtz[user], 375, y, kCheckWidth, kRowHeight);
            place(kDio[user], 405, y, kCheckWidth, kRowHeight);
            place(kHdd[user], 437, y, kCheckWidth, kRowHeight);
        } else {
            place(kPtz[user], 452, y, kCheckWidth, kRowHeight);
            place(kHdd[user], newest ? 474 : 487, y, kCheckWidth, kRowHeight);
            place(kDel[user], newest ? 503 : 487, y, kCheckWidth, kRowHeight);
        }
        show(kPtz[user], form != FORM_STREAM_SERVER);
        // Recorders show HDD only when IsVersionAtLeast(1, 3, 40) holds, and the same rule governs
        // the HDD caption below.
        show(kHdd[user], form == FORM_CAMERA || (form == FORM_RECORDER && IsVersionAtLeast(1, 3, 40)));
        show(kDel[user], form == FORM_CAMERA && newest);
        show(kDio[user], form == FORM_RECORDER);
        // On a stream server whose firmware kind is 0, the Use boxes are disabled; every other
        // case, including having no view, leaves them enabled.
        GetDlgItem(kUse[row])->EnableWindow(
            form != FORM_STREAM_SERVER || !m_pConfigView || m_pConfigView->FirmwareKind() != 0);
    }
    // The administrator is always in use and its ID is fixed, so both controls are disabled.
    GetDlgItem(kUse[0])->EnableWindow(FALSE);
    GetDlgItem(kId[0])->EnableWindow(FALSE);

    place(IDC_USER_CAPTION_CHANNEL, chinese ? 385 : 380, 35, chinese ? 50 : 60, kCaptionHeight);
    const int numberX[4] = { 378, 394, 410, 425 };
    for (int c = 0; c < 4; ++c) {
        place(kChannelNumber[c], numberX[c], 55, 10, kCaptionHeight);
        show(kChannelNumber[c], form == FORM_CAMERA);
    }
    show(IDC_USER_CAPTION_CHANNEL, form == FORM_CAMERA);
    if (form == FORM_RECORDER) {
        place(IDC_USER_CAPTION_PTZ, 370, 60, 40, kCaptionHeight);
        place(IDC_USER_CAPTION_DIO, 402, 60, 30, kCaptionHeight);
        place(IDC_USER_CAPTION_HDD, 432, 60, 40, kCaptionHeight);
    } else {
        place(IDC_USER_CAPTION_PTZ, 443, 40, 40, kCaptionHeight);
        place(IDC_USER_CAPTION_HDD, newest ? 468 : 478, 40, newest ? 29 : 40, kCaptionHeight);
        place(IDC_USER_CAPTION_DEL, newest ? 498 : 478, 40, newest ? 27 : 40, kCaptionHeight);
    }
    show(IDC_USER_CAPTION_PTZ, form != FORM_STREAM_SERVER);
    show(IDC_USER_CAPTION_HDD, form == FORM_CAMERA || (form == FORM_RECORDER && IsVersionAtLeast(1, 3, 40)));
    show(IDC_USER_CAPTION_DEL, form == FORM_CAMERA && newest);
    show(IDC_USER_CAPTION_DIO, form == FORM_RECORDER);
    place(IDC_USER_CHANNEL_GROUP, 15, 205, 510, 230);
    show(IDC_USER_CHANNEL_GROUP, form == FORM_RECORDER);
    m_Grid.ShowWindow(form == FORM_RECORDER ? SW_SHOW : SW_HIDE);
}

// Reading.

void CPage4User::ReadSettings()
{
    BOOL read = FALSE;
    switch (GetForm()) {
    case FORM_CAMERA:
        ReadCapabilities();
        read = ReadAccounts();
        break;
    case FORM_STREAM_SERVER: {
        // Stream servers have no channels, PTZ or disk to check, so every capability flag is
        // cleared before the read.
        m_bCh1None = m_bCh1Internal = m_bCh2On = m_bCh3On = m_bCh4On = FALSE;
        std::memset(m_bPtzModel, 0, sizeof m_bPtzModel);
        m_bPtzAvailable = m_bHddAvailable = FALSE;
        std::memset(m_dwContentUsers, 0, sizeof m_dwContentUsers);
        CFG_CONTENT_ACCESS access;
        m_bContentRead = ReadBlock(GET_CONTENT_ACCESS, &access);
        if (m_bContentRead && access.dwCount > 0) {
            // The count is clamped to the size of m_dwContentUsers, so a larger count from the
            // device copies only that many words.
            m_nContentCount = int(std::min<uint32_t>(access.dwCount, std::size(m_dwContentUsers)));
            std::copy_n(access.dwAccess, m_nContentCount, m_dwContentUsers);
        }
        read = ReadAccounts();
        break;
    }
    case FORM_RECORDER:
        read = ReadRecorderAccounts();
        break;
    }
    // The whole page is a single group, group 0.
    m_bAccountsRead = read;
    MarkGroupRead(0, read);
}

void CPage4User::ReadCapabilities()
{
    CFG_CHANNEL_CONFIG channels;
    if (ReadBlock(GET_CHANNEL_CONFIG, &channels)) {
        // Bit 0x80 of a source's flags marks it enabled; sources 0 and 1 are the two choices for
        // channel 1, and sources 2 to 4 are channels 2 to 4.
        auto on = [&](int source) { return (channels.entries[source].byFlags & 0x80) != 0; };
        // Channel 1 starts as none; source 0 makes it internal, and source 1 then overrides both
        // flags so it is neither none nor internal.
        m_bCh1None = TRUE;
        m_bCh1Internal = FALSE;
        if (on(0)) {
            m_bCh1None = FALSE;
            m_bCh1Internal = TRUE;
        }
        if (on(1))
            m_bCh1None = m_bCh1Internal = FALSE;
        m_bCh2On = on(2);
        m_bCh3On = on(3);
        m_bCh4On = on(4);
        // A nonzero first value for a source marks a PTZ model.
        for (int source = 0; source < 5; ++source)
            m_bPtzModel[source] = channels.entries[source].byValue1 != 0;
        // Channels 3 and 4 count only behind an enabled channel 2 (and 3).
        m_bPtzAvailable
            = m_bCh2On && (m_bPtzModel[2] || (m_bCh3On && (m_bPtzModel[3] || (m_bCh4On && m_bPtzModel[4]))));
        if (!m_bPtzAvailable)
            m_bPtzAvailable = !m_bCh1None && m_bPtzModel[m_bCh1Internal ? 0 : 1];
        // The PTZ boxes change only when the block was read; otherwise they keep their earlier
        // state.
        for (int user = 0; user < 4; ++user)
            GetDlgItem(kPtz[user])->EnableWindow(m_bPtzAvailable);
    }
    CFG_HDD_INFO hdd;
    if (ReadBlock(GET_HDD_INFO, &hdd)) {
        // Body byte 0: disk on; byte 3: 0x80 when no disk is found.
        const uint8_t enabled = uint8_t(hdd.dwStatus >> 24), found = uint8_t(hdd.dwStatus);
        // m_bHddAvailable keeps its earlier value when the block cannot be read.
        m_bHddAvailable = found != 0x80 && enabled != 0;
    }
}

BOOL CPage4User::ReadAccounts()
{
    CFG_USER_LIST list;
    if (!ReadBlock(GET_USER_LIST, &list))
        return FALSE;
    // DecodeUserList puts the administrator at index 0 and users 1 to 4 after it.
    const std::vector<UserAccount> accounts = DecodeUserList(list);
    CheckDlgButton(kUse[0], BST_CHECKED);
    for (int user = 0; user < 4; ++user) {
        const UserAccount& account = accounts[user + 1];
        // Bit 0x80 means in use, 0x40 PTZ and 0x20 HDD; bit 0x01 of extraRights is the delete
        // right.
        ShowUserRights(user, account.rights & 0x80, account.rights & 0x40, account.rights & 0x20);
        CheckDlgButton(kDel[user], (account.extraRights & 0x01) != 0);
        // Either bit of channel 1 shows it granted; a write sets both.
        for (int c = 0; c < 4; ++c)
            CheckDlgButton(kChannel[user][c], (account.rights & kChannelBit[c]) != 0);
    }
    // Channel boxes of disabled channels stay disabled for every user; stream servers skip this
    // because they have no channels.
    if (GetForm() != FORM_STREAM_SERVER) {
        const BYTE channelOn[4] = { BYTE(!m_bCh1None), m_bCh2On, m_bCh3On, m_bCh4On };
        for (int user = 0; user < 4; ++user)
            for (int c = 0; c < 4; ++c)
                if (!channelOn[c])
                    GetDlgItem(kChannel[user][c])->EnableWindow(FALSE);
    }
    ShowAccountTexts(accounts);
    return TRUE;
}

void CPage4User::BuildGrid()
{
    const int total = m_Cameras.Total();
    m_Grid.SetRowCount(5);
    // One fixed column of user titles plus one column per camera, and one fixed row of camera
    // numbers plus four user rows.
    m_Grid.SetColumnCount(total + 1);
    m_Grid.SetFixedRowCount(1);
    m_Grid.SetFixedColumnCount(1);
    CString user;
    user.LoadString(IDS_USER_PREFIX);
    for (int r = 1; r < 5; ++r) {
        CString title;
        title.Format("%s%d", static_cast<LPCTSTR>(user), r);
        m_Grid.SetItemText(r, 0, title);
        m_Grid.SetItemFormat(r, 0, kCentred);
    }
    for (int c = 1; c <= total; ++c) {
        CString title;
        title.Format("%d", c);
        m_Grid.SetItemText(0, c, title);
        m_Grid.SetItemFormat(0, c, kCentred);
        for (int r = 1; r < 5; ++r) {
            m_Grid.SetItemText(r, c, "");
            // Each cell starts cleared and is available only where the recorder's camera is on.
            m_Grid.SetItemImage(r, c, CheckMarkFor(false, m_Cameras.on[c - 1] != 0));
        }
    }
    m_Grid.AutoSizeColumn(0);
    const int first = m_Grid.GetColumnWidth(0);
    // Example: a 60-pixel first column and 4 cameras give (490 - 60) / 4 = 107 pixels per column;
    // with more than 15 cameras every column is 28 pixels wide.
    const int width = total > 15 ? 28 : std::max(1, (kGridRoom - first) / total);
    int columns = first, rows = 0;
    for (int c = 1; c <= total; ++c) {
        m_Grid.SetColumnWidth(c, width);
        columns += width;
    }
    for (int r = 0; r < 5; ++r)
        rows += m_Grid.GetRowHeight(r);
    // Two pixels are added for the border. Example: 16 cameras at 28 pixels with a 60-pixel first
    // column make 508, which is more than 490, so the width is capped at 490 and the height grows
    // by 16.
    int gridWidth = columns + 2, gridHeight = rows + 2;
    if (columns > kGridRoom) {
        gridWidth = kGridRoom;
        gridHeight += 16;
    }
    m_Grid.MoveWindow(kGridX, kGridY, gridWidth, gridHeight);
    m_Grid.ResetScrollBars();
    // The group box follows the grid's height, with 45 pixels more.
    if (CWnd* group = GetDlgItem(IDC_USER_CHANNEL_GROUP))
        group->MoveWindow(15, 205, 510, gridHeight + 45);
}

BOOL CPage4User::ReadRecorderAccounts()
{
    if (!ReadRecorderCameras(m_ConfigSession, m_Reply, &m_Cameras))
        return FALSE;
    // With no cameras the grid is not built, and the camera loops below then touch no cell.
    if (m_Cameras.Total() > 0)
        BuildGrid();
    CFG_USER_TABLE table;
    if (!ReadBlock(GET_USER_TABLE, &table))
        return FALSE;
    const std::vector<UserAccount> accounts = DecodeUserTable(table);
    CheckDlgButton(kUse[0], BST_CHECKED);
    const int total = m_Cameras.Total();
    for (int user = 0; user < 4; ++user) {
        const UserAccount& account = accounts[user + 1];
        const int row = user + 1;
        // Recorder rights are 16 bits: 0x8000 in use, 0x4000 PTZ, 0x2000 HDD and 0x1000 DIO.
        ShowUserRights(user, account.rights & 0x8000, account.rights & 0x4000, account.rights & 0x2000);
        CheckDlgButton(kDio[user], (account.rights & 0x1000) != 0);
        for (int k = 0; k < total; ++k) {
            // The image BuildGrid set tells whether the camera is on: images below
            // CHECK_GREY_CLEAR count as available, and that availability is kept when the grant is
            // set.
            const bool available = m_Grid.GetItemImage(row, k + 1) < CHECK_GREY_CLEAR;
            SetCheckMark(m_Grid, row, k + 1, HasCameraRight(account.cameras, k + 1), available);
        }
    }
    ShowAccountTexts(accounts);
    return TRUE;
}

void CPage4User::ShowUserRights(int user, bool inUse, bool ptz, bool hdd)
{
    const int row = user + 1;
    // Setting the Use box also enables or disables the row's edits and rights, through
    // EnableUserRow or DisableUserRow.
    CheckDlgButton(kUse[row], inUse);
    if (inUse)
        EnableUserRow(row);
    else
        DisableUserRow(row);
    CheckDlgButton(kPtz[user], ptz);
    CheckDlgButton(kHdd[user], hdd);
}

void CPage4User::ShowAccountTexts(const std::vector<UserAccount>& accounts)
{
    // m_Accounts keeps the accounts as read, and the writes start from it.
    m_Accounts = accounts;
    for (int row = 0; row < 5; ++row) {
        m_strUserId[row] = accounts[row].id;
        m_strPassword[row] = m_strRePassword[row] = accounts[row].password;
    }
    UpdateData(FALSE);
    // What the edits hold of it: a text of bytes that are no character, or
    // longer than an edit takes, shows otherwise than it is held.
    for (int row = 0; row < 5; ++row) {
        // The texts are read back after UpdateData(FALSE), so the shown texts are what the edits
        // really took rather than what is held.
        GetDlgItemText(kId[row], m_strShownId[row]);
        GetDlgItemText(kPassword[row], m_strShownPassword[row]);
        // The user IDs as shown also become the old IDs, which WriteContentAccess compares against
        // to find a rename.
        if (row > 0)
            m_strOldUserId[row - 1] = m_strShownId[row];
    }
}

bool CPage4User::IdTouched(int row, bool inUse) const
{
    // Without all five accounts as read, every row counts as touched, so every ID is checked.
    if (m_Accounts.size() != 5)
        return true;
    const uint16_t useBit = GetForm() == FORM_RECORDER ? 0x8000 : 0x80;
    // A row is touched when its ID edit no longer holds what it showed, or when its Use box
    // differs from the in-use bit as read (0x8000 on recorders, 0x80 otherwise).
    return m_strUserId[row] != m_strShownId[row] || inUse != ((m_Accounts[row].rights & useBit) != 0);
}

// Editing.

void CPage4User::OnUseUser(UINT nID)
{
    // The row is found by its position in kUse; an ID inside the range that is not in the table
    // does nothing.
    const int* use = std::find(std::begin(kUse), std::end(kUse), int(nID));
    if (use == std::end(kUse))
        return;
    const int row = int(use - kUse);
    if (IsDlgButtonChecked(nID))
        EnableUserRow(row);
    else
        DisableUserRow(row);
    SetPageModified(TRUE);
}

void CPage4User::OnRightClicked(UINT)
{
    SetPageModified(TRUE);
}

void CPage4User::EnableUserRow(int row)
{
    for (int id : { kId[row], kPassword[row], kRePassword[row] })
        GetDlgItem(id)->EnableWindow(TRUE);
    if (row == 0)
        return;
    // Recorders have no channel boxes, so their rows enable PTZ, DIO, HDD and the grid row
    // instead.
    if (GetForm() == FORM_RECORDER) {
        EnableGridRow(row - 1, TRUE);
        return;
    }
    const int user = row - 1;
    // Each channel box follows whether its channel is enabled, PTZ follows m_bPtzAvailable, and
    // HDD and delete both follow m_bHddAvailable.
    const BYTE channelOn[4] = { BYTE(!m_bCh1None), m_bCh2On, m_bCh3On, m_bCh4On };
    for (int c = 0; c < 4; ++c)
        GetDlgItem(kChannel[user][c])->EnableWindow(channelOn[c]);
    GetDlgItem(kPtz[user])->EnableWindow(m_bPtzAvailable);
    GetDlgItem(kHdd[user])->EnableWindow(m_bHddAvailable);
    GetDlgItem(kDel[user])->EnableWindow(m_bHddAvailable);
}

void CPage4User::DisableUserRow(int row)
{
    for (int id : { kId[row], kPassword[row], kRePassword[row] })
        GetDlgItem(id)->EnableWindow(FALSE);
    if (row == 0)
        return;
    const int user = row - 1;
    for (int c = 0; c < 4; ++c)
        GetDlgItem(kChannel[user][c])->EnableWindow(FALSE);
    for (int id : { kPtz[user], kHdd[user], kDel[user] })
        GetDlgItem(id)->EnableWindow(FALSE);
    // The camera-form boxes are disabled on every form; on recorders, DIO and the grid row are
    // disabled as well.
    if (GetForm() == FORM_RECORDER)
        EnableGridRow(user, FALSE);
}

void CPage4User::EnableGridRow(int user, BOOL bEnable)
{
    for (int id : { kPtz[user], kDio[user], kHdd[user] })
        GetDlgItem(id)->EnableWindow(bEnable);
    const int row = user + 1;
    // When the grid has no row for this user, only the boxes change.
    if (row >= m_Grid.GetRowCount())
        return;
    // Cameras that are off stay unavailable even when the row is enabled.
    for (int c = 1; c < m_Grid.GetColumnCount() && c <= m_Cameras.Total(); ++c)
        SetCheckMarkAvailable(m_Grid, row, c, bEnable && m_Cameras.on[c - 1]);
}

void CPage4User::OnGridBeginEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    bool changed = false;
    *pResult = AnswerCheckMarkEdit(m_Grid, pNMHDR, &changed);
    if (changed)
        SetPageModified(TRUE);
}

// Applying.

void CPage4User::Refuse(UINT message, int focusId)
{
    // The message is shown first, then the focus moves to the control at fault.
    AfxMessageBox(message);
    if (CWnd* control = GetDlgItem(focusId))
        GotoDlgCtrl(control);
}

BOOL CPage4User::ValidateSettings()
{
    // Row 0, the administrator, always counts as in use.
    bool inUse[5] = { true };
    for (int row = 1; row < 5; ++row)
        inUse[row] = IsDlgButtonChecked(kUse[row]) != 0;
    // An ID is checked where the person typed it or changed its Use box:
    // one the device holds as it was read is the device's, whatever the
    // edit can show of it.
    bool touched[5] = {};
    for (int row = 1; row < 5; ++row)
        touched[row] = IdTouched(row, inUse[row]);
    for (int row = 1; row < 5; ++row) {
        // Missing-ID messages are numbered by row: user 1 gets IDS_USER_ID_MISSING and user 4 gets
        // IDS_USER_ID_MISSING + 3.
        if (inUse[row] && touched[row] && m_strUserId[row].IsEmpty()) {
            Refuse(IDS_USER_ID_MISSING + row - 1, kId[row]);
            return FALSE;
        }
    }
    // Pairs (1,2), (1,3), (1,4), (2,3), (2,4), (3,4), numbered on.
    UINT message = IDS_USER_IDS_SAME;
    for (int a = 1; a < 5; ++a) {
        // message advances with every pair, checked or not, so pair (2,4) is the fifth pair and
        // gets IDS_USER_IDS_SAME + 4; the focus goes to the later ID.
        for (int b = a + 1; b < 5; ++b, ++message) {
            // Two IDs both left as the device holds them are not compared, since neither row was
            // touched.
            if (inUse[a] && inUse[b] && (touched[a] || touched[b]) && m_strUserId[a] == m_strUserId[b]) {
                Refuse(message, kId[b]);
                return FALSE;
            }
        }
    }
    // Passwords are compared on every row, in use or not; row 0 gets IDS_ADMIN_PASSWORDS_INVALID
    // and row 4 gets that value plus 4.
    for (int row = 0; row < 5; ++row) {
        if (m_strPassword[row] != m_strRePassword[row]) {
            Refuse(IDS_ADMIN_PASSWORDS_INVALID + row, kRePassword[row]);
            return FALSE;
        }
    }
    return TRUE;
}

void CPage4User::FillAccounts(CFG_USER_ENTRY users[5])
{
    for (int row = 0; row < 5; ++row) {
        // The administrator's ID is the one every request logs in with.
        const CString id = row == 0 ? CString(CONFIG_ADMIN_USER) : m_strUserId[row];
        // TakeAccount gets the held entry together with the ID and password texts the edits showed
        // and the texts they hold now.
        users[row] = TakeAccount(
            m_Accounts[row].entry, m_strShownId[row], m_strShownPassword[row], id, m_strPassword[row]);
    }
}

void CPage4User::FollowPasswordChange(ConfigResult result)
{
    if (result != CONFIG_DONE)
        return;
    // A password left as shown went back as the device holds it.
    const bool typed = m_strPassword[0] != m_strShownPassword[0];
    // The view adopts the administrator's password only after a done write.
    AdoptAdminPassword(m_pConfigView, typed ? m_strPassword[0] : m_Accounts[0].password);
}

ConfigResult CPage4User::WriteAccounts()
{
    // The users' rights go back as read but for the boxes the person
    // changed; the administrator holds every right.
    CFG_USER_LIST list {};
    for (int row = 1; row < 5; ++row) {
        list.rights[row] = uint8_t(m_Accounts[row].rights);
        list.extraRights[row] = m_Accounts[row].extraRights;
    }
    // Row 0 gets every bit set, whatever was read.
    list.rights[0] = 0xFF;
    list.extraRights[0] = 0xFF;
    for (int user = 0; user < 4; ++user) {
        uint8_t rights = list.rights[user + 1];
        rights = TakeBox<uint8_t>(rights, 0x80, IsDlgButtonChecked(kUse[user + 1]));
        rights = TakeBox<uint8_t>(rights, 0x40, IsDlgButtonChecked(kPtz[user]));
        rights = TakeBox<uint8_t>(rights, 0x20, IsDlgButtonChecked(kHdd[user]));
        for (int c = 0; c < 4; ++c)
            rights = TakeBox(rights, kChannelBit[c], IsDlgButtonChecked(kChannel[user][c]) != 0);
        list.rights[user + 1] = rights;
        list.extraRights[user + 1]
            = TakeBox<uint8_t>(list.extraRights[user + 1], 0x01, IsDlgButtonChecked(kDel[user]));
    }
    FillAccounts(list.users);
    // FirmwareKind 5 selects SET_USER_LIST_EXTRA; any other kind, or no view, uses SET_USER_LIST.
    const bool extra = m_pConfigView && m_pConfigView->FirmwareKind() == 5;
    const ConfigResult result = WriteBlock(extra ? SET_USER_LIST_EXTRA : SET_USER_LIST, list);
    FollowPasswordChange(result);
    return result;
}

ConfigResult CPage4User::WriteContentAccess()
{
    CFG_CONTENT_ACCESS access {};
    access.dwCount = uint32_t(m_nContentCount);
    std::copy(std::begin(m_dwContentUsers), std::end(m_dwContentUsers), access.dwAccess);
    // A user taken out of use or renamed loses every content; granting
    // access is the streaming-server page's work.
    for (int user = 1; user <= 4; ++user) {
        // A user still in use under its old ID keeps its access.
        if (IsDlgButtonChecked(kUse[user]) && m_strUserId[user] == m_strOldUserId[user - 1])
            continue;
        // User n's bit is bit n + 1, so clearing user 3 masks 0x10 out of every word.
        for (DWORD& word : access.dwAccess)
            word &= ~(DWORD(1) << (user + 1));
    }
    // Nobody lost a content: the words stay as the device holds them.
    if (std::equal(std::begin(m_dwContentUsers), std::end(m_dwContentUsers), std::begin(access.dwAccess)))
        return CONFIG_DONE;
    return WriteBlock(SET_CONTENT_ACCESS, access);
}

ConfigResult CPage4User::WriteRecorderAccounts()
{
    // As WriteAccounts: the users' rights and cameras as read but for what
    // the person changed; the administrator holds every right and camera.
    CFG_USER_TABLE table {};
    for (int row = 1; row < 5; ++row) {
        table.rights[row] = m_Accounts[row].rights;
        std::memcpy(table.channels[row], m_Accounts[row].cameras, sizeof table.channels[row]);
    }
    // The administrator gets every right bit and every camera byte set.
    table.rights[0] = 0xFFFF;
    std::memset(table.channels[0], 0xFF, sizeof table.channels[0]);
    for (int user = 0; user < 4; ++user) {
        const int row = user + 1;
        uint16_t rights = table.rights[row];
        rights = TakeBox<uint16_t>(rights, 0x8000, IsDlgButtonChecked(kUse[row]));
        rights = TakeBox<uint16_t>(rights, 0x4000, IsDlgButtonChecked(kPtz[user]));
        rights = TakeBox<uint16_t>(rights, 0x2000, IsDlgButtonChecked(kHdd[user]));
        rights = TakeBox<uint16_t>(rights, 0x1000, IsDlgButtonChecked(kDio[user]));
        table.rights[row] = rights;
        // Camera rights come from the grid cell by cell, with column c for camera c; when the grid
        // has no row for the user, the cameras stay as read.
        for (int c = 1; c < m_Grid.GetColumnCount() && row < m_Grid.GetRowCount(); ++c)
            SetCameraRight(table.channels[row], c, IsCheckMarkGranted(m_Grid, row, c));
    }
    FillAccounts(table.users);
    const ConfigResult result = WriteBlock(SET_USER_TABLE, table);
    FollowPasswordChange(result);
    return result;
}

ConfigResult CPage4User::WriteGroup(int)
{
    // Accounts that were not read this time are not written: the controls
    // would hold nothing of the device, and the write deletes what it lacks.
    if (!m_bAccountsRead || m_Accounts.size() != 5)
        return CONFIG_DONE;
    switch (GetForm()) {
    case FORM_CAMERA:
        return WriteAccounts();
    case FORM_STREAM_SERVER: {
        const ConfigResult result = WriteAccounts();
        // The access words follow only accounts the device took, and only
        // when they were read.
        if (result != CONFIG_DONE || !m_bContentRead)
            return result;
        return WriteContentAccess();
    }
    case FORM_RECORDER:
        return WriteRecorderAccounts();
    }
    return CONFIG_DONE;
}
