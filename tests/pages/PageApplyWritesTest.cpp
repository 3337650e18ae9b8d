// One control changed by a person and applied, on every page of every kind
// of device whose settings were drawn from a random generator: the device
// then holds what it held but for the bytes of that control's setting.
#include "tests/pages/PageWritesTable.h"

#include "codecs/ByteOrder.h"

#include <algorithm>

namespace
{

constexpr uint16_t kSetClock = 0x0107;

using PageApplyWritesTest = PageWritesTest;

// The Security page's answer to a range box turned on where the device holds
// that range backwards (its start above its end) is the range's message, and
// nothing written: a range the person sets is checked, whoever typed its
// addresses. Gives that message when `box` turned such a range on.
std::string BackwardsRangeTurnedOn(CWnd* page, const QCheckBox* box, const sim::StoreState& before)
{
    const auto held = before.values.find({ 0x0501, 0 });
    if (held == before.values.end() || held->second.size() < 160 || !box->isChecked())
        return {};
    const auto word = [&](size_t at) {
        const sim::Bytes& b = held->second;
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
    };
    for (int r = 0; r < 10; ++r) {
        CWnd* check = page->GetDlgItem(IDC_SECURITY_RANGE_FIRST + 3 * r);
        if (!check || check->GetWidget() != box || word(44 + 12 * size_t(r)) <= word(48 + 12 * size_t(r)))
            continue;
        CString name, message;
        name.LoadString(IDS_RANGE_FIRST + r);
        message.LoadString(IDS_RANGE_INVALID);
        return std::string((name + " " + message).GetString());
    }
    return {};
}

TEST_P(PageApplyWritesTest, ApplyChangesOnlyTheControlThePersonChanged)
{
    ASSERT_NE(ShowSlotPage(GetParam().slot), nullptr);
    ShowHostForPerson();
    const std::vector<QCheckBox*> boxes = Reachable();
    // A page without a box a person can reach has nothing to change here.
    if (boxes.empty())
        return;
    // Which box the seed says, so that the seeds of a run try several.
    QCheckBox* box = boxes[GetParam().seed % boxes.size()];
    const std::string name = box->text().toStdString();
    const sim::StoreState before = Server().Store().Snapshot();
    ClearSent();
    person::ClickWidget(box);
    PumpWaitingMessages();
    TakeMessages();
    // A box that changes no setting (a view of the page) leaves Apply off.
    if (!Enabled(IDC_PAGE_APPLY))
        return;
    ClickAsPerson(IDC_PAGE_APPLY);
    const std::vector<std::string> messages = TakeMessages();
    std::string told;
    for (const std::string& box : messages)
        told += "\n  box: " + box;
    const sim::StoreState after = Server().Store().Snapshot();
    std::vector<Change> changes = Changes(before, after);
    std::erase_if(changes, [](const Change& c) {
        return c.get && IsFollowingRecord(GetParam().slot, GetParam().kind.family, c.get);
    });
    if (SetsDeviceClock(GetParam().slot)) {
        EXPECT_TRUE(changes.empty()) << "\"" << name << "\" changed" << Describe(changes) << told;
        const std::vector<sim::Exchange> set = Sent(kSetClock);
        ASSERT_EQ(set.size(), 1u) << "\"" << name << "\" was applied, and the clock not set" << told;
        ASSERT_EQ(set[0].params.size(), 8u);
        EXPECT_EQ(set[0].status, 0);
        WireReader fields(set[0].params.data(), set[0].params.size());
        const int64_t time = fields.I32();
        EXPECT_NE(time, kStillDeviceClock) << "the computer's time";
        EXPECT_EQ(after.clock.Utc(), time);
        EXPECT_EQ(after.clock.offset, fields.I32()) << "the zone the box chose";
        return;
    }
    if (GetParam().slot == SLOT_Security && changes.empty()) {
        const std::string refusal = BackwardsRangeTurnedOn(page, box, before);
        if (!refusal.empty() && messages == std::vector<std::string> { refusal })
            return;
    }
    // One record, and in it one field: the bytes of the box's setting.
    ASSERT_LE(changes.size(), 1u) << "\"" << name << "\" changed" << Describe(changes) << told;
    ASSERT_EQ(changes.size(), 1u) << "\"" << name << "\" was applied, and nothing changed" << told;
    const Change& c = changes.front();
    ASSERT_EQ(c.before.size(), c.after.size()) << Describe(changes);
    size_t first = c.before.size(), last = 0;
    for (size_t i = 0; i < c.before.size(); ++i) {
        if (c.before[i] != c.after[i]) {
            first = std::min(first, i);
            last = i;
        }
    }
    EXPECT_LT(last - first, 4u) << "\"" << name << "\" changed more than its field" << Describe(changes)
                                << told;
    const std::vector<std::string> refused = Refused();
    EXPECT_TRUE(refused.empty()) << refused.front();
}

INSTANTIATE_TEST_SUITE_P(Pages, PageApplyWritesTest, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
