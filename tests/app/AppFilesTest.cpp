// The user's files under faults, through the running program: a tree file
// or settings file that cannot be read or written, a second Setup started
// beside the first, the bound of "Local Area DVR", serial numbers that
// fill their whole field, and who else may read the files.
#include "AppShellFixture.h"
#include "ProgramRun.h"

#include "app/CamSelView.h"
#include "app/MainFrame.h"
#include "devtree/ItemInfo.h"
#include "devtree/TreeFile.h"
#include "platform/base/FileIo.h"
#include "platform/base/Settings.h"
#include "platform/msg/SingleInstance.h"
#include "platform/msg/WndBase.h"
#include "platform/ui/DocView.h"
#include "sim/DiscoveryResponder.h"
#include "tests/devtree/TreeFileFixtures.h"
#include "tests/support/FileModes.h"
#include "tests/support/SuitePaths.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace
{

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(WriteWholeFile(path, bytes.data(), bytes.size()));
}

// A current tree file with three devices under "My DVR".
std::vector<uint8_t> ThreeDevices(uint32_t version = 0x01000003, uint32_t nodeSize = 1052)
{
    return fixture::Join({ fixture::Header(version, nodeSize, 3, 164, 0), fixture::Version3Record(Gate(1)),
        fixture::Version3Record(Gate(2)), fixture::Version3Record(Gate(3)) });
}

class AppFilesTest : public AppShellTest
{
protected:
    void TearDown() override
    {
        SetFileFaultHook(nullptr);
        AppShellTest::TearDown();
    }
    std::string TreePath() const { return InstallPath("qarn.info"); }
    // Ends the running program and makes a new application object.
    void Restart()
    {
        m_app->ExitInstance();
        PumpWaitingMessages();
        m_app.reset();
        m_boxes.Clear();
        m_app = std::make_unique<CConfigApp>();
    }
    static bool Says(const std::string& text, const std::string& path, const char* what)
    {
        return text.find(path) != std::string::npos && text.find(what) != std::string::npos;
    }
};

// A save that fails would otherwise show the change in the tree and lose
// it at the next start.
TEST_F(AppFilesTest, AFailedSaveOfTheTreeNamesTheFile)
{
    ASSERT_TRUE(Start());
    CMySuperGrid* tree = Tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(BoxTexts().empty());
    const std::vector<uint8_t> before = ReadBytes(TreePath());
    SetFileFaultHook(
        [&](FileOp op, const std::string& path) { return op == FileOp::Rename && path == TreePath(); });
    ASSERT_NE(tree->HowToInsertFolder(tree->m_pMyRoot, "Site A"), nullptr);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(Says(BoxTexts()[0], TreePath(), "could not be saved")) << BoxTexts()[0];
    // While saves keep failing the user is not told again at each change.
    ASSERT_NE(tree->HowToInsertFolder(tree->m_pMyRoot, "Site B"), nullptr);
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(ReadBytes(TreePath()), before);

    // The next save that works writes the whole tree ...
    SetFileFaultHook(nullptr);
    ASSERT_NE(tree->HowToInsertFolder(tree->m_pMyRoot, "Site C"), nullptr);
    EXPECT_EQ(BoxTexts().size(), 1u);
    CTreeFileLists lists;
    ASSERT_EQ(ReadTreeFileAndConsistLlist(TreePath(), lists), TreeLoadResult::Loaded);
    int folders = 0;
    for (const tagLinkedListNode* p = lists.m_pHead; p; p = p->pNext)
        folders += p->node.bFolder;
    EXPECT_EQ(folders, 3);
    // ... and a failure after it is told again.
    SetFileFaultHook(
        [&](FileOp op, const std::string& path) { return op == FileOp::Rename && path == TreePath(); });
    ASSERT_NE(tree->HowToInsertFolder(tree->m_pMyRoot, "Site D"), nullptr);
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_TRUE(Says(BoxTexts()[1], TreePath(), "could not be saved"));
}

