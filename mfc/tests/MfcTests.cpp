// The layer driven by messages: a sample frame (menu, tool bar, status bar,
// view, two docking bars on each side), dialogs, a panel in another DLL,
// language resources and owner-drawn menus.
#include <Afx.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include "TestRes.h"
#include "TestSupport.h"

namespace {

// Handlers append "who:what" here; each test clears it and compares the whole sequence.
std::vector<std::string> g_calls;  // who handled what, in order

// The program's single application object. Its name is the caption of message boxes that have
// none. exits counts ExitInstance calls for the Run test.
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

// failCreate is static so a test can set it before the frame makes the view from its runtime
// class. It makes OnCreate return -1, which fails the view's creation.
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
    // These accessors expose the protected size fields for the SetBarSize test.
    CSize VertSize() const { return m_szVert; }
    CSize VertMin() const { return m_szMinVert; }
    CSize HorzSize() const { return m_szHorz; }
    CSize HorzMin() const { return m_szMinHorz; }
    CSize FloatSize() const { return m_szFloat; }
    CSize FloatMin() const { return m_szMinFloat; }
};

// Counts frame destructors, to show that a failed LoadFrame frees its frame.
int g_frameDestroyed = 0;

class CTestFrame : public CFrameWnd {
public:
    ~CTestFrame() override { ++g_frameDestroyed; }
    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    CTestBar m_left1, m_left2, m_right1, m_right2;
    int keyDownsSeen = 0;

    // Counts key downs before the frame's own pre-translation; the panel test uses the count to
    // show the frame saw the key.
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
    // Records the offset in the range: ID_CMD_RANGE_FIRST + 2 gives "frame:range2".
    afx_msg void OnRange(UINT id) { g_calls.push_back("frame:range" + std::to_string(id - ID_CMD_RANGE_FIRST)); }
    // An empty handler keeps the item enabled; its update handler adds the check.
    afx_msg void OnChecked() {}
    afx_msg void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }
    // ID_CMD_DISABLED has a handler too; this update handler keeps that handler from ever running.
    afx_msg void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    DECLARE_MENUXP()  // the XP look, off until a test sets the window's property
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_MENUXP(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_CMD_FRAME_ONLY, OnFrameOnly)
    ON_COMMAND(ID_CMD_BOTH, OnBoth)
    ON_COMMAND(ID_CMD_DISABLED, OnDisabled)
    ON_COMMAND(ID_CMD_CHECKED, OnChecked)
    ON_COMMAND_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, OnRange)
    ON_UPDATE_COMMAND_UI(ID_CMD_CHECKED, OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabled)
    ON_MENUXP_MESSAGES()
END_MESSAGE_MAP()

int CTestFrame::OnCreate(LPCREATESTRUCT cs)
{
    // The base OnCreate makes the view from the creation context. Any failure returns -1, which
    // fails the window's creation. Bars and frame both need docking enabled before DockControlBar.
    // The bars get ids 10001 to 10004, so Right 1 is 10003.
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
    // Lays out first, so Left 1's rectangle is its docked place. Offset one pixel down, it puts
    // Left 2 into the same column below it.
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

// Hands each waiting message to the application's PumpMessage, so pre-translation and accelerators
// run as in the real loop. WM_QUIT is left in the queue.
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
    // Builds the frame from IDR_MAINFRAME with CTestView as its view. The view, found by the first
    // pane id, is made active so command routing starts there. A fixed 900 × 700 size gives the
    // layout tests room.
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
        // Destroying the main window posts WM_QUIT, which is removed here so later tests' loops do
        // not end at it.
        if (::IsWindow(hwnd()))
            ::DestroyWindow(hwnd());
        MSG msg;
        ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // the frame's quit
        theApp.m_pMainWnd = nullptr;
    }
    // The handle is read once and then kept, so later calls do not go through frame.
    HWND hwnd() const { return frameHwnd ? frameHwnd : (frameHwnd = frame->m_hWnd); }
    CRect Client() const
    {
        CRect r;
        frame->GetClientRect(&r);
        return r;
    }
    // Sends WM_INITMENUPOPUP first so the update handlers set the items, as opening the menu
    // would. popup is the index of the submenu in the menu bar.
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

// lParam 0 takes the menu path of OnCommand. ID_CMD_BOTH shows that the first handler found, the
// view's, ends the routing.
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

