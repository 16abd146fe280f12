/*
 * Wraps the common status control around panes kept in m_panes. Each change is pushed to the
 * control through UpdateParts, which sets the right ends of all parts, and ShowPaneText, which
 * sets one part's text. The pane accessors ignore indices out of range, so they have no effect
 * until SetIndicators has built the panes. Frame command updates reach the panes through
 * CStatusCmdUI, and WM_SETTEXT sent to the bar goes to pane 0.
 */
#include "StatusBar.h"
#include "ClientDC.h"
#include "FrameWnd.h"
#include "MsgMacros.h"
#include "ToolBar.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

namespace {
// Pane padding on each side of the text.
const int kPanePadding = 4;

// Texts of the standard indicators when the resources do not have them.
const char* DefaultIndicatorText(UINT id)
{
    // Unknown ids get an empty text, which measures 0 wide and so leaves a pane of padding only.
    switch (id) {
    case ID_INDICATOR_EXT: return "EXT";
    case ID_INDICATOR_CAPS: return "CAP";
    case ID_INDICATOR_NUM: return "NUM";
    case ID_INDICATOR_SCRL: return "SCRL";
    case ID_INDICATOR_OVR: return "OVR";
    case ID_INDICATOR_REC: return "REC";
    default: return "";
    }
}

class CStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        // Disabling sets SBPS_DISABLED, which blanks the pane's text in ShowPaneText.
        m_bEnableChanged = TRUE;
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        UINT style = bar->GetPaneStyle((int)m_nIndex);
        UINT newStyle = on ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED);
        if (newStyle != style)
            bar->SetPaneStyle((int)m_nIndex, newStyle);
    }
    void SetCheck(int check) override
    {
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        UINT style = bar->GetPaneStyle((int)m_nIndex);
        // A checked pane is drawn popped out.
        bar->SetPaneStyle((int)m_nIndex, check ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT));
    }
    void SetText(const char* text) override
    {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText((int)m_nIndex, text);
    }
};
}  // namespace

CStatusBar::CStatusBar()
{
    SetBorders(0, 2, 0, 0);
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateEx(parent, 0, style, id);
}

BOOL CStatusBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id)
{
    AfxInitCommonControls();
    DWORD windowStyle = SplitStyle(style, &m_dwStyle) | ctrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY |
                        CCS_NORESIZE | CCS_NODIVIDER;
    CRect none(0, 0, 0, 0);
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEA, nullptr, windowStyle, none, parent, id))
        return FALSE;
    SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    // The panes are rebuilt from scratch: a negative count gives none, and a null ids array gives
    // every pane id 0.
    m_panes.assign((size_t)std::max(count, 0), Pane());
    CClientDC dc(this);
    CFont* old = dc.SelectObject(GetFont());
    for (int i = 0; i < count; ++i) {
        Pane& pane = m_panes[(size_t)i];
        pane.id = ids ? ids[i] : 0;
        // A pane's text comes from the string resource of its id, falling back to the standard
        // indicator name or an empty string. Separators get no text.
        if (pane.id != ID_SEPARATOR && !pane.text.LoadString(pane.id))
            pane.text = DefaultIndicatorText(pane.id);
        // A pane is as wide as its text in the bar's font; a separator is 100 wide.
        pane.width = pane.id == ID_SEPARATOR ? 100 : dc.GetTextExtent(pane.text).cx;
        // Only a leading separator stretches and loses its border.
        if (i == 0 && pane.id == ID_SEPARATOR)
            pane.style = SBPS_STRETCH | SBPS_NOBORDERS;
    }
    dc.SelectObject(old);
    UpdateParts();
    for (int i = 0; i < count; ++i)
        ShowPaneText(i);
    return TRUE;
}

