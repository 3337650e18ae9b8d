// The System page of a recorder in the running program, used as a person
// uses it: the reset to the setup defaults asks first, as the reboot beside
// it does, and No sends nothing; the date, time and zone, which the page
// does not write for a recorder, take no edits.
#include "AppPersonFixture.h"

#include "pages/Page2System.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>

#include <string>
#include <vector>

namespace
{

// Fixture that logs in to a recorder and opens its System page, with a helper for reading the
// commands the simulated recorder received.
class AppSystemPageTest : public AppPersonTest
{
protected:
    CPage2System* OpenSystemPage()
    {
        LoginToRecorder(2);
        // The cast takes the page in SLOT_System to be a CPage2System; OpenPage may return null,
        // which each test checks.
        return static_cast<CPage2System*>(OpenPage(SLOT_System));
    }
    std::vector<uint16_t> Commands()
    {
        // Every command number the recorder logged since the last ClearLog, in the order received.
        std::vector<uint16_t> commands;
        for (const sim::Exchange& e : Server(m_recorder).Log())
            commands.push_back(e.command);
        return commands;
    }
};

TEST_F(AppSystemPageTest, LoadingTheSetupDefaultsAsksFirstAndNoSendsNothing)
{
    CPage2System* page = OpenSystemPage();
    ASSERT_NE(page, nullptr);
    // Boxes and the log are cleared first so that only this click's question and commands are
    // counted; the queued IDNO answers the question.
    m_boxes.Clear();
    Server(m_recorder).ClearLog();
    m_boxes.Answer(IDNO);
    ClickControl(page, IDC_SYS_DEFAULTS);
    EXPECT_EQ(
        BoxTexts(), std::vector<std::string> { "Flash Information will be reset to default. Are you sure?" });
    EXPECT_TRUE(Commands().empty());

    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    // The same click answered Yes must send command 0x0901 before anything else, and a second box
    // confirms the reset after the question.
    ClickControl(page, IDC_SYS_DEFAULTS);
    const std::vector<uint16_t> sent = Commands();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), 0x0901) << "the reset, after the Yes";
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), "Flash Information will be reset to default. Are you sure?");
    EXPECT_EQ(boxes.back(), "Flash Information is reset to default.");
}

TEST_F(AppSystemPageTest, ARecordersDateTimeAndZoneTakeNoEditsAndApplyWritesNone)
{
    CPage2System* page = OpenSystemPage();
    ASSERT_NE(page, nullptr);
    auto* calendar = qobject_cast<QCalendarWidget*>(page->m_MonthCal.GetWidget());
    auto* zone = qobject_cast<QComboBox*>(page->m_ZoneCombo.GetWidget());
    auto* picker = qobject_cast<QDateTimeEdit*>(page->m_TimeCtrl.GetWidget());
    ASSERT_TRUE(calendar && zone && picker);
    // The day, zone and time shown now are kept to compare with after the edits tried below.
    const QDate day = calendar->selectedDate();
    const int zoneShown = zone->currentIndex();
    const QString time = picker->text();

    // A day a week on, the next zone in the list, an hour typed.
    if (QWidget* days = calendar->findChild<QAbstractItemView*>()) {
        // The first click hits the middle of the day grid and the second hits five sixths of the
        // way down, in the same column.
        person::ClickWidget(days, QPoint(days->width() / 2, days->height() / 2));
        person::ClickWidget(days, QPoint(days->width() / 2, days->height() * 5 / 6));
    }
    person::ClickWidget(zone);
    // The zone list is used only if the click opened it; the next index wraps to 0 at the end of
    // the list.
    if (QAbstractItemView* list = zone->view(); list && list->isVisible()) {
        const QModelIndex next = list->model()->index((zoneShown + 1) % zone->count(), zone->modelColumn());
        list->scrollTo(next);
        person::ClickWidget(list->viewport(), list->visualRect(next).center());
    }
    person::ClickWidget(picker, QPoint(6, picker->height() / 2));
    // The typed hour always differs from the shown one: a time starting with "11" gets 1245, and
    // any other time gets 1145.
    person::Type(time.startsWith("11") ? "1245" : "1145");
    PumpWaitingMessages();

    EXPECT_EQ(calendar->selectedDate(), day);
    EXPECT_EQ(zone->currentIndex(), zoneShown);
    EXPECT_EQ(picker->text(), time);
    // Besides the values staying unchanged, each of these controls must be disabled.
    for (int id : { IDC_SYS_CALENDAR, IDC_SYS_TIME, IDC_SYS_ZONE, IDC_SYS_DST_RULE, IDC_SYS_DST_AUTO })
        EXPECT_FALSE(page->GetDlgItem(id)->IsWindowEnabled()) << "control " << id << " is read-only";
    EXPECT_FALSE(page->GetDlgItem(IDC_PAGE_APPLY)->IsWindowEnabled()) << "nothing to apply";

    Server(m_recorder).ClearLog();
    m_boxes.Clear();
    // Apply is clicked even though it is disabled, to show that the click sends no command and
    // raises no box.
    ClickControl(page, IDC_PAGE_APPLY);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(BoxTexts().empty());
}

} // namespace
