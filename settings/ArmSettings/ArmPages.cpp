/*
 * Implements the robot arm settings pages. Each InitPage copies values from the shared
 * ArmOptionRecords into dialog controls, and each SavePageSettings reads the controls back and
 * writes ini keys into the given CIniTransaction. No page writes to the records, so a page shows
 * the loaded state when it opens and saves only what its controls hold. Keys go to the sections
 * robarmSettings, robarmcolor, robarmmaterial, datasource and ratrace. Colour swatches pass
 * through WriteColour, which splits a COLORREF into three channel keys.
 */
#include "ArmPages.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ArmSettingsIds.h"
#include "IniReader.h"
#include "IniTransaction.h"
#include "OGLMaterial.h"
#include "OptionsSimRobot.h"

namespace {

// Count of arm parts that get a colour swatch and a material combo. The base colour keys run from
// arm1 to arm8, while the material keys run from arm0mat to arm7mat.
const int kPartColours = 8;

// Writes a swatch colour as three "%.2f" channel keys.
void WriteColour(CIniTransaction& ini, const char* section, const std::string& r, const std::string& g,
                 const std::string& b, COLORREF colour)
{
    // GetRValue, GetGValue and GetBValue take the low, middle and high byte of the COLORREF, each
    // 0 to 255. The caller must therefore give its three key names in red, green, blue order.
    ini.Write(section, r.c_str(), ChannelText(GetRValue(colour)).c_str());
    ini.Write(section, g.c_str(), ChannelText(GetGValue(colour)).c_str());
    ini.Write(section, b.c_str(), ChannelText(GetBValue(colour)).c_str());
}

}  // namespace

// ---- Display Mode ----------------------------------------------------------------

CRAdispmode::CRAdispmode(ArmOptionRecords& r) : CArmPage(IDD_RA_DISPMODE, r) {}

void CRAdispmode::InitPage()
{
    static const char* const kWidths[] = {"1.0", "3.0", "5.0", "7.0", "9.0"};
    FillComboTexts(IDC_DISP_WIDTH, kWidths, 5);
    MakeComboReadOnly(IDC_DISP_WIDTH);
    // The stored width shows as it is, also when it is not one of the list.
    char width[64];
    // One decimal place, so a stored 2.5 shows as "2.5".
    std::snprintf(width, sizeof width, "%.1f", m_records.display.skeletonlinewidth);
    SetDlgItemText(IDC_DISP_WIDTH, width);
    // Only displayMode 1 selects the skeleton button; 0 or any other stored value selects 3D.
    CheckRadioButton(IDC_DISP_3D, IDC_DISP_SKELETON,
                     m_records.display.displayMode == 1 ? IDC_DISP_SKELETON : IDC_DISP_3D);
}

void CRAdispmode::SavePageSettings(CIniTransaction& ini)
{
    // Written as the inverse of the 3D button: 3D checked gives "0", otherwise "1". This matches
    // the load side, where only 1 means skeleton.
    ini.Write("robarmSettings", "displayMode", IsChecked(IDC_DISP_3D) ? "0" : "1");
    double width = std::atof(ComboText(IDC_DISP_WIDTH).c_str());
    // The negated test also catches NaN. atof returns 0.0 for text that is not a number, so an
    // empty or non-numeric box, or any width below 1.0 such as 0.5, is saved as 1.0.
    if (!(width >= 1.0))
        width = 1.0;
    ini.Write("robarmSettings", "skeletonlinewidth", FloatText(width).c_str());
}

// ---- Show Boundary ---------------------------------------------------------------

CRAboundary::CRAboundary(ArmOptionRecords& r) : CArmPage(IDD_RA_BOUNDARY, r) {}

void CRAboundary::InitPage()
{
    static const UINT kItems[] = {IDS_BOUNDARY_HIDE, IDS_BOUNDARY_BOX, IDS_BOUNDARY_HALF};
    FillComboFromStrings(IDC_BOUNDARY_BOX, kItems, 3);
    // The stored showboundaryline number is used directly as the combo index: 0 is hide, 1 is box,
    // 2 is half, following the order of kItems.
    SelectComboItem(IDC_BOUNDARY_BOX, m_records.view.showboundaryline, 0);
    AddSwatch(IDC_BOUNDARY_SWATCH, m_records.view.boundaryColor);
}

