/*
 * Paints a group box as two etched rectangles, one pixel apart, with a gap in the top edge where
 * the caption is written; the top edge runs through the middle of the caption's line height.
 */
#include "toolkit/group_box.h"

#include "toolkit/canvas.h"
#include "toolkit/handles.h"

namespace tk
{

namespace
{

constexpr int kCaptionIndent = 8;
constexpr int kCaptionPadding = 2;

} // namespace

void GroupBox::Paint(Canvas& canvas)
{
    const std::string& text = Caption();
    SIZE extent{0, 0};
    {
        // The font is selected only inside this scope, to measure the line height and the
        // caption's width; the selection is undone and the font deleted when the scope ends.
        HDC dc = canvas.Dc();
        const GdiObject<HFONT> font(CreateFontHandle(GetFont()));
        const SelectedObject selected(dc, font.Get());
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        extent.cy = metrics.tmHeight;
        if (!text.empty())
        {
            RECT measure{0, 0, 0, 0};
            DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measure, DT_SINGLELINE | DT_CALCRECT);
            extent.cx = measure.right;
        }
    }

    // The etched look: a shadow line with a highlight line one pixel below and right of it.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const int top = extent.cy / 2;
    const int right = Width() - 2;
    const int bottom = Height() - 2;
    const int gapLeft = kCaptionIndent - kCaptionPadding;
    // The gap runs from 6 to the caption's end plus 2: a 40-pixel caption leaves the line open
    // from 6 to 50, and with no caption the gap is empty.
    const int gapRight = text.empty() ? gapLeft : kCaptionIndent + extent.cx + kCaptionPadding;
    for (int pass = 0; pass < 2; ++pass)
    {
        const int d = pass;
        const COLORREF c = pass == 0 ? shadow : light;
        canvas.FillRect(RECT{d, top + d, gapLeft, top + d + 1}, c);
        canvas.FillRect(RECT{gapRight, top + d, right + d, top + d + 1}, c);
        canvas.FillRect(RECT{d, top + d, d + 1, bottom + d}, c);
        canvas.FillRect(RECT{right + d, top + d, right + d + 1, bottom + d + 1}, c);
        canvas.FillRect(RECT{d, bottom + d, right + d, bottom + d + 1}, c);
    }
    if (!text.empty())
    {
        const RECT captionRect{kCaptionIndent, 0, kCaptionIndent + extent.cx, extent.cy};
        canvas.WriteText(text, captionRect, DT_SINGLELINE | DT_LEFT | DT_TOP, GetFont());
    }
}

} // namespace tk
