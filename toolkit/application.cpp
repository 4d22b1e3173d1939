#include "toolkit/application.h"

#include <windowsx.h>

#include "toolkit/control.h"
#include "toolkit/graphic_control.h"
#include "toolkit/help.h"
#include "toolkit/win_control.h"

namespace tk
{

namespace
{

// Native controls may hold windows of their own (a list view's header): look that far up.
constexpr int kParentDepth = 4;

} // namespace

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
        Dispatch(msg);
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
        Dispatch(msg);
    }
    _terminated = true;
    return 0;
}

void Application::Dispatch(MSG& msg, HWND dialog)
{
    NoteMouse(msg);
    if (!dialog)
        dialog = GetActiveWindow();
    if (dialog && IsDialogMessageA(dialog, &msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

void Application::NoteMouse(const MSG& msg)
{
    if (msg.message == WM_MOUSEMOVE)
    {
        SetHintControl(ControlAt(msg.hwnd, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)}));
    }
    else if (msg.message == WM_MOUSELEAVE)
    {
        // The pointer left a window: for a child of it, or for another program's window.
        POINT point = CursorPos();
        HWND under = WindowFromPoint(point);
        if (under)
            ScreenToClient(under, &point);
        SetHintControl(ControlAt(under, point));
    }
}

Control* Application::ControlAt(HWND hwnd, POINT clientPoint)
{
    HWND at = hwnd;
    for (int depth = 0; at && depth <= kParentDepth; ++depth)
    {
        if (Control* control = Control::FromHandle(at))
        {
            if (auto* window = dynamic_cast<WinControl*>(control))
            {
                POINT p = clientPoint;
                MapWindowPoints(hwnd, at, &p, 1);
                if (GraphicControl* child = window->ControlAtPos(p))
                    return child;
            }
            return control;
        }
        at = GetParent(at);
    }
    return nullptr;
}

void Application::SetHint(const std::string& hint)
{
    if (hint == _hint)
        return;
    _hint = hint;
    if (OnHint)
        OnHint();
}

void Application::SetHintControl(const Control* control)
{
    if (control == _hintControl)
        return;
    _hintControl = control;
    SetHint(control ? control->Hint() : std::string());
}

void Application::ForgetControl(const Control* control)
{
    if (_hintControl == control)
        _hintControl = nullptr;
}

bool Application::HelpContext(unsigned long context)
{
    return ShowHelpContext(_helpFile, context);
}

} // namespace tk
