// The real programs with their data folder on a small file system that is
// full or read-only, as a person's disk is: a device's answer makes them
// save, the save fails, and a logout ends them. The old tree file stays
// byte for byte, nothing is left beside it or in the folder the program
// was started from, and once the disk takes writes again the next save
// works. Run by SmallDisk.sh, which gives the test a tmpfs of its own.
#include "ProgramRun.h"

#include "devtree/TreeFile.h"
#include "platform/base/FileIo.h"
#include "sim/DiscoveryResponder.h"
#include "tests/devtree/TreeFileFixtures.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace
{

// Before anything else runs, the program starts again on a small file
// system of its own, with the arguments it was given.
const bool g_onSmallDisk = [] {
    if (std::getenv("SMALL_DISK_PRIVATE"))
        return true;
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    const std::string script = suite::SourceDir() + "/tests/app/SmallDisk.sh";
    std::vector<std::string> args { script, "16m", self };
    for (size_t at = all.find('\0'); at != std::string::npos && at + 1 < all.size();
         at = all.find('\0', at + 1))
        args.push_back(all.c_str() + at + 1);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(script.c_str(), argv.data());
    return false; // runs where it is, and skips
}();

constexpr uint32_t kDevices = 400;
constexpr uint32_t kAnswering = 0x7F000602; // 127.0.6.2
constexpr uint32_t kNewPort = 9400;

fixture::Device TreeDevice(uint32_t n)
{
    return NumberedDevice(n, "Store ", "ST", 0x0A010000, kAnswering, 0x66);
}

std::vector<uint8_t> Tree()
{
    std::vector<std::vector<uint8_t>> parts { fixture::Header(0x01000003, 1052, kDevices, 164, 0) };
    for (uint32_t n = 0; n < kDevices; ++n)
        parts.push_back(fixture::Version3Record(TreeDevice(n)));
    return fixture::Join(parts);
}

// Writes into `folder` until the file system takes no more.
void Fill(const std::string& folder)
{
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::vector<char> block(64 * 1024, 'x');
    while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) { }
}

class AppSmallDiskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* disk = std::getenv("SMALL_DISK_FOLDER");
        if (!disk || !*disk)
            GTEST_SKIP() << "no small file system of the test's own can be mounted here";
        m_disk = disk;
        char pattern[] = "/tmp/appsmalldisk-XXXXXX";
        m_dir = mkdtemp(pattern);
        m_responder.AddDevice(AnsweringRecorder(TreeDevice(0), kNewPort));
        ASSERT_TRUE(m_responder.Start());
    }
    void TearDown() override
    {
        if (m_disk.empty())
            return;
        m_responder.Stop();
        Writable(true);
        Clear();
        std::filesystem::remove_all(m_dir);
    }
    void Writable(bool writable)
    {
        ASSERT_EQ(::mount("", m_disk.c_str(), nullptr, MS_REMOUNT | (writable ? 0 : MS_RDONLY), nullptr), 0)
            << "remount " << m_disk;
    }
    void Clear()
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(m_disk, error))
            std::filesystem::remove_all(entry.path(), error);
    }
    // Runs the program until it has had the device's answer and a moment
    // to save it, then ends it as a logout does; its exit status.
    void RunUntilLogout(const std::string& program, const std::string& config, const std::string& data,
        const std::function<bool()>& until = {})
    {
        std::filesystem::create_directories(m_dir + "/started-here");
        QProcess run;
        const size_t repliedBefore = m_responder.RepliesSent();
        ASSERT_TRUE(StartProgram(run, program, ProgramEnvironment(config, data), m_dir + "/started-here"));
        for (int waited = 0; waited < 60000 && m_responder.RepliesSent() == repliedBefore; waited += 20)
            QThread::msleep(20);
        EXPECT_GT(m_responder.RepliesSent(), repliedBefore) << "the device was never asked";
        // The answer is taken and saved (or the save fails) meanwhile.
        for (int waited = 0; waited < 60000 && (until ? !until() : waited < 2000); waited += 20)
            QThread::msleep(20);
        ::kill(pid_t(run.processId()), SIGTERM);
        ASSERT_TRUE(run.waitForFinished(120000)) << "still running after the logout";
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << "killed by the signal";
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    }

    std::string m_disk;
    std::string m_dir;
    sim::DiscoveryResponder m_responder;
};

TEST_F(AppSmallDiskTest, ASaveOnAFullOrReadOnlyDiskMovesNothingAndTheNextSaveWorks)
{
    const std::vector<uint8_t> tree = Tree();
    struct Case {
        const char* what;
        bool readOnly;
        bool settingsOnTheDisk; // a first start whose settings cannot be written either
    };
    const Case cases[] = { { "disk full", false, false }, { "read-only", true, false },
        { "disk full at a first start", false, true } };
    const struct {
        const char* name;
        std::string path;
    } programs[] = { { "Setup", SuiteProgram("Setup") }, { "explorer_host", SuiteProgram("explorer_host") } };
    for (const auto& program : programs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(program.name) + ", " + c.what);
            Clear();
            const std::string data = m_disk + "/data";
            const std::string install = data + "/PellmoorTarnwick";
            const std::string config = c.settingsOnTheDisk ? m_disk + "/config" : m_dir + "/config";
            std::filesystem::remove_all(m_dir + "/config");
            std::filesystem::create_directories(install);
            std::filesystem::create_directories(config);
            ASSERT_TRUE(WriteWholeFile(install + "/qarn.info", tree.data(), tree.size()));
            if (c.readOnly)
                Writable(false);
            else
                Fill(m_disk);

            RunUntilLogout(program.path, config, data);
            std::vector<uint8_t> now;
            ASSERT_TRUE(ReadWholeFile(install + "/qarn.info", now));
            EXPECT_TRUE(now == tree) << "the old file as it was";
            EXPECT_EQ(FilesIn(install), std::set<std::string> { "qarn.info" });
            EXPECT_EQ(FilesIn(m_dir + "/started-here"), std::set<std::string> {});

            // The disk takes writes again: the next save works.
            if (c.readOnly)
                Writable(true);
            std::filesystem::remove(m_disk + "/filler");
            if (std::string(program.name) != "Setup")
                continue;
            auto saved = [&] {
                CTreeFileLists lists;
                if (ReadTreeFileAndConsistLlist(install + "/qarn.info", lists) != TreeLoadResult::Loaded)
                    return false;
                for (const tagLinkedListNode* p = lists.m_pHead; p; p = p->pNext)
                    if (p->node.item.dwIpAddress == kAnswering && p->node.dwConfigPort == kNewPort)
                        return true;
                return false;
            };
            RunUntilLogout(program.path, config, data, saved);
            EXPECT_TRUE(saved());
            EXPECT_EQ(FilesIn(install), std::set<std::string> { "qarn.info" });
            EXPECT_EQ(FilesIn(m_dir + "/started-here"), std::set<std::string> {});
        }
    }
}

} // namespace
