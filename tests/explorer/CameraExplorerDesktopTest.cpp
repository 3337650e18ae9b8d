// The example host's camera explorer on a real X server, as a person meets
// it there: OK with "My DVR" selected says that a folder is selected, and
// once that box is answered the tree takes input again: a double click on
// the recorder found on loopback chooses it. A box made the controls of
// the window it belonged to native windows, and a native frame lies over
// the tree for the window system, whatever lets clicks through for Qt.
#include "tests/app/XvfbProgramTest.h"
#include "tests/support/SuitePaths.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Where a person points in the camera explorer (288 x 453, the fonts
// pinned): "My DVR", the recorder under the local area, and OK.
constexpr int kMyDvr[] = { 68, 37 };
constexpr int kRecorderRow[] = { 89, 71 };
constexpr int kOk[] = { 159, 430 };
// "My DVR" in the host's window, whose pane fills it.
constexpr int kMyDvrInPane[] = { 68, 18 };
// The camera explorer's button that opens a backup file.
constexpr int kBackup[] = { 103, 401 };

class CameraExplorerDesktopTest : public XvfbProgramTest
{
protected:
    CameraExplorerDesktopTest()
        : XvfbProgramTest("camexplorer")
    {
    }
    void SetUp() override
    {
        XvfbProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        StartDevsimBeside({ "--address", "127.0.0.2", "--family", "4", "--no-video" });
    }

    // Starts the host, with its camera explorer or else its pane, and
    // waits until the window titled `title` shows.
    void StartHost(
        QString& explorer, bool cameraExplorer = true, const QString& title = "^カメラエクスプローラ$")
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(m_dir + "/config"));
        env.insert("XDG_DATA_HOME", QString::fromStdString(m_dir + "/data"));
        m_run.setProcessEnvironment(m_display.On(env));
        m_run.setWorkingDirectory(QString::fromStdString(m_dir));
        QStringList args { "--adapter", "127.0.0.1", "--broadcast-target", "127.255.255.255" };
        if (cameraExplorer)
            args << "--camera-explorer";
        m_run.start(QString::fromStdString(suite::ProgramDir() + "/explorer_host"), args);
        ASSERT_TRUE(m_run.waitForStarted(10000));
        ASSERT_TRUE(XvfbDisplay::WaitUntil([&] {
            const QStringList found = m_display.WindowsNamed(title);
            explorer = found.isEmpty() ? QString() : found.front();
            return !explorer.isEmpty();
        })) << "the window never showed; the host "
            << (m_run.state() == QProcess::NotRunning ? "ended: " : "runs: ")
            << m_run.readAllStandardError().toStdString();
    }
    // OK with "My DVR" selected: the box that says a folder is selected
    // shows, and the person answers it with Return.
    void AnswerTheFolderBox(const QString& explorer)
    {
        // The box has the host's title, as its frame has.
        const QStringList frames = m_display.WindowsNamed("^Explorer host$");
        ClickIn(explorer, kMyDvr);
        ClickIn(explorer, kOk);
        QString box;
        ASSERT_TRUE(XvfbDisplay::WaitUntil([&] {
            for (const QString& window : m_display.WindowsNamed("^Explorer host$"))
                if (!frames.contains(window))
                    box = window;
            return !box.isEmpty();
        })) << "the box never showed";
        m_display.Run({ "windowfocus", "--sync", box });
        m_display.Run({ "key", "Return" });
        ASSERT_TRUE(XvfbDisplay::WaitUntil([&] {
            return !m_display.WindowsNamed("^Explorer host$").contains(box);
        })) << "the box did not close";
    }
};

TEST_F(CameraExplorerDesktopTest, AfterTheFolderBoxTheTreeTakesADoubleClick)
{
    QString explorer;
    ASSERT_NO_FATAL_FAILURE(StartHost(explorer));
    ASSERT_NO_FATAL_FAILURE(AnswerTheFolderBox(explorer));

    // Discovery may not have found the recorder yet: the person tries again.
    EXPECT_TRUE(XvfbDisplay::WaitUntil([&] {
        ClickIn(explorer, kRecorderRow, "2");
        return m_run.waitForFinished(1000);
    })) << "the tree took no double click";
    const std::string said = m_run.readAllStandardOutput().toStdString();
    EXPECT_NE(said.find("chosen 127.0.0.2 127.0.0.2"), std::string::npos) << said;
}

