/*
 * Routes WM_CLOSE to the panel's empty OnClose handler.
 */
#include "DockedPanel.h"

#include "MsgMacros.h"

IMPLEMENT_DYNAMIC(CDockedPanel, CDialog)

BEGIN_MESSAGE_MAP(CDockedPanel, CDialog)
    ON_WM_CLOSE()  // void OnClose()
END_MESSAGE_MAP()
