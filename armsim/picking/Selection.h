#pragma once
// One pick of a robot part under the mouse, by one of three methods: the
// OpenGL selection buffer over the parts' pick names, the colour read back
// from a frame drawn for the purpose (matched by Selection.dll), or the ray
// under the cursor (matched by Selection.dll). A local instance per pick.
#include <functional>

// Pick methods (the [3DEnvironment] selection setting).
enum PickMethod { PICK_BY_RAY = 0, PICK_BY_COLOR = 1, PICK_BY_GLSELECT = 2 };

struct PickName {
    int kind;  // PICK_NAME_ARM or PICK_NAME_HAND (or what the name says)
    int part;  // global part index
    int row;   // row within the part's group
};
PickName DecodePickName(int name);

// What a pick needs of the view: its viewport and the matrices the scene
// was last drawn with, and a way to draw the robot (with its pick names) in
// the current matrices.
struct PickScene {
    int viewport[4] = {0, 0, 0, 0};
    double projection[16] = {};
    double modelView[16] = {};
    std::function<void()> drawRobot;
};

class CSelection {
public:
    CSelection() = default;
    virtual ~CSelection() = default;

    // x, y: window pixels, origin top left. The innermost name of the
    // nearest hit, -1 for none.
    int PickByGLSelect(const PickScene& scene, int x, int y, int w, int h);
    // Draws the robot unlit into the back buffer (never swapped: nothing of
    // it reaches the screen) and passes the pixel's colour to Selection.dll.
    int PickByColor(const PickScene& scene, int x, int y);
    // The near and far points under the cursor to Selection.dll.
    int PickByRay(const double nearPt[3], const double farPt[3]);

    // The winner among GL selection hit records (count records in buffer):
    // the smallest minimum depth, first found on a tie; its last name, or -1.
    static int NearestHit(const unsigned* buffer, int count, int bufferWords);
};
