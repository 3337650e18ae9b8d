// A real X server (Xvfb) of a test's own, on a display it picks itself, unix
// socket only: for the tests of the programs as processes that need what the
// offscreen platform does not have (windows another program can see, a
// display that goes away), and the windows a program shows there, read with
// xdotool.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class XvfbDisplay
{
public:
    XvfbDisplay() = default;
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    ~XvfbDisplay() { Kill(); }

    // Whether the tools are installed.
    static bool Available()
    {
        return !QStandardPathsFind("Xvfb").empty() && !QStandardPathsFind("xdotool").empty();
    }

    // Starts the server; false when it did not come up.
    bool Start()
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
        const std::string xvfb = QStandardPathsFind("Xvfb");
        const char* argv[]
            = { xvfb.c_str(), "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1024x768x24", nullptr };
        // Its own output says nothing a test reads.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned
            = posix_spawn(&m_pid, xvfb.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        if (spawned != 0) {
            m_pid = -1;
            ::close(pipe[0]);
            return false;
        }
        std::string number;
        char c = 0;
        while (::read(pipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipe[0]);
        if (number.empty())
            return false;
        m_display = ":" + number;
        return true;
    }

    // Ends the server at once, as a session's end or a dropped connection
    // ends it for the programs on it.
    void Kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    const std::string& Display() const { return m_display; }

    // `env` made to show on this display.
    QProcessEnvironment On(QProcessEnvironment env) const
    {
        env.insert("DISPLAY", QString::fromStdString(m_display));
        env.insert("QT_QPA_PLATFORM", "xcb");
        return env;
    }

    // The visible windows of process `pid`.
    QStringList WindowsOf(int64_t pid) const
    {
        return Run({ "search", "--onlyvisible", "--pid", QString::number(pid) });
    }

    // The visible windows whose title matches `pattern`.
    QStringList WindowsNamed(const QString& pattern) const
    {
        return Run({ "search", "--onlyvisible", "--name", pattern });
    }

    // Waits (within a bound that only ends a test gone wrong) until `ready`.
    static bool WaitUntil(const std::function<bool()>& ready, int boundMs = 60000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!waited.hasExpired(boundMs)) {
            if (ready())
                return true;
            QThread::msleep(50);
        }
        return ready();
    }

    // xdotool with `args` on this display; its output's words.
    QStringList Run(const QStringList& args) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromStdString(m_display));
        tool.setProcessEnvironment(env);
        tool.start("xdotool", args);
        if (!tool.waitForFinished(30000))
            return {};
        return QString::fromUtf8(tool.readAllStandardOutput())
            .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    }

private:
    static std::string QStandardPathsFind(const char* tool)
    {
        return QStandardPaths::findExecutable(tool).toStdString();
    }

    pid_t m_pid = -1;
    std::string m_display;
};
