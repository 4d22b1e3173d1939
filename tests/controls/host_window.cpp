/*
 * Drives a borderless form's window by sending mouse and keyboard messages straight to it with
 * SendMessageA, and keeps a pointer position in step so the toolkit's cursor-position hook reports
 * where the "mouse" is. Every mouse message goes through Send, which records the client point
 * first. Leave parks the pointer far outside the window. Pixel paints whatever is pending before
 * it reads the form's off-screen frame. SolidFace fills a bitmap with one colour and marks its
 * corner in a key colour, for tests of keyed drawing.
 */
#include "host_window.h"

HostWindow::HostWindow(int width, int height, COLORREF color)
{
    _form.SetBorderStyle(tk::BorderStyle::None);
    _form.SetBounds(0, 0, width, height);
    _form.SetColor(color);
    // The window is created here, so Handle() is valid both for the SendMessageA calls and for the
    // hook's ClientToScreen.
    _form.HandleNeeded();
    // The hook captures this, so it has to be cleared before the object dies. Without a window it
    // returns the client point unchanged.
    tk::SetCursorPosHook([this]() {
        POINT p = _pointer;
        if (_form.Handle())
            ClientToScreen(_form.Handle(), &p);
        return p;
    });
}

HostWindow::~HostWindow()
{
    // Clearing the hook first means no later cursor query reads a destroyed object. Capture is
    // released only when this form holds it.
    tk::SetCursorPosHook(nullptr);
    if (GetCapture() == _form.Handle())
        ReleaseCapture();
}

void HostWindow::Send(UINT message, WPARAM keys, int x, int y)
{
    // The point is stored before sending, so a handler that asks the hook for the cursor sees the
    // same point as the message's lParam.
    _pointer = POINT{x, y};
    SendMessageA(_form.Handle(), message, keys, MAKELPARAM(x, y));
}

void HostWindow::Move(int x, int y)
{
    // While a control holds capture, moves report the left button held, as they would during a
    // real drag.
    const WPARAM keys = _form.CaptureControl() ? MK_LBUTTON : 0;
    Send(WM_MOUSEMOVE, keys, x, y);
}

void HostWindow::LeftDown(int x, int y)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
}

void HostWindow::LeftUp(int x, int y)
{
    Send(WM_LBUTTONUP, 0, x, y);
}

void HostWindow::LeftDoubleClick(int x, int y)
{
    // This is the order Windows uses for a double click: down, up, double-click, up.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    Send(WM_LBUTTONUP, 0, x, y);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
    Send(WM_LBUTTONUP, 0, x, y);
}

void HostWindow::RightDown(int x, int y)
{
    Send(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
}

void HostWindow::RightUp(int x, int y)
{
    Send(WM_RBUTTONUP, 0, x, y);
}

void HostWindow::Char(char ch)
{
    // The cast keeps characters above 127 from being sign-extended into the WPARAM.
    SendMessageA(_form.Handle(), WM_CHAR, static_cast<unsigned char>(ch), 0);
}

void HostWindow::Leave()
{
    // -1000, -1000 lies outside any client area here, so the hook puts the pointer off the window.
    // It is also the pointer's starting value.
    _pointer = POINT{-1000, -1000};
    SendMessageA(_form.Handle(), WM_MOUSELEAVE, 0, 0);
}

COLORREF HostWindow::Pixel(int x, int y)
{
    // Pending invalidations are painted first, so the read sees the latest state.
    _form.Update();
    return _form.Frame().Pixel(x, y);
}

void SolidFace(tk::Bitmap& face, int width, int height, COLORREF color, COLORREF key)
{
    face.SetSize(width, height);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            face.SetPixel(x, y, color);
    }
    // The key colour is written after the fill, so only pixel (0, 0) carries it.
    face.SetPixel(0, 0, key);
}
