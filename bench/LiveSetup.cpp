// Setup with a recorder's live video, for the share of a processor core it
// takes: its own main and application object, which picks the recorder that
// discovery finds (--recorder A.B.C.D) with a click on its row, logs in with
// the password "admin" and then answers its benchmark, a line for a line
// on its standard input and output:
//   camera   shows the recorder's camera page (live video) -> "shown"
//   other    shows the sheet's first page (the video stops) -> "shown"
//   cpu      -> the process's processor time so far, in nanoseconds
//   quit     ends the process
// It prints "ready" once the sheet is open, "failed" when the login does not
// come about.
#include "app/CamSelView.h"
#include "app/ConfigApp.h"
#include "app/ConfigView.h"
#include "app/MainFrame.h"
#include "bench/SetupProgramMain.h"
#include "devtree/MySuperGrid.h"
#include "pages/ConfigPage.h"
#include "pages/PropertyConfig.h"
#include "resources/setup/Resource.h"

#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <cstdio>
#include <ctime>
#include <string>
#include <unistd.h>
#include <utility>

namespace
{

using CTreeItem = CSuperGridCtrl::CTreeItem;

uint32_t g_recorder = 0; // host order
constexpr int kLoginMs = 20000;

CTreeItem* DeviceAt(CTreeItem* root, uint32_t address)
{
    if (!root)
        return nullptr;
    for (CTreeItem* node : root->m_listChild) {
        if (!node->m_lpNodeInfo->m_bFolder && node->m_lpNodeInfo->m_dwIpAddress == address)
            return node;
        if (CTreeItem* found = DeviceAt(node, address))
            return found;
    }
    return nullptr;
}

CMainFrame* Frame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class CLiveSetupApp : public CConfigApp
{
public:
    BOOL InitInstance() override
    {
        if (!CConfigApp::InitInstance())
            return FALSE;
        m_poll.setInterval(50);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Step(); });
        m_poll.start();
        return TRUE;
    }

private:
    // The login, as a person does it, then the benchmark's requests.
    void Step()
    {
        m_waitedMs += 50;
        if (m_waitedMs > kLoginMs) {
            Say("failed");
            _exit(1);
        }
        CConfigView* view = Frame() ? Frame()->m_pConfigView : nullptr;
        CMySuperGrid* tree = Frame() ? Frame()->m_pCamSelView->GetTree(FAMILY_DVR) : nullptr;
        if (!view || !tree)
            return;
        if (!m_loginPressed) {
            CTreeItem* node = DeviceAt(tree->m_pLocalRoot, g_recorder);
            const int row = node ? tree->RowOfNode(node) : -1;
            if (row < 0)
                return;
            CRect label;
            tree->GetItemRect(row, &label, LVIR_LABEL);
            const LPARAM at = MAKELPARAM(label.left + 10, label.CenterPoint().y);
            tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
            tree->SendMessage(WM_LBUTTONUP, 0, at);
            view->GetDlgItem(IDC_PASSWORD)->SetWindowText("admin");
            CWnd* login = view->GetDlgItem(IDC_LOGIN);
            view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOGIN, BN_CLICKED),
                reinterpret_cast<LPARAM>(login ? login->GetSafeHwnd() : nullptr));
            m_loginPressed = true;
            return;
        }
        if (!view->HasSheet() || !view->GetSheet() || !view->GetSheet()->GetSafeHwnd())
            return;
        m_poll.stop();
        m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(m_input, &QSocketNotifier::activated, [this] { Read(); });
        Say("ready");
    }

    void Read()
    {
        char bytes[256];
        const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
        if (n <= 0)
            _exit(0); // the benchmark went
        m_line.append(bytes, size_t(n));
        for (size_t end; (end = m_line.find('\n')) != std::string::npos; m_line.erase(0, end + 1))
            Answer(m_line.substr(0, end));
    }

    void Answer(const std::string& request)
    {
        CConfigView* view = Frame()->m_pConfigView;
        CPropertyConfig* sheet = view->GetSheet();
        if (request == "camera" || request == "other") {
            CConfigPage* camera = view->GetPage(SLOT_ChannelDVR);
            const BOOL shown = request == "camera"
                ? camera && sheet->SetActivePage(camera)
                : sheet->SetActivePage(sheet->GetPageIndex(camera) == 0 ? 1 : 0);
            Say(shown ? "shown" : "failed");
        } else if (request == "cpu") {
            timespec t {};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
            std::printf("%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
            std::fflush(stdout);
        } else if (request == "quit") {
            _exit(0);
        }
    }

    QTimer m_poll;
    QSocketNotifier* m_input = nullptr;
    std::string m_line;
    int m_waitedMs = 0;
    bool m_loginPressed = false;
};

} // namespace

CLiveSetupApp theApp;

int main(int argc, char** argv)
{
    std::vector<char*> setupArgs;
    for (int i = 0; i < argc; ++i) {
        in_addr address {};
        if (std::string(argv[i]) == "--recorder" && i + 1 < argc
            && inet_pton(AF_INET, argv[i + 1], &address) == 1) {
            g_recorder = ntohl(address.s_addr);
            ++i;
            continue;
        }
        setupArgs.push_back(argv[i]);
    }
    return RunSetupWith(std::move(setupArgs));
}
