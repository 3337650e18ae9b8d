// The camera explorer run modally by a host, against simulated devices on
// loopback: each device goes to the tree of its family, the tree buttons
// switch trees, and the device chosen at OK is what the host reads back;
// a folder is refused.
#include "explorer/Sel2Dlg.h"
#include "explorer/MySuperGrid.h"
#include "explorer/TreeMessages.h"
#include "resources/morrik/Resource.h"
#include "tests/explorer/ExplorerFixture.h"
#include "tests/explorer/TreeScroll.h"
#include "tests/support/OtherTreeWriter.h"
#include "tests/support/PersonInput.h"
#include "tests/support/RecordingMenuChooser.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/TextsFit.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace
{

using namespace morrik;
using namespace explorer_test;
using Item = CSuperGridCtrl::CTreeItem;

class Sel2DlgTest : public ExplorerFixture
{
protected:
    void SetUp() override
    {
        ExplorerFixture::SetUp();
        m_responder.AddDevice(SimDvr(0x7F000002, "PT-D16", 8405));
        sim::DiscoveryDevice camera = SimDvr(0x7F000004, "NC-210", 8405);
        m_responder.AddDevice(camera);
        sim::DiscoveryDevice server = SimDvr(0x7F000006, "VS-100", 8405);
        m_responder.AddDevice(server);
        ASSERT_TRUE(m_responder.Start());
        WriteTree(TreeFileLists {});
    }
    static void Select(CMySuperGrid* grid, Item* row)
    {
        grid->SetBar(row);
        ASSERT_EQ(grid->GetTreeItem(grid->GetSelectedItem()), row);
    }
    // Runs the explorer in its own modal loop, as a person meets it, and
    // does `act` in it on the DVR tree once the DVR on loopback shows there.
    INT_PTR AsAPerson(CSel2Dlg& dialog, const std::function<void(CMySuperGrid*)>& act)
    {
        person::RealModalLoops realLoops;
        // A bound for a window that takes no input, not for how long the
        // person's steps take: scrolling every row under the sanitizers on a
        // loaded machine took 15 s.
        person::ModalWatchdog watchdog(60);
        person::Then({ [&] {
            CMySuperGrid* dvrs = dialog.Grid(2);
            if (Pump([&] { return Child(dvrs->m_pLocalRoot, "127.0.0.2") != nullptr; }))
                act(dvrs);
            else
                ADD_FAILURE() << "the DVR on loopback never showed";
        } });
        const INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(watchdog.Closed().empty()) << "the explorer took no input";
        return result;
    }
    // The person opens "My DVR" and "Remote" with double-clicks and chooses
    // "Remote/Rec" with one (RecorderCopies); `before` just before that.
    INT_PTR ChooseRemoteCopy(CSel2Dlg& dialog, const std::function<void()>& before = nullptr)
    {
        return AsAPerson(dialog, [&](CMySuperGrid* dvrs) {
            person::DoubleClick(dvrs, RowPoint(dvrs, dvrs->m_pMyRoot));
            Item* remote = Child(dvrs->m_pMyRoot, "Remote");
            ASSERT_NE(remote, nullptr);
            ASSERT_GE(dvrs->GetCurIndex(remote), 0);
            person::DoubleClick(dvrs, RowPoint(dvrs, remote));
            Item* rec = Child(remote, "Rec");
            ASSERT_NE(rec, nullptr);
            ASSERT_GE(dvrs->GetCurIndex(rec), 0);
            if (before) {
                ASSERT_NO_FATAL_FAILURE(before());
            }
            person::DoubleClick(dvrs, RowPoint(dvrs, rec));
        });
    }
    // The last-device entry of the dialog's mode names the record of
    // "Remote/Rec".
    void ExpectLastDeviceIsRemoteCopy(const CSel2Dlg& dialog)
    {
        CTreeFileImage image;
        ASSERT_TRUE(image.Read(TreePath()));
        const std::map<std::string, FILE_NODE> devices = DevicesByPath(ReadTree());
        ASSERT_EQ(devices.count("Remote/Rec"), 1u);
        EXPECT_EQ(image.Header().lastCam[dialog.m_nMode].dwId, devices.at("Remote/Rec").dwId)
            << "LAN/Rec is " << devices.at("LAN/Rec").dwId;
    }
};

TEST_F(Sel2DlgTest, TheDeviceChosenAtOkIsWhatTheHostReads)
{
    CSel2Dlg dialog(&m_host);
    bool checked = false;
    ScriptedDialogRunner runner([&](CDialog* d) {
        ASSERT_EQ(d, &dialog);
        CMySuperGrid* dvrs = dialog.Grid(2);
        ASSERT_EQ(dialog.m_nTreeNo, 2);
        ASSERT_TRUE(Pump([&] { return Child(dvrs->m_pLocalRoot, "127.0.0.2") != nullptr; }));
        // The camera belongs to tree 0, the K386 server to tree 1.
        EXPECT_EQ(Child(dvrs->m_pLocalRoot, "127.0.0.4"), nullptr);
        EXPECT_EQ(Child(dvrs->m_pLocalRoot, "127.0.0.6"), nullptr);
        SavePicture(d->GetWidget(), "camera_explorer.png");
        ExpectTextsFit(d, "camera explorer");

        // A root is no device: the dialog says so and stays.
        Select(dvrs, dvrs->m_pMyRoot);
        d->SendDlgItemMessage(IDOK, BM_CLICK);
        EXPECT_FALSE(d->IsModalEnded());
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        EXPECT_EQ(m_boxes.Boxes()[0].text, CString("フォルダは選択されています。"));

        // Tree 0 shows the camera once its button is pressed.
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEL2_TREE0, BN_CLICKED), 0);
        EXPECT_EQ(dialog.m_nTreeNo, 0);
        CMySuperGrid* cameras = dialog.Grid(0);
        EXPECT_TRUE(cameras->IsWindowVisible());
        EXPECT_FALSE(dvrs->IsWindowVisible());
        ASSERT_TRUE(Pump([&] { return Child(cameras->m_pLocalRoot, "127.0.0.4") != nullptr; }));
        SavePicture(d->GetWidget(), "camera_explorer_tree0.png");

        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEL2_TREE2, BN_CLICKED), 0);
        ASSERT_TRUE(Pump([&] { return Child(dvrs->m_pLocalRoot, "127.0.0.2") != nullptr; }));
        Select(dvrs, Child(dvrs->m_pLocalRoot, "127.0.0.2"));
        d->SendDlgItemMessage(IDOK, BM_CLICK);
        EXPECT_TRUE(d->IsModalEnded());
        checked = true;
    });
    ScopedService<IModalDialogRunner> scope(&runner);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(checked);

    CItemInfo chosen;
    dialog.GetSelectedCam(&chosen);
    EXPECT_EQ(chosen.m_lParam, 0u) << "a device, not a backup file";
    EXPECT_EQ(chosen.m_dwIp, 0x7F000002u);
    EXPECT_STREQ(chosen.m_szSerial, "DVRSN2");
    EXPECT_STREQ(chosen.m_szMacText, "00:1b:9e:20:30:02");
    EXPECT_EQ(chosen.m_nTreeNo, 2);
}

