// The example host's camera explorer on a real X server, as a person meets
// it there: OK with "My DVR" selected says that a folder is selected, and
// once that box is answered the tree takes input again: a double click on
// the recorder found on loopback chooses it. A box made the controls of
// the window it belonged to native windows, and a native frame lies over
// the tree for the window system, whatever lets clicks through for Qt.
#include "tests/app/XvfbProgramTest.h"
#include "tests/support/SuitePaths.h"

namespace
{

// Where a person points in the camera explorer (288 x 453, the fonts
// pinned): "My DVR", the recorder under the local area, and OK.
constexpr int kMyDvr[] = { 68, 37 };
constexpr int kRecorderRow[] = { 89, 71 };
constexpr int kOk[] = { 159, 430 };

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
};

TEST_F(CameraExplorerDesktopTest, AfterTheFolderBoxTheTreeTakesADoubleClick)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(m_dir + "/config"));
    env.insert("XDG_DATA_HOME", QString::fromStdString(m_dir + "/data"));
    m_run.setProcessEnvironment(m_display.On(env));
    m_run.setWorkingDirectory(QString::fromStdString(m_dir));
    m_run.start(QString::fromStdString(suite::ProgramDir() + "/explorer_host"),
        { "--adapter", "127.0.0.1", "--broadcast-target", "127.255.255.255", "--camera-explorer" });
    ASSERT_TRUE(m_run.waitForStarted(10000));
    QString explorer;
    ASSERT_TRUE(XvfbDisplay::WaitUntil([&] {
        const QStringList found = m_display.WindowsNamed("^カメラエクスプローラ$");
        explorer = found.isEmpty() ? QString() : found.front();
        return !explorer.isEmpty();
    })) << "the camera explorer never showed; the host "
        << (m_run.state() == QProcess::NotRunning ? "ended: " : "runs: ")
        << m_run.readAllStandardError().toStdString();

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
    // The person answers it with Return.
    m_display.Run({ "windowfocus", "--sync", box });
    m_display.Run({ "key", "Return" });
    ASSERT_TRUE(XvfbDisplay::WaitUntil([&] {
        return !m_display.WindowsNamed("^Explorer host$").contains(box);
    })) << "the box did not close";

    // Discovery may not have found the recorder yet: the person tries again.
    EXPECT_TRUE(XvfbDisplay::WaitUntil([&] {
        ClickIn(explorer, kRecorderRow, "2");
        return m_run.waitForFinished(1000);
    })) << "the tree took no double click";
    const std::string said = m_run.readAllStandardOutput().toStdString();
    EXPECT_NE(said.find("chosen 127.0.0.2 127.0.0.2"), std::string::npos) << said;
}

} // namespace
