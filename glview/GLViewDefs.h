#pragma once
// Messages, notification codes, view parameter codes and command ids of the
// OpenGL view library. The numbers are shared with the main frame, the scene
// view and the settings; they must not change.
#include <windows.h>

// The window messages (WM_FRAME_NOTIFY, WM_VIEW_COMMAND, WM_GLTOOLBAR_CLICK)
// and the view's notification codes (VN_...) are in the system's message
// table.
#include "AppMessages.h"

// ---- SetParam / GetParam codes --------------------------------------------------
enum ViewParamCode {
    VP_BACKGROUND_STYLE = 0,
    VP_BACKGROUND_COLOR1 = 1,
    VP_BACKGROUND_COLOR2 = 2,
    VP_FONT_SIZE = 4,
    VP_ANTIALIAS = 8,
    VP_TRACKBALL = 20,
    VP_PERSPECTIVE = 31,
    VP_INITIAL_PAN_Y = 32,
    VP_RENDER_MODE = 33,
    VP_INITIAL_VIEW = 34,
    VP_AXISICON_SHOW = 41,
    VP_AXISICON_SIZE = 42,
    VP_AXISICON_CORNER = 43,
    VP_AXISICON_STYLE = 44,
    VP_SHOW_FPS = 48,
    VP_RULER_OFF = 76,
    VP_RULER_ZPOS = 77,
    VP_RULER_NOLABEL = 78,
    VP_RULER_NOTICK = 79,
    VP_TOOLBAR_HIDDEN = 80,
    VP_TOOLBAR_SIDE = 81,
    VP_TOOLBAR_NOLABEL = 82,
    VP_SHOW_CURSORPOS = 91,
    VP_BACKGROUND_OFF = 100,
    VP_LANGUAGE = 101,
    VP_SCALE = 9902,
    VP_ROTATE_X = 9903,
    VP_ROTATE_Y = 9904,
    VP_ROTATE_Z = 9905,
};

// GetParam read-only codes.
enum ViewQueryCode {
    VQ_FULLSCREEN = 0,
    VQ_FONT_SIZE = 10,          // stored size, or one chosen from the desktop width
    VQ_FONT_SIZE_STORED = 11,
    VQ_UNITS_PER_PIXEL = 20,    // outVec[3]
    VQ_SCALES = 21,             // outVec[3]
    VQ_PANS = 23,               // outVec[3]
    VQ_PROJECTION_BOX = 24,     // outVec[6]
    VQ_ORTHO_BOX = 30,          // outVec[6]
    VQ_MODELVIEW_MATRIX = 31,   // outMatrix[16]
    VQ_PROJECTION_MATRIX = 32,  // outMatrix[16]
    VQ_AXISICON_EXTENT = 61,
    VQ_TOOLBAR_STATE = 62,
};

// WM_VIEW_COMMAND codes that are commands rather than parameters.
enum ViewCommandCode {
    VC_END_FRAME = 1024,
    VC_IGNORED_A = 81,
    VC_IGNORED_B = 1023,
    VC_TOOLBAR_FIRST = 2000,
    VC_TOOLBAR_LAST = 2007,
};

// ---- command ids ----------------------------------------------------------------
enum ViewCommandId {
    ID_VIEW_TOP = 4257,
    ID_VIEW_BOTTOM = 4258,
    ID_VIEW_FRONT = 4259,
    ID_VIEW_BACK = 4260,
    ID_VIEW_LEFT = 4261,
    ID_VIEW_RIGHT = 4262,
    ID_VIEW_ISO = 4263,
    ID_VIEW_ISO2 = 4264,
    ID_VIEW_ISO3 = 4265,
    ID_VIEW_ISO4 = 4266,
    ID_ZOOM_FIT = 4268,
    ID_ZOOM_NONE = 4273,
    ID_ZOOM_IN = 4274,
    ID_ZOOM_OUT = 4275,
    ID_MOUSE_ZOOMWINDOW = 4276,
    ID_ZOOM_ALL = 4277,
    ID_MOUSE_ROTATE = 4288,
    ID_MOUSE_ROTATE_X = 4289,
    ID_MOUSE_ROTATE_Y = 4290,
    ID_MOUSE_ROTATE_Z = 4291,
    ID_MOUSE_PAN = 4294,
    ID_MOUSE_PAN_X = 4295,
    ID_MOUSE_PAN_Y = 4296,
    ID_MOUSE_PAN_Z = 4297,
    ID_VIEW_RESET = 4304,
};

// Packed colours are 0x00BBGGRR; a channel is byte / 255.
inline float ColorChannel(COLORREF colour, int shift)
{
    return static_cast<float>((colour >> shift) & 0xFF) / 255.0f;
}
inline float ColorRed(COLORREF c) { return ColorChannel(c, 0); }
inline float ColorGreen(COLORREF c) { return ColorChannel(c, 8); }
inline float ColorBlue(COLORREF c) { return ColorChannel(c, 16); }
