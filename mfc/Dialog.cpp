/*
 * Runs dialogs from DIALOG templates while all message handling stays in CWnd's window procedure;
 * the system dialog procedure only answers WM_INITDIALOG. Every creation path goes through
 * CreateFromTemplate. It brackets creation with AfxHookWindowCreate and AfxUnhookWindowCreate,
 * then subclasses the window if m_hWnd did not get it. DoModal disables the top-level owner and
 * spins RunModalLoop until EndDialog clears m_bInModalLoop. It then hides and destroys the window
 * and returns m_nModalResult. The DDX functions copy in the direction CDataExchange gives, and
 * UpdateData reports whether any exchange failed.
 */
#include "Dialog.h"
#include "ModuleState.h"
#include "MsgMacros.h"
#include "WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {
// The layer's dialogs keep all their processing in the window procedure;
// the dialog procedure only keeps the system's defaults.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT message, WPARAM, LPARAM)
{
    // Returning TRUE for WM_INITDIALOG lets the system set the default focus. Every other message
    // reports unhandled, so the default dialog handling runs.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

const DLGTEMPLATE* LoadTemplate(const char* name, HINSTANCE* moduleOut)
{
    // The module found here is passed back through moduleOut even when the template is not found.
    HINSTANCE module = AfxFindResourceHandle(name, (LPCSTR)RT_DIALOG);
    HRSRC found = ::FindResourceA(module, name, (LPCSTR)RT_DIALOG);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    *moduleOut = module;
    return loaded ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
}
}  // namespace

// An integer id also serves as the help id; a template name leaves m_nIDHelp at 0.
CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_nIDHelp(templateId), m_pParentWnd(parent)
{
}

CDialog::CDialog(const char* templateName, CWnd* parent)
    : m_lpszTemplateName(templateName), m_pParentWnd(parent)
{
}

CDialog::~CDialog()
{
    // Only a window still mapped to this object is destroyed, and it is unsubclassed before
    // DestroyWindow receives it.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(UnsubclassWindow());
}

