/*
 * The five pages of the system options dialog. Each InitPage fills its controls from the shared
 * SysOptionRecords read when the dialog opened, and each SavePageSettings writes the controls back
 * as keys of [sys], [code], [msg] or [net] into the dialog's transaction. Combo positions map to
 * stored values through fixed tables or ranges, and a stored value not in the list shows as a
 * default. Only the connection page refuses a value: its port.
 */
#include "SysPages.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "AppMessageBox.h"
#include "IniReader.h"
#include "IniTransaction.h"
#include "LinkExternal.h"
#include "OptionLibrary.h"
#include "OptionsSys.h"
#include "SysSettingsIds.h"

namespace {

struct LanguageEntry {
    UINT name;
    int id;
};
// Combo position i shows the name of entry i and stores its id.
const LanguageEntry kLanguageTable[] = {{IDS_LANG_ENGLISH, 1033}, {IDS_LANG_CHINESE, 2052}};
const int kLanguageCount = 2;

int NumberIn(const std::string& text)
{
    // Text that does not start with a number gives 0.
    return std::atoi(text.c_str());
}

}  // namespace

// ---- Language --------------------------------------------------------------------

CSysOptionLanguage::CSysOptionLanguage(SysOptionRecords& r) : CSysPage(IDD_SYS_LANGUAGE, r) {}

int CSysOptionLanguage::FindLanguageIndex(int languageId)
{
    for (int i = 0; i < kLanguageCount; ++i)
        if (kLanguageTable[i].id == languageId)
            return i;
    // A stored id found in neither entry shows as the first language.
    return 0;
}

int CSysOptionLanguage::GetLanguageId(int index)
{
    // A position outside the table, including -1, saves the first entry's id.
    return index >= 0 && index < kLanguageCount ? kLanguageTable[index].id : kLanguageTable[0].id;
}

void CSysOptionLanguage::InitPage()
{
    const UINT names[kLanguageCount] = {kLanguageTable[0].name, kLanguageTable[1].name};
    FillComboFromStrings(IDC_LANG_COMBO, names, kLanguageCount);
    // For example, a stored id equal to the second entry's selects position 1, and saving position
    // 1 writes that same id back.
    SelectComboItem(IDC_LANG_COMBO, FindLanguageIndex(m_records.language), 0);
}

void CSysOptionLanguage::SavePageSettings(CIniTransaction& ini)
{
    ini.Write("sys", "language", IntText(GetLanguageId(SelectedComboItem(IDC_LANG_COMBO, 0))).c_str());
}

// ---- View Window -----------------------------------------------------------------

CSysOptionBarView::CSysOptionBarView(SysOptionRecords& r) : CSysPage(IDD_SYS_BARVIEW, r) {}

void CSysOptionBarView::InitPage()
{
    // Only a stored 1 ticks a box; any other number shows unticked and is then saved as 0.
    SetChecked(IDC_VIEW_CODE, m_records.codebar == 1);
    SetChecked(IDC_VIEW_PANEL, m_records.sidepanel == 1);
    SetChecked(IDC_VIEW_TASK, m_records.taskstrip == 1);
    SetChecked(IDC_VIEW_LINK, m_records.linkstrip == 1);
    SetChecked(IDC_VIEW_MSG, m_records.msgbar == 1);
}

void CSysOptionBarView::SavePageSettings(CIniTransaction& ini)
{
    ini.Write("sys", "codebar", FlagText(IsChecked(IDC_VIEW_CODE)));
    ini.Write("sys", "sidepanel", FlagText(IsChecked(IDC_VIEW_PANEL)));
    ini.Write("sys", "taskstrip", FlagText(IsChecked(IDC_VIEW_TASK)));
    ini.Write("sys", "linkstrip", FlagText(IsChecked(IDC_VIEW_LINK)));
    ini.Write("sys", "msgbar", FlagText(IsChecked(IDC_VIEW_MSG)));
}

