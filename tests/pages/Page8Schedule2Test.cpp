// The three-channel schedule page and its day-plan dialog against a
// simulated camera of family 1.
#include "pages/Page8Schedule2.h"
#include "pages/CamScheduleDlg2.h"
#include "pages/Page9Security.h"
#include "pages/QualityBoxDlg2.h"
#include "pages/SheetFactory.h"
#include "tests/pages/PageFixture.h"
#include "tests/pages/ScheduleTestTools.h"
#include "tests/support/GridTextsFit.h"
#include "tests/support/ScriptedDialogRunner.h"

#include <cstdlib>
#include <memory>

namespace
{

// Open fixes the device clock at kWinterEvening and shows the page. It then builds the day-plan
// dialog from the sheet factory and links page and dialog both ways; with a camera it also links a
// quality box to the dialog.
class Page8Schedule2Test : public PageTest
{
protected:
    CPage8Schedule2* Open(bool camera = false)
    {
        Profile(1).clock = [] { return kWinterEvening; };
        StartDevice();
        if (camera)
            StartCamera();
        auto* schedule = ShowPage<CPage8Schedule2>();
        dialog.reset(static_cast<CCamScheduleDlg2*>(CreateSheetDialog(SLOT_CamScheduleDlg2)));
        // The dialog's view gets zero-filled 16-byte blocks for both of its block arguments.
        const BYTE block[16] = {};
        dialog->SetConfigView(&view, block, block);
        dialog->SetSheetLink(LINK_SchedulePage, schedule);
        schedule->SetSheetLink(LINK_ScheduleDialog, dialog.get());
        if (camera) {
            qualityBox.reset(static_cast<CQualityBoxDlg2*>(CreateSheetDialog(SLOT_QualityBoxDlg2)));
            dialog->SetSheetLink(LINK_QualityBox, qualityBox.get());
        }
        return schedule;
    }
    // The scripted runner stands in for the modal loop while the channel button is clicked.
    // Exactly one run is expected, so a second dialog opened from the script would fail this
    // check.
    void EditChannel(int button, const std::function<void(CDialog*)>& script)
    {
        ScriptedDialogRunner runner(script);
        ScopedService<IModalDialogRunner> scope(&runner);
        Click(button);
        EXPECT_EQ(runner.runs, 1);
    }
    // The dialogs are released only after the base teardown, so the links the page and the dialog
    // hold point at live objects while the page is torn down.
    void TearDown() override
    {
        PageTest::TearDown();
        dialog.reset();
        qualityBox.reset();
    }
    std::unique_ptr<CCamScheduleDlg2> dialog;
    std::unique_ptr<CQualityBoxDlg2> qualityBox;
};

TEST_F(Page8Schedule2Test, ActivationReadsThreeChannelsAndDrawsWholeHours)
{
    CPage8Schedule2* schedule = Open();
    // One read per channel; the other commands in the loop below are never sent when the page is
    // activated.
    EXPECT_EQ(Sent(0x0701).size(), 3u);
    for (uint16_t unused : { 0x0B02, 0x0D05, 0x0112, 0x010F, 0x0110, 0x070C })
        EXPECT_TRUE(Sent(unused).empty()) << std::hex << unused;
    EXPECT_TRUE(Enabled(IDC_SCHED_CH1) && Enabled(IDC_SCHED_CH2) && Enabled(IDC_SCHED_CH3));
    CRect apply;
    schedule->GetDlgItem(IDC_PAGE_APPLY)->GetWindowRect(&apply);
    schedule->ScreenToClient(&apply);
    EXPECT_EQ(apply.top, 505) << "this page's buttons stand lower";

    const QImage picture = Grab();
    EXPECT_TRUE(Shows(picture, 250, 85, QColor(32, 32, 32)));
    EXPECT_TRUE(Shows(picture, 250, 97, QColor(255, 16, 16)));
    // WholeHourX gives the x of the whole hour a time is drawn at; the 17:45 end is compared one
    // pixel to the right of its hour's x.
    EXPECT_EQ(WholeHourX(9 * 3600 + 30 * 60), 205);
    EXPECT_EQ(WholeHourX(17 * 3600 + 45 * 60) + 1, 326);
    SavePicture("page8_schedule2.png");
}

// The current-time marker stands where the camera's clock says; a clock
// that could not be read draws none, not the one of an earlier read.
TEST_F(Page8Schedule2Test, AClockNotReadDrawsNoTimeMarker)
{
    Open();
    // The marker's column above the chart, where nothing else is drawn in
    // its blue.
    const auto markerAt = [](const QImage& picture) {
        // Scans from 5 left to 5 right of the chart, rows 54 to 67, and returns the first x whose
        // pixel lies within 8 of (0, 50, 100) in each channel, or -1 when none does.
        for (int x = DAY_CHART_LEFT - 5; x <= DAY_CHART_RIGHT + 5; ++x) {
            for (int y = 54; y < 68; ++y) {
                const QColor c(picture.pixel(x, y));
                if (c.red() < 8 && std::abs(c.green() - 50) < 8 && std::abs(c.blue() - 100) < 8)
                    return x;
            }
        }
        return -1;
    };
    ASSERT_GE(markerAt(Grab()), 0);
    // With the clock read failing, showing the sibling page raises a message, which is taken. The
    // grab then finds no marker, rather than the one drawn from the earlier read.
    Server().SetFault(0x0108, { .status = 0xF309 });
    ShowSiblingPage<CPage9Security>();
    TakeMessages();
    EXPECT_EQ(markerAt(Grab()), -1);
}

TEST_F(Page8Schedule2Test, AnEndBeforeItsRowsStartIsRefusedAtOnce)
{
    Open();
    EditChannel(IDC_SCHED_CH1, [this](CDialog* dlg) {
        CString title;
        dlg->GetWindowText(title);
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(title)), "CH1");
        // Row 3 starts at 19:00.
        SetPickerTime(IDC_SCHEDULE_END3, 18, 0, dlg);
        // The refused end goes back to 0:00, and OK stays disabled.
        EXPECT_EQ(Text(IDC_SCHEDULE_END3, dlg), "0:00");
        EXPECT_FALSE(Enabled(IDOK, dlg)) << "a refused change does not modify";
        Click(IDCANCEL, dlg);
    });
    EXPECT_EQ(TakeMessages(),
        std::vector<std::string> { "The time you entered is out of range. Please re-enter time properly." });
}

