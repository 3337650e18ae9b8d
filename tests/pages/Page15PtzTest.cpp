// The PTZ page against a simulated recorder and camera: the presets of each
// camera, going to a preset as it is selected, the enable marks and names an
// Apply writes, the preset actions, the auxiliary outputs, and a camera's
// wide lists through its preview window.
#include "pages/Page15Ptz.h"
#include "dialogs/AuxSetupDlg.h"
#include "pages/SheetFactory.h"
#include "tests/pages/PageFixture.h"
#include "viewer/quenby/BriselViewer.h"

#include <string>

namespace
{

class PtzPage : public PageTest
{
protected:
    // Sets up a device of the given family with recorder class 0, starts it, optionally starts
    // live video, and shows the page. The video is what gives the page's viewer a picture to wait
    // for.
    CPage15Ptz* Start(uint32_t family, bool video = false)
    {
        Profile(family, 0);
        StartDevice();
        if (video)
            StartDvrVideo();
        return ShowPage<CPage15Ptz>();
    }
    CPage15Ptz* Page() { return static_cast<CPage15Ptz*>(page); }
    // The camera and preset of each action of `command`.
    std::vector<std::string> Actions(uint16_t command)
    {
        std::vector<std::string> actions;
        // HexOf(params, 0, 2) takes the first two parameter bytes, the camera then the preset,
        // both zero-based. So camera 4's first preset reads "0300".
        for (const sim::Exchange& e : Sent(command))
            actions.push_back(HexOf(e.params, 0, 2));
        return actions;
    }
};

TEST_F(PtzPage, ARecordersCameraGoesToItsFirstPresetAndShowsItsList)
{
    Start(4, true);
    EXPECT_EQ(int(page->SendDlgItemMessage(IDC_PTZPAGE_CAMERAS, LB_GETCOUNT)), 4);
    EXPECT_EQ(Sent(0x0324).size(), 1u);
    EXPECT_EQ(Sent(0x0326).size(), 1u);
    // Opening the page already sends one action, for camera 1's first preset.
    EXPECT_EQ(Actions(0x0330), std::vector<std::string> { "0000" });
    EXPECT_EQ(Text(IDC_PTZPAGE_NAME), "Door");
    EXPECT_EQ(Page()->Presets().cameras[0].byCount, 16);
    quenby::CBriselViewer* viewer = Page()->Viewer();
    ASSERT_NE(viewer, nullptr);
    // The picture arrives asynchronously, so the test waits until the viewer reports a nonzero
    // width.
    EXPECT_TRUE(WaitFor([&] { return viewer->PictureSize().cx > 0; })) << "live video of camera 1";
    SavePicture("page15_ptz_recorder.png");
    EXPECT_TRUE(LivePictureMoves()) << "a still picture";

    // Another row goes to its preset; the current row does not again.
    ClickCell(IDC_PTZPAGE_GRID, 2, 1);
    ClickCell(IDC_PTZPAGE_GRID, 2, 1);
    EXPECT_EQ(Actions(0x0330), (std::vector<std::string> { "0000", "0002" }));
    EXPECT_EQ(Text(IDC_PTZPAGE_NAME), "Till");
    Click(IDC_PTZPAGE_SET);
    Click(IDC_PTZPAGE_CLEAR);
    // Set and Clear each send their own command at once, for the preset of the selected row.
    EXPECT_EQ(Actions(0x0328), std::vector<std::string> { "0002" });
    EXPECT_EQ(Actions(0x0329), std::vector<std::string> { "0002" });
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY)) << "preset actions act at once";

    // Selecting camera 4 sends an action for its first preset: camera byte 3, preset byte 0.
    SelectList(IDC_PTZPAGE_CAMERAS, 3);
    EXPECT_EQ(Actions(0x0330).back(), "0300");
}

