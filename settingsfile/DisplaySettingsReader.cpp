/*
 * Reads the display sections of the settings file (3DEnvironment, robarmcolor, robarmmaterial,
 * robarmSettings, ratrace, light0 onward and materialset) into plain settings structs, through a
 * CIniReader bound to one section. Numeric keys pass through the ranges below, and a few have
 * explicit fallbacks. Some values read as 0 or too small are raised to working defaults afterward.
 * ReadArmColorInto zeroes the whole ArmColorSettings that ReadArmMaterialInto fills, so colours
 * must be read before materials. ReadArmDisplayInto also fills boundary, coordinate meter and
 * diagram fields of ViewSettings, which Read3DEnvironmentInto leaves alone.
 */
#include "DisplaySettingsReader.h"

#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstring>

#include "IniReader.h"
#include "OGLMaterial.h"

namespace {

// Packed form of the orange used below: red 0xED (237) in the low byte, green 0x6D (109) next,
// blue 0.
const COLORREF kDefaultSelectionColor = 0x6DED;

// The ranges the scene, light and arm display option dialogs keep to. Where
// a reader raises small values itself (sizeparam, axisiconsize, diagramsize,
// skeletonlinewidth) only the top is checked; colour channels that are
// packed stay as read (their low byte counts).
const IntRange kChoiceOf2 = {0, 1};
const IntRange kChoiceOf3 = {0, 2};
const IntRange kChoiceOf4 = {0, 3};
const IntRange kChoiceOf5 = {0, 4};
const IntRange kGridCountRange = {0, 1000};
// INT_MIN as the bottom marks ranges where only the top is checked; the readers raise small
// results themselves.
const IntRange kSceneSizeRange = {INT_MIN, 1000000};
const IntRange kViewAngleRange = {1, 10};
const IntRange kAxisIconRange = {INT_MIN, 256};
const IntRange kDiagramSizeRange = {INT_MIN, 256};
const FloatRange kOffsetRange = {-100000.0f, 100000.0f};
const FloatRange kGridSpaceRange = {0.0f, 100000.0f};
const FloatRange kZoomRange = {0.01f, 100.0f};
const FloatRange kLineWidthRange = {-FLT_MAX, 9.0f};
const FloatRange kLightPositionRange = {-1000000.0f, 1000000.0f};
const FloatRange kShininessRange = {0.0f, 128.0f};

// Three parsed float keys "<prefix>R/G/B" (or r/g/b), packed after the last.
COLORREF ReadTriple(const CIniReader& ini, const char* keys[3], float* r, float* g, float* b)
{
    *r = ini.Float(keys[0]);
    *g = ini.Float(keys[1]);
    *b = ini.Float(keys[2]);
    // Packed only after all three channels are stored, so the float fields and the packed colour
    // agree.
    return CIniReader::PackColor(*r, *g, *b);
}

void ReadSelectionColor(const CIniReader& env, ViewSettings& v)
{
    // Only the red key decides. When it is missing the whole colour takes the default; when it is
    // present, a missing green or blue reads as 0.
    if (env.IsNull("SelectionColorR")) {
        // Orange, whatever G and B hold.
        v.SelectionColorR = 237.0f / 255.0f;
        v.SelectionColorG = 109.0f / 255.0f;
        v.SelectionColorB = 0.0f;
        v.selectionColor = kDefaultSelectionColor;
        return;
    }
    v.SelectionColorR = env.Float("SelectionColorR");
    v.SelectionColorG = env.FloatOr("SelectionColorG", 0.0f);
    v.SelectionColorB = env.FloatOr("SelectionColorB", 0.0f);
    v.selectionColor = CIniReader::PackColor(v.SelectionColorR, v.SelectionColorG, v.SelectionColorB);
}

void ReadGrid(const CIniReader& env, ViewSettings& v)
{
    const char* xKeys[3] = {"gridx_colorR", "gridx_colorG", "gridx_colorB"};
    const char* yKeys[3] = {"gridy_colorR", "gridy_colorG", "gridy_colorB"};
    v.groundgrid = env.Int("groundgrid", kChoiceOf3);
    v.gridxcount = env.Int("gridxcount", kGridCountRange);
    v.gridxspace = env.Float("gridxspace", kGridSpaceRange);
    v.gridXColor = ReadTriple(env, xKeys, &v.gridx_colorR, &v.gridx_colorG, &v.gridx_colorB);
    v.gridycount = env.Int("gridycount", kGridCountRange);
    v.gridyspace = env.Float("gridyspace", kGridSpaceRange);
    v.gridYColor = ReadTriple(env, yKeys, &v.gridy_colorR, &v.gridy_colorG, &v.gridy_colorB);
    // Only groundgrid 1 ties the two directions together. For example, gridycount 0 and gridyspace
    // 2.5 give 10 lines spaced 2.5 in both X and Y, whatever the X keys held.
    if (v.groundgrid != 1)
        return;
    // A square grid: the Y direction decides both (a parsed 0 means unset).
    if (v.gridycount == 0)
        v.gridycount = 10;
    v.gridxcount = v.gridycount;
    if (v.gridyspace == 0.0f)
        v.gridyspace = 10.0f;
    v.gridxspace = v.gridyspace;
}

void ReadOverlays(const CIniReader& env, ViewSettings& v)
{
    v.showoriginpointsymbol = env.Int("showoriginpointsymbol");
    int size = env.Int("sizeparam", kSceneSizeRange);
    // Sizes under 10, including 0 from a missing key, become 384; 10 and above stay.
    v.sizeparam = size < 10 ? 384 : size;
    v.zoomfactor = env.Float("zoomfactor", kZoomRange);
    if (v.zoomfactor == 0.0f)   // a parsed 0: missing key or no number
        v.zoomfactor = 0.5f;
    v.axisiconshow = env.Int("axisiconshow");
    v.axisiconpos = env.Int("axisiconpos", kChoiceOf4);
    v.axisiconstyle = env.Int("axisiconstyle", kChoiceOf2);
    int icon = env.Int("axisiconsize", kAxisIconRange);
    // Icons smaller than 16 are raised to 16, so a missing key gives 16.
    v.axisiconsize = icon < 16 ? 16 : icon;
    // A missing view angle gives 6, inside the 1 to 10 range.
    v.initviewangle = env.IntOr("initviewangle", 6, kViewAngleRange);
    v.renderMode = env.IntOr("renderMode", 0, kChoiceOf4);
    v.onScreenMessage = env.Int("onScreenMessage");
    v.onScreenMessagepos = env.Int("onScreenMessagepos", kChoiceOf4);
    v.onscreentext = env.Int("onscreentext");
    v.onscreentext_type = env.Int("onscreentext_type", kChoiceOf2);
    v.onscreentext_dir = env.Int("onscreentext_dir", kChoiceOf2);
    v.onscreentext_color = env.Int("onscreentext_color", kColorRefRange);
    v.onscreentext_colorgradient = env.Int("onscreentext_colorgradient");
    v.buttonon = env.Int("buttonon");
    v.buttonpos = env.Int("buttonpos", kChoiceOf4);
    v.buttontext = env.Int("buttontext");
}

}  // namespace

