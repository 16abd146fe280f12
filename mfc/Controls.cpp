// Run-time classes of the control wrappers (their members are inline).
#include "Button.h"
#include "ComboBox.h"
#include "Edit.h"
#include "ListCtrl.h"
#include "Static.h"
#include "ToolTipCtrl.h"
#include "TreeCtrl.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
