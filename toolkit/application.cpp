/*
 * Runs the program's message pump as a singleton. ProcessMessages throttles calls by the interval
 * before handing them to PumpPending; Run is the blocking main loop, and WaitWhileBusy mixes a
 * kernel wait with pumping. Every route ends in Dispatch, which drops keyboard and mouse input
 * meant for the busy window, updates the hint from the pointer and lets the active dialog take its
 * navigation keys. The hint state (_hint and _hintControl) is shared between NoteMouse,
 * SetHintControl and ForgetControl.
 */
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
    // Unsigned subtraction survives the tick counter wrapping: last 0xFFFFFFF0 and now 0x10 give
    // 0x20, i.e. 32 ms.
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
            // PeekMessage has already removed WM_QUIT from the queue, so Run never sees it; the
            // flag is what stops the main loop.
            break;
        }
        Dispatch(msg);
    }
    // The stamp is taken after pumping, so the interval counts from the end of the last pump.
    _lastPump = GetTickCount();
    if (_hook)
        _hook();
}

void Application::PumpWhileBusy()
{
    if (_busyWindow)
        ProcessMessages();
}

DWORD Application::WaitWhileBusy(HANDLE object, DWORD timeoutMs)
{
    // With no busy window this is a plain wait, and no message is handled meanwhile.
    if (!_busyWindow)
        return WaitForSingleObject(object, timeoutMs);
    const DWORD start = GetTickCount();
    // Only messages that come after the last look wake the wait: those in the queue are taken first.
    PumpPending();
    for (;;)
    {
        const DWORD elapsed = GetTickCount() - start;
        // Time left is recomputed after each pump. With a timeout of 100 ms and 130 ms elapsed it
        // is 0, so the wait only polls once more.
        const DWORD left = timeoutMs == INFINITE ? INFINITE : (elapsed >= timeoutMs ? 0 : timeoutMs - elapsed);
        const DWORD result = MsgWaitForMultipleObjects(1, &object, FALSE, left, QS_ALLINPUT);
        // WAIT_OBJECT_0 + 1 means input arrived. A signalled object, a timeout or a failure goes
        // back to the caller.
        if (result != WAIT_OBJECT_0 + 1)
            return result;
        PumpPending();
    }
}

void Application::Terminate()
{
    _terminated = true;
    // The posted quit makes a GetMessage blocked in Run return 0 even when no other message
    // arrives.
    PostQuitMessage(0);
}

int Application::Run()
{
    MSG msg;
    while (!_terminated)
    {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        // 0 means WM_QUIT was retrieved, and -1 means GetMessage failed.
        if (got == 0 || got == -1)
            break;
        Dispatch(msg);
    }
    // Set for every way out, so Terminated() reports true once the loop has ended.
    _terminated = true;
    return 0;
}

void Application::Dispatch(MSG& msg, HWND dialog)
{
    // Held-back input is discarded, not delayed.
    if (HeldBack(msg))
        return;
    NoteMouse(msg);
    if (!dialog)
        dialog = GetActiveWindow();
    // IsDialogMessage handles the dialog's navigation keys itself and consumes the message.
    if (dialog && IsDialogMessageA(dialog, &msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

bool Application::HeldBack(const MSG& msg) const
{
    // IsChild also matches deeper descendants, so input to any control inside the busy window is
    // caught.
    if (!_busyWindow || !msg.hwnd || (msg.hwnd != _busyWindow && !IsChild(_busyWindow, msg.hwnd)))
        return false;
    const UINT m = msg.message;
    // The last range is the non-client mouse messages, so clicks on the frame and title bar are
    // dropped too.
    return (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCXBUTTONDBLCLK);
}

void Application::NoteMouse(const MSG& msg)
{
    if (msg.message == WM_MOUSEMOVE)
    {
        // GET_X_LPARAM keeps the sign of client coordinates, which can be negative while the mouse
        // is captured.
        SetHintControl(ControlAt(msg.hwnd, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)}));
    }
    else if (msg.message == WM_MOUSELEAVE)
    {
        // The pointer left a window: for a child of it, or for another program's window.
        POINT point = CursorPos();
        // The window under the pointer may belong to another program; ControlAt then finds none of
        // ours and the hint clears.
        HWND under = WindowFromPoint(point);
        if (under)
            ScreenToClient(under, &point);
        SetHintControl(ControlAt(under, point));
    }
}

Control* Application::ControlAt(HWND hwnd, POINT clientPoint)
{
    HWND at = hwnd;
    // Depths 0 to 4 let up to five windows be checked, reaching a control through the native
    // windows it holds.
    for (int depth = 0; at && depth <= kParentDepth; ++depth)
    {
        if (Control* control = Control::FromHandle(at))
        {
            if (auto* window = dynamic_cast<WinControl*>(control))
            {
                POINT p = clientPoint;
                // The point is mapped from the window the message came from into the control's own
                // client area before looking for a windowless child.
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
    // Setting the same text again does not fire OnHint.
    if (hint == _hint)
        return;
    _hint = hint;
    if (OnHint)
        OnHint();
}

void Application::SetHintControl(const Control* control)
{
    // Staying over one control keeps the current hint, even one emptied by SetHint("").
    if (control == _hintControl)
        return;
    _hintControl = control;
    SetHint(control ? control->Hint() : std::string());
}

void Application::ForgetControl(const Control* control)
{
    // Cleared so that a new control at the same address counts as a change of control.
    if (_hintControl == control)
        _hintControl = nullptr;
}

bool Application::HelpContext(unsigned long context)
{
    return ShowHelpContext(_helpFile, context);
}

} // namespace tk
