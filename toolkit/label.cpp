/*
 * Paints a windowless text label and, when auto-sizing, fits its bounds to the measured text.
 * Setters that only change appearance just invalidate. Those that change the text's extent (wrap,
 * accelerator, auto-size) go through Changed, which re-measures before the base class reacts.
 * TextFormat builds the DrawText flags that painting and measuring share, so both agree on
 * wrapping and prefixes.
 */
#include "toolkit/label.h"

#include "toolkit/canvas.h"
#include "toolkit/handles.h"
#include "toolkit/win_control.h"

namespace tk
{

void Label::SetTransparent(bool value)
{
    _transparent = value;
    Invalidate();
}

void Label::SetColor(COLORREF color)
{
    _color = color;
    Invalidate();
}

void Label::SetAlignment(Alignment alignment)
{
    _alignment = alignment;
    Invalidate();
}

void Label::SetLayout(TextLayout layout)
{
    _layout = layout;
    Invalidate();
}

void Label::SetWordWrap(bool value)
{
    _wordWrap = value;
    Changed();
}

void Label::SetShowAccelChar(bool value)
{
    _showAccelChar = value;
    Changed();
}

void Label::SetAutoSize(bool value)
{
    _autoSize = value;
    Changed();
}

UINT Label::TextFormat() const
{
    UINT format = _wordWrap ? DT_WORDBREAK : 0;
    if (!_showAccelChar)
        format |= DT_NOPREFIX;
    switch (_alignment)
    {
    case Alignment::Right:
        format |= DT_RIGHT;
        break;
    case Alignment::Center:
        format |= DT_CENTER;
        break;
    default:
        format |= DT_LEFT;
        break;
    }
    return format;
}

void Label::Paint(Canvas& canvas)
{
    const RECT area{0, 0, Width(), Height()};
    if (!_transparent)
    {
        COLORREF background = _color;
        // CLR_INVALID means inherit: the container's colour, or the button-face system colour with
        // no container. A container that also reports CLR_INVALID leaves the background unpainted.
        if (background == CLR_INVALID)
        {
            WinControl* container = Container();
            background = container ? container->Color() : GetSysColor(COLOR_BTNFACE);
        }
        if (background != CLR_INVALID)
            canvas.FillRect(area, background);
    }
    const std::string& text = Caption();
    if (text.empty())
        return;
    RECT rect = area;
    if (_layout != TextLayout::Top)
    {
        // DT_VCENTER works on single lines only, so measure the text block first.
        RECT measure = area;
        MeasureText(canvas.Dc(), text, measure);
        const int textHeight = measure.bottom - measure.top;
        // With a label 40 high and text 16 high, Center gives a top of 12 and Bottom gives 24.
        // Text taller than the label gives a negative top.
        rect.top = _layout == TextLayout::Center ? (Height() - textHeight) / 2 : Height() - textHeight;
    }
    canvas.WriteText(text, rect, TextFormat(), GetFont());
}

void Label::MeasureText(HDC dc, const std::string& text, RECT& rect) const
{
    const GdiObject<HFONT> font(CreateFontHandle(GetFont()));
    const SelectedObject selected(dc, font.Get());
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, TextFormat() | DT_CALCRECT);
}

void Label::AdjustSize()
{
    // _adjusting blocks re-entry while the SetBounds below applies the new size.
    if (!_autoSize || _adjusting)
        return;
    const MemoryDc dc(CreateCompatibleDC(nullptr));
    if (!dc.IsOpen())
        return;
    // Wrapped text is measured within the current width. Unwrapped text starts at zero width, and
    // DT_CALCRECT widens it to the longest line. An empty caption is measured as a space, so the
    // label keeps one line's height.
    RECT r{0, 0, _wordWrap ? Width() : 0, 0};
    MeasureText(dc.Get(), Caption().empty() ? std::string(" ") : Caption(), r);
    const int width = _wordWrap ? Width() : r.right - r.left;
    // A right-aligned text grows and shrinks to the left: its right edge is what lines it up.
    const int left = _alignment == Alignment::Right ? Left() + Width() - width : Left();
    _adjusting = true;
    SetBounds(left, Top(), width, r.bottom - r.top);
    _adjusting = false;
}

void Label::Changed()
{
    AdjustSize();
    GraphicControl::Changed();
}

} // namespace tk
