// The About box.
#include "resources/setup/dialogs/DialogParts.h"

namespace
{

// SS_ICON takes the static's text as an icon resource name, here number 128 in '#' form. The four
// numbers after each style are left, top, width and height.
const DialogControl kAbout[] = {
    { IDC_STATIC, WC_STATIC, "#128", WS_CHILD | WS_VISIBLE | SS_ICON, 11, 17, 20, 20 },
    { IDC_STATIC, WC_STATIC, "Pellmoor Tarnwick Version 1.3.6.0", WS_CHILD | WS_VISIBLE, 40, 10, 150, 8 },
    { IDOK, WC_BUTTON, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 194, 7, 50,
        14 },
};

const DialogTemplate kTemplates[] = {
    { IDD_ABOUTBOX, "About Pellmoor Tarnwick", kModal, 0, 0, 251, 55, kAbout },
};

} // namespace

const std::span<const DialogTemplate> kAboutDlgTemplates = kTemplates;
