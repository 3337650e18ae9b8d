// What single-line edits take of what a person types and pastes: no more
// than their limit, counted in bytes of the text as the program keeps and
// sends it and never half a character; a pasted text up to its first line
// break, without control characters; digits only where the edit says so.
// What the program sets keeps its characters, cut to the limit too.
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ResourceModule.h"
#include "tests/support/PersonInput.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

enum : int {
    IDD_EDITS = 610,
    IDC_USER = 1201, // a 16-byte field: 15 and a terminator
    IDC_MAIL = 1202, // 127
    IDC_SERVER = 1203, // no limit of its own
    IDC_PORT = 1204, // digits
};

constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
const DialogControl kEdits[] = {
    { IDC_USER, WC_EDIT, "", kEdit, 10, 10, 150, 14 },
    { IDC_MAIL, WC_EDIT, "", kEdit, 10, 30, 150, 14 },
    { IDC_SERVER, WC_EDIT, "", kEdit, 10, 50, 150, 14 },
    { IDC_PORT, WC_EDIT, "", kEdit | ES_NUMBER, 10, 70, 150, 14 },
};
const DialogTemplate kDialogs[] = {
    { IDD_EDITS, "Edits", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 170, 95, kEdits },
};
const ResourceTables kTables { .moduleName = "EditInputTest", .dialogs = kDialogs };

class EditInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(RegisterResourceModule(&kTables));
        ASSERT_TRUE(m_dlg.Create(IDD_EDITS));
        m_dlg.SendDlgItemMessage(IDC_USER, EM_LIMITTEXT, 15);
        m_dlg.SendDlgItemMessage(IDC_MAIL, EM_LIMITTEXT, 127);
        person::Settle();
    }
    void TearDown() override
    {
        m_dlg.DestroyWindow();
        AfxSetResourceHandle(m_previous);
    }
    // A click into the edit, all of its text selected as a person does.
    void Enter(int id, const char* now = "")
    {
        m_dlg.SetDlgItemText(id, now);
        CWnd* edit = m_dlg.GetDlgItem(id);
        person::Click(edit, person::Middle(edit));
        person::Key(Qt::Key_End);
    }
    std::string Text(int id)
    {
        CString text;
        m_dlg.GetDlgItemText(id, text);
        return text.GetString();
    }

    HINSTANCE m_previous = nullptr;
    CDialog m_dlg;
};

TEST_F(EditInput, TakesWhatFitsItsFieldInWholeCharacters)
{
    const std::string mail = std::string(120, 'm') + "@東京.example";
    struct Case {
        const char* what;
        int id;
        const char* before; // the text, with the caret at its end
        bool paste;
        std::string input;
        std::string shown;
    } cases[] = {
        { "a user ID typed in katakana", IDC_USER, "", false, "aオペレーター", "aオペレー" },
        { "a user ID pasted in kanji", IDC_USER, "", true, "東京本社ビル", "東京本社ビ" },
        { "a letter with an accent at the end", IDC_USER, "abcdefghijklm", false, "éé", "abcdefghijklmé" },
        { "a four-byte character with three bytes left", IDC_USER, "abcdefghijkl", false, "😀",
            "abcdefghijkl" },
        { "a four-byte character that fits", IDC_USER, "abcdefghijk", false, "😀", "abcdefghijk😀" },
        { "ASCII up to the limit", IDC_USER, "", false, "0123456789abcdefgh", "0123456789abcde" },
        { "a long address pasted", IDC_MAIL, "", true, mail, std::string(120, 'm') + "@東京" },
        { "a line break pasted", IDC_SERVER, "", true, "reg.example.net\n", "reg.example.net" },
        { "a second line pasted", IDC_SERVER, "", true, "alarm@shop.example\r\nsecond line",
            "alarm@shop.example" },
        { "tabs and other controls pasted", IDC_SERVER, "x", true,
            "a\tb\x01\x7F"
            "c",
            "xabc" },
        { "digits typed among letters", IDC_PORT, "", false, "12a3", "123" },
    };
    for (const Case& c : cases) {
        Enter(c.id, c.before);
        if (c.paste)
            person::Paste(c.input.c_str());
        else
            person::Type(c.input.c_str());
        EXPECT_EQ(Text(c.id), c.shown) << c.what;
    }
}

TEST_F(EditInput, APasteOverASelectionTakesTheRoomItFrees)
{
    Enter(IDC_USER, "abcdefghijklmno");
    person::Key(Qt::Key_Left, Qt::ShiftModifier);
    person::Key(Qt::Key_Left, Qt::ShiftModifier);
    person::Key(Qt::Key_Left, Qt::ShiftModifier);
    person::Paste("東京");
    EXPECT_EQ(Text(IDC_USER), "abcdefghijkl東");
    // A paste of which nothing is taken changes nothing.
    person::Paste("\n");
    EXPECT_EQ(Text(IDC_USER), "abcdefghijkl東");
}

TEST_F(EditInput, TheProgramsTextsAreCutToTheLimitAndReadBackInWholeCharacters)
{
    m_dlg.SetDlgItemText(IDC_USER, "東京本社ビルA");
    EXPECT_EQ(Text(IDC_USER), "東京本社ビ");
    EXPECT_EQ(m_dlg.SendDlgItemMessage(IDC_USER, EM_GETLIMITTEXT), 15);
    // A line break the program sets stays: only what is entered is refused.
    m_dlg.SetDlgItemText(IDC_SERVER, "a\nb");
    EXPECT_EQ(Text(IDC_SERVER), "a\nb");
    char small[11] = {};
    EXPECT_EQ(m_dlg.GetDlgItemText(IDC_USER, small, sizeof small), 9);
    EXPECT_STREQ(small, "東京本");
    // Typing into it adds nothing: it is full.
    person::Click(m_dlg.GetDlgItem(IDC_USER), person::Middle(m_dlg.GetDlgItem(IDC_USER)));
    person::Key(Qt::Key_End);
    person::Type("b");
    EXPECT_EQ(Text(IDC_USER), "東京本社ビ");
    person::Key(Qt::Key_Backspace);
    EXPECT_EQ(Text(IDC_USER), "東京本社");
}

} // namespace
