#include "toolkit/application.h"

#include "toolkit/win32.h"

namespace tk
{

Application& Application::Instance()
{
    static Application app;
    return app;
}

void Application::ProcessMessages()
{
    const unsigned long now = GetTickCount();
    if (_interval != 0 && now - _lastPump < _interval)
        return;
    PumpPending();
}

void Application::PumpPending()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
        {
            // A quit seen inside a pump ends the program once the running work returns.
            _terminated = true;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    _lastPump = GetTickCount();
    if (_hook)
        _hook();
}

void Application::Terminate()
{
    _terminated = true;
    PostQuitMessage(0);
}

int Application::Run()
{
    MSG msg;
    while (!_terminated)
    {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1)
            break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    _terminated = true;
    return 0;
}

} // namespace tk