TEST_F(Page8Schedule2Test, ALevelFiveRowComesBackAsLevelFive)
{
    CPage8Schedule2* schedule = Open();
    // Row 2's flags must survive an OK that changed only row 1's quality to index 8.
    schedule->m_Schedule[1].normalFlags = 0x85; // row 2 of slot 0
    EditChannel(IDC_SCHED_CH1, [this](CDialog* dlg) {
        SelectCombo(IDC_SCHEDULE_QUALITY1, 8, dlg);
        Click(IDOK, dlg);
    });
    EXPECT_EQ(schedule->m_Schedule[1].normalFlags, 0x85);
    EXPECT_EQ(schedule->m_Schedule[0].normalQuality, 8);
}

TEST_F(Page8Schedule2Test, AmendingMovesTheLaterRowsUpAndOkWritesThePlan)
{
    CPage8Schedule2* schedule = Open();
    EditChannel(IDC_SCHED_CH1, [this](CDialog* dlg) {
        // Row 1 up to row 2's end: row 3 becomes row 2.
        SetPickerTime(IDC_SCHEDULE_END1, 19, 0, dlg);
        EXPECT_EQ(Text(IDC_SCHEDULE_START2, dlg), "19:00");
        EXPECT_EQ(Text(IDC_SCHEDULE_END2, dlg), "0:00");
        SavePicture("cam_schedule_dlg2.png", dlg);
        Click(IDOK, dlg);
    });
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Do you want to amend existing schedule?" });
    const tagScheduleEntry* rows = &schedule->m_Schedule[0];
    // Moving row 1's end to 19:00 (19 × 3600 = 68400) asks to amend, and the old row 3 becomes row
    // 2: it starts at 68400 and ends at 86400, the 0:00 end stored as 24 hours. The third row's
    // end is left at 0.
    EXPECT_EQ(rows[0].end, 68400u);
    EXPECT_EQ(rows[1].start, 68400u);
    EXPECT_EQ(rows[1].end, 86400u);
    EXPECT_EQ(rows[2].end, 0u);
    ClearSent();
    Click(IDC_PAGE_OK);
    ASSERT_EQ(Sent(0x0702).size(), 1u);
    const sim::Bytes sent = Sent(0x0702)[0].params;
    // In the written plan each row takes 32 bytes after a 4-byte lead, with a row's end 4 bytes
    // into it.
    EXPECT_EQ(WireU32(sent, 0), 0u);
    EXPECT_EQ(WireU32(sent, 4 + 4), 68400u);
    EXPECT_EQ(WireU32(sent, 4 + 32 + 4), 86400u);
}

