/*
 * Wraps the common-controls tool bar window as a control bar. LoadToolBar parses a TOOLBAR
 * resource into image size and ids, SetButtons fills the control, and LoadBitmap installs an image
 * list that the object owns from then on. Queries and edits of buttons are messages to the
 * control; TBBS_ style values carry fsStyle in the low word and the inverted TBSTATE_ENABLED bit
 * in the high word. At idle, OnUpdateCmdUI runs a CToolCmdUI for each non-separator button, which
 * sets state bits only when they differ. The non-client handlers reserve the borders and an
 * optional gripper around the control, and CalcFixedLayout sizes the bar from the button
 * rectangles plus that frame.
 */
#include "ToolBar.h"
#include "FrameWnd.h"
#include "ModuleState.h"
#include "MsgMacros.h"
#include "WindowDC.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

void AfxInitCommonControls()
{
    // The static's initializer runs once per process, on the first call; a failed
    // InitCommonControlsEx is not tried again.
    static bool done = [] {
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES |
                                                       ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
        return ::InitCommonControlsEx(&init) != FALSE;
    }();
    (void)done;
}

namespace {
// Updates of one button.
class CToolCmdUI : public CCmdUI {
public:
    // Besides the button's TBSTATE_ENABLED bit, this sets m_bEnableChanged on the CCmdUI base.
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        SetState(TBSTATE_ENABLED, on);
    }
    void SetCheck(int check) override { SetState(TBSTATE_CHECKED, check != 0); }
    // Text updates have no effect on tool bar buttons.
    void SetText(const char*) override {}

private:
    // TB_GETSTATE gives -1 for an id the control does not know, and then nothing changes. For
    // example, state 0x04 (enabled) with SetCheck(1) becomes 0x05, while SetCheck(0) leaves 0x04
    // and sends nothing, so unchanged buttons are not set again at every idle pass.
    void SetState(BYTE flag, BOOL on)
    {
        LRESULT state = m_pOther->SendMessage(TB_GETSTATE, m_nID, 0);
        if (state == -1)
            return;
        BYTE newState = on ? (BYTE)(state | flag) : (BYTE)(state & ~flag);
        if (newState != (BYTE)state)
            m_pOther->SendMessage(TB_SETSTATE, m_nID, MAKELPARAM(newState, 0));
    }
};

}  // namespace

bool ParseToolBarResource(const void* data, DWORD size, SIZE* imageOut, std::vector<UINT>* idsOut)
{
    // The resource compiler of the system writes WORDs: version 1, width,
    // height, count, ids. windres writes DWORDs without a version: width,
    // height, count, ids. The size tells which one this is.
    const WORD* words = static_cast<const WORD*>(data);
    // System layout: a block with 3 ids is 8 + 2*3 = 14 bytes and starts with version 1; the exact
    // size must match, so trailing bytes reject the block.
    if (size >= 8 && words[0] == 1 && size == 8u + 2u * words[3]) {
        *imageOut = SIZE{words[1], words[2]};
        idsOut->assign(words + 4, words + 4 + words[3]);
        return true;
    }
    const DWORD* dwords = static_cast<const DWORD*>(data);
    // Layout without a version: a block with 3 ids is 12 + 4*3 = 24 bytes; this test runs only
    // when the WORD layout did not match.
    if (size >= 12 && size == 12u + 4u * dwords[2]) {
        *imageOut = SIZE{(LONG)dwords[0], (LONG)dwords[1]};
        idsOut->assign(dwords + 3, dwords + 3 + dwords[2]);
        return true;
    }
    return false;
}

CToolBar::CToolBar()
{
    // Two pixels on each side until CreateEx is given a non-empty border rectangle.
    SetBorders(2, 2, 2, 2);
}

