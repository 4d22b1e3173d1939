#pragma once
#include "toolkit/bitmap.h"
#include "toolkit/graphic_control.h"

namespace tk
{

// A picture on its parent, drawn by the parent like every windowless control.
class Image : public GraphicControl
{
public:
    explicit Image(Component* owner = nullptr);

    // The picture; changes to it repaint the image.
    Bitmap& Picture() { return _picture; }
    const Bitmap& Picture() const { return _picture; }

    // Scaled to the control's size.
    bool Stretch() const { return _stretch; }
    void SetStretch(bool value);
    // Centred in the control (when not stretched).
    bool Center() const { return _center; }
    void SetCenter(bool value);
    // Pixels of the colour of pixel (0, 0) leave the parent's content visible.
    bool Transparent() const { return _transparent; }
    void SetTransparent(bool value);

    void Paint(Canvas& canvas) override;

private:
    Bitmap _picture;
    bool _stretch = false;
    bool _center = false;
    bool _transparent = false;
};

} // namespace tk
