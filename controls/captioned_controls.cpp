/*
 * Each setter stores the control's English caption and asks for a redraw: the button and check box
 * redraw their window when one exists, and the label repaints itself.
 */
#include "controls/captioned_controls.h"

namespace
{

void RepaintWindow(HWND hwnd)
{
    if (!hwnd)
        return;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

} // namespace

void TZButton::SetCaptionENG(const std::string& text)
{
    _captionEng = text;
    RepaintWindow(Handle());
}

void TZCheckBox::SetCaptionENG(const std::string& text)
{
    _captionEng = text;
    RepaintWindow(Handle());
}

void TZelmarLabel::SetCaptionENG(const std::string& text)
{
    _captionEng = text;
    Repaint();
}
