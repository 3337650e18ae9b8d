// Setup and a program that embeds the explorer keep one tree file: a change
// saved by one is still there after the other saves, and each shows the
// other's change once it has saved. Both run here as they do in their own
// programs: Setup's application object with its tree, and the explorer
// pane of Morrik in a host window, on one install folder.
#include "AppShellFixture.h"
#include "ExplorerProgram.h"

#include "devtree/ItemInfo.h"
#include "devtree/MySuperGrid.h"
#include "devtree/TreeFile.h"
#include "explorer/DlgExplore.h"
#include "explorer/MySuperGrid.h"
#include "explorer/TreeMessages.h"
#include "link/DiscoveryOvel.h"
#include "platform/base/FileIo.h"
#include "platform/base/Settings.h"
#include "platform/ui/Wnd.h"
#include "tests/support/OtherTreeWriter.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <poll.h>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace
{

// The program's clock, which at the first wait lets `onFirstSleep` run: a
// save that waits for the lock waits on it.
class CWaitingClock : public ManualClock
{
public:
    void Sleep(DWORD milliseconds) override
    {
        if (auto first = std::exchange(onFirstSleep, nullptr))
            first();
        ManualClock::Sleep(milliseconds);
    }
    std::function<void()> onFirstSleep;
};

// A tree file of these devices.
std::vector<uint8_t> TreeBytes(const std::vector<fixture::Device>& devices)
{
    std::vector<std::vector<uint8_t>> parts { fixture::Header(
        0x01000003, 1052, uint32_t(devices.size()), 164, 0) };
    for (const fixture::Device& device : devices)
        parts.push_back(fixture::Version3Record(device));
    return fixture::Join(parts);
}

// The child of `parent` with this text in the explorer's tree, or null.
morrik::CSuperGridCtrl::CTreeItem* explorer_test_child(
    morrik::CSuperGridCtrl::CTreeItem* parent, const char* text)
{
    for (morrik::CSuperGridCtrl::CTreeItem* child : parent->m_listChild)
        if (child->m_lpNodeInfo->GetItemText() == text)
            return child;
    return nullptr;
}

class AppSharedTreeTest : public AppShellTest
{
protected:
    void SetUp() override
    {
        AppShellTest::SetUp();
        ASSERT_TRUE(UseInstallFolder(m_dir + "/install"));
        WriteTree({ Gate(1), Gate(2), Gate(3) });
        ASSERT_TRUE(Start());
        ASSERT_NE(Tree(), nullptr);
        ASSERT_TRUE(StartExplorer());
        ASSERT_EQ(m_explorer->m_pMyRoot->m_listChild.size(), 3u);
    }
    void TearDown() override
    {
        m_explorerProgram.Stop();
        AppShellTest::TearDown();
    }
    // Both programs started again on a tree file of these devices.
    bool RestartWith(const std::vector<fixture::Device>& devices)
    {
        m_explorerProgram.Stop();
        m_app->ExitInstance();
        PumpWaitingMessages();
        WriteTree(devices);
        m_app = std::make_unique<CConfigApp>();
        if (!Start())
            return false;
        return StartExplorer();
    }
    // The explorer's program started (again) beside Setup.
    bool StartExplorer()
    {
        if (!m_explorerProgram.Start(m_app->m_pMainWnd))
            return false;
        m_pane = m_explorerProgram.Pane();
        m_explorer = m_explorerProgram.Grid();
        return true;
    }
    // The names of the records of the file.
    std::set<std::string> FileNames() const
    {
        CTreeFileLists lists;
        EXPECT_EQ(::ReadTreeFileAndConsistLlist(InstallPath("qarn.info"), lists), TreeLoadResult::Loaded);
        std::set<std::string> names;
        for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext)
            names.insert(n->node.szName);
        return names;
    }
    static std::set<std::string> Names(CSuperGridCtrl::CTreeItem* root)
    {
        std::set<std::string> names;
        for (CSuperGridCtrl::CTreeItem* child : root->m_listChild)
            names.insert(child->m_lpNodeInfo->GetItemText().GetString());
        return names;
    }
    static std::set<std::string> Names(morrik::CSuperGridCtrl::CTreeItem* root)
    {
        std::set<std::string> names;
        for (morrik::CSuperGridCtrl::CTreeItem* child : root->m_listChild)
            names.insert(child->m_lpNodeInfo->GetItemText().GetString());
        return names;
    }
    // The login password of a device in the file.
    std::string FilePassword(const char* serial) const
    {
        CTreeFileLists lists;
        ::ReadTreeFileAndConsistLlist(InstallPath("qarn.info"), lists);
        for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext)
            if (std::strcmp(n->node.item.szSerial, serial) == 0)
                return reinterpret_cast<const char*>(n->node.login.byPassword);
        return "(no device)";
    }
    morrik::CItemInfo* ExplorerRow(const char* name) const
    {
        for (morrik::CSuperGridCtrl::CTreeItem* child : m_explorer->m_pMyRoot->m_listChild)
            if (child->m_lpNodeInfo->GetItemText() == name)
                return child->m_lpNodeInfo;
        return nullptr;
    }
    CTreeItem* SetupRow(const char* name) const
    {
        for (CTreeItem* child : Tree()->m_pMyRoot->m_listChild)
            if (child->m_lpNodeInfo->GetItemText() == name)
                return child;
        return nullptr;
    }

    CExplorerProgram m_explorerProgram;
    morrik::CDlgExplore* m_pane = nullptr;
    morrik::CMySuperGrid* m_explorer = nullptr;
};