// As a person meets it, in its own modal loop: the frame drawn round the
// trees lies over them, yet a click on a row selects it and the right
// button opens the row's menu.
TEST_F(Sel2DlgTest, ATreeTakesClicksThroughItsFrame)
{
    RecordingMenuChooser menus;
    ScopedService<IPopupMenuChooser> menuScope(&menus);
    CSel2Dlg dialog(&m_host);
    const INT_PTR result = AsAPerson(dialog, [&](CMySuperGrid* dvrs) {
        Item* device = Child(dvrs->m_pLocalRoot, "127.0.0.2");
        person::Click(dvrs, RowPoint(dvrs, device));
        EXPECT_EQ(dvrs->GetTreeItem(dvrs->GetSelectedItem()), device) << "a click selects the device";
        person::Click(dvrs, RowPoint(dvrs, dvrs->m_pMyRoot));
        EXPECT_EQ(dvrs->GetTreeItem(dvrs->GetSelectedItem()), dvrs->m_pMyRoot);
        person::Click(dvrs, RowPoint(dvrs, dvrs->m_pMyRoot), Qt::RightButton);
        EXPECT_EQ(menus.shown, 1) << "the right button opens the menu";
        EXPECT_FALSE(menus.enabled.empty());
        person::Click(dialog.GetDlgItem(IDCANCEL), person::Middle(dialog.GetDlgItem(IDCANCEL)));
    });
    EXPECT_EQ(result, IDCANCEL);
}

