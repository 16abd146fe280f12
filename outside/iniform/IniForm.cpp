/*
 * Shows a modal settings dialog that is built at run time from an IniFormSpec, and saves the
 * result to an ini file. Run fills m_values with one text for each group, section instance, field
 * and part; it reads the file first and falls back to the spec's defaults. It then builds a UTF-16
 * dialog template in memory and runs DlgProc on it. Values move between the controls and m_values
 * only through ShowGroup, CollectGroup and ChooseColour, and the switchable group's combo changes
 * which section instance is shown. On OK every group is collected and checked, and all slots are
 * written in one go, but only if something changed. Control ids are decoded as 1000 + 400*group +
 * 8*field + part.
 */
#include "IniForm.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <utility>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "AppMessageBox.h"
#include "IniTransaction.h"

// Linker-provided symbol at the start of this module; its address serves as the module's HINSTANCE
// for the dialog.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// Predefined Win32 class atoms for button, edit, static and combobox, used in place of class-name
// strings in the template.
const WORD kButtonAtom = 0x0080, kEditAtom = 0x0081, kStaticAtom = 0x0082, kComboAtom = 0x0085;
const int kMargin = 7, kRow = 14, kLabelWidth = 100, kNumberWidth = 48, kPartWidth = 28;
const int kColourWidth = 36, kChoiceWidth = 84;
// Each column holds a label plus room for three part edits: 100 + 84 + 10 = 194 dialog units.
const int kColumnWidth = kLabelWidth + 3 * kPartWidth + 10;

// Builds a DLGTEMPLATE with its items in a WORD buffer (items DWORD-aligned,
// texts UTF-16), so the form can show Chinese texts whatever the ANSI code
// page of the machine is.
class CTemplateWriter {
public:
    // Writes the DLGTEMPLATE header. The item count word is at m_countAt and starts at 0; End
    // increments it once for each item. The font size and face follow because DS_SETFONT is set.
    void Begin(const wchar_t* title, int cx, int cy)
    {
        DWORD style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        PutDword(style);
        PutDword(0);
        m_countAt = m_words.size();
        Put(0);
        Put(0), Put(0), Put(static_cast<WORD>(cx)), Put(static_cast<WORD>(cy));
        Put(0), Put(0);  // no menu, default class
        PutText(title);
        Put(9);
        PutText(L"MS Shell Dlg");
    }
    void Item(WORD atom, const wchar_t* text, int id, DWORD style, int x, int y, int cx, int cy)
    {
        Begin(id, style, x, y, cx, cy);
        Put(0xFFFF), Put(atom);
        End(text);
    }
    void Item(const wchar_t* className, const wchar_t* text, int id, DWORD style, int x, int y, int cx, int cy)
    {
        Begin(id, style, x, y, cx, cy);
        PutText(className);
        End(text);
    }
    std::vector<WORD> Take() { return std::move(m_words); }

private:
    // Pads to an even word count, so each item starts DWORD-aligned relative to the buffer start.
    // The WORD id turns -1 into 0xFFFF.
    void Begin(int id, DWORD style, int x, int y, int cx, int cy)
    {
        if (m_words.size() % 2)
            Put(0);
        PutDword(style | WS_CHILD | WS_VISIBLE);
        PutDword(0);
        Put(static_cast<WORD>(x)), Put(static_cast<WORD>(y));
        Put(static_cast<WORD>(cx)), Put(static_cast<WORD>(cy));
        Put(static_cast<WORD>(id));
    }
    void End(const wchar_t* text)
    {
        PutText(text);
        // Zero words of creation data.
        Put(0);
        ++m_words[m_countAt];
    }
    void Put(WORD w) { m_words.push_back(w); }
    void PutDword(DWORD d) { Put(LOWORD(d)), Put(HIWORD(d)); }
    void PutText(const wchar_t* s)
    {
        for (; *s; ++s)
            Put(static_cast<WORD>(*s));
        Put(0);
    }
    std::vector<WORD> m_words;
    size_t m_countAt = 0;
};

// Each byte becomes the UTF-16 unit of the same value, so ASCII English texts come through
// unchanged.
std::wstring Widen(const char* s)
{
    std::wstring out;
    for (; *s; ++s)
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*s)));
    return out;
}

