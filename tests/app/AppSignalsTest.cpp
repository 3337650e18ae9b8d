// The real programs ended by a logout or Ctrl+C (SIGTERM, SIGHUP, SIGINT)
// while they save a large tree: each ends as its own quit ends it, with
// exit status 0, and leaves the tree file whole (the old one or the new
// one), no temporary beside it and nothing in the folder it was started
// from.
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
#include <set>

namespace
{

constexpr uint32_t kDevices = 10000;
constexpr uint32_t kAnswering = 0x7F000502; // 127.0.5.2

fixture::Device TreeDevice(uint32_t n)
{
    return NumberedDevice(n, "Branch ", "BR", 0x0A000000, kAnswering);
}

// A tree of an older version: the program upgrades it, a large write, at
// its start.
std::vector<uint8_t> OldLargeTree()
{
    std::vector<std::vector<uint8_t>> parts { fixture::Header(0x01000002, 1052, kDevices, 164, 0) };
    for (uint32_t n = 0; n < kDevices; ++n)
        parts.push_back(fixture::OldRecord(TreeDevice(n), 0x01000002));
    return fixture::Join(parts);
}

class AppSignalsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/appsignals-XXXXXX";
        m_dir = mkdtemp(pattern);
        // The first device of the tree answers discovery at another port:
        // a save of the whole tree after the start too.
        m_responder.AddDevice(AnsweringRecorder(TreeDevice(0), 9300));
        ASSERT_TRUE(m_responder.Start());
    }
    void TearDown() override
    {
        m_responder.Stop();
        std::filesystem::remove_all(m_dir);
    }

    std::string m_dir;
    sim::DiscoveryResponder m_responder;
};

TEST_F(AppSignalsTest, ALogoutDuringASaveOfALargeTreeEndsEachProgramCleanly)
{
    const std::vector<uint8_t> old = OldLargeTree();
    struct Program {
        const char* name;
        std::string path;
    };
    const Program programs[]
        = { { "Setup", SuiteProgram("Setup") }, { "explorer_host", SuiteProgram("explorer_host") } };
    const struct {
        int signal;
        int afterMs;
    } stops[] = { { SIGTERM, 0 }, { SIGINT, 150 }, { SIGHUP, 400 }, { SIGTERM, 900 }, { SIGTERM, 2500 } };
    for (const Program& program : programs) {
        for (const auto& stop : stops) {
            SCOPED_TRACE(std::string(program.name) + " signal " + std::to_string(stop.signal) + " after "
                + std::to_string(stop.afterMs) + " ms");
            const std::string home = m_dir + "/" + program.name + std::to_string(stop.afterMs);
            const std::string install = home + "/data/PellmoorTarnwick";
            const std::string started = home + "/started-here";
            std::filesystem::create_directories(install);
            std::filesystem::create_directories(started);
            ASSERT_TRUE(WriteWholeFile(install + "/qarn.info", old.data(), old.size()));

            QProcess run;
            // Counted from when the program can take the signal: before,
            // it has not begun and ends as any program does.
            ASSERT_TRUE(StartProgram(
                run, program.path, ProgramEnvironment(home + "/config", home + "/data"), started));
            QThread::msleep(unsigned(stop.afterMs));
            ::kill(pid_t(run.processId()), stop.signal);
            ASSERT_TRUE(run.waitForFinished(120000)) << "still running after the signal";
            EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << "killed by the signal";
            EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

            EXPECT_EQ(FilesIn(install), std::set<std::string> { "qarn.info" });
            EXPECT_EQ(FilesIn(started), std::set<std::string> {});
            // The old file as it was, or the whole tree written anew.
            std::vector<uint8_t> now;
            ASSERT_TRUE(ReadWholeFile(install + "/qarn.info", now));
            if (now != old) {
                CTreeFileLists lists;
                ASSERT_EQ(ReadTreeFileAndConsistLlist(install + "/qarn.info", lists), TreeLoadResult::Loaded);
                uint32_t devices = 0;
                for (const tagLinkedListNode* p = lists.m_pHead; p; p = p->pNext)
                    devices += p->node.bFolder ? 0 : 1;
                EXPECT_EQ(devices, kDevices);
            }
        }
    }
}

} // namespace
