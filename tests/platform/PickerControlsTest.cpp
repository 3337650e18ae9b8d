// The date-time picker (and the hour a person types into it), the
// multi-line edit and the up-down control's steps of its acceleration from
// the number its buddy shows; a disabled month calendar's weekends.
#include "platform/base/TestServices.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "tests/support/PersonInput.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QItemSelectionModel>
#include <QTableView>
#include <QWidget>

#include <vector>

namespace
{

// IDD_PICKERS names the one template in kDialogs, and each IDC_ value ties one entry of kControls
// to the lookups and the ON_NOTIFY entries below.
enum : int {
    IDD_PICKERS = 600,
    IDC_VALUE = 1001,
    IDC_SPIN = 1002,
    IDC_TIME = 1003,
    IDC_TEXT = 1004,
    IDC_CAL = 1005,
    IDC_SLIDER = 1006
};

// The edit at IDC_VALUE sits just left of the spin. With UDS_SETBUDDYINT the spin writes its
// position into its buddy as text, and SetUp makes this edit the buddy.
const DialogControl kControls[] = {
    { IDC_VALUE, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 7, 7, 40, 14 },
    { IDC_SPIN, UPDOWN_CLASS, "", WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, 47, 7, 10, 14 },
    { IDC_TIME, DATETIMEPICK_CLASS, "", WS_CHILD | WS_VISIBLE | DTS_TIMEFORMAT, 7, 25, 50, 14 },
    { IDC_TEXT, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, 7, 45, 100, 40 },
    { IDC_CAL, MONTHCAL_CLASS, "", WS_CHILD | WS_VISIBLE, 130, 7, 150, 100 },
    { IDC_SLIDER, TRACKBAR_CLASS, "", WS_CHILD | WS_VISIBLE, 7, 90, 100, 14 },
};
// The template has no WS_VISIBLE, so the dialog stays hidden until a test shows it, as the
// subclassed-picker test does before it clicks.
const DialogTemplate kDialogs[] = {
    { IDD_PICKERS, "Pickers", WS_POPUP | WS_CAPTION, 0, 0, 290, 120, kControls },
};
// SetUp registers these tables and makes them the resource handle, so Create can find IDD_PICKERS.
const ResourceTables kTables { .moduleName = "PickerControlsTest", .dialogs = kDialogs };

// Records what the spin and the picker tell their parent, so each test can check which
// notifications arrived and in what order.
class CPickerDlg : public CDialog
{
public:
    CPickerDlg()
        : CDialog(IDD_PICKERS)
    {
    }
    // One iDelta per UDN_DELTAPOS, kept in arrival order, including steps that are later held at
    // the range or refused.
    std::vector<int> deltas;
    // When true, OnDelta returns nonzero, which tells the up-down control to drop the step.
    bool refuse = false;
    // Counts DTN_DATETIMECHANGE notifications. Tests expect it to stay zero after the program's
    // own sets and to rise only from typed input.
    int timeChanges = 0;

protected:
    void OnDelta(NMHDR* hdr, LRESULT* result)
    {
        deltas.push_back(reinterpret_cast<NMUPDOWN*>(hdr)->iDelta);
        *result = refuse ? 1 : 0;
    }
    void OnTime(NMHDR*, LRESULT* result)
    {
        ++timeChanges;
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Only the spin's delta and the picker's change are routed; the dialog ignores every other
// notification.
BEGIN_MESSAGE_MAP(CPickerDlg, CDialog)
ON_NOTIFY(UDN_DELTAPOS, IDC_SPIN, OnDelta)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_TIME, OnTime)
END_MESSAGE_MAP()

class PickerControls : public ::testing::Test
{
protected:
    // Saves the current resource handle before swapping in this module's tables, so TearDown can
    // restore it for the next test.
    void SetUp() override
    {
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(RegisterResourceModule(&kTables));
        ASSERT_TRUE(dlg.Create(IDD_PICKERS));
        spin = static_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(IDC_SPIN));
        ASSERT_NE(spin, nullptr);
        // Without a buddy, Step would have no text to start from and nowhere to show its result.
        // Value reads that text back.
        spin->SetBuddy(dlg.GetDlgItem(IDC_VALUE));
    }
    void TearDown() override
    {
        dlg.DestroyWindow();
        AfxSetResourceHandle(m_previous);
    }
    CString Value()
    {
        CString s;
        dlg.GetDlgItemText(IDC_VALUE, s);
        return s;
    }
    HINSTANCE m_previous = nullptr;
    CPickerDlg dlg;
    CSpinButtonCtrl* spin = nullptr;
};

// Range 5..95 with one acceleration entry of 5 from the start. From 90 the first step reaches 95,
// and the second is held there. Both steps are still reported as deltas of 5, because the parent
// is asked before the value is clamped.
TEST_F(PickerControls, TheSpinStepsWithinItsRangeAskingTheParentFirst)
{
    spin->SetRange32(5, 95);
    UDACCEL step { 0, 5 };
    spin->SetAccel(1, &step);
    dlg.SetDlgItemText(IDC_VALUE, "90");
    spin->Step(true);
    spin->Step(true);
    EXPECT_EQ(Value(), "95") << "held at the top";
    EXPECT_EQ(dlg.deltas, (std::vector<int> { 5, 5 }));
    // The buddy's own text is where the next step starts.
    dlg.SetDlgItemText(IDC_VALUE, "40");
    spin->Step(false);
    EXPECT_EQ(Value(), "35");
    EXPECT_EQ(spin->GetPos(), 35);
    // The parent refuses this step, so 35 must stay.
    dlg.refuse = true;
    spin->Step(false);
    EXPECT_EQ(Value(), "35") << "a refused step changes nothing";
}

TEST_F(PickerControls, ThePickerKeepsTheTimeAndTellsOnlyTheUsersChanges)
{
    auto* picker = static_cast<CDateTimeCtrl*>(dlg.GetDlgItem(IDC_TIME));
    ASSERT_NE(picker, nullptr);
    picker->SetFormat("HH:mm");
    const CTime evening(2003, 1, 1, 18, 30, 0);
    ASSERT_TRUE(picker->SetTime(&evening));
    CTime read;
    picker->GetTime(read);
    EXPECT_EQ(read.GetHour(), 18);
    EXPECT_EQ(read.GetMinute(), 30);
    // SetTime is a program set, so it must not raise a DTN_DATETIMECHANGE.
    EXPECT_EQ(dlg.timeChanges, 0) << "the program's own set is not a change";

    // DDX with FALSE pushes the member into the control, and with TRUE reads it back, checking the
    // round trip through the picker.
    CTime member(2003, 1, 1, 7, 5, 0);
    CDataExchange put(&dlg, FALSE);
    DDX_DateTimeCtrl(&put, IDC_TIME, member);
    CTime back;
    CDataExchange get(&dlg, TRUE);
    DDX_DateTimeCtrl(&get, IDC_TIME, back);
    EXPECT_EQ(back.GetHour(), 7);
    EXPECT_EQ(back.GetMinute(), 5);
}

// Emptied, the picker shows no text and gives no time, the calendar no
// day, the slider no thumb; the next value the program sets is shown again.
TEST_F(PickerControls, AnEmptiedPickerOrSliderShowsAndGivesNothingUntilSet)
{
    auto* picker = static_cast<CDateTimeCtrl*>(dlg.GetDlgItem(IDC_TIME));
    ASSERT_NE(picker, nullptr);
    const CTime evening(2003, 1, 1, 18, 30, 0);
    ASSERT_TRUE(picker->SetTime(&evening));
    // GDT_NONE empties the picker.
    picker->SendMessage(DTM_SETSYSTEMTIME, GDT_NONE);
    CString shown;
    picker->GetWindowText(shown);
    EXPECT_EQ(shown, "");
    // Every field is preset to 5, so a read that writes nothing leaves the hour at 5.
    CTime read(2010, 5, 5, 5, 5, 5);
    EXPECT_EQ(picker->GetTime(read), GDT_NONE);
    CDataExchange get(&dlg, TRUE);
    DDX_DateTimeCtrl(&get, IDC_TIME, read);
    EXPECT_EQ(read.GetHour(), 5) << "no time is taken from an emptied picker";
    ASSERT_TRUE(picker->SetTime(&evening));
    picker->GetWindowText(shown);
    // This test sets no format, so the text shows seconds, unlike the HH:mm set in other tests.
    EXPECT_EQ(shown, "18:30:00");
    EXPECT_EQ(picker->GetTime(read), GDT_VALID);
    EXPECT_EQ(dlg.timeChanges, 0) << "the program's own changes are not the user's";

    auto* slider = static_cast<CSliderCtrl*>(dlg.GetDlgItem(IDC_SLIDER));
    ASSERT_NE(slider, nullptr);
    // Sets a position and returns what the slider looks like there. Comparing positions 0 and 100
    // first proves that pictures differ at all.
    const auto pictureAt = [&](int pos) {
        slider->SetPos(pos);
        return slider->GetWidget()->grab().toImage();
    };
    ASSERT_NE(pictureAt(0), pictureAt(100));
    slider->SetPos(30);
    slider->SendMessage(TBM_SETNOPOS);
    const QImage empty = slider->GetWidget()->grab().toImage();
    EXPECT_NE(empty, pictureAt(30)) << "the thumb is gone";
    EXPECT_NE(pictureAt(0), empty) << "set again, it shows its position";

    auto* calendar = static_cast<CMonthCalCtrl*>(dlg.GetDlgItem(IDC_CAL));
    ASSERT_NE(calendar, nullptr);
    auto* days = calendar->GetWidget()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    // GetCurSel has to succeed before emptying, which shows a day starts selected. The day read is
    // then set back at 658.
    SYSTEMTIME day {};
    ASSERT_TRUE(calendar->GetCurSel(&day));
    calendar->SetCurSel(nullptr);
    EXPECT_FALSE(days->selectionModel()->hasSelection()) << "no day is marked";
    EXPECT_FALSE(calendar->GetCurSel(&day));
    ASSERT_TRUE(calendar->SetCurSel(&day));
    EXPECT_TRUE(days->selectionModel()->hasSelection());
    EXPECT_TRUE(calendar->GetCurSel(&day));
}

// A disabled month calendar shows no day in the weekend red: it would look
// live. Enabled again, the weekends are red again.
TEST_F(PickerControls, ADisabledCalendarShowsNoRedWeekends)
{
    CWnd* calendar = dlg.GetDlgItem(IDC_CAL);
    ASSERT_NE(calendar, nullptr);
    // Counts strongly red pixels: red above 150, green and blue below 100. For example (200,40,40)
    // counts, but (200,120,40) does not.
    auto redPixels = [&] {
        const QImage image = calendar->GetWidget()->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 100 && c.blue() < 100;
            }
        return red;
    };
    EXPECT_GT(redPixels(), 0) << "enabled, the weekends are red";
    calendar->EnableWindow(FALSE);
    EXPECT_EQ(redPixels(), 0);
    calendar->EnableWindow(TRUE);
    EXPECT_GT(redPixels(), 0);
}

