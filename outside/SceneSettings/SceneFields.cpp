/*
 * Defines the single-section [3DEnvironment] options form: lists of choices, a table of fields
 * that pairs each key with English and wide-character labels, a kind, a shown default and bounds,
 * and a hook that fills in missing grid spacings. kSceneForm bundles the table as one group
 * together with GridSpacingDefaults, which gets the form's values so that keys absent from the
 * file show what the view would draw.
 */
#include "SceneFields.h"

#include <cstdlib>
#include <string>

namespace {

// Each choice pairs an English label with a wide-character one. A Choice field stores the position
// of the picked entry (picking the third render mode writes "2"), so reordering or inserting
// entries changes what existing files mean.
const IniChoice kRenderModes[] = {
    {"Solid", L"\x5B9E\x4F53"},
    {"Part boxes", L"\x96F6\x4EF6\x5305\x56F4\x76D2"},
    {"Points and lines", L"\x70B9\x4E0E\x7EBF"},
    {"Lines and core lines", L"\x7EBF\x4E0E\x8F74\x7EBF"},
};
const IniChoice kBackgrounds[] = {
    {"Plain", L"\x7EAF\x8272"},
    {"Gradient 1", L"\x6E10\x53D8 1"},
    {"Gradient 2", L"\x6E10\x53D8 2"},
    {"Radial gradient", L"\x5F84\x5411\x6E10\x53D8"},
};
// "Square" must stay at position 1, because GridSpacingDefaults tests groundgrid against 1.
const IniChoice kGrids[] = {
    {"Off", L"\x5173\x95ED"},
    {"Square", L"\x6B63\x65B9\x683C"},
    {"X and Y apart", L"X \x4E0E Y \x5206\x522B"},
};
// Axis icon corners in view coordinates (origin bottom left).
const IniChoice kCorners[] = {
    {"Bottom left", L"\x5DE6\x4E0B"},
    {"Top left", L"\x5DE6\x4E0A"},
    {"Top right", L"\x53F3\x4E0A"},
    {"Bottom right", L"\x53F3\x4E0B"},
};
const IniChoice kIconStyles[] = {
    {"White lines", L"\x767D\x8272\x7EBF"},
    {"Red, green, blue lines", L"\x7EA2\x7EFF\x84DD\x7EBF"},
};
const IniChoice kTextTypes[] = {
    {"Message lines", L"\x6D88\x606F\x884C"},
    {"None", L"\x65E0"},
};
const IniChoice kTextDirections[] = {
    {"Newest on top", L"\x6700\x65B0\x5728\x4E0A"},
    {"Newest at the bottom", L"\x6700\x65B0\x5728\x4E0B"},
};
const IniChoice kSides[] = {
    {"Left", L"\x5DE6"},
    {"Top", L"\x4E0A"},
    {"Right", L"\x53F3"},
    {"Bottom", L"\x4E0B"},
};
// The position picked here is written to the key "selection".
const IniChoice kPickMethods[] = {
    {"Ray", L"\x5C04\x7EBF"},
    {"Colour read-back", L"\x989C\x8272\x56DE\x8BFB"},
    {"OpenGL select", L"OpenGL \x9009\x62E9"},
};

// Sets both numeric bounds to 0 and appends the list and its entry count. The sizeof division
// gives that count only for a real array, not for a pointer.
#define CHOICES(list) 0, 0, list, static_cast<int>(sizeof list / sizeof list[0])

// Columns: key, English and wide labels, kind, shown default, then for Multi fields the part
// suffixes added to the key (RGB makes gridx_colorR, gridx_colorG and gridx_colorB), whether a
// colour button is added, and optional lower and upper bounds that OK enforces.
const IniField kFields[] = {
    {"projmode", "Perspective projection", L"\x900F\x89C6\x6295\x5F71", IniFieldKind::Check, "0", nullptr, false},
    {"antialias", "Anti-aliasing", L"\x6297\x952F\x9F7F", IniFieldKind::Check, "1", nullptr, false},
    {"useTrackball", "Trackball rotation", L"\x8F68\x8FF9\x7403\x65CB\x8F6C", IniFieldKind::Check, "0", nullptr, false},
    {"mousepos", "Show cursor position", L"\x663E\x793A\x5149\x6807\x4F4D\x7F6E", IniFieldKind::Check, "0", nullptr, false},
    {"initoffset", "Initial offset", L"\x521D\x59CB\x504F\x79FB", IniFieldKind::Float, "0.0", nullptr, false, -100000, 100000},
    {"initviewangle", "Initial view", L"\x521D\x59CB\x89C6\x56FE", IniFieldKind::Int, "6", nullptr, false, 1, 10},
    {"renderMode", "Render mode", L"\x6E32\x67D3\x6A21\x5F0F", IniFieldKind::Choice, "0", nullptr, false, CHOICES(kRenderModes)},
    {"backgroundmode", "Background style", L"\x80CC\x666F\x6837\x5F0F", IniFieldKind::Choice, "0", nullptr, false, CHOICES(kBackgrounds)},
    // Missing, the view keeps its own colours: 0xAA9A64 and 0xDCDCDC.
    {"backgroundcolorStart", "Background colour 1", L"\x80CC\x666F\x989C\x8272 1", IniFieldKind::Multi, "0.39 0.60 0.67", "RGB", true},
    {"backgroundcolorEnd", "Background colour 2", L"\x80CC\x666F\x989C\x8272 2", IniFieldKind::Multi, "0.86", "RGB", true},
    {"groundgrid", "Ground grid", L"\x5730\x9762\x7F51\x683C", IniFieldKind::Choice, "0", nullptr, false, CHOICES(kGrids)},
    // Missing, a square grid has 10 lines 10.0 apart; the spacings of the
    // other grids are set by GridSpacingDefaults.
    {"gridxcount", "Grid X count", L"\x7F51\x683C X \x6570\x91CF", IniFieldKind::Int, "10", nullptr, false, 0, 1000},
    {"gridxspace", "Grid X spacing", L"\x7F51\x683C X \x95F4\x8DDD", IniFieldKind::Float, "0.0", nullptr, false, 0, 100000},
    {"gridx_color", "Grid X colour", L"\x7F51\x683C X \x989C\x8272", IniFieldKind::Multi, "0.00", "RGB", true},
    {"gridycount", "Grid Y count", L"\x7F51\x683C Y \x6570\x91CF", IniFieldKind::Int, "10", nullptr, false, 0, 1000},
    {"gridyspace", "Grid Y spacing", L"\x7F51\x683C Y \x95F4\x8DDD", IniFieldKind::Float, "0.0", nullptr, false, 0, 100000},
    {"gridy_color", "Grid Y colour", L"\x7F51\x683C Y \x989C\x8272", IniFieldKind::Multi, "0.00", "RGB", true},
    {"showoriginpointsymbol", "Show origin symbol", L"\x663E\x793A\x539F\x70B9\x7B26\x53F7", IniFieldKind::Check, "0", nullptr, false},
    {"sizeparam", "Scene size", L"\x573A\x666F\x5C3A\x5BF8", IniFieldKind::Int, "384", nullptr, false, 10, 1000000},
    {"zoomfactor", "Zoom factor", L"\x7F29\x653E\x7CFB\x6570", IniFieldKind::Float, "0.5", nullptr, false, 0.01, 100},
    {"axisiconshow", "Show axis icon", L"\x663E\x793A\x5750\x6807\x8F74\x56FE\x6807", IniFieldKind::Check, "0", nullptr, false},
    {"axisiconpos", "Axis icon corner", L"\x5750\x6807\x8F74\x56FE\x6807\x4F4D\x7F6E", IniFieldKind::Choice, "0", nullptr, false, CHOICES(kCorners)},
    {"axisiconstyle", "Axis icon style", L"\x5750\x6807\x8F74\x56FE\x6807\x6837\x5F0F", IniFieldKind::Choice, "0", nullptr, false, CHOICES(kIconStyles)},
    {"axisiconsize", "Axis icon size", L"\x5750\x6807\x8F74\x56FE\x6807\x5927\x5C0F", IniFieldKind::Int, "16", nullptr, false, 16, 256},
    {"onScreenMessage", "On-screen messages", L"\x5C4F\x5E55\x6D88\x606F", IniFieldKind::Check, "0", nullptr, false},
    {"onScreenMessagepos", "Message position", L"\x6D88\x606F\x4F4D\x7F6E", IniFieldKind::Int, "0", nullptr, false, 0, 3},
    {"onscreentext", "On-screen text", L"\x5C4F\x5E55\x6587\x5B57", IniFieldKind::Check, "0", nullptr, false},
    {"onscreentext_type", "Text type", L"\x6587\x5B57\x7C7B\x578B", IniFieldKind::Choice, "0", nullptr, false, CHOICES(kTextTypes)},
    {"onscreentext_dir", "Text direction", L"\x6587\x5B57\x65B9\x5411", IniFieldKind::Choice, "0", nullptr, false, CHOICES(kTextDirections)},
    {"onscreentext_color", "Text colour", L"\x6587\x5B57\x989C\x8272", IniFieldKind::ColourRef, "0", nullptr, false},
    {"onscreentext_colorgradient", "Fade older lines", L"\x65E7\x884C\x6E10\x6DE1", IniFieldKind::Check, "0", nullptr, false},
    {"buttonon", "Hide view tool bar", L"\x9690\x85CF\x89C6\x56FE\x5DE5\x5177\x680F", IniFieldKind::Check, "0", nullptr, false},
    {"buttonpos", "Tool bar side", L"\x5DE5\x5177\x680F\x4F4D\x7F6E", IniFieldKind::Choice, "0", nullptr, false, CHOICES(kSides)},
    {"buttontext", "Tool bar without labels", L"\x5DE5\x5177\x680F\x4E0D\x663E\x793A\x6587\x5B57", IniFieldKind::Check, "0", nullptr, false},
    {"selection", "Picking", L"\x62FE\x53D6\x65B9\x5F0F", IniFieldKind::Choice, "0", nullptr, false, CHOICES(kPickMethods)},
    {"SelectionColor", "Selection colour", L"\x9009\x62E9\x989C\x8272", IniFieldKind::Multi, "0.93 0.43 0.00", "RGB", true},
};

// A missing spacing shows what the view draws with, so that saving the form
// for another change leaves the picture's grid as it was: a square grid
// (groundgrid 1) takes its Y spacing for both directions, 10.0 where Y is
// missing or unusable; any other grid uses the spacings as stored, and a
// missing one (0) draws no grid.
void GridSpacingDefaults(CIniFormValues& v)
{
    // The section name must match the group in kGroups, or the defaults land in a section the form
    // does not show.
    const char* section = "3DEnvironment";
    // With any grid other than square, spacings are left as stored. A missing spacing then keeps
    // the field default "0.0", which draws no grid.
    if (std::atoi(v.Get(section, "groundgrid").c_str()) != 1)
        return;
    // SetDefault applies only where the file holds no value. A stored "0" therefore stays, as the
    // test case gridyspace=0 expects.
    v.SetDefault(section, "gridyspace", "10.0");
    // This reads Y after its default is filled, so a missing Y is seen as "10.0".
    const std::string y = v.Get(section, "gridyspace");
    const double spacing = std::atof(y.c_str());
    // X copies Y's text only when Y lies within the field's bounds (above 0, at most 100000):
    // gridyspace=4 gives X "4", while gridyspace=0 gives X "10.0" and leaves Y at "0".
    v.SetDefault(section, "gridxspace", spacing > 0.0 && spacing <= 100000.0 ? y : "10.0");
}

// A single instance of the [3DEnvironment] section holds every field in kFields, with the count
// taken from the array itself.
const IniFieldGroup kGroups[] = {
    {"3DEnvironment", 1, "3D environment", L"\x4E09\x7EF4\x73AF\x5883", kFields,
     static_cast<int>(sizeof kFields / sizeof kFields[0]), 2},
};

}  // namespace

// The count 1 must match the length of kGroups. GridSpacingDefaults runs as the form's hook for
// filling defaults.
const IniFormSpec kSceneForm = {"3D Option", L"\x4E09\x7EF4\x9009\x9879", kGroups, 1, GridSpacingDefaults};
