/*
 * A bitmap check box that draws one of four faces, chosen by the check state and `_hot`, adds a
 * dithered grey overlay and draws a caption. The face setters make a face dormant, and each face's
 * `OnChange` hook also repaints. `Click` runs the base handlers before toggling, and `Setchecked`
 * repaints only the glyph through `PaintNow`. The grey mask is one file-wide bitmap, built lazily
 * from a painting box's `_bitmapNoFocus`.
 */
#include "controls/zelmar_check_box.h"

#include <memory>

#include "toolkit/canvas.h"

namespace
{

// Shared by every instance; null until a greyed paint needs it.
std::unique_ptr<tk::Bitmap> gGrayMask;

} // namespace

TZelmarCheckBox::TZelmarCheckBox(tk::Component* owner) : ZelmarBitmapControl(owner)
{
    _bitmap.OnChange = [this]() { BitmapChanged(_bitmap); };
    _bitmapNoFocus.OnChange = [this]() { BitmapChanged(_bitmapNoFocus); };
    _bitmapChecked.OnChange = [this]() { BitmapChanged(_bitmapChecked); };
    _bitmapNoFocusChecked.OnChange = [this]() { BitmapChanged(_bitmapNoFocusChecked); };
}

TZelmarCheckBox::~TZelmarCheckBox()
{
    // Destroying any check box drops the mask for all of them; the next greyed paint rebuilds it
    // from that box's own face.
    gGrayMask.reset();
}

const tk::Bitmap* TZelmarCheckBox::GrayMask()
{
    return gGrayMask.get();
}

ZelmarBitmapControl* TZelmarCheckBox::AsGroupSibling(tk::Control* control) const
{
    // Yields null for any control that is not a check box.
    return dynamic_cast<TZelmarCheckBox*>(control);
}

void TZelmarCheckBox::BitmapChanged(tk::Bitmap& face)
{
    face.Dormant();
    Repaint();
}

void TZelmarCheckBox::SetFace(tk::Bitmap& face, const tk::Bitmap& image)
{
    face.Assign(image);
    face.Dormant();
}

void TZelmarCheckBox::SetBitmap(const tk::Bitmap& image)
{
    SetFace(_bitmap, image);
}

void TZelmarCheckBox::SetBitmapNoFocus(const tk::Bitmap& image)
{
    SetFace(_bitmapNoFocus, image);
}

void TZelmarCheckBox::SetBitmapCHECKED(const tk::Bitmap& image)
{
    SetFace(_bitmapChecked, image);
}

void TZelmarCheckBox::SetBitmapNoFocusCHECKED(const tk::Bitmap& image)
{
    SetFace(_bitmapNoFocusChecked, image);
}

void TZelmarCheckBox::Setchecked(bool value)
{
    _checked = value;
    PaintGlyph();
}

void TZelmarCheckBox::Setgrayed(bool value)
{
    _grayed = value;
    SetEnabled(!value);
    Repaint();
}

void TZelmarCheckBox::SetCaptionENG(const std::string& text)
{
    _captionEng = text;
    Repaint();
}

void TZelmarCheckBox::SetDown(bool value)
{
    // Ignored when unchanged or when the box is in no group (index 0); pressing it clears the
    // siblings.
    if (value == _down || _groupIndex == 0)
        return;
    _down = value;
    PaintGlyph();
    if (value)
        ClearGroupSiblings();
}

void TZelmarCheckBox::Click()
{
    // Handlers see the state from before the click.
    ZelmarBitmapControl::Click();
    Setchecked(!_checked);
}

void TZelmarCheckBox::Paint(tk::Canvas& canvas)
{
    PaintGlyph(canvas);
    if (!Caption().empty())
        DrawCaption(canvas);
}

void TZelmarCheckBox::PaintGlyph()
{
    PaintNow([this](tk::Canvas& canvas) { PaintGlyph(canvas); });
}

void TZelmarCheckBox::PaintGlyph(tk::Canvas& canvas)
{
    if (!Visible())
        return;
    const tk::Bitmap* face = nullptr;
    if (!_down)
    {
        if (_checked)
            face = _hot == 1 ? &_bitmapChecked : &_bitmapNoFocusChecked;
        else
            face = _hot == 1 ? &_bitmap : &_bitmapNoFocus;
    }
    if (face && !face->Empty())
        DrawTransparent(canvas, *face, 0, 0, face->Pixel(0, 0));
    if (_grayed && ShowDownPattern() && !_bitmapNoFocus.Empty())
    {
        if (!gGrayMask)
            CreateGrayMask();
        // ANDing keeps the pixels under white and blackens those under black, giving the checker
        // dither.
        canvas.DrawAnd(*gGrayMask, 0, 0);
    }
    for (tk::Bitmap* bitmap : {&_bitmap, &_bitmapNoFocus, &_bitmapChecked, &_bitmapNoFocusChecked})
    {
        if (!bitmap->Empty())
            bitmap->Dormant();
    }
}

void TZelmarCheckBox::CreateGrayMask()
{
    auto mask = std::make_unique<tk::Bitmap>();
    const int width = _bitmapNoFocus.Width();
    const int height = _bitmapNoFocus.Height();
    mask->SetSize(width, height);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF key = _bitmapNoFocus.Pixel(0, 0);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // A cell is dark only when x and y share parity, the cell lies inside the control, and
            // its pixel is not the face's key colour. So (0,0) and (1,1) can be dark, but (1,0)
            // never is.
            const bool dark = x < Width() && y < Height() && x % 2 == y % 2 && _bitmapNoFocus.Pixel(x, y) != key;
            mask->SetPixel(x, y, dark ? RGB(0, 0, 0) : white);
        }
    }
    gGrayMask = std::move(mask);
}

void TZelmarCheckBox::DrawCaption(tk::Canvas& canvas)
{
    const tk::Font& font = GetFont();
    // The caption starts 4 pixels right of the unfocused face, or at 0 without one.
    const int left = _bitmapNoFocus.Empty() ? 0 : _bitmapNoFocus.Width() + 4;
    // The top is half the height less the font size: height 24 and size 8 give top 4.
    const RECT rect{left, Height() / 2 - font.Size, Width(), Height()};
    canvas.WriteText(Caption(), rect, DT_LEFT | DT_TOP, font);
}
