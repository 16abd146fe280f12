/*
 * Keeps the tool bar's buttons in nine lists and drives them with a small state machine. Layout
 * rebuilds all lists: main buttons along one side of the viewport, then each group's items next to
 * a main button, which must therefore already exist. m_state packs the open list and pressed item
 * as kStateClosed + 10 * list + item; mouse down opens, closes or presses, mouse up sends the
 * pressed item to the main window, and mouse move sets the hover flags Draw reads.
 */
#include "OpenGLToolBar.h"

#include <GL/gl.h>

#include <cstring>

#include "OpenGLToolBarButton.h"

namespace {
const int kButtonSize = 32;
const int kPitch = 40;  // button size plus gap
const int kGap = 8;

// Groups 5-9 have no application labels. "RGTISO" is one label: the right
// and iso views share it, and the stored settings texts were made with it.
const char* const kBuiltInLabels[8] = {"TOP", "BTM", "FNT", "BCK", "LFT", "RGTISO", "RST", "NON"};

const float kBaseGrey[3] = {0.2f, 0.2f, 0.2f};
const float kHoverGrey[3] = {0.8f, 0.8f, 0.8f};
}  // namespace

COpenGLToolBar& COpenGLToolBar::Instance()
{
    static COpenGLToolBar toolBar;
    return toolBar;
}

COpenGLToolBar::COpenGLToolBar() = default;

int COpenGLToolBar::ListOf(int group)
{
    // Main code 100 is list 0 and groups 0-7 are lists 1-8; any other group, including 8, 9 and 99
    // that GetGroupSize sizes, gives -1.
    if (group == kMainGroupCode)
        return 0;
    if (group >= 0 && group < kListCount - 1)
        return group + 1;
    return -1;
}

void COpenGLToolBar::Layout(int side, const GLViewport& vp, int anchorMode)
{
    // Counters restart so each layout numbers its buttons from 1, which GetButtonRect lookups and
    // the state encoding rely on.
    RemoveAll();
    for (int& counter : m_counters)
        counter = 0;
    m_side = side;
    m_state = kStateClosed;
    LayoutMainColumn(kMainCount, side, vp);
    for (int g = 0; g < kListCount - 1; ++g)
        LayoutGroup(g, side, vp, anchorMode);
}

void COpenGLToolBar::LayoutMainColumn(int count, int side, const GLViewport& vp)
{
    const int w = vp.w, h = vp.h;
    // A row of count buttons spans count * 40 - 8 pixels: for w = 800 and 8 buttons, rowX = 244
    // and the row ends at 556. columnY is the top button's lower edge: for h = 600 it is 456,
    // stepping down to 176.
    const int rowX = (w - count * kPitch + kGap) / 2;
    const int columnY = (h + count * kPitch - kGap) / 2;
    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        switch (side) {
        case 0: x = kGap; y = columnY - kPitch * i; break;
        case 1: x = rowX + kPitch * i; y = h - kPitch; break;
        case 2: x = w - kPitch; y = columnY - kPitch * i; break;
        case 3: x = rowX + kPitch * i; y = kGap; break;
        default: return;
        }
        char label[ToolBarLabelTable::kLength] = "";
        GetLabel(kMainGroupCode, i, label);
        AddButton(kMainGroupCode, i, label, x, y, kButtonSize, kButtonSize);
    }
}

void COpenGLToolBar::LayoutGroup(int group, int side, const GLViewport&, int anchorMode)
{
    RECT anchor;
    // anchorMode 1 puts group g beside main button g + 1, the one that opens it; any other mode
    // anchors every group on main button 1. An unknown side or a missing anchor places nothing.
    if (side < 0 || side > 3 || !GetButtonRect(anchorMode == 1 ? group + 1 : 1, &anchor))
        return;
    const int ax = anchor.left, ay = anchor.top;  // top holds y, the bottom edge
    const int aw = anchor.right - anchor.left, ah = anchor.bottom - anchor.top;
    const int n = GetGroupSize(group);
    for (int i = 0; i < n; ++i) {
        int x = 0, y = 0;
        switch (side) {
        // Items run away from the bar into the view: right of a left column, below a top row, left
        // of a right column, above a bottom row. Side 3 with the anchor at y = 8, h = 32 puts them
        // at y = 48.
        case 0: x = ax + aw + kGap; y = ay - kPitch * i; break;
        case 1: x = ax + kPitch * i; y = ay - kPitch; break;
        case 2: x = ax - kPitch; y = ay - kPitch * i; break;
        default: x = ax + kPitch * i; y = ay + ah + kGap; break;
        }
        char label[ToolBarLabelTable::kLength] = "";
        GetLabel(group, i, label);
        AddButton(group, i, label, x, y, kButtonSize, kButtonSize);
    }
}

