/*
 * Base of the option pages. After the standard dialog set-up it re-applies the template texts as
 * UTF-16 and then calls the page's InitPage, and Enter and Escape on a page are posted to the
 * parent dialog as IDOK and IDCANCEL. Colour swatches keep an id, a colour, a rectangle in page
 * client coordinates and a brush: WM_CTLCOLORSTATIC paints a swatch with its brush, and a left
 * click strictly inside one opens the colour chooser and repaints on OK. Combo helpers and number
 * formatters give the text forms the pages show and write.
 */
#include "OptionPage.h"

#include <cstdio>

#include "OptionLibrary.h"

COptionPage::~COptionPage()
{
    // The page owns every swatch brush.
    for (Swatch& s : m_swatches)
        if (s.brush)
            DeleteObject(s.brush);
}

BOOL COptionPage::OnInitDialog()
{
    // The children exist only after the base set-up, and ApplyTemplateTexts pairs them with
    // template entries in child order, so it must run before InitPage adds or moves any.
    CDialog::OnInitDialog();
    ApplyTemplateTexts(m_hWnd, TemplateId());
    InitPage();
    return TRUE;
}

void COptionPage::OnOK()
{
    // Instead of ending the embedded page, Enter becomes the outer dialog's OK.
    if (HWND dialog = ::GetParent(m_hWnd))
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void COptionPage::OnCancel()
{
    if (HWND dialog = ::GetParent(m_hWnd))
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

LRESULT COptionPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
        if (HBRUSH brush = SwatchBrush(reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_LBUTTONDOWN: {
        // Cast through short so that coordinates left of or above the page stay negative; the
        // click then still reaches the base WindowProc.
        POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        OnPageClick(p);
        break;
    }
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

COptionPage::Swatch* COptionPage::FindSwatch(int controlId)
{
    for (Swatch& s : m_swatches)
        if (s.id == controlId)
            return &s;
    return nullptr;
}

const COptionPage::Swatch* COptionPage::FindSwatch(int controlId) const
{
    return const_cast<COptionPage*>(this)->FindSwatch(controlId);
}

void COptionPage::AddSwatch(int controlId, COLORREF colour)
{
    // Without a control the rectangle stays {0,0,0,0}, and no click can be strictly inside that.
    Swatch s = {controlId, colour, {}, CreateSolidBrush(colour)};
    if (HWND control = ::GetDlgItem(m_hWnd, controlId)) {
        ::GetWindowRect(control, &s.rect);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&s.rect), 2);
    }
    m_swatches.push_back(s);
}

COLORREF COptionPage::SwatchColor(int controlId) const
{
    const Swatch* s = FindSwatch(controlId);
    return s ? s->colour : 0;
}

void COptionPage::SetSwatchColor(int controlId, COLORREF colour)
{
    Swatch* s = FindSwatch(controlId);
    if (!s)
        return;
    s->colour = colour;
    // The old brush is deleted before the new one is made, and repainting makes WM_CTLCOLORSTATIC
    // hand out the new brush.
    if (s->brush)
        DeleteObject(s->brush);
    s->brush = CreateSolidBrush(colour);
    PaintSwatch(controlId);
}

void COptionPage::PaintSwatch(int controlId)
{
    if (HWND control = ::GetDlgItem(m_hWnd, controlId)) {
        ::InvalidateRect(control, nullptr, TRUE);
        ::UpdateWindow(control);
    }
}

HBRUSH COptionPage::SwatchBrush(HWND control)
{
    Swatch* s = FindSwatch(::GetDlgCtrlID(control));
    return s ? s->brush : nullptr;
}

bool COptionPage::PickSwatchColor(int controlId)
{
    Swatch* s = FindSwatch(controlId);
    COLORREF chosen = 0;
    // An unknown id or Cancel leaves the colour as it was and returns false.
    if (!s || !PickColor(m_hWnd, s->colour, &chosen))
        return false;
    SetSwatchColor(controlId, chosen);
    return true;
}

void COptionPage::OnPageClick(POINT p)
{
    for (const Swatch& s : m_swatches) {
        // Strictly inside: a click on the swatch's edge misses.
        if (p.x > s.rect.left && p.x < s.rect.right - 1 && p.y > s.rect.top && p.y < s.rect.bottom - 1) {
            // For example, left 10 and right 30 accept x from 11 to 28; only the first swatch hit
            // opens a chooser.
            PickSwatchColor(s.id);
            return;
        }
    }
}

void COptionPage::FillComboFromStrings(int comboId, const UINT* stringIds, int count)
{
    HWND combo = ::GetDlgItem(m_hWnd, comboId);
    for (int i = 0; i < count; ++i) {
        std::wstring text = LoadTextW(stringIds[i]);
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void COptionPage::FillComboTexts(int comboId, const char* const* texts, int count)
{
    HWND combo = ::GetDlgItem(m_hWnd, comboId);
    for (int i = 0; i < count; ++i)
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i]));
}

void COptionPage::SelectComboItem(int comboId, int index, int fallback)
{
    LRESULT count = SendDlgItemMessage(comboId, CB_GETCOUNT);
    // An out-of-range stored index selects the fallback instead, for example 7 in a shorter list.
    if (index < 0 || index >= count)
        index = fallback;
    SendDlgItemMessage(comboId, CB_SETCURSEL, static_cast<WPARAM>(index));
}

int COptionPage::SelectedComboItem(int comboId, int fallback) const
{
    LRESULT selected = SendDlgItemMessage(comboId, CB_GETCURSEL);
    // CB_GETCURSEL gives CB_ERR when nothing is selected.
    return selected == CB_ERR ? fallback : static_cast<int>(selected);
}

std::string COptionPage::ComboText(int comboId) const
{
    return ItemText(comboId);
}

void COptionPage::MakeComboReadOnly(int comboId)
{
    // The edit field of a drop-down combo is its one Edit child.
    HWND combo = ::GetDlgItem(m_hWnd, comboId);
    // A combo without an Edit child is left as it is.
    if (HWND edit = ::FindWindowExA(combo, nullptr, "Edit", nullptr))
        ::SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
}

std::string COptionPage::ItemText(int id) const
{
    // Texts longer than 1023 characters are cut off.
    char text[1024] = {};
    ::GetDlgItemTextA(m_hWnd, id, text, sizeof text);
    return text;
}

std::string IntText(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string FloatText(double value)
{
    char text[64];
    // Two decimals: 4 gives 4.00.
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string ChannelText(int byteValue)
{
    // A byte from 0 to 255 as a fraction from 0 to 1: 128 gives 0.50 and 255 gives 1.00.
    return FloatText(byteValue / 255.0);
}