TEST_F(AppSharedTreeTest, EachProgramsSaveKeepsWhatTheOtherSaved)
{
    // Setup saves a password of Gate 2 and adds a folder.
    uint8_t password[16] = "secret";
    ASSERT_NE(SetupRow("Gate 2"), nullptr);
    ASSERT_TRUE(Tree()->SetPasswd(SetupRow("Gate 2")->m_lpNodeInfo, 0, "admin", password, TRUE));
    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "From Setup"), nullptr);
    ASSERT_EQ(FilePassword("SN2"), "secret");

    // The explorer, which read the file before, adds a folder of its own and
    // renames Gate 3: Setup's password and folder stay in the file, and the
    // explorer's tree shows them.
    morrik::CItemInfo* gate1 = ExplorerRow("Gate 1");
    ASSERT_NE(gate1, nullptr);
    ASSERT_NE(m_explorer->HowToInsertFolder(0, "From explorer"), nullptr);
    EXPECT_EQ(
        FileNames(), (std::set<std::string> { "Gate 1", "Gate 2", "Gate 3", "From Setup", "From explorer" }));
    EXPECT_EQ(FilePassword("SN2"), "secret");
    EXPECT_EQ(Names(m_explorer->m_pMyRoot),
        (std::set<std::string> { "Gate 1", "Gate 2", "Gate 3", "From Setup", "From explorer" }));
    EXPECT_EQ(ExplorerRow("Gate 1"), gate1) << "a row that stays keeps its data, which a host may hold";
    EXPECT_TRUE(m_explorer->LastSaveSucceeded());

    // Setup saves again (another password): the explorer's folder stays, and
    // Setup's tree shows it.
    uint8_t other[16] = "other";
    ASSERT_TRUE(Tree()->SetPasswd(SetupRow("Gate 1")->m_lpNodeInfo, 0, "admin", other, TRUE));
    EXPECT_EQ(
        FileNames(), (std::set<std::string> { "Gate 1", "Gate 2", "Gate 3", "From Setup", "From explorer" }));
    EXPECT_EQ(FilePassword("SN1"), "other");
    EXPECT_EQ(FilePassword("SN2"), "secret");
    EXPECT_EQ(Names(Tree()->m_pMyRoot),
        (std::set<std::string> { "Gate 1", "Gate 2", "Gate 3", "From Setup", "From explorer" }));

    // A device the explorer deletes is gone for Setup after its next save,
    // and a save of the explorer without a change of Setup's in between
    // writes its tree as it is.
    m_pane->DeleteItem(ExplorerRow("Gate 1"));
    EXPECT_EQ(FileNames().count("Gate 1"), 0u);
    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "Second"), nullptr);
    EXPECT_EQ(
        FileNames(), (std::set<std::string> { "Gate 2", "Gate 3", "From Setup", "From explorer", "Second" }));
    EXPECT_EQ(SetupRow("Gate 1"), nullptr);
    EXPECT_EQ(FilePassword("SN2"), "secret");
}

