#pragma once
#include <memory>
#include <vector>

#include "toolkit/bitmap.h"
#include "toolkit/component.h"
#include "toolkit/handles.h"
#include "toolkit/win32.h"

struct _IMAGELIST;

namespace tk
{

// A system image list (HIMAGELIST), as the common controls draw from one.
struct SystemImageListTraits : NullIsNone<_IMAGELIST*>
{
    static BOOL Close(_IMAGELIST* list) noexcept;
};
using SystemImageList = UniqueHandle<SystemImageListTraits>;

// Pictures of one size, by index, drawn with the colour of each picture's pixel (0, 0) transparent.
class ImageList : public Component
{
public:
    explicit ImageList(Component* owner = nullptr, int width = 32, int height = 32)
        : Component(owner), _width(width), _height(height)
    {
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    int Count() const { return static_cast<int>(_images.size()); }
    const Bitmap& Image(int index) const { return *_images.at(static_cast<size_t>(index)); }

    // Adds a copy of the picture; returns its index.
    int Add(const Bitmap& picture);
    void Clear() { _images.clear(); }

    // Draws a picture onto any device context (a window's included); false for an index out of range.
    bool Draw(HDC dc, int x, int y, int index) const;

    // A system image list of the same pictures, each masked by the colour of its pixel (0, 0); a
    // picture of another size is cut or padded to the list's size. Empty when the system refuses.
    SystemImageList MakeSystemList() const;

private:
    int _width;
    int _height;
    std::vector<std::unique_ptr<Bitmap>> _images;
};

} // namespace tk
