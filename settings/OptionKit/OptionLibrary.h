#pragma once
// What the option dialog libraries share around their dialogs: the export's
// steps (language library, resource module, owner, modal run), texts of the
// resource module and the colour chooser.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class CDialog;
class CWnd;

// The export's steps: loads res\<languageId>\<baseName>Res.dll (0 means
// 1033) and takes dialogs and strings from it while it loaded, else from the
// library's own English resources; makes the dialog with the active window
// of the calling thread as its owner (so that window stays disabled while
// the dialog is open), runs it modally, frees the language library and puts
// the resource module back. 1 when the dialog closed with IDOK, else 0.
int RunOptionLibrary(int languageId, const char* baseName,
                     const std::function<std::unique_ptr<CDialog>(CWnd* owner)>& makeDialog);

// String `id` of the resource module (the language library while one is
// loaded), else of this library; "" when neither has it.
std::wstring LoadTextW(UINT id);
std::string LoadTextA(UINT id);
void SetWindowTextFromString(HWND window, UINT id);

// The dialogs of the layer are made by the ANSI dialog functions, which pass
// the template's texts through the ANSI code page (Chinese texts become "?"
// on most machines). This sets each child's text again from the template
// `templateId` of the resource module, as UTF-16. Call from OnInitDialog,
// before any child is added or moved in the z-order.
void ApplyTemplateTexts(HWND dialog, UINT templateId);

// The system colour chooser, owned by the top-level window of `anchor`,
// starting at `current`. true and the colour in *chosenOut on OK; false on
// Cancel (the caller keeps its colour).
bool PickColor(HWND anchor, COLORREF current, COLORREF* chosenOut);