// A recorder saved with a host name as its address (the explorer's add and
// edit dialog takes one): each program shows the name and writes it back
// as it was, with the number it resolved to beside it.
TEST_F(AppSharedTreeTest, AHostNameAddressStaysThroughBothProgramsSaves)
{
    fixture::Device named = Gate(4);
    named.serial.clear();
    std::fill(std::begin(named.mac), std::end(named.mac), 0);
    named.address = "localhost";
    named.ip = 0x7F000001;
    ASSERT_TRUE(RestartWith({ Gate(1), named }));
    auto fileAddress = [this] {
        CTreeFileLists lists;
        EXPECT_EQ(::ReadTreeFileAndConsistLlist(InstallPath("qarn.info"), lists), TreeLoadResult::Loaded);
        for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext)
            if (std::strcmp(n->node.szName, "Gate 4") == 0)
                return std::string(n->node.szAddress) + " " + std::to_string(n->node.item.dwIpAddress);
        return std::string("(no device)");
    };
    ASSERT_NE(SetupRow("Gate 4"), nullptr);
    EXPECT_STREQ(SetupRow("Gate 4")->m_lpNodeInfo->Address(), "localhost");
    ASSERT_NE(ExplorerRow("Gate 4"), nullptr);
    EXPECT_STREQ(ExplorerRow("Gate 4")->m_szAddress, "localhost");

    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "From Setup"), nullptr);
    EXPECT_EQ(fileAddress(), "localhost 2130706433") << "Setup's save";
    ASSERT_NE(m_explorer->HowToInsertFolder(0, "From explorer"), nullptr);
    EXPECT_EQ(fileAddress(), "localhost 2130706433") << "the explorer's save";
    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "Again"), nullptr);
    EXPECT_EQ(fileAddress(), "localhost 2130706433") << "Setup's save after the explorer's";
    EXPECT_STREQ(SetupRow("Gate 4")->m_lpNodeInfo->Address(), "localhost");
}

// A folder of many recorders "T-0", "T-1", ... (serials "SN-T-0000", ...),
// an empty folder and three devices.
std::vector<fixture::Device> SiteTree(int recorders)
{
    std::vector<fixture::Device> devices;
    fixture::Device site;
    site.id = 1;
    site.name = "Site";
    site.folder = true;
    devices.push_back(site);
    for (int i = 0; i < recorders; ++i) {
        fixture::Device recorder = Gate(uint32_t(10 + i));
        recorder.parent = 1;
        recorder.name = "T-" + std::to_string(i);
        char serial[16];
        std::snprintf(serial, sizeof serial, "SN-T-%04d", i);
        recorder.serial = serial;
        recorder.mac[4] = uint8_t((10 + i) >> 8);
        devices.push_back(recorder);
    }
    fixture::Device empty;
    empty.id = uint32_t(10 + recorders);
    empty.name = "Empty";
    empty.folder = true;
    devices.push_back(empty);
    for (uint32_t id : { 1u, 2u, 3u }) {
        fixture::Device gate = Gate(id);
        gate.id = uint32_t(10 + recorders) + id;
        devices.push_back(gate);
    }
    return devices;
}