// Strips only spaces and tabs; a string that is all blanks becomes empty.
std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

int PartCount(const IniField& f)
{
    // A Multi field has one part for each character in suffixes; PartKey appends that character to
    // the key, so a key "K" with suffixes "ab" gives "Ka" and "Kb".
    return f.kind == IniFieldKind::Multi ? static_cast<int>(std::strlen(f.suffixes)) : 1;
}

std::string PartKey(const IniField& f, int part)
{
    std::string key = f.key;
    if (f.kind == IniFieldKind::Multi)
        key += f.suffixes[part];
    return key;
}

// A field's default: one text, or one per part separated by blanks (the
// last one repeats).
std::string DefaultPart(const char* defaults, int part)
{
    // For example, defaults "0.5 0.25" give "0.5" for part 0 and "0.25" for parts 1, 2 and onward,
    // because the loop breaks once pos passes the end and keeps the last word. Empty defaults give
    // an empty text.
    std::string all = defaults, word;
    size_t pos = 0;
    for (int i = 0; i <= part; ++i) {
        size_t end = all.find(' ', pos);
        if (pos >= all.size())
            break;
        word = all.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? all.size() : end + 1;
    }
    return word;
}

bool IsColourPart(const IniField& f, int part)
{
    // The first three parts of a Multi field with a colour button have no edit of their own; they
    // are set through the colour chooser.
    return f.kind == IniFieldKind::ColourRef || (f.kind == IniFieldKind::Multi && f.colourButton && part < 3);
}

bool IsNumberPart(const IniField& f, int part)
{
    return f.kind == IniFieldKind::Int || f.kind == IniFieldKind::Float ||
           (f.kind == IniFieldKind::Multi && !IsColourPart(f, part));
}

// The first part of a Multi field that has its own edit.
int FirstEditPart(const IniField& f)
{
    return f.kind == IniFieldKind::Multi && f.colourButton ? 3 : 0;
}

std::string ChannelText(BYTE value)
{
    // The same form the settings readers parse: a byte over 255 with two
    // decimals.
    char text[16];
    // For example, 128 gives 128/255 = 0.50196, which is written as "0.50".
    std::snprintf(text, sizeof text, "%.2f", value / 255.0);
    return text;
}

BYTE ChannelByte(const std::string& text)
{
    double v = std::atof(text.c_str());
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    // Reading is clamped to 0..1 and rounded, so "0.50" gives 128 again; a non-number gives 0.
    return static_cast<BYTE>(v * 255 + 0.5);
}

// The list item a stored value shows as: a number that is not an item
// shows as the default.
int ShownChoice(const IniField& f, const std::string& value)
{
    int item = std::atoi(value.c_str());
    // For example, with three choices a stored "7" shows the default item; a non-number parses as
    // 0, so it shows item 0.
    return item >= 0 && item < f.choiceCount ? item : std::atoi(f.defaultText);
}

int RowsOf(const IniFieldGroup& g)
{
    // Rows are rounded up: 5 fields in 2 columns give 3 rows. Fields fill column by column.
    return (g.fieldCount + g.columns - 1) / g.columns;
}

int GroupHeight(const IniFieldGroup& g)
{
    // The title band, the section combo when present, the rows, and a bottom pad: 3 rows with a
    // combo give 14+18+42+4 = 78.
    return 14 + (g.sectionCount > 1 ? 18 : 0) + RowsOf(g) * kRow + 4;
}

}  // namespace

namespace {
std::string SlotKey(const std::string& section, const std::string& key)
{
    // The newline keeps section and key apart in one map key, so different pairs do not collide as
    // long as neither contains a newline.
    return section + "\n" + key;
}
}  // namespace

bool CIniFormValues::Stored(const std::string& section, const std::string& key) const
{
    return m_stored.count(SlotKey(section, key)) != 0;
}

std::string CIniFormValues::Get(const std::string& section, const std::string& key) const
{
    auto it = m_values.find(SlotKey(section, key));
    return it == m_values.end() ? std::string() : it->second;
}