// 0x80 is the pressed bit of a key state, so Ctrl reads as down while the posted keys pass through
// the application loop's accelerator translation.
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

// A command with no handler is grayed; the update handlers add the check or the gray.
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

// The command toggles the bar and the menu check. The view and the left column then reach down
// into the freed space.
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

// One idle pass runs the tool bar's update: the button with no handler is disabled and the checked
// command's button is checked.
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

// Left 1 and Left 2 share one column; Right 1 and Right 2 are side by side with Right 2 at the
// edge; the view fills exactly what the bars leave.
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

// With Left 1 hidden, Left 2 rises to the tool bar and keeps its bottom. With both hidden, the
// view reaches the left edge. Showing them again gives back Left 2's exact rectangle.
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
    // The close button's rectangle is relative to the bar's window, so its top-left corner is
    // added to get the screen point. The bar stays visible with m_bNoClose 1 and hides with 0,
    // after which the view reaches Right 2.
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
    // The button-down message uses screen coordinates like the hit test; the move and the button
    // up use the bar's client coordinates. An assertion failure here leaves only this helper.
    ASSERT_EQ(bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screenStart.x, screenStart.y)), (LRESULT)hitTest);
    bar->SendMessage(WM_NCLBUTTONDOWN, hitTest, MAKELPARAM(screenStart.x, screenStart.y));
    CPoint end(screenStart.x + dx, screenStart.y + dy);
    bar->ScreenToClient(&end);
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(end.x, end.y));
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(end.x, end.y));
}

// Dragging Left 1's bottom down 30 moves the border inside the column, and Left 2's bottom stays
// put. Dragging its right edge 40 widens both bars of the column, and the view moves right with
// them.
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

// Kinds 0, 1 and 2 set the vertical, horizontal and floating sizes; kinds 10, 11 and 12 set the
// minimums. After kind 0 with 165 the vertical minimum reads 164 wide. Kind 7 sets the vertical
// size and leaves the minimum set by kind 10.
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

// A view that fails to create fails LoadFrame. The frame object is destroyed exactly once, and no
// WM_QUIT is posted.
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

// Run returns the quit code, 7 and then 8. The second pass shows Run can be entered again after
// ExitInstance.
TEST(App, RunEndsAtQuitWithExitInstanceAndCanRunAgain)
{
    for (int run = 0; run < 2; ++run) {
        int exits = theApp.exits;
        ::PostQuitMessage(7 + run);
        EXPECT_EQ(theApp.Run(), 7 + run);
        EXPECT_EQ(theApp.exits, exits + 1);
    }
}


// ---- message boxes ----
struct LayerBox {
    HWND owner;
    std::string text, caption;
    UINT type;
};
std::vector<LayerBox> g_layerBoxes;

// Always answers IDNO, so callers' return values show which path answered the box.
int RecordLayerBox(HWND owner, const char* text, const char* caption, UINT type)
{
    g_layerBoxes.push_back({owner, text, caption, type});
    return IDNO;
}

// The layer knows no function of the workbench: its boxes are the system's
// until the module sets its own box function, and then all go there.
TEST(Boxes, LayerBoxesGoThroughTheModulesBoxFunctionElseTheSystems)
{
    CWnd window;
    // Answers a system box, so that a box that should not be one fails the
    // test instead of waiting for a person.
    wbtest::ModalDismisser dismiss(IDNO);
    const size_t answeredBefore = wbtest::AllMessageBoxes().size();
    // The dismisser answers the system box; the unchanged count of the program's boxes shows its
    // hook was not asked.
    EXPECT_EQ(IDNO, window.MessageBox("system box", "Layer box", MB_YESNO));
    ASSERT_EQ(1u, dismiss.Captions().size());
    EXPECT_EQ("Layer box", dismiss.Captions()[0]);
    EXPECT_EQ(answeredBefore, wbtest::AllMessageBoxes().size()) << "no hook of the program was asked";

    g_layerBoxes.clear();
    // From here a system box would answer IDCANCEL, so a box going the wrong way shows up as a
    // wrong answer. Setting the function returns the previous one: null first, then
    // RecordLayerBox.
    dismiss.SetButton(IDCANCEL);
    EXPECT_EQ(nullptr, AfxSetMessageBoxFunction(RecordLayerBox));
    EXPECT_EQ(IDNO, window.MessageBox("from a window", nullptr, MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(IDNO, window.MessageBox("own caption", "Caption", MB_OK));
    EXPECT_EQ(IDNO, AfxMessageBox("from the application", MB_RETRYCANCEL));
    EXPECT_EQ(RecordLayerBox, AfxSetMessageBoxFunction(nullptr));
    EXPECT_EQ(1u, dismiss.Captions().size()) << "no system box once the function is set";
    ASSERT_EQ(3u, g_layerBoxes.size());
    EXPECT_EQ("from a window", g_layerBoxes[0].text);
    EXPECT_EQ("Layer Test", g_layerBoxes[0].caption) << "the application's name";
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), g_layerBoxes[0].type);
    EXPECT_EQ("Caption", g_layerBoxes[1].caption);
    EXPECT_EQ("from the application", g_layerBoxes[2].text);
    EXPECT_EQ("Layer Test", g_layerBoxes[2].caption);
    EXPECT_EQ(UINT(MB_RETRYCANCEL), g_layerBoxes[2].type);
}

