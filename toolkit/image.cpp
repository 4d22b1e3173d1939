/*
 * Draws a bitmap on a windowless control in one of three ways: stretched over the clip rectangle
 * by nearest pixel, centred, or at the origin. In each way it can skip pixels of the colour at (0,
 * 0). Every setter and every change to the picture invalidates the control, so its parent repaints
 * it.
 */
#include "toolkit/image.h"

#include "toolkit/canvas.h"

namespace tk
{

Image::Image(Component* owner) : GraphicControl(owner)
{
    _picture.OnChange = [this]() {
        _picture.Dormant();
        Invalidate();
    };
}

void Image::SetStretch(bool value)
{
    _stretch = value;
    Invalidate();
}

void Image::SetCenter(bool value)
{
    _center = value;
    Invalidate();
}

void Image::SetTransparent(bool value)
{
    _transparent = value;
    Invalidate();
}

void Image::Paint(Canvas& canvas)
{
    if (_picture.Empty())
        return;
    const COLORREF key = _picture.Pixel(0, 0);
    if (_stretch && Width() > 0 && Height() > 0)
    {
        // Nearest pixel: the pictures are flat colour art, not photographs.
        const RECT& clip = canvas.Clip();
        for (int y = clip.top; y < clip.bottom; ++y)
        {
            // The source row is the target row times the picture height over the control height,
            // computed in 64 bits. For example, with a control 100 high and a picture 50 high, y
            // 99 maps to row 49.
            const int sy = static_cast<int>(static_cast<long long>(y) * _picture.Height() / Height());
            for (int x = clip.left; x < clip.right; ++x)
            {
                const int sx = static_cast<int>(static_cast<long long>(x) * _picture.Width() / Width());
                const COLORREF c = _picture.Pixel(sx, sy);
                if (!_transparent || c != key)
                    canvas.SetPixel(x, y, c);
            }
        }
        return;
    }
    int x = 0;
    int y = 0;
    if (_center)
    {
        // A picture larger than the control gets a negative offset, so it is cut equally on both
        // sides.
        x = (Width() - _picture.Width()) / 2;
        y = (Height() - _picture.Height()) / 2;
    }
    if (_transparent)
        canvas.DrawTransparent(_picture, x, y, key);
    else
        canvas.Draw(_picture, x, y);
}

} // namespace tk
