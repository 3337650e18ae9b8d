// The network camera pane of the recorder's camera page.
#include "resources/setup/dialogs/DialogParts.h"

namespace
{

// Drop-down list combo style; for these combos the height given in the table (60 or 80) sets the
// size of the opened list, not of the closed box.
constexpr uint32_t kList = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// Plain labels use id -1 because no code needs to reach them, while the bandwidth label has its
// own id so the page can address it. The access token edit starts at x 185, to the right of the
// bandwidth combo, which ends at 73 + 50 = 123 on the same row.
const DialogControl kIpCamera[] = {
    { -1, WC_STATIC, "Type", kChild, 4, 4, 67, 8 },
    { IDC_IPCAM_TYPE, WC_COMBOBOX, "", kList, 73, 2, 110, 60 },
    { -1, WC_STATIC, "IP Address(URL)", kChild, 4, 19, 67, 8 },
    { IDC_IPCAM_SOURCE, WC_EDIT, "", kEdit, 73, 17, 182, 12 },
    { -1, WC_STATIC, "CH", kChild, 4, 34, 67, 8 },
    { IDC_IPCAM_CHANNEL, WC_COMBOBOX, "", kList, 73, 32, 50, 60 },
    { -1, WC_STATIC, "Port", kChild, 135, 34, 30, 8 },
    { IDC_IPCAM_PORT, WC_EDIT, "", kEdit | ES_NUMBER, 170, 32, 50, 12 },
    { -1, WC_STATIC, "User ID", kChild, 4, 49, 67, 8 },
    { IDC_IPCAM_USER_ID, WC_EDIT, "", kEdit, 73, 47, 100, 12 },
    { -1, WC_STATIC, "Password", kChild, 4, 64, 67, 8 },
    { IDC_IPCAM_PASSWORD, WC_EDIT, "", kEdit | ES_PASSWORD, 73, 62, 100, 12 },
    { IDC_IPCAM_BANDWIDTH_LABEL, WC_STATIC, "Max Band Width", kChild, 4, 79, 67, 8 },
    { IDC_IPCAM_BANDWIDTH, WC_COMBOBOX, "", kList, 73, 77, 50, 80 },
    { IDC_IPCAM_ACCESS_TOKEN, WC_EDIT, "", kEdit, 185, 77, 40, 12 },
};

// 260 by 95 holds the widest control, the address edit, which ends at 73 + 182 = 255.
const DialogTemplate kTemplates[] = {
    { IDD_IP_CAMERA, "", kPane, 0, 0, 260, 95, kIpCamera },
};

} // namespace

const std::span<const DialogTemplate> kIpCameraDlgTemplates = kTemplates;