// ---- Code Window -----------------------------------------------------------------

namespace {
const int kCodeFontFirst = 10, kCodeFontLast = 24, kCodeFontDefault = 12;
}  // namespace

CSysOptionBarCode::CSysOptionBarCode(SysOptionRecords& r) : CSysPage(IDD_SYS_CODE, r) {}

void CSysOptionBarCode::InitPage()
{
    const CodeSettings& c = m_records.code;
    SetChecked(IDC_CODE_AUTOSCROLL, c.autoscroll == 1);
    SetChecked(IDC_CODE_AUTOCHECK, c.autocheck == 1);
    // The strings stay in sizes until FillComboTexts has run, because texts only points into them.
    std::string sizes[kCodeFontLast - kCodeFontFirst + 1];
    const char* texts[kCodeFontLast - kCodeFontFirst + 1];
    for (int s = kCodeFontFirst; s <= kCodeFontLast; ++s) {
        sizes[s - kCodeFontFirst] = IntText(s);
        texts[s - kCodeFontFirst] = sizes[s - kCodeFontFirst].c_str();
    }
    FillComboTexts(IDC_CODE_FONTSIZE, texts, kCodeFontLast - kCodeFontFirst + 1);
    // A stored size outside the list shows as the simulator's default.
    SelectComboItem(IDC_CODE_FONTSIZE, c.fontsize - kCodeFontFirst, kCodeFontDefault - kCodeFontFirst);
    static const UINT kParsers[] = {IDS_PARSER_GCODE, IDS_PARSER_RCODE, IDS_PARSER_LUA};
    FillComboFromStrings(IDC_CODE_PARSER, kParsers, 3);
    // A parser number outside the three items shows the first.
    SelectComboItem(IDC_CODE_PARSER, c.parser, 0);
    // From here on the swatch holds the colour; saving reads it back through SwatchColor.
    AddSwatch(IDC_CODE_BACKCOLOR, static_cast<COLORREF>(c.backcolor));
}

void CSysOptionBarCode::SavePageSettings(CIniTransaction& ini)
{
    ini.Write("code", "autoscroll", FlagText(IsChecked(IDC_CODE_AUTOSCROLL)));
    ini.Write("code", "autocheck", FlagText(IsChecked(IDC_CODE_AUTOCHECK)));
    // Adding 10 back turns position 6 into 16; with nothing selected, the fallback position 2
    // saves 12.
    int size = kCodeFontFirst + SelectedComboItem(IDC_CODE_FONTSIZE, kCodeFontDefault - kCodeFontFirst);
    ini.Write("code", "fontsize", IntText(size).c_str());
    ini.Write("code", "backcolor", IntText(static_cast<int>(SwatchColor(IDC_CODE_BACKCOLOR))).c_str());
    // The parser is stored as its combo position.
    ini.Write("code", "parser", IntText(SelectedComboItem(IDC_CODE_PARSER, 0)).c_str());
}

// ---- Msg Window ------------------------------------------------------------------

namespace {
const char* const kMsgFontSizes[] = {"8", "10", "12", "14", "16", "18"};
const int kMsgFontCount = 6;

// The [msg] colours go through SysWorker, which writes the decimal COLORREF
// the simulator's reader parses; without SysWorker the page writes that
// same form itself rather than lose the colour.
void WriteMsgColour(CIniTransaction& ini, const char* key, COLORREF colour)
{
    // A nonzero result from SaveColorValue counts as failure, and the transaction then writes the
    // same decimal value itself.
    if (CLinkExternal::SaveColorValue("msg", key, static_cast<int>(colour), ini.WorkFile().c_str()) != 0)
        ini.Write("msg", key, IntText(static_cast<int>(colour)).c_str());
}
}  // namespace

CSysOptionBarMsg::CSysOptionBarMsg(SysOptionRecords& r) : CSysPage(IDD_SYS_MSG, r) {}

