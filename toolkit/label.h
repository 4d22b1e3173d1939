#pragma once
#include "toolkit/graphic_control.h"

namespace tk
{

enum class Alignment
{
    Left,
    Right,
    Center
};

enum class TextLayout
{
    Top,
    Center,
    Bottom
};

// A text on its parent. The engines write their phase and item texts here; whoever shows the label
// (a window, or nobody in a test) reads Caption(). It has no window: its parent draws it, in its
// font's colour, over a background of its own colour or, when transparent, over the parent's content.
class Label : public GraphicControl
{
public:
    explicit Label(Component* owner = nullptr) : GraphicControl(owner) {}

    bool Transparent() const { return _transparent; }
    void SetTransparent(bool value);
    // Background when not transparent; CLR_INVALID takes the parent's colour.
    COLORREF Color() const { return _color; }
    void SetColor(COLORREF color);
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment);
    TextLayout Layout() const { return _layout; }
    void SetLayout(TextLayout layout);
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool value);
    // A single "&" marks the next character as the accelerator ("&&" shows one ampersand).
    bool ShowAccelChar() const { return _showAccelChar; }
    void SetShowAccelChar(bool value);
    // Fits the size to the text whenever the text, the font or the bounds change. A right-aligned label
    // keeps its right edge, any other its left edge; a word-wrapped one keeps its width.
    bool AutoSize() const { return _autoSize; }
    void SetAutoSize(bool value);

    void Paint(Canvas& canvas) override;

protected:
    void Changed() override;

private:
    UINT TextFormat() const;
    // The text's block in the label's font, DrawText's DT_CALCRECT on rect.
    void MeasureText(HDC dc, const std::string& text, RECT& rect) const;
    void AdjustSize();

    bool _transparent = false;
    COLORREF _color = CLR_INVALID;
    Alignment _alignment = Alignment::Left;
    TextLayout _layout = TextLayout::Top;
    bool _wordWrap = false;
    bool _showAccelChar = true;
    bool _autoSize = false;
    bool _adjusting = false;
};

} // namespace tk
