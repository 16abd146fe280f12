#pragma once
// CStatusBarXP: a status bar whose panes have a flat one-pixel frame.
#include "StatusBar.h"

class CStatusBarXP : public CStatusBar {
    DECLARE_DYNAMIC(CStatusBarXP)
protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
