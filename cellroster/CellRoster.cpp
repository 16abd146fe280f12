// CellRoster.dll: the robot group panel's creation function.
#include <Afx.h>

#include "AppMessageBox.h"
#include "CellRosterDlg.h"
#include "CellRosterRes.h"
#include "LinkExternal.h"

// Creates the panel as a child of `parent` (the host's robot-group bar) and
// returns its window, or null. The dialog template and tool bar come from
// res\<language>\CellRosterRes.dll when there is one (else from this
// library); every string loaded later comes from this library's own table.
// `reserved` is not read.
extern "C" HWND CreateCellRoster(HWND parent, HWND notifyWnd, UINT notifyMsg, int reserved, LANGID language)
{
    (void)reserved;
    AfxSetMessageBoxFunction(AppMessageBox);
    HINSTANCE saved = AfxGetResourceHandle();
    HMODULE languageLibrary = CLinkExternal::LoadResourceLibrary(1, language, nullptr, "CellRoster");
    AfxSetResourceHandle(languageLibrary != nullptr ? languageLibrary : AfxGetInstanceHandle());

    HWND result = nullptr;
    CCellRosterDlg* panel = new CCellRosterDlg;
    panel->SetNotify(nullptr, static_cast<int>(notifyMsg));
    if (panel->Create(IDD_CELLROSTER, CWnd::FromHandle(parent))) {
        ::SetParent(panel->m_hWnd, parent);
        panel->ShowWindow(SW_SHOW);
        panel->SetNotify(notifyWnd, static_cast<int>(notifyMsg));
        result = panel->m_hWnd;
    } else {
        delete panel;
    }

    CLinkExternal::LoadResourceLibrary(0, language, languageLibrary, "CellRoster");
    AfxSetResourceHandle(saved);
    return result;
}
