// The layer driven by messages: a sample frame (menu, tool bar, status bar,
// view, two docking bars on each side), dialogs, a panel in another DLL,
// language resources and owner-drawn menus.
#include <Afx.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "TestRes.h"
#include "TestSupport.h"

namespace {

std::vector<std::string> g_calls;  // who handled what, in order

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Layer Test") {}
    int exits = 0;
    int ExitInstance() override
    {
        ++exits;
        return CWinApp::ExitInstance();
    }
    afx_msg void OnAppAbout() { g_calls.push_back("app:about"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CTestApp theApp;

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    static bool failCreate;
    void OnDraw(CDC*) override {}
protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) { return failCreate ? -1 : CView::OnCreate(cs); }
    afx_msg void OnViewOnly() { g_calls.push_back("view:only"); }
    afx_msg void OnBoth() { g_calls.push_back("view:both"); }
    DECLARE_MESSAGE_MAP()
};
bool CTestView::failCreate = false;
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_WM_CREATE()
    ON_COMMAND(ID_CMD_VIEW_ONLY, OnViewOnly)
    ON_COMMAND(ID_CMD_BOTH, OnBoth)
END_MESSAGE_MAP()

class CTestBar : public CSizingControlBarCF {
public:
    CSize VertSize() const { return m_szVert; }
    CSize VertMin() const { return m_szMinVert; }
    CSize HorzSize() const { return m_szHorz; }
    CSize HorzMin() const { return m_szMinHorz; }
    CSize FloatSize() const { return m_szFloat; }
    CSize FloatMin() const { return m_szMinFloat; }
};

int g_frameDestroyed = 0;

class CTestFrame : public CFrameWnd {
public:
    ~CTestFrame() override { ++g_frameDestroyed; }
    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    CTestBar m_left1, m_left2, m_right1, m_right2;
    int keyDownsSeen = 0;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN)
            ++keyDownsSeen;
        return CFrameWnd::PreTranslateMessage(msg);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnFrameOnly() { g_calls.push_back("frame:only"); }
    afx_msg void OnBoth() { g_calls.push_back("frame:both"); }
    afx_msg void OnDisabled() { g_calls.push_back("frame:disabled"); }
    afx_msg void OnRange(UINT id) { g_calls.push_back("frame:range" + std::to_string(id - ID_CMD_RANGE_FIRST)); }
    afx_msg void OnChecked() {}
    afx_msg void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }
    afx_msg void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_CMD_FRAME_ONLY, OnFrameOnly)
    ON_COMMAND(ID_CMD_BOTH, OnBoth)
    ON_COMMAND(ID_CMD_DISABLED, OnDisabled)
    ON_COMMAND(ID_CMD_CHECKED, OnChecked)
    ON_COMMAND_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, OnRange)
    ON_UPDATE_COMMAND_UI(ID_CMD_CHECKED, OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabled)
END_MESSAGE_MAP()

int CTestFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, 3))
        return -1;
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS) ||
        !m_toolBar.LoadToolBar(IDR_TOOLBAR))
        return -1;
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    CTestBar* bars[] = {&m_left1, &m_left2, &m_right1, &m_right2};
    const char* titles[] = {"Left 1", "Left 2", "Right 1", "Right 2"};
    for (int i = 0; i < 4; ++i) {
        if (!bars[i]->Create(titles[i], this, 10001 + i, WS_CHILD | WS_VISIBLE | CBRS_TOP))
            return -1;
        bars[i]->SetSCBStyle(SCBS_SIZECHILD | SCBS_SHOWEDGES);
        bars[i]->EnableDocking(CBRS_ALIGN_ANY);
    }
    DockControlBar(&m_left1, AFX_IDW_DOCKBAR_LEFT);
    RecalcLayout();
    CRect below;
    m_left1.GetWindowRect(&below);
    below.OffsetRect(0, 1);
    DockControlBar(&m_left2, AFX_IDW_DOCKBAR_LEFT, &below);  // same column, under Left 1
    DockControlBar(&m_right1, AFX_IDW_DOCKBAR_RIGHT);
    DockControlBar(&m_right2, AFX_IDW_DOCKBAR_RIGHT);         // a column of its own
    return 0;
}

