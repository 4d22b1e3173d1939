#pragma once
#include "controls/zelmar_bitmap_control.h"
#include "toolkit/bitmap.h"

// The bitmap push button: drawn only from its faces, each with the colour of pixel (0, 0) of the idle
// face transparent over the parent's current content, and its caption over the face.
class TZelmarButton : public ZelmarBitmapControl
{
public:
    explicit TZelmarButton(tk::Component* owner = nullptr);
    ~TZelmarButton() override;

    // Hot face: shown while the pointer is over the button.
    const tk::Bitmap& Bitmap() const { return _bitmap; }
    void SetBitmap(const tk::Bitmap& image);
    // Idle face; its pixel (0, 0) gives the transparent colour of every face.
    const tk::Bitmap& BitmapNoFocus() const { return _bitmapNoFocus; }
    void SetBitmapNoFocus(const tk::Bitmap& image);
    // Pressed face, despite its name.
    const tk::Bitmap& BitmapDisabled() const { return _bitmapDisabled; }
    void SetBitmapDisabled(const tk::Bitmap& image);
    // Kept for the layouts that carry it; never drawn.
    tk::Bitmap& IBitmap() { return _iBitmap; }

    void Paint(tk::Canvas& canvas) override;
    void DrawCaption(tk::Canvas& canvas);

    // The 8 x 8 checkerboard shared by all buttons, or null while it does not exist.
    static const tk::Bitmap* DownPattern();
    static void CreateDownPattern();

protected:
    void RefreshLook() override { Repaint(); }
    ZelmarBitmapControl* AsGroupSibling(tk::Control* control) const override;

private:
    void BitmapChanged(tk::Bitmap& face);
    void BitmapDisabledChanged();
    void SetFace(tk::Bitmap& face, const tk::Bitmap& image);

    tk::Bitmap _bitmap;
    tk::Bitmap _bitmapNoFocus;
    tk::Bitmap _bitmapDisabled;
    tk::Bitmap _iBitmap;
};