// A double click as a person gives it: on a folder with rows under it the
// folder opens or closes, on a device the explorer ends with that device.
TEST_F(Sel2DlgTest, ADoubleClickOnADeviceChoosesIt)
{
    TreeFileLists lists;
    lists.nodes = { SavedDvr(1, "Gate", "SN1") };
    WriteTree(lists);
    CSel2Dlg dialog(&m_host);
    const INT_PTR result = AsAPerson(dialog, [&](CMySuperGrid* dvrs) {
        Item* gate = Child(dvrs->m_pMyRoot, "Gate");
        ASSERT_NE(gate, nullptr);
        // No last camera was kept, so "My DVR" starts closed.
        EXPECT_EQ(dvrs->GetCurIndex(gate), -1);
        person::DoubleClick(dvrs, RowPoint(dvrs, dvrs->m_pMyRoot));
        ASSERT_NE(dvrs->GetCurIndex(gate), -1) << "a double click opens the folder";
        EXPECT_FALSE(dialog.IsModalEnded());
        person::DoubleClick(dvrs, RowPoint(dvrs, dvrs->m_pMyRoot));
        EXPECT_EQ(dvrs->GetCurIndex(gate), -1) << "and closes it again";
        person::DoubleClick(dvrs, RowPoint(dvrs, dvrs->m_pMyRoot));
        ASSERT_NE(dvrs->GetCurIndex(gate), -1);
        person::DoubleClick(dvrs, RowPoint(dvrs, gate));
    });
    ASSERT_EQ(result, IDOK) << "a double click on a device ends the explorer";
    CItemInfo chosen;
    dialog.GetSelectedCam(&chosen);
    EXPECT_EQ(chosen.m_lParam, 0u);
    EXPECT_EQ(chosen.GetItemText(), CString("Gate"));
    EXPECT_STREQ(chosen.m_szSerial, "SN1");
    EXPECT_EQ(chosen.m_nTreeNo, 2);
}

// One recorder saved as "LAN/Rec" and "Remote/Rec": the person chooses
// the copy in "Remote". The last-device entry names that copy's record,
// not the first record of the recorder, and the next run of the explorer
// starts on that copy.
TEST_F(Sel2DlgTest, TheLastDeviceEntryNamesTheCopyChosen)
{
    WriteTree(RecorderCopies());
    CSel2Dlg dialog(&m_host);
    ASSERT_EQ(ChooseRemoteCopy(dialog), IDOK);
    ExpectLastDeviceIsRemoteCopy(dialog);

    CSel2Dlg again(&m_host);
    const INT_PTR second = AsAPerson(again, [&](CMySuperGrid* dvrs) {
        Item* selected = dvrs->GetTreeItem(dvrs->GetSelectedItem());
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected, Child(Child(dvrs->m_pMyRoot, "Remote"), "Rec"))
            << "started on " << selected->m_pParent->m_lpNodeInfo->GetItemText().GetString();
        person::DoubleClick(dvrs, RowPoint(dvrs, selected));
    });
    ASSERT_EQ(second, IDOK);
    CItemInfo chosen;
    again.GetSelectedCam(&chosen);
    EXPECT_EQ(chosen.m_dwConfigPort, 18405u);
}

