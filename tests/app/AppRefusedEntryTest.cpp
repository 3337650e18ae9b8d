// A number a pane refuses, in the running program beside a simulated
// recorder, typed as a person types it: Apply shows the pane's range
// message, sends nothing and keeps the page changed with the typed entry in
// its field; once the entry is corrected, Apply writes it together with the
// other edit the person made before, which the refusal did not throw away.
#include "AppPersonFixture.h"

#include "pages/Page11DeviceDVR.h"
#include "pages/Page14DVRInput.h"
#include "pages/Page2System.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <ostream>
#include <string>
#include <vector>

namespace
{

// A 16- or 32-bit big-endian number of a request's parameters.
uint32_t Number(const sim::Bytes& params, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t i = 0; i < size && at + i < params.size(); ++i)
        value = value << 8 | params[at + i];
    return value;
}

struct RefusalCase {
    const char* name;
    int recorderClass;
    SheetSlot slot;
    CWnd* (*pane)(CConfigPage*);
    // The person's other edit: typed into an edit, or a click on a check box.
    int otherId;
    const char* otherText; // null: a click
    int refusedId;
    const char* refused;
    const char* corrected;
    // The write that carries both edits: its command, and the head its
    // parameters begin with ("" for any).
    uint16_t command;
    const char* head;
    size_t correctedAt, correctedSize;
    uint32_t correctedValue;
    size_t otherAt, otherSize;
    uint32_t otherValue; // for a click: the bit it sets, compared after
    // The text pane finds texts only for its first device, which the person
    // picks first (written as device 0 at 9).
    bool pickFirstDevice;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

CWnd* DeviceTextPane(CConfigPage* page)
{
    return static_cast<CPage11DeviceDVR*>(page)->TextPane();
}
CWnd* AlarmSourceTextPane(CConfigPage* page)
{
    return static_cast<CPage14DVRInput*>(page)->TextPane();
}
CWnd* SystemNtpPane(CConfigPage* page)
{
    return static_cast<CPage2System*>(page)->m_pNtpDlg.get();
}

// The text record of 0x0B06 (group 5, item 6, its length, then the source
// byte, flags, device, channel, headers and delimiter): the time-out at 148,
// the lines at 150. The NTP record of 0x030F: the switch byte at 0, the
// interval at 8.
const RefusalCase kCases[] = {
    { "DevicePageTextTimeout", 2, SLOT_DeviceDVR, DeviceTextPane, IDC_TEXT_LINES, "7", IDC_TEXT_TIMEOUT,
        "70000", "500", 0x0B06, "00050006", 148, 2, 500, 150, 2, 7, true },
    { "AlarmSourcePageTextLines", 4, SLOT_DVRInput, AlarmSourceTextPane, IDC_TEXT_TIMEOUT, "300",
        IDC_TEXT_LINES, "99999", "12", 0x0B06, "00050006", 150, 2, 12, 148, 2, 300, true },
    { "SystemPageNtpInterval", 2, SLOT_System, SystemNtpPane, IDC_NTP_ENABLE, nullptr, IDC_NTP_INTERVAL,
        "99999999999", "1440", 0x030F, "", 8, 4, 1440, 0, 1, 1, false },
    { "SystemPageNtpIntervalOnePastItsBits", 2, SLOT_System, SystemNtpPane, IDC_NTP_ENABLE, nullptr,
        IDC_NTP_INTERVAL, "4294967296", "4294967295", 0x030F, "", 8, 4, 4294967295u, 0, 1, 1, false },
};

class AppRefusedEntryTest : public AppPersonTest, public ::testing::WithParamInterface<RefusalCase>
{
protected:
    bool ApplyEnabled(CConfigPage* page) const
    {
        CWnd* apply = page->GetDlgItem(IDC_PAGE_APPLY);
        return apply && apply->IsWindowEnabled();
    }
    // Opens the drop-down list with a click and clicks its first entry.
    void PickFirstEntry(CWnd* parent, int id)
    {
        auto* combo = qobject_cast<QComboBox*>(parent->GetDlgItem(id)->GetWidget());
        ASSERT_NE(combo, nullptr);
        person::ClickWidget(combo);
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(list && list->isVisible()) << "the list opens";
        const QModelIndex first = list->model()->index(0, combo->modelColumn());
        person::ClickWidget(list->viewport(), list->visualRect(first).center());
        PumpWaitingMessages();
        ASSERT_EQ(combo->currentIndex(), 0);
    }
    std::vector<sim::Exchange> Writes(uint16_t command, const char* head)
    {
        std::vector<sim::Exchange> writes;
        for (const sim::Exchange& e : Server(m_recorder).Log()) {
            std::string hex;
            for (size_t i = 0; i < std::string(head).size() / 2 && i < e.params.size(); ++i) {
                char two[3];
                std::snprintf(two, sizeof two, "%02x", e.params[i]);
                hex += two;
            }
            if (e.command == command && hex == head)
                writes.push_back(e);
        }
        return writes;
    }
};

TEST_P(AppRefusedEntryTest, ARefusedNumberStopsTheWholeApplyAndKeepsTheOtherEdits)
{
    const RefusalCase& c = GetParam();
    LoginToRecorder(c.recorderClass);
    CConfigPage* page = OpenPage(c.slot);
    ASSERT_NE(page, nullptr);
    CWnd* pane = c.pane(page);
    ASSERT_NE(pane, nullptr);
    if (c.pickFirstDevice)
        PickFirstEntry(pane, IDC_TEXT_DEVICE);
    ASSERT_TRUE(pane->GetDlgItem(c.refusedId)->IsWindowEnabled());

    bool otherWasSet = false;
    if (c.otherText) {
        TypeInto(pane, c.otherId, c.otherText);
    } else {
        otherWasSet = pane->IsDlgButtonChecked(c.otherId) == BST_CHECKED;
        ClickControl(pane, c.otherId);
    }
    TypeInto(pane, c.refusedId, c.refused);
    ASSERT_TRUE(ApplyEnabled(page));

    m_boxes.Clear();
    Server(m_recorder).ClearLog();
    ClickControl(page, IDC_PAGE_APPLY);
    ASSERT_EQ(BoxTexts().size(), 1u) << "the pane's range message";
    EXPECT_NE(BoxTexts()[0].find(" between "), std::string::npos) << "it names the range: " << BoxTexts()[0];
    EXPECT_TRUE(Server(m_recorder).Log().empty()) << "nothing is sent";
    EXPECT_TRUE(ApplyEnabled(page)) << "the page stays changed";
    EXPECT_EQ(Text(pane, c.refusedId), c.refused) << "the entry is kept";

    TypeInto(pane, c.refusedId, c.corrected);
    m_boxes.Clear();
    ClickControl(page, IDC_PAGE_APPLY);
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();
    const std::vector<sim::Exchange> writes = Writes(c.command, c.head);
    ASSERT_EQ(writes.size(), 1u);
    const sim::Bytes& params = writes[0].params;
    EXPECT_EQ(Number(params, c.correctedAt, c.correctedSize), c.correctedValue);
    if (c.pickFirstDevice) {
        EXPECT_EQ(params[9], 0) << "the device picked";
    }
    if (c.otherText)
        EXPECT_EQ(Number(params, c.otherAt, c.otherSize), c.otherValue) << "the other edit";
    else
        EXPECT_EQ(Number(params, c.otherAt, c.otherSize), otherWasSet ? 0u : c.otherValue)
            << "the other edit";
    EXPECT_FALSE(ApplyEnabled(page));
}

INSTANTIATE_TEST_SUITE_P(Panes, AppRefusedEntryTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

} // namespace
