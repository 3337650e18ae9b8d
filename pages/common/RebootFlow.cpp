/*
 * Builds the texts of a reboot for the device's family, then asks, sends the reboot request and
 * waits in a modal dialog for the device to come back, telling the outcome in a message box.
 */
#include "pages/common/RebootFlow.h"

#include "device/CurrentDevice.h"
#include "device/DeviceFamily.h"
#include "link/MaintenanceBlocks.h"
#include "pages/RebootWaitDlg.h"
#include "platform/base/Services.h"
#include "resources/setup/Resource.h"

#include <memory>

RebootTexts SystemRebootTexts(BOOL bAsk)
{
    const bool dvr = g_CurrentDevice.dwFamily == DEVICE_FAMILY_DVR;
    RebootTexts texts;
    // Without bAsk the question stays empty, so RebootDevice reboots without asking.
    if (bAsk)
        texts.question = LoadText(dvr ? IDS_REBOOT_DVR_ASK : IDS_REBOOT_CAMERA_ASK);
    texts.booted = LoadText(dvr ? IDS_DVR_BOOTED : IDS_CAMERA_BOOTED);
    texts.failed = LoadText(IDS_BOOTING_FAILED);
    return texts;
}

BOOL RebootDevice(CConfigSession& session, IConfigPageHost* pHost, CWnd* pParent, const RebootTexts& texts)
{
    if (!texts.question.IsEmpty() && AfxMessageBox(texts.question, MB_YESNO) != IDYES)
        return FALSE;

    CRebootWaitDlg wait(pParent);
    wait.SetHost(pHost);
    wait.SetDeviceAddress(session.ResolveDeviceAddress(TRUE));

    auto reply = std::make_unique<ConfigReply>();
    if (session.Request(REBOOT_DEVICE, {}, nullptr, *reply) != CONFIG_DONE) {
        AfxMessageBox(texts.failed);
        return FALSE;
    }
    // If the wait dialog closes other than with IDOK, the result is FALSE and no message is shown;
    // with IDOK, the dialog's m_bReturned chooses the booted or failed text and is the result.
    BOOL returned = FALSE;
    if (wait.DoModal() == IDOK) {
        returned = wait.m_bReturned;
        AfxMessageBox(returned ? texts.booted : texts.failed);
    }
    return returned;
}