void CRAboundary::SavePageSettings(CIniTransaction& ini)
{
    // Saves the selected index, so the number written follows the order of kItems; reordering that
    // list changes what stored numbers mean.
    ini.Write("robarmSettings", "showboundaryline", IntText(SelectedComboItem(IDC_BOUNDARY_BOX, 0)).c_str());
    WriteColour(ini, "robarmSettings", "boundarycr", "boundarycg", "boundarycb", SwatchColor(IDC_BOUNDARY_SWATCH));
}

// ---- Color -----------------------------------------------------------------------

CRAcolorset::CRAcolorset(ArmOptionRecords& r) : CArmPage(IDD_RA_COLORSET, r) {}

void CRAcolorset::InitPage()
{
    const ArmColorSettings& c = m_records.colors;
    // PackColor combines the three stored arm colour components into the swatch's starting colour.
    AddSwatch(IDC_COLOR_SWATCH, CIniReader::PackColor(c.armcolorR, c.armcolorG, c.armcolorB));
    SetChecked(IDC_COLOR_SAME, m_records.display.usesamecolor == 1);
    // useModelColors 1 selects the per-part button; any other value selects custom.
    CheckRadioButton(IDC_COLOR_PART, IDC_COLOR_CUSTOM,
                     m_records.display.useModelColors == 1 ? IDC_COLOR_PART : IDC_COLOR_CUSTOM);
}

void CRAcolorset::SavePageSettings(CIniTransaction& ini)
{
    WriteColour(ini, "robarmcolor", "armcolorR", "armcolorG", "armcolorB", SwatchColor(IDC_COLOR_SWATCH));
    ini.Write("robarmSettings", "usesamecolor", FlagText(IsChecked(IDC_COLOR_SAME)));
    // Only the custom button's state is saved, as usecustomcolor, so choosing the per-part button
    // writes "0".
    ini.Write("robarmSettings", "usecustomcolor", FlagText(IsChecked(IDC_COLOR_CUSTOM)));
}

// ---- Data Source -----------------------------------------------------------------

CRAdatasource::CRAdatasource(ArmOptionRecords& r) : CArmPage(IDD_RA_DATASOURCE, r) {}

// "use Internal Data" runs opposite to its key: useDataFactory 0 is the
// model list of the settings file itself.
void CRAdatasource::InitPage()
{
    SetChecked(IDC_SOURCE_FACTORY, m_records.useDataFactory == 0);
    SetChecked(IDC_SOURCE_COMPACT, m_records.useDataExtCompact == 1);
    SetChecked(IDC_SOURCE_FILES, m_records.useDataExtFiles == 1);
}

void CRAdatasource::SavePageSettings(CIniTransaction& ini)
{
    // Negated on save as on load: with the internal data box checked, useDataFactory is written as
    // "0", and unchecked gives "1".
    ini.Write("datasource", "useDataFactory", FlagText(!IsChecked(IDC_SOURCE_FACTORY)));
    ini.Write("datasource", "useDataExtCompact", FlagText(IsChecked(IDC_SOURCE_COMPACT)));
    ini.Write("datasource", "useDataExtFiles", FlagText(IsChecked(IDC_SOURCE_FILES)));
}

// ---- Meters ----------------------------------------------------------------------

CRAmeter::CRAmeter(ArmOptionRecords& r) : CArmPage(IDD_RA_METER, r) {}

// The label and scaler boxes say "show", their keys say "hidden".
void CRAmeter::InitPage()
{
    const ViewSettings& v = m_records.view;
    // The meter box is checked when coordmeter is 1, while the label and scaler boxes are checked
    // when their stored value is 0.
    SetChecked(IDC_METER_OFF, v.coordmeter == 1);
    SetChecked(IDC_METER_LABEL, v.coordmeterlabel == 0);
    SetChecked(IDC_METER_SCALER, v.coordmeterscaler == 0);
    static const UINT kItems[] = {IDS_METER_CENTER, IDS_METER_EAST, IDS_METER_NORTH, IDS_METER_WEST,
                                  IDS_METER_SOUTH};
    FillComboFromStrings(IDC_METER_POS, kItems, 5);
    SelectComboItem(IDC_METER_POS, v.coordmeterpos, 0);
}

