/*
 * Turns the items of popups of opted-in windows into owner-drawn items and draws them flat. A
 * window opts in through a window property; OnInitMenuPopup then tags each free item with an
 * ItemXP record whose address becomes the item data. The records are kept in a map keyed by menu
 * and position and in a set of known addresses. OnMeasureItem, OnDrawItem and OnMenuChar accept
 * only data found in that set, and read text and type back from the menu itself. A per-thread hook
 * subclasses each new popup menu window to paint a one-pixel frame.
 */
#include "MenuXP.h"
#include "ClientDC.h"
#include "Menu.h"
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

const char* const CMenuXP::kPropertyName = "XPWndProp_MenuXP";

namespace {

// What the kit knows of an item it made owner-drawn; the item data points here.
struct ItemXP {
    HMENU menu;
    UINT position;
};

// The map owns every record. Its key lets a reopened popup reuse the record made for the same
// slot, so the item data keeps the same address.
std::map<std::pair<HMENU, UINT>, std::unique_ptr<ItemXP>>& Items()
{
    static std::map<std::pair<HMENU, UINT>, std::unique_ptr<ItemXP>> items;
    return items;
}

std::set<const ItemXP*>& Known()
{
    static std::set<const ItemXP*> known;
    return known;
}

// Item data that is not the address of a live record is rejected without being dereferenced, so
// items belonging to other code pass through.
const ItemXP* FindItem(ULONG_PTR data)
{
    auto* item = reinterpret_cast<const ItemXP*>(data);
    return Known().count(item) ? item : nullptr;
}

// A destroyed menu's records leave both containers together, so Known never holds an address the
// map has freed.
void PurgeDeadMenus()
{
    for (auto it = Items().begin(); it != Items().end();) {
        if (::IsMenu(it->first.first)) {
            ++it;
        } else {
            Known().erase(it->second.get());
            it = Items().erase(it);
        }
    }
}

CString ItemText(const ItemXP* item)
{
    // Text past 511 characters is cut; if the query fails, the empty buffer yields an empty
    // string.
    char text[512] = "";
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof(text);
    ::GetMenuItemInfoA(item->menu, item->position, TRUE, &info);
    return CString(text);
}

bool IsSeparator(const ItemXP* item)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoA(item->menu, item->position, TRUE, &info);
    return (info.fType & MFT_SEPARATOR) != 0;
}

HFONT MenuFont()
{
    // Created on first use from the system's menu font, with the stock GUI font used if creation
    // fails.
    static HFONT font = [] {
        NONCLIENTMETRICSA metrics = {};
        metrics.cbSize = sizeof(metrics);
        ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        HFONT f = ::CreateFontIndirectA(&metrics.lfMenuFont);
        return f ? f : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    }();
    return font;
}

}  // namespace

void CMenuXP::SetXPLookNFeel(CWnd* wnd, BOOL on)
{
    if (wnd == nullptr || wnd->m_hWnd == nullptr)
        return;
    if (on)
        ::SetPropA(wnd->m_hWnd, kPropertyName, (HANDLE)1);
    else
        ::RemovePropA(wnd->m_hWnd, kPropertyName);
}

BOOL CMenuXP::GetXPLookNFeel(const CWnd* wnd)
{
    return wnd != nullptr && wnd->m_hWnd != nullptr && ::GetPropA(wnd->m_hWnd, kPropertyName) != nullptr;
}

void CMenuXP::UpdateMenuBar(CWnd* wnd)
{
    if (GetXPLookNFeel(wnd))
        ::DrawMenuBar(wnd->m_hWnd);
}

