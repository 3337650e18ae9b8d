// The real programs ended by a logout or Ctrl+C (SIGTERM, SIGHUP, SIGINT)
// while they save a large tree: each ends as its own quit ends it, with
// exit status 0, and leaves the tree file whole (the old one or the new
// one), no temporary beside it and nothing in the folder it was started
// from. A fifo in place of one of their files holds neither at its start.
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
#include <sys/stat.h>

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

// A fifo where a program reads one of its files at the start (the tree
// file, the settings store, Setup's language pack) is no file of the
// person's: it is refused as a folder there is, and never waited on, so
// that the program starts and SIGTERM ends it as its own quit does. The
// fifo is left as it was.
TEST_F(AppSignalsTest, AFifoInPlaceOfAFileHoldsNeitherProgram)
{
    struct Place {
        const char* program;
        const char* what;
        std::string under; // below the program's home
    };
    const Place places[] = {
        { "Setup", "the tree file", "data/PellmoorTarnwick/qarn.info" },
        { "Setup", "the settings store", "config/PellmoorTarnwick/registry.ini" },
        { "Setup", "the language pack", "data/PellmoorTarnwick/libOstraCFGRes.so" },
        { "explorer_host", "the tree file", "data/PellmoorTarnwick/qarn.info" },
        { "explorer_host", "the settings store", "config/PellmoorTarnwick/registry.ini" },
    };
    int run = 0;
    for (const Place& place : places) {
        SCOPED_TRACE(std::string(place.program) + ", " + place.what);
        const std::string home = m_dir + "/fifo" + std::to_string(run++);
        const std::string fifo = home + "/" + place.under;
        std::filesystem::create_directories(std::filesystem::path(fifo).parent_path());
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

        QProcess program;
        ASSERT_TRUE(StartProgram(program, SuiteProgram(place.program),
            ProgramEnvironment(home + "/config", home + "/data"), home));
        ::kill(pid_t(program.processId()), SIGTERM);
        if (!program.waitForFinished(60000)) {
            ADD_FAILURE() << "still running after the signal";
            program.kill();
            program.waitForFinished(10000);
            continue;
        }
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "killed by the signal";
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        struct stat st {
        };
        EXPECT_TRUE(::lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    }
}

} // namespace