BOOL CDialog::CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, HINSTANCE module, HWND parent)
{
    if (dialogTemplate == nullptr)
        return FALSE;
    // MAKEINTRESOURCE(32770) names the system dialog class "#32770", which the same string test in
    // PreTranslateMessage recognises.
    AfxHookWindowCreate(this, MAKEINTRESOURCE(32770));
    HWND hwnd = ::CreateDialogIndirectParamA(module, dialogTemplate, parent, AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    if (hwnd == nullptr)
        return FALSE;
    if (m_hWnd != hwnd)  // a template of a custom class: attach afterwards
        SubclassWindow(hwnd);
    return TRUE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (m_nIDHelp == 0)
        m_nIDHelp = templateId;
    return Create(MAKEINTRESOURCE(templateId), parent);
}

BOOL CDialog::Create(const char* templateName, CWnd* parent)
{
    m_lpszTemplateName = templateName;
    if (parent != nullptr)
        m_pParentWnd = parent;
    HINSTANCE module = nullptr;
    const DLGTEMPLATE* dialogTemplate = LoadTemplate(templateName, &module);
    HWND parentHwnd = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    // When neither the argument nor m_pParentWnd supplies a window, a modeless dialog is owned by
    // the main window if one exists.
    if (parentHwnd == nullptr && AfxGetMainWnd() != nullptr)
        parentHwnd = AfxGetMainWnd()->m_hWnd;
    return CreateFromTemplate(dialogTemplate, module, parentHwnd);
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent)
{
    if (parent != nullptr)
        m_pParentWnd = parent;
    return CreateFromTemplate(dialogTemplate, AfxGetResourceHandle(),
                              m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE module = nullptr;
    const DLGTEMPLATE* dialogTemplate = LoadTemplate(m_lpszTemplateName, &module);
    if (dialogTemplate == nullptr)
        return -1;
    // The owner is the top-level window of the parent, else of this module's
    // main window; without either the dialog has no owner.
    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND owner = parent ? parent->m_hWnd : nullptr;
    // Climbs from a child to its top-level ancestor. For example, a button inside a panel inside a
    // frame yields the frame.
    while (owner != nullptr && (::GetWindowLongPtrA(owner, GWL_STYLE) & WS_CHILD))
        owner = ::GetParent(owner);
    // True only when this call does the disabling, so an owner that was already disabled stays
    // disabled afterwards.
    bool disabledOwner = owner != nullptr && ::IsWindowEnabled(owner);
    if (disabledOwner)
        ::EnableWindow(owner, FALSE);
    // Reset before creation, so a failed creation, or a loop ended without EndDialog, returns -1.
    m_nModalResult = -1;
    m_bInModalLoop = true;
    if (CreateFromTemplate(dialogTemplate, module, owner)) {
        if (m_bInModalLoop) {  // OnInitDialog may have ended it already
            ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
            RunModalLoop();
        }
    }
    // Cleared again because the loop can also end on WM_QUIT or on the window vanishing while the
    // flag is still set.
    m_bInModalLoop = false;
    // The owner is re-enabled before the dialog is hidden and destroyed, so the system has an
    // enabled window to activate.
    if (disabledOwner)
        ::EnableWindow(owner, TRUE);
    if (m_hWnd != nullptr) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        if (owner != nullptr && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(owner);
        DestroyWindow();
    }
    return m_nModalResult;
}

void CDialog::RunModalLoop()
{
    MSG msg;
    while (m_bInModalLoop) {
        // GetMessage returns 0 only for WM_QUIT, whose exit code is in wParam.
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            // Keep the quit for the loop that owns it.
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        CWinApp* app = AfxGetApp();
        BOOL consumed = app ? app->PreTranslateMessage(&msg)
                            : (AfxWalkPreTranslateTree(m_hWnd, &msg) || AfxPreTranslateForeignDialog(&msg));
        if (!consumed) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (m_hWnd == nullptr)  // destroyed from outside (its owner went)
            break;
    }
}

void CDialog::EndDialog(int result)
{
    // If EndDialog runs during OnInitDialog, the flag is already false when DoModal checks it, so
    // the window is never shown.
    if (m_bInModalLoop) {
        m_nModalResult = result;
        m_bInModalLoop = false;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wake the loop
    } else if (m_hWnd != nullptr) {
        // A modeless dialog is only hidden, as the system does.
        ::EndDialog(m_hWnd, result);
    }
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The result of OnInitDialog becomes the message result, and CWnd's handling is skipped for
    // WM_INITDIALOG.
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Only keyboard and mouse messages go to IsDialogMessage.
    bool input = (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ||
                 (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
    if (!input || m_hWnd == nullptr)
        return FALSE;
    // A child dialog inside another dialog navigates as part of the outer one.
    if ((GetStyle() & WS_CHILD) && ::GetParent(m_hWnd) != nullptr) {
        char name[16] = "";
        ::GetClassNameA(::GetParent(m_hWnd), name, sizeof(name));
        if (strcmp(name, "#32770") == 0)
            return FALSE;
    }
    // IsDialogMessage handles Tab, arrows, Enter and Esc, and returns nonzero when it consumed the
    // message.
    return ::IsDialogMessageA(m_hWnd, msg);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed exchange keeps the dialog open.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.m_hWnd == nullptr)
        control.SubclassDlgItem((UINT)id, dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    if (dx->m_bSaveAndValidate)
        dx->m_pDlgWnd->GetDlgItemText(id, value);
    else
        dx->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    if (!dx->m_bSaveAndValidate) {
        dx->m_pDlgWnd->SetDlgItemInt(id, (UINT)value, TRUE);
        return;
    }
    BOOL ok = FALSE;
    int read = (int)dx->m_pDlgWnd->GetDlgItemInt(id, &ok, TRUE);
    // On unreadable text the member keeps its old value and the pass is marked failed, making
    // UpdateData return FALSE. Later DDX calls in the same pass still run.
    if (ok)
        value = read;
    else
        dx->m_bFailed = true;
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    // Reads BST_UNCHECKED as 0, BST_CHECKED as 1 and BST_INDETERMINATE as 2; writing passes the
    // int as the state.
    if (dx->m_bSaveAndValidate)
        value = (int)dx->m_pDlgWnd->IsDlgButtonChecked(id);
    else
        dx->m_pDlgWnd->CheckDlgButton(id, (UINT)value);
}
