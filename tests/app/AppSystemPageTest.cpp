// The System page of a recorder in the running program, used as a person
// uses it: the reset to the setup defaults asks first, as the reboot beside
// it does, and No sends nothing.
#include "AppPersonFixture.h"

#include "pages/Page2System.h"

#include <string>
#include <vector>

namespace
{

class AppSystemPageTest : public AppPersonTest
{
protected:
    CPage2System* OpenSystemPage()
    {
        LoginToRecorder(2);
        return static_cast<CPage2System*>(OpenPage(SLOT_System));
    }
    std::vector<uint16_t> Commands()
    {
        std::vector<uint16_t> commands;
        for (const sim::Exchange& e : Server(m_recorder).Log())
            commands.push_back(e.command);
        return commands;
    }
};

TEST_F(AppSystemPageTest, LoadingTheSetupDefaultsAsksFirstAndNoSendsNothing)
{
    CPage2System* page = OpenSystemPage();
    ASSERT_NE(page, nullptr);
    m_boxes.Clear();
    Server(m_recorder).ClearLog();
    m_boxes.Answer(IDNO);
    ClickControl(page, IDC_SYS_DEFAULTS);
    EXPECT_EQ(
        BoxTexts(), std::vector<std::string> { "Flash Information will be reset to default. Are you sure?" });
    EXPECT_TRUE(Commands().empty());

    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    ClickControl(page, IDC_SYS_DEFAULTS);
    const std::vector<uint16_t> sent = Commands();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), 0x0901) << "the reset, after the Yes";
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), "Flash Information will be reset to default. Are you sure?");
    EXPECT_EQ(boxes.back(), "Flash Information is reset to default.");
}

} // namespace