// The tree file kept on another disk, with a link in the install folder,
// and a tree file removed while Setup runs: each save writes the tree there
// (through the link, which stays; anew where the file was), the file stays
// the user's alone, nobody is told of a failure, and the next start shows
// what was saved.
TEST_F(AppFilesTest, ATreeFileKeptThroughALinkOrRemovedWhileRunningIsWrittenThere)
{
    namespace fs = std::filesystem;
    const std::string elsewhere = m_dir + "/other-disk/qarn.info";
    auto names = [](const std::string& path) {
        CTreeFileLists lists;
        EXPECT_EQ(ReadTreeFileAndConsistLlist(path, lists), TreeLoadResult::Loaded);
        std::set<std::string> found;
        for (const tagLinkedListNode* p = lists.m_pHead; p; p = p->pNext)
            found.insert(p->node.szName);
        return found;
    };
    for (const bool linked : { true, false }) {
        SCOPED_TRACE(linked ? "kept through a link" : "removed while running");
        Restart();
        fs::remove(TreePath());
        fs::remove(elsewhere);
        if (linked) {
            WriteBytes(elsewhere, ThreeDevices());
            ASSERT_EQ(::chmod(elsewhere.c_str(), 0644), 0);
            fs::create_directories(fs::path(TreePath()).parent_path());
            fs::create_symlink(elsewhere, TreePath());
        } else {
            WriteBytes(TreePath(), ThreeDevices());
        }
        ASSERT_TRUE(Start());
        ASSERT_NE(Tree(), nullptr);
        ASSERT_EQ(Tree()->m_pMyRoot->m_listChild.size(), 3u);
        if (!linked) {
            ASSERT_TRUE(fs::remove(TreePath()));
        }
        for (const char* folder : { "Site A", "Site B" }) {
            ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, folder), nullptr);
            EXPECT_EQ(fs::is_symlink(TreePath()), linked);
        }
        EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
        const std::set<std::string> saved { "Gate 1", "Gate 2", "Gate 3", "Site A", "Site B" };
        EXPECT_EQ(names(TreePath()), saved);
        EXPECT_EQ(ModeOf(TreePath()), 0600);
        if (linked) {
            EXPECT_EQ(names(elsewhere), saved);
        }
        Restart();
        ASSERT_TRUE(Start());
        ASSERT_NE(Tree(), nullptr);
        EXPECT_EQ(Tree()->m_pMyRoot->m_listChild.size(), 5u);
        EXPECT_EQ(fs::is_symlink(TreePath()), linked);
    }
}

// A tree file this version cannot read as it is (the start-up upgrade
// leaves it alone) and a tree file that cannot be read at all: the tree
// starts empty, the user is told, saves are refused with a message and the
// file stays byte for byte, even once it can be read again.
TEST_F(AppFilesTest, ATreeFileThatCannotBeReadIsNeverWritten)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        FileOp failing; // Remove: nothing fails
        const char* told;
    };
    const Case cases[] = {
        { "next version", ThreeDevices(0x01000004), FileOp::Remove, "format" },
        { "larger records", fixture::Join({ ThreeDevices(0x01000003, 1060), std::vector<uint8_t>(24) }),
            FileOp::Remove, "format" },
        { "old version with records too large to upgrade", ThreeDevices(0x01000002, 1200), FileOp::Remove,
            "format" },
        { "read fails", ThreeDevices(), FileOp::Read, "cannot be read" },
        { "cannot be opened", ThreeDevices(), FileOp::Open, "cannot be read" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        WriteBytes(TreePath(), c.bytes);
        SetFileFaultHook(
            [&](FileOp op, const std::string& path) { return op == c.failing && path == TreePath(); });
        ASSERT_TRUE(Start());
        SetFileFaultHook(nullptr);
        CMySuperGrid* tree = Tree();
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_TRUE(Says(BoxTexts()[0], TreePath(), c.told)) << BoxTexts()[0];
        EXPECT_TRUE(tree->m_pMyRoot->m_listChild.empty());

        ASSERT_NE(tree->HowToInsertFolder(tree->m_pMyRoot, "Site A"), nullptr);
        ASSERT_EQ(BoxTexts().size(), 2u);
        EXPECT_TRUE(Says(BoxTexts()[1], TreePath(), "not saved")) << BoxTexts()[1];
        ASSERT_NE(tree->HowToInsertFolder(tree->m_pMyRoot, "Site B"), nullptr);
        EXPECT_EQ(BoxTexts().size(), 2u);
        EXPECT_EQ(ReadBytes(TreePath()), c.bytes);
    }
}

