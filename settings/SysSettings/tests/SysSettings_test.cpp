// SysSettings under Xvfb: the dialog's controls driven by messages in a
// child process running in a copy of the program folder, and the settings
// file compared afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "OptionDriver.h"
#include "ProgramCopy.h"
#include "SysSettingsIds.h"
#include "TestSupport.h"

using optiontest::Observations;

namespace {

// Settings file the dialog reads and writes in each ProgramCopy folder; tests seed it with Write
// and inspect it with Ini or Read.
const char kIni[] = "quorixrobotarmconf.ini";
// Passed to SelectPage as the page's position in the tree, so the order has to follow the tree's
// items.
enum SysPage { LANGUAGE, BARVIEW, CODE, MSG, CONNECT };

using Script = std::function<void(HWND dialog, Observations& seen)>;

// Selects the page in the tree and returns its window, on which the page's control ids are looked
// up.
HWND Page(HWND dialog, SysPage page)
{
    return optiontest::SelectPage(dialog, IDC_SYS_TREE, page);
}

// Records what every page shows. Most keys match the settings file's key names, so a test can
// compare seen[key] with the value written for the same key; udp stands for the mode key, and
// groupVisible has no key.
void SeeEverything(HWND d, Observations& seen)
{
    using namespace optiontest;
    HWND p = Page(d, LANGUAGE);
    seen.Add("language", SelectedItem(p, IDC_LANG_COMBO));
    p = Page(d, BARVIEW);
    seen.Add("codebar", Checked(p, IDC_VIEW_CODE));
    seen.Add("sidepanel", Checked(p, IDC_VIEW_PANEL));
    seen.Add("taskstrip", Checked(p, IDC_VIEW_TASK));
    seen.Add("linkstrip", Checked(p, IDC_VIEW_LINK));
    seen.Add("msgbar", Checked(p, IDC_VIEW_MSG));
    // Records whether the group box is visible; the first test expects it hidden.
    seen.Add("groupVisible", IsWindowVisible(GetDlgItem(p, IDC_VIEW_GROUP)) != FALSE);
    p = Page(d, CODE);
    seen.Add("autoscroll", Checked(p, IDC_CODE_AUTOSCROLL));
    seen.Add("autocheck", Checked(p, IDC_CODE_AUTOCHECK));
    seen.Add("fontsize", Text(p, IDC_CODE_FONTSIZE));
    seen.Add("parser", SelectedItem(p, IDC_CODE_PARSER));
    p = Page(d, MSG);
    seen.Add("msgfontsize", Text(p, IDC_MSG_FONTSIZE));
    seen.Add("msgsave", Checked(p, IDC_MSG_SAVE));
    seen.Add("msgclear", Checked(p, IDC_MSG_CLEAR));
    seen.Add("msgwarnon", Checked(p, IDC_MSG_WARNON));
    seen.Add("msgclearcount", Text(p, IDC_MSG_COUNT));
    seen.Add("msgpath", Text(p, IDC_MSG_PATH));
    p = Page(d, CONNECT);
    seen.Add("ipaddr", Text(p, IDC_NET_ADDRESS));
    seen.Add("port", Text(p, IDC_NET_PORT));
    seen.Add("retry", Text(p, IDC_NET_RETRY));
    seen.Add("timeout", Text(p, IDC_NET_TIMEOUT));
    seen.Add("udp", Checked(p, IDC_NET_UDP));
    seen.Add("hex", Checked(p, IDC_NET_HEX));
    seen.Add("autoconnect", Checked(p, IDC_NET_AUTOCONNECT));
    seen.Add("needecho", Checked(p, IDC_NET_ECHO));
}

// Clicks toggle a tick, so the change test seeds codebar=1, autocheck=1 and hex=0. Each then
// writes 0, 0 and 1 after a single click.
void ChangeEverything(HWND d, Observations& seen)
{
    using namespace optiontest;
    HWND p = Page(d, LANGUAGE);
    // Item 1 of the language list is the one the change test expects written as 2052.
    ChooseItem(p, IDC_LANG_COMBO, 1);
    p = Page(d, BARVIEW);
    Click(p, IDC_VIEW_CODE);
    Click(p, IDC_VIEW_MSG);
    p = Page(d, CODE);
    ChooseItem(p, IDC_CODE_FONTSIZE, 14);  // "24"
    ChooseItem(p, IDC_CODE_PARSER, 2);     // LUA Code
    Click(p, IDC_CODE_AUTOCHECK);
    p = Page(d, MSG);
    ChooseItem(p, IDC_MSG_FONTSIZE, 5);  // "18"
    Click(p, IDC_MSG_TIMER);
    SetDlgItemTextA(p, IDC_MSG_COUNT, "250");
    SetDlgItemTextA(p, IDC_MSG_PATH, "D:\\logs\\");
    {
        // The answer is armed only within this block. Its count, recorded as textChoosers, tells
        // how many colour choosers a click at the centre of the text colour control opened; the
        // test expects 1, returning RGB(10, 20, 30).
        ColorChooserAnswer answer(RGB(10, 20, 30), true);
        RECT r = ControlRect(p, IDC_MSG_TEXTCOLOR);
        ClickAt(p, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        seen.Add("textChoosers", answer.Count());
    }
    p = Page(d, CONNECT);
    SetDlgItemTextA(p, IDC_NET_ADDRESS, "127.0.0.1");
    SetDlgItemTextA(p, IDC_NET_PORT, "6001");
    SetDlgItemTextA(p, IDC_NET_RETRY, "abc");  // not a number: written as 0
    // Ticking UDP is what the change test reads back as mode=1.
    Click(p, IDC_NET_UDP);
    Click(p, IDC_NET_HEX);
    Click(p, IDC_NET_ECHO);
}

// Records whether the caption, the second language item and a page's own control text match the
// expected Chinese or English texts, so one run tells which resource library was loaded.
void SeeCaption(HWND d, Observations& seen)
{
    std::wstring caption = optiontest::TextW(d);
    seen.Add("captionChinese", caption == L"\x7CFB\x7EDF\x8BBE\x7F6E");
    seen.Add("captionEnglish", caption == L"System Setting");
    HWND p = Page(d, LANGUAGE);
    wchar_t item[64] = {};
    // Item 1's text is copied into a 64-character buffer with the wide message, so it compares the
    // same whatever the ANSI code page.
    SendDlgItemMessageW(p, IDC_LANG_COMBO, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
    seen.Add("listChinese", std::wstring(item) == L"\x7B80\x4F53\x4E2D\x6587");
    // A page's own template text, whatever the ANSI code page.
    HWND view = Page(d, BARVIEW);
    seen.Add("pageChinese", optiontest::TextW(GetDlgItem(view, IDC_VIEW_CODE)) == L"\x663E\x793A\x4EE3\x7801\x7A97\x53E3");
}

// The port the "okWithPort" script types (the child's fourth argument).
std::string gTypedPort;

// Types the port, goes to another page and presses OK itself; what shows
// after OK is recorded before the driver's own button (Cancel) is pressed;
// the export's result tells whether OK had closed the dialog.
void PressOkWithPort(HWND d, Observations& seen)
{
    // The port is typed on Net Connect and then another page is selected. The Net Connect page can
    // therefore be visible after OK only if the refusal brought it back.
    SetDlgItemTextA(Page(d, CONNECT), IDC_NET_PORT, gTypedPort.c_str());
    Page(d, LANGUAGE);
    // OK is sent as a button click from inside the script, before the driver presses its own
    // button.
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    HWND connect = nullptr;
    // Walks the dialog's child windows to find the page that holds the port box; the last match is
    // kept.
    for (HWND child = GetWindow(d, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, IDC_NET_PORT))
            connect = child;
    seen.Add("connectShownAfterOk", connect && IsWindowVisible(connect));
}

// Script names given as the child's first argument; at() throws on an unknown name, which fails
// the child.
const std::map<std::string, Script> kScripts = {
    {"see", SeeEverything},
    {"change", ChangeEverything},
    {"caption", SeeCaption},
    {"okWithPort", PressOkWithPort},
    {"none", [](HWND, Observations&) {}},
};

// Arguments in the order the child reads them: script, button pressed after the script, language
// id (1033 by default), typed port.
int RunSys(ProgramCopy& copy, const char* script, int button, int language = 1033, const std::string& port = "")
{
    return copy.RunChild("sys", {script, std::to_string(button), std::to_string(language), port});
}

// Reads what the child saved to observed.txt in the copy's program folder.
std::map<std::string, std::string> Seen(ProgramCopy& copy)
{
    return Observations::Load(copy.File("observed.txt"));
}

// The child's working folder after the dialog closed, used as the expected default message path.
std::string CurrentFolderOfChild(ProgramCopy& copy)
{
    return Seen(copy)["currentFolder"];
}

}  // namespace

// args: script, button, language, typed port. Exit code: 10 + the export's result.
WB_CHILD(sys)
{
    Observations seen;
    // Stored before the export runs, so PressOkWithPort can read it from inside the dialog.
    gTypedPort = args.size() > 3 ? args.at(3) : "";
    const Script& script = kScripts.at(args.at(0));
    // Message boxes raised during the run are answered with IDOK; their count and last text are
    // recorded below.
    wbtest::MessageBoxAnswers boxes(IDOK);
    // Opens the dialog through the DLL export in the requested language and runs the script on it.
    // The button given as the second argument is then pressed.
    int result = optiontest::RunExport("SysSettings.dll", "ShowSysSettings", std::stoi(args.at(2)), IDC_SYS_TREE,
                                       [&](HWND d) { script(d, seen); }, std::stoi(args.at(1)));
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    seen.Add("currentFolder", current);
    seen.Add("boxes", static_cast<int>(boxes.Count()));
    seen.Add("boxText", boxes.LastText());
    seen.Save(wbtest::ProgramFolder() + "observed.txt");
    // Exit code 11 means the export returned 1 (OK and every key saved); 10 means it returned 0.
    return 10 + result;
}

TEST(SysSettings, StoredValuesShowInTheControlsAndOkWritesThemBack)
{
    ProgramCopy copy;
    copy.Write(kIni,
               "[sys]\r\nlanguage=2052\r\ncodebar=1\r\nsidepanel=0\r\ntaskstrip=1\r\nmsgbar=0\r\nlinkstrip=1\r\n"
               "[code]\r\nfontsize=16\r\nbackcolor=255\r\nautoscroll=1\r\nautocheck=0\r\nparser=2\r\n"
               "[msg]\r\nmsgfontsize=11\r\nmsgbkcolor=65280\r\nmsgtextcolor=0\r\nmsgwarncolor=33023\r\n"
               "msgerrorcolor=255\r\nmsgsave=1\r\nmsgclear=0\r\nmsgwarnon=1\r\nmsgclearcount=300\r\nmsgpath=C:\\log\r\n"
               "[net]\r\nipaddr=10.0.0.5\r\nport=5000\r\nmode=1\r\nretry=3\r\ntimeout=20\r\nhex=1\r\n"
               "autoconnect=1\r\nneedecho=1\r\n");
    ASSERT_EQ(RunSys(copy, "see", IDOK), 11);
    auto seen = Seen(copy);
    // language=2052 shows as list index 1, and msgfontsize 11 is not listed, so 8 shows. msgpath
    // gains a trailing backslash, groupbar is written empty, and hex=1 shows unticked yet is
    // written back as 1.
    std::map<std::string, std::string> controls = {
        {"language", "1"}, {"codebar", "1"}, {"sidepanel", "0"}, {"taskstrip", "1"}, {"linkstrip", "1"},
        {"msgbar", "0"}, {"groupVisible", "0"},
        // [code] is read, so the page shows the stored values.
        {"autoscroll", "1"}, {"autocheck", "0"}, {"fontsize", "16"}, {"parser", "2"},
        {"msgfontsize", "8"},  // 11 is not listed
        {"msgsave", "1"}, {"msgclear", "0"}, {"msgwarnon", "1"}, {"msgclearcount", "300"},
        {"msgpath", "C:\\log\\"},
        {"ipaddr", "10.0.0.5"}, {"port", "5000"}, {"retry", "3"}, {"timeout", "20"}, {"udp", "1"},
        {"hex", "0"},  // hex=1 leaves "Hex Data" unticked
        {"autoconnect", "1"}, {"needecho", "1"},
    };
    for (const auto& c : controls)
        EXPECT_EQ(seen[c.first], c.second) << c.first;
    struct { const char* section; const char* key; const char* value; } written[] = {
        {"sys", "language", "2052"}, {"sys", "codebar", "1"}, {"sys", "sidepanel", "0"}, {"sys", "taskstrip", "1"},
        {"sys", "linkstrip", "1"}, {"sys", "msgbar", "0"}, {"sys", "groupbar", ""},
        {"code", "fontsize", "16"}, {"code", "backcolor", "255"}, {"code", "autoscroll", "1"},
        {"code", "autocheck", "0"}, {"code", "parser", "2"},
        {"msg", "msgfontsize", "8"}, {"msg", "msgbkcolor", "65280"}, {"msg", "msgtextcolor", "0"},
        {"msg", "msgwarncolor", "33023"}, {"msg", "msgerrorcolor", "255"}, {"msg", "msgsave", "1"},
        {"msg", "msgwarnon", "1"}, {"msg", "msgclearcount", "300"}, {"msg", "msgpath", "C:\\log\\"},
        {"net", "ipaddr", "10.0.0.5"}, {"net", "port", "5000"}, {"net", "mode", "1"}, {"net", "retry", "3"},
        {"net", "timeout", "20"}, {"net", "hex", "1"}, {"net", "autoconnect", "1"}, {"net", "needecho", "1"},
    };
    for (const auto& w : written)
        EXPECT_EQ(copy.Ini(kIni, w.section, w.key), w.value) << w.section << " " << w.key;
}

TEST(SysSettings, ChangedControlsWriteTheirKeys)
{
    ProgramCopy copy;
    // Seeded so one click each on the code bar, Auto Check and Hex Data boxes writes 0, 0 and 1.
    copy.Write(kIni, "[sys]\r\ncodebar=1\r\n[code]\r\nautocheck=1\r\n[net]\r\nhex=0\r\n");
    ASSERT_EQ(RunSys(copy, "change", IDOK), 11);
    EXPECT_EQ(Seen(copy)["textChoosers"], "1");
    struct { const char* section; const char* key; const char* value; } written[] = {
        {"sys", "language", "2052"}, {"sys", "codebar", "0"}, {"sys", "msgbar", "1"},
        {"code", "fontsize", "24"}, {"code", "parser", "2"}, {"code", "autocheck", "0"},
        {"msg", "msgfontsize", "18"}, {"msg", "msglogtimer", "1"}, {"msg", "msgclearcount", "250"},
        {"msg", "msgpath", "D:\\logs\\"}, {"msg", "msgtextcolor", "1971210"},  // RGB(10, 20, 30)
        {"net", "ipaddr", "127.0.0.1"}, {"net", "port", "6001"}, {"net", "retry", "0"}, {"net", "mode", "1"},
        {"net", "hex", "1"}, {"net", "needecho", "1"},
    };
    for (const auto& w : written)
        EXPECT_EQ(copy.Ini(kIni, w.section, w.key), w.value) << w.section << " " << w.key;
}

TEST(SysSettings, OkOnAMissingFileWritesTheFullKeySetWithTheSimulatorsDefaults)
{
    ProgramCopy copy;
    // No settings file exists and the none script does nothing before OK, so every key below is a
    // default.
    ASSERT_EQ(RunSys(copy, "none", IDOK), 11);
    struct { const char* section; const char* key; std::string value; } written[] = {
        {"sys", "language", "1033"}, {"sys", "codebar", "0"}, {"sys", "sidepanel", "0"},
        {"sys", "taskstrip", "0"}, {"sys", "linkstrip", "0"}, {"sys", "msgbar", "0"},
        {"code", "autoscroll", "0"}, {"code", "autocheck", "0"}, {"code", "fontsize", "12"},
        {"code", "backcolor", "16777215"}, {"code", "parser", "0"},
        {"msg", "msgfontsize", "12"}, {"msg", "msgbkcolor", "16777215"}, {"msg", "msgwarncolor", "0"},
        {"msg", "msgerrorcolor", "0"}, {"msg", "msgtextcolor", "0"}, {"msg", "msgsave", "0"},
        {"msg", "msgsaveseperately", "0"}, {"msg", "msgclear", "0"}, {"msg", "msgclearcount", "0"},
        {"msg", "msgwarnon", "0"}, {"msg", "msglogtimer", "0"},
        {"msg", "msgpath", CurrentFolderOfChild(copy) + "\\"},
        {"net", "hex", "0"}, {"net", "autoconnect", "0"}, {"net", "needecho", "0"}, {"net", "mode", "0"},
        {"net", "ipaddr", "192.168.0.1"}, {"net", "port", "2000"}, {"net", "retry", "5"}, {"net", "timeout", "60"},
    };
    for (const auto& w : written)
        EXPECT_EQ(copy.Ini(kIni, w.section, w.key), w.value) << w.section << " " << w.key;
    EXPECT_EQ(copy.Ini(kIni, "sys", "groupbar"), "");
}

// "Hex Data" shows what the Connect Tool's "Hex Value" shows for the same
// stored hex: ticked for 0 (and for a missing key), unticked for 1.
TEST(SysSettings, HexDataIsTickedForHexZeroLikeTheConnectToolsHexValue)
{
    const struct {
        const char* file;
        const char* ticked;
        const char* written;
    } cases[] = {
        {"[net]\r\nhex=0\r\n", "1", "0"},
        {"[net]\r\nhex=1\r\n", "0", "1"},
        {"[net]\r\nport=5000\r\n", "1", "0"},
    };
    // Each case gets a fresh copy, so a write from one case cannot feed the next.
    for (const auto& c : cases) {
        ProgramCopy copy;
        copy.Write(kIni, c.file);
        ASSERT_EQ(RunSys(copy, "see", IDOK), 11) << c.file;
        EXPECT_EQ(Seen(copy)["hex"], c.ticked) << c.file;
        EXPECT_EQ(copy.Ini(kIni, "net", "hex"), c.written) << c.file;
    }
}

TEST(SysSettings, UnknownLanguagesShowAndSaveAsEnglish)
{
    // A zero, an id not in the language table and a non-number each fall to index 0 and are saved
    // as 1033.
    for (const char* stored : {"0", "1041", "abc"}) {
        ProgramCopy copy;
        copy.Write(kIni, std::string("[sys]\r\nlanguage=") + stored + "\r\n");
        ASSERT_EQ(RunSys(copy, "see", IDOK), 11);
        EXPECT_EQ(Seen(copy)["language"], "0") << stored;
        EXPECT_EQ(copy.Ini(kIni, "sys", "language"), "1033") << stored;
    }
}

TEST(SysSettings, CancelLeavesTheFileByteIdentical)
{
    ProgramCopy copy;
    const std::string before = "[net]\r\nport=5000\r\n[code]\r\nfontsize=30\r\n";
    copy.Write(kIni, before);
    // The change script edits every page, then Cancel makes the export return 0. The file must
    // match byte for byte, not just key by key.
    EXPECT_EQ(RunSys(copy, "change", IDCANCEL), 10);
    EXPECT_EQ(copy.Read(kIni), before);
}

TEST(SysSettings, ShownInTheChosenLanguage)
{
    struct Case {
        int language;
        bool withChineseLibrary;
        const char* chinese;
    } cases[] = {{1033, true, "0"}, {2052, true, "1"}, {2052, false, "0"}};
    for (const Case& c : cases) {
        // The vector names files left out of the copy; without the Chinese library, asking for
        // 2052 falls back to the English texts.
        ProgramCopy copy(c.withChineseLibrary ? std::vector<std::string>{}
                                              : std::vector<std::string>{"res\\2052\\SysSettingsRes.dll"});
        ASSERT_EQ(RunSys(copy, "caption", IDCANCEL, c.language), 10);
        auto seen = Seen(copy);
        EXPECT_EQ(seen["captionChinese"], c.chinese) << c.language;
        EXPECT_EQ(seen["listChinese"], c.chinese) << c.language;
        EXPECT_EQ(seen["pageChinese"], c.chinese) << c.language;
        EXPECT_EQ(seen["captionEnglish"], c.chinese[0] == '1' ? "0" : "1") << c.language;
    }
}

TEST(SysSettings, WithoutSysWorkerTheMessageColoursAreStillSaved)
{
    // SysWorker.dll is left out of the copy. The stored text colour is still written back, and the
    // background takes white, 16777215.
    ProgramCopy copy({"SysWorker.dll"});
    copy.Write(kIni, "[msg]\r\nmsgtextcolor=4660\r\n");
    ASSERT_EQ(RunSys(copy, "none", IDOK), 11);
    EXPECT_EQ(copy.Ini(kIni, "msg", "msgtextcolor"), "4660");
    EXPECT_EQ(copy.Ini(kIni, "msg", "msgbkcolor"), "16777215");
}

// Numbers outside what the page lists, or outside what a key can mean
// (past 32 bits, a port past 65535), show and save as the key's default;
// none is written back wrapped (99999999999 came back as 1215752191).
TEST(SysSettings, StoredNumbersOutsideTheListsOrRangesShowAndSaveAsTheDefault)
{
    ProgramCopy copy;
    // Each value lies outside the page's list or the key's range. fontsize 30 and msgfontsize 40
    // are not listed, and parser 9 has no item. Both counts pass 32 bits, port passes 65535, and
    // timeout is negative.
    copy.Write(kIni, "[code]\r\nfontsize=30\r\nparser=9\r\n[msg]\r\nmsgfontsize=40\r\nmsgclearcount=99999999999\r\n"
                     "[net]\r\nport=70000\r\nretry=99999999999\r\ntimeout=-5\r\n");
    ASSERT_EQ(RunSys(copy, "see", IDOK), 11);
    auto seen = Seen(copy);
    const struct {
        const char* section;
        const char* key;
        const char* shown;
    } cases[] = {
        {"code", "fontsize", "12"}, {"code", "parser", "0"}, {"msg", "msgfontsize", "12"},
        {"msg", "msgclearcount", "0"}, {"net", "port", "2000"}, {"net", "retry", "5"}, {"net", "timeout", "60"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(seen[c.key], c.shown) << c.key;
        // The control and the written key both show the default; for example port 70000 shows and
        // saves as 2000.
        EXPECT_EQ(copy.Ini(kIni, c.section, c.key), c.shown) << c.key;
    }
}

// A port the simulator cannot read back (it would take its default 2000
// without a word) is refused on OK with a box naming the range: the dialog
// stays open on the Net Connect page and the file is not touched. Ports in
// the range are written as typed.
TEST(SysSettings, OkRefusesAPortOutsideTheRangeTheSimulatorReads)
{
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {
        {"70000", true}, {"65536", true}, {"99999", true}, {"", true}, {"65535", false}, {"0", false},
    };
    for (const auto& c : cases) {
        ProgramCopy copy;
        const std::string before = "[net]\r\nport=5000\r\nautoconnect=1\r\n";
        copy.Write(kIni, before);
        // The driver then presses Cancel, so exit 11 can only come from the script's own OK having
        // closed the dialog with the save done.
        int exitCode = RunSys(copy, "okWithPort", IDCANCEL, 1033, c.typed);
        auto seen = Seen(copy);
        if (c.refused) {
            EXPECT_EQ(exitCode, 10) << c.typed;
            EXPECT_EQ(seen["boxes"], "1") << c.typed;
            EXPECT_NE(seen["boxText"].find("0 to 65535"), std::string::npos) << c.typed << ": " << seen["boxText"];
            EXPECT_EQ(seen["connectShownAfterOk"], "1") << c.typed;
            // A refused OK writes nothing, so the file keeps its seeded bytes.
            EXPECT_EQ(copy.Read(kIni), before) << c.typed;
        } else {
            EXPECT_EQ(exitCode, 11) << c.typed;
            EXPECT_EQ(seen["boxes"], "0") << c.typed;
            EXPECT_EQ(copy.Ini(kIni, "net", "port"), c.typed) << c.typed;
        }
    }
}
