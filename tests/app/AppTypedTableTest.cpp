// Every editable field of the recorder pages, typed as a person types it in
// the running program beside a simulated recorder of each class: a value past
// each end of the field's range, an empty value, a text longer than the field
// and a non-ASCII text. Applied as a person applies, the result is either a
// message and nothing sent, or the write carries exactly what the field shows,
// read from what the simulated recorder received.
#include "AppPersonFixture.h"

#include "pages/Page11DeviceDVR.h"
#include "pages/Page14DVRInput.h"
#include "pages/Page2System.h"
#include "pages/Page5ChannelDVR.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <ostream>
#include <string>
#include <vector>

namespace
{

enum FieldKind {
    NUMBER, // digits, from low to high, `size` bytes big-endian
    TEXT, // up to `high` bytes, zero-padded
    ACCOUNT, // a text of the accounts, scrambled as the recorder keeps it
    ADDRESS, // an address control: four parts of low to high
    SOURCES, // an address control listing up to four sources low to high, as a mask
};

class AppTypedTableTest;

struct TypedField {
    const char* name;
    unsigned classes; // bit n: recorder class n shows the field
    SheetSlot slot;
    CWnd* (*pane)(CConfigPage*); // null: the field is on the page
    // What the person does first so that the field takes input (null: nothing).
    void (*ready)(AppTypedTableTest&, CConfigPage*, CWnd*);
    int id;
    int twin; // typed the same (a password entered again), 0 none
    FieldKind kind;
    long long low, high;
    const char* fits; // a value the field takes
    // Where the field travels: the write's command, the field's first byte
    // in its parameters and its size (texts: the bytes of the field).
    uint16_t command;
    size_t at, size;
    // A person's step that leaves the values shown (another camera, another
    // period): a value that does not fit is refused there too (null: none).
    void (*leave)(AppTypedTableTest&, CConfigPage*) = nullptr;
    // The bytes, in hex, that the write's parameters begin with ("": any).
    const char* head = "";
    // The device counts from 0 what the field shows from `bias`.
    int bias = 0;
};

// Each field on each recorder class that shows it.
struct TypedCase {
    const TypedField* field;
    int recorderClass;
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.field->name << "_Class" << c.recorderClass;
}

constexpr unsigned kAllClasses = 0x1F, kClassFour = 0x10, kNotClassFour = 0x0F;

CWnd* NtpPane(CConfigPage* page)
{
    return static_cast<CPage2System*>(page)->m_pNtpDlg.get();
}
CWnd* CameraPane(CConfigPage* page)
{
    return static_cast<CPage5ChannelDVR*>(page)->CameraPane();
}
CWnd* IpCameraPane(CConfigPage* page)
{
    return static_cast<CPage5ChannelDVR*>(page)->IpCameraPane();
}
CWnd* DeviceTextPane(CConfigPage* page)
{
    return static_cast<CPage11DeviceDVR*>(page)->TextPane();
}
CWnd* AlarmSourceTextPane(CConfigPage* page)
{
    return static_cast<CPage14DVRInput*>(page)->TextPane();
}

// A 16- or 32-bit big-endian number of a request's parameters.
uint64_t Number(const sim::Bytes& params, size_t at, size_t size)
{
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value = value << 8 | (at + i < params.size() ? params[at + i] : 0);
    return value;
}

// The text of a field as the device reads it: up to its terminator.
std::string FieldText(const sim::Bytes& params, size_t at, size_t size, bool account)
{
    std::string text;
    for (size_t i = 0; i < size && at + i < params.size(); ++i) {
        uint8_t b = params[at + i];
        if (account)
            b = uint8_t(uint8_t((b >> 1) | (b << 7)) - 3);
        if (!b)
            break;
        text += char(b);
    }
    return text;
}

std::string Hex(const sim::Bytes& bytes)
{
    std::string hex;
    for (uint8_t b : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

// The parts of a dotted text, -1 for a blank or malformed part.
std::vector<long> Parts(const std::string& text)
{
    std::vector<long> parts;
    size_t from = 0;
    for (;;) {
        const size_t dot = text.find('.', from);
        const std::string part = text.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        parts.push_back(
            !part.empty() && part.size() <= 6 && part.find_first_not_of("0123456789") == std::string::npos
                ? std::stol(part)
                : -1);
        if (dot == std::string::npos)
            return parts;
        from = dot + 1;
    }
}

class AppTypedTableTest : public AppPersonTest, public ::testing::WithParamInterface<TypedCase>
{
public:
    // A person looks at what was typed before applying it: what the page
    // follows by its timers has followed.
    static constexpr DWORD kMoment = 200;
    using AppPersonTest::TypeInto;

    using AppPersonTest::ClickListRow;
    using AppPersonTest::PickEntry;
    // A check box clicked until it shows `checked`.
    void SetCheck(CWnd* parent, int id, bool checked)
    {
        if ((parent->IsDlgButtonChecked(id) == BST_CHECKED) != checked)
            ClickControl(parent, id);
        ASSERT_EQ(parent->IsDlgButtonChecked(id) == BST_CHECKED, checked) << id;
    }
    // Clicks tab `index` of the tab control `id` of `parent`.
    void ClickTabOf(CWnd* parent, int id, int index)
    {
        auto* tab = static_cast<CTabCtrl*>(parent->GetDlgItem(id));
        ASSERT_NE(tab, nullptr);
        CRect rect;
        tab->GetItemRect(index, &rect);
        person::Click(tab, rect.CenterPoint());
        PumpWaitingMessages();
    }

    // Types `text` into the field as a person does: into an edit over all
    // of its text, into an address control part by part ("" leaves a part
    // blank; a text of fewer parts leaves the rest blank).
    void TypeField(CWnd* pane, const TypedField& f, const std::string& text)
    {
        if (f.kind != ADDRESS && f.kind != SOURCES) {
            for (int id : { f.id, f.twin }) {
                if (!id)
                    continue;
                ClickControl(pane, id);
                person::Key(Qt::Key_Home);
                person::Key(Qt::Key_End, Qt::ShiftModifier);
                if (text.empty())
                    person::Key(Qt::Key_Delete);
                else
                    person::Type(text.c_str());
                PumpWaitingMessages();
            }
            Step(kMoment);
            return;
        }
        const QList<QLineEdit*> parts
            = pane->GetDlgItem(f.id)->GetWidget()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(parts.size(), 4);
        size_t from = 0;
        for (int i = 0; i < 4; ++i) {
            const size_t dot = from == std::string::npos ? std::string::npos : text.find('.', from);
            const std::string part = from == std::string::npos
                ? std::string()
                : text.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
            from = dot == std::string::npos ? std::string::npos : dot + 1;
            person::ClickWidget(parts[i]);
            person::Key(Qt::Key_Home);
            person::Key(Qt::Key_End, Qt::ShiftModifier);
            if (part.empty())
                person::Key(Qt::Key_Delete);
            else
                person::Type(part.c_str());
        }
        PumpWaitingMessages();
        Step(kMoment);
    }

    // Whether the field may hold what it shows, and the number it then
    // stands for (a number, an address, a mask of sources).
    static bool Fits(const TypedField& f, const std::string& shown, uint64_t* value)
    {
        switch (f.kind) {
        case NUMBER: {
            if (shown.empty() || shown.size() > 12
                || shown.find_first_not_of("0123456789") != std::string::npos)
                return false;
            const long long number = std::stoll(shown);
            *value = uint64_t(number);
            return number >= f.low && number <= f.high;
        }
        case TEXT:
        case ACCOUNT:
            for (char c : shown)
                if (uint8_t(c) < 0x20 || c == 0x7F)
                    return false;
            return shown.size() <= size_t(f.high);
        case ADDRESS:
        case SOURCES: {
            const std::vector<long> parts = Parts(shown);
            if (parts.size() != 4)
                return false;
            uint64_t address = 0, mask = 0;
            for (long part : parts) {
                if (part < 0 && f.kind == ADDRESS)
                    return false;
                if (part >= 0 && (part < f.low || part > f.high))
                    return false;
                address = address << 8 | uint64_t(part < 0 ? 0 : part);
                if (part > 0 && part <= 32)
                    mask |= 1u << (part - 1);
            }
            *value = f.kind == ADDRESS ? address : mask;
            return true;
        }
        }
        return false;
    }

    // The values a person tries in the field: past each end of its range,
    // nothing, more than the field holds, and characters beyond ASCII.
    static std::vector<std::string> Tries(const TypedField& f)
    {
        switch (f.kind) {
        case NUMBER:
            return { std::to_string(f.low - 1), std::to_string(f.high + 1), "", "99999999999999", "５０" };
        case TEXT:
        case ACCOUNT:
            return { "", std::string(size_t(f.high) + 9, 'w'),
                "東京本社ビル東口カメラ東京本社ビル東口カメラ東京本社ビル東口カメラ"
                "東京本社ビル東口カメラ東京本社ビル東口カメラ" };
        case ADDRESS:
            return { "10.0.0." + std::to_string(f.high + 1), "10..0.1", "999.1.1.1", "1.2.3",
                std::to_string(f.low == 0 ? 0 : f.low - 1) + ".1.1.1" };
        case SOURCES:
            return { std::to_string(f.low - 1), std::to_string(f.high + 1), "1.2.99", "" };
        }
        return {};
    }

    // The field's text as the recorder holds it: as first shown, then as
    // last written.
    std::string m_held;
    bool m_bHeldKnown = false;

    bool ApplyEnabled(CConfigPage* page) const
    {
        CWnd* apply = page->GetDlgItem(IDC_PAGE_APPLY);
        return apply && apply->IsWindowEnabled();
    }

    // Types `text`, applies, and checks what came of it.
    void TryValue(CConfigPage* page, CWnd* pane, const TypedField& f, const std::string& text)
    {
        SCOPED_TRACE("typed \"" + text + "\"");
        const std::string before = Text(pane, f.id);
        if (!m_bHeldKnown) {
            m_held = before;
            m_bHeldKnown = true;
        }
        TypeField(pane, f, text);
        const std::string shown = Text(pane, f.id);
        uint64_t value = 0;
        const bool fits = Fits(f, shown, &value);
        if (!fits && f.leave) {
            m_boxes.Clear();
            Server(m_recorder).ClearLog();
            f.leave(*this, page);
            EXPECT_EQ(BoxTexts().size(), 1u) << "refused before the values shown are left";
            EXPECT_EQ(Text(pane, f.id), shown) << "the entry is kept";
            EXPECT_TRUE(Server(m_recorder).Log().empty());
        }
        // The field shows what was typed, as far as it takes it: a part of
        // it, or its digits in a field of digits (none: it keeps its text).
        if (f.kind != ADDRESS && f.kind != SOURCES) {
            std::string digits;
            for (char c : text)
                if (c >= '0' && c <= '9')
                    digits += c;
            EXPECT_TRUE(text.compare(0, shown.size(), shown) == 0
                || (!digits.empty() && digits.compare(0, shown.size(), shown) == 0)
                || (digits.empty() && shown == before))
                << "the field shows \"" << shown << "\"";
        }
        if (!ApplyEnabled(page)) {
            // Apply greyed says there is nothing to write: true only of a
            // field that shows what it showed before.
            EXPECT_TRUE(fits && shown == before) << "\"" << shown << "\" is not applied";
            return;
        }
        m_boxes.Clear();
        Server(m_recorder).ClearLog();
        ClickControl(page, IDC_PAGE_APPLY);
        const std::vector<std::string> boxes = BoxTexts();
        const std::vector<sim::Exchange> log = Server(m_recorder).Log();
        if (!boxes.empty()) {
            // A refusal: the message, nothing sent, the entry kept.
            EXPECT_TRUE(log.empty()) << boxes.front() << ": " << log.size()
                                     << " requests went out, the first " << std::hex
                                     << (log.empty() ? 0 : log.front().command);
            EXPECT_EQ(Text(pane, f.id), shown) << "the entry is kept";
            EXPECT_TRUE(ApplyEnabled(page)) << "the page stays changed";
            // A number past an end of the range is refused by a message that
            // names the range; a text that is no number at all may be told so.
            if (f.kind == NUMBER && !fits && !shown.empty() && shown.size() <= 9
                && shown.find_first_not_of("0123456789") == std::string::npos) {
                EXPECT_NE(boxes.front().find(std::to_string(f.high)), std::string::npos)
                    << "the message names the range: " << boxes.front();
            }
            return;
        }
        EXPECT_TRUE(fits) << "\"" << shown << "\" was taken without a word";
        const sim::Exchange* write = nullptr;
        for (const sim::Exchange& e : log)
            if (e.command == f.command && Hex(e.params).rfind(f.head, 0) == 0)
                write = &e;
        // A text the recorder holds already need not be written again.
        if (f.kind == TEXT && shown == m_held && write == nullptr)
            return;
        ASSERT_NE(write, nullptr) << "written with " << std::hex << f.command;
        m_held = shown;
        switch (f.kind) {
        case NUMBER:
        case ADDRESS:
        case SOURCES:
            EXPECT_EQ(Number(write->params, f.at, f.size), value - uint64_t(f.bias)) << shown;
            break;
        case TEXT:
        case ACCOUNT:
            EXPECT_EQ(FieldText(write->params, f.at, f.size, f.kind == ACCOUNT), shown);
            break;
        }
    }
};

// A client of a server on the local network: the server's address is typed.
void ReadyNtp(AppTypedTableTest& t, CConfigPage*, CWnd* pane)
{
    t.SetCheck(pane, IDC_NTP_ENABLE, true);
    t.PickEntry(pane, IDC_NTP_MODE, 0);
    t.PickEntry(pane, IDC_NTP_LOCATION, 1);
}
void ReadySecurityRange(AppTypedTableTest& t, CConfigPage* page, CWnd*)
{
    t.SetCheck(page, IDC_SECURITY_FILTER, true);
    t.SetCheck(page, IDC_SECURITY_RANGE_FIRST, true);
}
void ReadyUser(AppTypedTableTest& t, CConfigPage* page, CWnd*)
{
    t.SetCheck(page, IDC_UDVR_ROW_USE + 1, true);
}
// A camera with a PTZ port returns to its home position after the idle time.
void ReadyPtzHome(AppTypedTableTest& t, CConfigPage*, CWnd* pane)
{
    t.PickEntry(pane, IDC_CAM_PTZ_PORT, 1);
    t.SetCheck(pane, IDC_CAM_PTZ_HOME, true);
}
// The first network camera follows the twelve local ones in the list.
void ReadyNetworkCamera(AppTypedTableTest& t, CConfigPage* page, CWnd*)
{
    t.ClickListRow(page, IDC_CAMDVR_LIST, 12);
}
void ReadyTextDevice(AppTypedTableTest& t, CConfigPage*, CWnd* pane)
{
    t.PickEntry(pane, IDC_TEXT_DEVICE, 0);
}
void ReadyTextHeader(AppTypedTableTest& t, CConfigPage* page, CWnd* pane)
{
    ReadyTextDevice(t, page, pane);
    t.SetCheck(pane, IDC_TEXT_SEEK_HEADER, true);
}
// The registration's fields take input while it has an interval.
void ReadyRegistration(AppTypedTableTest& t, CConfigPage* page, CWnd*)
{
    t.TypeInto(page, IDC_NET_REG_INTERVAL, "600");
}
void ReadyMonthlyReminder(AppTypedTableTest& t, CConfigPage* page, CWnd*)
{
    auto* modes = static_cast<CComboBox*>(page->GetDlgItem(IDC_DVR_REMINDER_MODE));
    ASSERT_NE(modes, nullptr);
    t.PickEntry(page, IDC_DVR_REMINDER_MODE, modes->GetCount() - 1);
}
void ReadySensorSources(AppTypedTableTest& t, CConfigPage* page, CWnd*)
{
    t.SetCheck(page, IDC_ACTION_SENSOR_ANY, false);
}

void LeaveForFirstCamera(AppTypedTableTest& t, CConfigPage* page)
{
    t.ClickListRow(page, IDC_CAMDVR_LIST, 0);
}
void LeaveForSecondCamera(AppTypedTableTest& t, CConfigPage* page)
{
    t.ClickListRow(page, IDC_CAMDVR_LIST, 1);
}
void LeaveForNextPeriod(AppTypedTableTest& t, CConfigPage* page)
{
    t.ClickTabOf(page, IDC_PERIOD_TAB, 1);
}

// The parameters of the writes, without the credential block:
// 0x030F NTP: switch bytes, the server at 4, the interval at 8;
// 0x0302 network: address 0, mask 4, gateway 12, DNS 16, registration
//   interval 28, server 32 (64 bytes), group 96 (16);
// 0x0502 security: the first range's start at 44, its end at 48;
// 0x0206 accounts: the count, then 44 bytes an account (ID, password);
// 0x0405 camera: its number, flags (idle time in the high byte), the name;
// 0x0407 network camera: its number, flags, model, name, user 37,
//   password 69, token 101, source 106, channel, port 236;
// 0x0B06 text insertion (group 5, item 6): the headers at 11 and 75 (64
//   bytes each), the delimiter, the time-out at 148, the lines at 150;
// 0x031B e-mail notice: the interval, the address at 1, the server at 129;
// 0x0325 presets: the cameras, then each camera's count and 25 bytes a
//   preset, its name first;
// 0x0711 relay action: its number, then each period's flags and sensors.
const TypedField kFields[] = {
    { "NtpServer", kAllClasses, SLOT_System, NtpPane, ReadyNtp, IDC_NTP_ADDRESS, 0, ADDRESS, 0, 255,
        "10.0.0.7", 0x030F, 4, 4 },
    { "NtpInterval", kAllClasses, SLOT_System, NtpPane, ReadyNtp, IDC_NTP_INTERVAL, 0, NUMBER, 0,
        4294967295LL, "1440", 0x030F, 8, 4 },
    { "NetworkGateway", kAllClasses, SLOT_Network, nullptr, nullptr, IDC_NET_GATEWAY, 0, ADDRESS, 0, 255,
        "127.0.0.1", 0x0302, 12, 4 },
    { "NetworkDns", kAllClasses, SLOT_Network, nullptr, nullptr, IDC_NET_DNS2, 0, ADDRESS, 0, 255,
        "10.0.0.53", 0x0302, 20, 4 },
    { "RegistrationInterval", kAllClasses, SLOT_Network, nullptr, nullptr, IDC_NET_REG_INTERVAL, 0, NUMBER, 0,
        99999, "600", 0x0302, 28, 4 },
    { "RegistrationServer", kAllClasses, SLOT_Network, nullptr, ReadyRegistration, IDC_NET_REG_SERVER, 0,
        TEXT, 0, 63, "reg.example.net", 0x0302, 32, 64 },
    { "GroupId", kAllClasses, SLOT_Network, nullptr, ReadyRegistration, IDC_NET_GROUP_ID, 0, TEXT, 0, 16,
        "shops", 0x0302, 96, 16 },
    { "SecurityRangeStart", kAllClasses, SLOT_Security, nullptr, ReadySecurityRange,
        IDC_SECURITY_RANGE_FIRST + 1, 0, ADDRESS, 0, 255, "192.168.0.1", 0x0502, 44, 4 },
    { "SecurityRangeEnd", kAllClasses, SLOT_Security, nullptr, ReadySecurityRange,
        IDC_SECURITY_RANGE_FIRST + 2, 0, ADDRESS, 0, 255, "192.168.0.200", 0x0502, 48, 4 },
    { "UserId", kAllClasses, SLOT_UserDvr, nullptr, ReadyUser, IDC_UDVR_ROW_ID + 1, 0, ACCOUNT, 0, 15,
        "guard", 0x0206, 4 + 44, 16 },
    { "UserPassword", kAllClasses, SLOT_UserDvr, nullptr, ReadyUser, IDC_UDVR_ROW_PASSWORD + 1,
        IDC_UDVR_ROW_REPASSWORD + 1, ACCOUNT, 0, 15, "4711", 0x0206, 4 + 44 + 16, 16 },
    { "CameraName", kAllClasses, SLOT_ChannelDVR, nullptr, nullptr, IDC_CAMDVR_NAME, 0, TEXT, 0, 22, "Door",
        0x0405, 3, 32 },
    { "PtzIdleTime", kClassFour, SLOT_ChannelDVR, CameraPane, ReadyPtzHome, IDC_CAM_IDLE_TIME, 0, NUMBER, 5,
        60, "30", 0x0405, 1, 1, LeaveForSecondCamera },
    { "PtzAddress", kAllClasses, SLOT_ChannelDVR, CameraPane, nullptr, IDC_CAM_PTZ_ADDRESS, 0, NUMBER, 0,
        65535, "12", 0x0405, 41, 2 },
    { "NetworkCameraPort", kClassFour, SLOT_ChannelDVR, IpCameraPane, ReadyNetworkCamera, IDC_IPCAM_PORT, 0,
        NUMBER, 1, 65535, "8080", 0x0407, 236, 2, LeaveForFirstCamera },
    { "NetworkCameraUser", kClassFour, SLOT_ChannelDVR, IpCameraPane, ReadyNetworkCamera, IDC_IPCAM_USER_ID,
        0, TEXT, 0, 31, "viewer", 0x0407, 37, 32 },
    { "NetworkCameraPassword", kClassFour, SLOT_ChannelDVR, IpCameraPane, ReadyNetworkCamera,
        IDC_IPCAM_PASSWORD, 0, TEXT, 0, 31, "secret", 0x0407, 69, 32 },
    { "NetworkCameraSource", kClassFour, SLOT_ChannelDVR, IpCameraPane, ReadyNetworkCamera, IDC_IPCAM_SOURCE,
        0, TEXT, 0, 96, "cam.example.net/live", 0x0407, 106, 128 },
    { "PtzPresetName", kAllClasses, SLOT_Ptz, nullptr, nullptr, IDC_PTZPAGE_NAME, 0, TEXT, 0, 23, "Gate",
        0x0325, 2, 24 },
    { "HddReminderDay", kAllClasses, SLOT_HddDVR, nullptr, ReadyMonthlyReminder, IDC_DVR_REMINDER_DAY, 0,
        NUMBER, 1, 28, "15", 0x010B, 2, 1, nullptr, "", 1 },
    { "DeviceTextTimeout", kNotClassFour, SLOT_DeviceDVR, DeviceTextPane, ReadyTextDevice, IDC_TEXT_TIMEOUT,
        0, NUMBER, 0, 65535, "500", 0x0B06, 148, 2, nullptr, "00050006" },
    { "DeviceTextHeader", kNotClassFour, SLOT_DeviceDVR, DeviceTextPane, ReadyTextHeader,
        IDC_TEXT_FIRST_HEADER, 0, TEXT, 0, 64, "TOTAL", 0x0B06, 11, 64, nullptr, "00050006" },
    { "DeviceTextDelimiter", kNotClassFour, SLOT_DeviceDVR, DeviceTextPane, ReadyTextDevice,
        IDC_TEXT_DELIMITER, 0, TEXT, 0, 9, "0D0A", 0x0B06, 139, 9, nullptr, "00050006" },
    { "AlarmSourceTextLines", kClassFour, SLOT_DVRInput, AlarmSourceTextPane, ReadyTextDevice, IDC_TEXT_LINES,
        0, NUMBER, 0, 65535, "12", 0x0B06, 150, 2, nullptr, "00050006" },
    { "AlarmMailAddress", kClassFour, SLOT_DoutVelgar, nullptr, nullptr, IDC_ACTION_EMAIL, 0, TEXT, 0, 127,
        "alarm@shop.example", 0x031B, 1, 128 },
    { "AlarmMailServer", kClassFour, SLOT_DoutVelgar, nullptr, nullptr, IDC_ACTION_SMTP, 0, TEXT, 0, 63,
        "smtp.shop.example", 0x031B, 129, 64 },
    { "AlarmActionSensors", kClassFour, SLOT_DoutVelgar, nullptr, ReadySensorSources, IDC_ACTION_SENSOR, 0,
        SOURCES, 1, 16, "1.3", 0x0711, 2, 2, LeaveForNextPeriod, "00" },
};

std::vector<TypedCase> AllCases()
{
    std::vector<TypedCase> cases;
    for (const TypedField& f : kFields)
        for (int recorderClass = 0; recorderClass <= 4; ++recorderClass)
            if (f.classes & (1u << recorderClass))
                cases.push_back({ &f, recorderClass });
    return cases;
}

TEST_P(AppTypedTableTest, WhatIsTypedIsWhatTheRecorderGetsOrARefusal)
{
    const TypedField& f = *GetParam().field;
    LoginToRecorder(GetParam().recorderClass);
    CConfigPage* page = OpenPage(f.slot);
    ASSERT_NE(page, nullptr);
    CWnd* pane = f.pane ? f.pane(page) : page;
    ASSERT_NE(pane, nullptr);
    if (f.ready) {
        ASSERT_NO_FATAL_FAILURE(f.ready(*this, page, pane));
    }
    CWnd* field = pane->GetDlgItem(f.id);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->IsWindowVisible() && field->IsWindowEnabled()) << "the field takes input";

    TryValue(page, pane, f, f.fits);
    for (const std::string& text : Tries(f))
        TryValue(page, pane, f, text);
    TryValue(page, pane, f, f.fits);
}

INSTANTIATE_TEST_SUITE_P(Fields, AppTypedTableTest, ::testing::ValuesIn(AllCases()),
    [](const ::testing::TestParamInfo<TypedCase>& info) {
        return std::string(info.param.field->name) + "_Class" + std::to_string(info.param.recorderClass);
    });

} // namespace
