#include "OptionLibrary.h"

#include <commctrl.h>
#include <commdlg.h>

#include "AppMessageBox.h"
#include "ColorDialog.h"
#include "Dialog.h"
#include "LinkExternal.h"
#include "ModuleState.h"
#include "WinApp.h"

int RunOptionLibrary(int languageId, const char* baseName,
                     const std::function<std::unique_ptr<CDialog>(CWnd* owner)>& makeDialog)
{
    AfxSetMessageBoxFunction(AppMessageBox);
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

namespace {

// Reads the template's sz_Or_Ord fields; `text` receives a string field.
const WORD* SkipSzOrOrd(const WORD* p, std::wstring* text = nullptr)
{
    if (*p == 0xFFFF)
        return p + 2;
    const WORD* start = p;
    while (*p)
        ++p;
    if (text)
        text->assign(reinterpret_cast<const wchar_t*>(start), static_cast<size_t>(p - start));
    return p + 1;
}

const WORD* AlignDword(const WORD* p, const void* base)
{
    size_t offset = reinterpret_cast<const BYTE*>(p) - static_cast<const BYTE*>(base);
    return offset % 4 ? p + 1 : p;
}

}  // namespace

void ApplyTemplateTexts(HWND dialog, UINT templateId)
{
    LPCSTR name = MAKEINTRESOURCEA(templateId);
    HINSTANCE module = AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_DIALOG));
    HRSRC found = ::FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_DIALOG));
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const WORD* base = loaded ? static_cast<const WORD*>(::LockResource(loaded)) : nullptr;
    // DLGTEMPLATEEX only (the resource compiler makes it from DIALOGEX).
    if (!base || base[0] != 1 || base[1] != 0xFFFF)
        return;
    DWORD style = base[6] | (static_cast<DWORD>(base[7]) << 16);
    WORD count = base[8];
    const WORD* p = base + 13;  // after dlgVer .. cy
    p = SkipSzOrOrd(SkipSzOrOrd(p));  // menu, class
    p = SkipSzOrOrd(p);                // title
    if (style & DS_SETFONT)
        p = SkipSzOrOrd(p + 3);  // point size, weight, italic + charset, typeface
    HWND child = ::GetWindow(dialog, GW_CHILD);
    for (WORD i = 0; i < count && child; ++i, child = ::GetWindow(child, GW_HWNDNEXT)) {
        p = AlignDword(p, base);
        p += 10;                 // helpID, exStyle, style (DWORDs), x, y, cx, cy
        p += 2;                  // id (DWORD)
        p = SkipSzOrOrd(p);      // class
        std::wstring text;
        p = SkipSzOrOrd(p, &text);
        WORD extra = *p++;
        p = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(p) + extra);
        if (!text.empty())
            ::SetWindowTextW(child, text.c_str());
    }
}