// The tree file and the settings store hold saved device passwords, only
// masked: Setup makes its folders for the user alone and writes both files
// so that no other local user can read them, at no step of a save either;
// files an older version left readable by all are tightened at their next
// save.
TEST_F(AppFilesTest, FilesWithSavedPasswordsAreTheUsersAlone)
{
    const std::string config = m_dir + "/config/PellmoorTarnwick";
    const std::string settings = config + "/registry.ini";
    const std::string install = m_dir + "/install";
    SetSettingsFile(settings.c_str());
    TemporaryModeWatch watch;
    ASSERT_TRUE(Start());
    ASSERT_NE(Tree(), nullptr);
    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "Site A"), nullptr);
    EXPECT_EQ(ModeOf(m_dir + "/config"), 0700);
    EXPECT_EQ(ModeOf(config), 0700);
    EXPECT_EQ(ModeOf(install), 0700);
    EXPECT_EQ(ModeOf(settings), 0600);
    EXPECT_EQ(ModeOf(TreePath()), 0600);
    for (const std::string& folder : { config, install })
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(ModeOf(entry.path().string()) & 077, 0) << entry.path();

    // An older version's files, readable by all: the settings file without
    // the install folder's entry, which the start writes.
    Restart();
    const std::string text = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvern\\Pellmoor]\nLastTreeNo=dword:00000004\n";
    WriteBytes(settings, std::vector<uint8_t>(text.begin(), text.end()));
    ASSERT_EQ(::chmod(settings.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(TreePath().c_str(), 0644), 0);
    SetSettingsFile(settings.c_str());
    ASSERT_TRUE(Start());
    EXPECT_EQ(ModeOf(settings), 0600);
    ASSERT_NE(Tree(), nullptr);
    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "Site B"), nullptr);
    EXPECT_EQ(ModeOf(TreePath()), 0600);

    EXPECT_GT(watch.Looks(), 0);
    EXPECT_EQ(watch.Modes() & 077, 0) << "a temporary file was open to others";
}

// A tree file the start cannot read is kept beside the new one, under a name
// that says why, and the person is told which file went where; the tree
// starts empty. An earlier one kept so is never replaced.
TEST_F(AppFilesTest, AnUnreadableTreeFileIsMovedAsideAndThePersonTold)
{
    const std::vector<uint8_t> three = ThreeDevices();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* aside;
    };
    const Case cases[] = {
        { "cut in its header", std::vector<uint8_t>(three.begin(), three.begin() + 100), ".unreadable" },
        { "top bit", ThreeDevices(0x80000000), ".unreadable-2" },
        { "below version 0", ThreeDevices(0x00FFFFFF), ".unreadable-3" },
        { "one byte", { 0x03 }, ".unreadable-4" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(TreePath(), c.bytes);
        ASSERT_TRUE(Start());
        const std::string aside = TreePath() + c.aside;
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_TRUE(Says(BoxTexts()[0], TreePath(), aside.c_str())) << BoxTexts()[0];
        EXPECT_EQ(ReadBytes(aside), c.bytes);
        ASSERT_NE(Tree(), nullptr);
        EXPECT_TRUE(Tree()->m_pMyRoot->m_listChild.empty());
        // The new file takes the tree's changes.
        ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "Site"), nullptr);
        CTreeFileLists lists;
        ASSERT_EQ(ReadTreeFileAndConsistLlist(TreePath(), lists), TreeLoadResult::Loaded);
        ASSERT_NE(lists.m_pHead, nullptr);
        EXPECT_STREQ(lists.m_pHead->node.szName, "Site");
        Restart();
    }
}

