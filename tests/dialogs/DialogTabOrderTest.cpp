// Tab walks each dialog outside the settings sheet in the order a person
// reads it, as the pages of the sheet do: pressed as a person presses it,
// round from the control that has the focus when the dialog opens.
#include "device/CurrentDevice.h"
#include "devtree/NewFolderDlg.h"
#include "dialogs/AddDvrDlg.h"
#include "dialogs/AddGroupIdDlg.h"
#include "dialogs/AddRegServerDlg.h"
#include "dialogs/AuxSetupDlg.h"
#include "dialogs/ChannelScheduleDlg.h"
#include "dialogs/FirewallDlg.h"
#include "dialogs/IpAddressDlg.h"
#include "dialogs/LoginDlg.h"
#include "dialogs/NormalPortDlg.h"
#include "dialogs/PortAssignDlg.h"
#include "dialogs/RelayModeDlg.h"
#include "platform/base/TestServices.h"
#include "tests/pages/SetupTestResources.h"
#include "tests/support/PersonInput.h"
#include "tests/support/ReadingOrder.h"
#include "tests/support/ScriptedDialogRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Stop = TabStop;

// The dialog's own control that holds the focus (the focus may be in a part
// of it, as in a field of an address control).
CWnd* FocusedControl(CDialog* dlg)
{
    for (CWnd* w = CWnd::GetFocus(); w; w = w->GetParent())
        if (w->GetParent() == dlg)
            return w;
    return nullptr;
}

// The stops Tab reaches, from the one that has the focus round to it.
std::vector<Stop> Walk(CDialog* dlg)
{
    std::vector<Stop> stops;
    for (int presses = 0; presses < 100; ++presses) {
        CWnd* focus = FocusedControl(dlg);
        if (!focus || (!stops.empty() && stops.front().wnd == focus))
            break;
        Stop stop { focus, {} };
        focus->GetWindowRect(&stop.rect);
        dlg->ScreenToClient(&stop.rect);
        stops.push_back(stop);
        person::Key(Qt::Key_Tab);
    }
    return stops;
}

struct Case {
    const char* name;
    std::function<std::unique_ptr<CDialog>()> make;
};

using DialogTabOrderTest = ::testing::TestWithParam<Case>;

TEST_P(DialogTabOrderTest, TabFollowsTheReadingOrder)
{
    UseSetupResources();
    g_CurrentDevice = SELECTED_DEVICE();
    g_CurrentDevice.dwFamily = DEVICE_FAMILY_DVR;
    ScriptedMessageBoxPresenter boxes;
    ScopedService<IMessageBoxPresenter> useBoxes(&boxes);
    const std::unique_ptr<CDialog> dialog = GetParam().make();
    // Read while the dialog and its controls are there.
    ScriptedDialogRunner runner([](CDialog* dlg) {
        const std::vector<Stop> stops = Walk(dlg);
        EXPECT_GE(stops.size(), 2u) << "Tab goes round the dialog's controls";
        std::string walk;
        for (const Stop& stop : stops)
            walk += "\n  " + Describe(stop);
        // Round the dialog, Tab goes back once: from its last control to
        // its first. The walk starts wherever the focus is when it opens.
        std::string backs;
        for (size_t i = 0; i < stops.size(); ++i) {
            const Stop& next = stops[(i + 1) % stops.size()];
            if (!ReadsAfter(stops[i].rect, next.rect))
                backs += "\n  from " + Describe(stops[i]) + " to " + Describe(next);
        }
        EXPECT_LE(std::count(backs.begin(), backs.end(), '\n'), 1)
            << "Tab goes back more than once round the dialog:" << backs << "\nthe whole walk:" << walk;
        dlg->EndDialog(IDCANCEL);
    });
    ScopedService<IModalDialogRunner> use(&runner);
    dialog->DoModal();
    EXPECT_EQ(runner.runs, 1);
}

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

template <class Dialog> Case Of(const char* name)
{
    return { name, [] { return std::unique_ptr<CDialog>(new Dialog); } };
}

// The schedule page's two dialogs, over empty plans.
Case ChannelSchedule()
{
    return { "ChannelSchedule", [] {
                auto dlg = std::make_unique<CChannelScheduleDlg>();
                dlg->SetChannelSchedule(2, 0, 0, 0, tagChannelSchedule {});
                return std::unique_ptr<CDialog>(std::move(dlg));
            } };
}

Case RelayMode()
{
    return { "RelayMode", [] {
                static const tagRelayTable table {};
                auto dlg = std::make_unique<CRelayModeDlg>();
                dlg->SetRelaySchedule(0, &table);
                return std::unique_ptr<CDialog>(std::move(dlg));
            } };
}

INSTANTIATE_TEST_SUITE_P(DialogsOutsideTheSheet, DialogTabOrderTest,
    ::testing::Values(Of<CAddDvrDlg>("AddNewDvr"), Of<CNewFolderDlg>("NewFolder"),
        Of<CAddRegServerDlg>("AddRegServer"), Of<CAddGroupIdDlg>("AddGroupId"), Of<CIpAddressDlg>("ChangeIp"),
        Of<CNormalPortDlg>("Ports"), Of<CNormalPortExDlg>("PortsEx"), Of<CFirewallDlg>("Firewall"),
        Of<CPortAssignDlg>("PortAssign"), Of<CNormalPortAssignDlg>("NormalPortAssign"),
        Of<CFirewallPortDlg>("FirewallPort"), Of<CLoginDlg>("Login"),
        Of<CChangePasswordDlg>("ChangePassword"), Of<CAuxSetupDlg>("AuxiliarySetup"), ChannelSchedule(),
        RelayMode()),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
