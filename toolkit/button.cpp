/*
 * Push button whose BN_CLICKED notification, reflected from the parent, runs OnClick through
 * Click. The default style is set at creation by WindowStyle, or afterwards through BM_SETSTYLE.
 */
#include "toolkit/button.h"

namespace tk
{

void Button::SetDefault(bool isDefault)
{
    _default = isDefault;
    // Before the window exists only the flag changes; WindowStyle applies it when the window is
    // created.
    if (Handle())
        SendMessageA(Handle(), BM_SETSTYLE, _default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void Button::Click()
{
    if (OnClick)
        OnClick();
}

bool Button::Reflect(UINT msg, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (msg != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return false;
    Click();
    result = 0;
    return true;
}

DWORD Button::WindowStyle() const
{
    return WS_TABSTOP | (_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

} // namespace tk
