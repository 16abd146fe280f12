#pragma once
// One page of a tree-and-pages options dialog: a child dialog on its own
// template, placed by COptionTreeDialog in the page area and shown while its
// tree item is selected. A page starts from the dialog's settings records
// (InitPage, run from OnInitDialog) and writes its keys on OK
// (SavePageSettings), whether the user opened it or not.
//
// Colour swatches: static controls filled with a colour. A click strictly
// inside a swatch (its edge misses) opens the colour chooser at the swatch's
// colour; OK takes the chosen colour, Cancel keeps the old one.
#include <string>
#include <vector>

#include "Dialog.h"

class CIniTransaction;

class COptionPage : public CDialog {
public:
    explicit COptionPage(UINT templateId) : CDialog(templateId) {}
    ~COptionPage() override;

    UINT TemplateId() const { return m_nIDHelp; }
    virtual void SavePageSettings(CIniTransaction& ini) = 0;
    // Runs on OK before any page writes: 0 when every value the page holds
    // can be saved, else the id of the first control whose value cannot
    // (the page has told the user why), and nothing is written.
    virtual int RefusedControl() { return 0; }

    // The colour of swatch `controlId` (0 when the page has no such swatch).
    COLORREF SwatchColor(int controlId) const;
    // Opens the chooser for the swatch, as a click on it does; true when the
    // user chose a colour.
    bool PickSwatchColor(int controlId);

    BOOL OnInitDialog() override;
    // Enter and Esc inside a page act on the dialog that holds it.
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void InitPage() = 0;

    // A swatch for the static control; call from InitPage.
    void AddSwatch(int controlId, COLORREF colour);
    void SetSwatchColor(int controlId, COLORREF colour);
    // Repaints the swatch control.
    void PaintSwatch(int controlId);

    // Combo items from strings of the resource module (Unicode, so that the
    // language library's texts show whatever the ANSI code page).
    void FillComboFromStrings(int comboId, const UINT* stringIds, int count);
    void FillComboTexts(int comboId, const char* const* texts, int count);
    // Selects `index`, or `fallback` when `index` is not an item of the list
    // (a stored number outside the list shows as the default).
    void SelectComboItem(int comboId, int index, int fallback);
    // The selected position; `fallback` when none is selected.
    int SelectedComboItem(int comboId, int fallback) const;
    // The selected item's text (the edit's text for a drop-down combo).
    std::string ComboText(int comboId) const;
    // A drop-down combo whose edit field only shows the chosen item.
    void MakeComboReadOnly(int comboId);

    bool IsChecked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void SetChecked(int id, bool checked) { CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED); }
    std::string ItemText(int id) const;

private:
    struct Swatch {
        int id;
        COLORREF colour;
        RECT rect;  // page client coordinates
        HBRUSH brush;
    };
    Swatch* FindSwatch(int controlId);
    const Swatch* FindSwatch(int controlId) const;
    void OnPageClick(POINT point);
    HBRUSH SwatchBrush(HWND control);

    std::vector<Swatch> m_swatches;
};

// "1" or "0": how the settings file stores a flag.
inline const char* FlagText(bool on) { return on ? "1" : "0"; }
// "%d" and "%.2f", the number forms of the settings file.
std::string IntText(int value);
std::string FloatText(double value);
// A colour byte as the file's float channel: byte / 255, "%.2f".
std::string ChannelText(int byteValue);