void CIniFormValues::SetDefault(const std::string& section, const std::string& key, const std::string& text)
{
    // Only a value that already exists and was not read from the file can be replaced; no new key
    // is added.
    auto it = m_values.find(SlotKey(section, key));
    if (it != m_values.end() && !Stored(section, key))
        it->second = text;
}

CIniForm::CIniForm(const IniFormSpec& spec, const std::string& iniPath, int languageId)
    : m_spec(spec), m_iniPath(iniPath), m_chinese(languageId == 2052)
{
}

std::string CIniForm::SettingsFilePath()
{
    char path[MAX_PATH] = {};
    // Takes the directory of the running executable. If there is no backslash, the file name is
    // appended to the whole path.
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    if (slash)
        slash[1] = '\0';
    return std::string(path) + "quorixrobotarmconf.ini";
}

// Returns the first group that has more than one section; only this group is driven by the section
// combo in DlgProc.
int CIniForm::SwitchableGroup() const
{
    for (int g = 0; g < m_spec.groupCount; ++g)
        if (m_spec.groups[g].sectionCount > 1)
            return g;
    return -1;
}

std::string CIniForm::SectionName(int group, int instance) const
{
    const IniFieldGroup& g = m_spec.groups[group];
    if (g.sectionCount <= 1)
        return g.section;
    char name[80];
    // The group's section text is used as a printf format with the instance number; the result is
    // cut at 79 characters.
    std::snprintf(name, sizeof name, g.section, instance);
    return name;
}

std::string CIniForm::ValueKey(int group, int instance, const std::string& key) const
{
    return SlotKey(SectionName(group, instance), key);
}

// LoadValues and WriteValues both walk this same order, so every slot that is read is also
// written.
void CIniForm::ForEachSlot(const std::function<void(const IniSlot&)>& visit) const
{
    for (int g = 0; g < m_spec.groupCount; ++g) {
        const IniFieldGroup& grp = m_spec.groups[g];
        for (int inst = 0; inst < grp.sectionCount; ++inst) {
            const std::string section = SectionName(g, inst);
            for (int i = 0; i < grp.fieldCount; ++i) {
                const IniField& f = grp.fields[i];
                for (int p = 0; p < PartCount(f); ++p) {
                    std::string key = PartKey(f, p);
                    std::string valueKey = ValueKey(g, inst, key);
                    visit(IniSlot{f, p, section, std::move(key), std::move(valueKey)});
                }
            }
        }
    }
}

void CIniForm::LoadValues()
{
    ForEachSlot([this](const IniSlot& slot) {
        // Values longer than the 260-character buffer are cut.
        char value[260] = {};
        GetPrivateProfileStringA(slot.section.c_str(), slot.key.c_str(), "", value, sizeof value,
                                 m_iniPath.c_str());
        const std::string text = Trim(value);
        // A missing or blank key takes the part's default and is not marked as stored, so the
        // spec's defaults hook may still replace it.
        m_values[slot.valueKey] = text.empty() ? DefaultPart(slot.field.defaultText, slot.part) : text;
        if (!text.empty())
            m_stored.insert(slot.valueKey);
    });
    if (m_spec.defaults) {
        CIniFormValues values(m_values, m_stored);
        m_spec.defaults(values);
    }
    // Keeps a copy of the values as first shown, separate from the values the dialog edits.
    m_loaded = m_values;
}

