// A refused read, page by page and recorder class by class: what the device
// did not give cannot be edited and is never written back, by Apply or OK,
// while a group of the same page that was read still writes.
#include "controls/CheckMarkGrid.h"
#include "controls/GridCtrl.h"
#include "controls/GridInPlaceList.h"
#include "pages/Page11DeviceDVR.h"
#include "pages/Page14DVRInput.h"
#include "pages/Page2System.h"
#include "pages/Page2SystemSorvakDvr.h"
#include "pages/Page3NetworkSorvakDvr.h"
#include "pages/Page5ChannelDVR.h"
#include "pages/Page9Security.h"
#include "pages/SheetAssembly.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/ListCtrl.h"
#include "tests/pages/PageFixture.h"
#include "tests/support/PersonInput.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QImage>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <ostream>
#include <string>

namespace
{

constexpr uint16_t kInvalidValue = 0xF309;

// What a person does to one control: types `text` into it, or clicks it;
// the control is the page's own or one of the pane `in` gives.
struct Edit {
    int id = 0;
    const char* text = nullptr;
    CWnd* (*in)(CConfigPage*) = nullptr;
};

CWnd* SensorPane(CConfigPage* page)
{
    return static_cast<CPage14DVRInput*>(page)->SensorPane();
}

CWnd* MotionPane(CConfigPage* page)
{
    return static_cast<CPage14DVRInput*>(page)->MotionPane();
}

CWnd* AudioPane(CConfigPage* page)
{
    return static_cast<CPage11DeviceDVR*>(page)->AudioPane();
}

CWnd* CameraPane(CConfigPage* page)
{
    return static_cast<CPage5ChannelDVR*>(page)->CameraPane();
}

// A pane behind a tab of a page of panes, its tab brought to the front.
template <class Page, int Tab> CWnd* TabPane(CConfigPage* page)
{
    auto* tabbed = static_cast<Page*>(page);
    tabbed->ShowTab(Tab);
    return tabbed->Pane(Tab);
}

CWnd* NtpPane(CConfigPage* page)
{
    return static_cast<CPage2System*>(page)->m_pNtpDlg.get();
}

CWnd* NtpIpTypePane(CConfigPage* page)
{
    return static_cast<CPage2System*>(page)->m_pNtpIpTypeDlg.get();
}

struct UnreadCase {
    const char* name;
    SheetSlot slot;
    uint32_t family;
    int recorderClass;
    uint16_t refusedGet;
    Edit unreadEdit; // a control of the group the refusal left unread
    uint16_t unreadSet; // that group's set, which must not go out
    Edit readEdit {}; // a control of a group that was read, when the page has one
    uint16_t readSet = 0;
    const char* firmware = nullptr; // the device's, when the page needs a newer one
    Edit shown {}; // a read-only text of the group not read (a figure, a status, a name)
    bool readBefore = false; // the page read everything once before the refusal
    CRect figure {}; // where the page draws a figure of that group
    int periodTab = 0; // the period tab a person picks before looking, when not the first
};

void PrintTo(const UnreadCase& c, std::ostream* os)
{
    *os << c.name;
}

const UnreadCase kCases[] = {
    { "SecurityDvr", SLOT_Security, 4, 2, 0x0501, { IDC_SECURITY_FILTER }, 0x0502 },
    { "SecurityCamera", SLOT_Security, 0, 2, 0x0501, { IDC_SECURITY_FILTER }, 0x0502 },
    { "HddDvr", SLOT_HddDVR, 4, 2, 0x010A, { IDC_DVR_NORMAL_PARTITION }, 0x010B },
    { "HddCamera", SLOT_Hdd, 0, 2, 0x0801, { IDC_HDD_ENABLE }, 0x0802 },
    { "UserCamera", SLOT_User, 0, 2, 0x0201, { IDC_USER_USE1 }, 0x0202 },
    { "UserDvr", SLOT_UserDvr, 4, 2, 0x0205, { IDC_UDVR_ROW_USE }, 0x0206 },
    { "DioDvrClass0", SLOT_DioDVR, 4, 0, 0x070A, { IDC_SPECIAL_TIME_OFF }, 0x070B },
    { "DioDvrClass2", SLOT_DioDVR, 4, 2, 0x070A, { IDC_SPECIAL_TIME_OFF }, 0x070B },
    { "ChannelDvrClass0", SLOT_ChannelDVR, 4, 0, 0x0404, { IDC_CAMDVR_ON }, 0x0405 },
    { "ChannelDvrClass3", SLOT_ChannelDVR, 4, 3, 0x0404, { IDC_CAMDVR_ON }, 0x0405 },
    { "EventDvr", SLOT_Event, 4, 2, 0x0708, { IDC_EVENT_ALARM_INPUT }, 0x0709 },
    { "SystemSyncDvr", SLOT_System, 4, 2, 0x030E, { IDC_NTP_ENABLE, nullptr, NtpPane }, 0x030F },
    { "SystemSyncIntervalDvr", SLOT_System, 4, 2, 0x030E, { IDC_NTP_INTERVAL, "30", NtpPane }, 0x030F },
    { "SystemSyncCamera", SLOT_System, 0, 2, 0x0D07, { IDC_NTP_MODE, nullptr, NtpIpTypePane }, 0x0D08,
        { IDC_SYS_DST_AUTO }, 0x0111, "2.4.1.100" },
    { "SystemClockCamera", SLOT_System, 0, 2, 0x0108, { IDC_SYS_DST_MANUAL }, 0x0107 },
    { "SystemClockPickerCamera", SLOT_System, 0, 2, 0x0108, { IDC_SYS_TIME }, 0x0107, {}, 0, nullptr,
        { IDC_SYS_CALENDAR } },
    { "SystemDaylightCamera", SLOT_System, 0, 2, 0x0D05, { IDC_SYS_DST_MANUAL }, 0x0D06 },
    // The clock and its zone go back in one block: both must have been read.
    { "System2ClockCamera", SLOT_System2, 0, 2, 0x0104, { IDC_SYS_CURRENT_TIME }, 0x0107 },
    { "ScheduleDvrClass0", SLOT_ScheduleDVR, 4, 0, 0x0706, { IDC_REC_EVENT_OFF }, 0x0707 },
    { "ScheduleDvrClass1", SLOT_ScheduleDVR, 4, 1, 0x0706, { IDC_REC_EVENT_OFF }, 0x0707 },
    { "ScheduleDvrClass2", SLOT_ScheduleDVR, 4, 2, 0x0706, { IDC_REC_EVENT_OFF }, 0x0707 },
    { "ScheduleDvrClass3", SLOT_ScheduleDVR, 4, 3, 0x0706, { IDC_REC_EVENT_OFF }, 0x0707 },
    { "NormalRecClass4", SLOT_NormalRec, 4, 4, 0x0706, { IDC_REC_EVENT_OFF }, 0x0707 },
    { "AlarmRecClass4", SLOT_AlarmRec, 4, 4, 0x070E, { IDC_AREC_GRID }, 0x070F },
    { "RecordPlanSorvak", SLOT_ScheduleDvrSorvak, 4, 2, 0x071A, { IDC_SORVAK_GRID }, 0x071B },
    { "ScreenAdjustCamera", SLOT_ScrAd, 0, 2, 0x0601, { IDC_SCRAD_BRIGHTNESS }, 0x0602 },
    { "StreamServer", SLOT_StreamServer, 2, 2, 0x0D03, { IDC_STREAM_FRAME_RATE, "5" }, 0x0D04 },
    { "ChannelCamera", SLOT_Channel, 0, 2, 0x0401, { IDC_CHAN_ENABLE2 }, 0x0402, { IDC_CHAN_SENSOR1 },
        0x0B02 },
    { "ScheduleCamera", SLOT_Schedule, 0, 2, 0x0701, { IDC_SCHED_S1 }, 0x0702 },
    // Pages of several groups: the one read still writes.
    { "NetworkPortsDvr", SLOT_Network, 4, 2, 0x0A03, { IDC_NET_PORT_FIREWALL }, 0x0A04, { IDC_NET_DHCP },
        0x0306 },
    { "NetworkPortsCamera", SLOT_Network, 0, 2, 0x0A03, { IDC_NET_PORT_FIREWALL }, 0x0A04, { IDC_NET_DHCP },
        0x0306 },
    { "Network2PortsCamera", SLOT_Network2, 0, 2, 0x0A01, { IDC_NET_FIRST_PORT, "8081" }, 0x0A02 },
    // A group that was read writes what the person changed in it.
    // (The week of the profile page, read and unchanged, is not written.)
    { "ProfilesDaysDvr", SLOT_Profiles, 4, 2, 0x0340, { IDC_PROFILE_MODIFY }, 0x0341 },
    { "PtzPresetsDvr", SLOT_Ptz, 4, 2, 0x0324, { IDC_PTZPAGE_NAME, "Gate" }, 0x0325 },
    { "PtzAuxDvr", SLOT_Ptz, 4, 2, 0x0326, { IDC_PTZPAGE_AUX_SETUP }, 0x0327, { IDC_PTZPAGE_NAME, "Gate" },
        0x0325 },
    { "DvrInputSensorsClass4", SLOT_DVRInput, 4, 4, 0x0312, { IDC_SENSOR_GRID, nullptr, SensorPane }, 0x0313,
        { IDC_MOTION_APPLY, nullptr, MotionPane }, 0x0315 },
    { "AlarmActionAgainClass4", SLOT_DoutVelgar, 4, 4, 0x0710, { IDC_ACTION_SENSOR }, 0x0711, {}, 0, nullptr,
        {}, true },
    { "AlarmActionPeriodClass4", SLOT_DoutVelgar, 4, 4, 0x0710, { IDC_ACTION_SENSOR }, 0x0711, {}, 0, nullptr,
        {}, false, {}, 1 },
    { "AlarmMailClass4", SLOT_DoutVelgar, 4, 4, 0x031A, { IDC_ACTION_EMAIL, "guard@example.net" }, 0x031B,
        { IDC_ACTION_TEXT }, 0x0711 },
    { "DiskManagerSorvak", SLOT_HddDvrSorvak, 4, 2, 0x0342, { IDC_DISK_FULL_WARNING, "80" }, 0x0343 },
    { "SystemSyncSorvak", SLOT_SystemSorvakDvr, 4, 2, 0x030E,
        { IDC_NTP_ENABLE, nullptr, TabPane<CPage2SystemSorvakDvr, CPage2SystemSorvakDvr::TAB_TIME_SYNC> },
        0x030F,
        { IDC_AUDIO_RECORDING, nullptr, TabPane<CPage2SystemSorvakDvr, CPage2SystemSorvakDvr::TAB_AUDIO> },
        0x0B06 },
    { "NetworkXdslSorvak", SLOT_NetworkSorvakDvr, 4, 2, 0x0303,
        { IDC_NET_XDSL_USER, "dsl", TabPane<CPage3NetworkSorvakDvr, CPage3NetworkSorvakDvr::TAB_XDSL> },
        0x0304,
        { IDC_EMAIL_RECIPIENT, "guard@example.net",
            TabPane<CPage3NetworkSorvakDvr, CPage3NetworkSorvakDvr::TAB_EMAIL> },
        0x0321, nullptr,
        { IDC_NET_XDSL_STATUS, nullptr, TabPane<CPage3NetworkSorvakDvr, CPage3NetworkSorvakDvr::TAB_XDSL> } },
    // What the page shows of the group without taking edits: no figure of
    // the device's, neither the template's nor one from an earlier read.
    { "HddCameraSizes", SLOT_Hdd, 0, 2, 0x0801, { IDC_HDD_ENABLE }, 0x0802, {}, 0, nullptr,
        { IDC_HDD_TOTAL_MB } },
    { "HddCameraPieAgain", SLOT_Hdd, 0, 2, 0x0801, { IDC_HDD_ENABLE }, 0x0802, {}, 0, nullptr,
        { IDC_HDD_USED_MB }, true, { 330, 135, 480, 225 } },
    { "DeviceDvrAudioGain", SLOT_DeviceDVR, 4, 2, 0x0B06, { IDC_AUDIO_20DB, nullptr, AudioPane }, 0, {}, 0,
        nullptr, { IDC_AUDIO_GAIN_VALUE, nullptr, AudioPane } },
    { "ChannelDvrStandard", SLOT_ChannelDVR, 4, 2, 0x0404, { IDC_CAMDVR_ON }, 0x0405, {}, 0, nullptr,
        { IDC_CAM_STANDARD, nullptr, CameraPane } },
    // The day charts: a plan not read draws no bars, not even the last ones.
    { "ScheduleCameraChartAgain", SLOT_Schedule, 0, 2, 0x0701, { IDC_SCHED_S1 }, 0x0702, {}, 0, nullptr, {},
        true, { 80, 80, 200, 90 } },
    { "Schedule2ChartAgain", SLOT_Schedule2, 1, 2, 0x0701, { IDC_SCHED_POST_ALARM, "5" }, 0x0702, {}, 0,
        nullptr, {}, true, { 80, 80, 200, 90 } },
    { "ScheduleFeldraChartAgain", SLOT_ScheduleFeldra, 0, 2, 0x0701, { IDC_SCHED_POST_ALARM, "5" }, 0x0702,
        {}, 0, nullptr, {}, true, { 80, 70, 180, 80 } },
    { "ChannelCameraModelAgain", SLOT_Channel, 0, 2, 0x0401, { IDC_CHAN_ENABLE2 }, 0x0402,
        { IDC_CHAN_SENSOR1 }, 0x0B02, nullptr, { IDC_CHAN_MODEL1 }, true },
    { "ProfilesDaysListDvr", SLOT_Profiles, 4, 2, 0x0340, { IDC_PROFILE_MODIFY }, 0x0341, {}, 0, nullptr,
        { IDC_PROFILE_LIST } },
    { "UserDvrLocal", SLOT_UserDvr, 4, 2, 0x0207, { IDC_UDVR_LOCAL_ADMIN, "1234" }, 0x0208,
        { IDC_UDVR_ROW_USE + 1 }, 0x0206, "2.9.1" },
    { "UserDvrRemoteAgain", SLOT_UserDvr, 4, 2, 0x0205, { IDC_UDVR_ROW_USE + 1 }, 0x0206, {}, 0, nullptr,
        { IDC_UDVR_ROW_ID + 1 }, true },
    // Grids of what was not read: no cell of an earlier read stays.
    { "DeviceDvrPortsAgain", SLOT_DeviceDVR, 4, 2, 0x0B06, { IDC_AUDIO_20DB, nullptr, AudioPane }, 0, {}, 0,
        nullptr, { IDC_DEVICE_GRID }, true },
    { "DvrInputSensorTypesAgain", SLOT_DVRInput, 4, 4, 0x0312, { IDC_SENSOR_GRID, nullptr, SensorPane },
        0x0313, { IDC_MOTION_APPLY, nullptr, MotionPane }, 0x0315, nullptr,
        { IDC_SENSOR_GRID, nullptr, SensorPane }, true },
    { "ScheduleFeldraSensorsAgain", SLOT_ScheduleFeldra, 0, 2, 0x0B01, { IDC_SCHED_POST_ALARM, "5" }, 0, {},
        0, nullptr, { IDC_SCHEDULE_GRID }, true },
    { "NetworkXdslStatusAgain", SLOT_Network, 4, 2, 0x0303, { IDC_NET_XDSL }, 0x0304, {}, 0, nullptr,
        { IDC_NET_XDSL_STATUS }, true },
};

class UnreadGroupTest : public PageTest, public ::testing::WithParamInterface<UnreadCase>
{
protected:
    CWnd* Control(const Edit& edit) { return (edit.in ? edit.in(page) : page)->GetDlgItem(edit.id); }
    // Whether a person's input reaches the control: neither it nor a
    // window it lies in is disabled.
    bool Live(const Edit& edit)
    {
        CWnd* control = Control(edit);
        return control && control->GetWidget()->isEnabled();
    }
    // Whether the control shows no value: an edit or a list empty, a check
    // box or radio button not checked, an address blank, a list without rows,
    // a grid without texts or granted marks, a slider drawn alike at either
    // end (no thumb), a calendar with no day marked.
    bool ShowsNoValue(const Edit& edit)
    {
        CWnd* control = Control(edit);
        if (auto* slider = qobject_cast<QSlider*>(control->GetWidget())) {
            const QSignalBlocker quiet(slider);
            const int held = slider->value();
            slider->setValue(slider->minimum());
            const QImage low = slider->grab().toImage();
            slider->setValue(slider->maximum());
            const QImage high = slider->grab().toImage();
            slider->setValue(held);
            return low == high;
        }
        if (auto* calendar = qobject_cast<QCalendarWidget*>(control->GetWidget())) {
            auto* days = calendar->findChild<QTableView*>();
            return days && !days->selectionModel()->hasSelection();
        }
        if (auto* rows = dynamic_cast<CListCtrl*>(control))
            return rows->GetItemCount() == 0;
        if (auto* address = dynamic_cast<CIPAddressCtrl*>(control))
            return address->IsBlank();
        if (auto* grid = dynamic_cast<CGridCtrl*>(control)) {
            for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
                for (int col = grid->GetFixedColumnCount(); col < grid->GetColumnCount(); ++col) {
                    const int mark = grid->GetItemImage(row, col);
                    if (!grid->GetItemText(row, col).IsEmpty() || IsCheckMarkGranted(mark))
                        return false;
                }
            }
            return true;
        }
        if (qobject_cast<QAbstractButton*>(control->GetWidget()))
            return control->SendMessage(BM_GETCHECK) != BST_CHECKED;
        CString text;
        control->GetWindowText(text);
        return text.IsEmpty();
    }
    // A click lands on a check box's box, which is where it toggles
    // whatever the width of its window.
    void Do(const Edit& edit)
    {
        if (edit.text) {
            TypeAsPerson(edit.id, edit.text, edit.in ? edit.in(page) : nullptr);
            return;
        }
        CWnd* control = Control(edit);
        ASSERT_NE(control, nullptr) << edit.id;
        ShowHostForPerson();
        person::Click(control, CPoint(6, person::Middle(control).y));
        PumpWaitingMessages();
    }
};