void Read3DEnvironmentInto(const char* iniFile, ViewSettings& v)
{
    CIniReader env(iniFile, "3DEnvironment");
    const char* startKeys[3] = {"backgroundcolorStartR", "backgroundcolorStartG", "backgroundcolorStartB"};
    const char* endKeys[3] = {"backgroundcolorEndR", "backgroundcolorEndG", "backgroundcolorEndB"};
    // Cleared on every read, so flags from an earlier read do not carry over.
    v.sceneFlags = 0;
    v.projmode = env.Int("projmode");
    v.selection = env.Int("selection", kChoiceOf3);
    ReadSelectionColor(env, v);
    v.initoffset = env.FloatOr("initoffset", 0.0f, kOffsetRange);
    v.antialias = env.IntOr("antialias", 1);
    v.useTrackball = env.Int("useTrackball");
    v.mousepos = env.Int("mousepos");
    v.backgroundmode = env.Int("backgroundmode", kChoiceOf4);
    v.backgroundStartColor = ReadTriple(env, startKeys, &v.backgroundcolorStartR, &v.backgroundcolorStartG,
                                        &v.backgroundcolorStartB);
    v.backgroundEndColor = ReadTriple(env, endKeys, &v.backgroundcolorEndR, &v.backgroundcolorEndG,
                                      &v.backgroundcolorEndB);
    ReadGrid(env, v);
    ReadOverlays(env, v);
}

