#pragma once
#include <thread>

#include "toolkit/win32.h"

// A visible, enabled top-level window of a thread of its own that pumps its own messages: to this
// program's windows it is what another program's window is, one that the system may bring to the front
// when they let the front go.
class ForeignWindow
{
public:
    ForeignWindow();
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    // Null when the window could not be made.
    HWND Handle() const { return _window; }
    // Brings the window to the front from its own thread, as its program would, and waits until the system
    // shows it there and this thread has no active window left; false when that did not come about. This
    // thread's sent messages are handled meanwhile.
    bool TakeFront() const;

private:
    void Run(HANDLE ready);

    HWND _window = nullptr;
    std::thread _thread;
};
