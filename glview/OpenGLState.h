#pragma once
// Fixed GL state of the view: anti-aliasing, lights and material, the
// environment set at GL start. Stateless: every call sets GL state of the
// current context.
#include "LightTable.h"

class COpenGLState {
public:
    COpenGLState() = default;

    void SetAntiAlias(int on);
    // Light 0 as a directional white light and the default material.
    void SetDefaultLight();
    // Lights from the module-wide LightTable, material from the MaterialBlock.
    void ApplyLights();
    void ApplyLights(const LightTable& lights, const MaterialBlock& material);
    float GetLineWidth() const;
    void SetLineWidth(float width);
    void InitEnvironment(int antiAlias);
};