UINT CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[(size_t)index].id : 0;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[(size_t)i].id == id)
            return i;
    }
    return -1;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const
{
    // On failure, such as a bad index, the rectangle is emptied.
    if (!SendMessage(SB_GETRECT, (WPARAM)index, (LPARAM)rect))
        ::SetRectEmpty(rect);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    // An index out of range leaves the outputs unchanged.
    if (index < 0 || index >= GetCount())
        return;
    const Pane& pane = m_panes[(size_t)index];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount())
        return;
    Pane& pane = m_panes[(size_t)index];
    pane.id = id;
    pane.style = style;
    pane.width = width;
    UpdateParts();
    ShowPaneText(index);
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[(size_t)index].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    if (index < 0 || index >= GetCount() || m_panes[(size_t)index].style == style)
        return;
    // The parts are recomputed only when the stretch bit changes; other bits affect only how the
    // text is drawn.
    bool stretchChanged = ((m_panes[(size_t)index].style ^ style) & SBPS_STRETCH) != 0;
    m_panes[(size_t)index].style = style;
    if (stretchChanged)
        UpdateParts();
    ShowPaneText(index);
}

CString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[(size_t)index].text : CString();
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    // A null text is stored as empty.
    m_panes[(size_t)index].text = text ? text : "";
    ShowPaneText(index);
    if (update)
        UpdateWindow();
    return TRUE;
}

void CStatusBar::ShowPaneText(int index)
{
    const Pane& pane = m_panes[(size_t)index];
    // The draw-type bits from the pane style are combined with the part index in wParam, as
    // SB_SETTEXT expects.
    UINT drawType = pane.style & (SBT_NOBORDERS | SBT_POPOUT);
    const char* shown = (pane.style & SBPS_DISABLED) ? "" : pane.text.GetString();
    // The control's own text handling, not our WM_SETTEXT handler.
    CWnd::DefWindowProc(SB_SETTEXTA, (WPARAM)(index | drawType), (LPARAM)shown);
}

void CStatusBar::UpdateParts()
{
    // There is nothing to lay out before the window exists or when there are no panes.
    if (m_hWnd == nullptr || m_panes.empty())
        return;
    CRect client;
    GetClientRect(&client);
    int fixed = 0;
    // Fixed panes take their width plus 4 pixels of padding on each side, and each stretching pane
    // takes all that remains, never less than 0. Example: client 600 with a stretching pane, CAP
    // 30 and NUM 33 gives fixed 38 + 41 = 79 and right ends 521, 559 and 600.
    for (const Pane& pane : m_panes) {
        if (!(pane.style & SBPS_STRETCH))
            fixed += pane.width + 2 * kPanePadding;
    }
    std::vector<int> rights(m_panes.size());
    int right = 0;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& pane = m_panes[i];
        right += (pane.style & SBPS_STRETCH) ? std::max(0, (int)client.Width() - fixed) : pane.width + 2 * kPanePadding;
        rights[i] = right;
    }
    SendMessage(SB_SETPARTS, (WPARAM)rights.size(), (LPARAM)rights.data());
}

CSize CStatusBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    CClientDC dc(this);
    CFont* old = dc.SelectObject(GetFont());
    TEXTMETRICA metrics = {};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    // The height is the font height plus two system borders, 6 pixels, and the top and bottom
    // borders (2 and 0 from the constructor). The width is 32767 whenever the bar is stretched or
    // horizontal.
    int height = metrics.tmHeight + 2 * ::GetSystemMetrics(SM_CYBORDER) + 6 + m_cyTopBorder + m_cyBottomBorder;
    return CSize(stretch || horz ? 32767 : 0, height);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (UINT i = 0; i < state.m_nIndexMax; ++i) {
        state.m_nIndex = i;
        // Separator panes (id 0) get no update.
        state.m_nID = m_panes[i].id;
        // Panes never disable for want of a handler: they are not commands.
        if (state.m_nID != 0)
            state.DoUpdate(target, FALSE);
    }
    (void)disableIfNoHandler;
}

void CStatusBar::OnSize(UINT, int, int)
{
    // The control resizes itself first; the stretching pane then takes the new width.
    Default();
    UpdateParts();
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM text)
{
    // With no panes the text is handled as usual. Otherwise it becomes pane 0's text without an
    // immediate repaint, and TRUE is returned.
    if (GetCount() == 0)
        return Default();
    SetPaneText(0, (const char*)text, FALSE);
    return TRUE;
}