CToolBar::~CToolBar()
{
    // The image list belongs to this object once LoadBitmap has given it to the control.
    if (m_imageList != nullptr)
        ImageList_Destroy(m_imageList);
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // Passes control style 0, so unlike CreateEx's default the bar is not TBSTYLE_FLAT.
    return CreateEx(parent, 0, style, CRect(0, 0, 0, 0), id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, CRect borders, UINT id)
{
    AfxInitCommonControls();
    // An all-zero rectangle keeps the borders the constructor set.
    if (!borders.IsRectNull())
        SetBorders(borders.left, borders.top, borders.right, borders.bottom);
    // The CBRS_ bits end up in m_dwStyle; the CCS_ flags keep the control from aligning, moving or
    // resizing itself and from drawing a divider, so the bar's own layout places it.
    DWORD windowStyle = SplitStyle(style, &m_dwStyle) | ctrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY |
                        CCS_NORESIZE | CCS_NODIVIDER;
    if (m_dwStyle & CBRS_TOOLTIPS)
        windowStyle |= TBSTYLE_TOOLTIPS;
    CRect none(0, 0, 0, 0);
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, windowStyle, none, parent, id))
        return FALSE;
    // The control needs the TBBUTTON size before any button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Sizes set before the window existed were only stored; now they reach the control.
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(const char* name)
{
    HINSTANCE module = AfxFindResourceHandle(name, RT_TOOLBAR);
    HRSRC found = ::FindResourceA(module, name, RT_TOOLBAR);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    std::vector<UINT> ids;
    CSize image;
    if (data == nullptr || !ParseToolBarResource(data, ::SizeofResource(module, found), &image, &ids))
        return FALSE;
    // Each button is seven pixels larger than its image: the usual 16x15 image gives the 23x22
    // default button.
    SetSizes(CSize(image.cx + 7, image.cy + 7), image);
    // Buttons are added before the bitmap is loaded; if the bitmap fails, the buttons stay and
    // FALSE is returned.
    return SetButtons(ids.data(), (int)ids.size()) && LoadBitmap(name);
}

BOOL CToolBar::LoadBitmap(const char* name)
{
    HINSTANCE module = AfxFindResourceHandle(name, (LPCSTR)RT_BITMAP);
    // Finds the bitmap of the same name through the module search and loads it as a DIB section.
    HBITMAP bitmap = (HBITMAP)::LoadImageA(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (bitmap == nullptr)
        return FALSE;
    BITMAP info = {};
    ::GetObjectA(bitmap, sizeof(info), &info);
    // Initial capacity is the number of images across the bitmap, e.g. 160 / 16 = 10, with room to
    // grow by 4; a zero image width gives 0 instead of dividing by zero.
    HIMAGELIST list = ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR24 | ILC_MASK,
                                       m_sizeImage.cx ? info.bmWidth / m_sizeImage.cx : 0, 4);
    // Light grey marks the transparent parts of tool bar images.
    if (list != nullptr)
        ImageList_AddMasked(list, bitmap, RGB(192, 192, 192));
    ::DeleteObject(bitmap);
    // The bitmap was deleted on both paths, since the image list keeps its own copy of the images.
    if (list == nullptr)
        return FALSE;
    // The old list is destroyed only after the control holds the new one, so the control never
    // points at a destroyed list.
    SendMessage(TB_SETIMAGELIST, 0, (LPARAM)list);
    if (m_imageList != nullptr)
        ImageList_Destroy(m_imageList);
    m_imageList = list;
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    // Existing buttons are removed first, so each call replaces the whole set.
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        // A separator takes no image and gets width 8 in iBitmap, so ids {A, ID_SEPARATOR, B} give
        // A image 0 and B image 1; a null ids array makes count separators.
        if (ids == nullptr || ids[i] == ID_SEPARATOR) {
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = 8;
        } else {
            button.idCommand = (int)ids[i];
            button.fsStyle = TBSTYLE_BUTTON;
            button.fsState = TBSTATE_ENABLED;
            button.iBitmap = image++;
        }
        // Adding stops at the first failure, and the buttons added so far stay.
        if (!SendMessage(TB_ADDBUTTONSA, 1, (LPARAM)&button))
            return FALSE;
    }
    return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    m_sizeButton = button;
    m_sizeImage = image;
    // Before the window exists the sizes are only stored; CreateEx sends them later.
    if (m_hWnd == nullptr)
        return;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
}

int CToolBar::GetCount() const { return (int)SendMessage(TB_BUTTONCOUNT); }
int CToolBar::CommandToIndex(UINT id) const { return (int)SendMessage(TB_COMMANDTOINDEX, id); }

