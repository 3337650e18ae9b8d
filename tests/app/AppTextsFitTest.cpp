// Texts typed into the pages of the running program reach the recorder in
// whole characters and within their fields: a user ID typed in katakana on
// the user page and a camera name typed in kanji on the camera page, applied
// as a person applies them, and read from what the simulated recorder
// received.
#include "AppPersonFixture.h"

#include "link/AccountBlocks.h"
#include "link/CameraBlocks.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

class AppTextsFitTest : public AppPersonTest
{
protected:
    // The parameters of the last `command` the recorder received.
    std::vector<uint8_t> LastReceived(uint16_t command)
    {
        std::vector<uint8_t> params;
        for (const auto& exchange : Server(m_recorder).Log())
            if (exchange.command == command)
                params = exchange.params;
        return params;
    }
    // Types into an edit of the page over all of its text, and applies.
    void TypeAndApply(CConfigPage* page, int id, const char* text)
    {
        ClickControl(page, id);
        person::Key(Qt::Key_Home);
        person::Key(Qt::Key_End, Qt::ShiftModifier);
        person::Type(text);
        PumpWaitingMessages();
        Server(m_recorder).ClearLog();
        ClickControl(page, IDC_PAGE_APPLY);
        PumpWaitingMessages();
    }
};

// A text field as the device reads it: up to its terminator or its width.
std::string FieldText(const uint8_t* field, size_t width)
{
    const auto* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, width));
}

// An account field as the recorder unscrambles it.
std::string AccountText(const uint8_t* field)
{
    uint8_t plain[16];
    for (int i = 0; i < 16; ++i) {
        const uint8_t b = field[i];
        plain[i] = uint8_t(uint8_t((b >> 1) | (b << 7)) - 3);
    }
    return FieldText(plain, sizeof plain);
}

TEST_F(AppTextsFitTest, AUserIdTypedInKatakanaReachesTheRecorderInWholeCharacters)
{
    LoginToRecorder(2);
    CConfigPage* page = OpenPage(SLOT_UserDvr);
    ASSERT_NE(page, nullptr);
    TypeAndApply(page, IDC_UDVR_ROW_ID + 1, "aオペレーター");
    CString shown;
    page->GetDlgItemText(IDC_UDVR_ROW_ID + 1, shown);
    EXPECT_EQ(std::string(shown), "aオペレー") << "the edit takes what its 15 bytes hold";
    const std::vector<uint8_t> users = LastReceived(SET_RECORDER_USERS.command);
    // The count, then 44 bytes an account: the ID's 16 bytes first.
    ASSERT_GE(users.size(), 4 + 2 * sizeof(CFG_RECORDER_USER));
    EXPECT_EQ(AccountText(&users[4 + sizeof(CFG_RECORDER_USER)]), "aオペレー");
}

TEST_F(AppTextsFitTest, ACameraNameTypedInKanjiReachesTheRecorderInWholeCharacters)
{
    LoginToRecorder(2);
    CConfigPage* page = OpenPage(SLOT_ChannelDVR);
    ASSERT_NE(page, nullptr);
    // 22 bytes hold seven of these characters.
    TypeAndApply(page, IDC_CAMDVR_NAME, "東京本社ビル東口カメラ");
    const std::vector<uint8_t> camera = LastReceived(SET_CAMERA.command);
    // The camera, its flags, then its name.
    ASSERT_GE(camera.size(), size_t(3 + 32));
    EXPECT_EQ(FieldText(&camera[3], 32), "東京本社ビル東");
}

} // namespace
