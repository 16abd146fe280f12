#pragma once
// The render modes of VP_RENDER_MODE and the scene's start state; the view
// applies them at GL start and at the start of every frame.

enum RenderModeId {
    RENDER_SMOOTH_FILLED = 0,  // and any value not listed
    RENDER_FLAT_FILLED = 1,
    RENDER_SMOOTH_LINES = 2,
    RENDER_FLAT_LINES = 3,
    RENDER_POINTS = 4,
};

// Shading, polygon mode, line width and smoothing, blending and two-sided
// lighting of the mode.
void ApplyRenderMode(int mode);
// Smooth shading, GL_NORMALIZE on, lighting off: the scene enables lighting
// where it wants it.
void ApplySceneStart();