void CMenuXP::OnInitMenuPopup(CWnd* wnd, CMenu* popup, UINT, BOOL sysMenu)
{
    // System menus, missing popups and windows without the property are left to the system.
    if (sysMenu || popup == nullptr || !GetXPLookNFeel(wnd))
        return;
    // Dead menus are purged each time a popup opens, so the containers only hold records of menus
    // that still exist.
    PurgeDeadMenus();
    HMENU menu = popup->m_hMenu;
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        if (!::GetMenuItemInfoA(menu, (UINT)i, TRUE, &info))
            continue;
        // Items drawn by someone else, or carrying someone's data, stay theirs.
        bool ours = FindItem(info.dwItemData) != nullptr;
        // An item that is not already ours is skipped when it is owner-drawn, a bitmap, or carries
        // any item data; an item tagged on an earlier opening passes and is tagged again.
        if (!ours && ((info.fType & (MFT_OWNERDRAW | MFT_BITMAP)) || info.dwItemData != 0))
            continue;
        // operator[] makes an empty slot the first time this menu and position are seen; the
        // record is created once and then reused.
        auto& slot = Items()[{menu, (UINT)i}];
        if (!slot) {
            slot.reset(new ItemXP{menu, (UINT)i});
            Known().insert(slot.get());
        }
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        // Only the type flag and data change; the string stays in the item, where the measuring,
        // drawing and mnemonic code read it.
        info.fType |= MFT_OWNERDRAW;
        info.dwItemData = (ULONG_PTR)slot.get();
        ::SetMenuItemInfoA(menu, (UINT)i, TRUE, &info);
    }
}

BOOL CMenuXP::OnMeasureItem(MEASUREITEMSTRUCT* measure)
{
    if (measure == nullptr || measure->CtlType != ODT_MENU)
        return FALSE;
    const ItemXP* item = FindItem(measure->itemData);
    if (item == nullptr)
        return FALSE;
    if (IsSeparator(item)) {
        // Separators get a fixed 10 by 7 pixel cell.
        measure->itemWidth = 10;
        measure->itemHeight = 7;
        return TRUE;
    }
    CString text = ItemText(item);
    // The text is measured as one run of label and shortcut: "&Open\tCtrl+O" is measured as "Open
    // Ctrl+O".
    text.Remove('&');
    text.Replace('\t', ' ');
    // A screen DC with the same font that drawing uses, so measured and drawn widths agree.
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, MenuFont());
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    // Band, the 8-pixel gap OnDrawItem leaves before the text, the text and 24 pixels on the
    // right: a 60-pixel text gives 22+8+60+24 = 114.
    measure->itemWidth = (UINT)(kBandWidth + 8 + size.cx + 24);
    // At least 20 pixels: a 15-pixel line gives max(21, 20) = 21.
    measure->itemHeight = (UINT)std::max<LONG>(size.cy + 6, 20);
    return TRUE;
}

namespace {

bool IsRadioItem(const ItemXP* item)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoA(item->menu, item->position, TRUE, &info);
    return (info.fType & MFT_RADIOCHECK) != 0;
}

// The mark is drawn with lines, not as a glyph: the check glyph lives in the
// Marlett font, and text drawn without that font selected shows the letter
// 'a' in the band; not every system has Marlett at all.
void DrawCheckMark(CDC* dc, const CRect& box, bool radio, COLORREF color)
{
    CPoint c = box.CenterPoint();
    CPen pen(PS_SOLID, 1, color);
    CPen* oldPen = dc->SelectObject(&pen);
    if (radio) {
        CBrush brush(color);
        CBrush* oldBrush = dc->SelectObject(&brush);
        // A 6 by 6 dot, filled by the brush and outlined by the pen.
        dc->Ellipse(c.x - 3, c.y - 3, c.x + 3, c.y + 3);
        dc->SelectObject(oldBrush);
    } else {
        // Three rows thick: down to the right, then up to the right.
        for (int dy = 0; dy < 3; ++dy) {
            // With the centre at (10,10), the first pass runs (6,8) to (8,10) to (14,4); each
            // later pass is one row lower.
            const POINT tick[] = {{c.x - 4, c.y - 2 + dy}, {c.x - 2, c.y + dy}, {c.x + 4, c.y - 6 + dy}};
            dc->Polyline(tick, 3);
            dc->SetPixel(tick[2].x, tick[2].y, color);  // Polyline leaves out its last point
        }
    }
    dc->SelectObject(oldPen);
}

