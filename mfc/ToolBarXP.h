#pragma once
// CToolBarXP: a flat tool bar whose hot and checked buttons get the XP-look
// highlight.
#include "ToolBar.h"

class CToolBarXP : public CToolBar {
    DECLARE_DYNAMIC(CToolBarXP)
protected:
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
