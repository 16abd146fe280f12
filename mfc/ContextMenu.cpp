/*
 * Builds an owner-drawn popup whose items carry pointers to the menu's own copies of their texts.
 * AppendItem stores each text and grows one shared item size. MeasureItem gives every
 * non-separator item that size. DrawItem chooses separator, title or text drawing from the item's
 * menu state, and draws any disabled or grayed item as a title.
 */
#include "ContextMenu.h"

#include <algorithm>

CContextMenu::~CContextMenu()
{
    // The texts are the items' data: they go with the object, after the
    // tracking that used them; CMenu's destructor then destroys the menu.
    m_texts.clear();
}

CContextMenu& CContextMenu::AppendItem(UINT flags, UINT id, const CString& text)
{
    // The heap copy's address is passed to AppendMenuA as the item data that DrawItem reads back.
    m_texts.push_back(std::make_unique<CString>(text));
    ::AppendMenuA(m_hMenu, flags | MF_OWNERDRAW, id, reinterpret_cast<const char*>(m_texts.back().get()));
    // Empty texts, such as separators, leave the size as it is. For example, texts 40 and 70 wide
    // and 15 high give 70 by 23.
    if (!text.IsEmpty() && m_pMeasureDC != nullptr) {
        CSize size = m_pMeasureDC->GetTextExtent(text);
        m_itemWidth = (std::max)(m_itemWidth, static_cast<int>(size.cx));
        m_itemHeight = (std::max)(m_itemHeight, static_cast<int>(size.cy) + kTextPadding);
    }
    return *this;
}

CContextMenu& CContextMenu::SetMenuFont(CFont* font)
{
    m_pFont = font;
    return *this;
}

CContextMenu& CContextMenu::SetColors(COLORREF text, COLORREF background, COLORREF titleText,
                                      COLORREF highlight, COLORREF frame)
{
    m_textColor = text;
    m_backgroundColor = background;
    m_titleTextColor = titleText;
    m_highlightColor = highlight;
    m_frameColor = frame;
    return *this;
}

void CContextMenu::MeasureItem(LPMEASUREITEMSTRUCT measure)
{
    UINT state = GetMenuState(measure->itemID, MF_BYCOMMAND);
    measure->itemWidth = m_itemWidth;
    // GetMenuState gives -1 for an id that is not in the menu, and such an item takes the common
    // height.
    measure->itemHeight = (state != UINT(-1) && (state & MF_SEPARATOR)) ? kSeparatorHeight : m_itemHeight;
}

void CContextMenu::DrawItem(LPDRAWITEMSTRUCT draw)
{
    // Focus-only changes are ignored; the item is redrawn only for a full draw or a selection
    // change.
    if ((draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0)
        return;
    CDC* dc = CDC::FromHandle(draw->hDC);
    CRect rect(draw->rcItem);
    UINT state = GetMenuState(draw->itemID, MF_BYCOMMAND);
    if (state == UINT(-1))
        state = 0;
    if (state & MF_SEPARATOR) {
        DrawSeparator(dc, rect);
        return;
    }
    // This is the CString pointer stored by AppendItem; null item data draws as empty text.
    const auto* text = reinterpret_cast<const CString*>(draw->itemData);
    CString none;
    if (text == nullptr)
        text = &none;

    COLORREF oldText = dc->SetTextColor(m_textColor);
    int oldMode = dc->SetBkMode(TRANSPARENT);
    // The previous font is kept only when one was selected, and it is put back after drawing,
    // along with the text colour and background mode.
    HGDIOBJ oldFont = m_pFont != nullptr && m_pFont->m_hObject != nullptr
                          ? dc->SelectObject(m_pFont->m_hObject)
                          : nullptr;
    if (state & (MF_DISABLED | MF_GRAYED))
        DrawTitle(dc, rect, *text);
    else
        DrawTextItem(dc, rect, *text, (draw->itemState & ODS_SELECTED) != 0);
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
}

void CContextMenu::DrawSeparator(CDC* dc, CRect rect) const
{
    // With the separator height of 6 this leaves a 2-pixel bar.
    dc->FillSolidRect(&rect, m_backgroundColor);
    rect.DeflateRect(4, 2);
    dc->FillSolidRect(&rect, m_frameColor);
}

void CContextMenu::DrawTitle(CDC* dc, CRect rect, const CString& text) const
{
    dc->FillSolidRect(&rect, m_highlightColor);
    dc->SetTextColor(m_titleTextColor);
    dc->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CContextMenu::DrawTextItem(CDC* dc, CRect rect, const CString& text, bool selected) const
{
    dc->FillSolidRect(&rect, m_backgroundColor);
    CRect textRect = rect;
    textRect.left += kTextPadding;
    if (selected) {
        CRect band = rect;
        // The band sits 2 pixels inside the item with a 1-pixel frame, and the text's right edge
        // moves in 3 pixels to clear it.
        band.DeflateRect(2, 2);
        dc->Draw3dRect(&band, m_frameColor, m_frameColor);
        band.DeflateRect(1, 1);
        dc->FillSolidRect(&band, m_highlightColor);
        textRect.right -= 3;
    }
    dc->DrawText(text, &textRect, DT_VCENTER | DT_SINGLELINE);
}