TEST_F(PtzPage, MarksAndNamesAreWrittenWithTheirTables)
{
    Start(4);
    // Row 5, column 0 is preset 6's enable mark, and the click alone is a change that enables
    // Apply.
    ClickCell(IDC_PTZPAGE_GRID, 5, 0);
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    ClickCell(IDC_PTZPAGE_GRID, 1, 1);
    // Row 1 was selected just before, so this 29-character name belongs to preset 2.
    SetText(IDC_PTZPAGE_NAME, "A name of thirty characters!!");
    Click(IDC_PAGE_APPLY);
    std::vector<sim::Exchange> presets = Sent(0x0325);
    ASSERT_EQ(presets.size(), 1u);
    // 33 bytes plus, for each of four cameras, a count byte and 16 presets of 25 bytes: 33 + 4 ×
    // 401 = 1637.
    EXPECT_EQ(presets[0].length, 33u + 4 * (1 + 16 * 25));
    const sim::Bytes& p = presets[0].params;
    // Camera 1's list: its count, then 25 bytes a preset.
    EXPECT_EQ(p[0], 4);
    EXPECT_EQ(p[1], 16);
    // Preset 2 of camera 1 starts at byte 2 + 25, after the camera count, camera 1's preset count
    // and preset 1.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[2 + 25])), "A name of thirty charac") << "23 kept";
    // Byte 24 of each 25-byte entry is its enable mark, and preset 6 is entry 5.
    EXPECT_EQ(p[2 + 5 * 25 + 24], 1) << "preset 6 enabled";
    EXPECT_TRUE(Sent(0x0327).empty()) << "the auxiliary table, unchanged";

    // What the device keeps is read again.
    ShowPage<CPage15Ptz>();
    EXPECT_EQ(Page()->Presets().cameras[0].presets[5].byEnable, 1);
}

TEST_F(PtzPage, TheAuxiliaryOutputsGoThroughTheirDialog)
{
    Start(4);
    SelectList(IDC_PTZPAGE_CAMERAS, 1);
    // The script runs once the dialog is shown modally. It checks the first output's name for
    // camera 2, changes that output's value and ends with OK.
    dialogs.script = [](CDialog* dlg) {
        auto* aux = dynamic_cast<CAuxSetupDlg*>(dlg);
        ASSERT_NE(aux, nullptr);
        EXPECT_STREQ(aux->m_Entries[0].szName, "Wiper 1");
        aux->m_Entries[0].dwValue = 250;
        dlg->EndDialog(IDOK);
    };
    Click(IDC_PTZPAGE_AUX_SETUP);
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    EXPECT_EQ(dialogs.captions.size(), 1u);
}

TEST_F(PtzPage, ACameraUsesItsFourChannelsAndTheWideLists)
{
    // Family 0 lists four channels named from CH1, not recorder cameras.
    Start(0);
    EXPECT_EQ(int(page->SendDlgItemMessage(IDC_PTZPAGE_CAMERAS, LB_GETCOUNT)), 4);
    CString first;
    static_cast<CListBox*>(page->GetDlgItem(IDC_PTZPAGE_CAMERAS))->GetText(0, first);
    EXPECT_STREQ(first, "CH1");
    EXPECT_EQ(Text(IDC_PTZPAGE_CAMERA_GROUP), "Channel");
    // This family's presets come from one exchange of 0x0331, not from 0x0324 and 0x0326.
    EXPECT_EQ(Sent(0x0331).size(), 1u);
    EXPECT_TRUE(Sent(0x0330).empty()) << "preset actions go through the preview";
    EXPECT_EQ(Text(IDC_PTZPAGE_NAME), "Door");
    SavePicture("page15_ptz_camera.png");
    ClickCell(IDC_PTZPAGE_GRID, 0, 0);
    Click(IDC_PAGE_APPLY);
    ASSERT_EQ(Sent(0x0332).size(), 1u);
    // 40 bytes plus four channels of 16 presets of 28 bytes: 40 + 1792 = 1832.
    EXPECT_EQ(Sent(0x0332)[0].length, 40u + 4 * 16 * 28);
    EXPECT_EQ(HexOf(Sent(0x0332)[0].params, 0, 12), "000000040000001000000000") << "preset 1 now off";
}

TEST_F(PtzPage, AFailedReadIsNeverWrittenBack)
{
    Profile(4, 0);
    StartDevice();
    // The preset read is closed without a reply, so the page holds no device data.
    Server().SetFault(0x0324, { .closeWithoutReply = true });
    ShowPage<CPage15Ptz>();
    // The faults are cleared before the edit, so a missing write can only come from the page
    // holding it back.
    Server().ClearFaults();
    EXPECT_EQ(Page()->Presets().cameras[0].byCount, 16) << "sixteen empty presets shown";
    ClickCell(IDC_PTZPAGE_GRID, 0, 0);
    Click(IDC_PAGE_OK);
    EXPECT_TRUE(Sent(0x0325).empty());
}

} // namespace