std::vector<WORD> CIniForm::BuildTemplate() const
{
    int width = kMargin * 2;
    int height = kMargin;
    for (int g = 0; g < m_spec.groupCount; ++g) {
        // The dialog width fits the widest group: one group with 2 columns needs 14 + 388 + 8 =
        // 410 units. The extra 22 in height is the OK and Cancel row.
        width = std::max(width, kMargin * 2 + m_spec.groups[g].columns * kColumnWidth + 8);
        height += GroupHeight(m_spec.groups[g]) + 4;
    }
    height += 22;
    CTemplateWriter t;
    // The Chinese title is already wide text; the English title is widened byte by byte.
    t.Begin(m_chinese ? m_spec.titleZh : Widen(m_spec.titleEn).c_str(), width, height);
    int y = kMargin;
    for (int g = 0; g < m_spec.groupCount; ++g) {
        const IniFieldGroup& grp = m_spec.groups[g];
        int h = GroupHeight(grp);
        std::wstring title = m_chinese ? grp.titleZh : Widen(grp.titleEn);
        t.Item(kButtonAtom, title.c_str(), -1, BS_GROUPBOX, kMargin, y, width - 2 * kMargin, h);
        int top = y + 12;
        if (grp.sectionCount > 1) {
            t.Item(kComboAtom, L"", kIniFormSectionCombo, CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL,
                   kMargin + 6, top, 80, 120);
            top += 18;
        }
        int rows = RowsOf(grp);
        for (int i = 0; i < grp.fieldCount; ++i) {
            const IniField& f = grp.fields[i];
            // Fields are placed column by column, using the rows computed above.
            int x = kMargin + 6 + (i / rows) * kColumnWidth;
            int ry = top + (i % rows) * kRow;
            std::wstring label = m_chinese ? f.labelZh : Widen(f.labelEn);
            int id = IniFieldControlId(g, i);
            if (f.kind == IniFieldKind::Check) {
                t.Item(kButtonAtom, label.c_str(), id, BS_AUTOCHECKBOX | WS_TABSTOP, x, ry, kColumnWidth - 8, 10);
                continue;
            }
            t.Item(kStaticAtom, label.c_str(), -1, SS_LEFT, x, ry + 2, kLabelWidth - 4, 9);
            int cx = x + kLabelWidth;
            switch (f.kind) {
            case IniFieldKind::Int:
                t.Item(kEditAtom, L"", id, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, cx, ry, kNumberWidth, 12);
                // Attaches to the edit before it and keeps its number in range.
                t.Item(L"msctls_updown32", L"", IniFieldControlId(g, i, kSpinPart),
                       UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 0, 10, 12);
                break;
            case IniFieldKind::Float:
                t.Item(kEditAtom, L"", id, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, cx, ry, kNumberWidth, 12);
                break;
            case IniFieldKind::Choice:
                t.Item(kComboAtom, L"", id, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, cx, ry - 1, kChoiceWidth, 120);
                break;
            // ColourRef and Multi fields: first an owner-drawn colour button if the field has one,
            // then an edit for each Multi part from FirstEditPart onward; a ColourRef field gets
            // no edits.
            default: {
                int ex = cx;
                if (f.kind == IniFieldKind::ColourRef || f.colourButton) {
                    t.Item(kButtonAtom, L"", IniFieldControlId(g, i, kButtonPart), BS_OWNERDRAW | WS_TABSTOP, cx, ry,
                           kColourWidth, 12);
                    ex += kColourWidth + 4;
                }
                for (int p = FirstEditPart(f); f.kind == IniFieldKind::Multi && p < PartCount(f); ++p, ex += kPartWidth)
                    t.Item(kEditAtom, L"", IniFieldControlId(g, i, p), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, ex, ry,
                           kPartWidth - 2, 12);
                break;
            }
            }
        }
        y += h + 4;
    }
    // OK and Cancel are right-aligned under the last group.
    t.Item(kButtonAtom, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, width - kMargin - 104, y + 2, 50, 14);
    t.Item(kButtonAtom, m_chinese ? L"\x53D6\x6D88" : L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP,
           width - kMargin - 50, y + 2, 50, 14);
    return t.Take();
}

void CIniForm::ShowGroup(HWND dlg, int group) const
{
    const IniFieldGroup& grp = m_spec.groups[group];
    // Groups without sections always use instance 0; the switchable group shows the instance
    // chosen in its combo.
    int inst = grp.sectionCount > 1 ? m_current : 0;
    for (int i = 0; i < grp.fieldCount; ++i) {
        const IniField& f = grp.fields[i];
        for (int p = 0; p < PartCount(f); ++p) {
            // at() requires LoadValues to have created every slot.
            const std::string& v = m_values.at(ValueKey(group, inst, PartKey(f, p)));
            int id = IniFieldControlId(group, i, p);
            if (f.kind == IniFieldKind::Check) {
                CheckDlgButton(dlg, id, std::atoi(v.c_str()) != 0 ? BST_CHECKED : BST_UNCHECKED);
            } else if (f.kind == IniFieldKind::Choice) {
                SendDlgItemMessageA(dlg, id, CB_SETCURSEL, static_cast<WPARAM>(ShownChoice(f, v)), 0);
            } else if (IsColourPart(f, p)) {
                // Colour parts have no control of their own; repainting the button makes it read
                // the colour from m_values again.
                InvalidateRect(GetDlgItem(dlg, IniFieldControlId(group, i, kButtonPart)), nullptr, TRUE);
            } else {
                SetDlgItemTextA(dlg, id, v.c_str());
            }
        }
    }
}

