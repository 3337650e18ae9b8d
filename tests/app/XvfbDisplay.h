// A real X server (Xvfb) of a test's own, on a display it picks itself, unix
// socket only: for the tests of the programs as processes that need what the
// offscreen platform does not have (windows another program can see, a
// display that goes away), and the windows a program shows there, read with
// xdotool.
#pragma once

#include <QElapsedTimer>
#include <QImage>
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
        // A server left without clients resets, dropping or stalling the
        // clients that connect meanwhile: a test's next program (a program
        // started again after a signal ended it) came up without a display.
        // A session's server keeps running however its programs come and go.
        const char* argv[] = { xvfb.c_str(), "-displayfd", "3", "-nolisten", "tcp", "-noreset", "-screen",
            "0", "1024x768x24", nullptr };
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

    // What `window` shows, read with xwd from the window itself; a null
    // image when it could not be read.
    QImage Grab(const QString& window) const { return ReadXwd({ "-id", window }); }

    // What the screen shows where `window` lies, as a screen shot reads it
    // (xwd of the whole screen, cut to the window); a null image when it
    // could not be read.
    QImage GrabFromScreen(const QString& window) const
    {
        int x = -1, y = -1, width = 0, height = 0;
        for (const QString& word : Run({ "getwindowgeometry", "--shell", window })) {
            const QString name = word.section('=', 0, 0);
            const int value = word.section('=', 1).toInt();
            if (name == "X")
                x = value;
            else if (name == "Y")
                y = value;
            else if (name == "WIDTH")
                width = value;
            else if (name == "HEIGHT")
                height = value;
        }
        const QImage screen = ReadXwd({ "-root" });
        if (screen.isNull() || x < 0 || y < 0 || width <= 0 || height <= 0)
            return {};
        return screen.copy(x, y, width, height);
    }

private:
    // An image xwd writes (24 or 32 bits a pixel) of what `args` select.
    QImage ReadXwd(const QStringList& args) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromStdString(m_display));
        tool.setProcessEnvironment(env);
        tool.start("xwd", args + QStringList { "-silent" });
        if (!tool.waitForFinished(30000))
            return {};
        const QByteArray data = tool.readAllStandardOutput();
        auto field = [&](int i) -> uint32_t {
            if (data.size() < 4 * (i + 1))
                return 0;
            const auto* b = reinterpret_cast<const uint8_t*>(data.constData()) + 4 * i;
            return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
        };
        const uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
        const uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
        const qsizetype pixels = qsizetype(headerSize) + 12 * qsizetype(colours);
        if ((bitsPerPixel != 24 && bitsPerPixel != 32) || width == 0 || width > 8192 || height > 8192
            || data.size() < pixels + qsizetype(bytesPerLine) * height
            || bytesPerLine < width * bitsPerPixel / 8)
            return {};
        const int step = int(bitsPerPixel / 8);
        QImage image(int(width), int(height), QImage::Format_RGB32);
        for (uint32_t y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const uint8_t*>(data.constData()) + pixels + y * bytesPerLine;
            for (uint32_t x = 0; x < width; ++x) {
                const uint8_t* p = line + x * uint32_t(step);
                // Least significant byte first: B G R (x); else (x) R G B.
                image.setPixel(int(x), int(y),
                    byteOrder == 0 ? qRgb(p[2], p[1], p[0]) : qRgb(p[step - 3], p[step - 2], p[step - 1]));
            }
        }
        return image;
    }

    static std::string QStandardPathsFind(const char* tool)
    {
        return QStandardPaths::findExecutable(tool).toStdString();
    }

    pid_t m_pid = -1;
    std::string m_display;
};
