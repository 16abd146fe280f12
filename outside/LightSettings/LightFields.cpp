#include "LightFields.h"

namespace {

// Colours are chosen with a colour button; the fourth channel (alpha) and
// the position are numbers.
const IniField kLightFields[] = {
    {"en", "Light on", L"\x5F00\x542F\x706F\x5149", IniFieldKind::Check, "0", nullptr, false},
    {"", "Position (x y z)", L"\x4F4D\x7F6E (x y z)", IniFieldKind::Multi, "0.0", "xyz", false, -1000000, 1000000},
    {"ambient", "Ambient (colour, alpha)", L"\x73AF\x5883\x5149 (\x989C\x8272, alpha)", IniFieldKind::Multi, "0.00", "rgba", true, 0, 1},
    {"diffuse", "Diffuse (colour, alpha)", L"\x6F2B\x53CD\x5C04 (\x989C\x8272, alpha)", IniFieldKind::Multi, "0.00", "rgba", true, 0, 1},
    {"specular", "Specular (colour, alpha)", L"\x955C\x9762\x53CD\x5C04 (\x989C\x8272, alpha)", IniFieldKind::Multi, "0.00", "rgba", true, 0, 1},
};

// "emmission" with two m is the key the readers know.
const IniField kMaterialFields[] = {
    {"ambient", "Ambient (colour, alpha)", L"\x73AF\x5883\x5149 (\x989C\x8272, alpha)", IniFieldKind::Multi, "0.00", "0123", true, 0, 1},
    {"diffuse", "Diffuse (colour, alpha)", L"\x6F2B\x53CD\x5C04 (\x989C\x8272, alpha)", IniFieldKind::Multi, "0.00", "0123", true, 0, 1},
    {"specular", "Specular (colour, alpha)", L"\x955C\x9762\x53CD\x5C04 (\x989C\x8272, alpha)", IniFieldKind::Multi, "0.00", "0123", true, 0, 1},
    {"emmission", "Emission (colour, alpha)", L"\x81EA\x53D1\x5149 (\x989C\x8272, alpha)", IniFieldKind::Multi, "0.00", "0123", true, 0, 1},
    {"shine", "Shininess (0-128)", L"\x5149\x6CFD\x5EA6 (0-128)", IniFieldKind::Multi, "0.0", "0", false, 0, 128},
};

const IniFieldGroup kGroups[] = {
    {"light%d", 8, "Lights", L"\x706F\x5149", kLightFields,
     static_cast<int>(sizeof kLightFields / sizeof kLightFields[0]), 1},
    {"materialset", 1, "Material", L"\x6750\x8D28", kMaterialFields,
     static_cast<int>(sizeof kMaterialFields / sizeof kMaterialFields[0]), 1},
};

}  // namespace

const IniFormSpec kLightForm = {"Light Setting", L"\x706F\x5149\x8BBE\x7F6E", kGroups, 2};
