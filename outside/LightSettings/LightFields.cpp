#include "LightFields.h"

#include <cstdio>
#include <cstdlib>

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

// While no light is on, the view lights the scene with its default light
// and material: light 0 shining from (1, 1, 0) with diffuse 0.9 and
// specular 1, and a material of ambient 0.2, diffuse 0.8, specular 1 and
// shininess 89.6. The form shows those for the keys the file does not hold,
// so turning on another light does not seem to switch off a light that
// showed as off.
void DefaultLight(CIniFormValues& v)
{
    char section[16];
    for (int n = 0; n < 8; ++n) {
        std::snprintf(section, sizeof section, "light%d", n);
        if (std::atoi(v.Get(section, "en").c_str()) == 1)
            return;
    }
    const struct {
        const char* section;
        const char* key;
        const char* text;
    } lightAndMaterial[] = {
        {"light0", "en", "1"},           {"light0", "x", "10000"},         {"light0", "y", "10000"},
        {"light0", "ambienta", "1.00"},  {"light0", "diffuser", "0.90"},   {"light0", "diffuseg", "0.90"},
        {"light0", "diffuseb", "0.90"},  {"light0", "diffusea", "1.00"},   {"light0", "specularr", "1.00"},
        {"light0", "specularg", "1.00"}, {"light0", "specularb", "1.00"},  {"light0", "speculara", "1.00"},
        {"materialset", "ambient0", "0.20"}, {"materialset", "ambient1", "0.20"},
        {"materialset", "ambient2", "0.20"}, {"materialset", "ambient3", "1.00"},
        {"materialset", "diffuse0", "0.80"}, {"materialset", "diffuse1", "0.80"},
        {"materialset", "diffuse2", "0.80"}, {"materialset", "diffuse3", "1.00"},
        {"materialset", "specular0", "1.00"}, {"materialset", "specular1", "1.00"},
        {"materialset", "specular2", "1.00"}, {"materialset", "specular3", "1.00"},
        {"materialset", "emmission3", "1.00"}, {"materialset", "shine0", "89.6"},
    };
    for (const auto& d : lightAndMaterial)
        v.SetDefault(d.section, d.key, d.text);
}

const IniFieldGroup kGroups[] = {
    {"light%d", 8, "Lights", L"\x706F\x5149", kLightFields,
     static_cast<int>(sizeof kLightFields / sizeof kLightFields[0]), 1},
    {"materialset", 1, "Material", L"\x6750\x8D28", kMaterialFields,
     static_cast<int>(sizeof kMaterialFields / sizeof kMaterialFields[0]), 1},
};

}  // namespace

const IniFormSpec kLightForm = {"Light Setting", L"\x706F\x5149\x8BBE\x7F6E", kGroups, 2, DefaultLight};
