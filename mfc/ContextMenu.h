#pragma once
// CContextMenu: a popup menu whose items draw themselves in one font and
// five colours chosen by the caller: a centred title on a highlight band,
// thin separator bars, and text items framed and highlighted under the
// mouse. Every owner-drawn item of one menu has the same size, the widest
// text's. The program editor's and the robot group panel's menus both use
// it: build, fill and track it within one call of the owner window, then
// let it go.
//
// Calling order: construct; CreatePopupMenu (or Attach); set m_pMeasureDC;
// CMenuFont::Create, select its font into the measuring DC and
// SetMenuFont; SetColors; AppendItem (title first); TrackPopupMenu; destroy
// the menu (its texts with it), then release the font holder.
#include <memory>
#include <vector>

#include "AfxString.h"
#include "DC.h"
#include "Font.h"
#include "Menu.h"

class CContextMenu : public CMenu {
public:
    // Id and flags of the title item, and of separators (empty text).
    static constexpr UINT kTitleId = 0x8000;
    static constexpr UINT kTitleFlags = MF_DISABLED;
    static constexpr UINT kSeparatorFlags = MF_SEPARATOR;
    static constexpr int kSeparatorHeight = 6;
    static constexpr int kTextPadding = 8;  // added to the text height; also the text's left inset

    CContextMenu() = default;
    ~CContextMenu() override;

    // Appends an owner-drawn item whose item data is the menu's own copy of
    // `text`, and widens the common item size to it (measured on
    // m_pMeasureDC; an item appended without one is not measured).
    virtual CContextMenu& AppendItem(UINT flags, UINT id, const CString& text);
    // `font` is not owned; it must outlive the menu's tracking.
    virtual CContextMenu& SetMenuFont(CFont* font);
    virtual CContextMenu& SetColors(COLORREF text, COLORREF background, COLORREF titleText,
                                    COLORREF highlight, COLORREF frame);

    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
    void DrawItem(LPDRAWITEMSTRUCT draw) override;

    int GetItemWidth() const { return m_itemWidth; }
    int GetItemHeight() const { return m_itemHeight; }

    CDC* m_pMeasureDC = nullptr;  // not owned; set before the first AppendItem

private:
    void DrawSeparator(CDC* dc, CRect rect) const;
    void DrawTitle(CDC* dc, CRect rect, const CString& text) const;
    void DrawTextItem(CDC* dc, CRect rect, const CString& text, bool selected) const;

    // One per appended item, each the item's data: the pointers stay valid
    // while the vector grows.
    std::vector<std::unique_ptr<CString>> m_texts;
    CFont* m_pFont = nullptr;   // not owned
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    COLORREF m_textColor = 0;
    COLORREF m_backgroundColor = 0;
    COLORREF m_titleTextColor = 0;
    COLORREF m_highlightColor = 0;
    COLORREF m_frameColor = 0;
};
