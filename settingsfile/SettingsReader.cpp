#include "SettingsReader.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "DisplaySettingsReader.h"
#include "IniTransaction.h"
#include "IniReader.h"
#include "LinkExternal.h"
#include "SettingsRecords.h"
#include "StdAPI.h"

namespace {

const int kDefaultLanguage = 1033;
const int kDefaultTreeColor = 0xAA9A64;
const int kWhite = 0xFFFFFF;
const char kDefaultAddress[] = "192.168.0.1";

std::string WithBackslash(std::string path)
{
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path;
}

int AtLeast(int value, int minimum, int replacement)
{
    return value < minimum ? replacement : value;
}

// The ranges the System options dialog keeps to; below its lists' first
// item the readers' own clamps apply.
const IntRange kMsgFontRange = {INT_MIN, 18};
const IntRange kCountRange = {0, INT_MAX};
const IntRange kModeRange = {0, 1};

}  // namespace

void BuildSettingsPaths()
{
    SettingsPaths& p = g_settingsPaths;
    std::memset(&p, 0, sizeof p);
    char folder[kStdPathBytes] = {};
    CLinkExternal::GetExeFolder(folder);
    std::string exe = folder;
    CopyBounded(p.exeFolder, sizeof p.exeFolder, exe);
    CopyBounded(p.settingsFile, sizeof p.settingsFile, exe + "quorixrobotarmconf.ini");
    CopyBounded(p.helpFile, sizeof p.helpFile, exe + "quorixRobotArmhelp.chm");
    CopyBounded(p.devicesDb, sizeof p.devicesDb, exe + "devices.db");
}

void ReadLanguageSetting(const char* iniFile)
{
    int language = CIniReader(iniFile, "sys").Int("language");
    g_appSettings.languageId = language == 0 ? kDefaultLanguage : language;
}

void ReadSysSettings(const char* iniFile)
{
    CIniReader sys(iniFile, "sys");
    AppSettings& a = g_appSettings;
    BarState& b = g_barState;
    a.runmode = sys.IntOr("runmode", 0);
    a.server = sys.IntOr("server", 0);
    a.splash = sys.IntOr("splash", 0);
    a.splashmode = sys.IntOr("splashmode", 0);
    b.noXPmenu = sys.IntOr("noXPmenu", 0);
    b.toolbartext = sys.IntOr("toolbartext", 0);
    b.codebar = sys.IntOr("codebar", 0);
    b.sidepanel = sys.IntOr("sidepanel", 0);
    b.taskstrip = sys.IntOr("taskstrip", 0);
    b.msgbar = sys.IntOr("msgbar", 0);
    b.linkstrip = sys.IntOr("linkstrip", 0);
    b.groupbar = sys.IntOr("groupbar", 0);
    b.groupbar2 = sys.IntOr("groupbar2", 0);
    b.statusbar = sys.IntOr("statusbar", 0);
    a.baredge = sys.IntOr("baredge", 0);
    a.casamecolumn = sys.IntOr("casamecolumn", 0);

    CIniReader tree(iniFile, "tree");
    a.treebkcolor = tree.IntOr("treebkcolor", kDefaultTreeColor);
    if (a.treebkcolor == 0)
        a.treebkcolor = kDefaultTreeColor;
    a.fontrTree = AtLeast(tree.IntOr("fontrTree", 12), 8, 8);
}

void ReadMsgSettings(const char* iniFile)
{
    MsgBarSettings& m = g_msgBarSettings;
    std::memset(&m, 0, sizeof m);
    CIniReader msg(iniFile, "msg");
    m.msgbkcolor = msg.IntOr("msgbkcolor", kWhite, kColorRefRange);
    if (m.msgbkcolor == 0)
        m.msgbkcolor = kWhite;
    m.msgwarnon = msg.IntOr("msgwarnon", 0);
    m.msgwarncolor = msg.IntOr("msgwarncolor", 0, kColorRefRange);
    m.msgtextcolor = msg.IntOr("msgtextcolor", 0, kColorRefRange);
    m.msgerrorcolor = msg.IntOr("msgerrorcolor", 0, kColorRefRange);
    m.msgclear = msg.IntOr("msgclear", 0);
    m.msgclearcount = msg.IntOr("msgclearcount", 0, kCountRange);
    m.msglogtimer = msg.IntOr("msglogtimer", 0);
    m.msgsave = msg.IntOr("msgsave", 0);
    m.msgsaveseperately = msg.IntOr("msgsaveseperately", 0);
    std::string path = msg.Text("msgpath");
    if (path == CIniReader::kNull) {
        char current[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, current);
        path = current;
    }
    CopyBounded(m.msgpath, sizeof m.msgpath, WithBackslash(path));
    m.msgfontsize = AtLeast(msg.IntOr("msgfontsize", 12, kMsgFontRange), 8, 8);
}

void ReadCodeSettings(const char* iniFile)
{
    CIniReader code(iniFile, "code");
    CodeSettings& c = g_codeSettings;
    c.fontsize = AtLeast(code.IntOr("fontsize", 12), 8, 8);
    c.backcolor = code.IntOr("backcolor", kWhite, kColorRefRange);
    c.autoscroll = code.IntOr("autoscroll", 0);
    c.parser = code.IntOr("parser", 0);
    c.autocheck = code.IntOr("autocheck", 0);
}

