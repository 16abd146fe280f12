#pragma once

// The predefined surface materials robot parts can be drawn with. Each row
// is what glMaterialfv takes for GL_AMBIENT, GL_DIFFUSE and GL_SPECULAR
// (RGBA) and glMaterialf for GL_SHININESS. The settings reader turns the
// material number of each part into these terms; the arm options dialog
// lists the names of the same table.
class COGLMaterial {
public:
    enum { kMaterialCount = 23, kZeroMaterial = 9 };

    COGLMaterial() = default;
    virtual ~COGLMaterial() = default;

    // Copies row `index` into the caller's arrays (4, 4 and 4 floats) and
    // float; returns `shininessOut`. Row 9 and every index outside 0-22
    // (a negative index included) give the all-zero material.
    float* GetMaterial(int index, float* ambientOut, float* diffuseOut,
                       float* specularOut, float* shininessOut) const;
    float* GetMaterialValues(int index, float* ambientOut, float* diffuseOut,
                             float* specularOut, float* shininessOut) const;
    // The material's name ("DEFAULT", "ALUMINIUM", ... "NONE"); "" outside
    // 0-22.
    static const char* GetMaterialName(int index);
};
