#pragma once
// The XP-look menu kit: flat owner-drawn popup menus for windows that carry
// the "XPWndProp_MenuXP" property.
//
// A window switches the look on with CMenuXP::SetXPLookNFeel; its
// WM_INITMENUPOPUP handler calls CMenuXP::OnInitMenuPopup, which turns the
// popup's items into owner-drawn ones (ids, texts and states stay as they
// are: the text is still the item's own string); WM_MEASUREITEM,
// WM_DRAWITEM and WM_MENUCHAR go to the kit first (ON_MENUXP_MESSAGES does
// all of it). CWndMenuXP's thread hook gives the popup windows a flat
// border. Menu bars stay system-drawn.
#include "Wnd.h"

class CMenuXP {
public:
    static const char* const kPropertyName;  // "XPWndProp_MenuXP"

    // The look: a band on the left of every item where check marks go, the
    // selected item filled and framed; the rest in system colours (window
    // background, menu text, grey text, button shadow for separators).
    static constexpr int kBandWidth = 22;
    static constexpr COLORREF kBandColor = RGB(219, 216, 209);
    static constexpr COLORREF kHighlightColor = RGB(182, 189, 210);
    static constexpr COLORREF kHighlightFrame = RGB(10, 36, 106);  // also the check box
    static constexpr COLORREF kMenuFrame = RGB(102, 102, 102);     // the popup window's border

    static void SetXPLookNFeel(CWnd* wnd, BOOL on = TRUE);
    static BOOL GetXPLookNFeel(const CWnd* wnd);
    // Redraws the menu bar of a window that has the look.
    static void UpdateMenuBar(CWnd* wnd);
    static void OnInitMenuPopup(CWnd* wnd, CMenu* popup, UINT index, BOOL sysMenu);
    // TRUE when the item was one of the kit's and has been handled.
    static BOOL OnMeasureItem(MEASUREITEMSTRUCT* measure);
    static BOOL OnDrawItem(DRAWITEMSTRUCT* draw);
    // MNC_EXECUTE/MNC_SELECT result for the item whose '&' letter is `ch`;
    // 0 when the menu is not the kit's or no item has that letter.
    static LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu);
};

// The thread hook that gives popup menu windows a flat border.
class CWndMenuXP {
public:
    static void InitializeHook();
    static void UninitializeHook();
    static BOOL IsHooked();
};

// In a window class: DECLARE_MENUXP() in the declaration,
// IMPLEMENT_MENUXP(theClass, baseClass) in the .cpp and ON_MENUXP_MESSAGES()
// in its message map.
#define DECLARE_MENUXP()                                                              \
protected:                                                                            \
    afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);             \
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT measure);               \
    afx_msg void OnDrawItem(int idCtl, LPDRAWITEMSTRUCT draw);                        \
    afx_msg LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu);

#define IMPLEMENT_MENUXP(theClass, baseClass)                                          \
    void theClass::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu)             \
    {                                                                                  \
        baseClass::OnInitMenuPopup(popup, index, sysMenu);                             \
        CMenuXP::OnInitMenuPopup(this, popup, index, sysMenu);                         \
    }                                                                                  \
    void theClass::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT measure)               \
    {                                                                                  \
        if (!CMenuXP::OnMeasureItem(measure))                                          \
            baseClass::OnMeasureItem(idCtl, measure);                                  \
    }                                                                                  \
    void theClass::OnDrawItem(int idCtl, LPDRAWITEMSTRUCT draw)                        \
    {                                                                                  \
        if (!CMenuXP::OnDrawItem(draw))                                                \
            baseClass::OnDrawItem(idCtl, draw);                                        \
    }                                                                                  \
    LRESULT theClass::OnMenuChar(UINT ch, UINT flags, CMenu* menu)                     \
    {                                                                                  \
        LRESULT result = CMenuXP::OnMenuChar(ch, flags, menu);                         \
        return result != 0 ? result : baseClass::OnMenuChar(ch, flags, menu);          \
    }

#define ON_MENUXP_MESSAGES() ON_WM_INITMENUPOPUP() ON_WM_MEASUREITEM() ON_WM_DRAWITEM() ON_WM_MENUCHAR()