TEST_P(UnreadGroupTest, WhatWasNotReadIsNeitherEditedNorWritten)
{
    const UnreadCase& c = GetParam();
    sim::DeviceProfile& profile = Profile(c.family, c.recorderClass);
    if (c.firmware)
        profile.version2 = c.firmware;
    StartDevice();
    if (c.readBefore) {
        ASSERT_NE(ShowSlotPage(c.slot), nullptr);
        Server().SetFault(c.refusedGet, { .status = kInvalidValue });
        ShowSiblingPage<CPage9Security>();
    } else {
        Server().SetFault(c.refusedGet, { .status = kInvalidValue });
        ASSERT_NE(ShowSlotPage(c.slot), nullptr);
    }
    if (c.periodTab)
        SelectTab(IDC_PERIOD_TAB, c.periodTab);
    TakeMessages();
    ClearSent();

    ASSERT_NE(Control(c.unreadEdit), nullptr);
    EXPECT_FALSE(Live(c.unreadEdit)) << "a control of what was not read";
    EXPECT_TRUE(ShowsNoValue(c.unreadEdit)) << "a value the device never gave is shown";
    if (c.shown.id) {
        ASSERT_NE(Control(c.shown), nullptr);
        EXPECT_TRUE(ShowsNoValue(c.shown)) << "a read-only value the device never gave is shown";
    }
    if (!c.figure.IsRectEmpty()) {
        // Its middle looks like the page just above it.
        const QImage picture = Grab();
        const CPoint middle = c.figure.CenterPoint();
        EXPECT_EQ(picture.pixel(middle.x, middle.y), picture.pixel(middle.x, c.figure.top - 5))
            << "a figure of what was not read is drawn";
    }
    Do(c.unreadEdit);
    if (c.readEdit.id) {
        EXPECT_TRUE(Live(c.readEdit)) << "a control of what was read";
        Do(c.readEdit);
    }
    ClickAsPerson(IDC_PAGE_APPLY);
    ClickAsPerson(IDC_PAGE_OK);
    if (c.unreadSet) {
        EXPECT_TRUE(Sent(c.unreadSet).empty()) << "a value the device never gave went back to it";
    }
    if (c.readSet) {
        EXPECT_FALSE(Sent(c.readSet).empty()) << "the group that was read writes";
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, UnreadGroupTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<UnreadCase>& info) { return std::string(info.param.name); });