// The display goes (a logout, the X server restarted) while the host runs
// beside the recorder devsim answers for, after a window of its own came
// and went (Qt makes some of its static objects only then): the host ends
// as by its own quit, with no crash and nothing its sanitizers report.
TEST_F(CameraExplorerDesktopTest, TheDisplayGoingAfterAWindowWentEndsTheHostCleanly)
{
    struct Way {
        const char* name;
        bool cameraExplorer;
    };
    // The camera explorer's folder box answered, or the pane's add dialog
    // (its row menu's second entry on "My DVR") that adds the recorder.
    const Way ways[] = { { "the camera explorer's box", true }, { "the pane's add dialog", false } };
    int runs = 0;
    for (const Way& way : ways) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::string(way.name) + ", round " + std::to_string(round));
            if (runs++ > 0) { // a new X server, as after a restart
                ASSERT_TRUE(m_display.Start());
            }
            // A tree of its own each time, in which the recorder is new.
            std::filesystem::remove_all(m_dir + "/data");
            QString window;
            if (way.cameraExplorer) {
                ASSERT_NO_FATAL_FAILURE(StartHost(window));
                ASSERT_NO_FATAL_FAILURE(AnswerTheFolderBox(window));
                ClickIn(window, kRecorderRow);
            } else {
                ASSERT_NO_FATAL_FAILURE(StartHost(window, false, "^Explorer host$"));
                m_display.Run({ "windowactivate", "--sync", window });
                m_display.Run({ "mousemove", "--sync", "--window", window, QString::number(kMyDvrInPane[0]),
                    QString::number(kMyDvrInPane[1]), "click", "3" });
                m_display.Run({ "key", "--delay", "150", "Down", "Down", "Return" });
                QString dialog;
                ASSERT_TRUE(XvfbDisplay::WaitUntil([&] {
                    const QStringList found = m_display.WindowsNamed("^Add DVR$");
                    dialog = found.isEmpty() ? QString() : found.front();
                    return !dialog.isEmpty();
                })) << "the add dialog never showed";
                // The recorder devsim answers for, by name and address: it
                // joins "My DVR" once it answered, and the tree file is saved.
                m_display.Run({ "windowfocus", "--sync", dialog });
                m_display.Run({ "key", "ctrl+a" });
                m_display.Run({ "type", "Site" });
                m_display.Run({ "key", "Tab", "ctrl+a" });
                m_display.Run({ "type", "127.0.0.2" });
                m_display.Run({ "key", "Return" });
                std::string said;
                ASSERT_TRUE(XvfbDisplay::WaitUntil([&] {
                    m_run.waitForReadyRead(100);
                    said += m_run.readAllStandardOutput().toStdString();
                    return said.find("added Site 127.0.0.2") != std::string::npos;
                })) << "the recorder was not added: "
                    << said;
            }
            ASSERT_NO_FATAL_FAILURE(KillTheDisplayAndExpectACleanEnd());
        }
    }
}

// The display goes while the host waits in a loop of its own for the
// person: a row menu of the pane or of the camera explorer, the camera
// explorer's file chooser, its box. The end of the program deletes the
// window that menu, chooser or box belongs to: the host ends as by its own
// quit, with no crash and nothing its sanitizers report.
TEST_F(CameraExplorerDesktopTest, TheDisplayGoingDuringAMenuAChooserOrABoxEndsTheHostCleanly)
{
    struct Click {
        const int* at;
        const char* button;
    };
    struct Way {
        const char* name;
        bool cameraExplorer;
        std::vector<Click> clicks; // the last opens the loop
    };
    const Way ways[] = {
        { "the pane's row menu", false, { { kMyDvrInPane, "3" } } },
        { "the camera explorer's row menu", true, { { kMyDvr, "3" } } },
        { "the camera explorer's file chooser", true, { { kBackup, "1" } } },
        { "the camera explorer's box", true, { { kMyDvr, "1" }, { kOk, "1" } } },
    };
    bool first = true;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        if (!first) { // a new X server, as after a restart
            ASSERT_TRUE(m_display.Start());
        }
        first = false;
        QString window;
        ASSERT_NO_FATAL_FAILURE(StartHost(
            window, way.cameraExplorer, way.cameraExplorer ? "^カメラエクスプローラ$" : "^Explorer host$"));
        m_display.Run({ "windowactivate", "--sync", window });
        const QStringList before = m_display.WindowsOf(m_run.processId());
        for (const Click& click : way.clicks)
            m_display.Run({ "mousemove", "--sync", "--window", window, QString::number(click.at[0]),
                QString::number(click.at[1]), "click", click.button });
        ASSERT_TRUE(XvfbDisplay::WaitUntil([&] {
            for (const QString& shown : m_display.WindowsOf(m_run.processId()))
                if (!before.contains(shown))
                    return true;
            return false;
        })) << "nothing opened";
        ASSERT_NO_FATAL_FAILURE(KillTheDisplayAndExpectACleanEnd());
    }
}

} // namespace
