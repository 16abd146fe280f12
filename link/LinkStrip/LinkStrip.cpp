// CreateLinkStrip (ordinal 1): the Connect Tool panel in the host's bar.
#include "BarConnFull.h"
#include "BarConnect.h"
#include "LinkStripIds.h"

#include "AppMessageBox.h"
#include "LinkExternal.h"

namespace {
enum PanelForm { FORM_PANEL = 0, FORM_FULL = 1 };
}

// Returns the new window, or null when Create fails; mode 1 makes the behaviourless full form, any
// other mode the Connect Tool panel.
extern "C" HWND CreateLinkStrip(HWND parent, HWND notifyWindow, UINT notifyMessage,
                                LANGID languageId, int mode)
{
    AfxSetMessageBoxFunction(AppMessageBox);
    CAfxResourceScope resources;
    HMODULE language = CLinkExternal::LoadResourceLibrary(1, languageId, nullptr, "LinkStrip");
    // Dialog templates come from the language library when it loads, else from this library's own
    // resources.
    AfxSetResourceHandle(language ? language : AfxGetInstanceHandle());

    CDialog* panel = nullptr;
    CBarConnect* bar = nullptr;
    BOOL created = FALSE;
    if (mode == FORM_FULL) {
        panel = new CBarConnFull;
        created = panel->Create(IDD_BAR_CONN_FULL, CWnd::FromHandle(parent));
    } else {
        bar = new CBarConnect(notifyMessage);
        panel = bar;
        created = bar->Create(IDD_BAR_CONNECT, CWnd::FromHandle(parent));
    }
    HWND window = nullptr;
    if (!created) {
        delete panel;
    } else {
        window = panel->m_hWnd;
        ::SetParent(window, parent);
        ::ShowWindow(window, SW_SHOW);
        // Only the Connect Tool panel takes a notify window and a language.
        if (bar) {
            bar->SetNotifyWindow(notifyWindow);
            bar->SetLanguage(languageId);
        }
    }
    AfxSetResourceHandle(nullptr);
    // The language library is released once the window exists, since its template has already been
    // read.
    if (language)
        CLinkExternal::LoadResourceLibrary(0, languageId, language, "LinkStrip");
    return window;
}