// A tree file whose header counts fewer records than it holds, and one cut
// short: the tree shows what could be read, the file is kept aside byte for
// byte and the person is told once, with how many devices were read; saves
// go to a new file, and the next start reads it without a word.
TEST_F(AppFilesTest, ADamagedTreeFileIsKeptAsideAndThePersonToldOnce)
{
    std::vector<std::vector<uint8_t>> parts { fixture::Header(0x01000003, 1052, 5, 164, 0) };
    for (uint32_t id = 1; id <= 5; ++id)
        parts.push_back(fixture::Version3Record(Gate(id)));
    const std::vector<uint8_t> five = fixture::Join(parts);
    parts[0] = fixture::Header(0x01000003, 1052, 3, 164, 0);
    const std::vector<uint8_t> undercounted = fixture::Join(parts);
    const std::vector<uint8_t> cut(five.begin(), five.begin() + 132 + 3 * 1052 + 500);
    // The same of an older version, which the start upgrades.
    std::vector<std::vector<uint8_t>> oldParts { fixture::Header(0x01000002, 1052, 5, 164, 0) };
    for (uint32_t id = 1; id <= 5; ++id)
        oldParts.push_back(fixture::OldRecord(Gate(id), 0x01000002));
    const std::vector<uint8_t> oldFive = fixture::Join(oldParts);
    oldParts[0] = fixture::Header(0x01000002, 1052, 3, 164, 0);
    const std::vector<uint8_t> oldUndercounted = fixture::Join(oldParts);
    const std::vector<uint8_t> oldCut(oldFive.begin(), oldFive.begin() + 132 + 3 * 1052 + 500);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* aside;
        size_t devices; // a record cut by the end is read, its missing bytes zero
    };
    const Case cases[] = {
        { "a count smaller than the records", undercounted, ".unreadable", 3 },
        { "cut short", cut, ".unreadable-2", 4 },
        { "an older version counting fewer records", oldUndercounted, ".unreadable-3", 3 },
        { "an older version cut short", oldCut, ".unreadable-4", 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        WriteBytes(TreePath(), c.bytes);
        ASSERT_TRUE(Start());
        const std::string aside = TreePath() + c.aside;
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_TRUE(Says(BoxTexts()[0], TreePath(), aside.c_str())) << BoxTexts()[0];
        EXPECT_TRUE(Says(BoxTexts()[0], "damaged", (" " + std::to_string(c.devices) + " devices").c_str()))
            << BoxTexts()[0];
        EXPECT_EQ(ReadBytes(aside), c.bytes);
        ASSERT_NE(Tree(), nullptr);
        EXPECT_EQ(Tree()->m_pMyRoot->m_listChild.size(), c.devices);

        ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "Site"), nullptr);
        CTreeFileLists lists;
        ASSERT_EQ(ReadTreeFileAndConsistLlist(TreePath(), lists), TreeLoadResult::Loaded);
        std::set<std::string> names;
        for (const tagLinkedListNode* p = lists.m_pHead; p; p = p->pNext)
            names.insert(p->node.szName);
        EXPECT_EQ(names.size(), c.devices + 1);
        EXPECT_EQ(names.count("Site"), 1u);
        EXPECT_EQ(names.count("Gate 3"), 1u);
        EXPECT_EQ(ReadBytes(aside), c.bytes);
        EXPECT_EQ(BoxTexts().size(), 1u);

        Restart();
        ASSERT_TRUE(Start());
        EXPECT_TRUE(BoxTexts().empty());
    }
}