// Rectangle of a window in the frame's client coordinates.
CRect InFrame(CWnd* frame, CWnd* wnd)
{
    CRect r;
    wnd->GetWindowRect(&r);
    frame->ScreenToClient(&r);
    return r;
}

void PumpQueue()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT || !theApp.PumpMessage())
            break;
    }
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
        frame = new CTestFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, &context));
        theApp.m_pMainWnd = frame;
        view = frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        frame->SetActiveView(static_cast<CView*>(view), FALSE);
        frame->MoveWindow(0, 0, 900, 700);
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
    }
    void TearDown() override
    {
        if (::IsWindow(hwnd()))
            ::DestroyWindow(hwnd());
        MSG msg;
        ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // the frame's quit
        theApp.m_pMainWnd = nullptr;
    }
    HWND hwnd() const { return frameHwnd ? frameHwnd : (frameHwnd = frame->m_hWnd); }
    CRect Client() const
    {
        CRect r;
        frame->GetClientRect(&r);
        return r;
    }
    UINT MenuState(int popup, UINT id)
    {
        HMENU sub = ::GetSubMenu(::GetMenu(hwnd()), popup);
        ::SendMessageA(hwnd(), WM_INITMENUPOPUP, (WPARAM)sub, popup);
        return ::GetMenuState(sub, id, MF_BYCOMMAND);
    }

    CTestFrame* frame = nullptr;
    CWnd* view = nullptr;
    mutable HWND frameHwnd = nullptr;
};

