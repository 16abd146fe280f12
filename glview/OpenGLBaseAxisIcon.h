#pragma once
// The axis icon: the rotated unit axes in a corner of the view, drawn in
// window pixels (origin bottom-left) after the 2-D switch.

class CWGLBitmapFont;
class CWGLOutlineFont;

struct AxisIconParams {
    int style = 0;        // 0 white lines, 1 red/green/blue, other nothing
    int corner = 0;       // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
    int fontSize = 12;
    int size = 20;        // axis length in pixels
    const float* rotation = nullptr;  // 16 floats, column order
    int width = 0;        // viewport
    int height = 0;
};

class COpenGLBaseAxisIcon {
public:
    COpenGLBaseAxisIcon() = default;
    virtual ~COpenGLBaseAxisIcon() = default;

    // The icon's origin in window pixels for the corner.
    static void Origin(const AxisIconParams& params, float* x, float* y);

    void DrawBitmap(const CWGLBitmapFont* font, const AxisIconParams& params);
    void DrawOutline(const CWGLOutlineFont* font, const AxisIconParams& params);

private:
    void Draw(const CWGLBitmapFont* bitmapFont, const CWGLOutlineFont* outlineFont,
              const AxisIconParams& params);
};
