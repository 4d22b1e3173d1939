/*
 * Keeps a picture as a vector of 0x00RRGGBB pixels and builds a GDI DIB section from them only
 * when Handle is asked for. Each change to the pixels first calls Dormant to drop that handle, so
 * the next Handle call rebuilds it from current pixels. SetSize, Assign and LoadFromHandle then
 * run OnChange. All the loaders feed LoadOwned and LoadFromHandle, which read the system bitmap
 * back into the vector through GetDIBits.
 */
#include "toolkit/bitmap.h"

#include <cstring>

namespace tk
{

BITMAPINFO PixelFormat(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height asks for top-down rows, matching the vector's top-row-first order.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

GdiObject<HBITMAP> CreatePixelSection(int width, int height, uint32_t*& bits)
{
    const BITMAPINFO info = PixelFormat(width, height);
    void* pixels = nullptr;
    GdiObject<HBITMAP> section(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    // On failure bits is null and the section is closed, so callers test bits alone.
    bits = section.IsOpen() ? static_cast<uint32_t*>(pixels) : nullptr;
    if (!bits)
        section.Close();
    return section;
}

Bitmap::~Bitmap()
{
    Dormant();
}

void Bitmap::SetSize(int width, int height)
{
    Dormant();
    // Negative sizes clamp to 0: SetSize(-3, 5) gives an empty 0x5 picture.
    _width = width > 0 ? width : 0;
    _height = height > 0 ? height : 0;
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
    Changed();
}

void Bitmap::Clear()
{
    SetSize(0, 0);
}

COLORREF Bitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return 0;
    // Row-major index: (2, 1) in a picture 10 wide is element 12.
    return ToColor(_pixels[static_cast<size_t>(y) * _width + x]);
}

void Bitmap::SetPixel(int x, int y, COLORREF color)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    // The stale handle is dropped so Handle rebuilds it; this path runs no OnChange.
    Dormant();
    _pixels[static_cast<size_t>(y) * _width + x] = ToPixel(color);
}

void Bitmap::Assign(const Bitmap& other)
{
    // Assigning to itself would drop the handle and notify for nothing.
    if (&other == this)
        return;
    Dormant();
    _width = other._width;
    _height = other._height;
    _pixels = other._pixels;
    Changed();
}

bool Bitmap::LoadFromResource(HINSTANCE module, int id)
{
    // LR_CREATEDIBSECTION loads the pixels as stored instead of converting them to the screen's
    // format.
    return LoadOwned(static_cast<HBITMAP>(
        LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

bool Bitmap::LoadFromResource(HINSTANCE module, const std::string& name)
{
    return LoadOwned(static_cast<HBITMAP>(LoadImageA(module, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

bool Bitmap::LoadFromFile(const std::string& path)
{
    return LoadOwned(static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
}

bool Bitmap::LoadFromHandle(HBITMAP bitmap)
{
    BITMAP info{};
    // Null, unreadable or zero-sized bitmaps leave the picture empty. A negative bmHeight marks a
    // top-down bitmap.
    if (!bitmap || GetObjectA(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight == 0)
    {
        Clear();
        return false;
    }
    const int width = info.bmWidth;
    const int height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    BITMAPINFO bi = PixelFormat(width, height);
    // GetDIBits converts into the 32-bit top-down format of bi, using a screen context for the
    // conversion.
    const int lines = GetDIBits(WindowDc(nullptr).Get(), bitmap, 0, static_cast<UINT>(height), pixels.data(), &bi,
                                DIB_RGB_COLORS);
    // A partial read empties the picture instead of keeping half of it.
    if (lines != height)
    {
        Clear();
        return false;
    }
    Dormant();
    // The top byte is cleared so that each pixel equals ToPixel of its colour, which
    // DrawTransparent's key comparison relies on.
    for (uint32_t& p : pixels)
        p &= 0x00FFFFFF;
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    Changed();
    return true;
}

HBITMAP Bitmap::Handle()
{
    // A kept handle is reused. An empty picture has none, so this returns null.
    if (_handle.IsOpen() || Empty())
        return _handle.Get();
    uint32_t* bits = nullptr;
    _handle = CreatePixelSection(_width, _height, bits);
    if (bits)
        memcpy(bits, _pixels.data(), _pixels.size() * sizeof(uint32_t));
    return _handle.Get();
}

void Bitmap::Dormant()
{
    _handle.Close();
}

bool Bitmap::LoadOwned(HBITMAP loaded)
{
    // The wrapper deletes the loaded bitmap on return, after its pixels have been copied.
    const GdiObject<HBITMAP> bitmap(loaded);
    if (!bitmap.IsOpen())
    {
        Clear();
        return false;
    }
    return LoadFromHandle(bitmap.Get());
}

void Bitmap::Changed()
{
    if (OnChange)
        OnChange();
}

} // namespace tk
