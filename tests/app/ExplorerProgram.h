// The explorer's program beside Setup, on Setup's install folder, as a
// person runs the two: the example host's main window (the window
// explorer_host runs) with the explorer pane of Morrik in it, which answers
// the pane's add and edit commands with the library's dialog. It is placed
// beside Setup's main window, so that neither covers the other.
#pragma once

#include "ExplorerHostFrame.h"

#include "explorer/DlgExplore.h"
#include "explorer/MySuperGrid.h"
#include "platform/base/Settings.h"
#include "platform/ui/Wnd.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Makes `folder` the install folder that both programs read ("InstallDir").
inline bool UseInstallFolder(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Halvern\\Pellmoor", 0, nullptr, 0, KEY_ALL_ACCESS,
            nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return false;
    const LONG set = RegSetValueEx(key, "InstallDir", 0, REG_SZ,
        reinterpret_cast<const BYTE*>(folder.c_str()), DWORD(folder.size() + 1));
    RegCloseKey(key);
    return set == ERROR_SUCCESS;
}

class CExplorerProgram
{
public:
    ~CExplorerProgram() { Stop(); }

    // Opens the host's main window to the right of `beside` (when given);
    // the pane reads the tree file as it starts.
    bool Start(CWnd* beside)
    {
        Stop();
        m_frame = std::make_unique<CHostFrame>(HostOptions {});
        if (!m_frame->CreateMain() || !m_frame->Pane())
            return false;
        if (beside && beside->GetSafeHwnd()) {
            CRect setup, host;
            beside->GetWindowRect(&setup);
            m_frame->GetWindowRect(&host);
            m_frame->MoveWindow(setup.right + 8, setup.top, host.Width(), host.Height());
        }
        return true;
    }
    // Closes the window; the pane goes with it.
    void Stop()
    {
        if (m_frame && m_frame->GetSafeHwnd())
            m_frame->DestroyWindow();
        m_frame.reset();
    }
    morrik::CDlgExplore* Pane() const { return m_frame ? m_frame->Pane() : nullptr; }
    morrik::CMySuperGrid* Grid() const { return Pane() ? Pane()->CurrentGrid() : nullptr; }
    // The row at a path of names below "My DVR".
    morrik::CSuperGridCtrl::CTreeItem* Node(std::initializer_list<const char*> path) const
    {
        morrik::CSuperGridCtrl::CTreeItem* node = Grid() ? Grid()->m_pMyRoot : nullptr;
        for (const char* name : path) {
            morrik::CSuperGridCtrl::CTreeItem* found = nullptr;
            for (auto* child : node ? node->m_listChild : std::vector<morrik::CSuperGridCtrl::CTreeItem*>())
                if (child->m_lpNodeInfo->GetItemText() == name)
                    found = child;
            node = found;
        }
        return node;
    }

private:
    std::unique_ptr<CHostFrame> m_frame;
};
