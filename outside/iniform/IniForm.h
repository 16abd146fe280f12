#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// A small settings form: rows of ini keys shown as check boxes, drop-down
// lists, number fields with their bounds (integers with a spin control) and
// colour buttons, read from an ini file when the form opens and written
// back on OK. The dialog template is built in memory from the field table,
// in English or (language 2052) Simplified Chinese, so the two option
// libraries that use it need no resource scripts.
// A key the file does not hold shows what the simulator uses in its place.
// OK without a change writes nothing, so the file and the picture stay as
// they are; after a change every value is written, a value the user did
// not change as it was read (or as it was shown).

enum class IniFieldKind {
    Check,      // "1"/"0"
    Int,        // decimal integer within [minValue, maxValue], with a spin control
    Float,      // decimal number within [minValue, maxValue]
    Multi,      // one float per suffix character: key + suffix (R/G/B, r/g/b/a, 0-3);
                // with colourButton the first three are a colour ("%.2f" channels)
    Choice,     // a drop-down list; the stored value is the item's position
    ColourRef,  // one decimal COLORREF, chosen with a colour button
};

// An item of a Choice list.
struct IniChoice {
    const char* textEn;
    const wchar_t* textZh;
};

struct IniField {
    const char* key;
    const char* labelEn;
    const wchar_t* labelZh;
    IniFieldKind kind;
    const char* defaultText;     // shown when the key is missing or empty
    const char* suffixes;        // Multi only: "RGB", "rgba", "0123"
    bool colourButton;           // Multi only: the first three parts are a colour
    double minValue = 0;         // Int, Float and the number parts of a Multi
    double maxValue = 0;
    const IniChoice* choices = nullptr;  // Choice only
    int choiceCount = 0;
};

// One block of fields in one section. A section name with "%d" makes the
// block switchable: a combo box chooses which of `sectionCount` sections
// the fields show.
struct IniFieldGroup {
    const char* section;
    int sectionCount;
    const char* titleEn;
    const wchar_t* titleZh;
    const IniField* fields;
    int fieldCount;
    int columns;
};

// The values of an open form by section and key, for a spec's defaults
// hook. Does not own the maps it works on.
class CIniFormValues {
public:
    CIniFormValues(std::map<std::string, std::string>& values, const std::set<std::string>& stored)
        : m_values(values), m_stored(stored)
    {
    }
    // Whether the file holds the key (with a value that is not empty).
    bool Stored(const std::string& section, const std::string& key) const;
    // What the form shows for the key; empty for a key the form does not have.
    std::string Get(const std::string& section, const std::string& key) const;
    // What a key the file does not hold shows; a stored value stays.
    void SetDefault(const std::string& section, const std::string& key, const std::string& text);

private:
    std::map<std::string, std::string>& m_values;
    const std::set<std::string>& m_stored;
};

struct IniFormSpec {
    const char* titleEn;
    const wchar_t* titleZh;
    const IniFieldGroup* groups;
    int groupCount;
    // Optional: run once the file is read, for the defaults that depend on
    // other keys (the light form: the default light while no light is on).
    void (*defaults)(CIniFormValues& values) = nullptr;
};

// Control ids, fixed so that tests and the form agree: the control of field
// `index` of group `group`, part `part` (0 for the first value, 1.. for the
// further suffixes of a Multi field, kSpinPart for an Int's spin control,
// kButtonPart for a colour button).
enum { kIniFormSectionCombo = 900, kSpinPart = 6, kButtonPart = 7 };
inline int IniFieldControlId(int group, int index, int part = 0)
{
    return 1000 + group * 400 + index * 8 + part;
}

class CIniForm {
public:
    CIniForm(const IniFormSpec& spec, const std::string& iniPath, int languageId);

    // Modal dialog; 1 when the user pressed OK (the ini is written), else 0.
    int Run(HWND owner);

    // The full path of "quorixrobotarmconf.ini" beside the running program.
    static std::string SettingsFilePath();

private:
    static INT_PTR CALLBACK DlgProc(HWND, UINT, WPARAM, LPARAM);
    std::vector<WORD> BuildTemplate() const;
    std::string SectionName(int group, int instance) const;
    std::string ValueKey(int group, int instance, const std::string& key) const;
    // One ini value of the form: a part of a field in one section.
    struct IniSlot {
        const IniField& field;
        int part;
        std::string section;   // in the ini file
        std::string key;       // in the ini file
        std::string valueKey;  // in m_values
    };
    // Every value the form reads and writes, in the order of the table:
    // group, section instance, field, part.
    void ForEachSlot(const std::function<void(const IniSlot&)>& visit) const;
    void LoadValues();
    bool Changed() const { return m_values != m_loaded; }
    void ShowGroup(HWND dlg, int group) const;
    bool CollectGroup(HWND dlg, int group);
    bool CheckNumber(HWND dlg, int id, const IniField& field, bool integer) const;
    bool WriteValues() const;
    void ChooseColour(HWND dlg, int group, int index);
    COLORREF ColourOf(int group, int index) const;
    void DrawColourButton(const DRAWITEMSTRUCT& item) const;
    void InitControls(HWND dlg) const;
    enum OkResult { OK_SAVED, OK_INVALID_INPUT, OK_SAVE_FAILED };
    OkResult OnOk(HWND dlg);
    std::string Text(HWND dlg, int id) const;
    int SwitchableGroup() const;

    const IniFormSpec& m_spec;
    std::string m_iniPath;
    bool m_chinese;
    int m_current = 0;  // shown instance of the switchable group
    std::map<std::string, std::string> m_values;  // "section\nkey" -> text
    std::map<std::string, std::string> m_loaded;  // m_values as the form opened
    std::set<std::string> m_stored;               // keys of m_values the file holds
};