// ---- dialogs ----
class CTestDialog : public CDialog {
public:
    // sawCreate shows the dialog's object got WM_CREATE, which needs the creation hook to attach
    // it before the dialog's first messages.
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
    // The edit is read before the base class ends the dialog, while the control still exists.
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
    // The dismisser types into the edit and then presses the button. The text is copied only on
    // OK. After DoModal the object no longer holds a handle.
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

// The owner is disabled while the modal loop runs and enabled again afterwards.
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

// Each '|' becomes '\0', so the closing "||" gives the double terminator. sizeof(expected)
// includes the literal's own final zero.
TEST(Dialog, FileDialogTakesTheBarSeparatedFilter)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_EXPLORER, "Code (*.nc)|*.nc|All (*.*)|*.*||");
    const char expected[] = "Code (*.nc)\0*.nc\0All (*.*)\0*.*\0\0";
    ASSERT_NE(dialog.m_ofn.lpstrFilter, nullptr);
    EXPECT_EQ(memcmp(dialog.m_ofn.lpstrFilter, expected, sizeof(expected)), 0);
}

// ---- a panel of another DLL ----
struct PanelLibrary {
    // Loaded from the program's folder and freed when the holder goes. Get casts an export to the
    // function type the caller names.
    HMODULE module = ::LoadLibraryA((wbtest::ProgramFolder() + "mfctest_panel.dll").c_str());
    ~PanelLibrary() { ::FreeLibrary(module); }
    template <class F>
    F Get(const char* name) { return reinterpret_cast<F>(::GetProcAddress(module, name)); }
};

// The panel comes from the other library's export and sits inside Left 1. The key up's lParam sets
// the previous-state and transition bits, as a real release does. Pumped through the application
// loop, the frame's pre-translation sees the key first, then dialog navigation moves the focus to
// the second edit.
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