// The fixture's clock, telling how long the program waited: a lock another
// program holds is let go once the explorer waited longer than `afterMs`
// for it, that is, in a later wait than the first.
class LetGoAfterWaiting : public IClock
{
public:
    LetGoAfterWaiting(ManualClock& clock, DWORD afterMs, std::function<void()> letGo)
        : m_clock(clock)
        , m_afterMs(afterMs)
        , m_letGo(std::move(letGo))
    {
    }
    DWORD GetTickCount() override { return m_clock.GetTickCount(); }
    time_t Now() override { return m_clock.Now(); }
    bool IsManual() const override { return true; }
    void Sleep(DWORD milliseconds) override
    {
        m_clock.Sleep(milliseconds);
        m_waited += milliseconds;
        if (m_waited > m_afterMs && m_letGo)
            std::exchange(m_letGo, nullptr)();
    }

private:
    ManualClock& m_clock;
    DWORD m_afterMs;
    DWORD m_waited = 0;
    std::function<void()> m_letGo;
};

// Another program, in a process of its own, holds the tree file's lock
// past the explorer's bounded wait as the person chooses "Remote/Rec", and
// lets it go while the explorer closes. The last-device entry that met the
// lock is kept and written as the tree closes: it names the copy chosen.
TEST_F(Sel2DlgTest, ALastDeviceEntryThatMetTheOtherProgramsLockIsWrittenLater)
{
    WriteTree(RecorderCopies());
    std::unique_ptr<COtherWriter> other;
    int letGo = -1;
    LetGoAfterWaiting clock(m_clock, 6000, [&] { letGo = other->End(); });
    ScopedService<IClock> clockScope(&clock);
    CSel2Dlg dialog(&m_host);
    ASSERT_EQ(ChooseRemoteCopy(dialog,
                  [&] {
                      other = std::make_unique<COtherWriter>(
                          m_folder.Dir(), TreePath(), std::vector<uint8_t> {}, 60000);
                      ASSERT_TRUE(other->Locked());
                  }),
        IDOK);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(letGo, 0) << "the explorer waited for the lock as it closed";
    other.reset();
    ExpectLastDeviceIsRemoteCopy(dialog);
}

// The person chooses "Remote/Rec" of a recorder saved in two folders; what
// the host then reads of the device it holds (its saved login, its record)
// is that copy's, not the first copy's with the serial.
TEST_F(Sel2DlgTest, WhatTheHostReadsOfTheChosenCopyIsThatCopys)
{
    WriteTree(RecorderCopies());
    CSel2Dlg dialog(&m_host);
    ASSERT_EQ(ChooseRemoteCopy(dialog), IDOK);
    CItemInfo chosen;
    dialog.GetSelectedCam(&chosen);
    ASSERT_EQ(chosen.m_dwConfigPort, 18405u);
    CString password;
    EXPECT_TRUE(chosen.GetPasswd(0, "admin", password));
    EXPECT_STREQ(password.GetString(), "remote-pw");
    const FILE_NODE saved = DevicesByPath(ReadTree()).at("Remote/Rec");
    CItemInfo read;
    dialog.GetSelectedCam(&read);
    ASSERT_TRUE(dialog.GetCam("Rec", &read));
    EXPECT_EQ(read.m_dwConfigPort, 18405u);
    EXPECT_EQ(read.m_dwIp, 0x7F000063u);
    EXPECT_TRUE(read.Accounts().login == saved.login);
}

// OK pressed by a person on a folder: the box says so, and once it is
// answered the explorer has the keyboard again and goes on with a device.
TEST_F(Sel2DlgTest, OkOnAFolderIsRefusedAndTheExplorerGoesOn)
{
    CSel2Dlg dialog(&m_host);
    std::string box;
    const INT_PTR result = AsAPerson(dialog, [&](CMySuperGrid* dvrs) {
        person::Click(dvrs, RowPoint(dvrs, dvrs->m_pMyRoot));
        person::Then({
            person::WhenModal([&] {
                box = person::BoxText();
                person::Key(Qt::Key_Return);
            }),
            // After the click that opened the box has ended.
            person::WhenChanged([&, dvrs] {
                EXPECT_EQ(person::ActiveWindow(), dialog.GetWidget()) << "the explorer has not the keyboard";
                Item* device = Child(dvrs->m_pLocalRoot, "127.0.0.2");
                person::Click(dvrs, RowPoint(dvrs, device));
                person::Key(Qt::Key_Return);
            }),
        });
        person::Click(dialog.GetDlgItem(IDOK), person::Middle(dialog.GetDlgItem(IDOK)));
    });
    EXPECT_EQ(box, "フォルダは選択されています。");
    ASSERT_EQ(result, IDOK);
    CItemInfo chosen;
    dialog.GetSelectedCam(&chosen);
    EXPECT_EQ(chosen.m_dwIp, 0x7F000002u);
}

