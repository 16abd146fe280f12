#pragma once
// The six docking bars of the simulator shells. Each hosts one panel window
// that its panel library creates in the bar's WM_CREATE (ordinal 1, loaded
// from the program folder); the bar stretches the panel over its client
// area. A panel library that is missing or returns no window leaves its bar
// empty. CPanelBar holds what the six share; each class names its bar index.
#include "SizingControlBarCF.h"

class CPanelBar : public CSizingControlBarCF {
    DECLARE_DYNAMIC(CPanelBar)
public:
    explicit CPanelBar(int barIndex) : m_barIndex(barIndex) {}
    ~CPanelBar() override = default;

    int BarIndex() const { return m_barIndex; }
    // Create with the bar table's title string and bar id.
    BOOL CreateBar(CWnd* frame);

protected:
    // The panel library's creation call; the panel window or null.
    virtual HWND CreatePanel(HWND frame);
    // What the panel receives once it exists (the bar's start data).
    virtual void SendStartData(HWND panel);

    afx_msg int OnCreate(LPCREATESTRUCT cs);  // WM_CREATE
    DECLARE_MESSAGE_MAP()

private:
    const int m_barIndex;
};

class CCodeBar : public CPanelBar {
public:
    CCodeBar();
};
class CSidePanel : public CPanelBar {
public:
    CSidePanel();
};
class CTaskStrip : public CPanelBar {
public:
    CTaskStrip();
};
class CMsgBar : public CPanelBar {
public:
    CMsgBar();
};
class CLinkStrip : public CPanelBar {
public:
    CLinkStrip();
};
// Created only by the robot-group shell.
class CGroupBar : public CPanelBar {
public:
    CGroupBar();

protected:
    void SendStartData(HWND panel) override;
};

// The panel library file of a bar index ("SidePanel.dll"), or null.
const char* PanelLibraryFile(int barIndex);
