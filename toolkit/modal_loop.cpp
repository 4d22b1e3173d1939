/*
 * Supplies the pieces that modal windows are run with. DisabledWindows switches off the thread's
 * other windows and records them, and BusyWindow registers one window as the application's busy
 * window. CloseModalWindow briefly enables a disabled owner so that activation can return to it.
 * RunModalLoop pumps messages through Application::Dispatch until done() holds.
 */
#include "toolkit/modal_loop.h"

#include "toolkit/ansi_text.h"
#include "toolkit/application.h"

namespace tk
{

namespace
{

struct DisableRequest
{
    HWND keep = nullptr;
    std::vector<HWND>* windows = nullptr;
};

BOOL CALLBACK DisableWindow(HWND hwnd, LPARAM param)
{
    auto* request = reinterpret_cast<DisableRequest*>(param);
    // Only windows that this callback disabled itself are recorded, so the destructor never
    // enables one that was already disabled. Returning TRUE keeps the enumeration going.
    if (hwnd != request->keep && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
    {
        EnableWindow(hwnd, FALSE);
        request->windows->push_back(hwnd);
    }
    return TRUE;
}

} // namespace

DisabledWindows::DisabledWindows(HWND keep)
{
    DisableRequest request{keep, &_windows};
    EnumThreadWindows(GetCurrentThreadId(), &DisableWindow, reinterpret_cast<LPARAM>(&request));
}

DisabledWindows::~DisabledWindows()
{
    for (HWND hwnd : _windows)
    {
        // A recorded window may have been destroyed while the scope ran; such a handle is skipped.
        if (IsWindow(hwnd))
            EnableWindow(hwnd, TRUE);
    }
}

// _previous saves the current busy window, so nested BusyWindows hand it back in reverse order.
BusyWindow::BusyWindow(HWND window, const std::string& reason)
    : _window(window), _previous(Application::Instance().BusyWindow())
{
    if (!_window)
        return;
    Application::Instance().SetBusyWindow(_window);
    const HWND focus = GetFocus();
    // The focus is remembered only when it lies in this window or a child of it, so the destructor
    // restores it nowhere else.
    if (focus == _window || IsChild(_window, focus))
        _focus = focus;
    _wasEnabled = IsWindowEnabled(_window) != FALSE;
    EnableWindow(_window, FALSE);
    const std::wstring wideReason = AnsiToWide(reason);
    if (!wideReason.empty())
        _reasonShown = ShutdownBlockReasonCreate(_window, wideReason.c_str()) != FALSE;
}

BusyWindow::~BusyWindow()
{
    if (!_window)
        return;
    // The busy window is handed back even when the window itself has already been destroyed.
    Application::Instance().SetBusyWindow(_previous);
    if (!IsWindow(_window))
        return;
    if (_reasonShown)
        ShutdownBlockReasonDestroy(_window);
    if (_wasEnabled)
        EnableWindow(_window, TRUE);
    // Disabling took the focus away.
    if (_focus && IsWindow(_focus) && !GetFocus() && GetActiveWindow() == _window)
        SetFocus(_focus);
}

void CloseModalWindow(HWND window, const std::function<void()>& close)
{
    struct HeldOwner
    {
        HWND owner;
        // This runs after close(), so the owner is disabled again however close() ends.
        ~HeldOwner()
        {
            if (owner && IsWindow(owner))
                EnableWindow(owner, FALSE);
        }
    };
    const HWND owner = window ? GetWindow(window, GW_OWNER) : nullptr;
    const HeldOwner held{owner && !IsWindowEnabled(owner) ? owner : nullptr};
    if (held.owner)
        EnableWindow(held.owner, TRUE);
    close();
}

ModalEnd RunModalLoop(HWND window, const std::function<bool()>& done)
{
    Application& app = Application::Instance();
    while (!done())
    {
        MSG msg;
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        // GetMessage returns 0 on WM_QUIT and removes it; posting it again with the same exit code
        // lets the outer loop end as well.
        if (got == 0)
        {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return ModalEnd::Quit;
        }
        if (got == -1)
            return ModalEnd::Failed;
        app.Dispatch(msg, window);
    }
    return ModalEnd::Done;
}

} // namespace tk
