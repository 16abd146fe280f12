#include "LightFields.h"

namespace {

const IniField kLightFields[] = {
    {"en", "Light on", L"\x5F00\x542F\x706F\x5149", IniFieldKind::Check, "0", nullptr, false},
    {"", "Position (x y z)", L"\x4F4D\x7F6E (x y z)", IniFieldKind::Multi, "0.0", "xyz", false},
    {"ambient", "Ambient (r g b a)", L"\x73AF\x5883\x5149 (r g b a)", IniFieldKind::Multi, "0.00", "rgba", false},
    {"diffuse", "Diffuse (r g b a)", L"\x6F2B\x53CD\x5C04 (r g b a)", IniFieldKind::Multi, "0.00", "rgba", false},
    {"specular", "Specular (r g b a)", L"\x955C\x9762\x53CD\x5C04 (r g b a)", IniFieldKind::Multi, "0.00", "rgba", false},
};

// "emmission" with two m is the key the readers know.
const IniField kMaterialFields[] = {
    {"ambient", "Ambient (0-3)", L"\x73AF\x5883\x5149", IniFieldKind::Multi, "0.00", "0123", false},
    {"diffuse", "Diffuse (0-3)", L"\x6F2B\x53CD\x5C04", IniFieldKind::Multi, "0.00", "0123", false},
    {"specular", "Specular (0-3)", L"\x955C\x9762\x53CD\x5C04", IniFieldKind::Multi, "0.00", "0123", false},
    {"emmission", "Emission (0-3)", L"\x81EA\x53D1\x5149", IniFieldKind::Multi, "0.00", "0123", false},
    {"shine", "Shininess", L"\x5149\x6CFD\x5EA6", IniFieldKind::Multi, "0.0", "0", false},
};

const IniFieldGroup kGroups[] = {
    {"light%d", 8, "Lights", L"\x706F\x5149", kLightFields,
     static_cast<int>(sizeof kLightFields / sizeof kLightFields[0]), 1},
    {"materialset", 1, "Material", L"\x6750\x8D28", kMaterialFields,
     static_cast<int>(sizeof kMaterialFields / sizeof kMaterialFields[0]), 1},
};

}  // namespace

const IniFormSpec kLightForm = {"Light Setting", L"\x706F\x5149\x8BBE\x7F6E", kGroups, 2};
