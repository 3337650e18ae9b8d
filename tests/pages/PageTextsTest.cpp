// Every page of every device's sheet shows the whole text of each of its
// controls where the page puts them, in each device's layout; a picture of
// each page is kept under the build folder for a look.
#include "tests/pages/PageFixture.h"
#include "tests/platform/GridTextsFit.h"

#include "pages/SheetAssembly.h"
#include "pages/SheetFactory.h"
#include "resources/setup/Resource.h"
#include "tests/platform/ScriptedDialogRunner.h"

#include <QPushButton>

#include <cstdio>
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
    // The shown, enabled push buttons of the page, in creation order.
    std::vector<std::pair<int, std::string>> Buttons() const
    {
        std::vector<std::pair<int, std::string>> found;
        for (QPushButton* button : page->GetWidget()->findChildren<QPushButton*>()) {
            const QVariant owner = button->property("platformWnd");
            if (!owner.isValid() || !button->isVisibleTo(page->GetWidget()) || !button->isEnabled())
                continue;
            const int id = reinterpret_cast<CWnd*>(owner.value<quintptr>())->GetDlgCtrlID();
            found.emplace_back(id, button->text().toStdString());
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
        for (const auto& [id, text] : Buttons()) {
            if (Acts(id))
                continue;
            ScriptedDialogRunner runner([&, text = text](CDialog* dlg) {
                const std::string shown = name + "-" + text;
                ExpectTextsFit(dlg, shown);
                SavePicture(("texts-" + shown + ".png").c_str(), dlg);
                dlg->EndDialog(IDCANCEL);
            });
            ScopedService<IModalDialogRunner> scope(&runner);
            std::printf("[ clicks   ] %s: %s\n", name.c_str(), text.c_str());
            Click(id);
        }
        TakeMessages();
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, PageTexts, ::testing::ValuesIn(kDevices),
    [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

} // namespace
