/*
 * Builds the arm options dialog. The constructor hands the shared layout to COptionTreeDialog and
 * adds nine pages, each constructed from the same m_records. LoadSettings fills those records from
 * the settings file through the simulator's readers.
 */
#include "OptionsSimRobot.h"

#include <memory>

#include "ArmPages.h"
#include "ArmSettingsIds.h"
#include "DisplaySettingsReader.h"
#include "IniReader.h"

namespace {

// Ids of the dialog template and of the tree, page area and intro controls, then the string ids
// for the caption, the intro and the message shown when saving fails.
const OptionTreeLayout kLayout = {
    IDD_OPTIONS_SIMROBOT, IDC_OPTIONS_TREE, IDC_OPTIONS_PAGEAREA, IDC_OPTIONS_INTRO,
    IDS_ARM_CAPTION, IDS_ARM_INTRO, IDS_ARM_SAVE_FAILED,
};

}  // namespace

COptionsSimRobot::COptionsSimRobot(CWnd* owner) : COptionTreeDialog(kLayout, owner)
{
    // Pages enter the tree in this order, and the tests select them by position, so DISPMODE is 0
    // and TRACELINE is 8.
    ArmOptionRecords& r = m_records;
    AddPage(IDS_PAGE_DISPMODE, std::make_unique<CRAdispmode>(r));
    AddPage(IDS_PAGE_BOUNDARY, std::make_unique<CRAboundary>(r));
    AddPage(IDS_PAGE_COLOR, std::make_unique<CRAcolorset>(r));
    AddPage(IDS_PAGE_DATASOURCE, std::make_unique<CRAdatasource>(r));
    AddPage(IDS_PAGE_METER, std::make_unique<CRAmeter>(r));
    AddPage(IDS_PAGE_BASECOLOR, std::make_unique<CRAbasecolor>(r));
    AddPage(IDS_PAGE_MATERIAL, std::make_unique<CRAmaterial>(r));
    AddPage(IDS_PAGE_DIAGRAM, std::make_unique<CRADiagram>(r));
    AddPage(IDS_PAGE_TRACELINE, std::make_unique<CRAtraceline>(r));
}

// The simulator's own readers, on this library's records: [robarmSettings],
// [robarmcolor], then [robarmmaterial] (the colour read clears the
// materials), [datasource] and [ratrace].
void COptionsSimRobot::LoadSettings()
{
    const std::string file = SettingsFilePath();
    const char* ini = file.c_str();
    ArmOptionRecords& r = m_records;
    ReadArmDisplayInto(ini, r.display, r.view);
    ReadArmColorInto(ini, r.colors);
    ReadArmMaterialInto(ini, r.colors);
    // The data source flags have no reader of their own and are read key by key from [datasource].
    CIniReader source(ini, "datasource");
    r.useDataFactory = source.Int("useDataFactory");
    r.useDataExtCompact = source.Int("useDataExtCompact");
    r.useDataExtFiles = source.Int("useDataExtFiles");
    ReadTraceInto(ini, r.trace);
}
