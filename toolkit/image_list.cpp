#include "toolkit/image_list.h"

#include "toolkit/canvas.h"

namespace tk
{

int ImageList::Add(const Bitmap& picture)
{
    auto copy = std::make_unique<Bitmap>();
    copy->Assign(picture);
    _images.push_back(std::move(copy));
    return Count() - 1;
}

bool ImageList::Draw(HDC dc, int x, int y, int index) const
{
    if (index < 0 || index >= Count() || !dc)
        return false;
    const Bitmap& picture = Image(index);
    if (picture.Empty())
        return true;
    // The destination is read into a surface of our own, so the key colour works on any device.
    Surface surface(picture.Width(), picture.Height());
    if (!surface.Dc())
        return false;
    BitBlt(surface.Dc(), 0, 0, picture.Width(), picture.Height(), dc, x, y, SRCCOPY);
    {
        Canvas canvas(surface, POINT{0, 0}, RECT{0, 0, picture.Width(), picture.Height()});
        canvas.DrawTransparent(picture, 0, 0, picture.Pixel(0, 0));
    }
    BitBlt(dc, x, y, picture.Width(), picture.Height(), surface.Dc(), 0, 0, SRCCOPY);
    return true;
}

} // namespace tk
