/*
 * Keeps the check state in the object and mirrors it to the button window once one exists; a
 * BN_CLICKED reflected from the parent toggles the state and then fires OnClick.
 */
#include "toolkit/check_box.h"

namespace tk
{

void CheckBox::SetChecked(bool checked)
{
    _checked = checked;
    if (Handle())
        SendMessageA(Handle(), BM_SETCHECK, _checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::Click()
{
    SetChecked(!_checked);
    if (OnClick)
        OnClick();
}

bool CheckBox::Reflect(UINT msg, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (msg != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return false;
    Click();
    result = 0;
    return true;
}

void CheckBox::HandleCreated()
{
    // Pushes a state set before the window existed into the new window.
    SetChecked(_checked);
}

} // namespace tk
