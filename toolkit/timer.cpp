/*
 * Thread timers without a window: the system-chosen id maps to its Timer in a shared table,
 * TimerProc looks the id up and calls Tick, and Stop removes the entry, so a destroyed timer gets
 * no more ticks.
 */
#include "toolkit/timer.h"

#include <map>

namespace tk
{

namespace
{

std::map<UINT_PTR, Timer*>& Timers()
{
    static std::map<UINT_PTR, Timer*> timers;
    return timers;
}

} // namespace

Timer::~Timer()
{
    Stop();
}

void Timer::SetInterval(unsigned milliseconds)
{
    _interval = milliseconds;
    if (_enabled)
        Restart();
}

void Timer::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (_enabled)
        Restart();
    else
        Stop();
}

void Timer::Tick()
{
    if (_enabled && OnTimer)
        OnTimer();
}

void Timer::Restart()
{
    Stop();
    // An interval of 0 leaves an enabled timer with no system timer, so it does not tick.
    if (_interval == 0)
        return;
    _id = SetTimer(nullptr, 0, _interval, &Timer::TimerProc);
    if (_id != 0)
        Timers()[_id] = this;
}

void Timer::Stop()
{
    if (_id == 0)
        return;
    KillTimer(nullptr, _id);
    Timers().erase(_id);
    _id = 0;
}

void CALLBACK Timer::TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    auto it = Timers().find(id);
    if (it != Timers().end())
        it->second->Tick();
}

} // namespace tk