// Bytes after the records that cannot be records (a few stray bytes, the
// zeros a copying tool padded the file with) are no damage, in a file of
// the current version or an older one: every device and both registration
// servers are read where the counts put them, nothing is said, and the
// tree saves as before, the servers with it.
TEST_F(AppFilesTest, BytesAfterTheRecordsThatCannotBeRecordsAreNoDamage)
{
    fixture::Server reg, group;
    reg.id = 1;
    reg.name = "Reg Server";
    reg.server = true;
    reg.address = "reg.example";
    reg.regId = "ID-7";
    reg.regPassword = "pw";
    group.id = 2;
    group.name = "Group 42";
    group.group = true;
    group.regId = "42";
    for (const uint32_t version : { 0x01000003u, 0x01000002u }) {
        for (const size_t after : { size_t(7), size_t(512) }) {
            SCOPED_TRACE(testing::Message() << std::hex << version << std::dec << ", " << after << " bytes");
            const bool current = version == 0x01000003u;
            std::vector<std::vector<uint8_t>> parts { fixture::Header(version, 1052, 3, 164, 2) };
            for (uint32_t id = 1; id <= 3; ++id)
                parts.push_back(
                    current ? fixture::Version3Record(Gate(id)) : fixture::OldRecord(Gate(id), version));
            parts.push_back(fixture::ServerRecord(reg, true));
            parts.push_back(fixture::ServerRecord(group, true));
            parts.push_back(std::vector<uint8_t>(after, after == 512 ? 0 : 0xEE));
            const std::vector<uint8_t> bytes = fixture::Join(parts);
            Restart();
            WriteBytes(TreePath(), bytes);
            // Nothing is said of the file (the servers, not there, may be).
            const auto saysOfTheFile = [&] {
                for (const std::string& text : BoxTexts())
                    if (text.find(TreePath()) != std::string::npos)
                        return true;
                return false;
            };
            ASSERT_TRUE(Start());
            EXPECT_FALSE(saysOfTheFile());
            EXPECT_FALSE(FileExists(TreePath() + ".unreadable"));
            ASSERT_NE(Tree(), nullptr);
            EXPECT_EQ(Tree()->m_pMyRoot->m_listChild.size(), 3u);

            // The save keeps the servers, whole.
            ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "Site"), nullptr);
            EXPECT_FALSE(saysOfTheFile());
            CTreeFileLists lists;
            ASSERT_EQ(ReadTreeFileAndConsistLlist(TreePath(), lists), TreeLoadResult::Loaded);
            size_t nodes = 0;
            for (const tagLinkedListNode* p = lists.m_pHead; p; p = p->pNext)
                ++nodes;
            EXPECT_EQ(nodes, 4u);
            std::set<std::string> servers;
            for (const tagLinkedYemListNode* p = lists.m_pYemHead; p; p = p->pNext) {
                servers.insert(p->node.szName);
                if (std::string(p->node.szName) == "Reg Server") {
                    EXPECT_STREQ(p->node.szServerAddress, "reg.example");
                    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p->node.byRegId), 4), "ID-7");
                }
            }
            EXPECT_EQ(servers, (std::set<std::string> { "Reg Server", "Group 42" }));
        }
    }
}

// A settings file cut inside its InstallDir line is damaged: Setup makes no
// folder of the cut path, keeps the file whole beside itself and tells the
// person once; the tree is the one of the install folder, and the next
// start says nothing.
TEST_F(AppFilesTest, ASettingsFileCutInsideAValueIsKeptAsideAndThePersonTold)
{
    const std::string settings = m_dir + "/registry.ini";
    const std::string whole = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvern\\Pellmoor]\nLastTreeNo=dword:00000004\n"
                              "InstallDir=sz:"
        + m_dir + "/install\\x00\n";
    WriteBytes(TreePath(), ThreeDevices());
    for (const size_t cut : { whole.size() - 1, whole.find("/install") + 4, whole.find("InstallDir") + 5 }) {
        SCOPED_TRACE(whole.substr(0, cut));
        Restart();
        std::filesystem::remove(settings + ".damaged");
        const std::string text = whole.substr(0, cut);
        WriteBytes(settings, std::vector<uint8_t>(text.begin(), text.end()));
        SetSettingsFile(settings.c_str());
        ASSERT_TRUE(Start());
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_TRUE(Says(BoxTexts()[0], settings, (settings + ".damaged").c_str())) << BoxTexts()[0];
        EXPECT_EQ(ReadBytes(settings + ".damaged"), std::vector<uint8_t>(text.begin(), text.end()));
        EXPECT_FALSE(std::filesystem::exists(m_dir + "/ins"));
        ASSERT_NE(Tree(), nullptr);
        EXPECT_EQ(Tree()->m_pMyRoot->m_listChild.size(), 3u);

        // The next start (a new process reads the file anew) is quiet.
        Restart();
        SetSettingsFile(settings.c_str());
        ASSERT_TRUE(Start());
        EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    }
}