TEST_F(FrameTest, CommandsGoToViewThenFrameThenApplication)
{
    const struct {
        UINT id;
        std::vector<std::string> calls;
    } cases[] = {
        {ID_CMD_VIEW_ONLY, {"view:only"}},
        {ID_CMD_FRAME_ONLY, {"frame:only"}},
        {ID_CMD_BOTH, {"view:both"}},
        {ID_APP_ABOUT, {"app:about"}},
        {ID_CMD_RANGE_FIRST + 2, {"frame:range2"}},
        {ID_CMD_NO_HANDLER, {}},
        {ID_CMD_DISABLED, {}},  // its update handler disables it
    };
    for (const auto& c : cases) {
        g_calls.clear();
        ::SendMessageA(hwnd(), WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(g_calls, c.calls) << "command " << c.id;
    }
}

TEST_F(FrameTest, AcceleratorsRunThroughTheApplicationLoop)
{
    // Ctrl+F runs the frame's command; Ctrl+D's command is disabled.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    ::PostMessageA(view->m_hWnd, WM_KEYDOWN, 'F', 0);
    ::PostMessageA(view->m_hWnd, WM_KEYDOWN, 'D', 0);
    PumpQueue();
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(g_calls, std::vector<std::string>{"frame:only"});
}

TEST_F(FrameTest, MenuItemsFollowUpdateHandlersAndHandlers)
{
    const struct {
        UINT id;
        UINT expected;  // MF_GRAYED / MF_CHECKED bits
    } cases[] = {
        {ID_CMD_VIEW_ONLY, 0}, {ID_CMD_FRAME_ONLY, 0}, {ID_CMD_NO_HANDLER, MF_GRAYED},
        {ID_CMD_CHECKED, MF_CHECKED}, {ID_CMD_DISABLED, MF_GRAYED}, {ID_CMD_RANGE_FIRST + 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuState(1, c.id) & (MF_GRAYED | MF_CHECKED), c.expected) << "item " << c.id;
    EXPECT_EQ(MenuState(0, ID_APP_EXIT) & MF_GRAYED, 0u);
}

TEST_F(FrameTest, StatusBarCommandHidesTheBarAndTheViewTakesItsPlace)
{
    EXPECT_TRUE(MenuState(2, ID_VIEW_STATUS_BAR) & MF_CHECKED);
    int viewBottom = InFrame(frame, view).bottom;
    ::SendMessageA(hwnd(), WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    EXPECT_FALSE(frame->m_statusBar.IsVisible());
    EXPECT_FALSE(MenuState(2, ID_VIEW_STATUS_BAR) & MF_CHECKED);
    EXPECT_GT(InFrame(frame, view).bottom, viewBottom);
    EXPECT_EQ(InFrame(frame, &frame->m_left2).bottom, Client().bottom);
}

TEST_F(FrameTest, IdleUpdateDisablesButtonsWithoutHandlerAndChecksOthers)
{
    theApp.OnIdle(0);
    const struct {
        UINT id;
        bool enabled, checked;
    } cases[] = {{ID_CMD_VIEW_ONLY, true, false}, {ID_CMD_NO_HANDLER, false, false}, {ID_CMD_CHECKED, true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(frame->m_toolBar.SendMessage(TB_ISBUTTONENABLED, c.id) != 0, c.enabled) << c.id;
        EXPECT_EQ(frame->m_toolBar.SendMessage(TB_ISBUTTONCHECKED, c.id) != 0, c.checked) << c.id;
    }
}

TEST_F(FrameTest, BarsViewAndDockedColumnsTileTheClientArea)
{
    CRect client = Client();
    CRect tool = InFrame(frame, &frame->m_toolBar), status = InFrame(frame, &frame->m_statusBar);
    CRect l1 = InFrame(frame, &frame->m_left1), l2 = InFrame(frame, &frame->m_left2);
    CRect r1 = InFrame(frame, &frame->m_right1), r2 = InFrame(frame, &frame->m_right2);
    CRect v = InFrame(frame, view);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_EQ(status.Width(), client.Width());
    EXPECT_GT(tool.Height(), 0);
    // Left side: one column, Left 2 under Left 1, together from the tool bar
    // down to the status bar.
    EXPECT_EQ(l1.left, client.left);
    EXPECT_EQ(l1.left, l2.left);
    EXPECT_EQ(l1.right, l2.right);
    EXPECT_EQ(l1.top, tool.bottom);
    EXPECT_EQ(l1.bottom, l2.top);
    EXPECT_EQ(l2.bottom, status.top);
    // Right side: two columns next to each other, the last at the edge.
    EXPECT_EQ(r1.right, r2.left);
    EXPECT_EQ(r2.right, client.right);
    EXPECT_EQ(r1.top, tool.bottom);
    EXPECT_EQ(r1.bottom, status.top);
    // The view takes the rest.
    EXPECT_EQ(v, CRect(l1.right, tool.bottom, r1.left, status.top));
}

TEST_F(FrameTest, HidingAndShowingBarsLaysTheFrameOutAgain)
{
    CRect before = InFrame(frame, &frame->m_left2);
    frame->ShowControlBar(&frame->m_left1, FALSE, FALSE);
    CRect alone = InFrame(frame, &frame->m_left2);
    EXPECT_EQ(alone.top, InFrame(frame, &frame->m_toolBar).bottom);
    EXPECT_EQ(alone.bottom, before.bottom);
    frame->ShowControlBar(&frame->m_left2, FALSE, FALSE);
    EXPECT_EQ(InFrame(frame, view).left, Client().left);
    frame->ShowControlBar(&frame->m_left1, TRUE, FALSE);
    frame->ShowControlBar(&frame->m_left2, TRUE, FALSE);
    EXPECT_EQ(InFrame(frame, &frame->m_left2), before);
    EXPECT_EQ(frame->GetControlBar(10003), &frame->m_right1);
}

TEST_F(FrameTest, CaptionCloseButtonHidesTheBarUnlessNoClose)
{
    for (int noClose : {1, 0}) {
        frame->m_right1.m_bNoClose = noClose;
        CRect window;
        frame->m_right1.GetWindowRect(&window);
        CPoint button = frame->m_right1.GetCloseButtonRect().CenterPoint() + window.TopLeft();
        LPARAM at = MAKELPARAM(button.x, button.y);
        ASSERT_EQ(frame->m_right1.SendMessage(WM_NCHITTEST, 0, at), HTCLOSE);
        frame->m_right1.SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, at);
        frame->m_right1.SendMessage(WM_NCLBUTTONUP, HTCLOSE, at);
        EXPECT_EQ(frame->m_right1.IsVisible() != FALSE, noClose == 1) << "m_bNoClose " << noClose;
    }
    EXPECT_EQ(InFrame(frame, view).right, InFrame(frame, &frame->m_right2).left);
}

// Drags an edge of `bar` by (dx, dy) screen pixels as the mouse would.
void DragEdge(CWnd* bar, UINT hitTest, CPoint screenStart, int dx, int dy)
{
    ASSERT_EQ(bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screenStart.x, screenStart.y)), (LRESULT)hitTest);
    bar->SendMessage(WM_NCLBUTTONDOWN, hitTest, MAKELPARAM(screenStart.x, screenStart.y));
    CPoint end(screenStart.x + dx, screenStart.y + dy);
    bar->ScreenToClient(&end);
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(end.x, end.y));
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(end.x, end.y));
}

