/*
 * Keeps range and position in fields, clamps the position into the range, copies both to the
 * window when there is one, and reports a move of the thumb by the user through OnChange.
 */
#include "toolkit/track_bar.h"

#include <commctrl.h>

#include <algorithm>

namespace tk
{

void TrackBar::SetRange(int min, int max)
{
    _min = min;
    // A max below min is raised to it: SetRange(5, 2) gives the range 5 to 5.
    _max = std::max(min, max);
    if (Handle())
    {
        SendMessageA(Handle(), TBM_SETRANGEMIN, FALSE, _min);
        // Only the second message asks for a redraw, so the control repaints once.
        SendMessageA(Handle(), TBM_SETRANGEMAX, TRUE, _max);
    }
    SetPosition(_position);
}

void TrackBar::SetPosition(int position)
{
    _position = std::clamp(position, _min, _max);
    if (Handle())
        SendMessageA(Handle(), TBM_SETPOS, TRUE, _position);
}

bool TrackBar::Reflect(UINT msg, WPARAM, LPARAM, LRESULT& result)
{
    if (msg != WM_HSCROLL && msg != WM_VSCROLL)
        return false;
    const int now = static_cast<int>(SendMessageA(Handle(), TBM_GETPOS, 0, 0));
    result = 0;
    // A scroll message that did not change the position is still handled but raises no OnChange.
    if (now == _position)
        return true;
    _position = now;
    if (OnChange)
        OnChange();
    return true;
}

const char* TrackBar::WindowClass() const
{
    return TRACKBAR_CLASSA;
}

DWORD TrackBar::WindowStyle() const
{
    return WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM;
}

void TrackBar::HandleCreated()
{
    SendMessageA(Handle(), TBM_SETRANGEMIN, FALSE, _min);
    SendMessageA(Handle(), TBM_SETRANGEMAX, FALSE, _max);
    SendMessageA(Handle(), TBM_SETTICFREQ, 1, 0);
    SendMessageA(Handle(), TBM_SETPOS, TRUE, _position);
}

} // namespace tk
