/*
 * Routes WM_CLOSE to OnClose, so closing destroys window and object.
 */
#include "BarConnFull.h"

#include <MsgMacros.h>

BEGIN_MESSAGE_MAP(CBarConnFull, CDialog)
    ON_WM_CLOSE()  // void OnClose()
END_MESSAGE_MAP()
