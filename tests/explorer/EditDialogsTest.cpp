// The explorer's add and edit dialogs, driven through their control ids
// inside DoModal: what they give back after OK, what they refuse, and that
// they come from the library's own resources whatever the host uses.
#include "explorer/DvrEditDlg.h"
#include "explorer/InsertYem.h"
#include "explorer/InsertYemGroupId.h"
#include "explorer/NewFolderDlg.h"
#include "explorer/NewOvel.h"
#include "resources/morrik/Resource.h"

#include "platform/base/TestServices.h"
#include "platform/ui/DC.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/WindowStyles.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/TextsFit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace
{

using namespace morrik;

// Reads the control's enabled state. The id must name a control present in the dialog's template,
// because the result of GetDlgItem is used without a check.
bool Enabled(CDialog* dlg, int id)
{
    return dlg->GetDlgItem(id)->IsWindowEnabled();
}

// Reads the text the control shows right now, so it reflects what the user sees and not a member
// variable that data exchange has yet to fill.
CString Text(CDialog* dlg, int id)
{
    CString text;
    dlg->GetDlgItem(id)->GetWindowText(text);
    return text;
}

// Reads the dialog's title bar text, which the tests use to tell add mode from edit mode and to
// tell which template was loaded.
CString Caption(CDialog* dlg)
{
    CString text;
    dlg->GetWindowText(text);
    return text;
}

// The fixture installs the scripted presenter for every test, so message boxes raised by the
// dialogs are recorded instead of shown, and the tests can count and read them.
class EditDialogs : public ::testing::Test
{
protected:
    // Keeps every box shown so far; Boxes() reads them and Clear() empties the list between loop
    // cases.
    ScriptedMessageBoxPresenter boxes;
    // Declared after boxes so it is destroyed first, ending the registration before the presenter
    // it points to goes away.
    ScopedService<IMessageBoxPresenter> useBoxes { &boxes };
};

// Types into all four DVR fields as a user would; the OK handler validates whatever text is set
// here.
void FillDvr(CDialog* dlg, const char* name, const char* address, const char* port, const char* password)
{
    dlg->SetDlgItemText(IDC_DVR_NAME, name);
    dlg->SetDlgItemText(IDC_DVR_ADDRESS, address);
    dlg->SetDlgItemText(IDC_DVR_PORT, port);
    dlg->SetDlgItemText(IDC_DVR_PASSWORD, password);
}

TEST_F(EditDialogs, AddDvrGivesTheDeviceWithItsResolvedAddress)
{
    // The script runs inside DoModal with the live dialog. It checks the add-mode defaults
    // (caption, port 80, empty name), fills the fields and presses OK.
    ScriptedDialogRunner runner([](CDialog* dlg) {
        EXPECT_EQ(Caption(dlg), "Add DVR");
        EXPECT_EQ(Text(dlg, IDC_DVR_PORT), "80");
        EXPECT_EQ(Text(dlg, IDC_DVR_NAME), "");
        FillDvr(dlg, "Depot gate", "localhost", "8405", "gate#7");
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    });
    ScopedService<IModalDialogRunner> use(&runner);
    CDvrEditDlg dlg;
    // DoModal returns IDOK only after the OK handler accepted the fields and ended the dialog.
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_item.GetItemText(), "Depot gate");
    EXPECT_STREQ(dlg.m_item.m_szAddress, "localhost");
    EXPECT_EQ(dlg.m_item.m_dwIp, 0x7F000001u);
    EXPECT_EQ(dlg.m_item.m_dwConfigPort, 8405u);
    // The password is kept in a byte array in the login account and is read back here as a C
    // string.
    EXPECT_STREQ(reinterpret_cast<const char*>(dlg.m_item.Accounts().login.byPassword), "gate#7");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(EditDialogs, AddDvrRefusesPortsOutsideItsRange)
{
    // Each case pairs a port text with whether OK may close the dialog for it.
    struct Case {
        const char* port;
        bool accepted;
    };
    for (const Case& c :
        { Case { "0", false }, Case { "65535", false }, Case { "65534", true }, Case { "1", true } }) {
        SCOPED_TRACE(c.port);
        // The fixture's presenter lives across loop iterations, so it is emptied to count only
        // this case's boxes.
        boxes.Clear();
        bool ended = false;
        ScriptedDialogRunner runner([&](CDialog* dlg) {
            FillDvr(dlg, "cam", "10.0.0.9", c.port, "");
            dlg->SendDlgItemMessage(IDOK, BM_CLICK);
            // On refusal the dialog stays open, so the script must press Cancel itself, or DoModal
            // would not return.
            ended = dlg->IsModalEnded();
            if (!ended)
                dlg->SendDlgItemMessage(IDCANCEL, BM_CLICK);
        });
        ScopedService<IModalDialogRunner> use(&runner);
        CDvrEditDlg dlg;
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(ended, c.accepted);
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL);
        // A refused port raises exactly one message box, and an accepted one raises none.
        EXPECT_EQ(boxes.Boxes().size(), c.accepted ? 0u : 1u);
        if (c.accepted)
            EXPECT_EQ(dlg.m_item.m_dwConfigPort, UINT(std::stoul(c.port)));
        else
            EXPECT_EQ(dlg.m_item.m_dwConfigPort, 0u) << "Cancel leaves the item as it was";
    }
}