TEST_F(Page8Schedule2Test, PostAlarmIsCheckedAndLeavingDropsChangesWithoutAsking)
{
    CPage8Schedule2* schedule = Open();
    ClearSent();
    SetText(IDC_SCHED_POST_ALARM, "0");
    Click(IDC_PAGE_APPLY);
    EXPECT_EQ(TakeMessages(),
        std::vector<std::string> { "Please enter an integer between 1 and 60 in Post Alarm." });
    EXPECT_TRUE(Sent(0x0704).empty());
    // Leaving the page asks nothing and drops the refused change, so Apply is disabled again.
    EXPECT_TRUE(schedule->OnKillActive());
    EXPECT_TRUE(TakeMessages().empty()) << "this page never asks";
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
}

} // namespace

TEST_F(Page8Schedule2Test, TheQualityBoxGetsTheRowsLevelAsItIsAndGivesTheNewOne)
{
    Open(true);
    // One script serves both dialogs. The quality box receives period 1 and the zero-based level 2
    // and gives back level 4. The day plan clicks area 2's middle, which opens the box, then
    // confirms, so two runs are expected.
    ScriptedDialogRunner runner([this](CDialog* dlg) {
        if (auto* box = dynamic_cast<CQualityBoxDlg2*>(dlg)) {
            EXPECT_EQ(box->m_nPeriod, 1);
            EXPECT_EQ(box->m_nQuality, 2) << "level 3";
            Click(IDC_QUALITY_LEVEL4, box);
            Click(IDOK, box);
            return;
        }
        ClickMiddle(IDC_SCHEDULE_AREA2, dlg);
        Click(IDOK, dlg);
    });
    ScopedService<IModalDialogRunner> scope(&runner);
    Click(IDC_SCHED_CH1);
    EXPECT_EQ(runner.runs, 2);
    ClearSent();
    Click(IDC_PAGE_APPLY);
    ASSERT_EQ(Sent(0x0702).size(), 1u);
    // Byte 14 of row 1 holds the level the box gave back.
    EXPECT_EQ(Sent(0x0702)[0].params[4 + 32 + 14], 0x84) << "box on at level 4";
}

// The three-channel day-plan dialog shows its headings, captions and list
// entries whole.
TEST_F(Page8Schedule2Test, TheDayPlanDialogShowsItsTextsWhole)
{
    Open();
    EditChannel(IDC_SCHED_CH1, [&](CDialog* dlg) {
        // Every heading, caption and list entry of the day-plan dialog is checked to fit its
        // control.
        ExpectTextsFit(dlg, "day plan");
        SavePicture("day-plan-1.png", dlg);
        Click(IDCANCEL, dlg);
    });
}