void CIniForm::InitControls(HWND dlg) const
{
    for (int g = 0; g < m_spec.groupCount; ++g) {
        const IniFieldGroup& grp = m_spec.groups[g];
        for (int i = 0; i < grp.fieldCount; ++i) {
            const IniField& f = grp.fields[i];
            if (f.kind == IniFieldKind::Int)
                SendDlgItemMessageA(dlg, IniFieldControlId(g, i, kSpinPart), UDM_SETRANGE32,
                                    static_cast<WPARAM>(f.minValue), static_cast<LPARAM>(f.maxValue));
            if (f.kind != IniFieldKind::Choice)
                continue;
            HWND combo = GetDlgItem(dlg, IniFieldControlId(g, i));
            // Items are added in choice order, so a list index equals the stored number.
            for (int c = 0; c < f.choiceCount; ++c) {
                std::wstring text = m_chinese ? f.choices[c].textZh : Widen(f.choices[c].textEn);
                SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            }
        }
    }
}

std::string CIniForm::Text(HWND dlg, int id) const
{
    char text[260] = {};
    GetDlgItemTextA(dlg, id, text, sizeof text);
    return Trim(text);
}

bool CIniForm::CheckNumber(HWND dlg, int id, const IniField& field, bool integer) const
{
    std::string text = Text(dlg, id);
    char* end = nullptr;
    // For example, "12x" or, for an integer, "3.5" leaves end on a character that was not
    // consumed, and is refused.
    double value = integer ? static_cast<double>(std::strtol(text.c_str(), &end, 10)) : std::strtod(text.c_str(), &end);
    if (!text.empty() && end && *end == '\0' && value >= field.minValue && value <= field.maxValue)
        return true;
    char message[160];
    if (m_chinese)
        std::snprintf(message, sizeof message, "\xC7\xEB\xCA\xE4\xC8\xEB\xCA\xFD\xD7\xD6 (%g - %g)\xA1\xA3", field.minValue,
                      field.maxValue);
    else
        std::snprintf(message, sizeof message, "Please enter a number from %g to %g.", field.minValue, field.maxValue);
    // The warning shows the field's range and then selects the edit's text, so the user can type
    // over it.
    AppMessageBox(dlg, message, m_spec.titleEn, MB_OK | MB_ICONWARNING);
    HWND edit = GetDlgItem(dlg, id);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    return false;
}

// Takes the controls of one group into the values; false (with the
// offending field focused) when a number field holds no number.
bool CIniForm::CollectGroup(HWND dlg, int group)
{
    const IniFieldGroup& grp = m_spec.groups[group];
    int inst = grp.sectionCount > 1 ? m_current : 0;
    // Stops at the first refused number; fields already collected keep their new values in
    // m_values.
    for (int i = 0; i < grp.fieldCount; ++i) {
        const IniField& f = grp.fields[i];
        for (int p = 0; p < PartCount(f); ++p) {
            int id = IniFieldControlId(group, i, p);
            std::string& value = m_values[ValueKey(group, inst, PartKey(f, p))];
            // A box or list the user left as it showed keeps the stored text.
            if (f.kind == IniFieldKind::Check) {
                bool checked = IsDlgButtonChecked(dlg, id) == BST_CHECKED;
                // Only a real change in state is written, so a stored "2" that is still checked
                // stays "2".
                if (checked != (std::atoi(value.c_str()) != 0))
                    value = checked ? "1" : "0";
            } else if (f.kind == IniFieldKind::Choice) {
                LRESULT item = SendDlgItemMessageA(dlg, id, CB_GETCURSEL, 0, 0);
                // Only a real change in selection is written, so a stored number that showed as
                // the default is kept.
                if (item != CB_ERR && item != ShownChoice(f, value))
                    value = std::to_string(item);
            } else if (IsNumberPart(f, p)) {
                if (!CheckNumber(dlg, id, f, f.kind == IniFieldKind::Int))
                    return false;
                // Unchanged numbers keep the form they were stored in.
                std::string text = Text(dlg, id);
                if (text != value)
                    value = text;
            }
            // Colours are in the values already (ChooseColour).
        }
    }
    return true;
}