TEST_F(AppSharedTreeTest, AnAddInThePaneAfterSetupSavedChangesNoOtherDevice)
{
    constexpr int kRecorders = 200;
    ASSERT_TRUE(RestartWith(SiteTree(kRecorders)));

    // Setup saves (a password of Gate 1); then the pane adds a recorder
    // that does not answer, by hand, under "My DVR".
    uint8_t password[16] = "secret";
    ASSERT_NE(SetupRow("Gate 1"), nullptr);
    ASSERT_TRUE(Tree()->SetPasswd(SetupRow("Gate 1")->m_lpNodeInfo, 0, "admin", password, TRUE));
    morrik::CItemInfo added;
    added.SetItemText("E-1");
    added.m_dwIp = 0x7F000401u;
    std::snprintf(added.m_szAddress, sizeof added.m_szAddress, "127.0.4.1");
    added.m_dwConfigPort = 8405;
    m_pane->AddDVR(&added);
    for (int i = 0; i < 10 && !FileNames().count("E-1"); ++i)
        Advance(3000);

    // Every record is there once, as it was, with E-1 beside them.
    CTreeFileLists lists;
    ASSERT_EQ(::ReadTreeFileAndConsistLlist(InstallPath("qarn.info"), lists), TreeLoadResult::Loaded);
    std::map<std::string, int> names;
    std::map<std::string, std::string> nameOfSerial;
    for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext) {
        ++names[n->node.szName];
        if (n->node.item.szSerial[0])
            nameOfSerial[n->node.item.szSerial] = n->node.szName;
    }
    EXPECT_EQ(names["E-1"], 1);
    EXPECT_EQ(names.size(), size_t(kRecorders + 6));
    for (int i = 0; i < kRecorders; ++i) {
        char serial[16];
        std::snprintf(serial, sizeof serial, "SN-T-%04d", i);
        EXPECT_EQ(nameOfSerial[serial], "T-" + std::to_string(i)) << serial;
    }
    EXPECT_EQ(FilePassword("SN1"), "secret");
    ASSERT_NE(ExplorerRow("E-1"), nullptr);
    EXPECT_EQ(ExplorerRow("E-1")->m_dwIp, 0x7F000401u);
}

