/*
 * Keeps the bar's range and position in fields, clamped as the system bar clamps them, and copies
 * them to the window whenever one exists, including right after it is created.
 */
#include "toolkit/progress_bar.h"

#include <commctrl.h>

#include <algorithm>

namespace tk
{

void ProgressBar::SetMin(int min)
{
    _min = min;
    // Example: with max 100 and position 0, SetMin(150) gives min 150, max 150 and position 150.
    _max = std::max(_max, _min);
    _position = std::clamp(_position, _min, _max);
    MirrorRange();
}

void ProgressBar::SetMax(int max)
{
    _max = max;
    _min = std::min(_min, _max);
    _position = std::clamp(_position, _min, _max);
    MirrorRange();
}

void ProgressBar::SetPosition(int position)
{
    _position = std::clamp(position, _min, _max);
    if (Handle())
        SendMessageA(Handle(), PBM_SETPOS, static_cast<WPARAM>(_position), 0);
}

void ProgressBar::StepIt()
{
    SetPosition(_position + _step);
}

const char* ProgressBar::WindowClass() const
{
    return PROGRESS_CLASSA;
}

void ProgressBar::MirrorRange()
{
    if (!Handle())
        return;
    // The 32-bit range: a deletion can count more than 65535 entries.
    SendMessageA(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(_min), static_cast<LPARAM>(_max));
    // The position follows the range so the window shows the clamped field value.
    SendMessageA(Handle(), PBM_SETPOS, static_cast<WPARAM>(_position), 0);
}

void ProgressBar::HandleCreated()
{
    MirrorRange();
}

} // namespace tk