// Every value in one transaction: the file is replaced whole or not at all.
bool CIniForm::WriteValues() const
{
    // Writes every slot, defaults included, not only the changed ones.
    CIniTransaction ini(m_iniPath.c_str());
    ForEachSlot([&](const IniSlot& slot) {
        ini.Write(slot.section.c_str(), slot.key.c_str(), m_values.at(slot.valueKey).c_str());
    });
    return ini.Commit();
}

COLORREF CIniForm::ColourOf(int group, int index) const
{
    const IniFieldGroup& grp = m_spec.groups[group];
    const IniField& f = grp.fields[index];
    int inst = grp.sectionCount > 1 ? m_current : 0;
    if (f.kind == IniFieldKind::ColourRef)
        return static_cast<COLORREF>(std::atol(m_values.at(ValueKey(group, inst, f.key)).c_str())) & 0xFFFFFF;
    BYTE channel[3];
    for (int p = 0; p < 3; ++p)
        channel[p] = ChannelByte(m_values.at(ValueKey(group, inst, PartKey(f, p))));
    return RGB(channel[0], channel[1], channel[2]);
}

// The chooser starts at the field's colour; Cancel keeps it.
void CIniForm::ChooseColour(HWND dlg, int group, int index)
{
    // Static, so the chooser's custom colours persist across calls and forms while the module
    // stays loaded.
    static COLORREF custom[16];
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = dlg;
    cc.rgbResult = ColourOf(group, index);
    cc.lpCustColors = custom;
    // CC_RGBINIT makes the chooser open at the field's current colour.
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorA(&cc))
        return;
    const IniFieldGroup& grp = m_spec.groups[group];
    const IniField& f = grp.fields[index];
    int inst = grp.sectionCount > 1 ? m_current : 0;
    if (f.kind == IniFieldKind::ColourRef) {
        m_values[ValueKey(group, inst, f.key)] = std::to_string(cc.rgbResult & 0xFFFFFF);
    } else {
        // Each channel is stored with two decimals, the same way ChannelText writes it.
        BYTE chosen[3] = {GetRValue(cc.rgbResult), GetGValue(cc.rgbResult), GetBValue(cc.rgbResult)};
        for (int p = 0; p < 3; ++p)
            m_values[ValueKey(group, inst, PartKey(f, p))] = ChannelText(chosen[p]);
    }
    InvalidateRect(GetDlgItem(dlg, IniFieldControlId(group, index, kButtonPart)), nullptr, TRUE);
}

