#pragma once
// Module-wide state of the OpenGL view (one live view per process), shared
// by the view's source files.
#include <windows.h>

#include <memory>

#include "ClientDC.h"
#include "OpenGLEnvSet.h"

struct GLViewState {
    HGLRC context = nullptr;
    std::unique_ptr<CClientDC> dc;  // the view window's DC, WM_CREATE to WM_DESTROY
    int madeCurrent = 0;           // set by MakeCurrent, cleared by ReleaseCurrent
    int fullScreen = 0;
    int frameDepth = 0;            // > 0 while OnDraw runs
    double drawModelView[16] = {};   // saved after the 3-D pass (PixelToRay, picking)
    double drawProjection[16] = {};
    double viewModelView[16] = {};   // saved by ApplyModelView (pick projection, GetParam)
    double viewProjection[16] = {};
    float orthoBox[6] = {};
    int pickProjectionDone = 0;
    FrameRateCounter frameRate;
    char cursorTexts[64][255] = {};
    int nextCursorText = 0;
};

GLViewState& ViewState();
