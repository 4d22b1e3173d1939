#pragma once
#include <string>

#include "controls/zelmar_bitmap_control.h"
#include "toolkit/bitmap.h"

// The bitmap check box: four faces chosen by the check state and the pointer, a greyed look from a
// dither mask shared by all check boxes, a caption beside the glyph, and a click that toggles the
// state after the click handlers ran.
class TZelmarCheckBox : public ZelmarBitmapControl
{
public:
    explicit TZelmarCheckBox(tk::Component* owner = nullptr);
    ~TZelmarCheckBox() override;

    const tk::Bitmap& Bitmap() const { return _bitmap; }
    void SetBitmap(const tk::Bitmap& image);
    const tk::Bitmap& BitmapNoFocus() const { return _bitmapNoFocus; }
    void SetBitmapNoFocus(const tk::Bitmap& image);
    const tk::Bitmap& BitmapCHECKED() const { return _bitmapChecked; }
    void SetBitmapCHECKED(const tk::Bitmap& image);
    const tk::Bitmap& BitmapNoFocusCHECKED() const { return _bitmapNoFocusChecked; }
    void SetBitmapNoFocusCHECKED(const tk::Bitmap& image);

    bool checked() const { return _checked; }
    // Stores the state (also when unchanged) and paints the glyph at once.
    void Setchecked(bool value);
    bool grayed() const { return _grayed; }
    // Stores the look and sets Enabled to its opposite.
    void Setgrayed(bool value);
    // Stored only; never drawn or read.
    const std::string& CaptionENG() const { return _captionEng; }
    void SetCaptionENG(const std::string& text);

    void SetDown(bool value) override;
    void Click() override;

    void Paint(tk::Canvas& canvas) override;
    // Draws the glyph straight onto the control's area, over what it shows now, without the caption.
    void PaintGlyph();
    void PaintGlyph(tk::Canvas& canvas);
    void DrawCaption(tk::Canvas& canvas);

    // The greyed mask shared by all check boxes, or null while it does not exist.
    static const tk::Bitmap* GrayMask();
    void CreateGrayMask();

protected:
    void RefreshLook() override { PaintGlyph(); }
    ZelmarBitmapControl* AsGroupSibling(tk::Control* control) const override;

private:
    void BitmapChanged(tk::Bitmap& face);
    void SetFace(tk::Bitmap& face, const tk::Bitmap& image);

    tk::Bitmap _bitmap;
    tk::Bitmap _bitmapNoFocus;
    tk::Bitmap _bitmapChecked;
    tk::Bitmap _bitmapNoFocusChecked;
    bool _checked = false;
    bool _grayed = false;
    std::string _captionEng;
};
