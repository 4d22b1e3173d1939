/*
 * Paints the bitmap push button from three face bitmaps chosen by press, hover and Down state. A
 * shared checkerboard is drawn under a latched button, and the caption goes on top. Face changes
 * made through OnChange repaint the button. The checkerboard is created on the first paint that
 * needs it.
 */
#include "controls/zelmar_button.h"

#include <memory>

#include "toolkit/canvas.h"

namespace
{

std::unique_ptr<tk::Bitmap> gDownPattern;

} // namespace

TZelmarButton::TZelmarButton(tk::Component* owner) : ZelmarBitmapControl(owner)
{
    // Each face's change notice makes it dormant and repaints, so edits made directly to a face
    // show up.
    _bitmap.OnChange = [this]() { BitmapChanged(_bitmap); };
    _bitmapNoFocus.OnChange = [this]() { BitmapChanged(_bitmapNoFocus); };
    _bitmapDisabled.OnChange = [this]() { BitmapDisabledChanged(); };
}

TZelmarButton::~TZelmarButton()
{
    // The checkerboard is shared, so any button's destruction frees it; the next Paint that needs
    // it creates a new one.
    gDownPattern.reset();
}

const tk::Bitmap* TZelmarButton::DownPattern()
{
    return gDownPattern.get();
}

void TZelmarButton::CreateDownPattern()
{
    auto pattern = std::make_unique<tk::Bitmap>();
    pattern->SetSize(8, 8);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
            pattern->SetPixel(x, y, x % 2 == y % 2 ? highlight : face);
    }
    gDownPattern = std::move(pattern);
}

ZelmarBitmapControl* TZelmarButton::AsGroupSibling(tk::Control* control) const
{
    return dynamic_cast<TZelmarButton*>(control);
}

void TZelmarButton::BitmapChanged(tk::Bitmap& face)
{
    face.Dormant();
    Repaint();
}

void TZelmarButton::BitmapDisabledChanged()
{
    _bitmapDisabled.Dormant();
    // Changes to this face repaint only while the button is disabled.
    if (!Enabled())
        Repaint();
}

void TZelmarButton::SetFace(tk::Bitmap& face, const tk::Bitmap& image)
{
    face.Assign(image);
    face.Dormant();
}

void TZelmarButton::SetBitmap(const tk::Bitmap& image)
{
    SetFace(_bitmap, image);
}

void TZelmarButton::SetBitmapNoFocus(const tk::Bitmap& image)
{
    SetFace(_bitmapNoFocus, image);
}

void TZelmarButton::SetBitmapDisabled(const tk::Bitmap& image)
{
    SetFace(_bitmapDisabled, image);
}

void TZelmarButton::Paint(tk::Canvas& canvas)
{
    if (!Visible())
        return;
    if (Down() && ShowDownPattern())
    {
        if (!gDownPattern)
            CreateDownPattern();
        canvas.FillPattern(RECT{0, 0, Width(), Height()}, *gDownPattern);
    }
    const tk::Bitmap* face = nullptr;
    // Pressed and hot shows the pressed face, and pressed off the control shows the idle face. Not
    // pressed shows the hot or idle face by hover, and a latched Down shows no face at all, only
    // the pattern.
    if (_pressed == 1)
        face = _hot == 1 ? &_bitmapDisabled : &_bitmapNoFocus;
    else if (!Down())
        face = _hot == 1 ? &_bitmap : &_bitmapNoFocus;
    if (face && !face->Empty())
    {
        // Every face shares the idle face's key colour; without an idle face, a face keys itself.
        const COLORREF key = !_bitmapNoFocus.Empty() ? _bitmapNoFocus.Pixel(0, 0) : face->Pixel(0, 0);
        DrawTransparent(canvas, *face, 0, 0, key);
    }
    if (!Caption().empty())
        DrawCaption(canvas);
    // Every face that holds a picture is made dormant after each paint.
    for (tk::Bitmap* bitmap : {&_bitmap, &_bitmapNoFocus, &_bitmapDisabled, &_iBitmap})
    {
        if (!bitmap->Empty())
            bitmap->Dormant();
    }
}

void TZelmarButton::DrawCaption(tk::Canvas& canvas)
{
    const tk::Font& font = GetFont();
    // The text starts the font size above the vertical middle. With a Height of 40 and a Size of
    // 8, it is centred across from y 12 down.
    const RECT rect{0, Height() / 2 - font.Size, Width(), Height()};
    canvas.WriteText(Caption(), rect, DT_CENTER | DT_TOP, font);
}
