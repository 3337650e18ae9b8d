#include "platform/ui/WinApp.h"

#include "platform/msg/TerminationSignals.h"
#include "platform/ui/ApplicationLook.h"
#include "platform/ui/BlockingWait.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ResourceModule.h"

#include <QApplication>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
CWinApp* g_app = nullptr;

// Between the start of the application object and the return of
// AfxWinMain: a call of exit() then comes from inside the program's run.
std::atomic<bool> g_running { false };
std::atomic<bool> g_ending { false };

// A process control that ends with the status exit() was given, whatever
// the application's own end asks for.
class KeepExitStatus : public IProcessControl
{
public:
    KeepExitStatus(IProcessControl& inner, int status)
        : m_inner(inner)
        , m_status(status)
    {
    }
    bool StartDetached(const std::string& program, const std::vector<std::string>& args) override
    {
        return m_inner.StartDetached(program, args);
    }
    void Exit(int) override { m_inner.Exit(m_status); }

private:
    IProcessControl& m_inner;
    int m_status;
};

// exit() called while the program runs: Qt calls it when the connection to
// the display breaks (the session ended, a forwarded display dropped). The
// static objects (the application object among them, the socket table)
// would go while the program's threads still use them and its widgets
// still stand. The program ends as by its own quit instead: boxes close,
// waits are abandoned, ExitInstance stops and joins what runs, and the
// process ends with the status exit() was given, before any static object
// goes.
void EndBeforeStaticObjects(int status, void*)
{
    if (!g_running.exchange(false))
        return;
    g_ending = true;
    RequestQuit();
    // Windows belong to the application's thread: from another thread the
    // process only ends, before the static objects go.
    CWinApp* app = AfxGetApp();
    if (app && QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        KeepExitStatus keep(Service<IProcessControl>(), status);
        ScopedService<IProcessControl> useKeep(&keep);
        app->ExitInstance();
    }
    std::fflush(nullptr);
    ::_exit(status);
}

// Runs after EndBeforeStaticObjects, and so in an exit() that its own
// clean-up may call (Qt again, from events handled on the way): the
// process ends there too, before the static objects go.
void EndAgain(int status, void*)
{
    if (!g_ending)
        return;
    std::fflush(nullptr);
    ::_exit(status);
}

// The handlers of exit() run in the reverse order of their registration,
// and a static object made on first use after AfxWinMain registered them
// (Qt makes some when a window of the program first goes) would be gone
// before them: deleting a window then read Qt's destroyed storage. exit()
// first ends the calling thread's thread_local objects: on the
// application's thread, this one registers the handlers again there, so
// that they run before every static object, whenever it was made.
struct RegisterAgainAtExit {
    ~RegisterAgainAtExit()
    {
        if (armed && g_running)
            (void)(::on_exit(&EndAgain, nullptr) == 0 && ::on_exit(&EndBeforeStaticObjects, nullptr) == 0);
    }
    bool armed = false;
};
thread_local RegisterAgainAtExit t_registerAgain;

// CString::LoadString reads the string table of the resource module.
bool LoadResourceText(UINT id, CString& text)
{
    const std::string found = LoadResourceString(id);
    text = found.c_str();
    return !found.empty();
}
} // namespace

CDocTemplate::CDocTemplate(
    UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource)
    , m_pDocClass(pDocClass)
    , m_pFrameClass(pFrameClass)
    , m_pViewClass(pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    delete m_pOnlyDoc;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR, BOOL bMakeVisible)
{
    if (m_pOnlyDoc)
        return m_pOnlyDoc;
    auto* doc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    if (!doc)
        return nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (!frame) {
        delete doc;
        return nullptr;
    }
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = frame;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context)) {
        // A frame that never got a window does not delete itself.
        delete frame;
        delete doc;
        return nullptr;
    }
    if (!doc->OnNewDocument()) {
        frame->DestroyWindow();
        delete doc;
        return nullptr;
    }
    m_pOnlyDoc = doc;
    if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    frame->InitialUpdateFrame(doc, bMakeVisible);
    return doc;
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(lpszAppName ? lpszAppName : "")
    , m_pPreviousApp(g_app)
{
    g_app = this;
    SetStringLoader(&LoadResourceText);
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = m_pPreviousApp;
}

int CWinApp::Run()
{
    // A quit asked for while InitInstance ran (in a box of its own, whose
    // loop the quit ended) would be lost to a loop that starts afresh.
    if (QuitRequested())
        return 0;
    return QApplication::exec();
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    m_templates.emplace_back(pTemplate);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    if (rCmdInfo.m_nShellCommand != CCommandLineInfo::FileNew)
        return TRUE;
    if (m_templates.empty())
        return FALSE;
    return m_templates.front()->OpenDocumentFile(nullptr) != nullptr;
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIcon(AfxGetResourceHandle(), nIDResource);
}

CWinApp* AfxGetApp()
{
    return g_app;
}

bool AfxApplicationRuns()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

int AfxWinMain(int argc, char** argv)
{
    KeepOwnLookBeforeApplication();
    QApplication application(argc, argv);
    PinApplicationLook();
    InstallWidgetServices();
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    // A logout or Ctrl+C ends the program as its own quit does: what it
    // is saving is finished, and ExitInstance runs. Watched from the
    // start, so that a signal during InitInstance waits for the loop.
    WatchTerminationSignals([] { PostQuitMessage(0); });
    ServeWindowsWhileWaiting(true);
    // Registered after the static objects made so far, so run before any
    // of them goes (and from another thread's exit() too); once only, as
    // the handlers cannot be taken back. On this thread exit() registers
    // them again, ahead of statics made later (RegisterAgainAtExit).
    static const bool registered
        = ::on_exit(&EndAgain, nullptr) == 0 && ::on_exit(&EndBeforeStaticObjects, nullptr) == 0;
    g_running = registered;
    t_registerAgain.armed = registered; // made now, on the application's thread
    int code = 0;
    if (app->InitInstance())
        code = app->Run();
    const int exitCode = app->ExitInstance();
    g_running = false;
    ServeWindowsWhileWaiting(false);
    WatchTerminationSignals(nullptr);
    return code != 0 ? code : exitCode;
}
