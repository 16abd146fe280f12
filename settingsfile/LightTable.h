#pragma once
// The light and material records that the settings reader fills from
// [light0]..[light7] and [materialset] and that reach OpenGL when the view
// sets up GL (COpenGLState::ApplyLights). The field order is fixed: the
// settings reader fills them field by field in this order.
#include <cstddef>
#include <cstdint>

struct LightRecord {
    int32_t enabled;     // 1 = on
    float ambient[4];    // r, g, b, a
    float diffuse[4];
    float specular[4];
    float position[3];   // x, y, z; used with w = 1 (a positional light)
};
static_assert(sizeof(LightRecord) == 64, "LightRecord layout");
static_assert(offsetof(LightRecord, ambient) == 4, "LightRecord layout");
static_assert(offsetof(LightRecord, diffuse) == 20, "LightRecord layout");
static_assert(offsetof(LightRecord, specular) == 36, "LightRecord layout");
static_assert(offsetof(LightRecord, position) == 52, "LightRecord layout");

const int kLightCount = 8;

// Record N is OpenGL light N.
struct LightTable {
    LightRecord lights[kLightCount];
};
static_assert(sizeof(LightTable) == 512, "LightTable layout");

struct MaterialBlock {
    float ambient[4];    // ambient0..ambient3
    float diffuse[4];    // diffuse0..diffuse3
    float specular[4];   // specular0..specular3
    float emission[4];   // emmission0..emmission3
    float shininess;     // shine0
};
static_assert(sizeof(MaterialBlock) == 68, "MaterialBlock layout");
static_assert(offsetof(MaterialBlock, emission) == 48, "MaterialBlock layout");
static_assert(offsetof(MaterialBlock, shininess) == 64, "MaterialBlock layout");

// The module-wide records (zeroed at start: no light enabled).
LightTable& GlobalLightTable();
MaterialBlock& GlobalMaterialBlock();
