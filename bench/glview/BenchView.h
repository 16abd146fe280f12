#pragma once
// The benchmark's scene view: robot-part-like meshes compiled into one
// display list each and replayed with lighting on, as the simulator's scene
// draws a loaded robot.
#include <windows.h>

#include <GL/gl.h>

#include <vector>

#include "OpenGLView.h"

// One part: facets with one normal each (as STL files carry them), placed
// at `offset` in the scene.
struct BenchPart {
    std::vector<float> normals;   // 3 per facet
    std::vector<float> vertices;  // 9 per facet
    float colour[4] = {0.7f, 0.7f, 0.75f, 1.0f};
    float offset[3] = {0.0f, 0.0f, 0.0f};
    long long Facets() const { return static_cast<long long>(normals.size() / 3); }
};

class CBenchView : public COpenGLView {
public:
    CBenchView() = default;
    ~CBenchView() override;

    // Compiles one display list per part (the context must be current);
    // false when GL gave no list names. The lists replace earlier ones.
    bool BuildLists(const std::vector<BenchPart>& parts);
    void DeleteLists();
    size_t ListCount() const { return m_lists.size(); }

protected:
    void OnDrawScene() override;

private:
    struct PlacedList {
        GLuint list;
        float offset[3];
    };
    std::vector<PlacedList> m_lists;
};
