// The explorer pane's start, as its example host runs it: the host's
// window embedding the pane over the DVR tree file of the install folder,
// with discovery on loopback. It reports (FirstPaintReport.h) at the first
// paint of the pane's tree that shows at least the rows given.
//
//   startup_explorer --rows N
#include "FirstPaintReport.h"

#include "ExplorerHostFrame.h"
#include "explorer/MySuperGrid.h"
#include "platform/base/ConfiguredNetwork.h"
#include "platform/base/Services.h"
#include "platform/base/Settings.h"
#include "platform/ui/WinApp.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{

long g_rows = 1;

class FirstPaint : public QObject
{
public:
    explicit FirstPaint(morrik::CMySuperGrid* grid)
        : m_grid(grid)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_reported && event->type() == QEvent::Paint && m_grid->GetItemCount() >= g_rows) {
            m_reported = true;
            bench_tree::ReportFirstPaint();
        }
        return false;
    }

private:
    morrik::CMySuperGrid* m_grid;
    bool m_reported = false;
};

class CStartupApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        AfxSetAppTitle("Explorer host");
        EnsureInstallFolder();
        HostOptions options;
        auto* frame = new CHostFrame(options);
        if (!frame->CreateMain() || !frame->Pane() || !frame->Pane()->CurrentGrid()) {
            delete frame;
            return FALSE;
        }
        m_pMainWnd = frame;
        morrik::CMySuperGrid* grid = frame->Pane()->CurrentGrid();
        m_firstPaint = std::make_unique<FirstPaint>(grid);
        grid->GetWidget()->installEventFilter(m_firstPaint.get());
        // A pane that never paints its rows is a failed start, not an endless one.
        QTimer::singleShot(60000, [] { _exit(1); });
        return TRUE;
    }

private:
    std::unique_ptr<FirstPaint> m_firstPaint;
};

CStartupApp theApp;

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--rows")
            g_rows = std::atol(argv[i + 1]);
    CConfiguredNetwork network({ "127.0.0.1" }, { 0x7FFFFFFFu });
    ScopedService<INetworkEnvironment> useNetwork(&network);
    return AfxWinMain(argc, argv);
}
