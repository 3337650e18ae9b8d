// The camera system page of the older camera firmware against the
// simulator: its clock, the computer's clock, the reset and the reboot.
#include "pages/Page2System2.h"
#include "device/CurrentDevice.h"
#include "pages/SheetFactory.h"
#include "pages/common/DeviceTime.h"
#include "pages/common/TimeZones.h"
#include "tests/pages/PageFixture.h"
#include "tests/support/PersonInput.h"

namespace
{

// 15 July 2026, 10:20:30 UTC: summer time in Berlin.
constexpr int64_t kSummer = 1784110830;

// Joins four bytes in big-endian order, starting at `at`, into one value. For example, bytes 00 00
// 0E 10 give 3600. The caller must make sure `b` holds at least at + 4 bytes.
uint32_t U32(const sim::Bytes& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

class Page2System2Test : public PageTest
{
protected:
    CPage2System2* Open(int64_t now = kSummer)
    {
        Profile(0).clock = [now] { return now; };
        StartDevice();
        EXPECT_EQ(view.FirmwareKind(), 3);
        return ShowPage<CPage2System2>();
    }
    // Reads the time picker's current value. The tests check only its time-of-day fields.
    SYSTEMTIME Picker(CPage2System2* page)
    {
        SYSTEMTIME st {};
        page->m_TimeCtrl.GetTime(&st);
        return st;
    }
};

TEST_F(Page2System2Test, ShowsTheCamerasOwnWallClockAndZone)
{
    CPage2System2* page = Open();
    EXPECT_EQ(Sent(0x0104).size(), 1u);
    EXPECT_EQ(Sent(0x0108).size(), 1u);
    // The device information leads with the camera's wall clock.
    EXPECT_EQ(Picker(page).wHour, 12);
    EXPECT_EQ(ComboSelection(IDC_SYS_ZONE), FindZoneOffsetEntry(3600));
    EXPECT_EQ(std::string(page->m_strDescription), "Lobby camera");
    EXPECT_TRUE(TakeMessages().empty());
    SavePicture("page2_system2.png");
}

TEST_F(Page2System2Test, TheComputersClockIsFollowedAndSentAsItsMoment)
{
    // The page takes its time from the IClock service while `useClock` lives. That lets the test
    // move the computer's clock forward by hand.
    ManualClock clock;
    ScopedService<IClock> useClock(&clock);
    clock.SetNow(kSummer);
    CPage2System2* page = Open();
    Click(IDC_SYS_CURRENT_TIME);
    EXPECT_TRUE(page->m_bFollowing);
    SYSTEMTIME local {};
    GetLocalTime(&local);
    EXPECT_EQ(Picker(page).wHour, local.wHour);
    EXPECT_EQ(Picker(page).wSecond, local.wSecond);
    EXPECT_EQ(ComboSelection(IDC_SYS_ZONE), FindZoneOffsetEntry(LocalUtcOffset()));
    // A second later the picker has moved on with the computer.
    clock.Advance(1000);
    // The predicate is never true, so this only runs the message loop for 50 ms. That gives the
    // page's timer a chance to move the picker.
    WaitFor([] { return false; }, 50);
    // The modulo covers the wrap: a local second of 59 becomes 0.
    EXPECT_EQ(Picker(page).wSecond, (local.wSecond + 1) % 60);

    ClearSent();
    Click(IDC_PAGE_APPLY);
    ASSERT_EQ(Sent(0x0107).size(), 1u);
    const sim::Bytes set = Sent(0x0107)[0].params;
    // The moment sent is kSummer + 1 because the clock advanced 1000 ms before the apply.
    EXPECT_EQ(int32_t(U32(set, 0)), int32_t(kSummer + 1));
    // The zone sent is the offset of the entry chosen for the computer's own UTC offset.
    EXPECT_EQ(int32_t(U32(set, 4)), g_TimeZoneOffsets[FindZoneOffsetEntry(LocalUtcOffset())].offset);
    EXPECT_FALSE(page->m_bFollowing);
    EXPECT_EQ(Checked(IDC_SYS_CURRENT_TIME), 0);
}

// The person changes only the zone, some seconds after the page read the
// camera: the camera's clock goes back as it stands then, on a computer of
// any zone, and only the zone moves.
TEST_F(Page2System2Test, AZoneChangedAloneLeavesTheCamerasClockAsItStands)
{
    ManualClock clock;
    ScopedService<IClock> useClock(&clock);
    clock.SetNow(kSummer);
    Open();
    ShowHostForPerson();
    // Seven seconds pass between reading the camera and the apply.
    clock.Advance(7000);
    const int before = ComboSelection(IDC_SYS_ZONE);
    ClickAsPerson(IDC_SYS_ZONE);
    person::Key(Qt::Key_Down);
    person::Key(Qt::Key_Return);
    ASSERT_NE(ComboSelection(IDC_SYS_ZONE), before);
    ClearSent();
    ClickAsPerson(IDC_PAGE_APPLY);
    ASSERT_EQ(Sent(0x0107).size(), 1u);
    const sim::Bytes set = Sent(0x0107)[0].params;
    // The simulated camera's clock stands still: the page sends it as it
    // read it, moved on by the seven seconds the page stood open.
    EXPECT_EQ(int32_t(U32(set, 0)), int32_t(kSummer + 7));
    EXPECT_EQ(int32_t(U32(set, 4)), g_TimeZoneOffsets[ComboSelection(IDC_SYS_ZONE)].offset);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(Page2System2Test, ANegativeClockIsToldOnEveryVisit)
{
    // A moment before the epoch makes the camera's clock negative.
    Open(-100000);
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Time Error! Pleaser set the time." });
    // The same message must appear again when the page is shown a second time, not only on the
    // first visit.
    Close(false);
    ShowPage<CPage2System2>();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Time Error! Pleaser set the time." });
}

TEST_F(Page2System2Test, LeavingWithAChangeAsksAndApplyChecksBeforeItClearsTheChange)
{
    CPage2System2* page = Open();
    // An index of -1 clears the zone selection while still marking the page as changed.
    SelectCombo(IDC_SYS_ZONE, -1);
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    ClearSent();
    Click(IDC_PAGE_APPLY);
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "The timezone isn't set. please set it!" });
    // The zone check runs before anything is sent, and Apply stays enabled so the change is kept.
    EXPECT_TRUE(Server().Log().empty());
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));

    // The leave question is answered with Cancel. Even so, OnKillActive returns true here and
    // nothing reaches the device.
    boxes.Answer(IDCANCEL);
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Do you like to confirm the new configuration?" });
    EXPECT_TRUE(Server().Log().empty());
}