// Pages that show one camera at a time (or one camera a row): the device
// refuses the get of one camera among cameras it gives. That camera shows
// nothing of the device's and takes no edit, while the cameras read still
// take theirs and are written.
struct CameraCase {
    const char* name;
    SheetSlot slot;
    int recorderClass;
    uint16_t cameraGet; // asked once per camera, in camera order
    int refused; // the camera whose get is refused; those before it are read
    uint16_t cameraSet; // the camera is its first parameter byte
    int list; // the camera list, 0 for a grid of a camera a row
    int entryOffset; // list entries before the first camera ("Global")
    int control; // clicked on a camera shown in the list
    int combo; // a list of the shown camera that shows nothing when not read (0: none)
    int read = 0; // the camera read that takes an edit
};

void PrintTo(const CameraCase& c, std::ostream* os)
{
    *os << c.name;
}

const CameraCase kCameraCases[] = {
    { "EventDvr", SLOT_Event, 2, 0x0708, 3, 0x0709, IDC_EVENT_CAMERAS, 0, IDC_EVENT_ALARM_INPUT,
        IDC_EVENT_MD },
    { "NormalRecClass4", SLOT_NormalRec, 4, 0x0706, 15, 0x0707, IDC_REC_CAMERA_LIST, 1, IDC_REC_EVENT_OFF,
        IDC_REC_TYPE },
    { "AlarmRecClass4", SLOT_AlarmRec, 4, 0x070E, 15, 0x070F, IDC_REC_CAMERA_LIST, 1, IDC_AREC_GRID,
        IDC_REC_ALARM_TYPE },
    // Read when first shown: camera 0 at activation, camera 1 when chosen.
    { "ScheduleDvrClass2", SLOT_ScheduleDVR, 2, 0x0706, 1, 0x0707, IDC_REC_CAMERA_LIST, 0, IDC_REC_EVENT_OFF,
        IDC_REC_TYPE },
    { "RecordPlanSorvak", SLOT_ScheduleDvrSorvak, 2, 0x071A, 3, 0x071B, 0, 0, IDC_SORVAK_GRID,
        IDC_SORVAK_TIME },
    { "ChannelDvrClass2", SLOT_ChannelDVR, 2, 0x0404, 1, 0x0405, IDC_CAMDVR_LIST, 0, IDC_CAMDVR_ON, 0 },
};

