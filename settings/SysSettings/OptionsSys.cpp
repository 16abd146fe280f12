#include "OptionsSys.h"

#include <memory>

#include "IniReader.h"
#include "SettingsReader.h"
#include "SysPages.h"
#include "SysSettingsIds.h"

namespace {

const OptionTreeLayout kLayout = {
    IDD_OPTIONS_SYS, IDC_SYS_TREE, IDC_SYS_PAGEAREA, IDC_SYS_INTRO,
    IDS_SYS_CAPTION, IDS_SYS_INTRO, IDS_SYS_SAVE_FAILED,
};

}  // namespace

COptionsSys::COptionsSys(CWnd* owner) : COptionTreeDialog(kLayout, owner)
{
    SysOptionRecords& r = m_records;
    AddPage(IDS_PAGE_LANGUAGE, std::make_unique<CSysOptionLanguage>(r));
    AddPage(IDS_PAGE_BARVIEW, std::make_unique<CSysOptionBarView>(r));
    AddPage(IDS_PAGE_CODE, std::make_unique<CSysOptionBarCode>(r));
    AddPage(IDS_PAGE_MSG, std::make_unique<CSysOptionBarMsg>(r));
    AddPage(IDS_PAGE_CONNECT, std::make_unique<CSysOptionConnect>(r));
}

// [sys], then [msg], [code] and [net] with the simulator's own readers (on
// this library's copies of the records), so that what the pages show is
// what the simulator uses: the [code] values, which OK writes back, and the
// simulator's [net] defaults (port 2000).
void COptionsSys::LoadSettings()
{
    const std::string file = SettingsFilePath();
    const char* ini = file.c_str();
    CIniReader sys(ini, "sys");
    SysOptionRecords& r = m_records;
    r.language = sys.Int("language");
    r.codebar = sys.IntOr("codebar", 0);
    r.sidepanel = sys.IntOr("sidepanel", 0);
    r.taskstrip = sys.IntOr("taskstrip", 0);
    r.msgbar = sys.IntOr("msgbar", 0);
    r.linkstrip = sys.IntOr("linkstrip", 0);
    ReadMsgSettings(ini);
    ReadCodeSettings(ini);
    ReadNetSettings(ini);
    r.msg = g_msgBarSettings;
    r.code = g_codeSettings;
    r.net = g_netSettings;
}
