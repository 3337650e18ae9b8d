// What answers from the network change in the rows a person saved, in Setup
// and in the explorer pane beside it: a discovery reply gives a recorder's
// configuration port and nothing of its HTTP and streaming ports; an address
// and port the person typed stay the row's through the next round, whatever
// the recorder the row was at says; and the pick of a looked-up row leaves
// the window to the person while its registration server is asked.
#include "AppPersonFixture.h"
#include "ExplorerProgram.h"

#include "devtree/ItemInfo.h"
#include "devtree/MySuperGrid.h"
#include "devtree/TreeFile.h"
#include "explorer/ItemInfo.h"
#include "explorer/MySuperGrid.h"
#include "sim/RegServerUdp.h"
#include "tests/support/PersonInput.h"
#include "tests/support/RecordingMenuChooser.h"

#include <QCoreApplication>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// The explorer's edit command and the fields of the library's edit dialog
// that its host opens.
constexpr UINT kExplorerEditDevice = 33771;
constexpr int kExplorerAddressField = 1007;
constexpr int kExplorerPortField = 1008;

using MorrikItem = morrik::CSuperGridCtrl::CTreeItem;

struct Ports {
    uint32_t http, stream, config;
    bool operator==(const Ports&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Ports& p)
{
    return out << p.http << "/" << p.stream << "/" << p.config;
}

class AppSavedRowRepliesTest : public AppPersonTest
{
protected:
    void SetUp() override
    {
        AppPersonTest::SetUp();
        ASSERT_TRUE(UseInstallFolder(m_dir + "/install"));
    }
    void TearDown() override
    {
        m_explorerProgram.Stop();
        AppPersonTest::TearDown();
    }
    // The recorders answer; Setup starts on the tree, then the explorer
    // pane beside it.
    void StartBoth(const std::vector<fixture::Device>& tree)
    {
        WriteTree(tree);
        ASSERT_TRUE(m_responder.Start());
        ASSERT_TRUE(Start());
        PumpWaitingMessages();
        ASSERT_TRUE(m_explorerProgram.Start(m_app->m_pMainWnd));
        m_explorer = m_explorerProgram.Grid();
        ASSERT_NE(m_explorer, nullptr);
    }
    // A recorder of AddDvr saved under "My DVR" as a save writes it.
    fixture::Device Saved(size_t dvr, const char* name) const
    {
        fixture::Device d = Record(dvr, name);
        d.address = Dotted(d.ip);
        return d;
    }
    MorrikItem* ExplorerRow(const char* name) const { return m_explorerProgram.Node({ name }); }
    // The device records of the file by name.
    std::map<std::string, FILE_NODE> FileDevices() const
    {
        CTreeFileLists lists;
        EXPECT_EQ(::ReadTreeFileAndConsistLlist(InstallPath("qarn.info"), lists), TreeLoadResult::Loaded);
        std::map<std::string, FILE_NODE> devices;
        for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext)
            if (!n->node.bFolder)
                devices[n->node.szName] = n->node;
        return devices;
    }
    // Where a person points at the explorer's shown row: inside its label.
    CPoint ExplorerPoint(MorrikItem* row) const
    {
        CRect label;
        m_explorer->GetItemRect(m_explorer->GetCurIndex(row), &label, LVIR_LABEL);
        return CPoint(label.left + 8, label.CenterPoint().y);
    }
    // The person edits the explorer's row: a click on it, the right button
    // and the menu's edit command; in the host's edit dialog the address and
    // the port typed over, OK.
    void EditInExplorer(MorrikItem* row, const std::string& address, uint32_t port)
    {
        ASSERT_NE(row, nullptr);
        ASSERT_GE(m_explorer->GetCurIndex(row), 0) << "the row is shown";
        const CPoint at = ExplorerPoint(row);
        person::Click(m_explorer, at);
        PumpWaitingMessages();
        person::RealModalLoops realLoops;
        bool confirmed = false;
        person::Then({ person::WhenModal([&] {
            CWnd* dialog = person::ModalWindow();
            ASSERT_NE(dialog, nullptr) << "the edit dialog is not on top but " << person::ModalCaption();
            TypeInto(dialog, kExplorerAddressField, address.c_str());
            TypeInto(dialog, kExplorerPortField, std::to_string(port).c_str());
            ClickControl(dialog, IDOK);
            confirmed = true;
        }) });
        RecordingMenuChooser menu;
        menu.choice = kExplorerEditDevice;
        ScopedService<IPopupMenuChooser> useMenu(&menu);
        person::Click(m_explorer, at, Qt::RightButton);
        ASSERT_TRUE(WaitFor([&] { return confirmed && !person::ModalOpen(); }));
        PumpWaitingMessages();
    }
    // One round of the explorer's discovery, on its period, and its replies.
    void ExplorerRound()
    {
        Advance(600000);
        WaitQuiet();
    }

    CExplorerProgram m_explorerProgram;
    morrik::CMySuperGrid* m_explorer = nullptr;
};

