#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/win32.h"

namespace tk
{

// Disables the thread's visible, enabled top-level windows other than keep for as long as it lives,
// and enables exactly those again when it goes, however the scope is left.
class DisabledWindows
{
public:
    explicit DisabledWindows(HWND keep);
    ~DisabledWindows();
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

    const std::vector<HWND>& Windows() const { return _windows; }

private:
    std::vector<HWND> _windows;
};

// Holds the window busy for as long as it lives: disabled, its keyboard and mouse input dropped by every
// loop (also once a modal box that it owned has enabled it again on closing), its closing refused, and so
// the end of the session (forms answer WM_QUERYENDSESSION with no), the system showing reason (ANSI text;
// none when empty) as the cause; long work meanwhile keeps it painted (Application::PumpWhileBusy and
// WaitWhileBusy). However the scope is left, the window takes input again as before and the reason goes.
// A null window holds nothing.
class BusyWindow
{
public:
    explicit BusyWindow(HWND window, const std::string& reason = std::string());
    ~BusyWindow();
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    HWND _window;
    HWND _previous;
    HWND _focus = nullptr;
    bool _wasEnabled = false;
    bool _reasonShown = false;
};

// Hides or destroys a modal window through close, so that the system hands the activation back to the
// window's owner. The system activates only an enabled window: an owner that something other than the
// modal loop holds disabled (a busy window) is enabled for that moment and disabled again right after,
// which leaves it active and its holder's state as it was.
void CloseModalWindow(HWND window, const std::function<void()>& close);

enum class ModalEnd
{
    Done,   // done() became true
    Quit,   // the program is ending: the WM_QUIT is posted again for the main loop
    Failed  // the message queue failed
};

// The loop of every modal window (forms and message dialogs): runs messages until done() is true,
// with the dialog keys of window (Tab, Enter, Escape) handled as in a dialog. It checks done() before
// each message, so a done() that is true at once runs no message.
ModalEnd RunModalLoop(HWND window, const std::function<bool()>& done);

} // namespace tk