void CIniForm::DrawColourButton(const DRAWITEMSTRUCT& item) const
{
    // Decodes the control id as in DlgProc: for example, id 1419 gives offset 419, so group 1 and
    // field 2.
    int id = static_cast<int>(item.CtlID) - 1000;
    RECT r = item.rcItem;
    // BF_ADJUST shrinks r to the inside of the edge, so the fill below does not cover it.
    DrawEdge(item.hDC, &r, (item.itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    HBRUSH brush = CreateSolidBrush(ColourOf(id / 400, (id % 400) / 8));
    FillRect(item.hDC, &r, brush);
    DeleteObject(brush);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &r);
}

CIniForm::OkResult CIniForm::OnOk(HWND dlg)
{
    // Every group is checked before anything is written; one refused number keeps the dialog open.
    for (int g = 0; g < m_spec.groupCount; ++g)
        if (!CollectGroup(dlg, g))
            return OK_INVALID_INPUT;
    // Nothing changed: nothing to save. Writing the shown defaults would
    // change what the view draws where the written form cannot hold the
    // value exactly (a colour channel in two decimals) or where a key's
    // absence means something (no light on: the default light).
    if (!Changed() || WriteValues())
        return OK_SAVED;
    // The message names the file path that could not be written.
    std::string text = (m_chinese ? std::string("\xCE\xDE\xB7\xA8\xB1\xA3\xB4\xE6\xC9\xE8\xD6\xC3: ")
                                  : std::string("The settings could not be saved to ")) +
                       m_iniPath + ".";
    AppMessageBox(dlg, text.c_str(), m_spec.titleEn, MB_OK | MB_ICONERROR);
    return OK_SAVE_FAILED;
}

INT_PTR CALLBACK CIniForm::DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG) {
        // Run passes this in lp; later messages get the form back from DWLP_USER.
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        auto* self = reinterpret_cast<CIniForm*>(lp);
        int sw = self->SwitchableGroup();
        if (sw >= 0) {
            HWND combo = GetDlgItem(dlg, kIniFormSectionCombo);
            for (int i = 0; i < self->m_spec.groups[sw].sectionCount; ++i)
                SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(self->SectionName(sw, i).c_str()));
            // The combo lists section names in instance order and starts at the first instance.
            SendMessageA(combo, CB_SETCURSEL, 0, 0);
        }
        // The combos must be filled before ShowGroup sets their selection.
        self->InitControls(dlg);
        for (int g = 0; g < self->m_spec.groupCount; ++g)
            self->ShowGroup(dlg, g);
        return TRUE;
    }
    auto* self = reinterpret_cast<CIniForm*>(GetWindowLongPtrW(dlg, DWLP_USER));
    if (msg == WM_DRAWITEM && self) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        // Only the owner-drawn colour buttons have ids of 1000 or more here; other controls get
        // the default drawing.
        if (item->CtlType != ODT_BUTTON || item->CtlID < 1000)
            return FALSE;
        self->DrawColourButton(*item);
        return TRUE;
    }
    // Messages that arrive before WM_INITDIALOG find no form and are left to the default handling.
    if (msg != WM_COMMAND || !self)
        return FALSE;
    int id = LOWORD(wp);
    if (id == IDOK) {
        // A refused number keeps the form open; a failed save closes it as
        // cancelled, so the caller reads nothing again.
        OkResult ok = self->OnOk(dlg);
        if (ok != OK_INVALID_INPUT)
            EndDialog(dlg, ok == OK_SAVED ? 1 : 0);
    } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
    } else if (id == kIniFormSectionCombo && HIWORD(wp) == CBN_SELCHANGE) {
        int sw = self->SwitchableGroup();
        HWND combo = GetDlgItem(dlg, kIniFormSectionCombo);
        // The instance being left is collected first. If a number is refused, the combo goes back
        // to m_current, so the fields shown still belong to it.
        if (self->CollectGroup(dlg, sw)) {
            self->m_current = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
            self->ShowGroup(dlg, sw);
        } else {
            SendMessageA(combo, CB_SETCURSEL, self->m_current, 0);
        }
    } else if (id >= 1000 && (id - 1000) % 8 == kButtonPart && HIWORD(wp) == BN_CLICKED) {
        self->ChooseColour(dlg, (id - 1000) / 400, ((id - 1000) % 400) / 8);
    }
    return TRUE;
}

int CIniForm::Run(HWND owner)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    // Registers the up-down class before the template's msctls_updown32 items are created.
    InitCommonControlsEx(&controls);
    LoadValues();
    std::vector<WORD> tpl = BuildTemplate();
    // tpl must outlive this call, because the dialog is built from its buffer.
    INT_PTR r = DialogBoxIndirectParamW(reinterpret_cast<HINSTANCE>(&__ImageBase),
                                        reinterpret_cast<DLGTEMPLATE*>(tpl.data()), owner, DlgProc,
                                        reinterpret_cast<LPARAM>(this));
    // Only a successful save (EndDialog 1) returns 1; cancel, a failed save, or a dialog that
    // could not be made all return 0.
    return r == 1 ? 1 : 0;
}
