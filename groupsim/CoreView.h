#pragma once
// CCoreView: the robot-group shell's main view, an empty client area beside
// the Robot Group bar. It keeps no data and paints nothing.
#include "View.h"

class CCoreView : public CView {
    DECLARE_DYNCREATE(CCoreView)
public:
    CCoreView() = default;
    ~CCoreView() override = default;

    // A sunken client edge and no border, in a class of its own (double
    // clicks, redrawn on size, arrow cursor, window colour).
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnDraw(CDC* dc) override;
};
