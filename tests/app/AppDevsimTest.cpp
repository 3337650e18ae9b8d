// The running program beside two devsim runs, as a person starts recorders
// by hand: each recorder is a row of its own under "Local Area DVR", rather
// than the second taking the first one's row for the same device.
#include "AppShellFixture.h"

#include "app/CamSelView.h"
#include "tests/sim/DevsimProcess.h"

namespace
{

constexpr uint32_t kFirst = 0x7F000002;
constexpr uint32_t kSecond = 0x7F000003;

class AppDevsimTest : public AppShellTest
{
protected:
    void TearDown() override
    {
        AppShellTest::TearDown();
        for (const Devsim& d : m_devsims)
            Finish(d, true);
    }
    // Starts devsim; true once its devices answer discovery.
    bool Run(const std::vector<std::string>& args)
    {
        m_devsims.push_back(StartDevsim(args));
        const std::string said = ReadOutput(m_devsims.back(), "discovery on UDP port 8404");
        return said.find("discovery on UDP port 8404") != std::string::npos;
    }

    std::vector<Devsim> m_devsims;
};

TEST_F(AppDevsimTest, TheRecordersOfTwoSimulatorsAreTwoRowsUnderLocalAreaDvr)
{
    ASSERT_TRUE(Run({ "--address", "127.0.0.2", "--family", "4" }));
    ASSERT_TRUE(Run({ "--address", "127.0.0.3", "--family", "4" }));
    ASSERT_TRUE(Start());
    CMySuperGrid* tree = Tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->m_pLocalRoot, nullptr);
    EXPECT_TRUE(PumpMessagesUntil(
        [&] {
            return FindByAddress(tree->m_pLocalRoot, kFirst) != nullptr
                && FindByAddress(tree->m_pLocalRoot, kSecond) != nullptr;
        },
        30000));
    EXPECT_EQ(CountByAddress(tree->m_pLocalRoot, kFirst), 1);
    EXPECT_EQ(CountByAddress(tree->m_pLocalRoot, kSecond), 1);
}

} // namespace
