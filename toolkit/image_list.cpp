#include "toolkit/image_list.h"

#include <commctrl.h>

#include "toolkit/canvas.h"

namespace tk
{

BOOL SystemImageListTraits::Close(_IMAGELIST* list) noexcept
{
    return ImageList_Destroy(list);
}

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

namespace tk
{

SystemImageList ImageList::MakeSystemList() const
{
    SystemImageList result;
    if (_width <= 0 || _height <= 0)
        return result;
    result.Reset(ImageList_Create(_width, _height, ILC_COLOR24 | ILC_MASK, Count(), 4));
    if (!result.IsOpen())
        return result;
    for (const auto& picture : _images)
    {
        // The system turns key pixels of the bitmap it is given black, so it gets a copy of our own.
        const COLORREF key = picture->Pixel(0, 0);
        Bitmap cell;
        cell.SetSize(_width, _height);
        for (int y = 0; y < _height; ++y)
        {
            for (int x = 0; x < _width; ++x)
                cell.SetPixel(x, y, x < picture->Width() && y < picture->Height() ? picture->Pixel(x, y) : key);
        }
        if (ImageList_AddMasked(result.Get(), cell.Handle(), key) < 0)
            return SystemImageList();
    }
    return result;
}

} // namespace tk