// Turning the meter on shows its label; hiding the label shows the scaler.
BOOL CRAmeter::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only button clicks are handled. The state tested is the one the box holds when the notice
    // arrives, so a cleared IDC_METER_OFF box, the meter being turned on, checks the label box.
    if (HIWORD(wParam) == BN_CLICKED) {
        int id = LOWORD(wParam);
        if (id == IDC_METER_OFF && !IsChecked(IDC_METER_OFF))
            SetChecked(IDC_METER_LABEL, true);
        else if (id == IDC_METER_LABEL && !IsChecked(IDC_METER_LABEL))
            SetChecked(IDC_METER_SCALER, true);
    }
    // Every command, handled here or not, is passed on to the base page so its own processing
    // still runs.
    return CArmPage::OnCommand(wParam, lParam);
}

void CRAmeter::SavePageSettings(CIniTransaction& ini)
{
    ini.Write("robarmSettings", "coordmeter", FlagText(IsChecked(IDC_METER_OFF)));
    // Inverted on save: a checked label box writes coordmeterlabel "0", meaning not hidden; the
    // scaler works the same way.
    ini.Write("robarmSettings", "coordmeterlabel", FlagText(!IsChecked(IDC_METER_LABEL)));
    ini.Write("robarmSettings", "coordmeterscaler", FlagText(!IsChecked(IDC_METER_SCALER)));
    ini.Write("robarmSettings", "coordmeterpos", IntText(SelectedComboItem(IDC_METER_POS, 0)).c_str());
}

// ---- Base Color ------------------------------------------------------------------

CRAbasecolor::CRAbasecolor(ArmOptionRecords& r) : CArmPage(IDD_RA_BASECOLOR, r) {}

void CRAbasecolor::InitPage()
{
    // Swatch IDs are IDC_BASE_SWATCH1 plus an offset, so the eight swatch controls need
    // consecutive IDs; partColor[k] fills the k-th swatch.
    for (int k = 0; k < kPartColours; ++k) {
        const PartColor& p = m_records.colors.partColor[k];
        AddSwatch(IDC_BASE_SWATCH1 + k, CIniReader::PackColor(p.r, p.g, p.b));
    }
}

void CRAbasecolor::SavePageSettings(CIniTransaction& ini)
{
    // Keys count from 1 here. For example, k = 3 builds arm3colorR, arm3colorG and arm3colorB from
    // IDC_BASE_SWATCH1 + 2, which InitPage loaded from partColor[2].
    for (int k = 1; k <= kPartColours; ++k) {
        std::string arm = "arm" + std::to_string(k) + "color";
        WriteColour(ini, "robarmcolor", arm + "R", arm + "G", arm + "B", SwatchColor(IDC_BASE_SWATCH1 + k - 1));
    }
}

// ---- Base Material ---------------------------------------------------------------

CRAmaterial::CRAmaterial(ArmOptionRecords& r) : CArmPage(IDD_RA_MATERIAL, r) {}

void CRAmaterial::InitPage()
{
    // One name per material index, so combo item m is material m; the same list fills all eight
    // combos.
    const char* names[COGLMaterial::kMaterialCount];
    for (int m = 0; m < COGLMaterial::kMaterialCount; ++m)
        names[m] = COGLMaterial::GetMaterialName(m);
    for (int i = 0; i < kPartColours; ++i) {
        FillComboTexts(IDC_MATERIAL1 + i, names, COGLMaterial::kMaterialCount);
        // The stored materialIndex is the combo position, and IDC_MATERIAL1 + i again needs
        // consecutive control IDs.
        SelectComboItem(IDC_MATERIAL1 + i, m_records.colors.materialIndex[i], 0);
    }
}

