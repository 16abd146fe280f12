// A panel library like the workbench's: a modeless child dialog created in
// a host window of another module, with its own copy of the layer and its
// own resource handle.
#include <Afx.h>
#include "TestRes.h"

namespace {
class CTestPanel : public CDialog {
public:
    CTestPanel() : CDialog(IDD_TEST_PANEL) {}
    void PostNcDestroy() override { delete this; }
};
HINSTANCE g_language = nullptr;
}  // namespace

extern "C" HWND CreateTestPanel(HWND parent)
{
    auto* panel = new CTestPanel;
    if (!panel->Create(IDD_TEST_PANEL, CWnd::FromHandle(parent))) {
        delete panel;
        return nullptr;
    }
    panel->ShowWindow(SW_SHOW);
    return panel->m_hWnd;
}

extern "C" int PanelLoadString(UINT id, char* buffer, int size)
{
    return AfxLoadString(id, buffer, size);
}

// Language 0 goes back to the library's own resources.
extern "C" int PanelUseLanguage(int language)
{
    if (g_language != nullptr) {
        AfxSetResourceHandle(nullptr);
        ::FreeLibrary(g_language);
        g_language = nullptr;
    }
    if (language == 0)
        return 0;
    char folder[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, folder, MAX_PATH);
    CString path(folder);
    path = path.Left(path.ReverseFind('\\') + 1);
    CString file;
    file.Format("%sres\\%d\\MfcTestPanelRes.dll", path, language);
    g_language = ::LoadLibraryExA(file, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (g_language == nullptr)
        return 1;
    AfxSetResourceHandle(g_language);
    return 0;
}

// The caption of the panel template as the current resources give it.
extern "C" int PanelCaptionFromTemplate(char* buffer, int size)
{
    CTestPanel* panel = new CTestPanel;
    if (!panel->Create(IDD_TEST_PANEL, CWnd::GetDesktopWindow())) {
        delete panel;
        return -1;
    }
    int n = panel->GetWindowText(buffer, size);
    panel->DestroyWindow();
    return n;
}
