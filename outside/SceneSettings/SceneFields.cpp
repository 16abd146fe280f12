#include "SceneFields.h"

namespace {

const IniField kFields[] = {
    {"projmode", "Perspective projection", L"\x900F\x89C6\x6295\x5F71", IniFieldKind::Check, "0", nullptr, false},
    {"antialias", "Anti-aliasing", L"\x6297\x952F\x9F7F", IniFieldKind::Check, "1", nullptr, false},
    {"useTrackball", "Trackball rotation", L"\x8F68\x8FF9\x7403\x65CB\x8F6C", IniFieldKind::Check, "0", nullptr, false},
    {"mousepos", "Show cursor position", L"\x663E\x793A\x5149\x6807\x4F4D\x7F6E", IniFieldKind::Check, "0", nullptr, false},
    {"initoffset", "Initial offset", L"\x521D\x59CB\x504F\x79FB", IniFieldKind::Float, "0.0", nullptr, false},
    {"initviewangle", "Initial view (1-10)", L"\x521D\x59CB\x89C6\x56FE (1-10)", IniFieldKind::Int, "6", nullptr, false},
    {"renderMode", "Render mode (0-3)", L"\x6E32\x67D3\x6A21\x5F0F (0-3)", IniFieldKind::Int, "0", nullptr, false},
    {"backgroundmode", "Background style", L"\x80CC\x666F\x6837\x5F0F", IniFieldKind::Int, "0", nullptr, false},
    {"backgroundcolorStart", "Background top (R G B)", L"\x80CC\x666F\x9876\x90E8\x989C\x8272", IniFieldKind::Multi, "0.00", "RGB", true},
    {"backgroundcolorEnd", "Background bottom (R G B)", L"\x80CC\x666F\x5E95\x90E8\x989C\x8272", IniFieldKind::Multi, "0.00", "RGB", true},
    {"groundgrid", "Ground grid (1 square)", L"\x5730\x9762\x7F51\x683C (1 \x65B9\x683C)", IniFieldKind::Int, "0", nullptr, false},
    {"gridxcount", "Grid X count", L"\x7F51\x683C X \x6570\x91CF", IniFieldKind::Int, "0", nullptr, false},
    {"gridxspace", "Grid X spacing", L"\x7F51\x683C X \x95F4\x8DDD", IniFieldKind::Float, "0.0", nullptr, false},
    {"gridx_color", "Grid X colour (R G B)", L"\x7F51\x683C X \x989C\x8272", IniFieldKind::Multi, "0.00", "RGB", true},
    {"gridycount", "Grid Y count", L"\x7F51\x683C Y \x6570\x91CF", IniFieldKind::Int, "0", nullptr, false},
    {"gridyspace", "Grid Y spacing", L"\x7F51\x683C Y \x95F4\x8DDD", IniFieldKind::Float, "0.0", nullptr, false},
    {"gridy_color", "Grid Y colour (R G B)", L"\x7F51\x683C Y \x989C\x8272", IniFieldKind::Multi, "0.00", "RGB", true},
    {"showoriginpointsymbol", "Show origin symbol", L"\x663E\x793A\x539F\x70B9\x7B26\x53F7", IniFieldKind::Check, "0", nullptr, false},
    {"sizeparam", "Scene size", L"\x573A\x666F\x5C3A\x5BF8", IniFieldKind::Int, "384", nullptr, false},
    {"zoomfactor", "Zoom factor", L"\x7F29\x653E\x7CFB\x6570", IniFieldKind::Float, "0.5", nullptr, false},
    {"axisiconshow", "Show axis icon", L"\x663E\x793A\x5750\x6807\x8F74\x56FE\x6807", IniFieldKind::Check, "0", nullptr, false},
    {"axisiconpos", "Axis icon corner", L"\x5750\x6807\x8F74\x56FE\x6807\x4F4D\x7F6E", IniFieldKind::Int, "0", nullptr, false},
    {"axisiconstyle", "Axis icon style", L"\x5750\x6807\x8F74\x56FE\x6807\x6837\x5F0F", IniFieldKind::Int, "0", nullptr, false},
    {"axisiconsize", "Axis icon size", L"\x5750\x6807\x8F74\x56FE\x6807\x5927\x5C0F", IniFieldKind::Int, "16", nullptr, false},
    {"onScreenMessage", "On-screen messages", L"\x5C4F\x5E55\x6D88\x606F", IniFieldKind::Check, "0", nullptr, false},
    {"onScreenMessagepos", "Message position", L"\x6D88\x606F\x4F4D\x7F6E", IniFieldKind::Int, "0", nullptr, false},
    {"onscreentext", "On-screen text", L"\x5C4F\x5E55\x6587\x5B57", IniFieldKind::Check, "0", nullptr, false},
    {"onscreentext_type", "Text type", L"\x6587\x5B57\x7C7B\x578B", IniFieldKind::Int, "0", nullptr, false},
    {"onscreentext_dir", "Text direction", L"\x6587\x5B57\x65B9\x5411", IniFieldKind::Int, "0", nullptr, false},
    {"onscreentext_color", "Text colour (COLORREF)", L"\x6587\x5B57\x989C\x8272", IniFieldKind::Int, "0", nullptr, false},
    {"onscreentext_colorgradient", "Text colour gradient", L"\x6587\x5B57\x6E10\x53D8", IniFieldKind::Int, "0", nullptr, false},
    {"buttonon", "Hide view tool bar", L"\x9690\x85CF\x89C6\x56FE\x5DE5\x5177\x680F", IniFieldKind::Check, "0", nullptr, false},
    {"buttonpos", "Tool bar side", L"\x5DE5\x5177\x680F\x4F4D\x7F6E", IniFieldKind::Int, "0", nullptr, false},
    {"buttontext", "Tool bar without labels", L"\x5DE5\x5177\x680F\x4E0D\x663E\x793A\x6587\x5B57", IniFieldKind::Check, "0", nullptr, false},
    {"selection", "Selection", L"\x9009\x62E9", IniFieldKind::Int, "0", nullptr, false},
    {"SelectionColor", "Selection colour (R G B)", L"\x9009\x62E9\x989C\x8272", IniFieldKind::Multi, "0.93 0.43 0.00", "RGB", true},
};

const IniFieldGroup kGroups[] = {
    {"3DEnvironment", 1, "3D environment", L"\x4E09\x7EF4\x73AF\x5883", kFields,
     static_cast<int>(sizeof kFields / sizeof kFields[0]), 2},
};

}  // namespace

const IniFormSpec kSceneForm = {"3D Option", L"\x4E09\x7EF4\x9009\x9879", kGroups, 1};