// One read error of the settings file must not wipe the user's settings:
// Setup says so, works on and writes nothing to that file.
TEST_F(AppFilesTest, AnUnreadableSettingsFileIsNeverWrittenOver)
{
    const std::string settings = m_dir + "/registry.ini";
    std::string text = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvern\\Pellmoor]\nLastTreeNo=dword:00000004\n"
                       "[HKEY_CURRENT_USER\\Software\\Local AppWizard-Generated Applications\\Setup]\n";
    for (int i = 0; i < 200; ++i)
        text += "Value" + std::to_string(i) + "=sz:" + std::to_string(i * 7) + "\n";
    const std::vector<uint8_t> before(text.begin(), text.end());
    WriteBytes(settings, before);
    SetSettingsWriteFaultHook(
        [&](FileOp op, const std::string& path) { return op == FileOp::Read && path == settings; });
    SetSettingsFile(settings.c_str());
    SetSettingsWriteFaultHook(nullptr);

    ASSERT_TRUE(Start());
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(Says(BoxTexts()[0], settings, "cannot be read")) << BoxTexts()[0];
    ASSERT_NE(Tree(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(TreePath()));
    EXPECT_EQ(ReadBytes(settings), before);
}

// A fifo in place of the tree file or the settings file is no file of the
// person's: the start neither waits on it nor reads it, and tells the
// person what a folder there tells. The fifo stays as it is.
TEST_F(AppFilesTest, AFifoInPlaceOfTheTreeOrSettingsFileIsRefusedAsAFolderIs)
{
    const std::string settings = m_dir + "/config/registry.ini";
    for (const std::string& path : { TreePath(), settings }) {
        std::vector<std::string> told[2];
        for (int fifo = 0; fifo < 2; ++fifo) {
            SCOPED_TRACE(path + (fifo ? ", a fifo" : ", a folder"));
            Restart();
            std::filesystem::remove_all(m_dir + "/install");
            std::filesystem::remove_all(m_dir + "/config");
            std::filesystem::create_directories(path);
            if (fifo) {
                std::filesystem::remove(path);
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            }
            SetSettingsFile(settings.c_str());
            ASSERT_TRUE(Start());
            ASSERT_NE(Tree(), nullptr);
            told[fifo] = BoxTexts();
            ASSERT_FALSE(told[fifo].empty());
            EXPECT_TRUE(Says(told[fifo][0], path, "cannot be read")) << told[fifo][0];
            ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "Site"), nullptr);
            struct stat st {
            };
            ASSERT_EQ(::lstat(path.c_str(), &st), 0);
            EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
        }
        EXPECT_EQ(told[1], told[0]);
    }
}

// A second copy that cannot reach the first (it does not answer) says that
// one runs, and ends before it writes anything.
TEST_F(AppFilesTest, ASecondCopyWithoutAnswerSaysThatOneRuns)
{
    CSingleInstance first;
    ASSERT_TRUE(first.Claim(SingleInstanceLockFile()));
    EXPECT_FALSE(Start());
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Pellmoor Tarnwick is already running." });
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/registry.ini"));
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/install"));
    // Once the first has ended, the program starts.
    first.Release();
    Restart();
    EXPECT_TRUE(Start());
}