// Both programs change one tree at random, each from a tree that the
// other's last save made stale, and the file must hold what a model of the
// changes holds: every device once, under its folder, with its name and
// password, and each program's tree as the file after its save.
TEST_F(AppSharedTreeTest, TwoWritersAtRandomKeepEveryChangeOfBoth)
{
    constexpr int kRecorders = 120;
    ASSERT_TRUE(RestartWith(SiteTree(kRecorders)));

    struct Saved {
        std::string name, folder, password;
    };
    std::map<std::string, Saved> model; // by serial
    std::set<std::string> folders { "Site", "Empty" };
    for (int i = 0; i < kRecorders; ++i) {
        char serial[16];
        std::snprintf(serial, sizeof serial, "SN-T-%04d", i);
        model[serial] = { "T-" + std::to_string(i), "Site", "" };
    }
    for (int id : { 1, 2, 3 })
        model["SN" + std::to_string(id)] = { "Gate " + std::to_string(id), "", "" };

    // The rows of a program's tree, by serial, and its folders by name.
    auto setupNode = [&](const std::string& key, bool folder) -> CTreeItem* {
        CTreeItem* found = nullptr;
        auto walk = [&](auto& self, CTreeItem* node) -> void {
            for (CTreeItem* child : node->m_listChild) {
                const CItemInfo* info = child->m_lpNodeInfo;
                if (!found
                    && (folder ? info->m_bFolder && info->GetItemText() == key.c_str()
                               : !info->m_bFolder && key == info->m_szSerial))
                    found = child;
                self(self, child);
            }
        };
        walk(walk, Tree()->m_pMyRoot);
        return key.empty() && folder ? Tree()->m_pMyRoot : found;
    };
    using MorrikItem = morrik::CSuperGridCtrl::CTreeItem;
    auto explorerNode = [&](const std::string& key, bool folder) -> MorrikItem* {
        MorrikItem* found = nullptr;
        auto walk = [&](auto& self, MorrikItem* node) -> void {
            for (MorrikItem* child : node->m_listChild) {
                const morrik::CItemInfo* info = child->m_lpNodeInfo;
                if (!found
                    && (folder ? info->m_bFolder && info->GetItemText() == key.c_str()
                               : !info->m_bFolder && key == info->m_szSerial))
                    found = child;
                self(self, child);
            }
        };
        walk(walk, m_explorer->m_pMyRoot);
        return key.empty() && folder ? m_explorer->m_pMyRoot : found;
    };
    auto pick = [](std::mt19937& random, const auto& keys) {
        auto it = keys.begin();
        std::advance(it, std::uniform_int_distribution<size_t>(0, keys.size() - 1)(random));
        return it->first;
    };

    std::mt19937 random(4021);
    int added = 0;
    for (int round = 0; round < 150; ++round) {
        // Adds come from either program, folders from Setup, deletes from
        // the explorer and passwords from Setup.
        const int op = int(random() % 4);
        const bool bySetup = op == 0 ? random() % 2 == 0 : op != 1 || random() % 2 == 0;
        std::string what;
        // A folder for an add: one of the folders, or "My DVR" itself.
        std::vector<std::string> places(folders.begin(), folders.end());
        places.push_back("");
        std::string place = places[random() % places.size()];
        // The explorer knows of Setup's new folders once it has saved.
        if (!bySetup && !explorerNode(place, true))
            place.clear();
        if (op == 0) { // add a device
            char serial[16];
            std::snprintf(serial, sizeof serial, "SN-A-%04d", added);
            const std::string name = "A-" + std::to_string(added);
            const uint32_t ip = 0x0A000000u + uint32_t(added++);
            if (bySetup) {
                CTreeItem* parent = setupNode(place, true);
                ASSERT_NE(parent, nullptr) << place;
                auto* info = new CItemInfo;
                info->SetItemText(name.c_str());
                std::snprintf(info->m_szSerial, sizeof info->m_szSerial, "%s", serial);
                info->m_dwIpAddress = ip;
                std::memcpy(info->m_byMac, "\x00\x11\x22\x33", 4);
                info->m_byMac[4] = uint8_t(ip >> 8);
                info->m_byMac[5] = uint8_t(ip);
                info->m_dwConfigPort = 8405;
                ASSERT_NE(Tree()->InsertDVR(parent, info), nullptr);
            } else {
                MorrikItem* parent = explorerNode(place, true);
                ASSERT_NE(parent, nullptr) << place;
                m_explorer->SelectNode(parent);
                RES_DISCOVER_OVEL rec {};
                std::snprintf(rec.serial, sizeof rec.serial, "%s", serial);
                rec.ipAddress = ip;
                std::memcpy(rec.mac, "\x00\x11\x22\x33", 4);
                rec.mac[4] = uint8_t(ip >> 8);
                rec.mac[5] = uint8_t(ip);
                rec.port = 8405;
                ASSERT_NE(m_explorer->InsertDVR(&rec, name.c_str()), nullptr);
            }
            model[serial] = { name, place, "" };
            what = "add " + name + " to '" + place + "'";
        } else if (op == 1 && bySetup) { // add a folder
            const std::string name = "F-" + std::to_string(round);
            ASSERT_NE(Tree()->HowToInsertFolder(setupNode(place, true), name.c_str()), nullptr);
            folders.insert(name);
            what = "folder " + name;
        } else if (op == 1) { // delete a device
            const std::string serial = pick(random, model);
            MorrikItem* row = explorerNode(serial, false);
            ASSERT_NE(row, nullptr) << serial;
            m_pane->DeleteItem(row->m_lpNodeInfo);
            model.erase(serial);
            what = "delete " + serial;
        } else { // a field change: a password saved by Setup
            const std::string serial = pick(random, model);
            CTreeItem* row = setupNode(serial, false);
            ASSERT_NE(row, nullptr) << serial;
            const std::string secret = "pw" + std::to_string(round);
            uint8_t password[16] = {};
            std::memcpy(password, secret.c_str(), secret.size());
            ASSERT_TRUE(Tree()->SetPasswd(row->m_lpNodeInfo, 0, "admin", password, TRUE));
            model[serial].password = secret;
            what = "password of " + serial;
        }
        SCOPED_TRACE("round " + std::to_string(round) + (bySetup ? ", Setup: " : ", explorer: ") + what);

        CTreeFileLists lists;
        ASSERT_EQ(::ReadTreeFileAndConsistLlist(InstallPath("qarn.info"), lists), TreeLoadResult::Loaded);
        std::map<uint32_t, std::string> folderOfId;
        std::map<std::string, int> seen;
        for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext) {
            if (n->node.bFolder) {
                folderOfId[n->node.dwId] = n->node.szName;
                continue;
            }
            const std::string serial = n->node.item.szSerial;
            ++seen[serial];
            auto it = model.find(serial);
            ASSERT_NE(it, model.end()) << "a device the model does not hold: " << serial;
            EXPECT_EQ(n->node.szName, it->second.name) << serial;
            EXPECT_EQ(n->node.dwParentId ? folderOfId[n->node.dwParentId] : "", it->second.folder) << serial;
            EXPECT_EQ(reinterpret_cast<const char*>(n->node.login.byPassword), it->second.password) << serial;
        }
        for (const auto& [serial, saved] : model)
            EXPECT_EQ(seen[serial], 1) << serial;
        // The program that saved shows the file.
        for (const auto& [serial, saved] : model)
            EXPECT_TRUE(
                bySetup ? setupNode(serial, false) != nullptr : explorerNode(serial, false) != nullptr)
                << serial;
        if (HasFailure())
            break;
    }
}

