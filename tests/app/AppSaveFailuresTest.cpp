// Saves of the device tree on a disk that takes no more, through the
// running program: the person hears of it once however many saves fail
// while the box waits for OK, the old file stays as it was, nothing is left
// beside it or in the folder the program was started from, and the first
// save after the disk takes writes again works without a word. And a first
// start whose settings cannot be written keeps the tree in its one place.
#include "AppShellFixture.h"
#include "ProgramRun.h"
#include "PumpingBoxes.h"

#include "app/CamSelView.h"
#include "devtree/ItemInfo.h"
#include "devtree/TreeFile.h"
#include "platform/base/FileIo.h"
#include "platform/base/Settings.h"
#include "sim/DiscoveryResponder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace
{

constexpr int kDevices = 6;

uint32_t AddressOf(int device)
{
    return 0x7F000401 + uint32_t(device); // 127.0.4.1 and on
}

sim::DiscoveryDevice SimDevice(int device)
{
    sim::DiscoveryDevice d;
    d.profile = sim::MakeProfile(4);
    d.profile.address = AddressOf(device);
    d.profile.mac[4] = 0x44;
    d.profile.mac[5] = uint8_t(device + 1);
    d.profile.serial = "FULL" + std::to_string(device);
    d.profile.configPort = 9100;
    return d;
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// Every tree file, scratch file or temporary of one below `folder`.
std::vector<std::string> TreeFilesBelow(const std::string& folder)
{
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".info") != std::string::npos)
            found.push_back(entry.path().string());
    }
    return found;
}

int Count(const std::vector<std::string>& texts, const char* what)
{
    int n = 0;
    for (const std::string& text : texts)
        n += text.find(what) != std::string::npos ? 1 : 0;
    return n;
}

class AppSaveFailuresTest : public AppShellTest
{
protected:
    void SetUp() override
    {
        AppShellTest::SetUp();
        m_useBoxes.reset();
        m_useBoxes = std::make_unique<ScopedService<IMessageBoxPresenter>>(&m_pumping);
        // The folder the program is started from.
        m_startFolder = m_dir + "/started-here";
        std::filesystem::create_directories(m_startFolder);
        m_previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_startFolder);
    }
    void TearDown() override
    {
        SetFileFaultHook(nullptr);
        m_pumping.whileOpen = nullptr;
        AppShellTest::TearDown();
        m_responder.Stop();
        std::filesystem::current_path(m_previousFolder);
    }
    std::string TreePath() const { return InstallPath("qarn.info"); }
    std::vector<std::string> Boxes() const { return TextsOf(m_pumping); }
    // The tree file of the simulated devices, under "My DVR".
    void WriteDevicesTree()
    {
        std::vector<fixture::Device> devices;
        for (int i = 0; i < kDevices; ++i) {
            const sim::DiscoveryDevice sim = SimDevice(i);
            fixture::Device d;
            d.id = uint32_t(i + 1);
            d.name = "Shop " + std::to_string(i);
            d.ip = sim.profile.address;
            std::copy(std::begin(sim.profile.mac), std::end(sim.profile.mac), d.mac);
            d.serial = sim.profile.serial;
            d.config = d.http = d.stream = 9100;
            devices.push_back(d);
        }
        WriteTree(devices);
    }
    CTreeItem* Node(int device) const { return FindByAddress(Tree()->m_pMyRoot, AddressOf(device)); }
    // A device answers discovery on its own with another port (as after a
    // change at the device): the tree takes it and saves.
    bool Answer(int device, uint16_t port)
    {
        uint32_t program = 0;
        uint16_t programPort = 0;
        for (const sim::DiscoveryExchange& exchange : m_responder.Log()) {
            program = exchange.from;
            programPort = exchange.fromPort;
        }
        if (!programPort)
            return false;
        sim::DiscoveryDevice d = SimDevice(device);
        d.profile.configPort = port;
        const std::vector<uint8_t> reply = sim::DiscoveryResponder::DiscoveryReply(d);
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in from {};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(AddressOf(device));
        from.sin_port = htons(sim::kDiscoveryPort);
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(program);
        to.sin_port = htons(programPort);
        const bool sent = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0
            && sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to)
                == ssize_t(reply.size());
        if (fd >= 0)
            close(fd);
        const bool taken = sent
            && PumpMessagesUntil(
                [&] {
                    CTreeItem* node = Node(device);
                    return node && node->m_lpNodeInfo->m_dwConfigPort == port;
                },
                10000);
        // The save the change posted runs.
        PumpWaitingMessages();
        return taken;
    }
    bool StartBesideDevices()
    {
        for (int i = 0; i < kDevices; ++i)
            m_responder.AddDevice(SimDevice(i));
        return m_responder.Start() && Start()
            && PumpMessagesUntil([&] { return !m_responder.Log().empty(); }, 10000);
    }

    PumpingBoxes m_pumping;
    sim::DiscoveryResponder m_responder;
    std::string m_startFolder;
    std::filesystem::path m_previousFolder;
};

