// Two people administer one recorder: while a person has a page open,
// another program changes records on the recorder. The person's Apply
// writes only what the person changed, so the other change survives, also
// inside a record that carries both (the account table, the relay times).
#include "AppPersonFixture.h"

#include "link/AccountBlocks.h"
#include "link/AlarmBlocks.h"
#include "link/AlarmSourceBlocks.h"
#include "link/ConfigSession.h"
#include "pages/Page14DVRInput.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

// Another program on the recorder, with a session of its own.
class OtherAdministrator
{
public:
    template <class Fields> Fields Read(const ConfigGet<Fields>& get)
    {
        Fields fields {};
        EXPECT_EQ(m_session.Request(get, {}, &fields, m_reply), CONFIG_DONE);
        return fields;
    }
    CFG_MOTION ReadMotion(int camera)
    {
        CFG_MOTION motion {};
        EXPECT_EQ(m_session.Request(GET_MOTION, { uint8_t(camera) }, &motion, m_reply), CONFIG_DONE);
        return motion;
    }
    template <class Params> void Write(const ConfigSet<Params>& set, const Params& params)
    {
        EXPECT_EQ(m_session.Request(set, params, nullptr, m_reply), CONFIG_DONE);
    }

private:
    CConfigSession m_session;
    ConfigReply m_reply {};
};

struct TwoAdminCase {
    const char* name;
    int recorderClass;
    SheetSlot slot;
    // The other program's change, made after the page read the recorder.
    std::function<void(OtherAdministrator&)> other;
    // What the person does on the page, by mouse.
    std::function<void(class AppTwoAdministratorsTest&, CConfigPage*)> person;
    // Both changes on the recorder afterwards.
    std::function<void(OtherAdministrator&)> check;
    std::vector<uint16_t> asked; // what the Apply sent
};

class AppTwoAdministratorsTest : public AppPersonTest, public ::testing::WithParamInterface<TwoAdminCase>
{
public:
    using AppPersonTest::ClickControl;
    using AppPersonTest::ClickListRow;
    using AppPersonTest::PickEntry;

protected:
    // The requests the recorder took since the log was last cleared.
    std::vector<uint16_t> Asked()
    {
        std::vector<uint16_t> commands;
        for (const sim::Exchange& exchange : Server(m_recorder).Log())
            commands.push_back(exchange.command);
        return commands;
    }
};

constexpr uint16_t kInUse = 0x8000;

const TwoAdminCase kCases[] = {
    // The other disables the operator (account 1) and takes camera 1 from
    // it; the person takes account 2 out of use.
    { "UserTable", 2, SLOT_UserDvr,
        [](OtherAdministrator& other) {
            CFG_RECORDER_USERS users = other.Read(GET_RECORDER_USERS);
            ASSERT_TRUE(users.users[1].rights & kInUse);
            ASSERT_TRUE(users.users[1].channels[7] & 1u);
            users.users[1].rights &= uint16_t(~kInUse);
            users.users[1].channels[7] &= uint8_t(~1u);
            other.Write(SET_RECORDER_USERS, users);
        },
        [](AppTwoAdministratorsTest& t, CConfigPage* page) { t.ClickControl(page, IDC_UDVR_ROW_USE + 2); },
        [](OtherAdministrator& other) {
            const CFG_RECORDER_USERS users = other.Read(GET_RECORDER_USERS);
            EXPECT_FALSE(users.users[1].rights & kInUse) << "the other's change came back";
            EXPECT_FALSE(users.users[1].channels[7] & 1u) << "the other's change came back";
            EXPECT_FALSE(users.users[2].rights & kInUse) << "the person's change";
        },
        { 0x0205, 0x0206 } }, // the table read again just before it is written
    // The other sets camera 3's motion to Low; the person sets camera 1's
    // to High.
    { "MotionOfAnotherCamera", 4, SLOT_DVRInput,
        [](OtherAdministrator& other) {
            CFG_MOTION motion = other.ReadMotion(2);
            motion.entry.bySensitivity = 1;
            other.Write(SET_MOTION, motion);
        },
        [](AppTwoAdministratorsTest& t, CConfigPage* page) {
            CWnd* motion = static_cast<CPage14DVRInput*>(page)->MotionPane();
            t.ClickListRow(motion, IDC_MOTION_CAMERAS, 1);
            t.PickEntry(motion, IDC_MOTION_SENSITIVITY, 3);
        },
        [](OtherAdministrator& other) {
            EXPECT_EQ(other.ReadMotion(2).entry.bySensitivity, 1) << "the other's change came back";
            EXPECT_EQ(other.ReadMotion(0).entry.bySensitivity, 3) << "the person's change";
        },
        { 0x0315 } },
    // The other sets relay 2's time to 30 s; the person sets relay 1's to
    // 20 s, in the same record.
    { "TimeOfAnotherRelay", 4, SLOT_DoutVelgar,
        [](OtherAdministrator& other) {
            CFG_RELAY_DURATIONS durations = other.Read(GET_RELAY_DURATIONS);
            durations.byRelays[1] = 30;
            other.Write(SET_RELAY_DURATIONS, durations);
        },
        [](AppTwoAdministratorsTest& t, CConfigPage* page) {
            t.PickEntry(page, IDC_ACTION_RELAY_TIME + 0, 5); // "20"
        },
        [](OtherAdministrator& other) {
            const CFG_RELAY_DURATIONS durations = other.Read(GET_RELAY_DURATIONS);
            EXPECT_EQ(durations.byRelays[0], 20) << "the person's change";
            EXPECT_EQ(durations.byRelays[1], 30) << "the other's change came back";
            EXPECT_EQ(durations.byRelays[3], 255) << "a relay nobody changed";
        },
        { 0x0316, 0x0317 } }, // the times read again just before they are written
};

TEST_P(AppTwoAdministratorsTest, ApplyLeavesWhatAnotherProgramChangedMeanwhile)
{
    const TwoAdminCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(LoginToRecorder(c.recorderClass));
    CConfigPage* page = OpenPage(c.slot);
    ASSERT_NE(page, nullptr);
    OtherAdministrator other;
    ASSERT_NO_FATAL_FAILURE(c.other(other));
    ASSERT_NO_FATAL_FAILURE(c.person(*this, page));
    Server(m_recorder).ClearLog();
    m_boxes.Clear();
    ClickControl(page, IDC_PAGE_APPLY);
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    EXPECT_EQ(Asked(), c.asked);
    c.check(other);

    // Nothing left to write: OK sends no set.
    Server(m_recorder).ClearLog();
    ClickControl(page, IDC_PAGE_OK);
    EXPECT_TRUE(Asked().empty());
    c.check(other);
}

INSTANTIATE_TEST_SUITE_P(Pages, AppTwoAdministratorsTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<TwoAdminCase>& info) { return std::string(info.param.name); });

} // namespace
