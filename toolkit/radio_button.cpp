/*
 * Keeps the checked state in a field mirrored to the window; checking one button clears its
 * sibling radio buttons under the same parent, and a reflected BN_CLICKED goes through Click.
 */
#include "toolkit/radio_button.h"

namespace tk
{

void RadioButton::SetChecked(bool checked)
{
    _checked = checked;
    Mirror();
    if (!checked || !Parent())
        return;
    for (Control* c : Parent()->Controls())
    {
        // Only other radio buttons are touched, and siblings already unchecked get no message.
        auto* other = dynamic_cast<RadioButton*>(c);
        if (other && other != this && other->_checked)
        {
            other->_checked = false;
            other->Mirror();
        }
    }
}

void RadioButton::Click()
{
    SetChecked(true);
    if (OnClick)
        OnClick();
}

bool RadioButton::Reflect(UINT msg, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (msg != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return false;
    Click();
    result = 0;
    return true;
}

void RadioButton::HandleCreated()
{
    Mirror();
}

void RadioButton::Mirror()
{
    if (Handle())
        SendMessageA(Handle(), BM_SETCHECK, _checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

} // namespace tk
