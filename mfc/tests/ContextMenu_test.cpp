// The owner-drawn context menu and its font holder: item sizes from the
// measuring DC, what each kind of item draws, and a real popup tracked by
// the menu loop with the owner window routing the owner-draw messages.
#include <Afx.h>
#include <ContextMenu.h>
#include <MenuFont.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

// Five distinct colours, so every pixel read back can be traced to one role in the drawing.
constexpr COLORREF kText = RGB(0, 0, 128);
constexpr COLORREF kBackground = RGB(250, 250, 240);
constexpr COLORREF kTitleText = RGB(128, 0, 0);
constexpr COLORREF kHighlight = RGB(0xAD, 0xB9, 0xD8);
constexpr COLORREF kFrame = RGB(20, 120, 20);

// A 32-bit DIB section to draw into, so that what is read back is what was
// drawn.
struct Canvas {
    // A DC made from null is compatible with the screen. The negative height in the header makes
    // the DIB top-down, so y = 0 is the top row. Pixels nothing draws stay black.
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    Canvas(int width, int height)
    {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
        void* bits = nullptr;
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = ::SelectObject(dc, bitmap);
        CDC::FromHandle(dc)->FillSolidRect(0, 0, width, height, RGB(0, 0, 0));
    }
    ~Canvas()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    COLORREF At(int x, int y) const { return ::GetPixel(dc, x, y); }
    // Counts only exact matches, so lighter anti-aliased edges are left out. The right and bottom
    // edges of the area are exclusive.
    int Count(const RECT& area, COLORREF colour) const
    {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += At(x, y) == colour;
        return n;
    }
};

// The menu and its font as both panels build them: Arial 8 points.
struct MenuFixture {
    // The screen DC is the measuring DC. It is set before any item is appended, because an item
    // appended without one is not measured. The font is selected into it so Extent measures what
    // the menu measures. The destructor puts back the old font before the members are destroyed.
    CClientDC screen{nullptr};
    CMenuFont font;
    CContextMenu menu;
    HGDIOBJ oldFont = nullptr;
    MenuFixture()
    {
        menu.CreatePopupMenu();
        menu.m_pMeasureDC = &screen;
        font.Create(::GetDesktopWindow(), &screen, 8, 0, 0, "Arial");
        oldFont = ::SelectObject(screen.m_hDC, font.GetFont()->m_hObject);
        menu.SetMenuFont(font.GetFont());
        menu.SetColors(kText, kBackground, kTitleText, kHighlight, kFrame);
    }
    ~MenuFixture() { ::SelectObject(screen.m_hDC, oldFont); }
    CSize Extent(const char* text) { return screen.GetTextExtent(text, (int)strlen(text)); }
    // No item data is passed, so the result depends only on the id.
    MEASUREITEMSTRUCT Measure(UINT id)
    {
        MEASUREITEMSTRUCT m = {ODT_MENU, 0, id, 0, 0, 0};
        menu.MeasureItem(&m);
        return m;
    }
    // Passes each item's own data, fetched by position, as the system would. hwndItem carries the
    // menu handle, as it does for real menu draws.
    void Draw(Canvas& canvas, UINT id, UINT position, UINT state, RECT rect)
    {
        MENUITEMINFOA info = {sizeof(info), MIIM_DATA};
        ::GetMenuItemInfoA(menu.m_hMenu, position, TRUE, &info);
        DRAWITEMSTRUCT d = {};
        d.CtlType = ODT_MENU;
        d.itemID = id;
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = state;
        d.hwndItem = (HWND)menu.m_hMenu;
        d.hDC = canvas.dc;
        d.rcItem = rect;
        d.itemData = info.dwItemData;
        menu.DrawItem(&d);
    }
};

