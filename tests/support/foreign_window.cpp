/*
 * Runs a top-level window on a thread of its own with its own message loop, so it behaves toward
 * this program's windows as another program's window would. The constructor starts the thread and
 * waits up to ten seconds on a manual-reset event that the thread sets once creation has succeeded
 * or failed. The destructor posts WM_CLOSE, whose WM_DESTROY ends the loop, and then joins the
 * thread. TakeFront asks the window's own thread to bring it forward.
 */
#include "tests/support/foreign_window.h"

#include "toolkit/handles.h"

namespace
{

const char* const kClassName = "KlarboTestForeignWindow";
constexpr UINT kTakeFront = WM_APP + 1;
constexpr int kFrontChecks = 500;

LRESULT CALLBACK ForeignWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    // The private message is handled on the window's own thread, so SetForegroundWindow runs as
    // that program would call it.
    if (message == kTakeFront)
    {
        SetForegroundWindow(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

ForeignWindow::ForeignWindow()
{
    const tk::KernelHandle ready(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!ready.IsOpen())
        return;
    _thread = std::thread([this, event = ready.Get()] { Run(event); });
    WaitForSingleObject(ready.Get(), 10000);
}

ForeignWindow::~ForeignWindow()
{
    if (_window)
        PostMessageA(_window, WM_CLOSE, 0, 0);
    if (_thread.joinable())
        _thread.join();
}

bool ForeignWindow::TakeFront() const
{
    if (!_window || !PostMessageA(_window, kTakeFront, 0, 0))
        return false;
    // This thread learns that its window lost the activation from a sent message, which a look at the
    // queue handles.
    const auto there = [this] { return GetForegroundWindow() == _window && !GetActiveWindow(); };
    // Up to 500 checks 10 ms apart, about five seconds in all.
    for (int check = 0; check < kFrontChecks && !there(); ++check)
    {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        Sleep(10);
    }
    return there();
}

void ForeignWindow::Run(HANDLE ready)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &ForeignWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass); // a second window finds the class there already
    const HWND window = CreateWindowExA(0, kClassName, "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                        560, 380, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The handle is stored before the event is set, so the constructor reads it only after its
    // wait; on failure it stays null.
    _window = window;
    SetEvent(ready);
    if (!window)
        return;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
