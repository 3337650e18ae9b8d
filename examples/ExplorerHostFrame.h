// The main window of the example host: it embeds the explorer pane of
// Morrik (or runs the camera explorer), answers the pane's messages as the
// README describes, and says on its output what the pane tells it.
#pragma once

#include "explorer/DlgExplore.h"
#include "explorer/Sel2Dlg.h"
#include "platform/ui/Controls.h"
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

// The host's main window: the pane, and below it the host's menu, which
// opens the camera explorer beside the pane.
class CHostFrame : public CWnd
{
public:
    explicit CHostFrame(const HostOptions& options)
        : m_options(options)
    {
    }
    ~CHostFrame() override { delete m_pExplore; }

    // The window: the pane over the whole width, the menu's button below.
    static constexpr int kWidth = 320;
    static constexpr int kPaneHeight = 440;
    static constexpr int kHeight = kPaneHeight + 24;
    // The menu's button, and its command that opens the camera explorer.
    static constexpr UINT kMenuButton = 100;
    static constexpr UINT kCameraExplorerCommand = 101;

    // Creates the window as the host program shows it.
    BOOL CreateMain();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    morrik::CDlgExplore* Pane() const { return m_pExplore; }
    // Ends the pane as the README says (DestroyWindow, then delete) from a
    // timer `ms` from now, whatever of it is open then.
    void EndPaneAfter(UINT ms) { SetTimer(kEndPaneTimer, ms); }
    static constexpr UINT_PTR kEndPaneTimer = 2;
    // Ends the pane in the host's handler of the pane's next `message`,
    // which the host then does not answer.
    void EndPaneOn(UINT message) { m_nEndPaneOn = message; }

private:
    static void Say(const char* what, const morrik::CItemInfo* item);
    void ShowMenu();
    void RunCameraExplorer();
    void AddCamera();
    void AddDvr();
    void EditDvr(morrik::CItemInfo* copy);
    void End();
    void EndPane();

    HostOptions m_options;
    morrik::CDlgExplore* m_pExplore = nullptr;
    morrik::CSel2Dlg* m_pCameraExplorer = nullptr; // while it runs
    CButton m_menuButton;
    bool m_bEnding = false; // the time given is up
    UINT m_nEndPaneOn = 0;
};