// Two copies would write the same files: the real program started a second
// time brings the first to the front and ends, writing nothing.
TEST_F(AppFilesTest, ASecondSetupBringsTheFirstToTheFront)
{
    // Where Setup keeps its settings for this environment.
    const std::string settings = m_dir + "/config/PellmoorTarnwick/registry.ini";
    SetSettingsFile(settings.c_str());
    ASSERT_TRUE(Start());
    CWnd* main = AfxGetMainWnd();
    ASSERT_NE(main, nullptr);
    main->ShowWindow(SW_MINIMIZE);
    PumpWaitingMessages();
    ASSERT_TRUE(main->IsIconic());
    const std::vector<uint8_t> before = ReadBytes(settings);

    QProcess second;
    second.setProcessEnvironment(ProgramEnvironment(m_dir + "/config", m_dir + "/data"));
    second.start(QString::fromStdString(suite::ProgramDir() + "/Setup"), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    ASSERT_TRUE(PumpMessagesUntil([&] { return second.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    EXPECT_FALSE(main->IsIconic());
    EXPECT_TRUE(main->IsWindowVisible());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(ReadBytes(settings), before);
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/data/PellmoorTarnwick"));
}

RES_DISCOVER_OVEL Reply(uint32_t n)
{
    RES_DISCOVER_OVEL reply {};
    std::snprintf(reply.model, sizeof reply.model, "DVR16");
    std::snprintf(reply.serial, sizeof reply.serial, "SN%u", n);
    reply.ipAddress = 0x0A000000 + n;
    reply.mac[0] = 0x02;
    reply.mac[4] = uint8_t(n >> 8);
    reply.mac[5] = uint8_t(n);
    reply.port = 8405;
    return reply;
}

// Made-up replies must not grow the program without end: "Local Area DVR"
// stops at its bound and says so once; listed devices still update.
TEST_F(AppFilesTest, LocalAreaDvrStopsAtItsBoundAndSaysSoOnce)
{
    ASSERT_TRUE(Start());
    CMySuperGrid* tree = Tree();
    ASSERT_NE(tree, nullptr);
    tree->m_nLocalAreaLimit = 5;
    for (uint32_t n = 1; n <= 8; ++n) {
        const RES_DISCOVER_OVEL reply = Reply(n);
        tree->ResDiscoverProc(&reply);
    }
    EXPECT_EQ(tree->m_pLocalRoot->m_listChild.size(), 5u);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("Local Area DVR\" lists 5 devices"), std::string::npos) << BoxTexts()[0];

    RES_DISCOVER_OVEL moved = Reply(1);
    moved.ipAddress = 0x0A0000FE;
    tree->ResDiscoverProc(&moved);
    bool found = false;
    for (CTreeItem* node : tree->m_pLocalRoot->m_listChild)
        found = found || node->m_lpNodeInfo->m_dwIpAddress == moved.ipAddress;
    EXPECT_TRUE(found);
    const RES_DISCOVER_OVEL another = Reply(9);
    tree->ResDiscoverProc(&another);
    EXPECT_EQ(tree->m_pLocalRoot->m_listChild.size(), 5u);
    EXPECT_EQ(BoxTexts().size(), 1u);
}

constexpr uint32_t kMoved = 0x7F000002;
constexpr uint32_t kNeighbour = 0x7F000003;
constexpr uint32_t kStale = 0x7F000009;

sim::DiscoveryDevice SerialDevice(uint32_t address, const std::string& serial, uint32_t port)
{
    sim::DiscoveryDevice device;
    device.profile = sim::MakeProfile(4);
    device.profile.address = address;
    std::memset(device.profile.mac, 0, sizeof device.profile.mac);
    device.profile.serial = serial;
    device.profile.configPort = port;
    return device;
}

// A device without a MAC whose 24-character serial fills its field (no
// terminator on the wire or in the file) is known by the whole serial after
// a save and a restart: when it answers from a new address it is the entry
// of "My DVR", and a neighbour whose serial differs only in the last
// character is another device.
TEST_F(AppFilesTest, ASerialThatFillsItsFieldIsComparedWhole)
{
    const std::string serial = "DVR16E0500-ABCDEFGHIJKL1";
    const std::string neighbour = "DVR16E0500-ABCDEFGHIJKL2";
    ASSERT_EQ(serial.size(), 24u);
    sim::DiscoveryResponder responder;
    responder.AddDevice(SerialDevice(kMoved, serial, 9102));
    responder.AddDevice(SerialDevice(kNeighbour, neighbour, 9102));
    ASSERT_TRUE(responder.Start());

    fixture::Device saved;
    saved.id = 1;
    saved.name = "Warehouse";
    saved.ip = kStale;
    saved.serial = serial;
    saved.config = 9102;
    WriteBytes(TreePath(),
        fixture::Join({ fixture::Header(0x01000003, 1052, 1, 164, 0), fixture::Version3Record(saved) }));

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run)
            Restart();
        ASSERT_TRUE(Start());
        CMySuperGrid* tree = Tree();
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->m_pMyRoot->m_listChild.size(), 1u);
        CItemInfo* mine = tree->m_pMyRoot->m_listChild[0]->m_lpNodeInfo;
        // As loaded: from the fixture's file, then from the program's own save.
        EXPECT_EQ(std::string(mine->m_szSerial, 24), serial);
        ASSERT_TRUE(PumpMessagesUntil(
            [&] { return mine->m_bOnline && FindByAddress(tree->m_pLocalRoot, kNeighbour); }, 5000));
        PumpMessagesUntil([] { return false; }, 300);
        EXPECT_EQ(mine->m_dwIpAddress, kMoved);
        EXPECT_EQ(FindByAddress(tree->m_pLocalRoot, kMoved), nullptr);
        EXPECT_EQ(tree->m_pLocalRoot->m_listChild.size(), 1u);
        // The file holds the whole serial.
        const std::vector<uint8_t> bytes = ReadBytes(TreePath());
        ASSERT_GE(bytes.size(), 132u + 1052);
        EXPECT_EQ(std::string(bytes.begin() + 132 + 156, bytes.begin() + 132 + 180), serial);
    }
    responder.Stop();
}