class UnreadCameraTest : public PageTest, public ::testing::WithParamInterface<CameraCase>
{
protected:
    void ClickListRow(int id, int row)
    {
        CWnd* list = page->GetDlgItem(id);
        auto* rows = list ? qobject_cast<QListWidget*>(list->GetWidget()) : nullptr;
        ASSERT_NE(rows, nullptr) << id;
        ASSERT_LT(row, rows->count()) << id;
        rows->scrollToItem(rows->item(row));
        const QPoint at = rows->viewport()->mapTo(rows, rows->visualItemRect(rows->item(row)).center());
        ShowHostForPerson();
        person::Click(list, CPoint(at.x(), at.y()));
        PumpWaitingMessages();
    }
    CGridCtrl* Grid(int id) { return dynamic_cast<CGridCtrl*>(page->GetDlgItem(id)); }
    // A person's click on a grid cell, a second to open its list, and the
    // entry after the cell's own chosen when a list opened.
    void ChooseOtherInCell(int id, int row, int col)
    {
        CGridCtrl* grid = Grid(id);
        ASSERT_NE(grid, nullptr);
        ShowHostForPerson();
        // Where the cell shows: a grid that takes no input scrolls nowhere.
        CRect cell;
        ASSERT_TRUE(grid->GetCellRect(row, col, &cell));
        for (int click = 0; click < 2 && !grid->GetDlgItem(int(IDC_GRID_INPLACE_EDITOR)); ++click) {
            person::Click(grid, cell.CenterPoint());
            PumpWaitingMessages();
        }
        auto* list = dynamic_cast<CInPlaceList*>(grid->GetDlgItem(int(IDC_GRID_INPLACE_EDITOR)));
        if (!list)
            return;
        const int count = list->GetCount();
        list->SetCurSel((list->FindStringExact(-1, grid->GetItemText(row, col)) + 1) % count);
        list->EndEdit();
        PumpWaitingMessages();
    }
    // The person's edit of what camera `camera` shows: its control, or on a
    // grid a cell of its row (the text input of the alarm sources' grid).
    void Edit(const CameraCase& c, int camera)
    {
        if (!c.list)
            ChooseOtherInCell(c.control, camera + 1, 2);
        else if (c.control == IDC_AREC_GRID)
            ChooseOtherInCell(c.control, 0, 9);
        else {
            CWnd* control = page->GetDlgItem(c.control);
            ShowHostForPerson();
            person::Click(control, CPoint(6, person::Middle(control).y));
            PumpWaitingMessages();
        }
    }
    void Choose(const CameraCase& c, int camera)
    {
        if (c.list)
            ClickListRow(c.list, c.entryOffset + camera);
    }
};

