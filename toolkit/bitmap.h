#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/handles.h"
#include "toolkit/win32.h"

namespace tk
{

// A picture kept as device-independent 32-bit pixels (0x00RRGGBB, top row first). A system bitmap
// handle is made only on request and given up again by Dormant, so faces hold no GDI resources
// between paints.
class Bitmap
{
public:
    Bitmap() = default;
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }

    // New size, every pixel black.
    void SetSize(int width, int height);
    void Clear();
    // Colour of a pixel as COLORREF; 0 outside the picture.
    COLORREF Pixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF color);
    const std::vector<uint32_t>& Pixels() const { return _pixels; }

    // Copies the other picture's pixels (not its change handler), then notifies.
    void Assign(const Bitmap& other);
    // From a BITMAP resource (by number); false and empty when it is missing.
    bool LoadFromResource(HINSTANCE module, int id);
    bool LoadFromResource(HINSTANCE module, const std::string& name);
    // From a system bitmap, which the caller keeps.
    bool LoadFromHandle(HBITMAP bitmap);
    bool LoadFromFile(const std::string& path);

    // A system bitmap with these pixels, made on first use and kept until Dormant or a change.
    HBITMAP Handle();
    bool HandleAllocated() const { return _handle.IsOpen(); }
    // Releases the system bitmap; the pixels stay.
    void Dormant();

    // Called after every change of the pixels.
    std::function<void()> OnChange;

private:
    void Changed();
    // Takes the pixels of a bitmap just loaded, which it deletes.
    bool LoadOwned(HBITMAP loaded);

    int _width = 0;
    int _height = 0;
    std::vector<uint32_t> _pixels;
    GdiObject<HBITMAP> _handle;
};

// The system's description of our pixels: 32 bits each, the top row first.
BITMAPINFO PixelFormat(int width, int height);
// A DIB section of that format; bits points at its pixels, null (and no section) when it failed.
GdiObject<HBITMAP> CreatePixelSection(int width, int height, uint32_t*& bits);

inline uint32_t ToPixel(COLORREF c)
{
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

inline COLORREF ToColor(uint32_t p)
{
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

} // namespace tk