void ReadArmColorInto(const char* iniFile, ArmColorSettings& c)
{
    // Zeroing first means missing keys read as 0, and any material data already in the struct is
    // wiped; only transparency falls back to 1.0.
    std::memset(&c, 0, sizeof c);
    CIniReader ini(iniFile, "robarmcolor");
    c.transparency = ini.FloatOr("transparency", 1.0f);
    c.armcolorR = ini.Float("armcolorR");
    c.armcolorG = ini.Float("armcolorG");
    c.armcolorB = ini.Float("armcolorB");
    // Colour keys are numbered from 1 (arm1colorR to arm8colorB), while material keys start at
    // arm0mat. Index i maps to part i in both cases.
    for (int i = 0; i < 8; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "arm%dcolorR", i + 1);
        c.partColor[i].r = ini.Float(key);
        std::snprintf(key, sizeof key, "arm%dcolorG", i + 1);
        c.partColor[i].g = ini.Float(key);
        std::snprintf(key, sizeof key, "arm%dcolorB", i + 1);
        c.partColor[i].b = ini.Float(key);
    }
}

void ReadArmMaterialInto(const char* iniFile, ArmColorSettings& c)
{
    CIniReader ini(iniFile, "robarmmaterial");
    // Each stored index is looked up in the material table, which fills that part's ambient,
    // diffuse, specular and shininess; a missing key uses index 0.
    COGLMaterial table;
    for (int i = 0; i < 8; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "arm%dmat", i);
        int index = ini.IntOr(key, 0);
        ArmMaterialRecord& m = c.partMaterial[i];
        // The index is kept both in the flat array and in the part's own record.
        c.materialIndex[i] = index;
        m.materialIndex = index;
        table.GetMaterial(index, m.ambient, m.diffuse, m.specular, &m.shininess);
    }
}

void ReadArmDisplayInto(const char* iniFile, ArmDisplaySettings& d, ViewSettings& v)
{
    std::memset(&d, 0, sizeof d);
    // Set after zeroing, so materials apply by default; no key in this section changes it.
    d.applyMaterials = 1;
    CIniReader ini(iniFile, "robarmSettings");
    d.showEndCoordinate = ini.Int("showEndCoordinate");
    d.usesamecolor = ini.Int("usesamecolor");
    d.usecustomcolor = ini.Int("usecustomcolor");
    // Model colours are used unless usecustomcolor is exactly 1; 0, 2 or a missing key all give 1.
    d.useModelColors = d.usecustomcolor != 1 ? 1 : 0;
    d.displayMode = ini.Int("displayMode", kChoiceOf2);
    d.skeletonlinewidth = ini.Float("skeletonlinewidth", kLineWidthRange);
    // Widths under 1, including the 0 from a missing key, are raised to 1.
    if (d.skeletonlinewidth < 1.0f)
        d.skeletonlinewidth = 1.0f;
    v.showboundaryline = ini.Int("showboundaryline", kChoiceOf3);
    const char* keys[3] = {"boundarycr", "boundarycg", "boundarycb"};
    v.boundaryColor = ReadTriple(ini, keys, &v.boundarycr, &v.boundarycg, &v.boundarycb);
    v.coordmeter = ini.Int("coordmeter");
    v.coordmeterlabel = ini.Int("coordmeterlabel");
    v.coordmeterscaler = ini.Int("coordmeterscaler");
    v.coordmeterpos = ini.Int("coordmeterpos", kChoiceOf5);
    v.diagramoff = ini.Int("diagramoff");
    v.diagrampos = ini.Int("diagrampos", kChoiceOf4);
    int size = ini.Int("diagramsize", kDiagramSizeRange);
    // Sizes below 48 jump to 64: 40 becomes 64 while 48 stays 48, and a missing key gives 64.
    v.diagramsize = size < 48 ? 64 : size;
    int gap = ini.Int("diagramgap");
    // Gaps under 4 become 8; the gap has no range check on top.
    v.diagramgap = gap < 4 ? 8 : gap;
    v.diagramlabeloff = ini.Int("diagramlabeloff");
}

