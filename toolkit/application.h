#pragma once
#include <functional>

namespace tk
{

// The program's message pump. The scans call ProcessMessages per key and per file; one PeekMessage
// costs about ten times a file listing under Wine, so it pumps only when the interval has passed.
class Application
{
public:
    static Application& Instance();

    // Pumps every pending message when at least the interval has passed since the last pump.
    void ProcessMessages();
    // Pumps every pending message now.
    void PumpPending();

    bool Terminated() const { return _terminated; }
    void Terminate();

    // Milliseconds between two pumps; 0 pumps on every call.
    void SetPumpInterval(unsigned milliseconds) { _interval = milliseconds; }
    unsigned PumpInterval() const { return _interval; }

    // Called after every real pump, before ProcessMessages returns: tests act here as a user would.
    void SetPumpHook(std::function<void()> hook) { _hook = std::move(hook); }

    // Runs the message loop until Terminate or WM_QUIT.
    int Run();

private:
    Application() = default;

    unsigned _interval = 10;
    unsigned long _lastPump = 0;
    bool _terminated = false;
    std::function<void()> _hook;
};

} // namespace tk
