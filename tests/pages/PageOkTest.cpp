// OK without an edit, page by page: nothing is written, also on the pages
// whose OK goes through every group they read (they send only what
// differs from what they read), and the device holds what it held.
#include "pages/SheetAssembly.h"
#include "tests/pages/PageFixture.h"

#include <map>
#include <ostream>
#include <utility>
#include <vector>

namespace
{

using Counts = std::map<uint16_t, int>;
using Held = std::vector<std::pair<uint16_t, uint32_t>>; // get command, key

struct OkCase {
    SheetSlot slot;
    int recorderClass;
    Counts written; // request: how many times OK sent it
    Held unchanged; // what the device holds before and after OK
};

void PrintTo(const OkCase& c, std::ostream* os)
{
    *os << SlotClassName(c.slot);
}

Held Keys(uint16_t get, uint32_t n)
{
    Held held;
    for (uint32_t key = 0; key < n; ++key)
        held.push_back({ get, key });
    return held;
}

Held Join(Held a, const Held& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const OkCase kCases[] = {
    { SLOT_UserDvr, 2, {}, { { 0x0205, 0 } } },
    { SLOT_Miscell, 2, {}, Keys(0x0310, 3) },
    { SLOT_DeviceDVR, 2, {}, {} },
    { SLOT_DioDVR, 2, {}, { { 0x070A, 0 } } },
    { SLOT_DoutVelgar, 4, {},
        Join(
            Keys(0x0710, 4), { { 0x0712, 0 }, { 0x0714, 0 }, { 0x0316, 0 }, { 0x0318, 0 }, { 0x031A, 0 } }) },
    { SLOT_DVRInput, 4, {},
        Join({ { 0x0312, 0 } }, Keys(0x0314, 12)) }, // its twelve analogue cameras, no more
    { SLOT_Ptz, 2, {}, { { 0x0324, 0 }, { 0x0326, 0 } } },
    { SLOT_Event, 2, {}, Keys(0x0708, 4) },
    { SLOT_ScheduleZone, 2, {}, { { 0x010D, 0 } } },
    { SLOT_Profiles, 2, {}, { { 0x010D, 0 }, { 0x0340, 0 } } },
    { SLOT_ScheduleDvrSorvak, 2, {}, Keys(0x071A, 4) },
    // OK applies only a change.
    { SLOT_CamInfo, 2, {}, {} },
    { SLOT_System, 2, {}, {} },
    { SLOT_Network, 2, {}, {} },
    { SLOT_ChannelDVR, 2, {}, {} },
    { SLOT_HddDVR, 2, {}, {} },
    { SLOT_ScheduleDVR, 2, {}, {} },
    { SLOT_NormalRec, 4, {}, {} },
    { SLOT_AlarmRec, 4, {}, {} },
    { SLOT_Security, 2, {}, {} },
    { SLOT_HddDvrSorvak, 2, {}, {} },
    { SLOT_Log, 2, {}, {} },
};

class PageOkTest : public PageTest, public ::testing::WithParamInterface<OkCase>
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        Profile(4, GetParam().recorderClass);
        StartDevice();
    }
    std::vector<sim::Bytes> Holding() const
    {
        std::vector<sim::Bytes> held;
        for (auto [get, key] : GetParam().unchanged)
            held.push_back(const_cast<PageOkTest*>(this)->Server().Store().Stored(get, key));
        return held;
    }
    Counts Written()
    {
        Counts counts;
        for (const sim::Exchange& e : Server().Log())
            ++counts[e.command];
        return counts;
    }
};

TEST_P(PageOkTest, OkWithoutAnEditWritesNothing)
{
    ASSERT_NE(ShowSlotPage(GetParam().slot), nullptr);
    ASSERT_FALSE(Enabled(IDC_PAGE_APPLY));
    const std::vector<sim::Bytes> before = Holding();
    ClearSent();
    Click(IDC_PAGE_OK);
    EXPECT_EQ(Written(), GetParam().written);
    EXPECT_EQ(Holding(), before) << "the device holds what it held";
    EXPECT_TRUE(TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Pages, PageOkTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<OkCase>& info) { return std::string(SlotClassName(info.param.slot)); });

} // namespace