void CSysOptionBarMsg::InitPage()
{
    const MsgBarSettings& m = m_records.msg;
    FillComboTexts(IDC_MSG_FONTSIZE, kMsgFontSizes, kMsgFontCount);
    int item = 0;
    for (int i = 0; i < kMsgFontCount; ++i)
        if (NumberIn(kMsgFontSizes[i]) == m.msgfontsize)
            item = i;
    SelectComboItem(IDC_MSG_FONTSIZE, item, 0);
    SetChecked(IDC_MSG_SAVE, m.msgsave == 1);
    SetChecked(IDC_MSG_SEPARATE, m.msgsaveseperately == 1);
    SetChecked(IDC_MSG_CLEAR, m.msgclear == 1);
    SetChecked(IDC_MSG_WARNON, m.msgwarnon == 1);
    SetChecked(IDC_MSG_TIMER, m.msglogtimer == 1);
    // Nine digits at most, as Retry and TimeOut: atoi wraps past 32 bits.
    SendDlgItemMessage(IDC_MSG_COUNT, EM_LIMITTEXT, 9);
    SetDlgItemText(IDC_MSG_COUNT, IntText(m.msgclearcount).c_str());
    SendDlgItemMessage(IDC_MSG_PATH, EM_LIMITTEXT, sizeof m.msgpath - 1);
    SetDlgItemText(IDC_MSG_PATH, m.msgpath);
    AddSwatch(IDC_MSG_BACKCOLOR, static_cast<COLORREF>(m.msgbkcolor));
    AddSwatch(IDC_MSG_WARNCOLOR, static_cast<COLORREF>(m.msgwarncolor));
    AddSwatch(IDC_MSG_ERRORCOLOR, static_cast<COLORREF>(m.msgerrorcolor));
    AddSwatch(IDC_MSG_TEXTCOLOR, static_cast<COLORREF>(m.msgtextcolor));
}

void CSysOptionBarMsg::SavePageSettings(CIniTransaction& ini)
{
    // The combo's text is parsed rather than its position, so text typed into the drop-down's edit
    // is saved as its number, and text with no leading number saves 0.
    ini.Write("msg", "msgfontsize", IntText(NumberIn(ComboText(IDC_MSG_FONTSIZE))).c_str());
    WriteMsgColour(ini, "msgbkcolor", SwatchColor(IDC_MSG_BACKCOLOR));
    WriteMsgColour(ini, "msgwarncolor", SwatchColor(IDC_MSG_WARNCOLOR));
    WriteMsgColour(ini, "msgerrorcolor", SwatchColor(IDC_MSG_ERRORCOLOR));
    WriteMsgColour(ini, "msgtextcolor", SwatchColor(IDC_MSG_TEXTCOLOR));
    ini.Write("msg", "msgsave", FlagText(IsChecked(IDC_MSG_SAVE)));
    ini.Write("msg", "msgsaveseperately", FlagText(IsChecked(IDC_MSG_SEPARATE)));
    // A path longer than 511 characters is cut to 511.
    ini.Write("msg", "msgpath", ItemText(IDC_MSG_PATH).substr(0, 511).c_str());
    ini.Write("msg", "msgclear", FlagText(IsChecked(IDC_MSG_CLEAR)));
    // A count box left empty or starting with letters saves 0.
    ini.Write("msg", "msgclearcount", IntText(NumberIn(ItemText(IDC_MSG_COUNT))).c_str());
    ini.Write("msg", "msgwarnon", FlagText(IsChecked(IDC_MSG_WARNON)));
    ini.Write("msg", "msglogtimer", FlagText(IsChecked(IDC_MSG_TIMER)));
}

// ---- Net Connect -----------------------------------------------------------------

CSysOptionConnect::CSysOptionConnect(SysOptionRecords& r) : CSysPage(IDD_SYS_CONNECT, r) {}