void DrawItemText(CDC* dc, const ItemXP* item, const CRect& textRect, UINT state, bool disabled)
{
    CString text = ItemText(item);
    CString shortcut;
    // Text after the first tab is the shortcut, drawn right-aligned in the same rectangle:
    // "Save\tCtrl+S" puts "Save" on the left and "Ctrl+S" on the right.
    int tab = text.Find('\t');
    if (tab >= 0) {
        shortcut = text.Mid(tab + 1);
        text = text.Left(tab);
    }
    HGDIOBJ oldFont = dc->SelectObject(MenuFont());
    int oldMode = dc->SetBkMode(TRANSPARENT);
    COLORREF oldColor = dc->SetTextColor(::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    CRect r(textRect);
    // When the system reports accelerators hidden, the mnemonic underline of the label is hidden
    // too.
    UINT hidePrefix = (state & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    dc->DrawText(text, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | hidePrefix);
    if (!shortcut.IsEmpty())
        dc->DrawText(shortcut, &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    // Font, mode and colour are restored, so the DC is left as it was received.
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

}  // namespace

BOOL CMenuXP::OnDrawItem(DRAWITEMSTRUCT* draw)
{
    if (draw == nullptr || draw->CtlType != ODT_MENU)
        return FALSE;
    const ItemXP* item = FindItem(draw->itemData);
    if (item == nullptr)
        return FALSE;
    CDC* dc = CDC::FromHandle(draw->hDC);
    CRect r(draw->rcItem);
    CRect band(r.left, r.top, r.left + kBandWidth, r.bottom);
    // The whole row gets the window colour first and the band second, so the band runs down every
    // row, separators included.
    dc->FillSolidRect(&r, ::GetSysColor(COLOR_WINDOW));
    dc->FillSolidRect(&band, kBandColor);
    if (IsSeparator(item)) {
        // A one-pixel line at half height, from 4 pixels right of the band to the row's right
        // edge.
        dc->FillSolidRect(band.right + 4, r.top + r.Height() / 2, r.right - band.right - 4, 1, ::GetSysColor(COLOR_BTNSHADOW));
        return TRUE;
    }
    bool disabled = (draw->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    // Disabled items get no highlight, even when selected.
    if ((draw->itemState & ODS_SELECTED) && !disabled) {
        dc->FillSolidRect(&r, kHighlightColor);
        dc->Draw3dRect(&r, kHighlightFrame, kHighlightFrame);
    }
    if (draw->itemState & ODS_CHECKED) {
        // Inset 3 pixels from the band's sides and 2 from the row's top and bottom: a 22-pixel
        // band gives a 16-pixel-wide box.
        CRect box(band.left + 3, r.top + 2, band.right - 3, r.bottom - 2);
        dc->Draw3dRect(&box, kHighlightFrame, kHighlightFrame);
        DrawCheckMark(dc, box, IsRadioItem(item), ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    }
    // The text starts 8 pixels past the band, the same gap OnMeasureItem counted.
    DrawItemText(dc, item, CRect(band.right + 8, r.top, r.right - 8, r.bottom), draw->itemState, disabled);
    return TRUE;
}

LRESULT CMenuXP::OnMenuChar(UINT ch, UINT, CMenu* menu)
{
    if (menu == nullptr || menu->m_hMenu == nullptr)
        return 0;
    HMENU hmenu = menu->m_hMenu;
    int count = ::GetMenuItemCount(hmenu);
    std::vector<int> matches;
    int current = -1;
    for (int i = 0; i < count; ++i) {
        // Only items that carry a record count, so an untagged menu returns 0 and the caller's
        // base handler decides.
        auto it = Items().find({hmenu, (UINT)i});
        if (it == Items().end())
            continue;
        if (::GetMenuState(hmenu, (UINT)i, MF_BYPOSITION) & MF_HILITE)
            current = i;
        CString text = ItemText(it->second.get());
        // A doubled "&&" is a literal ampersand and is skipped: in "R&&D &Tools" the mnemonic is
        // 'T'.
        int amp = text.Find('&');
        while (amp >= 0 && amp + 1 < text.GetLength() && text[amp + 1] == '&')
            amp = text.Find('&', amp + 2);
        // Each letter is passed to CharUpperA as a character value in the low word, which converts
        // that single character, so the match ignores case.
        if (amp >= 0 && amp + 1 < text.GetLength() &&
            ::CharUpperA((LPSTR)(UINT_PTR)(BYTE)text[amp + 1]) == ::CharUpperA((LPSTR)(UINT_PTR)(BYTE)ch))
            matches.push_back(i);
    }
    if (matches.empty())
        return 0;
    // One match runs its item at once; with several, repeated keys move the selection among them.
    if (matches.size() == 1)
        return MAKELRESULT(matches.front(), MNC_EXECUTE);
    // matches is ascending, so upper_bound gives the first match after the highlighted item,
    // wrapping to the first. With {1,4,6} and item 4 highlighted, 6 is selected; with 6
    // highlighted, 1 is. With nothing highlighted, current is -1 and 1 is selected.
    auto next = std::upper_bound(matches.begin(), matches.end(), current);
    return MAKELRESULT(next == matches.end() ? matches.front() : *next, MNC_SELECT);
}

// ---- the popup windows' flat border ----

namespace {
// Set by InitializeHook for the calling thread and cleared by UninitializeHook.
HHOOK g_menuHook = nullptr;
// The property under which each subclassed menu window keeps its previous window procedure.
const char kOldProc[] = "WbMenuXPOldProc";

void PaintFlatFrame(HWND hwnd)
{
    // The window DC covers the non-client area. The rectangle is moved to window-relative
    // coordinates, so the frame falls on the outermost pixels.
    HDC dc = ::GetWindowDC(hwnd);
    if (dc == nullptr)
        return;
    RECT r;
    ::GetWindowRect(hwnd, &r);
    ::OffsetRect(&r, -r.left, -r.top);
    HBRUSH frame = ::CreateSolidBrush(CMenuXP::kMenuFrame);
    ::FrameRect(dc, &r, frame);
    ::DeleteObject(frame);
    ::ReleaseDC(hwnd, dc);
}

LRESULT CALLBACK FlatMenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The previous procedure runs first, so the frame is painted over whatever it drew.
    auto old = (WNDPROC)::GetPropA(hwnd, kOldProc);
    LRESULT result = old ? ::CallWindowProcA(old, hwnd, message, wParam, lParam)
                         : ::DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCPAINT || message == WM_PAINT) {
        // A one-pixel dark frame over the system's border, on the outermost
        // pixels of the window. Some menu windows have no non-client area
        // and paint their border with the items in WM_PAINT (Wine's do), so
        // the frame goes on again after either.
        PaintFlatFrame(hwnd);
    } else if (message == WM_NCDESTROY && old != nullptr) {
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)old);
        ::RemovePropA(hwnd, kOldProc);
    }
    return result;
}

LRESULT CALLBACK MenuHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    auto* call = (CWPSTRUCT*)lParam;
    // A call-window-proc hook sees WM_CREATE before the window does, so the subclassing is in
    // place before the menu's first paint.
    if (code == HC_ACTION && call->message == WM_CREATE) {
        char name[16] = "";
        ::GetClassNameA(call->hwnd, name, sizeof(name));
        // "#32768" is the system class of popup menu windows. The property check keeps a window
        // from being subclassed twice, which would make FlatMenuProc call itself.
        if (strcmp(name, "#32768") == 0 && ::GetPropA(call->hwnd, kOldProc) == nullptr) {
            LONG_PTR old = ::SetWindowLongPtrA(call->hwnd, GWLP_WNDPROC, (LONG_PTR)FlatMenuProc);
            ::SetPropA(call->hwnd, kOldProc, (HANDLE)old);
        }
    }
    return ::CallNextHookEx(g_menuHook, code, wParam, lParam);
}
}  // namespace

void CWndMenuXP::InitializeHook()
{
    // A second call while hooked does nothing; the hook sees only messages sent to windows of the
    // calling thread.
    if (g_menuHook == nullptr)
        g_menuHook = ::SetWindowsHookExA(WH_CALLWNDPROC, MenuHookProc, nullptr, ::GetCurrentThreadId());
}

void CWndMenuXP::UninitializeHook()
{
    if (g_menuHook != nullptr)
        ::UnhookWindowsHookEx(g_menuHook);
    // The handle is cleared in every case, so a later InitializeHook installs a new hook.
    g_menuHook = nullptr;
}

BOOL CWndMenuXP::IsHooked() { return g_menuHook != nullptr; }
