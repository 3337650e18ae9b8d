// The relay time tables of the four-relay and one-relay cameras: periods
// kept by the shared rules, the "Manual" lock and the masks read back.
#include "dialogs/RelayTableDlg.h"
#include "dialogs/RelayTableDlg2.h"
#include "platform/base/TestServices.h"
#include "platform/ui/DateTimeCtrl.h"
#include "tests/pages/SetupTestResources.h"
#include "tests/support/ScriptedDialogRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Seconds from midnight for a whole hour, the unit the period start and end fields hold here: H(6)
// is 21600 and H(18) is 64800.
constexpr uint32_t H(int hours)
{
    return uint32_t(hours * 3600);
}

// 0:00-6:00, 6:00-12:00, 12:00-18:00, 18:00-midnight; period 2 switches
// relay 1 on motion of CH 3, and every period keeps words of its own.
tagRelayTable Quarters()
{
    tagRelayTable table {};
    // Five bounds make four back-to-back periods, each period's end being the next one's start;
    // 86400 is the end of the day.
    const uint32_t bounds[] = { 0, H(6), H(12), H(18), 86400 };
    for (int p = 0; p < 4; ++p) {
        table.period[p].start = bounds[p];
        table.period[p].end = bounds[p + 1];
        // 0xA0 plus the period index gives each period a distinct extra word, so 0xA1 and 0xA3
        // below show which period a word came back with.
        table.period[p].extra[0] = 0xA0 + uint32_t(p);
    }
    table.period[1].trigger[0] = 0x0400;
    table.period[1].trigger[3] = 0x0004;
    return table;
}

class RelayTable : public ::testing::Test
{
protected:
    void SetUp() override { UseSetupResources(); }

    // Changes an end-time picker as a person would: the control gets the new time, then the dialog
    // gets the DTN_DATETIMECHANGE notification.
    void SetEnd(CDialog* dlg, int id, int hour)
    {
        NMDATETIMECHANGE change {};
        // The header names the picker's own window and id, as the dialog's WM_NOTIFY handler would
        // see them from a real change.
        change.nmhdr = { dlg->GetDlgItem(id)->GetSafeHwnd(), UINT_PTR(id), DTN_DATETIMECHANGE };
        // SYSTEMTIME order is year, month, day of week, day, hour, minute, second, milliseconds;
        // only the hour varies between calls.
        change.st = { 2000, 1, 6, 1, WORD(hour), 0, 0, 0 };
        // The control is set first, so reading the control back and reading the notification give
        // the same time.
        dlg->GetDlgItem(id)->SendMessage(DTM_SETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&change.st));
        dlg->SendMessage(WM_NOTIFY, WPARAM(id), reinterpret_cast<LPARAM>(&change));
    }
    // BM_CLICK goes through the button's own click handling, so the dialog gets the same command a
    // mouse click sends.
    void Click(CDialog* dlg, int id) { dlg->GetDlgItem(id)->SendMessage(BM_CLICK); }
    bool Enabled(CDialog* dlg, int id) { return dlg->GetDlgItem(id)->IsWindowEnabled(); }

    // Keeps each message box the dialogs ask for, read back through Boxes(); the fixture is built
    // anew for every test, so each test starts with none.
    ScriptedMessageBoxPresenter boxes;
    ScopedService<IMessageBoxPresenter> boxScope { &boxes };
};

TEST_F(RelayTable, AnEndOnALaterPeriodsEndDropsWhatItCoversAndKeepsTheTicks)
{
    const tagRelayTable table = Quarters();
    CRelayTableDlg dlg;
    dlg.SetRelayTable(&table);
    ScriptedDialogRunner runner([&](CDialog* d) {
        // Nothing has been edited yet, so OK starts disabled.
        EXPECT_FALSE(Enabled(d, IDOK));
        EXPECT_EQ(dlg.PeriodsInUse(), 4);
        EXPECT_TRUE(d->IsDlgButtonChecked(IDC_RELAY_MD3_P2_R1));
        // Moving period 1's end from 6:00 to 12:00 covers all of period 2 (6:00-12:00); period 2
        // is dropped and the later periods move up a place, leaving 3 in use.
        SetEnd(d, IDC_SCHEDULE_END1, 12);
        EXPECT_EQ(dlg.PeriodsInUse(), 3);
        EXPECT_FALSE(Enabled(d, IDC_RELAY_MD1_P4_R1)) << "period 4 went out of use";
        Click(d, IDOK);
    });
    ScopedService<IModalDialogRunner> scope(&runner);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // After OK the times read 0-12, 12-18, 18-24 and an empty fourth period.
    const tagRelayTable& out = dlg.m_RelayTable;
    EXPECT_EQ(out.period[0].end, H(12));
    EXPECT_EQ(out.period[1].start, H(12));
    EXPECT_EQ(out.period[1].end, H(18));
    EXPECT_EQ(out.period[2].end, 86400u);
    // With values this small the sum is zero only when start and end are both zero.
    EXPECT_EQ(out.period[3].start + out.period[3].end, 0u);
    // The times moved up a period but the tick boxes did not: index 1 still holds the 0x0400 mask
    // it started with.
    EXPECT_EQ(out.period[1].trigger[0], 0x0400) << "the boxes stay with their column";
    EXPECT_EQ(out.period[1].extra[0], 0xA1u) << "the extra words pass through";
    // The replace question is the only box raised in the whole run.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(boxes.Boxes()[0].text)),
        "Do you want to replace the existing schedule?");
}

