/*
 * Resets a device's flash settings to their defaults through the config session, asking the user
 * first. It reboots the device only when its ports are not the defaults and a reboot question was
 * given and answered yes. SystemFlashResetTexts builds the system page's prompts.
 * ResetFlashToDefaults shows them, sends the reset, orders the done message around the reboot,
 * clears the current device's lookup data and stores the default config port.
 */
#include "pages/common/FlashReset.h"

#include "device/CurrentDevice.h"
#include "device/DeviceFamily.h"
#include "link/MaintenanceBlocks.h"
#include "pages/common/PortStore.h"
#include "platform/base/Services.h"
#include "platform/ui/Wnd.h"
#include "resources/setup/Resource.h"

#include <cstring>
#include <memory>

namespace
{

// The pause, under a wait cursor, before a done message that follows the reboot step.
constexpr DWORD kSettleMs = 1000;

} // namespace

FlashResetTexts SystemFlashResetTexts()
{
    FlashResetTexts texts;
    const uint32_t family = g_CurrentDevice.dwFamily;
    // Every device is asked first, a recorder as its reboot is; a recorder
    // or a streaming server never reboots for the reset.
    texts.askDefaultPorts = LoadText(IDS_FLASH_RESET_ASK);
    if (family != DEVICE_FAMILY_DVR && family != DEVICE_FAMILY_STREAM_SERVER)
        texts.askOtherPorts = LoadText(IDS_FLASH_RESET_REBOOT_ASK);
    texts.failed = LoadText(IDS_FLASH_RESET_FAILED);
    texts.done = LoadText(IDS_FLASH_RESET_DONE);
    texts.clearLookup = true;
    texts.reboot = SystemRebootTexts(FALSE);
    return texts;
}

BOOL ResetFlashToDefaults(
    CConfigSession& session, IConfigPageHost* pHost, CWnd* pParent, const FlashResetTexts& texts)
{
    bool reboot = false;
    // An empty question skips asking. Without a reboot question, the default-ports question is
    // asked even when the ports are not the defaults.
    if (!HasDefaultPorts() && !texts.askOtherPorts.IsEmpty()) {
        if (AfxMessageBox(texts.askOtherPorts, MB_YESNO) != IDYES)
            return FALSE;
        reboot = true;
    } else if (!texts.askDefaultPorts.IsEmpty() && AfxMessageBox(texts.askDefaultPorts, MB_YESNO) != IDYES) {
        return FALSE;
    }

    auto reply = std::make_unique<ConfigReply>();
    // A failed reset shows the failure text and skips the reboot, the lookup clearing and the port
    // store.
    if (session.Request(RESET_FLASH, {}, nullptr, *reply) != CONFIG_DONE) {
        AfxMessageBox(texts.failed);
        return FALSE;
    }
    if (texts.doneBeforeReboot)
        AfxMessageBox(texts.done);
    if (reboot)
        RebootDevice(session, pHost, pParent, texts.reboot);
    // A done message not shown earlier waits one second after the reset, or after the reboot when
    // there is one.
    if (!texts.doneBeforeReboot) {
        {
            CWaitCursor wait;
            Sleep(kSettleMs);
        }
        AfxMessageBox(texts.done);
    }

    if (texts.clearLookup) {
        g_CurrentDevice.bLookup = 0;
        std::memset(g_CurrentDevice.szLookupHost, 0, sizeof g_CurrentDevice.szLookupHost);
        std::memset(g_CurrentDevice.dwLookup, 0, sizeof g_CurrentDevice.dwLookup);
        if (pHost)
            pHost->UpdateSelectedDevice();
    }
    // Runs after every successful reset, after any reboot.
    StoreDevicePorts(session, pHost, DEFAULT_CONFIG_PORT);
    return TRUE;
}