// 8 points become -MulDiv(8, dpi, 72) pixels, a character height. At 96 dpi that is 8 × 96 / 72 =
// 10.67, rounded to 11. With no window the height is a positive cell height at 90 dpi: 8 × 90 / 72
// = 10.
TEST(MenuFont, EightPointArialOnTheScreenAndWithoutAWindow)
{
    CClientDC screen(nullptr);
    CMenuFont font;
    ASSERT_TRUE(font.Create(::GetDesktopWindow(), &screen, 8, 0, 0, "Arial"));
    const int dpi = ::GetDeviceCaps(screen.m_hDC, LOGPIXELSY);
    EXPECT_EQ(font.GetLogFont().lfHeight, -::MulDiv(8, dpi, 72));
    if (dpi == 96) {
        EXPECT_EQ(font.GetLogFont().lfHeight, -11);
    }
    EXPECT_EQ(font.GetLogFont().lfWeight, FW_DONTCARE);
    EXPECT_EQ(font.GetLogFont().lfCharSet, DEFAULT_CHARSET);
    EXPECT_STREQ(font.GetLogFont().lfFaceName, "Arial");

    // No window: a positive cell height at 90 pixels an inch; bold, italic.
    ASSERT_TRUE(font.Create(nullptr, &screen, 8, 1, 1, "Arial"));
    EXPECT_EQ(font.GetLogFont().lfHeight, 10);
    EXPECT_EQ(font.GetLogFont().lfWeight, FW_BOLD);
    EXPECT_EQ(font.GetLogFont().lfItalic, 1);

    // A face name longer than LOGFONT holds is cut, not overrun.
    std::string longName(80, 'F');
    ASSERT_TRUE(font.Create(nullptr, &screen, 8, 0, 0, longName.c_str()));
    // LF_FACESIZE counts the terminator, so at most 31 characters stay.
    EXPECT_EQ(strlen(font.GetLogFont().lfFaceName), (size_t)LF_FACESIZE - 1);

    font.Release();
    EXPECT_EQ(font.GetFont()->m_hObject, nullptr);
    font.Release();  // twice: nothing
}

// Item order: title, separator, "insert", separator. Measure(0) reads a separator, because
// separators have id 0. The title is 8 pixels taller than its text.
TEST(ContextMenu, EveryItemTakesTheWidestTextAndSeparatorsAreSixHigh)
{
    MenuFixture f;
    f.menu.AppendItem(CContextMenu::kTitleFlags, CContextMenu::kTitleId, "Robot Arm");
    f.menu.AppendItem(CContextMenu::kSeparatorFlags, 0, "");
    f.menu.AppendItem(0, 1001, "insert");
    f.menu.AppendItem(CContextMenu::kSeparatorFlags, 0, "");
    const CSize title = f.Extent("Robot Arm");
    EXPECT_EQ(f.Measure(CContextMenu::kTitleId).itemWidth, (UINT)title.cx);
    EXPECT_EQ(f.Measure(CContextMenu::kTitleId).itemHeight, (UINT)title.cy + 8);
    EXPECT_EQ(f.Measure(1001).itemWidth, (UINT)title.cx);
    EXPECT_EQ(f.Measure(0).itemHeight, 6u);

    // A longer text appended later widens the items appended before it.
    const char* longer = "remove all break points here";
    f.menu.AppendItem(0, 1002, longer);
    EXPECT_EQ(f.Measure(CContextMenu::kTitleId).itemWidth, (UINT)f.Extent(longer).cx);
    EXPECT_EQ(f.Measure(1001).itemWidth, (UINT)f.Extent(longer).cx);

    // Items carry their own copy of the text as item data.
    MENUITEMINFOA info = {sizeof(info), MIIM_DATA | MIIM_FTYPE};
    // Position 2 is "insert", which is appended as an owner-drawn item. Its data points to a
    // CString owned by the menu.
    ASSERT_TRUE(::GetMenuItemInfoA(f.menu.m_hMenu, 2, TRUE, &info));
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    ASSERT_NE(info.dwItemData, 0u);
    EXPECT_STREQ((const char*)*reinterpret_cast<const CString*>(info.dwItemData), "insert");
}

// Without a measuring DC the item is still appended, but the shared width stays 0.
TEST(ContextMenu, AnItemAppendedWithoutMeasuringDcIsNotMeasured)
{
    CContextMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendItem(0, 1001, "insert");
    EXPECT_EQ(menu.GetItemWidth(), 0);
    EXPECT_EQ(::GetMenuItemCount(menu.m_hMenu), 1);
}

