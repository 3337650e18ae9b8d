// Setup as it starts, ending at its first paint: its own main with an
// application object that, once the start is done and the event loop runs,
// paints its windows once and ends the process (what the end of a program
// costs is not part of its start).
#include "app/ConfigApp.h"
#include "app/SetupOptions.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace
{

class CFirstPaintApp : public CConfigApp
{
public:
    BOOL InitInstance() override
    {
        if (!CConfigApp::InitInstance())
            return FALSE;
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    w->grab();
            _exit(0);
        });
        return TRUE;
    }
};

} // namespace

CFirstPaintApp theApp;

int main(int argc, char** argv)
{
    const SetupOptions options = ParseSetupOptions(argc, argv);
    CConfiguredNetwork network(options);
    ScopedService<INetworkEnvironment> useNetwork(&network);
    return AfxWinMain(argc, argv);
}
