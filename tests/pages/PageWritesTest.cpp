// What every page writes, on every kind of device, when the device holds
// values no test chose: the simulated device's settings are drawn from a
// random generator (numbers over their whole width, values no list offers,
// unknown bits set, texts of full length; the seed is in the case's name).
// OK without an edit leaves every byte the device held as it was; one
// control changed by a person and applied changes the bytes of that control
// and nothing else. The pages are those the sheet assembly gives each kind
// of device, and those no kind is given on a recorder, so a page added
// later is in the table without a word here.
#include "tests/pages/PageWritesTable.h"

namespace
{

using PageOkWritesTest = PageWritesTest;

TEST_P(PageOkWritesTest, OkWithoutAnEditChangesNoByteTheDeviceHeld)
{
    ASSERT_NE(ShowSlotPage(GetParam().slot), nullptr);
    const sim::StoreState before = Server().Store().Snapshot();
    ClearSent();
    ClickAsPerson(IDC_PAGE_OK);
    const std::vector<Change> changes = Changes(before, Server().Store().Snapshot());
    EXPECT_TRUE(changes.empty()) << Describe(changes);
    const std::vector<std::string> refused = Refused();
    EXPECT_TRUE(refused.empty()) << refused.front();
}

INSTANTIATE_TEST_SUITE_P(Pages, PageOkWritesTest, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
