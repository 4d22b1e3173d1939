#pragma once
#include <functional>

#include "toolkit/component.h"
#include "toolkit/win32.h"

namespace tk
{

// A thread timer: its ticks arrive as WM_TIMER through whichever message loop or pump runs, so a
// scan that processes messages keeps the timer going.
class Timer : public Component
{
public:
    explicit Timer(Component* owner = nullptr) : Component(owner) {}
    ~Timer() override;

    unsigned Interval() const { return _interval; }
    void SetInterval(unsigned milliseconds);
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    std::function<void()> OnTimer;

    // One tick, as the system delivers it (tests call it directly).
    void Tick();

private:
    void Restart();
    void Stop();
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);

    unsigned _interval = 1000;
    bool _enabled = false;
    UINT_PTR _id = 0;
};

} // namespace tk