// The tree file is being copied in place (a backup put back) as Setup
// starts: the read finds part of it. The part is no damage to keep aside:
// it is read again once the copy is whole, and no word is needed. A file
// still being written at every read shows what was read, and the person is
// told that it is a part.
TEST_F(AppFilesTest, ATreeFileCopiedInPlaceAsSetupStartsIsReadAgainWhole)
{
    std::vector<std::vector<uint8_t>> parts { fixture::Header(0x01000003, 1052, 5, 164, 0) };
    for (uint32_t id = 1; id <= 5; ++id)
        parts.push_back(fixture::Version3Record(Gate(id)));
    const std::vector<uint8_t> whole = fixture::Join(parts);
    const std::vector<uint8_t> copied(whole.begin(), whole.begin() + 132 + 3 * 1052);
    // The copy goes on under the reader: the file it opened stays as it
    // was, and the name holds what the copy has made by then.
    auto copyOn = [&](const std::vector<uint8_t>& bytes) {
        const std::string next = TreePath() + ".copying";
        std::ofstream(next, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::filesystem::rename(next, TreePath());
    };
    struct Case {
        const char* what;
        bool endsWhole; // the copy ends while Setup starts
        size_t shown;
    };
    const Case cases[] = { { "the copy ends during the read", true, 5 }, { "the copy goes on", false, 3 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        WriteBytes(TreePath(), copied);
        int reads = 0;
        SetFileFaultHook([&](FileOp op, const std::string& path) {
            // Each read opens what the copy has made so far; the copy
            // ends after the first (a look at the header may come before
            // the read of the records).
            if (op == FileOp::Read && path == TreePath())
                copyOn(c.endsWhole && reads++ > 0 ? whole : copied);
            return false;
        });
        ASSERT_TRUE(Start());
        SetFileFaultHook(nullptr);
        ASSERT_NE(Tree(), nullptr);
        EXPECT_EQ(Tree()->m_pMyRoot->m_listChild.size(), c.shown);
        EXPECT_FALSE(std::filesystem::exists(TreePath() + ".unreadable")) << "a copy is no damage";
        if (c.endsWhole) {
            EXPECT_TRUE(BoxTexts().empty());
            continue;
        }
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_TRUE(Says(BoxTexts()[0], TreePath(), "the 3 devices read")) << BoxTexts()[0];
    }
}

// A tree file that is not there beside a damaged one kept aside (the
// program ended as it kept it, or the person moved the tree away): the
// start says where the kept copy is, and the tree starts empty.
TEST_F(AppFilesTest, AStartThatFindsOnlyAKeptCopyOfTheTreeSaysSo)
{
    const std::vector<uint8_t> three = ThreeDevices();
    WriteBytes(TreePath() + ".unreadable", three);
    ASSERT_TRUE(Start());
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(Says(BoxTexts()[0], TreePath() + " ", (TreePath() + ".unreadable").c_str())) << BoxTexts()[0];
    EXPECT_TRUE(Tree()->m_pMyRoot->m_listChild.empty());
    EXPECT_EQ(ReadBytes(TreePath() + ".unreadable"), three) << "the kept copy is left as it is";
    Restart();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(BoxTexts().empty()) << "a tree is there now";
}

} // namespace