void ReadCodeRunSettings(const char* iniFile)
{
    CIniReader code(iniFile, "code");
    CodeRunSettings& c = g_codeRunSettings;
    c.animator = code.IntOr("animator", 0);
    c.autocheck = code.IntOr("autocheck", 0);
    int size = code.IntOr("fontsize", 12);
    c.fontsize = size < 8 || size > 48 ? 12 : size;
    // SysWorker gives 0 when it is missing and -1 when its export is: both
    // mean "no colour" here, not a COLORREF.
    int colour = CLinkExternal::ReadColorValue("code", "backgroundcolor", iniFile);
    c.backgroundcolor = colour <= 0 ? kWhite : colour;
}

// The link state and the "Sync RA" state are not settings: they are what
// the Connect Tool and the program editor last reported, and neither panel
// reports again after the System options dialog, so a re-read that cleared
// them stopped program lines from reaching a link that was still up. A
// panel that reconnects with the new values reports its state itself.
void ReadNetSettings(const char* iniFile)
{
    NetSettings& n = g_netSettings;
    const int32_t syncRA = n.syncRA;
    std::memset(&n, 0, sizeof n);
    n.syncRA = syncRA;
    CIniReader net(iniFile, "net");
    n.autoconnect = net.IntOr("autoconnect", 0);
    n.needecho = net.IntOr("needecho", 0);
    std::string address = net.Text("ipaddr");
    CopyBounded(n.ipaddr, sizeof n.ipaddr, address == CIniReader::kNull ? kDefaultAddress : address);
    n.port = net.IntOr("port", 2000, kPortRange);
    n.mode = net.IntOr("mode", 0, kModeRange);
    n.retry = net.IntOr("retry", 5, kCountRange);
    n.timeout = net.IntOr("timeout", 60, kCountRange);
    n.hex = net.IntOr("hex", 0);
}

void ReadDataSourceSettings(const char* iniFile)
{
    DataSourceSettings& d = g_dataSourceSettings;
    d.dataFolder[0] = d.dataFilePath[0] = d.extArmIniPath[0] = '\0';
    CIniReader source(iniFile, "datasource");
    d.useDataFactory = source.IntOr("useDataFactory", 0);
    d.useDataExtCompact = source.IntOr("useDataExtCompact", 0);
    d.useDataExtFiles = source.IntOr("useDataExtFiles", 0);
    std::string folder = std::string(g_settingsPaths.exeFolder) + "data\\";
    CopyBounded(d.dataFolder, sizeof d.dataFolder, folder);
    CopyBounded(d.dataFilePath, sizeof d.dataFilePath, folder + "data.dat");
    CopyBounded(d.extArmIniPath, sizeof d.extArmIniPath, folder + "externalarm.ini");
}

void ReadProjectSettings(const char* iniFile)
{
    DataSourceSettings& d = g_dataSourceSettings;
    d.projectFolder[0] = d.projectIniPath[0] = '\0';
    std::string folder = CIniReader(iniFile, "datasource").Text("projectfiles");
    if (folder == CIniReader::kNull || CStdAPI::CreateFolder(folder.c_str(), 0) != 1)
        return;
    folder = WithBackslash(folder);
    CopyBounded(d.projectFolder, sizeof d.projectFolder, folder);
    CopyBounded(d.projectIniPath, sizeof d.projectIniPath, folder + "project.ini");
}

void ReadAllSettings()
{
    std::memset(&g_viewSettings, 0, sizeof g_viewSettings);
    CIniReader::ResetUnusable();   // the start reports the first of this read
    BuildSettingsPaths();
    const char* ini = g_settingsPaths.settingsFile;
    // Each write killed before its commit left a full copy of the file.
    CIniTransaction::RemoveStaleWorkFiles(ini);
    ReadLanguageSetting(ini);
    ReadSysSettings(ini);
    ReadMsgSettings(ini);
    ReadCodeSettings(ini);
    ReadNetSettings(ini);
    // A new start's editor shows "Sync RA" cleared: the previous start's
    // tick must not forward its program lines (ReadNetSettings keeps it, for
    // the re-read after the System options dialog).
    g_netSettings.syncRA = 0;
    Read3DEnvironmentSettings(ini);
    ReadMaterialSettings(ini);
    ReadArmDisplaySettings(ini);
    ReadTraceSettings(ini);
    ReadArmColorSettings(ini);
    ReadArmMaterialSettings(ini);   // after the colours, which clear the materials
    ReadLightSettings(ini);
    ReadCodeRunSettings(ini);
    ReadDataSourceSettings(ini);    // after the paths: builds on exeFolder
    ReadProjectSettings(ini);
}

void ReloadSceneSettings()
{
    Read3DEnvironmentSettings(g_settingsPaths.settingsFile);
}

void ReloadLightSettings()
{
    ReadLightSettings(g_settingsPaths.settingsFile);
    ReadMaterialSettings(g_settingsPaths.settingsFile);
}

void ReloadArmSettings()
{
    ReadArmColorSettings(g_settingsPaths.settingsFile);
    ReadArmDisplaySettings(g_settingsPaths.settingsFile);
    ReadArmMaterialSettings(g_settingsPaths.settingsFile);
}

// [sys] without the language (which takes effect at the next start), then
// [msg], [code] and [net]; the [net] read also clears the link state.
void ReloadSystemSettings()
{
    const char* ini = g_settingsPaths.settingsFile;
    ReadSysSettings(ini);
    ReadMsgSettings(ini);
    ReadCodeSettings(ini);
    ReadNetSettings(ini);
}