// Drawing target of the owner-draw tests: a 32-bit DIB section, so that what
// is read back is what was drawn. (A bitmap made compatible with a fresh
// memory DC is monochrome, like the DC's default 1x1 bitmap, from which
// GetPixel reads CLR_INVALID.)
struct MemoryDC {
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    // The default 200 × 40 is twice the 20-pixel item height of MenuDraw, so row 25 shows whether
    // anything was drawn outside the item.
    MemoryDC(int width = 200, int height = 40, COLORREF fill = RGB(0, 0, 0))
    {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
        void* bits = nullptr;
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = ::SelectObject(dc, bitmap);
        CDC::FromHandle(dc)->FillSolidRect(0, 0, width, height, fill);
    }
    ~MemoryDC()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    COLORREF At(int x, int y) const { return ::GetPixel(dc, x, y); }
    // Where glyphs cover a pixel fully it has the text colour: with
    // anti-aliased edges lighter than that, the darkest pixel is the colour.
    COLORREF Darkest(const CRect& area) const
    {
        COLORREF darkest = RGB(255, 255, 255);
        auto level = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (level(At(x, y)) < level(darkest))
                    darkest = At(x, y);
        return darkest;
    }
    // The bounds of the pixels of one colour.
    CRect Bounds(const CRect& area, COLORREF color) const
    {
        // Right and bottom are exclusive; no pixel of the colour gives an empty rectangle.
        CRect bounds(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (At(x, y) == color)
                    bounds = CRect(std::min<int>(bounds.left, x), std::min<int>(bounds.top, y),
                                   std::max<int>(bounds.right, x + 1), std::max<int>(bounds.bottom, y + 1));
        return bounds.left == INT_MAX ? CRect(0, 0, 0, 0) : bounds;
    }
};

enum class Mark { None, Tick, Dot, Other };
std::ostream& operator<<(std::ostream& out, Mark mark)
{
    const char* names[] = {"none", "tick", "dot", "other"};
    return out << names[(int)mark];
}

// What is drawn in `color` inside the check band: a tick rises from its
// bottom vertex to the top right, so the top right corner of its bounds is
// set and the bottom left one is not; a dot is round and small.
Mark MarkIn(const MemoryDC& image, const CRect& band, COLORREF color)
{
    // Examples: bounds of 6 × 6 give a dot; bounds of 9 × 7 with the top-right pixel set and the
    // bottom-left clear give a tick; anything else found is Other.
    CRect b = image.Bounds(band, color);
    if (b.IsRectEmpty())
        return Mark::None;
    if (b.Width() >= 7 && b.Height() >= 5 && image.At(b.right - 1, b.top) == color &&
        image.At(b.left, b.bottom - 1) != color)
        return Mark::Tick;
    if (std::abs(b.Width() - b.Height()) <= 1 && b.Width() >= 4 && b.Width() <= 8)
        return Mark::Dot;
    return Mark::Other;
}

// Every draw uses a 200 × 20 item at the origin of the DC.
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

// Reads by position the item data that the XP code sets, which the draw and measure messages must
// carry as the system would.
ULONG_PTR ItemData(HMENU menu, UINT position)
{
    MENUITEMINFOA info = {sizeof(info), MIIM_DATA};
    ::GetMenuItemInfoA(menu, position, TRUE, &info);
    return info.dwItemData;
}

// Measures with the system menu font on the screen DC; the temporary font is deselected before it
// is deleted.
CSize MenuTextExtent(const char* text)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT font = ::CreateFontIndirectA(&metrics.lfMenuFont);
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, text, (int)strlen(text), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(font);
    return CSize(size);
}

// WM_INITMENUPOPUP comes first so AfxWndProc records the popup that OnMeasureItem searches; the
// draw finds the menu through hwndItem.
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
    EXPECT_EQ(memory.At(5, 5), RGB(255, 0, 0));
}

TEST_F(FrameTest, XPMenusMeasureWithTheMenuFontKeepingIdsAndTexts)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, ID_CMD_VIEW_ONLY, "&Open file\tCtrl+O");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_CMD_FRAME_ONLY, "&Frame");
    popup.AppendMenu(MF_STRING, ID_CMD_BOTH, "Frame and a long text measured in the menu font");
    ::SendMessageA(hwnd(), WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, 0);  // without the property: plain
    MENUITEMINFOA info = {sizeof(info), MIIM_FTYPE};
    popup.GetMenuItemInfo(0, &info, TRUE);
    EXPECT_FALSE(info.fType & MFT_OWNERDRAW);

    CMenuXP::SetXPLookNFeel(frame);
    ::SendMessageA(hwnd(), WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, 0);
    char text[64] = "";
    MENUITEMINFOA item = {sizeof(item), MIIM_FTYPE | MIIM_ID | MIIM_STRING};
    item.dwTypeData = text;
    item.cch = sizeof(text);
    ASSERT_TRUE(popup.GetMenuItemInfo(0, &item, TRUE));
    EXPECT_TRUE(item.fType & MFT_OWNERDRAW);
    EXPECT_EQ(item.wID, (UINT)ID_CMD_VIEW_ONLY);
    EXPECT_STREQ(text, "&Open file\tCtrl+O");

    UINT ids[] = {ID_CMD_VIEW_ONLY, 0, ID_CMD_FRAME_ONLY, ID_CMD_BOTH};
    MEASUREITEMSTRUCT m[4];
    for (UINT i = 0; i < 4; ++i) {
        m[i] = {ODT_MENU, 0, ids[i], 0, 0, ItemData(popup.m_hMenu, i)};
        ::SendMessageA(hwnd(), WM_MEASUREITEM, 0, (LPARAM)&m[i]);
        ASSERT_GT(m[i].itemWidth, 0u) << i;
    }
    // Text and shortcut side by side after the band, with a gap between them.
    CSize open = MenuTextExtent("Open file"), shortcut = MenuTextExtent("Ctrl+O");
    // Text and shortcut come after the band with at least 16 pixels to spare, and the separator is
    // lower than a text item.
    EXPECT_GE(m[0].itemWidth, (UINT)(CMenuXP::kBandWidth + open.cx + shortcut.cx + 16));
    EXPECT_GE(m[0].itemHeight, (UINT)open.cy + 4);
    EXPECT_LT(m[1].itemHeight, m[0].itemHeight);
    // The '&' takes no room, and widths grow as the menu font's text does.
    CSize shortText = MenuTextExtent("Frame");
    CSize longText = MenuTextExtent("Frame and a long text measured in the menu font");
    EXPECT_GE(m[2].itemWidth, (UINT)(CMenuXP::kBandWidth + shortText.cx + 8));
    // The width grows by exactly the growth of the text extent.
    EXPECT_EQ(m[3].itemWidth - m[2].itemWidth, (UINT)(longText.cx - shortText.cx));

    // The item data here was not set by the XP code, so the XP measuring declines the item.
    MEASUREITEMSTRUCT foreign = {ODT_MENU, 0, 5, 0, 0, 12345};
    EXPECT_FALSE(CMenuXP::OnMeasureItem(&foreign));
    // 'f' matches the mnemonic of "&Frame" at position 2, which is executed; 'z' matches none and
    // gives 0.
    EXPECT_EQ(CMenuXP::OnMenuChar('f', MF_POPUP, &popup), MAKELRESULT(2, MNC_EXECUTE));
    EXPECT_EQ(CMenuXP::OnMenuChar('z', MF_POPUP, &popup), 0);
}

