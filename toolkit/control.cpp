#include "toolkit/control.h"

namespace tk
{

void Control::SetCaption(const std::string& text)
{
    _caption = text;
    if (_handle)
        SetWindowTextA(_handle, _caption.c_str());
    Changed();
}

void Control::SetVisible(bool visible)
{
    _visible = visible;
    if (_handle)
        ShowWindow(_handle, visible ? SW_SHOWNA : SW_HIDE);
    Changed();
}

void Control::SetEnabled(bool enabled)
{
    _enabled = enabled;
    if (_handle)
        EnableWindow(_handle, enabled ? TRUE : FALSE);
    Changed();
}

void Control::SetBounds(int left, int top, int width, int height)
{
    _left = left;
    _top = top;
    _width = width;
    _height = height;
    if (_handle)
        MoveWindow(_handle, left, top, width, height, TRUE);
    Changed();
}

} // namespace tk
