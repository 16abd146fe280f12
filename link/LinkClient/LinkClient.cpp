// CreateLinkClient (ordinal 1): a hidden LinkClient window owned by the
// creator's window.
#include "LinkClientDlg.h"
#include "LinkClientIds.h"

#include "AppMessageBox.h"

extern "C" HWND CreateLinkClient(HWND creator, UINT replyMessage)
{
    AfxSetMessageBoxFunction(AppMessageBox);
    // The dialog comes from this library's own resources, whatever
    // language library the caller has made current.
    CAfxResourceScope resources(AfxGetInstanceHandle());
    auto* window = new CLinkClientDLG(creator, replyMessage);
    if (!window->Create(IDD_LINK_CLIENT, CWnd::FromHandle(creator))) {
        AppMessageBox(nullptr, "the file is corrupt,\r\nPlease install app again.", "fatal error",
                      MB_ICONERROR);
        delete window;
        return nullptr;
    }
    window->ShowWindow(SW_HIDE);
    return window->m_hWnd;
}