void ReadTraceInto(const char* iniFile, TraceSettings& t)
{
    std::memset(&t, 0, sizeof t);
    CIniReader ini(iniFile, "ratrace");
    t.showtraceline = ini.Int("showtraceline");
    t.showendsymbol = ini.Int("showendsymbol");
    const char* keys[3] = {"tlcolorR", "tlcolorG", "tlcolorB"};
    t.traceColor = ReadTriple(ini, keys, &t.tlcolorR, &t.tlcolorG, &t.tlcolorB);
}

void ReadLightsInto(const char* iniFile, LightTable& lights)
{
    // Sections light0 up to light(kLightCount - 1), each read with its own reader.
    for (int n = 0; n < kLightCount; ++n) {
        char section[16];
        std::snprintf(section, sizeof section, "light%d", n);
        CIniReader ini(iniFile, section);
        LightRecord& l = lights.lights[n];
        // Channel letters for the keys, giving for example ambientr, ambientg, ambientb and
        // ambienta for i from 0 to 3.
        const char* rgba = "rgba";
        l.enabled = ini.Int("en");
        l.position[0] = ini.Float("x", kLightPositionRange);
        l.position[1] = ini.Float("y", kLightPositionRange);
        l.position[2] = ini.Float("z", kLightPositionRange);
        for (int i = 0; i < 4; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "ambient%c", rgba[i]);
            l.ambient[i] = ini.Float(key, kChannelRange);
            std::snprintf(key, sizeof key, "diffuse%c", rgba[i]);
            l.diffuse[i] = ini.Float(key, kChannelRange);
            std::snprintf(key, sizeof key, "specular%c", rgba[i]);
            l.specular[i] = ini.Float(key, kChannelRange);
        }
    }
}

void ReadMaterialInto(const char* iniFile, MaterialBlock& m)
{
    CIniReader ini(iniFile, "materialset");
    for (int i = 0; i < 4; ++i) {
        char key[16];
        // Here the channel is a digit, ambient0 to ambient3, unlike the letters used in the light
        // sections.
        std::snprintf(key, sizeof key, "ambient%d", i);
        m.ambient[i] = ini.Float(key, kChannelRange);
        std::snprintf(key, sizeof key, "diffuse%d", i);
        m.diffuse[i] = ini.Float(key, kChannelRange);
        std::snprintf(key, sizeof key, "specular%d", i);
        m.specular[i] = ini.Float(key, kChannelRange);
        std::snprintf(key, sizeof key, "emmission%d", i);  // spelt with two m in the file
        m.emission[i] = ini.Float(key, kChannelRange);
    }
    // OpenGL refuses a shininess outside 0 to 128 (GL_INVALID_VALUE).
    m.shininess = ini.Float("shine0", kShininessRange);
}

// Wrappers that fill the global instances. ReadArmColorSettings must run before
// ReadArmMaterialSettings, since both fill g_armColorSettings and the first zeroes it.
void Read3DEnvironmentSettings(const char* iniFile) { Read3DEnvironmentInto(iniFile, g_viewSettings); }
void ReadArmColorSettings(const char* iniFile) { ReadArmColorInto(iniFile, g_armColorSettings); }
void ReadArmMaterialSettings(const char* iniFile) { ReadArmMaterialInto(iniFile, g_armColorSettings); }
void ReadArmDisplaySettings(const char* iniFile) { ReadArmDisplayInto(iniFile, g_armDisplaySettings, g_viewSettings); }
void ReadTraceSettings(const char* iniFile) { ReadTraceInto(iniFile, g_traceSettings); }
void ReadLightSettings(const char* iniFile) { ReadLightsInto(iniFile, GlobalLightTable()); }
void ReadMaterialSettings(const char* iniFile) { ReadMaterialInto(iniFile, GlobalMaterialBlock()); }
