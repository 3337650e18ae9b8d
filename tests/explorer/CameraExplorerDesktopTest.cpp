// The example host's camera explorer on a real X server, as a person meets
// it there: OK with "My DVR" selected says that a folder is selected, and
// once that box is answered the tree takes input again: a double click on
// the recorder found on loopback chooses it. A box made the controls of
// the window it belonged to native windows, and a native frame lies over
// the tree for the window system, whatever lets clicks through for Qt.
#include "tests/app/XvfbProgramTest.h"
#include "tests/support/SuitePaths.h"

#include <QDir>
#include <QImage>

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
// "My DVR" in the host's window, whose pane fills its width, and the
// host's menu button below the pane.
constexpr int kMyDvrInPane[] = { 68, 18 };
constexpr int kMenuButton[] = { 52, 452 };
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
        explorer = WindowOnceShown(title);
        ASSERT_FALSE(explorer.isEmpty()) << "the window never showed; the host "
                                         << (m_run.state() == QProcess::NotRunning ? "ended: " : "runs: ")
                                         << m_run.readAllStandardError().toStdString();
    }
    // The first window titled `title` once it shows, or empty.
    QString WindowOnceShown(const QString& title) const
    {
        QString window;
        XvfbDisplay::WaitUntil([&] {
            const QStringList found = m_display.WindowsNamed(title);
            window = found.isEmpty() ? QString() : found.front();
            return !window.isEmpty();
        });
        return window;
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

// How much of `image` is light (the face of a window that painted itself:
// its white tree and its grey buttons and background, with dark text and
// lines); a window never painted shows black or the screen's pattern.
double LightShare(const QImage& image)
{
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return 0;
    qint64 light = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            light += qRed(p) >= 0xC0 && qGreen(p) >= 0xC0 && qBlue(p) >= 0xC0 ? 1 : 0;
        }
    return double(light) / (qint64(image.width()) * image.height());
}

// Run alone, the host opens the camera explorer from a message its window
// posts itself as it is made, the way a host opens a first dialog: the
// explorer, which lies wholly over the host's window, shows its face in a
// shot of the screen, and a click on a row shows the row selected there.
TEST_F(CameraExplorerDesktopTest, RunAloneTheCameraExplorerShowsItsFaceAndItsSelection)
{
    QString explorer;
    ASSERT_NO_FATAL_FAILURE(StartHost(explorer));
    QImage face;
    EXPECT_TRUE(XvfbDisplay::WaitUntil([&] {
        face = m_display.GrabFromScreen(explorer);
        return LightShare(face) > 0.75;
    })) << "the camera explorer was never painted ("
        << int(100 * LightShare(face)) << " % of it light)";
    const QString pictures = QString::fromStdString(suite::BuildDir() + "/pictures");
    QDir().mkpath(pictures);
    face.save(pictures + "/camera_explorer_run_alone.png");
    // The local-area row, as the explorer first showed it ("My DVR"
    // selected), then selected.
    const int localArea[] = { kMyDvr[0], kMyDvr[1] + 17 };
    const QRect row(40, localArea[1] - 6, 110, 12);
    const QImage before = face.copy(row);
    ClickIn(explorer, localArea);
    QImage after;
    EXPECT_TRUE(XvfbDisplay::WaitUntil([&] {
        after = m_display.GrabFromScreen(explorer);
        return !after.isNull() && after.copy(row) != before;
    })) << "a click on the local-area row showed no selection";
    after.save(pictures + "/camera_explorer_run_alone_selected.png");
    m_run.terminate();
    ASSERT_TRUE(m_run.waitForFinished(30000));
}

