// A test of one of the suite's programs run as a process on an X server of
// its own, beside devsim: the temporary folder, the display, the program's
// process and devsim's, all gone when the test ends.
#pragma once

#include "XvfbDisplay.h"

#include "tests/sim/DevsimProcess.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class XvfbProgramTest : public ::testing::Test
{
protected:
    // `folder` names the test's temporary folder under /tmp.
    explicit XvfbProgramTest(const char* folder)
        : m_folder(folder)
    {
    }

    void SetUp() override
    {
        if (!XvfbDisplay::Available())
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        std::string pattern = "/tmp/" + m_folder + "-XXXXXX";
        if (const char* made = mkdtemp(pattern.data()))
            m_dir = made;
        ASSERT_FALSE(m_dir.empty()) << pattern;
        ASSERT_TRUE(m_display.Start());
    }
    void TearDown() override
    {
        if (m_run.state() != QProcess::NotRunning) {
            m_run.kill();
            m_run.waitForFinished(10000);
        }
        if (m_devsim.pid > 0)
            Finish(m_devsim, true);
        m_display.Kill();
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }

    // Starts devsim with `args` and waits until it answers discovery.
    void StartDevsimBeside(const std::vector<std::string>& args)
    {
        m_devsim = StartDevsim(args);
        ASSERT_NE(ReadOutput(m_devsim, "discovery on UDP port 8404").find("8404"), std::string::npos);
    }

    // The display goes (a logout, the X server stopped) while the program
    // runs: it ends as by its own quit, with no crash and nothing its
    // sanitizers report.
    void KillTheDisplayAndExpectACleanEnd()
    {
        m_display.Kill();
        ASSERT_TRUE(m_run.waitForFinished(60000)) << "still running without its display";
        const std::string said = m_run.readAllStandardError().toStdString();
        EXPECT_EQ(m_run.exitStatus(), QProcess::NormalExit) << "crashed: " << said;
        EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << said;
        EXPECT_EQ(said.find("runtime error"), std::string::npos) << said;
    }

    // Clicks of the left button at (x, y) of `window`.
    void ClickIn(const QString& window, const int (&at)[2], const char* clicks = "1")
    {
        m_display.Run({ "mousemove", "--sync", "--window", window, QString::number(at[0]),
            QString::number(at[1]), "click", "--repeat", clicks, "--delay", "80", "1" });
    }

    std::string m_folder;
    std::string m_dir;
    XvfbDisplay m_display;
    QProcess m_run; // the program
    Devsim m_devsim;
};