TEST_F(FrameTest, XPMenuItemsDrawTheirStateThroughDrawItem)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, ID_CMD_VIEW_ONLY, "&Open file\tCtrl+O");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_CMD_FRAME_ONLY, "&Frame");
    popup.AppendMenu(MF_STRING, ID_CMD_BOTH, "Radio");
    MENUITEMINFOA radio = {sizeof(radio), MIIM_FTYPE};
    radio.fType = MFT_STRING | MFT_RADIOCHECK;
    popup.SetMenuItemInfo(3, &radio, TRUE);
    CMenuXP::SetXPLookNFeel(frame);
    ::SendMessageA(hwnd(), WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, 0);

    const COLORREF window = ::GetSysColor(COLOR_WINDOW), text = ::GetSysColor(COLOR_MENUTEXT);
    const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
    const COLORREF band = CMenuXP::kBandColor, highlight = CMenuXP::kHighlightColor;
    // fill is read right of the text and bandFill inside the band. A disabled item under the mouse
    // is drawn as if not selected.
    const struct {
        const char* name;
        UINT position, state;
        COLORREF fill, bandFill;  // right of the text; in the band
        bool framed;
        COLORREF textColor;
        Mark mark;
    } cases[] = {
        {"normal", 0, 0, window, band, false, text, Mark::None},
        {"selected", 0, ODS_SELECTED, highlight, highlight, true, text, Mark::None},
        {"disabled", 2, ODS_GRAYED, window, band, false, grey, Mark::None},
        {"disabled under the mouse", 2, ODS_GRAYED | ODS_SELECTED, window, band, false, grey, Mark::None},
        {"checked", 2, ODS_CHECKED, window, band, false, text, Mark::Tick},
        {"checked and selected", 2, ODS_CHECKED | ODS_SELECTED, highlight, highlight, true, text, Mark::Tick},
        {"radio checked", 3, ODS_CHECKED, window, band, false, text, Mark::Dot},
    };
    const CRect bandArea(1, 1, CMenuXP::kBandWidth, 19), textArea(CMenuXP::kBandWidth + 2, 1, 198, 19);
    for (const auto& c : cases) {
        MemoryDC image;
        DRAWITEMSTRUCT d = MenuDraw(popup.m_hMenu, popup.GetMenuItemID(c.position),
                                    ItemData(popup.m_hMenu, c.position), image.dc, c.state);
        ::SendMessageA(hwnd(), WM_DRAWITEM, 0, (LPARAM)&d);
        EXPECT_EQ(image.At(190, 2), c.fill) << c.name;
        EXPECT_EQ(image.At(1, 10), c.bandFill) << c.name;
        const COLORREF frameColor = CMenuXP::kHighlightFrame;
        // The highlight frame must cover the left, bottom and top edges together, or none of them.
        EXPECT_EQ(image.At(0, 10) == frameColor && image.At(199, 19) == frameColor && image.At(100, 0) == frameColor,
                  c.framed) << c.name;
        EXPECT_EQ(image.Darkest(textArea), c.textColor) << c.name;
        EXPECT_EQ(MarkIn(image, bandArea, c.textColor), c.mark) << c.name;
        EXPECT_EQ(image.At(100, 25), RGB(0, 0, 0)) << c.name << ": drawn outside its rectangle";
    }

    MemoryDC separator;
    DRAWITEMSTRUCT d = MenuDraw(popup.m_hMenu, 0, ItemData(popup.m_hMenu, 1), separator.dc, 0);
    ::SendMessageA(hwnd(), WM_DRAWITEM, 0, (LPARAM)&d);
    // A separator is a shadow-coloured line at mid-height with window colour above it and the band
    // kept.
    EXPECT_EQ(separator.At(100, 10), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(separator.At(100, 5), window);
    EXPECT_EQ(separator.At(1, 10), band);
    EXPECT_EQ(separator.Darkest(textArea), separator.At(100, 10)) << "a separator has no text";
}

