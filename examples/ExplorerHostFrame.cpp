#include "ExplorerHostFrame.h"

#include "explorer/DvrEditDlg.h"
#include "explorer/MySuperGrid.h"
#include "explorer/NewOvel.h"
#include "explorer/TreeMessages.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

#include <QImage>
#include <QWidget>

#include <arpa/inet.h>

#include <cstdio>
#include <memory>

namespace
{

constexpr UINT_PTR kEndTimer = 1;
constexpr UINT WM_HOST_RUN_CAMERA_EXPLORER = WM_APP + 1;

} // namespace

BOOL CHostFrame::CreateMain()
{
    return CreateEx(0, "ExplorerHost", "Explorer host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kWidth,
        kHeight, nullptr, nullptr);
}

LRESULT CHostFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_nEndPaneOn && message == m_nEndPaneOn) {
        m_nEndPaneOn = 0;
        EndPane();
        // The edit command's copy is the host's to free, answered or not.
        if (message == morrik::WM_TREE_EDIT_ITEM)
            delete reinterpret_cast<morrik::CItemInfo*>(lParam);
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        if (m_options.seconds > 0)
            SetTimer(kEndTimer, UINT(m_options.seconds) * 1000);
        if (m_options.cameraExplorer) {
            PostMessage(WM_HOST_RUN_CAMERA_EXPLORER);
            return 0;
        }
        // The pane: a child of this window, with its own tree and
        // discovery; placed over the window's width, above the menu.
        m_pExplore = new morrik::CDlgExplore(this);
        m_pExplore->Create(this);
        m_pExplore->MoveWindow2(0, 0, kWidth, kPaneHeight);
        m_pExplore->ShowWindow(SW_SHOW);
        // Below it the host's menu, which opens the camera explorer beside
        // the pane: two trees of one process, as in a program that offers both.
        m_menuButton.Create("Explorers", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
            CRect(2, kPaneHeight + 1, 102, kHeight - 1), this, kMenuButton);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kMenuButton && HIWORD(wParam) == BN_CLICKED) {
            ShowMenu();
            return 0;
        }
        break;
    case WM_HOST_RUN_CAMERA_EXPLORER:
        RunCameraExplorer();
        return 0;
    case morrik::WM_TREE_INSERT_DEVICE:
        if (m_pCameraExplorer)
            AddCamera();
        else
            AddDvr();
        return 0;
    case morrik::WM_TREE_EDIT_ITEM:
        EditDvr(reinterpret_cast<morrik::CItemInfo*>(lParam));
        return 0;
    case morrik::WM_TREE_SAVE_FAILED:
        std::printf("tree not saved %s\n", reinterpret_cast<const char*>(lParam));
        std::fflush(stdout);
        return 0;
    case WM_TIMER:
        if (wParam == kEndTimer) {
            KillTimer(kEndTimer);
            End();
            return 0;
        }
        if (wParam == kEndPaneTimer) {
            KillTimer(kEndPaneTimer);
            EndPane();
            return 0;
        }
        break;
    case morrik::WM_EXPLORE_DEVICE_SEEN:
        Say("seen", reinterpret_cast<const morrik::CItemInfo*>(lParam));
        return 0;
    case morrik::WM_EXPLORE_DVR_ADDED:
        Say("added", reinterpret_cast<const morrik::CItemInfo*>(lParam));
        return 0;
    case 0x467: // a click on a row
        std::printf("click %d\n", int(lParam));
        std::fflush(stdout);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CHostFrame::Say(const char* what, const morrik::CItemInfo* item)
{
    if (item)
        std::printf("%s %s %s\n", what, item->GetItemText().GetString(), item->m_szAddress);
    std::fflush(stdout);
}
// The host's menu, below its button.
void CHostFrame::ShowMenu()
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kCameraExplorerCommand, "Camera explorer");
    CRect button;
    m_menuButton.GetWindowRect(&button);
    const UINT chosen = UINT(menu.TrackPopupMenu(
        TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, button.left, button.bottom, this));
    if (chosen == kCameraExplorerCommand && !m_pCameraExplorer)
        RunCameraExplorer();
}
// The camera explorer, modal; what the user chose at OK goes to the
// output. Run alone (--camera-explorer), the program ends with it.
void CHostFrame::RunCameraExplorer()
{
    morrik::CSel2Dlg explorer(this);
    m_pCameraExplorer = &explorer;
    const INT_PTR result = explorer.DoModal();
    m_pCameraExplorer = nullptr;
    if (result == IDOK) {
        morrik::CItemInfo chosen;
        explorer.GetSelectedCam(&chosen);
        Say("chosen", &chosen);
    }
    // The program ends with the explorer when it runs alone or its time is
    // up, and this is its main window; a frame of another program leaves
    // that to its program.
    if ((m_options.cameraExplorer || m_bEnding) && AfxGetApp() && AfxGetApp()->m_pMainWnd == this)
        PostQuitMessage(0);
}
// The camera explorer's add command: the camera the user finds (or
// types) joins the camera explorer's tree.
void CHostFrame::AddCamera()
{
    if (!m_pCameraExplorer)
        return;
    morrik::CNewOvel dialog(this);
    dialog.m_pOwner = m_pCameraExplorer;
    if (dialog.DoModal() != IDOK)
        return;
    const RES_DISCOVER_OVEL& found = dialog.m_resDiscover;
    // The record's address has its first octet most significant.
    const in_addr packed { htonl(found.ipAddress) };
    char address[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &packed, address, sizeof address);
    morrik::CItemInfo camera;
    camera.SetItemText(address);
    camera.m_dwIp = found.ipAddress;
    std::snprintf(camera.m_szAddress, sizeof camera.m_szAddress, "%s", address);
    camera.m_dwConfigPort = found.port;
    m_pCameraExplorer->AddDVR(&camera);
    std::printf("add camera %s\n", address);
    std::fflush(stdout);
}
// The pane's add command: the library's add dialog, and the device the
// user typed joins the tree.
void CHostFrame::AddDvr()
{
    if (!m_pExplore)
        return;
    morrik::CDvrEditDlg dialog(this);
    // The pane may have ended while the dialog was open.
    if (dialog.DoModal() == IDOK && m_pExplore)
        m_pExplore->AddDVR(&dialog.m_item);
}
// The edit command of the pane or of the camera explorer: the library's
// edit dialog, over the window that asked; the copy of the row's data is
// the host's to free.
void CHostFrame::EditDvr(morrik::CItemInfo* copy)
{
    std::unique_ptr<morrik::CItemInfo> item(copy);
    if (!item || (!m_pExplore && !m_pCameraExplorer))
        return;
    morrik::CDvrEditDlg dialog(m_pCameraExplorer ? static_cast<CWnd*>(m_pCameraExplorer) : this);
    dialog.m_item.CopyObjects(item.get());
    dialog.m_bEdit = true;
    if (dialog.DoModal() != IDOK)
        return;
    // The explorer may have ended while the dialog was open.
    if (m_pCameraExplorer)
        m_pCameraExplorer->ModifyDVR(item.get(), &dialog.m_item, false);
    else if (m_pExplore)
        m_pExplore->ModifyDVR(item.get(), &dialog.m_item, false);
}
// The pane goes, as a host ends it: its window, then the object.
void CHostFrame::EndPane()
{
    // A pane that refuses to end now goes on.
    if (!m_pExplore || !m_pExplore->DestroyWindow())
        return;
    delete m_pExplore;
    m_pExplore = nullptr;
}
// Lists the rows, keeps a picture and quits.
void CHostFrame::End()
{
    CWnd* shown = this;
    morrik::CMySuperGrid* grid = nullptr;
    if (m_pCameraExplorer) {
        shown = m_pCameraExplorer;
        grid = m_pCameraExplorer->CurrentGrid();
    } else if (m_pExplore) {
        grid = m_pExplore->CurrentGrid();
    }
    for (int row = 0; grid && row < grid->GetItemCount(); ++row)
        std::printf("row %s\n", grid->GetItemText(row, 0).GetString());
    std::fflush(stdout);
    if (!m_options.picture.empty() && !shown->GetWidget()->grab().toImage().save(m_options.picture.c_str()))
        std::fprintf(stderr, "explorer_host: cannot write %s\n", m_options.picture.c_str());
    if (m_pCameraExplorer) {
        m_bEnding = true;
        m_pCameraExplorer->EndDialog(IDCANCEL); // the program ends when it returns
    } else {
        PostQuitMessage(0);
    }
}
