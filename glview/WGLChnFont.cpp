/*
 * Draws GBK text into the OpenGL frame through GDI. DrawText turns the string into UTF-16 with
 * Widen, and TextBitmap renders it white on black into a monochrome memory bitmap sized to the
 * text's extent. The rows are read back as a bottom-up 1-bit DIB and passed to glBitmap at a
 * raster position. CWGLChnFont owns only the optional HFONT and the colour; the memory DC and
 * bitmap live for one call only. A current GL context is needed, because its DC supplies both the
 * fallback font and the reference for the memory DC.
 */
#include "WGLChnFont.h"

#include <GL/gl.h>

#include <cstring>
#include <string>
#include <vector>

#include "GLViewDefs.h"

namespace {
const int kPitchAndFamily = 0x36;

std::wstring Widen(const char* text)
{
    if (!text || !*text)
        return std::wstring();
    const int length = static_cast<int>(std::strlen(text));
    // The first call only measures the UTF-16 length. The explicit byte length means no terminator
    // is counted, so the string holds just the characters. When the conversion fails the count is
    // 0, the result is empty, and DrawText then draws nothing.
    const int count = MultiByteToWideChar(CWGLChnFont::kCodePage, 0, text, length, nullptr, 0);
    std::wstring wide(count > 0 ? count : 0, L'\0');
    if (count > 0)
        MultiByteToWideChar(CWGLChnFont::kCodePage, 0, text, length, &wide[0], count);
    return wide;
}

// A memory DC with a 1-bit bitmap of the text's size, freed with the object.
class TextBitmap {
public:
    TextBitmap(HDC reference, HFONT font, const std::wstring& text)
    {
        // The extent is measured with the font lent to the reference DC, and the DC's own font is
        // put back at once.
        HGDIOBJ oldRefFont = SelectObject(reference, font);
        GetTextExtentPoint32W(reference, text.c_str(), static_cast<int>(text.size()), &m_size);
        SelectObject(reference, oldRefFont);
        // An empty extent leaves no DC, no bitmap and m_drawn false, so Bits returns nothing.
        if (m_size.cx <= 0 || m_size.cy <= 0)
            return;
        m_dc = CreateCompatibleDC(reference);
        // A bitmap with one plane and one bit per pixel is monochrome, so the white text becomes
        // set bits and the black background clear bits.
        m_bitmap = CreateBitmap(m_size.cx, m_size.cy, 1, 1, nullptr);
        if (!m_dc || !m_bitmap)
            return;
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        m_oldFont = SelectObject(m_dc, font);
        SetTextColor(m_dc, RGB(255, 255, 255));
        SetBkColor(m_dc, RGB(0, 0, 0));
        SetBkMode(m_dc, OPAQUE);
        m_drawn = TextOutW(m_dc, 0, 0, text.c_str(), static_cast<int>(text.size())) != FALSE;
    }
    ~TextBitmap()
    {
        // The old font and bitmap are selected back before DeleteDC, so the bitmap is no longer
        // selected into a DC when it is deleted.
        if (m_dc) {
            if (m_oldFont)
                SelectObject(m_dc, m_oldFont);
            if (m_oldBitmap)
                SelectObject(m_dc, m_oldBitmap);
            DeleteDC(m_dc);
        }
        if (m_bitmap)
            DeleteObject(m_bitmap);
    }
    TextBitmap(const TextBitmap&) = delete;
    TextBitmap& operator=(const TextBitmap&) = delete;

    // Bottom-up rows of `Width32()` bits each; empty when nothing was drawn.
    std::vector<unsigned char> Bits() const
    {
        if (!m_drawn)
            return {};
        // The buffer has room for two RGBQUADs after the header because GetDIBits writes the
        // two-entry colour table of a 1-bit DIB there.
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[2];
        } info = {};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = m_size.cx;
        info.header.biHeight = m_size.cy;  // positive: bottom-up, as glBitmap reads
        info.header.biPlanes = 1;
        info.header.biBitCount = 1;
        info.header.biCompression = BI_RGB;
        // DIB rows are padded to 32 bits. For example, a text 50 pixels wide and 16 high gives
        // Width32 64, so 8 bytes per row and 128 bytes in all.
        std::vector<unsigned char> bits(static_cast<size_t>(Width32() / 8) * m_size.cy);
        SelectObject(m_dc, m_oldBitmap);  // GetDIBits wants the bitmap deselected
        const int rows = GetDIBits(m_dc, m_bitmap, 0, m_size.cy, bits.data(),
                                   reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
        SelectObject(m_dc, m_bitmap);
        // When fewer rows than expected are read, an empty result makes DrawText draw nothing.
        if (rows != m_size.cy)
            return {};
        return bits;
    }
    int Width32() const { return (m_size.cx + 31) / 32 * 32; }
    int Height() const { return m_size.cy; }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    HGDIOBJ m_oldFont = nullptr;
    SIZE m_size = {0, 0};
    bool m_drawn = false;
};
}  // namespace

CWGLChnFont::~CWGLChnFont() { DeleteFont(); }

bool CWGLChnFont::CreateFont(const char* face, int height)
{
    // The earlier font is freed first so that replacing it cannot leak a GDI object.
    DeleteFont();
    LOGFONTW lf = {};
    // A positive lfHeight asks GDI to match the cell height.
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = kPitchAndFamily;
    const std::wstring wideFace = Widen(face);
    // lf was zero-filled and at most LF_FACESIZE-1 characters are copied, so a long face name is
    // cut short but still ends in a terminator.
    wcsncpy(lf.lfFaceName, wideFace.c_str(), LF_FACESIZE - 1);
    m_font = CreateFontIndirectW(&lf);
    return m_font != nullptr;
}

void CWGLChnFont::DeleteFont()
{
    if (m_font)
        DeleteObject(m_font);
    // Clearing the handle makes a later call, including the one in the destructor, do nothing.
    m_font = nullptr;
}

void CWGLChnFont::DrawText(int x, int y, const char* text) const
{
    const std::wstring wide = Widen(text);
    HDC hdc = wglGetCurrentDC();
    if (wide.empty() || !hdc)
        return;
    // The fallback font belongs to the DC; TextBitmap only selects it into its DCs and gives it
    // back.
    HFONT font = m_font ? m_font : static_cast<HFONT>(GetCurrentObject(hdc, OBJ_FONT));
    std::vector<unsigned char> bits;
    int width32 = 0, height = 0;
    {
        TextBitmap bitmap(hdc, font, wide);
        bits = bitmap.Bits();
        width32 = bitmap.Width32();
        height = bitmap.Height();
    }
    if (bits.empty())
        return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The colour is set before glRasterPos2i because the raster colour is fixed when the raster
    // position is set.
    glColor3f(ColorRed(m_colour), ColorGreen(m_colour), ColorBlue(m_colour));
    glRasterPos2i(x, y);
    // Origin (0, 2) places the bitmap 2 pixels below the raster position. The move of width32 + 2
    // advances the raster position past the text for a following bitmap.
    glBitmap(width32, height, 0.0f, 2.0f, static_cast<float>(width32 + 2), 0.0f, bits.data());
}