// The host's menu, below the pane, opens the camera explorer beside it, by
// the mouse and keyboard of a real X server; Escape closes the explorer,
// and the host with its pane runs on until it is told to end.
TEST_F(CameraExplorerDesktopTest, TheHostsMenuOpensTheCameraExplorerBesideThePane)
{
    QString host;
    ASSERT_NO_FATAL_FAILURE(StartHost(host, false, "^Explorer host$"));
    m_display.Run({ "windowactivate", "--sync", host });
    ClickIn(host, kMenuButton);
    m_display.Run({ "key", "--delay", "150", "Down", "Return" });
    const QString explorer = WindowOnceShown("^カメラエクスプローラ$");
    ASSERT_FALSE(explorer.isEmpty()) << "the camera explorer never showed";
    m_display.Run({ "windowfocus", "--sync", explorer });
    m_display.Run({ "key", "Escape" });
    ASSERT_TRUE(XvfbDisplay::WaitUntil([&] {
        return m_display.WindowsNamed("^カメラエクスプローラ$").isEmpty();
    })) << "the camera explorer did not close";
    EXPECT_TRUE(m_display.WindowsNamed("^Explorer host$").contains(host))
        << "the host went with the explorer";
    m_run.terminate();
    ASSERT_TRUE(m_run.waitForFinished(30000));
    EXPECT_EQ(m_run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_run.exitCode(), 0) << m_run.readAllStandardError().toStdString();
}

// The person keeps the recorder found on loopback: a drag of its row onto
// "My DVR" opens the host's edit dialog on it. Whatever the person answers
// there (Escape, Cancel, or OK with a name typed), the host lives on, and
// Return in the camera explorer chooses the row the drag made, as it
// stands.
TEST_F(CameraExplorerDesktopTest, ARecorderDraggedIntoMyDvrLivesOnWhateverTheEditDialogIsAnswered)
{
    struct Answer {
        const char* name;
        QStringList keys; // into the dialog, whose name field has the keyboard
        const char* chosen;
    };
    const Answer answers[] = {
        { "Escape", { "Escape" }, "chosen 127.0.0.2 127.0.0.2" },
        { "Cancel", { "Tab", "Tab", "Tab", "Tab", "Tab", "space" }, "chosen 127.0.0.2 127.0.0.2" },
        { "OK", { "ctrl+a", "L", "o", "b", "b", "y", "Return" }, "chosen Lobby 127.0.0.2" },
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        std::filesystem::remove_all(m_dir + "/data"); // the recorder is new
        QString explorer;
        ASSERT_NO_FATAL_FAILURE(StartHost(explorer));
        QString dialog;
        // Discovery may not have found the recorder yet: the person tries again.
        ASSERT_TRUE(XvfbDisplay::WaitUntil([&] {
            m_display.Run({ "mousemove", "--sync", "--window", explorer, QString::number(kRecorderRow[0]),
                QString::number(kRecorderRow[1]), "mousedown", "1" });
            for (int step = 1; step <= 4; ++step) {
                const int y = kRecorderRow[1] + (kMyDvr[1] - kRecorderRow[1]) * step / 4;
                m_display.Run({ "mousemove", "--sync", "--window", explorer, QString::number(kMyDvr[0]),
                    QString::number(y) });
            }
            m_display.Run({ "mouseup", "1" });
            const QStringList found = m_display.WindowsNamed("^DVRの編集$");
            dialog = found.isEmpty() ? QString() : found.front();
            return !dialog.isEmpty();
        })) << "the edit dialog never showed";
        m_display.Run({ "windowfocus", "--sync", dialog });
        m_display.Run(QStringList { "key", "--delay", "80" } + answer.keys);
        ASSERT_TRUE(XvfbDisplay::WaitUntil([&] { return m_display.WindowsNamed("^DVRの編集$").isEmpty(); }))
            << "the edit dialog did not close";
        m_display.Run({ "windowfocus", "--sync", explorer });
        m_display.Run({ "key", "Return" });
        ASSERT_TRUE(m_run.waitForFinished(30000)) << "the camera explorer did not end";
        const std::string said = m_run.readAllStandardOutput().toStdString();
        const std::string errors = m_run.readAllStandardError().toStdString();
        EXPECT_EQ(m_run.exitStatus(), QProcess::NormalExit) << "crashed: " << errors;
        EXPECT_EQ(m_run.exitCode(), 0) << errors;
        EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
        EXPECT_NE(said.find(answer.chosen), std::string::npos) << said;
    }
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
                const QString dialog = WindowOnceShown("^Add DVR$");
                ASSERT_FALSE(dialog.isEmpty()) << "the add dialog never showed";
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