TEST(ContextMenu, DrawsTitleSeparatorAndPlainAndSelectedItems)
{
    MenuFixture f;
    f.menu.AppendItem(CContextMenu::kTitleFlags, CContextMenu::kTitleId, "Code Editor");
    f.menu.AppendItem(CContextMenu::kSeparatorFlags, 0, "");
    f.menu.AppendItem(0, 1001, "insert");
    const RECT item = {0, 0, 120, 20};

    Canvas title(120, 20);
    f.Draw(title, CContextMenu::kTitleId, 0, 0, item);
    EXPECT_EQ(title.At(1, 1), kHighlight);
    EXPECT_EQ(title.At(118, 18), kHighlight);
    EXPECT_GT(title.Count(item, kTitleText), 0) << "title text in its own colour";
    EXPECT_EQ(title.Count(item, kText), 0);
    // Centred: as much room left of the text as right of it, within a pixel.
    int left = 120, right = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x)
            if (title.At(x, y) != kHighlight) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_LE(std::abs(left - (119 - right)), 2) << left << " " << right;

    // The separator line is rows 2 and 3 of the 6 rows, inset 4 pixels from each side: x = 4 to x
    // = 115 on a 120-pixel item.
    Canvas separator(120, 6);
    f.Draw(separator, 0, 1, 0, RECT{0, 0, 120, 6});
    EXPECT_EQ(separator.At(60, 0), kBackground);
    EXPECT_EQ(separator.At(60, 1), kBackground);
    EXPECT_EQ(separator.At(60, 2), kFrame);
    EXPECT_EQ(separator.At(60, 3), kFrame);
    EXPECT_EQ(separator.At(60, 4), kBackground);
    EXPECT_EQ(separator.At(3, 3), kBackground);
    EXPECT_EQ(separator.At(4, 3), kFrame);
    EXPECT_EQ(separator.At(115, 3), kFrame);
    EXPECT_EQ(separator.At(116, 3), kBackground);

    Canvas plain(120, 20);
    f.Draw(plain, 1001, 2, 0, item);
    EXPECT_EQ(plain.At(2, 2), kBackground);
    EXPECT_EQ(plain.Count(item, kHighlight), 0);
    EXPECT_EQ(plain.Count(item, kFrame), 0);
    EXPECT_GT(plain.Count(item, kText), 0);
    EXPECT_EQ(plain.Count(RECT{0, 0, 8, 20}, kText), 0) << "text starts 8 pixels in";

    // Selected: a 1-pixel frame 2 pixels inside, highlight within, the
    // text still in the text colour.
    Canvas selected(120, 20);
    // The frame lies on x = 2 and x = 117 and on y = 2 and y = 17, so it surrounds the item
    // deflated by 2, with the highlight from 3 inward.
    f.Draw(selected, 1001, 2, ODS_SELECTED, item);
    EXPECT_EQ(selected.At(1, 10), kBackground);
    EXPECT_EQ(selected.At(2, 10), kFrame);
    EXPECT_EQ(selected.At(117, 10), kFrame);
    EXPECT_EQ(selected.At(60, 2), kFrame);
    EXPECT_EQ(selected.At(60, 17), kFrame);
    EXPECT_EQ(selected.At(118, 10), kBackground);
    EXPECT_EQ(selected.At(3, 3), kHighlight);
    EXPECT_EQ(selected.At(116, 16), kHighlight);
    EXPECT_GT(selected.Count(item, kText), 0);

    // Only whole draws and selection changes draw.
    Canvas focus(120, 20);
    MENUITEMINFOA info = {sizeof(info), MIIM_DATA};
    ::GetMenuItemInfoA(f.menu.m_hMenu, 2, TRUE, &info);
    DRAWITEMSTRUCT d = {ODT_MENU, 0, 1001, ODA_FOCUS, 0, (HWND)f.menu.m_hMenu, focus.dc, item,
                        info.dwItemData};
    f.menu.DrawItem(&d);
    EXPECT_EQ(focus.At(2, 2), RGB(0, 0, 0));
}