// Two recorders saved with HTTP port 8001 and streaming port 8105 answer
// with the reply that carries their configuration port: "Same" at the port
// it was saved with, "Moved" at another port now. Each program takes the
// reply's port as the configuration port and leaves the other two; so does
// the file both write.
TEST_F(AppSavedRowRepliesTest, AReplyGivesBothProgramsItsConfigurationPortAlone)
{
    const size_t same = AddDvr(0x7F000035, "admin");
    const size_t moved = AddDvr(0x7F000036, "admin");
    fixture::Device movedRecord = Saved(moved, "Moved");
    movedRecord.config = ConfigPort(moved) + 1000;
    ASSERT_NO_FATAL_FAILURE(StartBoth({ Saved(same, "Same"), movedRecord }));

    const std::map<std::string, Ports> expected { { "Same", { 8001, 8105, ConfigPort(same) } },
        { "Moved", { 8001, 8105, ConfigPort(moved) } } };
    for (const auto& [name, ports] : expected) {
        CTreeItem* setupRow = Tree()->ChildByText(Tree()->m_pMyRoot, name.c_str());
        MorrikItem* explorerRow = ExplorerRow(name.c_str());
        ASSERT_TRUE(setupRow && explorerRow) << name;
        ASSERT_TRUE(WaitFor([&] {
            return setupRow->m_lpNodeInfo->m_bOnline && explorerRow->m_lpNodeInfo->m_bOnline;
        })) << name
            << " answered both";
    }
    // Setup writes what a round changed when the round ends.
    Step(6000);
    WaitQuiet();
    ASSERT_TRUE(WaitFor([&] { return !Tree()->IsTreeChangePending(); }));

    const std::map<std::string, FILE_NODE> file = FileDevices();
    for (const auto& [name, ports] : expected) {
        SCOPED_TRACE(name);
        const CItemInfo* setup = Tree()->ChildByText(Tree()->m_pMyRoot, name.c_str())->m_lpNodeInfo;
        EXPECT_EQ((Ports { setup->m_dwHttpPort, setup->m_dwStreamPort, setup->m_dwConfigPort }), ports)
            << "in Setup";
        const morrik::CItemInfo* explorer = ExplorerRow(name.c_str())->m_lpNodeInfo;
        EXPECT_EQ(
            (Ports { explorer->m_dwService2Port, explorer->m_dwService1Port, explorer->m_dwConfigPort }),
            ports)
            << "in the explorer";
        ASSERT_EQ(file.count(name), 1u);
        const FILE_NODE& record = file.at(name);
        EXPECT_EQ((Ports { record.dwHttpPort, record.dwStreamPort, record.dwConfigPort }), ports)
            << "in the file";
    }
}

// A recorder answers with the older reply, which names no port. The
// configuration port the person saved for it (not the 8405 such a recorder
// answers on when nobody told it another) stays in Setup, in the explorer
// pane and in the file they write, as do the other two ports.
TEST_F(AppSavedRowRepliesTest, AReplyThatNamesNoPortChangesNoPortInEitherProgram)
{
    const size_t dvr = AddDvr(0x7F000037, "admin");
    m_responder.Update(dvr, [](sim::DiscoveryDevice& d) { d.replyCommand = 0x1101; });
    fixture::Device record = Saved(dvr, "Typed");
    record.config = 18405;
    ASSERT_NO_FATAL_FAILURE(StartBoth({ record }));
    CTreeItem* setupRow = Tree()->ChildByText(Tree()->m_pMyRoot, "Typed");
    MorrikItem* explorerRow = ExplorerRow("Typed");
    ASSERT_TRUE(setupRow && explorerRow);
    ASSERT_TRUE(WaitFor([&] {
        return setupRow->m_lpNodeInfo->m_bOnline && explorerRow->m_lpNodeInfo->m_bOnline;
    })) << "the recorder answered both";
    Step(6000);
    WaitQuiet();
    ASSERT_TRUE(WaitFor([&] { return !Tree()->IsTreeChangePending(); }));

    const Ports typed { 8001, 8105, 18405 };
    const CItemInfo* setup = setupRow->m_lpNodeInfo;
    EXPECT_EQ((Ports { setup->m_dwHttpPort, setup->m_dwStreamPort, setup->m_dwConfigPort }), typed)
        << "in Setup";
    const morrik::CItemInfo* explorer = explorerRow->m_lpNodeInfo;
    EXPECT_EQ(
        (Ports { explorer->m_dwService2Port, explorer->m_dwService1Port, explorer->m_dwConfigPort }), typed)
        << "in the explorer";
    const std::map<std::string, FILE_NODE> file = FileDevices();
    ASSERT_EQ(file.count("Typed"), 1u);
    const FILE_NODE& saved = file.at("Typed");
    EXPECT_EQ((Ports { saved.dwHttpPort, saved.dwStreamPort, saved.dwConfigPort }), typed) << "in the file";
    bool oldForm = false;
    for (const sim::DiscoveryExchange& e : m_responder.Log())
        oldForm = oldForm || (e.device == dvr && e.answered);
    EXPECT_TRUE(oldForm) << "the recorder answered in the older form";
}

