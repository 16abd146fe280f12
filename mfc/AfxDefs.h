#pragma once
// Basic definitions of the MFC-like layer: handler marker, control bar style
// bits, the layer's private window messages and command codes.
#include <windows.h>
#include <commctrl.h>
#include "afxres.h"

#ifndef afx_msg
#define afx_msg  // marks a message-map handler
#endif

#ifndef AFXAPI
#define AFXAPI
#endif

// POSITION: an opaque place in a collection.
struct __POSITION {};
typedef __POSITION* POSITION;

// Control bar styles (CControlBar::m_dwStyle, passed in the window style).
#define CBRS_ALIGN_LEFT    0x1000L
#define CBRS_ALIGN_TOP     0x2000L
#define CBRS_ALIGN_RIGHT   0x4000L
#define CBRS_ALIGN_BOTTOM  0x8000L
#define CBRS_ALIGN_ANY     0xF000L
#define CBRS_BORDER_LEFT   0x0100L
#define CBRS_BORDER_TOP    0x0200L
#define CBRS_BORDER_RIGHT  0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY    0x0F00L
#define CBRS_TOOLTIPS      0x0010L
#define CBRS_FLYBY         0x0020L
#define CBRS_FLOAT_MULTI   0x0040L
#define CBRS_BORDER_3D     0x0080L
#define CBRS_HIDE_INPLACE  0x0008L
#define CBRS_SIZE_DYNAMIC  0x0004L
#define CBRS_SIZE_FIXED    0x0002L
#define CBRS_FLOATING      0x0001L
#define CBRS_GRIPPER       0x00400000L
#define CBRS_ORIENT_HORZ   (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT   (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY    (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL           0x0040FFFFL
#define CBRS_NOALIGN       0x00000000L
#define CBRS_LEFT          (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP           (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT         (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM        (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Tool bar button styles (CToolBar::SetButtonInfo / GetButtonStyle).
#define TBBS_BUTTON     MAKELONG(TBSTYLE_BUTTON, 0)
#define TBBS_SEPARATOR  MAKELONG(TBSTYLE_SEP, 0)
#define TBBS_CHECKBOX   MAKELONG(TBSTYLE_CHECK, 0)
#define TBBS_GROUP      MAKELONG(TBSTYLE_GROUP, 0)
#define TBBS_CHECKGROUP MAKELONG(TBSTYLE_CHECKGROUP, 0)
#define TBBS_DROPDOWN   MAKELONG(TBSTYLE_DROPDOWN, 0)
#define TBBS_AUTOSIZE   MAKELONG(TBSTYLE_AUTOSIZE, 0)
#define TBBS_CHECKED    MAKELONG(0, TBSTATE_CHECKED)
#define TBBS_PRESSED    MAKELONG(0, TBSTATE_PRESSED)
#define TBBS_DISABLED   MAKELONG(0, TBSTATE_ENABLED)  // inverted: set when not enabled
#define TBBS_INDETERMINATE MAKELONG(0, TBSTATE_INDETERMINATE)
#define TBBS_HIDDEN     MAKELONG(0, TBSTATE_HIDDEN)
#define TBBS_WRAPPED    MAKELONG(0, TBSTATE_WRAP)

// Status bar pane styles (CStatusBar::SetPaneInfo).
#define SBPS_NORMAL     0x0000
#define SBPS_NOBORDERS  SBT_NOBORDERS
#define SBPS_POPOUT     SBT_POPOUT
#define SBPS_OWNERDRAW  SBT_OWNERDRAW
#define SBPS_DISABLED   0x04000000
#define SBPS_STRETCH    0x08000000

// Private messages of the layer (the numbers MFC uses for the same purpose).
#define WM_SIZEPARENT        0x0361  // lParam = AFX_SIZEPARENTPARAMS*
#define WM_SETMESSAGESTRING  0x0362  // wParam = string id or 0, lParam = text
#define WM_IDLEUPDATECMDUI   0x0363  // wParam = disable items without handler
#define WM_INITIALUPDATE     0x0364
#define WM_REFLECT_BASE      0xBC00  // a child's own copy of its notification
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR          0x0019  // all WM_CTLCOLORxxx, by control kind
#endif

// Command codes of CCmdTarget::OnCmdMsg.
#define CN_COMMAND            0
#define CN_UPDATE_COMMAND_UI  ((UINT)(-1))

// RepositionBars modes.
enum { reposDefault = 0, reposQuery = 1, reposExtra = 2 };

// Parameters of WM_SIZEPARENT: each bar takes its part of `rect`.
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

// CalcDynamicLayout modes.
#define LM_STRETCH   0x01
#define LM_HORZ      0x02
#define LM_MRUWIDTH  0x04
#define LM_HORZDOCK  0x08
#define LM_VERTDOCK  0x10
#define LM_LENGTHY   0x20
#define LM_COMMIT    0x40

// Frame window style bit: the document title is added to the caption.
#define FWS_ADDTOTITLE 0x00008000L

// Default view window style.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)
