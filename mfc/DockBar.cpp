#include "DockBar.h"
#include "FrameWnd.h"
#include "ModuleState.h"
#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

namespace {

// Stretching bars keep the lengths they asked for and share what the row
// has over or under their sum in equal parts, none going below its
// minimum. (Shared in proportion instead, a bar that asked for no length,
// as the Action Panel does for its height, never got any beside a
// neighbour: docked under the Status Panel it was 0 pixels high.)
void ShareRowLength(std::vector<int>& lengths, const std::vector<int>& minimums, int available)
{
    int delta = available;
    for (int length : lengths)
        delta -= length;
    while (delta != 0) {
        std::vector<size_t> open;  // bars that can still take a share
        for (size_t i = 0; i < lengths.size(); ++i)
            if (delta > 0 || lengths[i] > minimums[i])
                open.push_back(i);
        if (open.empty())
            return;
        const int count = (int)open.size();
        const int each = delta / count, rest = delta % count;
        for (int k = 0; k < count && delta != 0; ++k) {
            int& length = lengths[open[(size_t)k]];
            int change = each + (k < std::abs(rest) ? (rest > 0 ? 1 : -1) : 0);
            change = std::max(change, minimums[open[(size_t)k]] - length);
            length += change;
            delta -= change;
        }
    }
}

}  // namespace

CDockBar::CDockBar()
{
    m_bAutoDelete = TRUE;
    SetBorders(0, 0, 0, 0);
}

BOOL CDockBar::Create(CFrameWnd* frame, UINT id, DWORD alignStyle)
{
    m_dwStyle = alignStyle & CBRS_ALIGN_ANY;
    const char* cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    CRect none(0, 0, 0, 0);
    return CWnd::CreateEx(0, cls, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, none,
                          frame, id);
}

int CDockBar::FindBar(const CControlBar* bar, int* indexOut) const
{
    for (size_t r = 0; r < m_rows.size(); ++r) {
        auto it = std::find(m_rows[r].begin(), m_rows[r].end(), bar);
        if (it != m_rows[r].end()) {
            if (indexOut != nullptr)
                *indexOut = (int)(it - m_rows[r].begin());
            return (int)r;
        }
    }
    return -1;
}

std::vector<CControlBar*> CDockBar::GetVisibleBars(int row) const
{
    std::vector<CControlBar*> bars;
    if (row < 0 || row >= (int)m_rows.size())
        return bars;
    for (CControlBar* bar : m_rows[(size_t)row]) {
        if (bar->IsVisible())
            bars.push_back(bar);
    }
    return bars;
}

void CDockBar::RemoveControlBar(CControlBar* bar)
{
    int index = 0;
    int row = FindBar(bar, &index);
    if (row < 0)
        return;
    m_rows[(size_t)row].erase(m_rows[(size_t)row].begin() + index);
    if (m_rows[(size_t)row].empty())
        m_rows.erase(m_rows.begin() + row);
    if (bar->m_pDockBar == this)
        bar->m_pDockBar = nullptr;
}

void CDockBar::DockControlBar(CControlBar* bar, LPCRECT rectScreen)
{
    if (bar->m_pDockBar != nullptr)
        bar->m_pDockBar->RemoveControlBar(bar);
    if (::GetParent(bar->m_hWnd) != m_hWnd)
        ::SetParent(bar->m_hWnd, m_hWnd);
    bar->m_pDockBar = this;
    bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | (m_dwStyle & CBRS_ALIGN_ANY);
    if (rectScreen == nullptr) {
        m_rows.push_back({bar});
        return;
    }
    // The row whose band holds the rectangle's corner takes the bar, before
    // the first bar that starts after the corner; else a new row there.
    CPoint corner(rectScreen->left, rectScreen->top);
    ScreenToClient(&corner);
    int across = IsVertical() ? corner.x : corner.y;
    int along = IsVertical() ? corner.y : corner.x;
    size_t newRowAt = m_rows.size();
    for (size_t r = 0; r < m_rows.size(); ++r) {
        std::vector<CControlBar*> visible = GetVisibleBars((int)r);
        if (visible.empty())
            continue;
        CRect band;
        visible.front()->GetWindowRect(&band);
        ScreenToClient(&band);
        int start = IsVertical() ? band.left : band.top;
        int end = IsVertical() ? band.right : band.bottom;
        if (across >= start && across < end) {
            auto& bars = m_rows[r];
            auto at = bars.end();
            for (auto it = bars.begin(); it != bars.end(); ++it) {
                CRect place;
                (*it)->GetWindowRect(&place);
                ScreenToClient(&place);
                if ((*it)->IsVisible() && (IsVertical() ? place.top : place.left) > along) {
                    at = it;
                    break;
                }
            }
            bars.insert(at, bar);
            return;
        }
        if (across < start && newRowAt == m_rows.size())
            newRowAt = r;
    }
    m_rows.insert(m_rows.begin() + (ptrdiff_t)newRowAt, std::vector<CControlBar*>{bar});
}