// The menu loop drives the popup: the test's timer selects the first item,
// copies the popup window's pixels while it is open, then chooses the item.
struct PopupCapture {
    int ticksWithout = 0;
    bool selectSent = false;
    HWND owner = nullptr;
    HMENU menu = nullptr;
    std::unique_ptr<MemoryDC> image;
    CSize size;
    std::vector<CRect> items;  // in the popup window's coordinates
};
PopupCapture g_popup;

// The window DC includes the popup's border, so pixel (0, 0) is the menu frame. GetMenuItemRect
// gives screen coordinates, shifted here into the window's.
void CapturePopup(HWND popupWindow)
{
    CRect window;
    ::GetWindowRect(popupWindow, &window);
    g_popup.size = window.Size();
    g_popup.image.reset(new MemoryDC(window.Width(), window.Height()));
    HDC source = ::GetWindowDC(popupWindow);
    ::BitBlt(g_popup.image->dc, 0, 0, window.Width(), window.Height(), source, 0, 0, SRCCOPY);
    ::ReleaseDC(popupWindow, source);
    for (int i = 0; i < ::GetMenuItemCount(g_popup.menu); ++i) {
        CRect item;
        ::GetMenuItemRect(nullptr, g_popup.menu, (UINT)i, &item);
        item.OffsetRect(-window.left, -window.top);
        g_popup.items.push_back(item);
    }
}

// Three phases: wait for the popup, with a bail-out after 100 ticks of 50 ms; post Down to select
// the first item; on the next tick, capture and post Return.
void CALLBACK PopupTimer(HWND, UINT, UINT_PTR, DWORD)
{
    HWND popupWindow = wbtest::FindThreadMenuWindow();
    if (popupWindow == nullptr) {
        if (++g_popup.ticksWithout > 100)
            ::EndMenu();  // the popup never showed: give up rather than hang
    } else if (!g_popup.selectSent) {
        // Posted input goes before the next timer message: by then the
        // item has been drawn selected.
        ::PostMessageA(g_popup.owner, WM_KEYDOWN, VK_DOWN, 0);
        g_popup.selectSent = true;
    } else if (!g_popup.image) {
        CapturePopup(popupWindow);
        ::PostMessageA(g_popup.owner, WM_KEYDOWN, VK_RETURN, 0);
    }
}

