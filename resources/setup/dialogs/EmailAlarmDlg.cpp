// The connectivity page's alarm notification pane.
#include "resources/setup/dialogs/DialogParts.h"

#include "platform/ui/SpinButtonCtrl.h"

namespace
{

// Auto check box built on the shared button style, used for the pane's two on/off switches, Status
// On and PSTN Dial Out.
constexpr uint32_t kCheck = kButton | BS_AUTOCHECKBOX;

// The recipient, SMTP and image rows step about 17 down, with their edits starting at x 83. The
// image count edit takes digits only (ES_NUMBER). Its spin sits at x 108, which is 83 + 25,
// exactly where the image edit ends on the same row.
const DialogControl kEmail[] = {
    { IDC_EMAIL_STATUS, WC_BUTTON, "Status On", kCheck, 2, 0, 80, 10 },
    { IDC_STATIC, WC_STATIC, "Recipient Address", kChild, 2, 17, 73, 8 },
    { IDC_EMAIL_RECIPIENT, WC_EDIT, "", kEdit, 83, 15, 191, 12 },
    { IDC_STATIC, WC_STATIC, "SMTP Address", kChild, 2, 34, 70, 8 },
    { IDC_EMAIL_SMTP, WC_EDIT, "", kEdit, 83, 32, 191, 12 },
    { IDC_STATIC, WC_STATIC, "Image Attatchment", kChild, 2, 52, 79, 8 },
    { IDC_EMAIL_IMAGES, WC_EDIT, "", kEdit | ES_NUMBER, 83, 50, 25, 12 },
    { IDC_NET_REG_SPIN, UPDOWN_CLASS, "", kChild, 108, 50, 10, 12 },
    { IDC_EMAIL_PSTN, WC_BUTTON, "PSTN Dial Out", kCheck, 2, 73, 80, 10 },
};

// Plain WS_CHILD, so the pane is drawn inside its host page rather than standing as its own
// window; 325 by 246.
const DialogTemplate kTemplates[] = {
    { IDD_EMAIL_ALARM, "", WS_CHILD, 0, 0, 325, 246, kEmail },
};

} // namespace

const std::span<const DialogTemplate> kEmailAlarmDlgTemplates = kTemplates;