// Material keys count from 0 (arm0mat), colour keys from 1.
void CRAmaterial::SavePageSettings(CIniTransaction& ini)
{
    for (int i = 0; i < kPartColours; ++i) {
        std::string key = "arm" + std::to_string(i) + "mat";
        // Writes the selected position; for example, part 0 with its third material chosen gives
        // arm0mat = 2.
        ini.Write("robarmmaterial", key.c_str(), IntText(SelectedComboItem(IDC_MATERIAL1 + i, 0)).c_str());
    }
}

// ---- Diagram ---------------------------------------------------------------------

namespace {
// Choices for diagramsize. kDiagramSizeCount must match the number of entries, since both the fill
// and the save index into this array.
const char* const kDiagramSizes[] = {"48", "64", "80", "96", "128", "160", "192", "256"};
const int kDiagramSizeCount = 8;
}  // namespace

CRADiagram::CRADiagram(ArmOptionRecords& r) : CArmPage(IDD_RA_DIAGRAM, r) {}

void CRADiagram::InitPage()
{
    const ViewSettings& v = m_records.view;
    SetChecked(IDC_DIAGRAM_OFF, v.diagramoff == 1);
    SetChecked(IDC_DIAGRAM_NOLABEL, v.diagramlabeloff == 1);
    // Numbers 0-3: left, left up, right up, right corner.
    static const UINT kPositions[] = {IDS_DIAGRAM_LEFT, IDS_DIAGRAM_LEFTUP, IDS_DIAGRAM_RIGHTUP, IDS_DIAGRAM_RIGHT};
    FillComboFromStrings(IDC_DIAGRAM_POS, kPositions, 4);
    SelectComboItem(IDC_DIAGRAM_POS, v.diagrampos, 0);
    FillComboTexts(IDC_DIAGRAM_SIZE, kDiagramSizes, kDiagramSizeCount);
    // Finds the list position whose number equals the stored size. A size not in the list, such as
    // 100, leaves item 0, so the box shows 48 and OK then saves 48.
    int item = 0;
    for (int i = 0; i < kDiagramSizeCount; ++i)
        if (std::atoi(kDiagramSizes[i]) == v.diagramsize)
            item = i;
    SelectComboItem(IDC_DIAGRAM_SIZE, item, 0);
}

void CRADiagram::SavePageSettings(CIniTransaction& ini)
{
    ini.Write("robarmSettings", "diagramoff", FlagText(IsChecked(IDC_DIAGRAM_OFF)));
    ini.Write("robarmSettings", "diagramlabeloff", FlagText(IsChecked(IDC_DIAGRAM_NOLABEL)));
    ini.Write("robarmSettings", "diagrampos", IntText(SelectedComboItem(IDC_DIAGRAM_POS, 0)).c_str());
    // Writes the text of the chosen entry rather than its index, so position 4 saves "128"; the
    // selection must stay in 0..7 to index the array.
    ini.Write("robarmSettings", "diagramsize", kDiagramSizes[SelectedComboItem(IDC_DIAGRAM_SIZE, 0)]);
}

// ---- TraceLine -------------------------------------------------------------------

CRAtraceline::CRAtraceline(ArmOptionRecords& r) : CArmPage(IDD_RA_TRACELINE, r) {}

void CRAtraceline::InitPage()
{
    // Each box is checked only when its stored value is exactly 1.
    SetChecked(IDC_TRACE_SHOW, m_records.trace.showtraceline == 1);
    SetChecked(IDC_TRACE_ENDSYMBOL, m_records.trace.showendsymbol == 1);
    AddSwatch(IDC_TRACE_SWATCH, m_records.trace.traceColor);
}

void CRAtraceline::SavePageSettings(CIniTransaction& ini)
{
    // The trace colour goes to section ratrace under tlcolorR, tlcolorG and tlcolorB, beside the
    // two flags.
    WriteColour(ini, "ratrace", "tlcolorR", "tlcolorG", "tlcolorB", SwatchColor(IDC_TRACE_SWATCH));
    ini.Write("ratrace", "showtraceline", FlagText(IsChecked(IDC_TRACE_SHOW)));
    ini.Write("ratrace", "showendsymbol", FlagText(IsChecked(IDC_TRACE_ENDSYMBOL)));
}