TEST_P(UnreadCameraTest, ACameraNotReadIsShownAsNotReadTakesNoEditAndIsNotWritten)
{
    const CameraCase& c = GetParam();
    Profile(4, c.recorderClass);
    StartDevice();
    Server().SetFault(c.cameraGet, { .status = kInvalidValue, .after = uint32_t(c.refused) });
    ASSERT_NE(ShowSlotPage(c.slot), nullptr);
    Choose(c, c.refused);
    TakeMessages();
    ClearSent();

    if (c.list) {
        EXPECT_FALSE(Enabled(c.control)) << "a control of the camera not read";
        if (c.combo) {
            EXPECT_EQ(ComboSelection(c.combo), -1) << "a value the device never gave is shown";
        }
    } else {
        EXPECT_EQ(std::string(Grid(c.control)->GetItemText(c.refused + 1, 2)), "")
            << "a value the device never gave is shown";
    }
    Edit(c, c.refused);
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY)) << "the page changed by an edit of nothing";

    Choose(c, c.read);
    EXPECT_TRUE(Enabled(c.control)) << "a control of a camera read";
    if (c.combo) {
        EXPECT_NE(ComboSelection(c.combo), -1);
    }
    Edit(c, c.read);
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    ClickAsPerson(IDC_PAGE_APPLY);
    ClickAsPerson(IDC_PAGE_OK);
    const std::vector<int> set = SentCameras(c.cameraSet);
    EXPECT_EQ(std::count(set.begin(), set.end(), c.refused), 0)
        << "a camera the device never gave was written";
    EXPECT_NE(std::count(set.begin(), set.end(), c.read), 0) << "the camera read and edited is written";
}

