// The main window of the example host: it embeds the explorer pane of
// Morrik (or runs the camera explorer), answers the pane's messages as the
// README describes, and says on its output what the pane tells it.
#pragma once

#include "explorer/DlgExplore.h"
#include "explorer/Sel2Dlg.h"
#include "platform/ui/Wnd.h"

#include <cstdint>
#include <string>
#include <vector>

struct HostOptions {
    std::vector<std::string> adapters;
    std::vector<uint32_t> broadcastTargets;
    std::string picture;
    int seconds = 0;
    bool cameraExplorer = false;
};

// The host's main window: the pane fills it.
class CHostFrame : public CWnd
{
public:
    explicit CHostFrame(const HostOptions& options)
        : m_options(options)
    {
    }
    ~CHostFrame() override { delete m_pExplore; }

    // Creates the window as the host program shows it.
    BOOL CreateMain();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    morrik::CDlgExplore* Pane() const { return m_pExplore; }

private:
    static void Say(const char* what, const morrik::CItemInfo* item);
    void RunCameraExplorer();
    void AddCamera();
    void AddDvr();
    void EditDvr(morrik::CItemInfo* copy);
    void End();

    HostOptions m_options;
    morrik::CDlgExplore* m_pExplore = nullptr;
    morrik::CSel2Dlg* m_pCameraExplorer = nullptr; // while it runs
};