TEST_F(FrameTest, EdgesSplitTheColumnAndTheView)
{
    CRect l1 = InFrame(frame, &frame->m_left1), l2 = InFrame(frame, &frame->m_left2);
    CRect w1;
    frame->m_left1.GetWindowRect(&w1);
    DragEdge(&frame->m_left1, HTBOTTOM, CPoint(w1.CenterPoint().x, w1.bottom - 2), 0, 30);
    EXPECT_EQ(InFrame(frame, &frame->m_left1).Height(), l1.Height() + 30);
    EXPECT_EQ(InFrame(frame, &frame->m_left2).Height(), l2.Height() - 30);
    EXPECT_EQ(InFrame(frame, &frame->m_left2).bottom, l2.bottom);

    frame->m_left1.GetWindowRect(&w1);
    DragEdge(&frame->m_left1, HTRIGHT, CPoint(w1.right - 2, w1.CenterPoint().y), 40, 0);
    EXPECT_EQ(InFrame(frame, &frame->m_left1).Width(), l1.Width() + 40);
    EXPECT_EQ(InFrame(frame, &frame->m_left2).Width(), l1.Width() + 40);
    EXPECT_EQ(InFrame(frame, view).left, l1.right + 40);
}

TEST(SizingBar, SetBarSizeSetsTheFieldOfEachKind)
{
    CTestBar bar;
    bar.SetBarSize(0, 165, 0);
    EXPECT_EQ(bar.VertSize(), CSize(165, 0));
    EXPECT_EQ(bar.VertMin(), CSize(164, 0));
    bar.SetBarSize(1, 10, 11);
    EXPECT_EQ(bar.HorzSize(), CSize(10, 11));
    bar.SetBarSize(2, 160, 420);
    EXPECT_EQ(bar.FloatSize(), CSize(160, 420));
    bar.SetBarSize(10, 1, 2);
    EXPECT_EQ(bar.VertMin(), CSize(1, 2));
    bar.SetBarSize(11, 3, 4);
    EXPECT_EQ(bar.HorzMin(), CSize(3, 4));
    bar.SetBarSize(12, 5, 6);
    EXPECT_EQ(bar.FloatMin(), CSize(5, 6));
    bar.SetBarSize(7, 70, 71);
    EXPECT_EQ(bar.VertSize(), CSize(70, 71));
    EXPECT_EQ(bar.VertMin(), CSize(1, 2));
}

TEST(Frame, FailedViewCreationFailsLoadFrameAndFreesTheFrame)
{
    CTestView::failCreate = true;
    int destroyedBefore = g_frameDestroyed;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
    auto* frame = new CTestFrame;
    EXPECT_FALSE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, &context));
    CTestView::failCreate = false;
    EXPECT_EQ(g_frameDestroyed, destroyedBefore + 1);
    MSG msg;
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "no quit for a frame that never ran";
}

