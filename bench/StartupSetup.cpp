// Setup as it starts, ending at its first paint: its own main with an
// application object that ends the process once the DVR tree has painted
// its rows on the screen (what the end of a program costs is not part of
// its start). Whatever the start does before the event loop paints (the
// discovery sweeps included) is inside the figure.
#include "StartupTree.h"

#include "app/ConfigApp.h"
#include "bench/SetupProgramMain.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <unistd.h>

namespace
{

// Ends the process after the first paint of the tree with rows.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(CMySuperGrid* tree)
        : m_tree(tree)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_tree->GetItemCount() > 0)
            QTimer::singleShot(0, [] { _exit(0); });
        return false;
    }

private:
    CMySuperGrid* m_tree;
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