// A separator reports ID_SEPARATOR whatever its idCommand holds; a failed TB_GETBUTTON leaves the
// zeroed button, giving id 0.
UINT CToolBar::GetItemID(int index) const
{
    TBBUTTON button = {};
    SendMessage(TB_GETBUTTON, (WPARAM)index, (LPARAM)&button);
    return (button.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : (UINT)button.idCommand;
}

void CToolBar::GetItemRect(int index, LPRECT rect) const
{
    // An index the control rejects gives an empty rectangle rather than leftover values.
    if (!SendMessage(TB_GETITEMRECT, (WPARAM)index, (LPARAM)rect))
        ::SetRectEmpty(rect);
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const
{
    // E.g. an enabled button with fsState 0x04 gets high word 0, a disabled one with fsState 0
    // gets 0x04, the TBBS_DISABLED bit.
    TBBUTTON button = {};
    SendMessage(TB_GETBUTTON, (WPARAM)index, (LPARAM)&button);
    id = (button.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : (UINT)button.idCommand;
    // TBBS_DISABLED is the inverse of the control's enabled state.
    style = MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
    image = button.iBitmap;
}

UINT CToolBar::GetButtonStyle(int index) const
{
    UINT id, style;
    int image;
    GetButtonInfo(index, id, style, image);
    return style;
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
    UINT id, oldStyle;
    int image;
    // Id and image are read back so that only the style changes.
    GetButtonInfo(index, id, oldStyle, image);
    SetButtonInfo(index, id, style, image);
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image)
{
    TBBUTTON button = {};
    button.idCommand = (int)id;
    button.fsStyle = (BYTE)LOWORD(style);
    // Undoes the inversion done by GetButtonInfo, so a style read and written back keeps the
    // button's state.
    button.fsState = (BYTE)(HIWORD(style) ^ TBSTATE_ENABLED);
    button.iBitmap = image;
    // Replacing the button is the one way that also turns a button into a
    // separator of a given width (and back).
    SetRedraw(FALSE);
    // Redraw is off across the delete and insert so the bar does not show the button missing.
    SendMessage(TB_DELETEBUTTON, (WPARAM)index);
    SendMessage(TB_INSERTBUTTONA, (WPARAM)index, (LPARAM)&button);
    SetRedraw(TRUE);
    // Drawing was suppressed during the swap, so the whole bar is repainted now.
    Invalidate();
}

BOOL CToolBar::SetButtonText(int index, const char* text)
{
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
    // The control only reads the text, so the const_cast does not lead to writes.
    info.pszText = const_cast<char*>(text);
    return (BOOL)SendMessage(TB_SETBUTTONINFOA, (WPARAM)index, (LPARAM)&info);
}

// Bar size is the union of the button rectangles plus the borders and gripper: buttons ending at x
// 100 with borders 2 and 2 and a gripper give 100 + 2 + 2 + 6 = 110.
CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    CRect extent(0, 0, 0, 0);
    int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CRect item;
        GetItemRect(i, &item);
        extent.right = std::max(extent.right, item.right);
        extent.bottom = std::max(extent.bottom, item.bottom);
    }
    // An empty bar is still one button tall.
    if (count == 0)
        extent.bottom = m_sizeButton.cy;
    int width = extent.right + m_cxLeftBorder + m_cxRightBorder + GripperWidth();
    int height = extent.bottom + m_cyTopBorder + m_cyBottomBorder;
    if (horz)
        return CSize(stretch ? 32767 : width, height);
    // A vertical bar is never narrower than one button.
    return CSize(std::max<int>(width, m_sizeButton.cx), stretch ? 32767 : height);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    // One CToolCmdUI serves every button; m_pOther is the tool bar its SetState messages go to.
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (UINT i = 0; i < state.m_nIndexMax; ++i) {
        state.m_nIndex = i;
        state.m_nID = GetItemID((int)i);
        // Separators have no command and are not updated.
        if (state.m_nID != ID_SEPARATOR)
            state.DoUpdate(target, disableIfNoHandler);
    }
}

void CToolBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    // Client area is the window minus the borders and, on the left, the gripper; each edge is
    // clamped so the rectangle never turns inside out when the window is smaller than its borders.
    RECT& r = params->rgrc[0];
    r.left += m_cxLeftBorder + GripperWidth();
    r.top += m_cyTopBorder;
    r.right -= m_cxRightBorder;
    r.bottom -= m_cyBottomBorder;
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
}

void CToolBar::OnNcPaint()
{
    CWindowDC dc(this);
    CRect window, client;
    // PaintNcFace fills both rectangles; window gives the grip's height.
    PaintNcFace(dc, window, client);
    if (GripperWidth() > 0) {
        // The grip is three pixels wide at the left border, inset one pixel from the top and
        // bottom borders.
        CRect grip(m_cxLeftBorder, m_cyTopBorder + 1, m_cxLeftBorder + 3, window.bottom - m_cyBottomBorder - 1);
        dc.Draw3dRect(&grip, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
}

LRESULT CToolBar::OnNcHitTest(CPoint point)
{
    // Points the control reports as HTNOWHERE count as client area, so the bar still gets the
    // mouse there.
    LRESULT hit = Default();
    return hit == HTNOWHERE ? HTCLIENT : hit;
}
