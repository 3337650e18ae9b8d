// Setup as it starts: its own main with an application object that reports
// (FirstPaintReport.h) once the DVR tree has painted its rows on the screen.
// Whatever the start does before the event loop paints (the discovery
// sweeps included) is inside the figure.
#include "StartupTree.h"

#include "app/ConfigApp.h"
#include "bench/FirstPaintReport.h"
#include "bench/SetupProgramMain.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <unistd.h>

namespace
{

// Reports the first paint of the tree with rows.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(CMySuperGrid* tree)
        : m_tree(tree)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_reported && event->type() == QEvent::Paint && m_tree->GetItemCount() > 0) {
            m_reported = true;
            bench_tree::ReportFirstPaint();
        }
        return false;
    }

private:
    CMySuperGrid* m_tree;
    bool m_reported = false;
};

class CFirstPaintApp : public CConfigApp
{
public:
    BOOL InitInstance() override
    {
        if (!CConfigApp::InitInstance())
            return FALSE;
        CMySuperGrid* tree = StartedDvrTree();
        m_firstPaint = std::make_unique<FirstPaint>(tree);
        tree->GetWidget()->installEventFilter(m_firstPaint.get());
        // A tree that never paints is a failed start, not an endless one.
        QTimer::singleShot(60000, [] { _exit(1); });
        return TRUE;
    }

private:
    std::unique_ptr<FirstPaint> m_firstPaint;
};

} // namespace

CFirstPaintApp theApp;

int main(int argc, char** argv)
{
    return RunSetupWith({ argv, argv + argc });
}
