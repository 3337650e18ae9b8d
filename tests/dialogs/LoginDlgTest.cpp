// The program's own login and its change of password against a password
// file in a folder of the test's own: the default password, the 16-byte
// field, a short or unreadable file and a failed write.
#include "dialogs/LoginDlg.h"
#include "dialogs/LoginPasswordFile.h"
#include "platform/base/FileIo.h"
#include "platform/base/Settings.h"
#include "platform/base/TestServices.h"
#include "tests/pages/SetupTestResources.h"
#include "tests/support/ScriptedDialogRunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Each test gets a fresh temporary folder. The settings file is pointed into it before
// LoginPasswordFile::Path() is read, and the first test checks that the password file lies in that
// folder.
class LoginDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseSetupResources();
        ASSERT_TRUE(folder.isValid());
        SetSettingsFile(CString((folder.path() + "/settings.ini").toUtf8().constData()));
        path = static_cast<LPCTSTR>(LoginPasswordFile::Path());
    }
    void TearDown() override
    {
        // Clearing the fault hook here keeps a test that stops early from making later tests' file
        // operations fail.
        SetFileFaultHook(nullptr);
        SetSettingsFile(CString());
    }
    // Types `password` and presses OK (and, with `change`, first runs the
    // change dialog with its script); gives DoModal's result.
    INT_PTR Login(const std::vector<std::string>& tries, std::function<void(CDialog*)> change = nullptr)
    {
        // One runner serves both the login dialog and the change dialog opened inside it. They are
        // told apart by m_nIDHelp.
        ScriptedDialogRunner runner([&](CDialog* dlg) {
            if (dlg->m_nIDHelp == IDD_CHANGE_PASSWORD) {
                if (change)
                    change(dlg);
                // A change script may leave its dialog open after refused input. Cancelling it
                // returns control to the login dialog.
                if (!dlg->IsModalEnded())
                    dlg->EndDialog(IDCANCEL);
                return;
            }
            if (change)
                dlg->SendDlgItemMessage(IDC_LOGIN_CHANGE_PASSWORD, BM_CLICK);
            for (const std::string& typed : tries) {
                // Once a try is accepted the dialog has ended, so the tries after it are never
                // typed.
                if (dlg->IsModalEnded())
                    return;
                dlg->SetDlgItemText(IDC_LOGIN_PASSWORD, typed.c_str());
                dlg->SendDlgItemMessage(IDOK, BM_CLICK);
            }
            // Ending with Cancel after every try is refused is why refused logins return IDCANCEL.
            if (!dlg->IsModalEnded())
                dlg->EndDialog(IDCANCEL);
        });
        ScopedService<IModalDialogRunner> use(&runner);
        CLoginDlg login;
        return login.DoModal();
    }
    // The strings are captured by copy of their pointers. The script fills the three fields and
    // presses OK once.
    static std::function<void(CDialog*)> Change(const char* old, const char* fresh, const char* confirm)
    {
        return [=](CDialog* dlg) {
            dlg->SetDlgItemText(IDC_LOGIN_OLD_PASSWORD, old);
            dlg->SetDlgItemText(IDC_LOGIN_NEW_PASSWORD, fresh);
            dlg->SetDlgItemText(IDC_LOGIN_CONFIRM_PASSWORD, confirm);
            dlg->SendDlgItemMessage(IDOK, BM_CLICK);
        };
    }
    // Gives the texts of the boxes shown since the last call, checks that each used the
    // exclamation icon, then clears them so each call sees only new boxes.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes.Boxes()) {
            texts.emplace_back(box.text.GetString());
            EXPECT_EQ(box.type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        }
        boxes.Clear();
        return texts;
    }

    QTemporaryDir folder;
    std::string path;
    ScriptedMessageBoxPresenter boxes;
    ScopedService<IMessageBoxPresenter> boxScope { &boxes };
};

TEST_F(LoginDialogs, AMissingFileIsMadeWithTheDefaultPassword)
{
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(Login({ "velto" }), IDOK);
    EXPECT_TRUE(Messages().empty());
    // Beside the settings, 16 enciphered bytes.
    EXPECT_EQ(QString::fromStdString(path), folder.path() + "/LoginPassword.dat");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    ASSERT_EQ(bytes.size(), 16u);
    // The stored bytes are enciphered, so the first five are not the plain default.
    EXPECT_NE(std::string(bytes.begin(), bytes.begin() + 5), "velto");
}

TEST_F(LoginDialogs, AWrongPasswordIsRefusedAndCleared)
{
    EXPECT_EQ(Login({ "velt", "veltoo", "" }), IDCANCEL);
    // The empty try is refused like the wrong ones, giving three identical messages.
    EXPECT_EQ(Messages(), std::vector<std::string>(3, "Unauthorized password.\nRetype!"));
}

TEST_F(LoginDialogs, ASixteenCharacterPasswordIsKeptWhole)
{
    EXPECT_EQ(Login({ "abcdefghijklmnop" }, Change("velto", "abcdefghijklmnop", "abcdefghijklmnop")), IDOK);
    EXPECT_TRUE(Messages().empty());
    // The file from the change above persists: "velto" and the 15-character try are refused, and
    // the 16-character one is accepted, giving two messages.
    EXPECT_EQ(Login({ "velto", "abcdefghijklmno", "abcdefghijklmnop" }), IDOK);
    EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(LoginDialogs, TheChangeRefusesWhatItCannotTake)
{
    // All three steps run on the same open change dialog. Each refusal shows one box and leaves
    // the dialog open.
    Login({}, [](CDialog* dlg) {
        for (auto step :
            { Change("wrong", "new1", "new1"), Change("velto", "", ""), Change("velto", "new1", "New1") }) {
            step(dlg);
            EXPECT_FALSE(dlg->IsModalEnded());
        }
    });
    EXPECT_EQ(Messages(),
        (std::vector<std::string> { "Unauthorized password.\nRetype!",
            "Password length should be 1 ~ 16.\nRetype!", "Does not match new password.\nRetype!" }));
    // Nothing changed: the default still lets the user in.
    EXPECT_EQ(Login({ "velto" }), IDOK);
}

TEST_F(LoginDialogs, AShortFileIsUnreadableNeverCompared)
{
    // An 8-byte file, half the field's size, is reported as unopenable on each try, even for the
    // default password.
    const uint8_t half[8] = {};
    ASSERT_TRUE(WriteWholeFile(path, half, sizeof half));
    EXPECT_EQ(Login({ "velto", "" }), IDCANCEL);
    EXPECT_EQ(Messages(), std::vector<std::string>(2, "Can not open " + path + " file."));
}

TEST_F(LoginDialogs, AFailedWriteKeepsTheOldPassword)
{
    LoginPasswordFile::CreateDefault();
    // The hook fails only the rename step, which is enough for the change to report it cannot
    // create the file while the old password still works.
    SetFileFaultHook([](FileOp op, const std::string&) { return op == FileOp::Rename; });
    Login({}, Change("velto", "fresh", "fresh"));
    EXPECT_EQ(Messages(), std::vector<std::string> { "Can not create " + path + " file." });
    SetFileFaultHook(nullptr);
    EXPECT_EQ(Login({ "velto" }), IDOK);
}

} // namespace