// "Hex Data" runs opposite to the stored hex, as the Connect Tool's "Hex
// Value" box does: ticked is hex 0, so both boxes show the same for one
// stored value.
void CSysOptionConnect::InitPage()
{
    const NetSettings& n = m_records.net;
    SendDlgItemMessage(IDC_NET_ADDRESS, EM_LIMITTEXT, sizeof n.ipaddr - 1);
    SendDlgItemMessage(IDC_NET_PORT, EM_LIMITTEXT, 5);
    SendDlgItemMessage(IDC_NET_RETRY, EM_LIMITTEXT, 9);
    SendDlgItemMessage(IDC_NET_TIMEOUT, EM_LIMITTEXT, 9);
    SetDlgItemText(IDC_NET_ADDRESS, n.ipaddr);
    SetDlgItemText(IDC_NET_PORT, IntText(n.port).c_str());
    SetDlgItemText(IDC_NET_RETRY, IntText(n.retry).c_str());
    SetDlgItemText(IDC_NET_TIMEOUT, IntText(n.timeout).c_str());
    // Any nonzero mode shows UDP; only 0 shows TCP.
    CheckRadioButton(IDC_NET_TCP, IDC_NET_UDP, n.mode != 0 ? IDC_NET_UDP : IDC_NET_TCP);
    SetChecked(IDC_NET_HEX, n.hex == 0);
    SetChecked(IDC_NET_AUTOCONNECT, n.autoconnect == 1);
    SetChecked(IDC_NET_ECHO, n.needecho == 1);
}

// A port outside the range the simulator's reader keeps to would be read
// back as its default without a word, so OK refuses it (and a box that
// holds no number at all).
int CSysOptionConnect::RefusedControl()
{
    std::string text = ItemText(IDC_NET_PORT);
    char* end = nullptr;
    long port = std::strtol(text.c_str(), &end, 10);
    // The whole text must parse: empty text, trailing characters such as 20a, or a number outside
    // kPortRange all fall through to the warning; strtol skips leading spaces and takes a sign, so
    // text with those still passes.
    if (!text.empty() && end && *end == '\0' && port >= kPortRange.low && port <= kPortRange.high)
        return 0;
    std::string format = LoadTextA(IDS_NET_PORT_RANGE);
    char message[256] = {};
    std::snprintf(message, sizeof message, format.c_str(), kPortRange.low, kPortRange.high);
    char caption[256] = {};
    ::GetWindowTextA(::GetParent(m_hWnd), caption, sizeof caption);
    AppMessageBox(m_hWnd, message, caption, MB_OK | MB_ICONWARNING);
    // Returning the port's id makes the dialog select this page and focus the port box, with
    // nothing written.
    return IDC_NET_PORT;
}

void CSysOptionConnect::SavePageSettings(CIniTransaction& ini)
{
    // Inverted, as InitPage reads it: ticked writes 0.
    ini.Write("net", "hex", IsChecked(IDC_NET_HEX) ? "0" : "1");
    ini.Write("net", "autoconnect", FlagText(IsChecked(IDC_NET_AUTOCONNECT)));
    ini.Write("net", "needecho", FlagText(IsChecked(IDC_NET_ECHO)));
    // Mode follows the TCP button: ticked writes 0, anything else writes 1.
    ini.Write("net", "mode", IsChecked(IDC_NET_TCP) ? "0" : "1");
    // The address is cut to 31 characters.
    ini.Write("net", "ipaddr", ItemText(IDC_NET_ADDRESS).substr(0, 31).c_str());
    // Saving runs only after RefusedControl has accepted the port, so NumberIn reads the same
    // number the check did.
    ini.Write("net", "port", IntText(NumberIn(ItemText(IDC_NET_PORT))).c_str());
    ini.Write("net", "retry", IntText(NumberIn(ItemText(IDC_NET_RETRY))).c_str());
    ini.Write("net", "timeout", IntText(NumberIn(ItemText(IDC_NET_TIMEOUT))).c_str());
}