TEST_F(EditDialogs, AddDvrKeepsAnUnresolvableNameForTheUserToMend)
{
    // Captures the fixture by reference so the message box can be checked while the dialog is
    // still open.
    ScriptedDialogRunner runner([&](CDialog* dlg) {
        FillDvr(dlg, "remote", "no-such-host.invalid", "80", "");
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
        // An address that does not resolve keeps the dialog open, shows one box and moves focus to
        // the address field. This lets the user correct the address and press OK again in the same
        // session.
        EXPECT_FALSE(dlg->IsModalEnded());
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "アドレスが見つかりません。アドレスを確認して下さい。");
        EXPECT_EQ(CWnd::GetFocus(), dlg->GetDlgItem(IDC_DVR_ADDRESS));
        dlg->SetDlgItemText(IDC_DVR_ADDRESS, "192.168.20.7");
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    });
    ScopedService<IModalDialogRunner> use(&runner);
    CDvrEditDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_item.m_dwIp, 0xC0A81407u);
    EXPECT_STREQ(dlg.m_item.m_szAddress, "192.168.20.7");
}

TEST_F(EditDialogs, EditDvrShowsTheItemAndWritesBackOnlyOnOk)
{
    // Fills m_item as an existing entry before DoModal; with m_bEdit set, the dialog shows the
    // edit caption and loads its fields from m_item.
    auto preset = [](CDvrEditDlg& dlg) {
        dlg.m_bEdit = true;
        dlg.m_item.SetItemText("Yard");
        std::strcpy(dlg.m_item.m_szAddress, "10.3.0.4");
        dlg.m_item.m_dwIp = 0x0A030004;
        dlg.m_item.m_dwConfigPort = 9000;
        // This port is set only to show that OK leaves ports other than the config port alone.
        dlg.m_item.m_dwService1Port = 8105;
        std::strcpy(reinterpret_cast<char*>(dlg.m_item.AccountsToChange().login.byPassword), "old");
    };
    ScriptedDialogRunner runner([](CDialog* dlg) {
        EXPECT_EQ(Caption(dlg), "DVRの編集");
        EXPECT_EQ(Text(dlg, IDC_DVR_NAME), "Yard");
        EXPECT_EQ(Text(dlg, IDC_DVR_ADDRESS), "10.3.0.4");
        EXPECT_EQ(Text(dlg, IDC_DVR_PORT), "9000");
        EXPECT_EQ(Text(dlg, IDC_DVR_PASSWORD), "old");
        dlg->SetDlgItemText(IDC_DVR_ADDRESS, "10.3.0.5");
        // Clearing the password must write back an empty string, which is checked below as a zero
        // first byte.
        dlg->SetDlgItemText(IDC_DVR_PASSWORD, "");
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    });
    ScopedService<IModalDialogRunner> use(&runner);
    CDvrEditDlg dlg;
    preset(dlg);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_item.GetItemText(), "Yard");
    EXPECT_STREQ(dlg.m_item.m_szAddress, "10.3.0.5");
    EXPECT_EQ(dlg.m_item.m_dwIp, 0x0A030005u);
    EXPECT_EQ(dlg.m_item.m_dwConfigPort, 9000u);
    EXPECT_EQ(dlg.m_item.m_dwService1Port, 8105u) << "the other ports are not the dialog's";
    EXPECT_EQ(dlg.m_item.Accounts().login.byPassword[0], 0);

    // A second run with other values in every field, closed with Cancel, must leave the preset
    // item unchanged.
    ScriptedDialogRunner cancel([](CDialog* dlg) {
        FillDvr(dlg, "Other", "10.9.9.9", "81", "x");
        dlg->SendDlgItemMessage(IDCANCEL, BM_CLICK);
    });
    ScopedService<IModalDialogRunner> useCancel(&cancel);
    CDvrEditDlg kept;
    preset(kept);
    ASSERT_EQ(kept.DoModal(), IDCANCEL);
    EXPECT_EQ(kept.m_item.GetItemText(), "Yard");
    EXPECT_STREQ(kept.m_item.m_szAddress, "10.3.0.4");
    EXPECT_EQ(kept.m_item.m_dwIp, 0x0A030004u);
}