// As a page meets it: the picker subclassed by its dialog (which replaces
// the window object it was made with), a click into its hour field and two
// digits typed. The field clicked takes the digits and the dialog hears of
// each change.
TEST_F(PickerControls, ASubclassedPickerTakesTheDigitsTypedIntoTheFieldClicked)
{
    // A local object replaces the window object that was made with the dialog, the way a dialog
    // page subclasses a control.
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.SubclassDlgItem(IDC_TIME, &dlg));
    picker.SetFormat("HH:mm");
    const CTime evening(2003, 1, 1, 18, 30, 0);
    ASSERT_TRUE(picker.SetTime(&evening));
    dlg.ShowWindow(SW_SHOW);
    person::Settle();
    CRect client;
    picker.GetClientRect(&client);
    // At x = 4, halfway down, the click lands in the first field of HH:mm, which is the hour.
    person::Click(&picker, CPoint(4, client.Height() / 2));
    // The 09 fills the hour, which moves input on to the minutes, where 45 lands, giving 09:45.
    person::Type("0945");
    CTime read;
    picker.GetTime(read);
    EXPECT_EQ(read.GetHour(), 9);
    EXPECT_EQ(read.GetMinute(), 45) << "a full field moves on to the next";
    EXPECT_GT(dlg.timeChanges, 0) << "the dialog heard of the typed hour";
}

TEST_F(PickerControls, AMultiLineEditKeepsItsLineBreaks)
{
    // The CR LF pair must come back unchanged, with no conversion to a bare newline.
    dlg.SetDlgItemText(IDC_TEXT, "first\r\nsecond");
    CString text;
    dlg.GetDlgItemText(IDC_TEXT, text);
    EXPECT_EQ(std::string(text), "first\r\nsecond");
}

} // namespace
