// ProgramPad.dll: the program editor panel library. Its one export,
// CreateProgramPad (ordinal 1, no name), creates the panel in the host's
// code bar.
#include <Afx.h>

#include "AppMessageBox.h"
#include "AppMessages.h"
#include "CodeEdtDlg.h"

extern "C" HWND CreateProgramPad(HWND parent, HWND notifyWnd, int notifyMsg, LANGID language)
{
    // Boxes of the MFC layer in this library go where the workbench's do.
    AfxSetMessageBoxFunction(AppMessageBox);
    return CCodeEdtDlg::CreatePanel(parent, notifyWnd, notifyMsg, language);
}

static_assert(sizeof(CreateProgramPadFn) == sizeof(&CreateProgramPad), "CreateProgramPad type");