TEST_F(FrameTest, XPPopupOpenedByTheMenuLoopIsFlatWithBandAndHighlight)
{
    HMENU commands = ::GetSubMenu(::GetMenu(hwnd()), 1);
    auto texts = [&] {
        std::vector<std::string> all;
        for (int i = 0; i < ::GetMenuItemCount(commands); ++i) {
            char text[64] = "";
            ::GetMenuStringA(commands, (UINT)i, text, sizeof(text), MF_BYPOSITION);
            all.push_back(std::to_string(::GetMenuItemID(commands, i)) + " " + text);
        }
        return all;
    };
    // The same texts and ids afterwards show that the XP conversion changed no item.
    const std::vector<std::string> before = texts();
    CWndMenuXP::InitializeHook();
    CMenuXP::SetXPLookNFeel(frame);
    g_popup = PopupCapture();
    g_popup.owner = hwnd();
    g_popup.menu = commands;
    UINT_PTR timer = ::SetTimer(nullptr, 0, 50, PopupTimer);
    UINT chosen = ::TrackPopupMenu(commands, TPM_RETURNCMD | TPM_LEFTALIGN, 300, 200, 0, hwnd(), nullptr);
    ::KillTimer(nullptr, timer);
    // The hook and the property are removed so later tests get plain menus.
    CWndMenuXP::UninitializeHook();
    CMenuXP::SetXPLookNFeel(frame, FALSE);

    EXPECT_EQ(chosen, (UINT)ID_CMD_VIEW_ONLY);
    EXPECT_EQ(texts(), before);
    ASSERT_TRUE(g_popup.image) << "the popup did not show";
    ASSERT_EQ(g_popup.items.size(), 7u);
    const MemoryDC& image = *g_popup.image;
    const CSize size = g_popup.size;
    EXPECT_EQ(image.At(0, 0), CMenuXP::kMenuFrame);
    EXPECT_EQ(image.At(size.cx - 1, size.cy - 1), CMenuXP::kMenuFrame);
    EXPECT_EQ(image.At(size.cx / 2, 0), CMenuXP::kMenuFrame);

    // View only (selected), Both, Checked, Disabled: items 0, 2, 4, 5.
    const CRect& selected = g_popup.items[0];
    EXPECT_EQ(image.At(selected.left, selected.CenterPoint().y), CMenuXP::kHighlightFrame);
    EXPECT_EQ(image.At(selected.right - 3, selected.top + 2), CMenuXP::kHighlightColor);
    const COLORREF text = ::GetSysColor(COLOR_MENUTEXT);
    // Items 2, 4 and 5 are Both, Checked and Disabled: each has the band and a window-coloured
    // fill, Disabled is in grey text, and only Checked has a tick.
    for (int i : {2, 4, 5}) {
        const CRect& item = g_popup.items[i];
        CRect band(item.left + 1, item.top + 1, item.left + CMenuXP::kBandWidth, item.bottom - 1);
        CRect right(item.left + CMenuXP::kBandWidth + 2, item.top + 1, item.right - 1, item.bottom - 1);
        EXPECT_EQ(image.At(item.left + 1, item.CenterPoint().y), CMenuXP::kBandColor) << i;
        EXPECT_EQ(image.At(item.right - 3, item.top + 2), ::GetSysColor(COLOR_WINDOW)) << i;
        EXPECT_EQ(image.Darkest(right), i == 5 ? ::GetSysColor(COLOR_GRAYTEXT) : text) << i;
        EXPECT_EQ(MarkIn(image, band, text), i == 4 ? Mark::Tick : Mark::None) << i;
    }
}

TEST(BufferDC, DrawingReachesTheDestinationWhenTheBufferGoesAndOnlyInsideItsRectangle)
{
    const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    // Run at window origins 0 and 5. Drawing stays in the buffer until it is destroyed, only its
    // rectangle is copied back, and every pixel is read in logical coordinates.
    for (int origin : {0, 5}) {  // the destination's own window origin
        MemoryDC destination(100, 50, white);
        ::SetWindowOrgEx(destination.dc, origin, origin, nullptr);
        {
            CBufferDC buffer(destination.dc, CRect(10, 10, 60, 40));
            buffer.FillSolidRect(20, 20, 10, 10, red);
            buffer.FillSolidRect(62, 20, 10, 10, blue);  // outside the rectangle
            EXPECT_EQ(destination.At(25, 25), white) << origin << ": drawn before the buffer went";
        }
        EXPECT_EQ(destination.At(25, 25), red) << origin;
        EXPECT_EQ(destination.At(15, 15), white) << origin << ": the buffer starts as the destination";
        EXPECT_EQ(destination.At(65, 25), white) << origin;
    }
}

// ---- strings ----
TEST(String, FormatTakesStringObjectsAndEditsKeepBounds)
{
    CString name("arm");
    CString s;
    // Mid and Right past the end clip to the string, and Left with a negative count gives an empty
    // string.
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
    // Tokenize skips the empty token between ";;" and sets at to -1 only on the call after "c", so
    // the loop takes a, b and c.
    for (CString t = path.Tokenize(";", at); at != -1; t = path.Tokenize(";", at))
        tokens.push_back(t.GetString());
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b", "c"}));
    CString r("x|y|");
    // Returns the number of replacements, 2 here.
    EXPECT_EQ(r.Replace("|", "||"), 2);
    EXPECT_EQ(r, "x||y||");
}

}  // namespace