TEST(App, RunEndsAtQuitWithExitInstanceAndCanRunAgain)
{
    for (int run = 0; run < 2; ++run) {
        int exits = theApp.exits;
        ::PostQuitMessage(7 + run);
        EXPECT_EQ(theApp.Run(), 7 + run);
        EXPECT_EQ(theApp.exits, exits + 1);
    }
}


// ---- dialogs ----
class CTestDialog : public CDialog {
public:
    CTestDialog(CWnd* parent) : CDialog(IDD_TEST_DIALOG, parent) {}
    bool sawCreate = false, sawInit = false;
    CString text;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        sawCreate = true;
        return CDialog::OnCreate(cs);
    }
    BOOL OnInitDialog() override
    {
        sawInit = true;
        return CDialog::OnInitDialog();
    }
    void OnOK() override
    {
        GetDlgItemText(IDC_EDIT_FIRST, text);
        CDialog::OnOK();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(Dialog, ModalDialogIsAnsweredAndSeesItsCreation)
{
    for (int button : {IDOK, IDCANCEL}) {
        wbtest::ModalDismisser dismisser(button, [](HWND dialog) { ::SetDlgItemTextA(dialog, IDC_EDIT_FIRST, "typed"); });
        CTestDialog dialog(nullptr);
        EXPECT_EQ(dialog.DoModal(), button);
        EXPECT_TRUE(dialog.sawCreate);
        EXPECT_TRUE(dialog.sawInit);
        EXPECT_EQ(dialog.text, button == IDOK ? "typed" : "");
        EXPECT_EQ(dialog.m_hWnd, nullptr);
    }
}

TEST_F(FrameTest, ModalDialogDisablesItsOwnerWhileItRuns)
{
    bool ownerEnabled = true;
    HWND owner = hwnd();
    wbtest::ModalDismisser dismisser(IDCANCEL, [&](HWND) { ownerEnabled = ::IsWindowEnabled(owner) != FALSE; });
    CTestDialog dialog(frame);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(::IsWindowEnabled(owner));
}

TEST(Dialog, FileDialogTakesTheBarSeparatedFilter)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_EXPLORER, "Code (*.nc)|*.nc|All (*.*)|*.*||");
    const char expected[] = "Code (*.nc)\0*.nc\0All (*.*)\0*.*\0\0";
    ASSERT_NE(dialog.m_ofn.lpstrFilter, nullptr);
    EXPECT_EQ(memcmp(dialog.m_ofn.lpstrFilter, expected, sizeof(expected)), 0);
}

// ---- a panel of another DLL ----
struct PanelLibrary {
    HMODULE module = ::LoadLibraryA((wbtest::ProgramFolder() + "mfctest_panel.dll").c_str());
    ~PanelLibrary() { ::FreeLibrary(module); }
    template <class F>
    F Get(const char* name) { return reinterpret_cast<F>(::GetProcAddress(module, name)); }
};

TEST_F(FrameTest, PanelOfAnotherLibraryGetsTabNavigationFromTheLoop)
{
    PanelLibrary library;
    ASSERT_NE(library.module, nullptr);
    auto create = library.Get<HWND (*)(HWND)>("CreateTestPanel");
    HWND panel = create(frame->m_left1.m_hWnd);
    ASSERT_NE(panel, nullptr);
    frame->SetForegroundWindow();
    HWND first = ::GetDlgItem(panel, IDC_EDIT_FIRST), second = ::GetDlgItem(panel, IDC_EDIT_SECOND);
    ::SetFocus(first);
    ASSERT_EQ(::GetFocus(), first);
    int seen = frame->keyDownsSeen;
    ::PostMessageA(first, WM_KEYDOWN, VK_TAB, 0);
    ::PostMessageA(first, WM_KEYUP, VK_TAB, 0xC0000000);
    PumpQueue();
    EXPECT_EQ(::GetFocus(), second);
    EXPECT_EQ(frame->keyDownsSeen, seen + 1) << "the frame sees the panel's keys first";
    ::DestroyWindow(panel);
}

