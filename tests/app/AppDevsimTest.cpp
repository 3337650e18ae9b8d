// The running program beside devsim runs, as a person starts recorders by
// hand: each recorder is a row of its own under "Local Area DVR", rather
// than the second taking the first one's row for the same device, and a
// site as large as "Local Area DVR" holds is listed whole, cycle after cycle.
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

// Devices under "Local Area DVR", and how many of them answered since the
// last re-broadcast.
struct LocalArea {
    size_t listed = 0;
    size_t online = 0;
};

LocalArea CountLocalArea(CMySuperGrid* tree)
{
    LocalArea area;
    for (CSuperGridCtrl::CTreeItem* node : tree->m_pLocalRoot->m_listChild) {
        if (node->m_lpNodeInfo->m_bFolder)
            continue;
        ++area.listed;
        area.online += node->m_lpNodeInfo->m_bOnline ? 1 : 0;
    }
    return area;
}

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

TEST_F(AppDevsimTest, EveryRecorderOfAFullLocalAreaIsListedAndNoneVanishesAcrossThreeCycles)
{
    constexpr size_t kSite = LOCAL_AREA_DVR_LIMIT;
    ASSERT_TRUE(
        Run({ "--address", "127.0.1.1", "--family", "4", "--count", std::to_string(kSite), "--no-video" }));
    ASSERT_TRUE(Start());
    CMySuperGrid* tree = Tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->m_pLocalRoot, nullptr);
    // Every recorder answers every broadcast at once; a reply that this
    // machine drops leaves its recorder unanswered for the cycle, and the
    // cycle's end takes it off the list.
    auto everyOneAnswered = [&] {
        const LocalArea area = CountLocalArea(tree);
        return area.listed == kSite && area.online == kSite;
    };
    ASSERT_TRUE(PumpMessagesUntil(everyOneAnswered, 120000))
        << CountLocalArea(tree).online << " of " << kSite << " recorders answered the first broadcast";
    // The restart a second after start, then two re-broadcasts.
    const DWORD cycles[] = { 1000, REBROADCAST_PERIOD_MS, REBROADCAST_PERIOD_MS };
    for (size_t cycle = 0; cycle < std::size(cycles); ++cycle) {
        Advance(cycles[cycle]);
        EXPECT_EQ(CountLocalArea(tree).listed, kSite) << "after the end of cycle " << cycle + 1;
        ASSERT_TRUE(PumpMessagesUntil(everyOneAnswered, 120000))
            << CountLocalArea(tree).online << " of " << kSite << " recorders answered broadcast "
            << cycle + 2;
    }
    EXPECT_TRUE(BoxTexts().empty());
}

} // namespace