void COpenGLToolBar::AddButton(int group, int, const char* text, int x, int y, int w, int h)
{
    const int list = ListOf(group);
    if (list < 0)
        return;
    ToolBarButton button;
    button.x = x;
    button.y = y;
    button.w = w;
    button.h = h;
    button.text = text ? text : "";
    // Ids only grow until the next Layout, so a removed id is not reused; the index argument is
    // unused.
    button.id = ++m_counters[list];
    m_lists[list].push_back(button);
}

int COpenGLToolBar::RemoveButton(int id, int group)
{
    const int list = ListOf(group);
    if (list < 0)
        return 0;
    std::vector<ToolBarButton>& buttons = m_lists[list];
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (it->id == id) {
            buttons.erase(std::next(it).base());
            return 1;
        }
    }
    return 0;
}

void COpenGLToolBar::RemoveAll()
{
    for (std::vector<ToolBarButton>& buttons : m_lists)
        buttons.clear();
}

bool COpenGLToolBar::GetButtonRect(int id, RECT* rect) const
{
    for (auto it = m_lists[0].rbegin(); it != m_lists[0].rend(); ++it) {
        if (it->id == id) {
            // left, top = x, y (the bottom-left corner in GL window coordinates)
            *rect = RECT{it->x, it->y, it->x + it->w, it->y + it->h};
            return true;
        }
    }
    return false;
}

int COpenGLToolBar::GetGroupSize(int group)
{
    switch (group) {
    case 0: return 8;
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    case 99: return 8;
    default: return group >= 4 && group <= 9 ? 8 : 0;
    }
}

int COpenGLToolBar::GetLabel(int group, int index, char* buf) const
{
    if (index < 0 || index >= ToolBarLabelTable::kItems || !buf)
        return 0;
    const char* label = nullptr;
    // Application labels are arrays, never null, and may be empty, which also returns 0; groups
    // 5-9 use the built-ins. buf needs ToolBarLabelTable::kLength bytes.
    if (group == kMainGroupCode)
        label = m_labels.main[index];
    else if (group >= 0 && group < ToolBarLabelTable::kGroups)
        label = m_labels.groups[group][index];
    else if (group >= 5 && group <= 9)
        label = kBuiltInLabels[index];
    if (!label)
        return 0;
    std::strcpy(buf, label);
    return static_cast<int>(std::strlen(buf));
}

void COpenGLToolBar::SetLabel(int group, int item, const char* text)
{
    if (item < 0 || item >= ToolBarLabelTable::kItems || !text)
        return;
    char* slot = nullptr;
    if (group == kLabelMainBlock)
        slot = m_labels.main[item];
    else if (group >= 0 && group < ToolBarLabelTable::kGroups)
        slot = m_labels.groups[group][item];
    if (!slot)
        return;
    // strncpy writes no terminator when text has 31 or more characters, so the last byte is set: a
    // 40-character text keeps its first 31.
    std::strncpy(slot, text, ToolBarLabelTable::kLength - 1);
    slot[ToolBarLabelTable::kLength - 1] = '\0';
}

int COpenGLToolBar::HitTest(int x, int y, int w, int h, int px, int py, const GLViewport& vp)
{
    // Flips the mouse y to bottom-up: with vp.h = 600, py = 580 gives up = 20, inside a button at
    // y = 8, h = 32. x is half-open, y open at both ends.
    const int up = vp.h - py;
    return (x <= px && px < x + w && y < up && up < y + h) ? 1 : 0;
}

