#include "ShellApp.h"

#include "AppMessageBox.h"
#include "FrameWnd.h"
#include "LinkExternal.h"
#include "MemoryData.h"
#include "MenuLook.h"
#include "ModuleState.h"
#include "PanelLibrary.h"
#include "ResourceText.h"
#include "SettingsRecords.h"
#include "ShellSettings.h"

namespace {
const UINT kFrameResource = 128;     // menu, icon and accelerators of the frame
const DWORD kFrameStyle = 0xCF8000;  // WS_OVERLAPPEDWINDOW with the add-to-title bit
const UINT kErrorCaption = 2002, kMemoryErrorText = 2103;
}  // namespace

IMPLEMENT_DYNAMIC(CShellApp, CWinApp)

CShellApp::CShellApp(const char* appName) : CWinApp(appName), m_appName(appName)
{
    AfxSetMessageBoxFunction(AppMessageBox);
}

BOOL CShellApp::InitInstance()
{
    return TRUE;
}

bool CShellApp::PrepareStart()
{
    m_exitCount = 0;
    m_createResult = BLOCKS_OK;
    m_languageLibrary = nullptr;
    m_ownsLanguageLibrary = false;
    // What the previous start's Connect Tool last reported is no state of
    // this start's panels: a second start in one process (TrayStarter)
    // otherwise forwarded program lines as soon as its new panel connected.
    g_linkState = LINK_STATE_IDLE;
    ReadSettings();
    LoadLanguageLibrary(1);
    InstallMenuLook();
    AfxEnableControlContainer();
    AfterPrepare();
    return true;
}

void CShellApp::LoadLanguageLibrary(int load)
{
    if (load) {
        m_languageLibrary = CLinkExternal::LoadResourceLibrary(1, g_appSettings.languageId, nullptr, m_appName);
        m_ownsLanguageLibrary = m_languageLibrary != nullptr;
        if (!m_languageLibrary)
            m_languageLibrary = AfxGetInstanceHandle();
        AfxSetResourceHandle(m_languageLibrary);
        CResourceText::SetModule(m_languageLibrary);
        return;
    }
    // This module's own resources are never freed; the handle goes back to
    // them so that nothing looks up a freed library afterwards.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    CResourceText::SetModule(nullptr);
    if (m_ownsLanguageLibrary)
        CLinkExternal::LoadResourceLibrary(0, 0, m_languageLibrary, m_appName);
    m_ownsLanguageLibrary = false;
    m_languageLibrary = nullptr;
}

int CShellApp::CreateSharedBlocks(int create)
{
    return create ? CLinkExternal::CreateSharedMemory() : CLinkExternal::CloseSharedMemory();
}

int CShellApp::OpenSharedBlocks(int open)
{
    CMemoryData blocks;
    if (!open)
        return blocks.CloseAll();
    int result = blocks.Open(1);
    if (result == 0)
        blocks.ClearAll();
    return result;
}

void CShellApp::ShowBlockError() const
{
    AppMessageBox(nullptr, CResourceText::Load(kMemoryErrorText).c_str(), CResourceText::Load(kErrorCaption).c_str(),
                  MB_ICONERROR);
}

bool CShellApp::Start(int noSplash)
{
    PrepareStart();
    CFrameWnd* frame = NewFrameObject();
    m_pMainWnd = frame;
    ShowStartSplash(noSplash);
    m_createResult = CreateSharedBlocks(1);
    if (m_createResult > 0 || OpenSharedBlocks(1) > 0) {
        ShowBlockError();
        return false;
    }
    // A failed LoadFrame destroys the window, and with it the frame object
    // (which also takes itself off m_pMainWnd); nothing more to show.
    if (!frame->LoadFrame(kFrameResource, kFrameStyle, nullptr, nullptr))
        return false;
    if (HICON icon = LoadIcon(kFrameResource))
        frame->SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return true;
}

// A start that failed enters no loop: the frame object is deleted unless
// its window's end already did, and a quit request that its creation may
// have posted is taken off the caller's queue, where it would end the
// launcher's own loop.
void CShellApp::AbandonFailedStart()
{
    if (m_pMainWnd && !m_pMainWnd->GetSafeHwnd())
        delete m_pMainWnd;
    m_pMainWnd = nullptr;
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ExitInstance();
}

int CShellApp::RunSimulator(int noSplash)
{
    CAfxResourceScope keepResourceHandle;
    if (Start(noSplash))
        Run();  // runs ExitInstance when the loop ends
    else
        AbandonFailedStart();
    return 0;
}

int CShellApp::ExitInstance()
{
    if (m_exitCount == 0) {
        BeforeBlocksClose();
        if (OpenSharedBlocks(0) > 0)
            ShowBlockError();
        // With ShmBlocks (or its export) missing at the start, the start's box
        // has said so; asking the missing library to close again would only
        // repeat it.
        bool shmBlocksMissing = m_createResult == LINKEXT_SHM_NO_LIBRARY || m_createResult == LINKEXT_SHM_NO_EXPORT;
        if (!shmBlocksMissing && CreateSharedBlocks(0) > 0)
            ShowBlockError();
        RemoveMenuLook();
        // The frame, and every panel window with it, is gone by now.
        FreePanelLibraries();
        LoadLanguageLibrary(0);  // last: the boxes above still need its texts
    }
    ++m_exitCount;
    return CWinApp::ExitInstance();
}
