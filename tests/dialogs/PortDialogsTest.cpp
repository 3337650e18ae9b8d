// The port dialogs driven through their control ids inside DoModal: the
// network page's three (ranges by family, equal ports, OK held back until an
// edit) and the Default button of the port assignment's two.
#include "device/CurrentDevice.h"
#include "dialogs/FirewallDlg.h"
#include "dialogs/NormalPortDlg.h"
#include "dialogs/PortAssignDlg.h"
#include "platform/base/TestServices.h"
#include "resources/setup/Resource.h"
#include "tests/pages/SetupTestResources.h"
#include "tests/support/ScriptedDialogRunner.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>

namespace
{

// The network port dialogs open with OK disabled. It becomes enabled once a port is edited or
// Default is pressed.
bool OkEnabled(CDialog* dlg)
{
    return dlg->GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
}

CString Text(CDialog* dlg, int id)
{
    CString text;
    dlg->GetDlgItemText(id, text);
    return text;
}

// BM_CLICK runs the button's handler before returning, so its effect can be checked on the next
// line of a script.
void Click(CDialog* dlg, int id)
{
    dlg->SendDlgItemMessage(id, BM_CLICK);
}

class PortDialogs : public ::testing::Test
{
protected:
    // g_CurrentDevice is reset from SELECTED_DEVICE() on each test, so a family set by one test
    // does not carry into the next.
    void SetUp() override
    {
        UseSetupResources();
        g_CurrentDevice = SELECTED_DEVICE();
    }
    // Runs `dlg` with the script; gives DoModal's result.
    INT_PTR Run(CDialog& dlg, std::function<void(CDialog*)> script)
    {
        // The runner exists only for this call. The scoped service installs it just for the
        // DoModal.
        ScriptedDialogRunner runner(std::move(script));
        ScopedService<IModalDialogRunner> use(&runner);
        return dlg.DoModal();
    }
    // BoxTexts copies without clearing, so a test that runs several dialogs clears the boxes
    // itself between them.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes.Boxes())
            texts.emplace_back(box.text.GetString());
        return texts;
    }
    ScriptedMessageBoxPresenter boxes;
    ScopedService<IMessageBoxPresenter> useBoxes { &boxes };
};