// A full disk, a read-only folder and a rename that fails: however many
// saves fail while the box waits for OK (replies keep coming in its message
// loop), one box says so.
TEST_F(AppSaveFailuresTest, SavesThatFailShowOneBoxAndTheNextSaveThatWorksSaysNothing)
{
    struct Case {
        const char* what;
        FileOp op;
        bool temporary; // the operation fails on the temporary file
    };
    const Case cases[] = { { "disk full", FileOp::Write, true }, { "read-only folder", FileOp::Open, true },
        { "rename fails", FileOp::Rename, false }, { "flush fails", FileOp::Flush, true } };
    WriteDevicesTree();
    ASSERT_TRUE(StartBesideDevices());
    ASSERT_TRUE(PumpMessagesUntil([&] { return Node(kDevices - 1) != nullptr; }, 10000));
    uint16_t port = 9200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A save before the failure: the file as the person last had it.
        ASSERT_TRUE(Answer(0, ++port));
        const std::vector<uint8_t> before = ReadBytes(TreePath());
        m_pumping.Clear();
        m_pumping.deepest = 0;
        SetFileFaultHook([&](FileOp op, const std::string& path) {
            if (op != c.op || path.rfind(TreePath(), 0) != 0)
                return false;
            return (path != TreePath()) == c.temporary;
        });
        m_pumping.whileOpen = [&] {
            for (int i = 1; i < kDevices; ++i)
                EXPECT_TRUE(Answer(i, ++port));
        };
        ASSERT_TRUE(Answer(0, ++port));
        m_pumping.whileOpen = nullptr;
        // Changes after the box was answered fail as quietly.
        ASSERT_TRUE(Answer(1, ++port));
        EXPECT_EQ(Count(Boxes(), "could not be saved"), 1) << ::testing::PrintToString(Boxes());
        EXPECT_EQ(Boxes().size(), 1u) << ::testing::PrintToString(Boxes());
        EXPECT_EQ(m_pumping.deepest, 1);
        EXPECT_EQ(ReadBytes(TreePath()), before);
        EXPECT_EQ(FilesIn(m_dir + "/install"), std::set<std::string> { "qarn.info" });
        EXPECT_EQ(FilesIn(m_startFolder), std::set<std::string> {});

        // The disk takes writes again: the next save writes the whole tree
        // and says nothing.
        SetFileFaultHook(nullptr);
        const uint16_t last = ++port;
        ASSERT_TRUE(Answer(2, last));
        EXPECT_EQ(Boxes().size(), 1u) << ::testing::PrintToString(Boxes());
        CTreeFileLists lists;
        ASSERT_EQ(ReadTreeFileAndConsistLlist(TreePath(), lists), TreeLoadResult::Loaded);
        int devices = 0;
        bool saved = false;
        for (const tagLinkedListNode* p = lists.m_pHead; p; p = p->pNext) {
            devices += p->node.bFolder ? 0 : 1;
            saved = saved || (p->node.item.dwIpAddress == AddressOf(2) && p->node.dwConfigPort == last);
        }
        EXPECT_EQ(devices, kDevices);
        EXPECT_TRUE(saved);
        EXPECT_EQ(FilesIn(m_startFolder), std::set<std::string> {});
    }
}

// The settings store cannot be written at the first start, so it never
// learns the install folder: the tree is still read from and saved to the
// install folder, never to the folder the program was started from.
TEST_F(AppSaveFailuresTest, AFirstStartThatCannotWriteItsSettingsKeepsTheTreeInItsPlace)
{
    WriteTree({ Gate(1), Gate(2), Gate(3) });
    const std::string settings = GetSettingsFile().GetString();
    SetSettingsWriteFaultHook([&](FileOp op, const std::string& path) {
        return op != FileOp::Read && path.rfind(settings, 0) == 0;
    });
    ASSERT_TRUE(Start());
    CMySuperGrid* tree = Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
    EXPECT_EQ(tree->m_pMyRoot->m_listChild.size(), 3u);
    ASSERT_NE(tree->HowToInsertFolder(tree->m_pMyRoot, "Site A"), nullptr);
    CTreeFileLists lists;
    ASSERT_EQ(ReadTreeFileAndConsistLlist(TreePath(), lists), TreeLoadResult::Loaded);
    int records = 0;
    for (const tagLinkedListNode* p = lists.m_pHead; p; p = p->pNext)
        ++records;
    EXPECT_EQ(records, 4);
    EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
    EXPECT_EQ(FilesIn(m_startFolder), std::set<std::string> {});
}

// The install folder cannot be made (a file stands where it would be): the
// person is told which folder, once, and the tree runs without a file,
// writing nothing anywhere else.
TEST_F(AppSaveFailuresTest, AnInstallFolderThatCannotBeMadeIsNamedAndNothingIsSavedElsewhere)
{
    std::ofstream(m_dir + "/blocked") << "a file, not a folder";
    const std::string folder = m_dir + "/blocked/PellmoorTarnwick";
    SetInstallFolder(folder.c_str());
    ASSERT_TRUE(Start());
    CMySuperGrid* tree = Tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(Boxes().size(), 1u) << ::testing::PrintToString(Boxes());
    EXPECT_NE(Boxes()[0].find(folder), std::string::npos) << Boxes()[0];
    EXPECT_NE(Boxes()[0].find("cannot be found or made"), std::string::npos) << Boxes()[0];
    EXPECT_TRUE(tree->m_pMyRoot->m_listChild.empty());
    ASSERT_NE(tree->HowToInsertFolder(tree->m_pMyRoot, "Site A"), nullptr);
    ASSERT_NE(tree->HowToInsertFolder(tree->m_pMyRoot, "Site B"), nullptr);
    EXPECT_EQ(Boxes().size(), 1u) << ::testing::PrintToString(Boxes());
    EXPECT_EQ(FilesIn(m_startFolder), std::set<std::string> {});
    EXPECT_EQ(TreeFilesBelow(m_dir), std::vector<std::string> {});
}

} // namespace