// ---- resources ----
TEST(Resources, LanguageLibraryFirstThenTheModulesOwn)
{
    std::string path = wbtest::ProgramFolder() + "res\\2052\\MfcTestPanelRes.dll";
    HMODULE language = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(language, nullptr);
    PanelLibrary library;
    auto panelString = [&](UINT id) {
        char buffer[128] = "";
        library.Get<int (*)(UINT, char*, int)>("PanelLoadString")(id, buffer, sizeof(buffer));
        return std::string(buffer);
    };
    auto useLanguage = library.Get<int (*)(int)>("PanelUseLanguage");
    {
        CAfxResourceScope scope(language);
        const struct {
            UINT id;
            const char* text;
        } cases[] = {{IDS_IN_BOTH, "language text of both"}, {IDS_ONLY_IN_MODULE, "module text"}};
        for (const auto& c : cases) {
            CString s;
            EXPECT_TRUE(s.LoadString(c.id));
            EXPECT_EQ(s, c.text);
        }
        // The other library keeps its own resource handle.
        EXPECT_EQ(panelString(IDS_IN_BOTH), "panel text of both");
    }
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    ASSERT_EQ(useLanguage(2052), 0);
    EXPECT_EQ(panelString(IDS_IN_BOTH), "language text of both");
    EXPECT_EQ(panelString(IDS_ONLY_IN_MODULE), "panel module text");
    char caption[64] = "";
    library.Get<int (*)(char*, int)>("PanelCaptionFromTemplate")(caption, sizeof(caption));
    EXPECT_STREQ(caption, "language panel");
    useLanguage(0);
    EXPECT_EQ(panelString(IDS_IN_BOTH), "panel text of both");
    ::FreeLibrary(language);
}

// ---- owner-drawn menus ----
class CRecordingMenu : public CMenu {
public:
    int measured = 0, drawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT m) override
    {
        ++measured;
        m->itemWidth = 50;
        m->itemHeight = 17;
    }
    void DrawItem(LPDRAWITEMSTRUCT d) override
    {
        ++drawn;
        CDC::FromHandle(d->hDC)->FillSolidRect(&d->rcItem, RGB(255, 0, 0));
    }
};

struct MemoryDC {
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    MemoryDC()
    {
        HDC screen = ::GetDC(nullptr);
        bitmap = ::CreateCompatibleBitmap(screen, 200, 40);
        ::ReleaseDC(nullptr, screen);
        old = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, 200, 40};
        ::FillRect(dc, &all, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    }
    ~MemoryDC()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
};

DRAWITEMSTRUCT MenuDraw(HMENU menu, UINT id, ULONG_PTR data, HDC dc, UINT state)
{
    DRAWITEMSTRUCT d = {};
    d.CtlType = ODT_MENU;
    d.itemID = id;
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = state;
    d.hwndItem = (HWND)menu;
    d.hDC = dc;
    d.rcItem = RECT{0, 0, 200, 20};
    d.itemData = data;
    return d;
}

TEST_F(FrameTest, OwnerDrawnItemsOfAnAttachedMenuReachItsObject)
{
    CRecordingMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_OWNERDRAW, 700, nullptr);
    ::SendMessageA(hwnd(), WM_INITMENUPOPUP, (WPARAM)menu.m_hMenu, 0);
    MEASUREITEMSTRUCT m = {ODT_MENU, 0, 700, 0, 0, 0};
    ::SendMessageA(hwnd(), WM_MEASUREITEM, 0, (LPARAM)&m);
    EXPECT_EQ(menu.measured, 1);
    EXPECT_EQ(m.itemHeight, 17u);
    MemoryDC memory;
    DRAWITEMSTRUCT d = MenuDraw(menu.m_hMenu, 700, 0, memory.dc, 0);
    ::SendMessageA(hwnd(), WM_DRAWITEM, 0, (LPARAM)&d);
    EXPECT_EQ(menu.drawn, 1);
    EXPECT_EQ(::GetPixel(memory.dc, 5, 5), RGB(255, 0, 0));
}