TEST_F(PortDialogs, NetworkPortDialogsHoldOkBackUntilAPortChanges)
{
    struct Case {
        const char* name;
        std::function<CDialog*()> make;
        int edit;
        bool hasDefault;
    };
    // make returns the same object for both normal cases, so each DoModal on an object must start
    // with OK disabled again.
    CNormalPortDlg normal;
    CNormalPortExDlg normalEx;
    CFirewallDlg firewall;
    const Case cases[] = {
        { "normal, monitor", [&] { return &normal; }, IDC_NORMAL_MONITOR_PORT, true },
        { "normal, playback", [&] { return &normal; }, IDC_NORMAL_PLAYBACK_PORT, true },
        { "three ports, transparent", [&] { return &normalEx; }, IDC_TRANSPARENT_PORT, true },
        { "firewall", [&] { return &firewall; }, IDC_FIREWALL_DLG_PORT, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(*c.make(), [&](CDialog* dlg) {
            EXPECT_FALSE(OkEnabled(dlg));
            // Typing any value into the single edit under test is enough to enable OK.
            dlg->SetDlgItemText(c.edit, "9000");
            EXPECT_TRUE(OkEnabled(dlg));
            Click(dlg, IDCANCEL);
        });
        // The firewall dialog has no Default button, so only its edit case runs.
        if (!c.hasDefault)
            continue;
        Run(*c.make(), [&](CDialog* dlg) {
            EXPECT_FALSE(OkEnabled(dlg));
            Click(dlg, IDC_PORT_DEFAULT);
            EXPECT_TRUE(OkEnabled(dlg));
            Click(dlg, IDCANCEL);
        });
    }
    // Cancel does not validate the ports, so none of these runs shows a box.
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PortDialogs, LabelsNameTheFamilysPorts)
{
    struct Case {
        uint32_t family;
        const char* monitor;
        const char* playback;
    } cases[] = {
        { 0, "Monitor Port", "Playback Port" },
        { 4, "Monitor Port", "Playback Port" },
        { 2, "HTTP", "Streaming Server" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        // The labels are chosen from the family when the dialog opens. Families 0 and 4 name
        // monitor and playback ports, and family 2 names HTTP and streaming server ports.
        g_CurrentDevice.dwFamily = c.family;
        CNormalPortExDlg dlg;
        Run(dlg, [&](CDialog* d) {
            EXPECT_EQ(Text(d, IDC_MONITOR_PORT_LABEL), c.monitor);
            EXPECT_EQ(Text(d, IDC_PLAYBACK_PORT_LABEL), c.playback);
            Click(d, IDCANCEL);
        });
    }
}

TEST_F(PortDialogs, AStreamingServerTakesPortsUpTo32767CheckedInFieldOrder)
{
    // This family refuses ports above 32767. The same 40000 is accepted for family 0 further down.
    g_CurrentDevice.dwFamily = DEVICE_FAMILY_STREAM_SERVER;
    CNormalPortDlg dlg;
    ASSERT_EQ(Run(dlg,
                  [&](CDialog* d) {
                      // Both out of the family's range: only the first field is reported.
                      d->SetDlgItemText(IDC_NORMAL_MONITOR_PORT, "40000");
                      d->SetDlgItemText(IDC_NORMAL_PLAYBACK_PORT, "40001");
                      // OK checks the fields in order and stops at the first refused one. The
                      // playback port is only reported on a later OK, after the monitor port is
                      // fixed.
                      Click(d, IDOK);
                      EXPECT_FALSE(d->IsModalEnded());
                      ASSERT_EQ(boxes.Boxes().size(), 1u);
                      // The refused port is selected whole, ready to be typed over.
                      DWORD start = 1, end = 0;
                      d->SendDlgItemMessage(IDC_NORMAL_MONITOR_PORT, EM_GETSEL, WPARAM(&start), LPARAM(&end));
                      EXPECT_EQ(start, 0u);
                      EXPECT_EQ(end, 5u);
                      d->SetDlgItemText(IDC_NORMAL_MONITOR_PORT, "80");
                      Click(d, IDOK);
                      EXPECT_FALSE(d->IsModalEnded());
                      d->SetDlgItemText(IDC_NORMAL_PLAYBACK_PORT, "554");
                      Click(d, IDOK);
                  }),
        IDOK);
    // There is one box for each refused OK: the monitor port first, then the playback port.
    EXPECT_EQ(BoxTexts(),
        (std::vector<std::string> { "HTTP port is invalid. Please use value from 1 to 32767.",
            "Streaming Server port is invalid. Please use value from 1 to 32767." }));
    EXPECT_EQ(dlg.m_nMonitorPort, 80);
    EXPECT_EQ(dlg.m_nPlaybackPort, 554);

    // Another family takes the same port.
    boxes.Clear();
    g_CurrentDevice.dwFamily = 0;
    CNormalPortDlg camera;
    ASSERT_EQ(Run(camera,
                  [&](CDialog* d) {
                      d->SetDlgItemText(IDC_NORMAL_MONITOR_PORT, "40000");
                      d->SetDlgItemText(IDC_NORMAL_PLAYBACK_PORT, "8105");
                      Click(d, IDOK);
                  }),
        IDOK);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(camera.m_nMonitorPort, 40000);
}

TEST_F(PortDialogs, EqualPortsAreRefused)
{
    g_CurrentDevice.dwFamily = DEVICE_FAMILY_DVR;
    CNormalPortDlg two;
    // The preset ports show when the dialog opens, so typing 8001 as the playback port makes it
    // equal to the monitor port.
    two.m_nMonitorPort = 8001;
    two.m_nPlaybackPort = 8105;
    ASSERT_EQ(Run(two,
                  [&](CDialog* d) {
                      d->SetDlgItemText(IDC_NORMAL_PLAYBACK_PORT, "8001");
                      Click(d, IDOK);
                      EXPECT_FALSE(d->IsModalEnded());
                      Click(d, IDCANCEL);
                  }),
        IDCANCEL);

    CNormalPortExDlg three;
    three.m_nMonitorPort = 8001;
    three.m_nPlaybackPort = 8105;
    three.m_nTransparentPort = 7119;
    ASSERT_EQ(Run(three,
                  [&](CDialog* d) {
                      // A transparent port equal to either other port is refused. The three-port
                      // dialog uses a general message, while the two-port dialog names monitor and
                      // playback.
                      for (const char* same : { "8001", "8105" }) {
                          d->SetDlgItemText(IDC_TRANSPARENT_PORT, same);
                          Click(d, IDOK);
                          EXPECT_FALSE(d->IsModalEnded()) << same;
                      }
                      d->SetDlgItemText(IDC_TRANSPARENT_PORT, "7200");
                      Click(d, IDOK);
                  }),
        IDOK);
    EXPECT_EQ(three.m_nTransparentPort, 7200);
    EXPECT_EQ(BoxTexts(),
        (std::vector<std::string> {
            "The playback port is the same as the monitor port. Please use another port number.",
            "Some port is the same as another port. Please use another port number.",
            "Some port is the same as another port. Please use another port number." }));
}

TEST_F(PortDialogs, DefaultGivesTheFamilysPorts)
{
    // Default sets 8001/8105, plus 7119 for three ports, for families 0 and 4. Family 2 gets
    // 80/554 and keeps the transparent port. Family 7 keeps all the preset values.
    struct Case {
        uint32_t family;
        bool three;
        int monitor, playback, transparent;
    } cases[] = {
        { 0, false, 8001, 8105, 0 }, { 2, false, 80, 554, 0 }, { 4, true, 8001, 8105, 7119 },
        { 2, true, 80, 554, 9000 }, // the transparent port stays
        { 7, true, 1234, 4321, 9000 }, // an unknown family keeps all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << (c.three ? " three ports" : ""));
        g_CurrentDevice.dwFamily = c.family;
        CNormalPortDlg two;
        CNormalPortExDlg three;
        // Both dialogs are built on each pass and dlg refers to one of them. The transparent port
        // is always set on three but is checked only in the three-port cases.
        CNormalPortDlg& dlg = c.three ? three : two;
        dlg.m_nMonitorPort = 1234;
        dlg.m_nPlaybackPort = 4321;
        three.m_nTransparentPort = 9000;
        ASSERT_EQ(Run(dlg,
                      [&](CDialog* d) {
                          Click(d, IDC_PORT_DEFAULT);
                          // Default writes into the edit at once, before OK stores it.
                          EXPECT_EQ(d->GetDlgItemInt(IDC_NORMAL_MONITOR_PORT), UINT(c.monitor));
                          Click(d, IDOK);
                      }),
            IDOK);
        EXPECT_EQ(dlg.m_nMonitorPort, c.monitor);
        EXPECT_EQ(dlg.m_nPlaybackPort, c.playback);
        if (c.three) {
            EXPECT_EQ(three.m_nTransparentPort, c.transparent);
        }
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PortDialogs, TheFirewallPortIsATcpPort)
{
    CFirewallDlg dlg;
    dlg.m_nFirewallPort = 80;
    ASSERT_EQ(Run(dlg,
                  [&](CDialog* d) {
                      EXPECT_EQ(d->GetDlgItemInt(IDC_FIREWALL_DLG_PORT), 80u);
                      for (const char* refused : { "port", "0", "70000", "-1" }) {
                          d->SetDlgItemText(IDC_FIREWALL_DLG_PORT, refused);
                          Click(d, IDOK);
                          EXPECT_FALSE(d->IsModalEnded()) << refused;
                      }
                      d->SetDlgItemText(IDC_FIREWALL_DLG_PORT, "65535");
                      Click(d, IDOK);
                  }),
        IDOK);
    EXPECT_EQ(dlg.m_nFirewallPort, 65535);
    EXPECT_EQ(BoxTexts(),
        (std::vector<std::string> { "Please enter an integer.",
            "Please enter an integer between 1 and 65535.", "Please enter an integer between 1 and 65535.",
            "Please enter an integer between 1 and 65535." }));
}

// The port assignment of a tree entry opens the detail dialogs; their
// Default shows the standard ports, which come back to the assignment.
TEST_F(PortDialogs, TheAssignmentDetailsDefaultToTheStandardPorts)
{
    // Each case types non-standard ports into the detail dialog before Default, which must replace
    // them.
    struct Case {
        int mode;
        std::vector<std::pair<int, const char*>> typed;
    } cases[] = {
        { PORT_MODE_FIREWALL, { { IDC_FIREWALL_PORT, "9999" } } },
        { PORT_MODE_NORMAL, { { IDC_MONITOR_PORT, "9001" }, { IDC_PLAYBACK_PORT, "9105" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        int depth = 0;
        CPortAssignDlg dlg;
        ASSERT_EQ(Run(dlg,
                      [&](CDialog* d) {
                          // The script runs for the assignment dialog at depth 0 and again for the
                          // detail dialog that Advanced opens inside its click. By the time OK is
                          // clicked on the outer dialog, the details have already returned.
                          if (depth++ == 0) {
                              Click(d, c.mode == PORT_MODE_FIREWALL ? IDC_MODE_FIREWALL : IDC_MODE_NORMAL);
                              Click(d, IDC_PORT_ADVANCED);
                              Click(d, IDOK);
                              return;
                          }
                          for (const auto& [id, text] : c.typed)
                              d->SetDlgItemText(id, text);
                          Click(d, IDC_PORT_DEFAULT);
                          if (c.mode == PORT_MODE_FIREWALL) {
                              EXPECT_EQ(d->GetDlgItemInt(IDC_FIREWALL_PORT), 80u);
                          } else {
                              EXPECT_EQ(d->GetDlgItemInt(IDC_MONITOR_PORT), 8001u);
                              EXPECT_EQ(d->GetDlgItemInt(IDC_PLAYBACK_PORT), 8105u);
                          }
                          Click(d, IDOK);
                      }),
            IDOK);
        // A depth of 2 means exactly the two dialogs ran.
        EXPECT_EQ(depth, 2);
        // All three ports are checked in both modes, including the ports of the mode that was not
        // chosen.
        EXPECT_EQ(dlg.m_nFirewallPort, 80u);
        EXPECT_EQ(dlg.m_nMonitorPort, 8001u);
        EXPECT_EQ(dlg.m_nPlaybackPort, 8105u);
    }
}

// How many columns of `edit`'s face lie right of its text: between the
// last dark pixel (the text) and the field's right edge.
int RoomRightOfText(CWnd* edit)
{
    // The scan skips two rows at the top and bottom, treats a gray level below 100 as text, and
    // keeps the rightmost such column. On a face 60 wide with the last dark pixel at x=50 it gives
    // 9, and it gives -1 when nothing dark is found.
    const QImage face = edit->GetWidget()->grab().toImage();
    int last = -1;
    for (int y = 2; y + 2 < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (qGray(face.pixel(x, y)) < 100)
                last = std::max(last, x);
    return last < 0 ? -1 : face.width() - 1 - last;
}

// A port right-aligned in its field keeps clear of the field's edge, as an
// edit keeps its margins: "8001" does not touch the frame, in each dialog
// that shows it.
TEST_F(PortDialogs, APortKeepsClearOfItsFieldsRightEdge)
{
    // Each dialog gets "8001" into the field whose room is measured.
    CNormalPortDlg normal;
    normal.m_nMonitorPort = 8001;
    normal.m_nPlaybackPort = 8105;
    CNormalPortAssignDlg assign;
    assign.m_nMonitorPort = 8001;
    assign.m_nPlaybackPort = 8105;
    CFirewallPortDlg firewall;
    firewall.m_nPort = 8001;
    const struct {
        const char* name;
        CDialog* dialog;
        int field;
    } cases[] = {
        { "normal_port", &normal, IDC_NORMAL_MONITOR_PORT },
        { "normal_port_assign", &assign, IDC_MONITOR_PORT },
        { "firewall_port", &firewall, IDC_FIREWALL_PORT },
    };
    for (const auto& c : cases) {
        int room = -1;
        Run(*c.dialog, [&](CDialog* d) {
            // Each dialog's face is saved under the case's name for inspection.
            d->GetWidget()->grab().save(QString("%1_dialog.png").arg(c.name));
            room = RoomRightOfText(d->GetDlgItem(c.field));
            Click(d, IDCANCEL);
        });
        // At least four clear columns are required. A -1 result, with no text found, also fails.
        EXPECT_GE(room, 4) << c.name << ": columns between \"8001\" and the field's right edge";
    }
}

} // namespace