// A tree longer than the explorer, reached whole as a person reaches it.
// The DVR tree is the one a person can show: the buttons of the other two
// trees never show.
TEST_F(Sel2DlgTest, EveryRowAndTheWholeColumnAreReachedThroughTheBarsAndTheWheel)
{
    WriteTree(ManyBranches(40));
    CSel2Dlg dialog(&m_host);
    const INT_PTR result = AsAPerson(dialog, [&](CMySuperGrid* dvrs) {
        EXPECT_FALSE(dialog.GetDlgItem(IDC_SEL2_TREE0)->IsWindowVisible());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_SEL2_TREE1)->IsWindowVisible());
        CWnd* dvrButton = dialog.GetDlgItem(IDC_SEL2_TREE2);
        person::Click(dvrButton, person::Middle(dvrButton));
        EXPECT_EQ(dialog.CurrentGrid(), dvrs);
        EXPECT_TRUE(dvrs->IsWindowVisible());
        person::DoubleClick(dvrs, RowPoint(dvrs, dvrs->m_pMyRoot));
        EXPECT_NE(dvrs->GetCurIndex(Child(dvrs->m_pMyRoot, "Branch 40")), -1) << "My DVR is open";
        EXPECT_TRUE(ExpectEveryRowAndTheColumnReached(dvrs)) << "the column is wider than the tree";
        person::Click(dialog.GetDlgItem(IDCANCEL), person::Middle(dialog.GetDlgItem(IDCANCEL)));
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(Sel2DlgTest, CancelChoosesNothing)
{
    CSel2Dlg dialog(&m_host);
    ScriptedDialogRunner runner([](CDialog* d) { d->SendDlgItemMessage(IDCANCEL, BM_CLICK); });
    ScopedService<IModalDialogRunner> scope(&runner);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_pSelected, nullptr);
}

// Answers the open-file dialog with the next path of its list.
class ScriptedFiles : public IFileChooser
{
public:
    bool ChooseOpen(HWND, const CString& filter, CString& path) override
    {
        filters.push_back(filter);
        if (paths.empty())
            return false;
        path = paths.front().c_str();
        paths.erase(paths.begin());
        return true;
    }
    std::vector<std::string> paths;
    std::vector<CString> filters;
};

TEST_F(Sel2DlgTest, ABackupFileInsteadOfADevice)
{
    ScriptedFiles files;
    files.paths = { "/media/backup/shop.re4", "/media/backup/Shop.RE3" };
    ScopedService<IFileChooser> fileScope(&files);
    CSel2Dlg dialog(&m_host);
    ScriptedDialogRunner runner([&](CDialog* d) {
        // Another extension is refused and the dialog stays; the case of
        // the extension does not matter.
        d->SendDlgItemMessage(IDC_SEL2_BACKUP, BM_CLICK);
        EXPECT_FALSE(d->IsModalEnded());
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        EXPECT_EQ(m_boxes.Boxes()[0].text,
            CString(
                "ファイル/media/backup/shop.re4は無効なバックアップファイルです。\n\t開けませんでした。"));
        d->SendDlgItemMessage(IDC_SEL2_BACKUP, BM_CLICK);
        EXPECT_TRUE(d->IsModalEnded());
    });
    ScopedService<IModalDialogRunner> scope(&runner);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(files.filters.size(), 2u);
    EXPECT_EQ(files.filters[0], CString("Backup Files (*.re3;*.vfs2)|*.re3;*.vfs2||"));
    CItemInfo chosen;
    dialog.GetSelectedCam(&chosen);
    EXPECT_EQ(chosen.m_lParam, 2u);
    EXPECT_EQ(chosen.GetItemText(), CString("Shop"));
    EXPECT_STREQ(chosen.m_szAddress, "/media/backup/Shop.RE3");
}

} // namespace