int CDockBar::RowThickness(int row) const
{
    int thickness = 0;
    BOOL horz = !IsVertical();
    for (CControlBar* bar : GetVisibleBars(row)) {
        CSize size = bar->CalcFixedLayout(FALSE, horz);
        thickness = std::max<int>(thickness, horz ? size.cy : size.cx);
    }
    return thickness;
}

CSize CDockBar::CalcFixedLayout(BOOL, BOOL)
{
    int total = 0;
    for (int r = 0; r < (int)m_rows.size(); ++r)
        total += RowThickness(r);
    return IsVertical() ? CSize(total, 32767) : CSize(32767, total);
}

void CDockBar::OnBarPlaced(const CRect& rect)
{
    int length = IsVertical() ? rect.Height() : rect.Width();
    int offset = 0;
    for (int r = 0; r < (int)m_rows.size(); ++r) {
        int thickness = RowThickness(r);
        if (thickness == 0)
            continue;
        LayoutRow(r, offset, thickness, length);
        offset += thickness;
    }
}

void CDockBar::LayoutRow(int row, int offset, int thickness, int length)
{
    BOOL horz = !IsVertical();
    std::vector<CControlBar*> bars = GetVisibleBars(row);
    // Fixed bars keep their length; stretching ones share the rest.
    std::vector<int> lengths(bars.size()), desired(bars.size());
    std::vector<int> stretchLengths, stretchMinimums;
    int fixedTotal = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
        CSize size = bars[i]->CalcFixedLayout(FALSE, horz);
        lengths[i] = desired[i] = std::max(0, (int)(horz ? size.cx : size.cy));
        if (bars[i]->IsStretchedInRow()) {
            stretchLengths.push_back(lengths[i]);
            stretchMinimums.push_back(std::max(0, bars[i]->GetMinLength(horz)));
        } else {
            fixedTotal += lengths[i];
        }
    }
    ShareRowLength(stretchLengths, stretchMinimums, std::max(0, length - fixedTotal));
    for (size_t i = 0, k = 0; i < bars.size(); ++i)
        if (bars[i]->IsStretchedInRow())
            lengths[i] = stretchLengths[k++];
    int position = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
        CSize size = bars[i]->CalcFixedLayout(FALSE, horz);
        int across = bars[i]->IsStretchedInRow() ? thickness : (horz ? size.cy : size.cx);
        CRect place = horz ? CRect(position, offset, position + lengths[i], offset + across)
                           : CRect(offset, position, offset + across, position + lengths[i]);
        // A bar keeps the length it asked for, so that the row splits as
        // before once a hidden neighbour shows again; it takes the thickness.
        if (bars[i]->IsStretchedInRow())
            bars[i]->OnDockedSize(horz ? CSize(desired[i], thickness) : CSize(thickness, desired[i]), horz);
        // Its edges depend on its place in the row: recompute its frame too.
        UINT frameChanged = bars[i]->IsStretchedInRow() ? SWP_FRAMECHANGED : 0;
        ::SetWindowPos(bars[i]->m_hWnd, nullptr, place.left, place.top, place.Width(), place.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | frameChanged);
        position += lengths[i];
    }
}
