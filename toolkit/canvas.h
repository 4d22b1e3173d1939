#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/control.h"
#include "toolkit/handles.h"
#include "toolkit/win32.h"

namespace tk
{

class Bitmap;

// An off-screen 32-bit picture that GDI and direct pixel access both draw on: a top-down DIB section
// selected into a memory device context.
class Surface
{
public:
    Surface() = default;
    Surface(int width, int height) { Resize(width, height); }
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // New size; the content is lost (black).
    void Resize(int width, int height);
    int Width() const { return _width; }
    int Height() const { return _height; }
    HDC Dc() const { return _dc.Get(); }
    // Pixels as 0x00RRGGBB; GDI output is flushed first.
    uint32_t* Bits();
    COLORREF Pixel(int x, int y);

private:
    void Release();

    int _width = 0;
    int _height = 0;
    // Ended in reverse order: the bitmap leaves the context before either goes.
    GdiObject<HBITMAP> _bitmap;
    MemoryDc _dc;
    std::optional<SelectedObject> _selected;
    uint32_t* _bits = nullptr;
};

// A control's view of a surface: coordinates are the control's own, and nothing is drawn outside its
// clip rectangle (the control's area, cut to what is being painted).
class Canvas
{
public:
    // origin: where the control's (0, 0) lies on the surface; clip: in control coordinates.
    Canvas(Surface& surface, POINT origin, RECT clip);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The device context, with the origin and the clip rectangle applied.
    HDC Dc() const { return _surface.Dc(); }
    const RECT& Clip() const { return _clip; }

    COLORREF Pixel(int x, int y);
    void SetPixel(int x, int y, COLORREF color);

    void FillRect(const RECT& rect, COLORREF color);
    // Tiles the pattern over the rectangle, the pattern's (0, 0) at the canvas's (0, 0).
    void FillPattern(const RECT& rect, const Bitmap& pattern);
    // Copies the picture's pixels to (x, y).
    void Draw(const Bitmap& picture, int x, int y);
    // Like Draw, but pixels of the key colour leave the canvas as it was.
    void DrawTransparent(const Bitmap& picture, int x, int y, COLORREF key);
    // ANDs the picture's pixels into the canvas: white leaves it, black blackens it.
    void DrawAnd(const Bitmap& picture, int x, int y);
    // DrawTextA with a transparent background in the font's colour.
    void WriteText(const std::string& text, RECT rect, UINT format, const Font& font);
    // Frame of one pixel.
    void FrameRect(const RECT& rect, COLORREF color);

private:
    uint32_t* At(int x, int y);

    Surface& _surface;
    POINT _origin;
    RECT _clip;
    int _savedDc = 0;
    uint32_t* _bits = nullptr;
};

} // namespace tk
