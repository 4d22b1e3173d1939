#pragma once
#include <functional>
#include <string>

#include "toolkit/win32.h"

namespace tk
{

class Control;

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

    // The window that long work on this thread holds busy (see BusyWindow in modal_loop.h), or null.
    // Dispatch drops the keyboard and mouse input meant for it or its children.
    HWND BusyWindow() const { return _busyWindow; }
    void SetBusyWindow(HWND window) { _busyWindow = window; }
    // Long work calls this between its steps: while a window is busy it pumps as ProcessMessages does,
    // so that window repaints; otherwise it does nothing, and the work lets no message in, as before.
    void PumpWhileBusy();
    // Waits for the object as WaitForSingleObject does; while a window is busy, the messages that arrive
    // meanwhile are handled at once.
    DWORD WaitWhileBusy(HANDLE object, DWORD timeoutMs);

    // Runs the message loop until Terminate or WM_QUIT.
    int Run();

    // Every loop hands its messages here: the pointer's moves set the hint, and the dialog keys of
    // dialog (the active window when null) move between its controls; the rest is dispatched.
    void Dispatch(MSG& msg, HWND dialog = nullptr);

    // The hint of the control under the pointer, windowless or not; empty over a control without one.
    const std::string& Hint() const { return _hint; }
    // Runs OnHint when the text changes. A window empties the hint line with SetHint("").
    void SetHint(const std::string& hint);
    // The pointer is over this control now (null: over none of ours). Its hint becomes the hint when
    // the control differs from the last one; staying over one control leaves the hint alone.
    void SetHintControl(const Control* control);
    // The control at a client point of a window: a windowless child there, else the window's own.
    static Control* ControlAt(HWND hwnd, POINT clientPoint);
    // A control is going away: a new one at its address is another control.
    void ForgetControl(const Control* control);
    // The hint has changed; the handler reads Hint().
    std::function<void()> OnHint;

    // The help file that HelpContext opens.
    const std::string& HelpFile() const { return _helpFile; }
    void SetHelpFile(const std::string& file) { _helpFile = file; }
    // Opens the topic of the context number in the help file (see help.h).
    bool HelpContext(unsigned long context);

private:
    Application() = default;
    void NoteMouse(const MSG& msg);
    bool HeldBack(const MSG& msg) const;

    unsigned _interval = 10;
    unsigned long _lastPump = 0;
    bool _terminated = false;
    std::function<void()> _hook;
    HWND _busyWindow = nullptr;
    std::string _hint;
    const Control* _hintControl = nullptr;
    std::string _helpFile;
};

} // namespace tk