TEST_F(AppSharedTreeTest, AMergeKeepsOpenFoldersTheSelectionAndTheScrollOfBoth)
{
    ASSERT_TRUE(RestartWith(SiteTree(80)));

    // Setup adds a folder; the explorer does not know of it yet.
    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "From Setup"), nullptr);

    // Setup: "Site" open, "T-40" selected, scrolled to "T-30".
    CTreeItem* site = SetupRow("Site");
    ASSERT_NE(site, nullptr);
    Tree()->ExpandNode(site, Tree()->RowOfNode(site));
    auto setupChild = [&](const char* name) {
        for (CTreeItem* child : SetupRow("Site")->m_listChild)
            if (child->m_lpNodeInfo->GetItemText() == name)
                return child;
        return static_cast<CTreeItem*>(nullptr);
    };
    const UINT selectedState = LVIS_SELECTED | LVIS_FOCUSED;
    Tree()->SetItemState(Tree()->RowOfNode(setupChild("T-40")), selectedState, selectedState);
    Tree()->SetTopIndex(Tree()->RowOfNode(setupChild("T-30")));
    // The explorer: "Site" open, "T-60" selected, scrolled to "T-50".
    using MorrikItem = morrik::CSuperGridCtrl::CTreeItem;
    auto explorerChild = [&](const char* name) -> MorrikItem* {
        MorrikItem* folder = explorer_test_child(m_explorer->m_pMyRoot, "Site");
        return folder ? explorer_test_child(folder, name) : nullptr;
    };
    m_explorer->SelectNode(explorerChild("T-60"));
    m_explorer->SetTopIndex(m_explorer->GetCurIndex(explorerChild("T-50")));
    ASSERT_EQ(m_explorer->GetTopIndex(), m_explorer->GetCurIndex(explorerChild("T-50")));

    // The explorer saves and merges Setup's folder, which comes above its
    // place: what was open, selected and scrolled to stays.
    m_explorer->SendMessage(morrik::WM_TREE_SAVE, 0, 0);
    ASSERT_NE(ExplorerRow("From Setup"), nullptr) << "the explorer merged";
    EXPECT_FALSE(m_explorer->IsCollapsed(m_explorer->m_pMyRoot));
    EXPECT_FALSE(m_explorer->IsCollapsed(explorer_test_child(m_explorer->m_pMyRoot, "Site")));
    EXPECT_EQ(m_explorer->GetTreeItem(m_explorer->GetSelectedItem()), explorerChild("T-60"));
    EXPECT_EQ(m_explorer->GetTopIndex(), m_explorer->GetCurIndex(explorerChild("T-50")));

    // The explorer adds a folder; Setup saves a password and merges it.
    ASSERT_NE(
        m_explorer->HowToInsertFolder(m_explorer->GetCurIndex(m_explorer->m_pMyRoot), "Added"), nullptr);
    uint8_t password[16] = "secret";
    ASSERT_TRUE(Tree()->SetPasswd(setupChild("T-10")->m_lpNodeInfo, 0, "admin", password, TRUE));
    ASSERT_NE(SetupRow("Added"), nullptr) << "Setup merged";
    EXPECT_FALSE(Tree()->IsCollapsed(SetupRow("Site")));
    EXPECT_EQ(Tree()->NodeAtRow(Tree()->GetNextItem(-1, LVNI_SELECTED)), setupChild("T-40"));
    EXPECT_EQ(Tree()->GetTopIndex(), Tree()->RowOfNode(setupChild("T-30")));
}