int COpenGLToolBar::OnMouseDown(POINT pt, const GLViewport& vp)
{
    // (m_state - 256) / 10 is the open list, e.g. 3 for state 288; its items are tested first, so
    // a press on an item wins over the main buttons.
    const int open = (m_state - kStateClosed) / 10;
    if (open > 0 && open < kListCount) {
        for (auto it = m_lists[open].rbegin(); it != m_lists[open].rend(); ++it) {
            if (HitTest(it->x, it->y, it->w, it->h, pt.x, pt.y, vp)) {
                m_state = kStateClosed + 10 * open + it->id;
                return 1;
            }
        }
    }
    m_state = kStateClosed;
    for (auto it = m_lists[0].rbegin(); it != m_lists[0].rend(); ++it) {
        if (HitTest(it->x, it->y, it->w, it->h, pt.x, pt.y, vp)) {
            // Pressing the open list's main button closes it; another main button with id k opens
            // list k, which holds group k - 1. A press on nothing leaves the bar closed and
            // returns 0.
            m_state = it->id == open ? kStateClosed : kStateClosed + 10 * it->id;
            return 1;
        }
    }
    return 0;
}

int COpenGLToolBar::OnMouseUp(POINT, const GLViewport&)
{
    if (m_state <= kStateClosed) {
        m_state = kStateClosed;
        return 0;
    }
    const int a = m_state - kStateClosed;
    if (a / 10 <= 0 || a % 10 <= 0)
        return 0;  // a group is open and no item pressed: it stays open
    Fire(a / 10, a % 10);
    return 1;
}

void COpenGLToolBar::Fire(int list, int item)
{
    if (list > 0) {
        // The list closes before the command is sent; state 288 sends kCommandBase + 3 = 2003 with
        // item 2.
        m_state = kStateClosed;
        m_api.NotifyMainWnd(kCommandBase + list, item);
        return;
    }
    if (m_state > kStateClosed && m_state == kStateClosed + item)
        m_state = kStateClosed;
    else
        m_state = kStateClosed + item;
}

bool COpenGLToolBar::OnMouseMove(POINT pt, const GLViewport& vp)
{
    bool changed = false;
    auto track = [&](ToolBarButton& b) {
        const int hover = HitTest(b.x, b.y, b.w, b.h, pt.x, pt.y, vp);
        changed = changed || hover != b.hover;
        b.hover = hover;
    };
    for (ToolBarButton& b : m_lists[0])
        track(b);
    const int open = (m_state - kStateClosed) / 10;
    if (open > 0 && open < kListCount) {
        for (ToolBarButton& b : m_lists[open])
            track(b);
    }
    return changed;
}

void COpenGLToolBar::Draw(ToolBarHover* hover)
{
    const int open = (m_state - kStateClosed) / 10;
    COpenGLToolBarButton painter;
    for (auto it = m_lists[0].rbegin(); it != m_lists[0].rend(); ++it) {
        const ToolBarButton& b = *it;
        const float* stateColour = b.hover ? kHoverGrey : kBaseGrey;
        if (b.hover && hover) {
            hover->found = true;
            hover->x = b.x, hover->y = b.y, hover->w = b.w, hover->h = b.h;
            hover->text = b.text;
        }
        // While a list is open its main button is drawn highlighted and the other main buttons
        // without hover; with none open, each shows its own hover.
        if (open > 0 && b.id == open)
            painter.DrawMainIcon(1, b.x, b.y, b.w, b.id, kBaseGrey, kHoverGrey);
        else
            painter.DrawMainIcon(open > 0 ? 0 : b.hover, b.x, b.y, b.w, b.id, kBaseGrey, stateColour);
    }
    if (open > 0 && open < kListCount)
        DrawGroup(open, hover);
}

void COpenGLToolBar::DrawGroup(int list, ToolBarHover* hover)
{
    COpenGLToolBarButton painter;
    for (auto it = m_lists[list].rbegin(); it != m_lists[list].rend(); ++it) {
        const ToolBarButton& b = *it;
        if (b.hover && hover) {
            hover->found = true;
            hover->x = b.x, hover->y = b.y, hover->w = b.w, hover->h = b.h;
            hover->text = b.text;
        }
        painter.DrawGroupIcon(list, b.x, b.y, b.w, b.id, kBaseGrey, b.hover ? kHoverGrey : kBaseGrey,
                              kHoverGrey);
    }
}