TEST_F(EditDialogs, TextDialogsEnableOkOnlyWithText)
{
    struct Case {
        const char* name;
        const char* caption;
        int edit;
        std::function<INT_PTR(CString&)> run; // gives the result and the text read after OK
    };
    // Each lambda copies the dialog's result member out before returning, because the dialog
    // object ends with the lambda.
    const Case cases[] = {
        { "new folder", "新しいフォルダ", IDC_NEW_FOLDER_TEXT,
            [](CString& out) {
                CNewFolderDlg dlg;
                // This dialog takes its caption from m_strCaption, which must be set before
                // DoModal.
                dlg.m_strCaption = "新しいフォルダ";
                const INT_PTR r = dlg.DoModal();
                out = dlg.m_strText;
                return r;
            } },
        { "registration server", "ZPTの追加", IDC_YEM_SERVER,
            [](CString& out) {
                CInsertYem dlg;
                const INT_PTR r = dlg.DoModal();
                out = dlg.m_strYem;
                return r;
            } },
        { "group id", "グループIDの追加", IDC_YEM_GROUP_ID,
            [](CString& out) {
                CInsertYemGroupId dlg;
                const INT_PTR r = dlg.DoModal();
                out = dlg.m_strGroupId;
                return r;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For each dialog, OK is disabled while the field is empty, enabled by any text and
        // disabled again once the field is cleared. The script then submits a real value.
        ScriptedDialogRunner runner([&](CDialog* dlg) {
            EXPECT_EQ(Caption(dlg), c.caption);
            EXPECT_FALSE(Enabled(dlg, IDOK));
            dlg->SetDlgItemText(c.edit, "x");
            EXPECT_TRUE(Enabled(dlg, IDOK));
            dlg->SetDlgItemText(c.edit, "");
            EXPECT_FALSE(Enabled(dlg, IDOK));
            dlg->SetDlgItemText(c.edit, "Depot 3");
            dlg->SendDlgItemMessage(IDOK, BM_CLICK);
        });
        ScopedService<IModalDialogRunner> use(&runner);
        CString text;
        EXPECT_EQ(c.run(text), IDOK);
        EXPECT_EQ(text, "Depot 3");
    }
}

TEST_F(EditDialogs, RegistrationServerAsksOnlyForTheServer)
{
    ScriptedDialogRunner runner([](CDialog* dlg) {
        // Both fields must be hidden and disabled, leaving only the server field for the user.
        for (int id : { IDC_YEM_ID, IDC_YEM_PASSWORD }) {
            EXPECT_FALSE(dlg->GetDlgItem(id)->IsWindowVisible()) << id;
            EXPECT_FALSE(Enabled(dlg, id)) << id;
        }
        EXPECT_TRUE(dlg->GetDlgItem(IDC_YEM_SERVER)->IsWindowVisible());
        // A text in the hidden fields alone does not make a server.
        dlg->SetDlgItemText(IDC_YEM_ID, "user");
        EXPECT_FALSE(Enabled(dlg, IDOK));
        dlg->SetDlgItemText(IDC_YEM_SERVER, "zpt.example");
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    });
    ScopedService<IModalDialogRunner> use(&runner);
    CInsertYem dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strYem, "zpt.example");
    // Text placed in the hidden id field is still read back into m_strId, while the untouched
    // password stays empty.
    EXPECT_EQ(dlg.m_strId, "user");
    EXPECT_EQ(dlg.m_strPassword, "");
}

// What the camera address enables; the search itself runs against the
// simulator with the camera explorer.
TEST_F(EditDialogs, AddCameraSearchesOnlyANonZeroAddress)
{
    ScriptedDialogRunner runner([](CDialog* dlg) {
        EXPECT_EQ(Caption(dlg), "カメラの追加");
        EXPECT_FALSE(Enabled(dlg, IDC_NEW_OVEL_SEARCH));
        EXPECT_FALSE(Enabled(dlg, IDOK));
        for (const char* address : { "0.0.0.0", "0.0.0.1", "0.0.0.0", "10.1.2.3" }) {
            dlg->SetDlgItemText(IDC_NEW_OVEL_ADDRESS, address);
            EXPECT_EQ(Enabled(dlg, IDC_NEW_OVEL_SEARCH), std::strcmp(address, "0.0.0.0") != 0) << address;
            EXPECT_FALSE(Enabled(dlg, IDOK)) << address;
        }
        // OK never becomes enabled in this script, so the dialog is closed with Cancel.
        dlg->SendDlgItemMessage(IDCANCEL, BM_CLICK);
    });
    ScopedService<IModalDialogRunner> use(&runner);
    CNewOvel dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(EditDialogs, FolderNameTakesAtMost23CharactersAndStartsWithThePreset)
{
    // The preset text is shown and OK waits for a change. Typing 24 characters leaves 23 in the
    // control, because the edit limits its length.
    ScriptedDialogRunner runner([](CDialog* dlg) {
        EXPECT_EQ(Caption(dlg), "チャンネル名の変更");
        EXPECT_EQ(Text(dlg, IDC_NEW_FOLDER_TEXT), "CH01");
        EXPECT_FALSE(Enabled(dlg, IDOK)) << "OK waits for a change";
        dlg->SetDlgItemText(IDC_NEW_FOLDER_TEXT, std::string(24, 'n').c_str());
        EXPECT_EQ(Text(dlg, IDC_NEW_FOLDER_TEXT).GetLength(), 23);
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    });
    ScopedService<IModalDialogRunner> use(&runner);
    CNewFolderDlg dlg;
    dlg.m_strCaption = "チャンネル名の変更";
    dlg.m_strText = "CH01";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The text read back after OK is the 23 characters that are left.
    EXPECT_EQ(dlg.m_strText, CString(std::string(23, 'n').c_str()));
}

// The library's texts are Japanese and wider than the Latin ones: every
// template of the library shows each of its texts whole.
TEST_F(EditDialogs, EveryTextFitsItsControl)
{
    // Lists the library's templates, checked through CMorrikDialog, the class the tests use to
    // load the library's own dialogs.
    ExpectDialogTextsFit<CMorrikDialog>({ IDD_ABOUTBOX, IDD_SEL2_DIALOG, IDD_NEW_FOLDER, IDD_NEW_OVEL,
        IDD_INSERT_YEM, IDD_INSERT_YEM_GROUP_ID, IDD_DVR_EDIT, IDD_EXPLORE_DIALOG });
}

TEST_F(EditDialogs, DialogsComeFromTheLibraryWhateverTheHostUses)
{
    // A host whose own table has the same ids for other dialogs.
    static const DialogControl hostControls[]
        = { { IDOK, "Button", "Host OK", WS_CHILD | WS_VISIBLE, 0, 0, 50, 14 } };
    // Each host template reuses a library dialog id but has its own caption and OK text, so
    // loading one by mistake would show up in the checks.
    static const DialogTemplate hostDialogs[] = {
        { IDD_ABOUTBOX, "Host About", WS_POPUP, 0, 0, 100, 40, hostControls },
        { IDD_NEW_FOLDER, "Host Folder", WS_POPUP, 0, 0, 100, 40, hostControls },
    };
    // Static so the table outlives its registration.
    static const ResourceTables host { .moduleName = "EditDialogsHost", .dialogs = hostDialogs };
    // The handle is saved so it can be restored, leaving later tests with the resource handle they
    // expect.
    const HINSTANCE previous = AfxGetResourceHandle();
    // Makes the host's table the current resource handle, as a host application would.
    AfxSetResourceHandle(RegisterResourceModule(&host));

    CString about, aboutOk, folder;
    ScriptedDialogRunner runner([&](CDialog* dlg) {
        // The host's folder template has no IDC_NEW_FOLDER_TEXT. If it were loaded by mistake, its
        // caption would land in about and break both checks below.
        if (dlg->GetDlgItem(IDC_NEW_FOLDER_TEXT))
            folder = Caption(dlg);
        else {
            about = Caption(dlg);
            aboutOk = Text(dlg, IDOK);
        }
        // Ends each dialog at once, since only its caption and OK text are needed.
        dlg->EndDialog(IDCANCEL);
    });
    ScopedService<IModalDialogRunner> use(&runner);
    CNewFolderDlg newFolder;
    newFolder.m_strCaption = "新しいフォルダ";
    newFolder.DoModal();
    CMorrikDialog aboutBox(IDD_ABOUTBOX);
    aboutBox.DoModal();
    // The handle is restored before the checks, so later tests start with the original handle.
    AfxSetResourceHandle(previous);

    EXPECT_EQ(folder, "新しいフォルダ");
    // The About box must show the library's caption and OK text rather than "Host About" and "Host
    // OK".
    EXPECT_EQ(about, "Sel2 ??");
    EXPECT_EQ(aboutOk, "??");
    EXPECT_EQ(AfxGetResourceHandle(), previous);
}

} // namespace
