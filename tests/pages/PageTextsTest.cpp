// Every page of every device's sheet shows the whole text of each of its
// controls where the page puts them, in each device's layout; a picture of
// each page is kept under the build folder for a look.
#include "tests/pages/PageFixture.h"
#include "tests/support/GridTextsFit.h"

#include "pages/SheetAssembly.h"
#include "pages/SheetFactory.h"
#include "resources/setup/Resource.h"
#include "tests/support/ScriptedDialogRunner.h"

#include <QPushButton>

#include <string>

namespace
{

struct Device {
    const char* name;
    uint32_t family;
    int recorderClass;
    const char* firmware; // null: the profile's own
};

std::ostream& operator<<(std::ostream& out, const Device& device)
{
    return out << device.name;
}

// The cameras of each family (with the firmware that adds the PTZ page and
// with the oldest layout where one differs) and each recorder class.
const Device kDevices[] = {
    { "camera0", 0, -1, nullptr },
    { "camera0_ptz", 0, -1, "2.4.2.1" },
    { "camera1", 1, -1, nullptr },
    { "camera1_old", 1, -1, "1.9.9" },
    { "camera2", 2, -1, nullptr },
    { "camera3", 3, -1, nullptr },
    { "recorder0", 4, 0, nullptr },
    { "recorder1", 4, 1, nullptr },
    { "recorder2", 4, 2, nullptr },
    { "recorder3", 4, 3, nullptr },
    { "recorder4", 4, 4, nullptr },
};

class PageTexts : public PageTest, public ::testing::WithParamInterface<Device>
{
protected:
    struct Button {
        CWnd* parent; // the page or a pane of it
        int id;
        std::string text;
    };
    // The shown, enabled push buttons of the page and its panes, in creation
    // order.
    std::vector<Button> Buttons() const
    {
        std::vector<Button> found;
        for (QPushButton* button : page->GetWidget()->findChildren<QPushButton*>()) {
            CWnd* wnd = texts_fit::WndOf(button);
            CWnd* parent = texts_fit::WndOf(button->parentWidget());
            if (!wnd || !parent || !button->isVisibleTo(page->GetWidget()) || !button->isEnabled())
                continue;
            found.push_back({ parent, wnd->GetDlgCtrlID(), button->text().toStdString() });
        }
        return found;
    }
};

// Buttons that end the page or act on the device at once (after a question
// whose default answer goes ahead).
bool Acts(int id)
{
    for (int acting :
        { IDC_PAGE_OK, IDC_PAGE_CANCEL, IDC_PAGE_APPLY, IDC_SYS_REBOOT, IDC_SYS_DEFAULTS, IDC_HDD_FORMAT })
        if (id == acting)
            return true;
    return false;
}

TEST_P(PageTexts, EveryPageShowsItsTextsWhole)
{
    const Device& device = GetParam();
    sim::DeviceProfile& profile = Profile(device.family, device.recorderClass);
    if (device.firmware)
        profile.version2 = device.firmware;
    StartDevice();
    const SheetAssembly assembly = AssembleSheet(SheetInputsForCurrentDevice(view.m_nFirmwareClass));
    ASSERT_FALSE(assembly.order.empty());
    for (SheetSlot slot : assembly.order) {
        const std::string name = std::string(device.name) + "-" + SlotClassName(slot);
        CConfigPage* made = CreateSheetPage(slot);
        if (!made)
            continue;
        ShowPage(std::unique_ptr<CConfigPage>(made));
        TakeMessages();
        ExpectTextsFit(page, name);
        SavePicture(("texts-" + name + ".png").c_str(), page);
        // The dialogs the page's buttons open, as they show.
        for (const Button& button : Buttons()) {
            if (Acts(button.id))
                continue;
            ScriptedDialogRunner runner([&](CDialog* dlg) {
                const std::string shown = name + "-" + button.text;
                ExpectTextsFit(dlg, shown);
                SavePicture(("texts-" + shown + ".png").c_str(), dlg);
                dlg->EndDialog(IDCANCEL);
            });
            ScopedService<IModalDialogRunner> scope(&runner);
            Click(button.id, button.parent);
        }
        TakeMessages();
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, PageTexts, ::testing::ValuesIn(kDevices),
    [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

} // namespace
