// The content editor: a stream content's name, preset, video values and
// audio type. The dialog lays out its simple and advanced views itself.
#include "resources/setup/dialogs/DialogParts.h"

namespace
{

// Edit that accepts only digit keystrokes through ES_NUMBER, so a minus sign or decimal point
// can't be typed into it.
constexpr uint32_t kNumber = kEdit | ES_NUMBER;

// Each numeric value is a label, an edit and a spin placed flush at the edit's right edge. For
// example, the bitrate edit spans 83 to 130 and its spin starts at 130, and the packet-size edit
// spans 83 to 120 with its spin at 120. kUpDown writes its position into a buddy as an integer but
// has no auto-buddy style, so the template makes no pairing. The AMR bitrate combo, the second
// Media Type label and the video type edit lack WS_VISIBLE and start hidden, at y 148 and 163.
// They lie beside and below the visible audio Media Type label and combo at y 150 and 148.
const DialogControl kContent[] = {
    { IDC_STATIC, WC_STATIC, "Name", kChild, 20, 5, 40, 9 },
    { IDC_CONTENT_NAME, WC_EDIT, "", kEdit, 83, 3, 177, 13 },
    { IDC_STATIC, WC_STATIC, "Default Setting", kChild, 20, 17, 62, 9 },
    { IDC_CONTENT_PRESET, WC_COMBOBOX, "", kDropList, 83, 15, 100, 80 },
    { IDC_CONTENT_VIDEO_GROUP, WC_BUTTON, "Video", kGroupBox, 10, 40, 263, 91 },
    { IDC_CONTENT_RESOLUTION_LABEL, WC_STATIC, "Resolution", kChild, 20, 55, 53, 9 },
    { IDC_CONTENT_RESOLUTION, WC_COMBOBOX, "", kDropList, 83, 53, 60, 60 },
    { IDC_CONTENT_BITRATE_LABEL, WC_STATIC, "Bitrate", kChild, 20, 71, 53, 9 },
    { IDC_CONTENT_BITRATE, WC_EDIT, "", kNumber, 83, 69, 47, 13 },
    { IDC_CONTENT_BITRATE_SPIN, UPDOWN_CLASS, "", kUpDown, 130, 69, 10, 13 },
    { IDC_CONTENT_BPS, WC_STATIC, "bps", kChild, 143, 71, 20, 9 },
    { IDC_CONTENT_ADVANCED, WC_BUTTON, "Advanced", kButton, 200, 69, 60, 13 },
    { IDC_CONTENT_PACKET_SIZE_LABEL, WC_STATIC, "Packet Size", kChild, 20, 85, 53, 9 },
    { IDC_CONTENT_PACKET_SIZE, WC_EDIT, "", kNumber, 83, 85, 37, 13 },
    { IDC_CONTENT_PACKET_SIZE_SPIN, UPDOWN_CLASS, "", kUpDown, 120, 85, 10, 13 },
    { IDC_CONTENT_INTRA_PERCENT_LABEL, WC_STATIC, "Intra Percent", kChild, 143, 85, 53, 9 },
    { IDC_CONTENT_INTRA_PERCENT, WC_EDIT, "", kNumber, 211, 85, 37, 13 },
    { IDC_CONTENT_INTRA_PERCENT_SPIN, UPDOWN_CLASS, "", kUpDown, 248, 85, 10, 13 },
    { IDC_CONTENT_MIN_Q_LABEL, WC_STATIC, "Min. Q", kChild, 20, 100, 53, 9 },
    { IDC_CONTENT_MIN_Q, WC_EDIT, "", kNumber, 83, 100, 37, 13 },
    { IDC_CONTENT_MIN_Q_SPIN, UPDOWN_CLASS, "", kUpDown, 120, 100, 10, 13 },
    { IDC_CONTENT_MAX_Q_LABEL, WC_STATIC, "Max. Q", kChild, 143, 100, 53, 9 },
    { IDC_CONTENT_MAX_Q, WC_EDIT, "", kNumber, 211, 100, 37, 13 },
    { IDC_CONTENT_MAX_Q_SPIN, UPDOWN_CLASS, "", kUpDown, 248, 100, 10, 13 },
    { IDC_CONTENT_INTRA_PERIOD_LABEL, WC_STATIC, "Intra Period", kChild, 20, 115, 53, 9 },
    { IDC_CONTENT_INTRA_PERIOD, WC_EDIT, "", kNumber, 83, 115, 37, 13 },
    { IDC_CONTENT_INTRA_PERIOD_SPIN, UPDOWN_CLASS, "", kUpDown, 120, 115, 10, 13 },
    { IDC_CONTENT_SCENE_THRESHOLD_LABEL, WC_STATIC, "Scene Threshold", kChild, 143, 115, 67, 9 },
    { IDC_CONTENT_SCENE_THRESHOLD, WC_EDIT, "", kNumber, 211, 115, 37, 13 },
    { IDC_CONTENT_SCENE_THRESHOLD_SPIN, UPDOWN_CLASS, "", kUpDown, 248, 115, 10, 13 },
    { IDC_CONTENT_AUDIO_GROUP, WC_BUTTON, "Audio", kGroupBox, 10, 136, 263, 42 },
    { IDC_CONTENT_AUDIO_TYPE_LABEL, WC_STATIC, "Media Type", kChild, 20, 150, 53, 9 },
    { IDC_CONTENT_AUDIO_TYPE, WC_COMBOBOX, "", kDropList, 83, 148, 80, 60 },
    { IDC_CONTENT_AMR_BITRATE, WC_COMBOBOX, "", WS_CHILD | WS_TABSTOP | CBS_DROPDOWNLIST, 173, 148, 60, 80 },
    { IDC_CONTENT_MEDIA_TYPE_LABEL, WC_STATIC, "Media Type", WS_CHILD, 20, 163, 53, 9 },
    { IDC_CONTENT_VIDEO_TYPE, WC_EDIT, "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 83, 163, 60, 13 },
    { IDOK, WC_BUTTON, "OK", kOk, 67, 183, 67, 15 },
    { IDCANCEL, WC_BUTTON, "Cancel", kButton, 153, 183, 67, 15 },
};

// Modal, 287 by 202; OK and Cancel at y 183 lie below the audio group, which ends at 178.
const DialogTemplate kTemplates[] = {
    { IDD_CONTENT, "Content", kModal, 0, 0, 287, 202, kContent },
};

} // namespace

const std::span<const DialogTemplate> kContentDlgTemplates = kTemplates;