TEST_F(RelayTable, ManualLocksTheOtherEventsOfItsRelayAndPeriod)
{
    const tagRelayTable table = Quarters();
    CRelayTableDlg dlg;
    dlg.SetRelayTable(&table);
    ScriptedDialogRunner runner([&](CDialog* d) {
        // Ticking Manual for period 2, relay 3 disables that relay's other event boxes in that
        // period only; the second click unticks it and frees them again.
        Click(d, IDC_RELAY_MANUAL_P2_R3);
        EXPECT_FALSE(Enabled(d, IDC_RELAY_MD1_P2_R3));
        EXPECT_FALSE(Enabled(d, IDC_RELAY_S4_P2_R3));
        EXPECT_TRUE(Enabled(d, IDC_RELAY_MD1_P2_R2)) << "another relay stays free";
        Click(d, IDC_RELAY_MANUAL_P2_R3);
        EXPECT_TRUE(Enabled(d, IDC_RELAY_MD1_P2_R3));
        Click(d, IDC_RELAY_MANUAL_P3_R3);
        Click(d, IDOK);
    });
    ScopedService<IModalDialogRunner> scope(&runner);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // period[2] is period 3 and trigger[2] is relay 3; Quarters gives that period no triggers, so
    // the mask holds only the Manual tick, expected as 0x8000.
    EXPECT_EQ(dlg.m_RelayTable.period[2].trigger[2], 0x8000);
}

TEST_F(RelayTable, OutOfOrderEndsAreRefusedAtOk)
{
    const tagRelayTable table = Quarters();
    CRelayTableDlg2 dlg;
    dlg.SetRelayTable(&table);
    ScriptedDialogRunner runner([&](CDialog* d) {
        // Period 2's end at 5:00 falls before period 1's end at 6:00, so the ends are no longer in
        // order.
        SetEnd(d, IDC_SCHEDULE_END2, 5);
        Click(d, IDOK);
        // The refused OK leaves the dialog open; the Cancel click ends it, which is why DoModal
        // returns IDCANCEL.
        EXPECT_FALSE(d->IsModalEnded());
        Click(d, IDCANCEL);
    });
    ScopedService<IModalDialogRunner> scope(&runner);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The only box is the invalid-table message; no replace question comes before it.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(boxes.Boxes()[0].text)),
        "Time table2 is invalid. Please re-enter time properly. ");
}

TEST_F(RelayTable, TheOneRelayTableLeavesTheOtherRelaysAndUnknownBitsAlone)
{
    tagRelayTable table = Quarters();
    table.period[0].trigger[0] = 0x0004 | 0x0001; // sensor 3 has no box here
    CRelayTableDlg2 dlg;
    dlg.SetRelayTable(&table);
    ScriptedDialogRunner runner([&](CDialog* d) {
        // The 0x0001 bit shows as the S1 box of period 1, relay 1.
        EXPECT_TRUE(d->IsDlgButtonChecked(IDC_RELAY_S1_P1_R1));
        Click(d, IDC_RELAY_MD2_P1_R1);
        Click(d, IDOK);
    });
    ScopedService<IModalDialogRunner> scope(&runner);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The mask started as 0x0005; after the MD2 click it is expected as 0x0201: the 0x0001 bit
    // kept, 0x0200 added by the click, and the 0x0004 bit absent.
    EXPECT_EQ(dlg.m_RelayTable.period[0].trigger[0], 0x0201);
    // trigger[3] is relay 4's, which this dialog shows no box for, yet it comes back as Quarters
    // set it.
    EXPECT_EQ(dlg.m_RelayTable.period[1].trigger[3], 0x0004) << "relay 4's mask passes through";
    EXPECT_EQ(dlg.m_RelayTable.period[3].extra[0], 0xA3u);
}

} // namespace
