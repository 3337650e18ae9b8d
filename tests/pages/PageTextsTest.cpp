// Every page of every device's sheet shows the whole text of each of its
// controls where the page puts them, in each device's layout; a picture of
// each page is kept under the build folder for a look.
#include "tests/pages/PageFixture.h"
#include "tests/platform/GridTextsFit.h"

#include "pages/SheetAssembly.h"
#include "pages/SheetFactory.h"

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
};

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
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, PageTexts, ::testing::ValuesIn(kDevices),
    [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

} // namespace