TEST_F(FrameTest, XPMenusMeasureAndDrawKeepingIdsAndTexts)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, ID_CMD_VIEW_ONLY, "&Open file\tCtrl+O");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_CMD_FRAME_ONLY, "&Frame");
    ::SendMessageA(hwnd(), WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, 0);
    CMenuXP::OnInitMenuPopup(frame, &popup, 0, FALSE);  // without the property: plain
    MENUITEMINFOA info = {sizeof(info), MIIM_FTYPE};
    popup.GetMenuItemInfo(0, &info, TRUE);
    EXPECT_FALSE(info.fType & MFT_OWNERDRAW);

    CMenuXP::SetXPLookNFeel(frame);
    CMenuXP::OnInitMenuPopup(frame, &popup, 0, FALSE);
    char text[64] = "";
    MENUITEMINFOA item = {sizeof(item), MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_DATA};
    item.dwTypeData = text;
    item.cch = sizeof(text);
    ASSERT_TRUE(popup.GetMenuItemInfo(0, &item, TRUE));
    EXPECT_TRUE(item.fType & MFT_OWNERDRAW);
    EXPECT_EQ(item.wID, (UINT)ID_CMD_VIEW_ONLY);
    EXPECT_STREQ(text, "&Open file\tCtrl+O");

    MEASUREITEMSTRUCT text0 = {ODT_MENU, 0, ID_CMD_VIEW_ONLY, 0, 0, item.dwItemData};
    ASSERT_TRUE(CMenuXP::OnMeasureItem(&text0));
    MENUITEMINFOA sep = {sizeof(sep), MIIM_DATA};
    popup.GetMenuItemInfo(1, &sep, TRUE);
    MEASUREITEMSTRUCT sep0 = {ODT_MENU, 0, 0, 0, 0, sep.dwItemData};
    ASSERT_TRUE(CMenuXP::OnMeasureItem(&sep0));
    EXPECT_GT(text0.itemWidth, 60u);
    EXPECT_GT(text0.itemHeight, sep0.itemHeight);
    MEASUREITEMSTRUCT foreign = {ODT_MENU, 0, 5, 0, 0, 12345};
    EXPECT_FALSE(CMenuXP::OnMeasureItem(&foreign));

    MemoryDC memory;
    DRAWITEMSTRUCT selected = MenuDraw(popup.m_hMenu, ID_CMD_VIEW_ONLY, item.dwItemData, memory.dc, ODS_SELECTED);
    EXPECT_TRUE(CMenuXP::OnDrawItem(&selected));

    EXPECT_EQ(CMenuXP::OnMenuChar('f', MF_POPUP, &popup), MAKELRESULT(2, MNC_EXECUTE));
    EXPECT_EQ(CMenuXP::OnMenuChar('z', MF_POPUP, &popup), 0);
}

// ---- strings ----
TEST(String, FormatTakesStringObjectsAndEditsKeepBounds)
{
    CString name("arm");
    CString s;
    s.Format("%s-%d", name, 7);
    EXPECT_EQ(s, "arm-7");
    const struct {
        CString got;
        const char* expected;
    } cases[] = {
        {CString("abcdef").Mid(2, 3), "cde"}, {CString("abc").Mid(5), ""}, {CString("abc").Right(5), "abc"},
        {CString("  x y \t").Trim(), "x y"}, {CString("a.b.c").Left(-1), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
    CString path("a;b;;c");
    int at = 0;
    std::vector<std::string> tokens;
    for (CString t = path.Tokenize(";", at); at != -1; t = path.Tokenize(";", at))
        tokens.push_back(t.GetString());
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b", "c"}));
    CString r("x|y|");
    EXPECT_EQ(r.Replace("|", "||"), 2);
    EXPECT_EQ(r, "x||y||");
}

}  // namespace