// ---- a popup tracked by the menu loop ----
class COwnerWnd : public CWnd {
public:
    // A plain CWnd with no handlers of its own: the popup's owner-draw messages reach the menu
    // object through the layer's handling in its window procedure.
    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "menu owner", WS_POPUP | WS_VISIBLE, 100, 100,
                        300, 200, nullptr, nullptr);
    }
};

// Counts calls and then draws as usual, so the test can tell that the menu loop reached this
// object through its owner.
class CCountingMenu : public CContextMenu {
public:
    int measured = 0, drawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT m) override
    {
        ++measured;
        CContextMenu::MeasureItem(m);
    }
    void DrawItem(LPDRAWITEMSTRUCT d) override
    {
        ++drawn;
        CContextMenu::DrawItem(d);
    }
};

// Shared between the test and the timer callback. It is reset before each tracking.
struct Tracking {
    HWND owner = nullptr;
    int ticks = 0;
    int step = 0;
    bool shown = false;
};
Tracking g_tracking;

// The menu loop of TrackPopupMenu dispatches this thread timer. Nothing is sent until the popup
// window exists. After about 100 ticks of 30 ms the menu is closed so the test cannot hang. Step 0
// posts Up, step 1 posts Return, and later ticks only count.
void CALLBACK TrackTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (++g_tracking.ticks > 100) {
        ::EndMenu();  // never hang on a popup that did not behave
        return;
    }
    if (wbtest::FindThreadMenuWindow() == nullptr)
        return;
    g_tracking.shown = true;
    // Key up from no selection goes to the last item, "Copy".
    if (g_tracking.step == 0)
        ::PostMessageA(g_tracking.owner, WM_KEYDOWN, VK_UP, 0);
    else if (g_tracking.step == 1)
        ::PostMessageA(g_tracking.owner, WM_KEYDOWN, VK_RETURN, 0);
    ++g_tracking.step;
}

// The font is selected into the owner's DC while items are appended, so they are measured in it,
// and the old font is restored before tracking. TPM_RETURNCMD makes TrackPopupMenu return the
// chosen id, 1014 for "Copy", instead of sending WM_COMMAND. Five items each measured and drawn at
// least once give the two lower bounds.
TEST(ContextMenu, TrackedPopupIsMeasuredAndDrawnThroughItsOwner)
{
    COwnerWnd owner;
    ASSERT_TRUE(owner.Make());
    UINT chosen = 0;
    int measured = 0, drawn = 0;
    {
        CClientDC dc(&owner);
        CMenuFont font;
        CCountingMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.m_pMeasureDC = &dc;
        ASSERT_TRUE(font.Create(owner.m_hWnd, &dc, 8, 0, 0, "Arial"));
        HGDIOBJ old = ::SelectObject(dc.m_hDC, font.GetFont()->m_hObject);
        menu.SetMenuFont(font.GetFont())
            .SetColors(kText, kBackground, kTitleText, kHighlight, kFrame)
            .AppendItem(CContextMenu::kTitleFlags, CContextMenu::kTitleId, "Code Editor")
            .AppendItem(CContextMenu::kSeparatorFlags, 0, "")
            .AppendItem(0, 1001, "insert")
            .AppendItem(CContextMenu::kSeparatorFlags, 0, "")
            .AppendItem(0, 1014, "Copy");
        ::SelectObject(dc.m_hDC, old);
        g_tracking = Tracking();
        g_tracking.owner = owner.m_hWnd;
        UINT_PTR timer = ::SetTimer(nullptr, 0, 30, TrackTimer);
        chosen = ::TrackPopupMenu(menu.m_hMenu, TPM_RETURNCMD | TPM_LEFTALIGN, 150, 150, 0,
                                  owner.m_hWnd, nullptr);
        ::KillTimer(nullptr, timer);
        measured = menu.measured;
        drawn = menu.drawn;
        font.Release();
    }
    owner.DestroyWindow();
    EXPECT_TRUE(g_tracking.shown);
    EXPECT_GE(measured, 5);
    EXPECT_GE(drawn, 5);
    EXPECT_EQ(chosen, 1014u);
}

}  // namespace