TEST_F(Page2System2Test, TheResetOnOtherPortsTellsItThenReboots)
{
    Open();
    boxes.Answer(IDYES);
    Click(IDC_SYS_DEFAULTS);
    EXPECT_EQ(Sent(0x0901).size(), 1u);
    EXPECT_EQ(Sent(0x0103).size(), 1u);
    EXPECT_EQ(TakeMessages(),
        (std::vector<std::string> { "Flash Information will be cleared.\nThe Cam will be rebooted. It takes "
                                    "10 or 20 seconds. Are you sure?",
            "Flash Information is cleared.", "Booting failed." }));
}

TEST_F(Page2System2Test, ARefusedResetIsToldAndNothingFollows)
{
    Open();
    // The reset command is answered with a failing status. The following reboot command (0x0103)
    // must then never be sent.
    Server().SetFault(0x0901, sim::Fault { .status = 0xF30C });
    boxes.Answer(IDYES);
    Click(IDC_SYS_DEFAULTS);
    EXPECT_TRUE(Sent(0x0103).empty());
    const auto texts = TakeMessages();
    // The first of the three texts is the confirmation question and is not checked here.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "Internal error!");
    EXPECT_EQ(texts[2], "Flash Information isn't cleared.");
}

TEST_F(Page2System2Test, TheRebootAsksInTheCamerasWords)
{
    Open();
    boxes.Answer(IDYES);
    Click(IDC_SYS_REBOOT);
    EXPECT_EQ(Sent(0x0103).size(), 1u);
    EXPECT_EQ(TakeMessages(),
        (std::vector<std::string> {
            "The Cam will be rebooted. It takes 10 or 20 seconds.", "Booting failed." }));
    EXPECT_EQ(std::string(dialogs.captions.back()), "Reboot");
}

TEST(Page2System2ByName, TheCameraSystemPageIsCreatableByItsClassName)
{
    // The unique_ptr owns the page made from its class name and deletes it at the end of the test.
    std::unique_ptr<CConfigPage> page(CreatePageByClassName("CPage2System2"));
    EXPECT_NE(dynamic_cast<CPage2System2*>(page.get()), nullptr);
}

} // namespace