TEST_F(AppSharedTreeTest, StaleTemporariesOfACutSaveAreRemovedAtStart)
{
    // Left by saves killed between their write and their rename; another
    // file of the folder stays.
    const std::string tree = InstallPath("qarn.info");
    for (const char* suffix : { ".aB3xYz", ".Q9w2Ek" })
        ASSERT_TRUE(WriteWholeFile(tree + suffix, "x", 1));
    ASSERT_TRUE(WriteWholeFile(tree + ".backup", "x", 1));
    ASSERT_TRUE(StartExplorer());
    EXPECT_FALSE(FileExists(tree + ".aB3xYz"));
    EXPECT_FALSE(FileExists(tree + ".Q9w2Ek"));
    EXPECT_TRUE(FileExists(tree + ".backup"));

    ASSERT_TRUE(WriteWholeFile(tree + ".Zk81pQ", "x", 1));
    m_app->ExitInstance();
    PumpWaitingMessages();
    m_app = std::make_unique<CConfigApp>();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(FileExists(tree + ".Zk81pQ"));
    EXPECT_TRUE(FileExists(tree));

    // Saves really cut between their write and their rename (a process
    // that ends there), whatever random names they drew, and one whose
    // random part came out as small letters only, which mkstemp draws now
    // and then: all go at the next start. The user's files stay.
    const std::vector<uint8_t> bytes = TreeBytes({ Gate(1) });
    for (int i = 0; i < 4; ++i) {
        const pid_t saver = ::fork();
        if (saver == 0) {
            SetFileFaultHook([](FileOp op, const std::string&) {
                if (op == FileOp::Rename)
                    ::_exit(0);
                return false;
            });
            WriteFileAtomic(tree, bytes.data(), bytes.size());
            ::_exit(1);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save was cut at its rename";
    }
    ASSERT_TRUE(WriteWholeFile(tree + kTemporaryMark + "qwerty", "x", 1));
    for (const char* user : { ".bak", ".old", ".saving" })
        ASSERT_TRUE(WriteWholeFile(tree + user, "x", 1));
    ASSERT_TRUE(WriteWholeFile(InstallPath("other.info") + kTemporaryMark + "aB3xYz", "x", 1));
    // The names in the install folder that start with the tree file's.
    auto names = [this] {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir + "/install"))
            if (entry.path().filename().string().rfind("qarn.info", 0) == 0)
                found.insert(entry.path().filename().string());
        return found;
    };
    EXPECT_EQ(names().size(), 10u) << "four cut saves left their temporaries";
    m_app->ExitInstance();
    PumpWaitingMessages();
    m_app = std::make_unique<CConfigApp>();
    ASSERT_TRUE(Start());
    EXPECT_EQ(names(),
        (std::set<std::string> {
            "qarn.info", "qarn.info.backup", "qarn.info.bak", "qarn.info.old", "qarn.info.saving" }));
    EXPECT_TRUE(FileExists(InstallPath("other.info") + kTemporaryMark + "aB3xYz"));
}

