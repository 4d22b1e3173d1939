/*
 * Up-down arrows whose position this object owns: window notifications become Click, which moves
 * the field by the increment, and the window is then told where it stands.
 */
#include "toolkit/up_down.h"

#include <commctrl.h>

#include <algorithm>

namespace tk
{

void UpDown::SetRange(int min, int max)
{
    _min = min;
    _max = max;
    if (Handle())
        SendMessageA(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(_min), static_cast<LPARAM>(_max));
    SetPosition(_position);
}

void UpDown::SetPosition(int position)
{
    // The bounds are ordered here because SetRange keeps min and max as given, and std::clamp
    // needs the low bound not above the high one.
    _position = std::clamp(position, std::min(_min, _max), std::max(_min, _max));
    if (Handle())
        SendMessageA(Handle(), UDM_SETPOS32, 0, static_cast<LPARAM>(_position));
}

void UpDown::Click(bool up)
{
    // Computed in 64 bits so position plus increment cannot overflow int; with range 0 to 100,
    // position 98 and increment 5, up gives 103, which becomes 100, or 0 with wrap.
    const long long step = up ? _increment : -static_cast<long long>(_increment);
    long long next = static_cast<long long>(_position) + step;
    if (next > _max)
        next = _wrap ? _min : _max;
    else if (next < _min)
        next = _wrap ? _max : _min;
    SetPosition(static_cast<int>(next));
    if (OnClick)
        OnClick(up);
}

bool UpDown::Reflect(UINT msg, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (msg != WM_NOTIFY)
        return false;
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code != UDN_DELTAPOS)
        return false;
    const auto* delta = reinterpret_cast<const NMUPDOWN*>(lParam);
    Click(delta->iDelta > 0);
    // The position is ours: the control is told where it stands instead of moving by itself.
    result = 1;
    return true;
}

const char* UpDown::WindowClass() const
{
    return UPDOWN_CLASSA;
}

DWORD UpDown::WindowStyle() const
{
    return UDS_ARROWKEYS;
}

void UpDown::HandleCreated()
{
    SendMessageA(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(_min), static_cast<LPARAM>(_max));
    SendMessageA(Handle(), UDM_SETPOS32, 0, static_cast<LPARAM>(_position));
}

} // namespace tk
