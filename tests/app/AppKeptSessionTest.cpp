// A sheet kept while the person looks at another recorder of "My DVR": what
// is typed and saved for that other row stays the row's, and the kept
// session goes on with its own password.
#include "AppPersonFixture.h"

#include "devtree/MySuperGrid.h"
#include "treefile/TreeFileRecords.h"

#include <string>

namespace
{

constexpr uint32_t kGate = 0x7F000031, kYard = 0x7F000032;

class AppKeptSessionTest : public AppPersonTest
{
protected:
    void ClickRow(uint32_t address)
    {
        CTreeItem* node = FindByAddress(Tree()->m_pMyRoot, address);
        ASSERT_NE(node, nullptr);
        person::Click(Tree(), LabelPoint(node));
        PumpWaitingMessages();
    }
    std::string SavedPassword(uint32_t address)
    {
        FILE_NODE record {};
        CTreeItem* node = FindByAddress(Tree()->m_pMyRoot, address);
        EXPECT_TRUE(node && Tree()->ReadRecordOf(node->m_lpNodeInfo, &record));
        return std::string(reinterpret_cast<const char*>(record.login.byPassword),
            strnlen(reinterpret_cast<const char*>(record.login.byPassword), sizeof record.login.byPassword));
    }
};

TEST_F(AppKeptSessionTest, SavingAnotherRowsPasswordLeavesTheKeptSessionsOwn)
{
    const size_t gate = AddDevice(DvrProfile(kGate), "admin");
    const size_t yard = AddDevice(DvrProfile(kYard), "yard9");
    ASSERT_TRUE(m_responder.Start());
    WriteTree({ Record(gate, "Gate"), Record(yard, "Yard") });
    ASSERT_TRUE(Start());
    ASSERT_NO_FATAL_FAILURE(ClickRow(kGate));
    TypeInto(View(), IDC_PASSWORD, "admin");
    ClickControl(View(), IDC_LOGIN);
    ASSERT_TRUE(WaitFor([this] { return View()->HasSheet() && Sheet() && Sheet()->GetSafeHwnd(); }));
    PumpWaitingMessages();

    // The yard's password typed and saved while the gate's sheet is kept.
    ASSERT_NO_FATAL_FAILURE(ClickRow(kYard));
    TypeInto(View(), IDC_PASSWORD, "yard9");
    ClickControl(View(), IDC_SAVE_PASSWORD);
    EXPECT_EQ(SavedPassword(kYard), "yard9");

    // Back at the gate, its pages still log in as the session did.
    ASSERT_NO_FATAL_FAILURE(ClickRow(kGate));
    ASSERT_TRUE(Sheet()->IsWindowVisible());
    Server(gate).ClearLog();
    ClickTab(1);
    ASSERT_FALSE(Server(gate).Log().empty());
    for (const sim::Exchange& exchange : Server(gate).Log())
        EXPECT_TRUE(exchange.authorized) << std::hex << exchange.command;
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    EXPECT_EQ(SavedPassword(kYard), "yard9");
}

} // namespace
