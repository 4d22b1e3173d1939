/*
 * Surface owns a memory context with a 32-bit DIB section selected into it. Canvas draws on a
 * clipped, offset part of a surface. WriteText draws through GDI on the context, whose clip region
 * and viewport origin Canvas sets and restores; the pixel methods write straight into the
 * section's bits through At. Each pixel method fetches the bits through Surface::Bits, which
 * flushes pending GDI drawing first, so the two kinds of drawing land in call order.
 */
#include "toolkit/canvas.h"

#include <algorithm>
#include <utility>

#include "toolkit/bitmap.h"

namespace tk
{

Surface::~Surface()
{
    Release();
}

void Surface::Release()
{
    // The bitmap is deselected before the context and the bitmap are deleted, since GDI will not
    // delete a bitmap still selected.
    _selected.reset();
    _dc.Close();
    _bitmap.Close();
    _bits = nullptr;
    _width = 0;
    _height = 0;
}

void Surface::Resize(int width, int height)
{
    // A failed or empty resize leaves the surface released with zero size.
    Release();
    if (width <= 0 || height <= 0)
        return;
    uint32_t* bits = nullptr;
    GdiObject<HBITMAP> bitmap = CreatePixelSection(width, height, bits);
    if (!bits)
        return;
    MemoryDc dc(CreateCompatibleDC(nullptr));
    if (!dc.IsOpen())
        return;
    _bitmap = std::move(bitmap);
    _dc = std::move(dc);
    _selected.emplace(_dc.Get(), _bitmap.Get());
    _bits = bits;
    _width = width;
    _height = height;
}

uint32_t* Surface::Bits()
{
    // Pending GDI output is flushed before the bits are read or written directly.
    GdiFlush();
    return _bits;
}

COLORREF Surface::Pixel(int x, int y)
{
    if (!_bits || x < 0 || y < 0 || x >= _width || y >= _height)
        return 0;
    return ToColor(Bits()[static_cast<size_t>(y) * _width + x]);
}

Canvas::Canvas(Surface& surface, POINT origin, RECT clip) : _surface(surface), _origin(origin), _clip(clip)
{
    // The clip never reaches beyond the surface.
    _clip.left = std::max(_clip.left, -origin.x);
    _clip.top = std::max(_clip.top, -origin.y);
    _clip.right = std::min(_clip.right, surface.Width() - origin.x);
    _clip.bottom = std::min(_clip.bottom, surface.Height() - origin.y);
    // An inverted clip becomes empty, so At then refuses every point.
    if (_clip.right < _clip.left)
        _clip.right = _clip.left;
    if (_clip.bottom < _clip.top)
        _clip.bottom = _clip.top;
    HDC dc = _surface.Dc();
    if (!dc)
        return;
    // Saving the context lets the destructor undo the clip region and viewport origin in one step.
    _savedDc = SaveDC(dc);
    // The context keeps a copy of the region.
    const GdiObject<HRGN> region(CreateRectRgn(origin.x + _clip.left, origin.y + _clip.top, origin.x + _clip.right,
                                               origin.y + _clip.bottom));
    SelectClipRgn(dc, region.Get());
    // The viewport origin makes GDI coordinates match canvas coordinates, as At does for the
    // pixels.
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

Canvas::~Canvas()
{
    if (_savedDc)
        RestoreDC(_surface.Dc(), _savedDc);
}

uint32_t* Canvas::At(int x, int y)
{
    // Each direct pixel access passes through this clip test.
    if (x < _clip.left || y < _clip.top || x >= _clip.right || y >= _clip.bottom)
        return nullptr;
    if (!_bits)
        return nullptr;
    // Canvas point (3, 2) with origin (10, 5) on a surface 100 wide is element (2 + 5) * 100 + 13
    // = 713.
    return _bits + static_cast<size_t>(y + _origin.y) * _surface.Width() + (x + _origin.x);
}

COLORREF Canvas::Pixel(int x, int y)
{
    _bits = _surface.Bits();
    const uint32_t* p = At(x, y);
    return p ? ToColor(*p) : 0;
}

void Canvas::SetPixel(int x, int y, COLORREF color)
{
    _bits = _surface.Bits();
    if (uint32_t* p = At(x, y))
        *p = ToPixel(color);
}

void Canvas::FillRect(const RECT& rect, COLORREF color)
{
    _bits = _surface.Bits();
    const uint32_t value = ToPixel(color);
    const int left = std::max(rect.left, _clip.left);
    const int right = std::min(rect.right, _clip.right);
    const int top = std::max(rect.top, _clip.top);
    const int bottom = std::min(rect.bottom, _clip.bottom);
    for (int y = top; y < bottom; ++y)
    {
        uint32_t* row = At(left, y);
        if (!row)
            continue;
        std::fill(row, row + (right - left), value);
    }
}

void Canvas::FillPattern(const RECT& rect, const Bitmap& pattern)
{
    _bits = _surface.Bits();
    if (pattern.Empty())
        return;
    const int left = std::max(rect.left, _clip.left);
    const int right = std::min(rect.right, _clip.right);
    const int top = std::max(rect.top, _clip.top);
    const int bottom = std::min(rect.bottom, _clip.bottom);
    const auto& src = pattern.Pixels();
    for (int y = top; y < bottom; ++y)
    {
        uint32_t* row = At(left, y);
        if (!row)
            continue;
        // The pattern is anchored at canvas (0, 0), and negative positions wrap: y = -1 with
        // height 8 gives row 7.
        const size_t py = static_cast<size_t>(((y % pattern.Height()) + pattern.Height()) % pattern.Height());
        for (int x = left; x < right; ++x)
        {
            const int px = ((x % pattern.Width()) + pattern.Width()) % pattern.Width();
            row[x - left] = src[py * pattern.Width() + px];
        }
    }
}

void Canvas::Draw(const Bitmap& picture, int x, int y)
{
    _bits = _surface.Bits();
    const auto& src = picture.Pixels();
    for (int row = 0; row < picture.Height(); ++row)
    {
        for (int col = 0; col < picture.Width(); ++col)
        {
            // Per-pixel clipping lets a picture lie partly outside the clip.
            if (uint32_t* p = At(x + col, y + row))
                *p = src[static_cast<size_t>(row) * picture.Width() + col];
        }
    }
}

void Canvas::DrawTransparent(const Bitmap& picture, int x, int y, COLORREF key)
{
    _bits = _surface.Bits();
    const uint32_t keyPixel = ToPixel(key);
    const auto& src = picture.Pixels();
    for (int row = 0; row < picture.Height(); ++row)
    {
        for (int col = 0; col < picture.Width(); ++col)
        {
            const uint32_t value = src[static_cast<size_t>(row) * picture.Width() + col];
            // The key is converted to pixel form so it can be compared with the stored 0x00RRGGBB
            // values.
            if (value == keyPixel)
                continue;
            if (uint32_t* p = At(x + col, y + row))
                *p = value;
        }
    }
}

void Canvas::DrawAnd(const Bitmap& picture, int x, int y)
{
    _bits = _surface.Bits();
    const auto& src = picture.Pixels();
    for (int row = 0; row < picture.Height(); ++row)
    {
        for (int col = 0; col < picture.Width(); ++col)
        {
            // Only bits set in both are kept: a white picture pixel leaves the target as it is,
            // and a black one clears it.
            if (uint32_t* p = At(x + col, y + row))
                *p &= src[static_cast<size_t>(row) * picture.Width() + col];
        }
    }
}

void Canvas::WriteText(const std::string& text, RECT rect, UINT format, const Font& font)
{
    HDC dc = Dc();
    if (!dc || text.empty())
        return;
    // The selection is declared after the font, so it is undone before the font is deleted.
    const GdiObject<HFONT> handle(CreateFontHandle(font));
    const SelectedObject selected(dc, handle.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, font.Color);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

void Canvas::FrameRect(const RECT& rect, COLORREF color)
{
    // Four one-pixel strips. The corners are filled twice, which changes nothing.
    FillRect(RECT{rect.left, rect.top, rect.right, rect.top + 1}, color);
    FillRect(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
    FillRect(RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, color);
    FillRect(RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

} // namespace tk
