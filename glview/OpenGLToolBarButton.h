#pragma once
// Procedural icons of the in-view tool bar, each inside the square
// x..x + w, y..y + w (GL window coordinates, y upwards). colourA is the base
// colour, colourB the state colour, colourC the hover colour.
#include "FastMath.h"
#include "OpenGLShape.h"
#include "OpenGLState.h"

class COpenGLToolBarButton {
public:
    COpenGLToolBarButton() = default;
    virtual ~COpenGLToolBarButton() = default;

    void DrawMainIcon(int hover, int x, int y, int w, int id, const float colourA[3],
                      const float colourB[3]);
    void DrawMainIconAt(int hover, int x, int y, int w, int id, const float colourA[3],
                        const float colourB[3])
    {
        DrawMainIcon(hover, x, y, w, id, colourA, colourB);
    }
    void DrawGroupIcon(int list, int x, int y, int w, int id, const float colourA[3],
                       const float colourB[3], const float colourC[3]);

private:
    // kind: 0 main icon, 1-8 item faces (see the .cpp).
    void DrawViewCube(float x, float y, float w, int kind, bool fillMain, const float colourA[3],
                      const float colourB[3]);
    // kind: 0 all arrows, 1 up and down, 2 left and right.
    void DrawMoveArrows(float x, float y, float w, int kind, bool hover, const float colourA[3],
                        const float colourB[3]);
    // kind: 0 both arcs, 1 arc V, 2 arc H, 3 arc H and a vertical line.
    void DrawRotateArcs(float x, float y, float w, int kind, const float colourA[3],
                        const float stateColour[3]);
    // item: 0 main icon (as item 3), 1 fit, 2 plus-minus, 3 window, 4 in, 5 out.
    void DrawZoomLens(float x, float y, float w, int item, bool hover, const float colourA[3],
                      const float colourB[3], const float colourC[3]);

    CFastMath m_math;
    COpenGLState m_state;
    COpenGLShape m_shape;
};
