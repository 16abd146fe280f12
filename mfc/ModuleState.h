#pragma once
// Per-module state of the layer. Every DLL and program links its own copy
// of wbmfc, so each module has its own instance handle, resource handle,
// application object and window maps; code always sees the state of the
// module it was linked into.
#include <windows.h>
#include <string>

class CWinApp;

struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle = nullptr;  // this module
    HINSTANCE m_hCurrentResourceHandle = nullptr;  // where resources are looked up first
    CWinApp* m_pCurrentWinApp = nullptr;           // the module's application, if any
    // Shows the layer's message boxes (AfxSetMessageBoxFunction); null:
    // ::MessageBoxA.
    int (*m_pfnMessageBox)(HWND owner, const char* text, const char* caption, UINT type) = nullptr;
};

AFX_MODULE_STATE* AfxGetModuleState();
AFX_MODULE_STATE* AfxGetStaticModuleState();

// The module this code is linked into (its own resources).
HINSTANCE AfxGetInstanceHandle();
// The module where resources are looked up first: the module itself, or a
// language library that it made current.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resource);
// The resource handle when it holds the resource, else the module's own
// instance when that holds it, else the resource handle.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);

// A string by the same rule; false when neither module has it.
bool AfxLoadString(UINT id, std::string& textOut);
int AfxLoadString(UINT id, char* buffer, int bufferSize);

// Keeps the module's resource handle for a scope and puts it back at the
// end; optionally switches to another handle meanwhile.
class CAfxResourceScope {
public:
    CAfxResourceScope();
    explicit CAfxResourceScope(HINSTANCE resource);
    ~CAfxResourceScope();
    CAfxResourceScope(const CAfxResourceScope&) = delete;
    CAfxResourceScope& operator=(const CAfxResourceScope&) = delete;

private:
    HINSTANCE m_saved;
};

// In place of MFC's module-state switch: each module already works on its
// own state, so the guard only keeps the resource handle of the scope.
#define AFX_MANAGE_STATE(p) CAfxResourceScope _afxManageStateGuard; (void)(p)

// A window class of this module with the given class style, cursor,
// background and icon; returns its name (kept for the module's life).
const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr,
                                HBRUSH background = nullptr, HICON icon = nullptr);