TEST_F(AppSharedTreeTest, ASaveWaitsForAnotherProgramsWriteAndKeepsIt)
{
    // Another program, in a process of its own, holds the lock of the
    // install folder while it saves the tree with a device of its own.
    // Setup's save meanwhile waits for it, then merges its folder into
    // what the other wrote: had it not waited, the other's rename would
    // have dropped Setup's folder from the file. The other ends its write
    // when the save first waits on the program's clock.
    const std::string tree = InstallPath("qarn.info");
    COtherWriter other(m_dir + "/install", tree, TreeBytes({ Gate(1), Gate(2), Gate(3), Gate(4) }), 60000);
    ASSERT_TRUE(other.Locked());
    CWaitingClock clock;
    clock.Advance(m_clock.GetTickCount());
    int ended = -1;
    clock.onFirstSleep = [&] { ended = other.End(); };
    {
        ScopedService<IClock> useClock(&clock);
        const DWORD start = clock.GetTickCount();
        ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "From Setup"), nullptr);
        EXPECT_LT(clock.GetTickCount() - start, 5000u) << "the save waited for the other's write only";
    }
    EXPECT_EQ(ended, 0) << "the save did not wait for the lock";
    EXPECT_EQ(FileNames(), (std::set<std::string> { "Gate 1", "Gate 2", "Gate 3", "Gate 4", "From Setup" }));
    EXPECT_EQ(Names(Tree()->m_pMyRoot),
        (std::set<std::string> { "Gate 1", "Gate 2", "Gate 3", "Gate 4", "From Setup" }));
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(AppSharedTreeTest, ASaveThatMetTheOtherProgramsLockIsMadeAgainLater)
{
    // Another program, in a process of its own, holds the lock past Setup's
    // bounded wait (its write of a large tree takes that long), then writes
    // a device of its own. Setup's save waits on the program's clock, gives
    // up the wait and says nothing: a moment later it is made again, merged
    // into the other's write. Nothing of either is lost.
    const std::string tree = InstallPath("qarn.info");
    std::vector<uint8_t> before;
    ASSERT_TRUE(ReadWholeFile(tree, before));
    COtherWriter other(m_dir + "/install", tree, TreeBytes({ Gate(1), Gate(2), Gate(3), Gate(4) }), 60000);
    ASSERT_TRUE(other.Locked());
    const DWORD start = m_clock.GetTickCount();
    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "First"), nullptr);
    const DWORD waited = m_clock.GetTickCount() - start;
    EXPECT_GE(waited, 4000u);
    EXPECT_LT(waited, 8000u);
    std::vector<uint8_t> now;
    ASSERT_TRUE(ReadWholeFile(tree, now));
    EXPECT_EQ(now, before);
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    EXPECT_EQ(other.End(), 0);
    m_clock.Advance(1000);
    PumpWaitingMessages();
    EXPECT_EQ(FileNames(), (std::set<std::string> { "Gate 1", "Gate 2", "Gate 3", "Gate 4", "First" }));
    EXPECT_EQ(Names(Tree()->m_pMyRoot),
        (std::set<std::string> { "Gate 1", "Gate 2", "Gate 3", "Gate 4", "First" }));
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(AppSharedTreeTest, ASaveWaitsABoundedTimeForALockThatIsNotLetGo)
{
    // A program that holds the lock and does not let it go (hung): each of
    // Setup's saves gives up after a bounded wait and is made again later;
    // once the lock has stayed held through several, the person hears that
    // the tree is not saved, once. The file stays as it is, and once the
    // lock is free the next try writes the change without another word.
    const std::string tree = InstallPath("qarn.info");
    std::vector<uint8_t> before;
    ASSERT_TRUE(ReadWholeFile(tree, before));
    {
        COtherWriter hung(m_dir + "/install", tree, {}, 600000);
        ASSERT_TRUE(hung.Locked());
        // The wait is on the program's clock.
        DWORD start = m_clock.GetTickCount();
        ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "First"), nullptr);
        int tries = 1;
        for (; BoxTexts().empty() && tries < 20; ++tries) {
            const DWORD waited = m_clock.GetTickCount() - start;
            EXPECT_GE(waited, 4000u);
            EXPECT_LT(waited, 8000u);
            m_clock.Advance(1000);
            start = m_clock.GetTickCount();
            PumpWaitingMessages();
        }
        EXPECT_GT(tries, 3) << "the person heard of the first saves that waited";
        EXPECT_LT(tries, 20) << "the person never heard that the tree is not saved";
        std::vector<uint8_t> now;
        ASSERT_TRUE(ReadWholeFile(tree, now));
        EXPECT_EQ(now, before);
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_NE(BoxTexts()[0].find("could not be saved"), std::string::npos) << BoxTexts()[0];
        // Still made again, and still told only once.
        m_clock.Advance(1000);
        PumpWaitingMessages();
        EXPECT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(hung.End(), 0);
    }
    m_clock.Advance(1000);
    PumpWaitingMessages();
    EXPECT_EQ(FileNames(), (std::set<std::string> { "Gate 1", "Gate 2", "Gate 3", "First" }));
    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "Second"), nullptr);
    EXPECT_EQ(FileNames(), (std::set<std::string> { "Gate 1", "Gate 2", "Gate 3", "First", "Second" }));
    EXPECT_EQ(BoxTexts().size(), 1u);
}

} // namespace