// "Lobby" is saved at recorder B. In the explorer pane the person edits it
// to recorder C's address and port. The round that follows, which both
// recorders answer, leave the row and its record at what the person typed,
// known by C's MAC now; B is listed as found, not saved, and C is not.
TEST_F(AppSavedRowRepliesTest, AnAddressTypedInTheExplorerStaysThroughTheNextRound)
{
    const size_t b = AddDvr(0x7F000033, "admin");
    const size_t c = AddDvr(0x7F000034, "admin");
    const uint32_t kB = m_responder.Device(b).profile.address;
    const uint32_t kC = m_responder.Device(c).profile.address;
    ASSERT_NO_FATAL_FAILURE(StartBoth({ Saved(b, "Lobby") }));
    MorrikItem* lobby = ExplorerRow("Lobby");
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(WaitFor([&] { return lobby->m_lpNodeInfo->m_bOnline; }));
    WaitQuiet();

    ASSERT_NO_FATAL_FAILURE(EditInExplorer(lobby, Dotted(kC), ConfigPort(c)));
    ASSERT_EQ(ExplorerRow("Lobby"), lobby);
    ExplorerRound();
    const sim::DiscoveryDevice recorderC = m_responder.Device(c);
    const uint8_t* macOfC = recorderC.profile.mac;
    EXPECT_TRUE(WaitFor([&] { return std::memcmp(lobby->m_lpNodeInfo->m_byMac, macOfC, 6) == 0; }))
        << "C answered the row";

    const morrik::CItemInfo* row = lobby->m_lpNodeInfo;
    EXPECT_EQ(row->m_dwIp, kC);
    EXPECT_STREQ(row->m_szAddress, Dotted(kC).c_str());
    EXPECT_EQ((Ports { row->m_dwService2Port, row->m_dwService1Port, row->m_dwConfigPort }),
        (Ports { 8001, 8105, ConfigPort(c) }));
    std::set<std::string> found;
    for (MorrikItem* local : m_explorer->m_pLocalRoot->m_listChild)
        found.insert(local->m_lpNodeInfo->GetItemText().GetString());
    EXPECT_EQ(found, std::set<std::string> { Dotted(kB) });

    const std::map<std::string, FILE_NODE> file = FileDevices();
    ASSERT_EQ(file.count("Lobby"), 1u);
    const FILE_NODE& record = file.at("Lobby");
    EXPECT_EQ(record.item.dwIpAddress, kC);
    EXPECT_STREQ(record.szAddress, Dotted(kC).c_str());
    EXPECT_EQ((Ports { record.dwHttpPort, record.dwStreamPort, record.dwConfigPort }),
        (Ports { 8001, 8105, ConfigPort(c) }));
}

// A recorder looked up at the registration server on 127.0.0.1. The
// person clicks its row and, while the server is asked, clicks the
// password field and types the password: it is there, whether the server
// stays silent or answers with the recorder's new address, which the row
// and the login bar then show.
TEST_F(AppSavedRowRepliesTest, APasswordTypedWhileTheServerIsAskedIsKept)
{
    constexpr uint32_t kBefore = 0x7F00003B, kNow = 0x7F00003C;
    const size_t dvr = AddDvr(kNow, "admin");
    sim::RegServerUdp server;
    server.AddDevice(Registered(dvr, kNow));
    ASSERT_TRUE(server.Start("127.0.0.1"));
    fixture::Device remote = Saved(dvr, "Remote");
    remote.lookup = true;
    remote.lookupHost = "127.0.0.1";
    remote.ip = kBefore;
    remote.address = Dotted(kBefore);
    WriteTree({ remote });
    ASSERT_TRUE(Start());
    WaitQuiet();
    CTreeItem* row = Tree()->ChildByText(Tree()->m_pMyRoot, "Remote");
    ASSERT_NE(row, nullptr);

    for (bool silent : { true, false }) {
        SCOPED_TRACE(silent ? "silent server" : "server answers");
        server.SetSilent(silent);
        const size_t asked = server.Requests().size();
        // Off the row first, so that the click picks it anew.
        person::Click(Tree(), LabelPoint(Tree()->m_pMyRoot));
        PumpWaitingMessages();
        // What the person does right after the click, as soon as the
        // window takes input.
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                CWnd* password = View()->GetDlgItem(IDC_PASSWORD);
                person::Click(password, person::Middle(password));
                person::Type("admin");
            },
            Qt::QueuedConnection);
        person::Click(Tree(), LabelPoint(row));
        PumpWaitingMessages();
        EXPECT_EQ(Text(View(), IDC_PASSWORD), "admin");
        ASSERT_TRUE(WaitFor([&] { return server.Requests().size() > asked; })) << "the server was asked";
        if (!silent) {
            EXPECT_TRUE(WaitFor([&] { return row->m_lpNodeInfo->m_dwIpAddress == kNow; }));
            EXPECT_EQ(Text(View(), IDC_DEVICE_ADDRESS), Dotted(kNow));
            EXPECT_EQ(Text(View(), IDC_PASSWORD), "admin") << "the answer leaves the password";
        }
    }
    server.Stop();
}

} // namespace
