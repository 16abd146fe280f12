#include "OptionLibrary.h"

#include <commctrl.h>
#include <commdlg.h>

#include "ColorDialog.h"
#include "Dialog.h"
#include "LinkExternal.h"
#include "ModuleState.h"

int RunOptionLibrary(int languageId, const char* baseName,
                     const std::function<std::unique_ptr<CDialog>(CWnd* owner)>& makeDialog)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    HMODULE language = CLinkExternal::LoadResourceLibrary(1, languageId, nullptr, baseName);
    INT_PTR result = IDCANCEL;
    {
        CAfxResourceScope resources(language ? language : AfxGetInstanceHandle());
        // The owner belongs to the calling program; this library only
        // borrows its handle for the call.
        CWnd owner;
        HWND active = ::GetActiveWindow();
        if (active)
            owner.m_hWnd = active;
        std::unique_ptr<CDialog> dialog = makeDialog(active ? &owner : nullptr);
        result = dialog->DoModal();
        dialog.reset();
        owner.m_hWnd = nullptr;
    }
    if (language)
        CLinkExternal::LoadResourceLibrary(0, languageId, language, baseName);
    return result == IDOK ? 1 : 0;
}

std::wstring LoadTextW(UINT id)
{
    for (HINSTANCE module : {AfxGetResourceHandle(), AfxGetInstanceHandle()}) {
        const wchar_t* text = nullptr;
        // Length 0 asks for a read-only pointer into the resource.
        int length = ::LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
        if (length > 0 && text)
            return std::wstring(text, static_cast<size_t>(length));
    }
    return std::wstring();
}

std::string LoadTextA(UINT id)
{
    std::string text;
    AfxLoadString(id, text);
    return text;
}

void SetWindowTextFromString(HWND window, UINT id)
{
    std::wstring text = LoadTextW(id);
    // A window of the layer has an ANSI window procedure, which would turn
    // the text into the ANSI code page ("?" for Chinese on most machines):
    // the default procedure stores it as it is and draws the caption.
    if (!::IsWindowUnicode(window)) {
        ::DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        ::InvalidateRect(window, nullptr, TRUE);
        return;
    }
    ::SetWindowTextW(window, text.c_str());
}

bool PickColor(HWND anchor, COLORREF current, COLORREF* chosenOut)
{
    HWND owner = anchor ? ::GetAncestor(anchor, GA_ROOT) : nullptr;
    CColorDialog chooser(current, CC_FULLOPEN);
    chooser.m_cc.hwndOwner = owner;
    if (chooser.DoModal() != IDOK)
        return false;
    *chosenOut = chooser.GetColor();
    return true;
}