INSTANTIATE_TEST_SUITE_P(Pages, UnreadCameraTest, ::testing::ValuesIn(kCameraCases),
    [](const ::testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

// A camera read when first shown: the first one refused leaves the list
// live, and the next camera, read when chosen, takes edits and is written.
class FirstCameraRefusedTest : public UnreadCameraTest
{
};

TEST_F(FirstCameraRefusedTest, TheOtherCamerasStayWithinReach)
{
    Profile(4, 2);
    StartDevice();
    Server().SetFault(0x0706, { .status = kInvalidValue });
    ASSERT_NE(ShowSlotPage(SLOT_ScheduleDVR), nullptr);
    Server().ClearFaults();
    TakeMessages();
    ClearSent();
    EXPECT_FALSE(Enabled(IDC_REC_EVENT_OFF));
    EXPECT_EQ(ComboSelection(IDC_REC_TYPE), -1);

    ClickListRow(IDC_REC_CAMERA_LIST, 1);
    EXPECT_TRUE(Enabled(IDC_REC_EVENT_OFF)) << "a camera read when chosen";
    EXPECT_NE(ComboSelection(IDC_REC_TYPE), -1);
    ShowHostForPerson();
    CWnd* off = page->GetDlgItem(IDC_REC_EVENT_OFF);
    person::Click(off, CPoint(6, person::Middle(off).y));
    PumpWaitingMessages();
    ClickAsPerson(IDC_PAGE_APPLY);
    ClickAsPerson(IDC_PAGE_OK);
    EXPECT_EQ(SentCameras(0x0707), std::vector<int> { 1 });
}

// A page that read nothing still reboots its device: the button shows no
// value of the device's.
class NothingReadTest : public PageTest
{
};

TEST_F(NothingReadTest, TheRebootStaysLive)
{
    Profile(0);
    StartDevice();
    Server().SetFault(0x0108, { .status = kInvalidValue });
    ASSERT_NE(ShowSlotPage(SLOT_System), nullptr);
    TakeMessages();
    EXPECT_FALSE(Enabled(IDC_SYS_ZONE));
    EXPECT_FALSE(Enabled(IDC_SYS_ZONE_GROUP)) << "the whole page is not read";
    EXPECT_TRUE(Enabled(IDC_SYS_REBOOT));
    EXPECT_TRUE(Enabled(IDC_SYS_DEFAULTS));
}

} // namespace
