// The recorder's camera page: the camera list, the shown camera's switch,
// name and picture values; its panes and live picture are placed by the page.
#include "resources/setup/dialogs/DialogParts.h"

#include "platform/ui/Controls.h"

namespace
{

// Group box style for the Camera, Information, Camera Setup and Live Video frames.
constexpr uint32_t kGroup = kChild | BS_GROUPBOX;
// Auto check box, used for the shown camera's On switch.
constexpr uint32_t kCheck = kButton | BS_AUTOCHECKBOX;
// Drop-down list style for the AGC combo; its height of 40 sets the size of the opened list.
constexpr uint32_t kList = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// Trackbar style: a child with a tab stop and no TBS_ flags, so the trackbars use the default
// horizontal layout.
constexpr uint32_t kSlider = kChild | WS_TABSTOP;

// Camera Setup and Live Video are empty group boxes, frames for what the page places inside them.
// The Gain trackbar and the AGC combo share 135,254 and the width 80, so at most one can be seen
// clearly at once. The brightness and gain rows sit under the Live Video frame, which ends at 105
// + 130 = 235.
const DialogControl kChannelDvr[] = {
    { IDC_CAMDVR_CAMERA_GROUP, WC_BUTTON, "Camera", kGroup, 9, 7, 52, 270 },
    { IDC_CAMDVR_LIST, WC_LISTBOX, "", kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 15, 18, 39,
        250 },
    { IDC_CAMDVR_INFO_GROUP, WC_BUTTON, "Information", kGroup, 66, 7, 281, 270 },
    { IDC_CAMDVR_ON, WC_BUTTON, "On", kCheck, 78, 24, 37, 10 },
    { IDC_CAMDVR_NAME_LABEL, WC_STATIC, "Name", kChild, 117, 24, 24, 8 },
    { IDC_CAMDVR_NAME, WC_EDIT, "", kEdit, 142, 21, 85, 14 },
    { IDC_CAMDVR_SOURCE_GROUP, WC_BUTTON, "Camera Setup", kGroup, 77, 37, 269, 64 },
    { IDC_CAMDVR_VIDEO_GROUP, WC_BUTTON, "Live Video", kGroup, 77, 105, 269, 130 },
    { IDC_CAMDVR_BRIGHTNESS_LABEL, WC_STATIC, "Brightness", kChild, 83, 243, 45, 8 },
    { IDC_CAMDVR_BRIGHTNESS, TRACKBAR_CLASS, "", kSlider, 135, 242, 80, 12 },
    { IDC_CAMDVR_CONTRAST_LABEL, WC_STATIC, "Contrast", kChild, 223, 243, 40, 8 },
    { IDC_CAMDVR_CONTRAST, TRACKBAR_CLASS, "", kSlider, 265, 242, 75, 12 },
    { IDC_CAMDVR_GAIN_LABEL, WC_STATIC, "Gain", kChild, 83, 256, 45, 8 },
    { IDC_CAMDVR_GAIN, TRACKBAR_CLASS, "", kSlider, 135, 254, 80, 12 },
    { IDC_CAMDVR_AGC, WC_COMBOBOX, "", kList, 135, 254, 80, 40 },
    { IDC_PAGE_OK, WC_BUTTON, "OK", kButton, 203, 305, 47, 15 },
    { IDC_PAGE_CANCEL, WC_BUTTON, "Cancel", kButton, 253, 305, 47, 15 },
    { IDC_PAGE_APPLY, WC_BUTTON, "Apply", kButton, 303, 305, 47, 15 },
};

// 330 high, less than the 400 of the other pages; the OK row at 305 plus its height of 15 ends at
// 320, inside that height.
const DialogTemplate kTemplates[] = {
    { IDD_PAGE5_CHANNEL_DVR, "Camera", kPage, 0, 0, 360, 330, kChannelDvr },
};

} // namespace

const std::span<const DialogTemplate> kPage5ChannelDVRTemplates = kTemplates;
