#pragma once
#include <functional>

#include "toolkit/bitmap.h"
#include "toolkit/form.h"
#include "toolkit/graphic_control.h"

// A hidden, borderless form whose window exists, with a pointer that the tests move: mouse messages
// are sent to the window and the pointer's position follows them.
class HostWindow
{
public:
    explicit HostWindow(int width = 200, int height = 120, COLORREF color = RGB(0, 0, 255));
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    tk::Form& Form() { return _form; }
    HWND Handle() const { return _form.Handle(); }

    // Places the pointer at a client point and sends the message there.
    void Move(int x, int y);
    void LeftDown(int x, int y);
    void LeftUp(int x, int y);
    void LeftDoubleClick(int x, int y);
    void RightDown(int x, int y);
    void RightUp(int x, int y);
    void Char(char ch);
    // The pointer leaves the window altogether.
    void Leave();

    // The window's off-screen picture after all pending paints.
    COLORREF Pixel(int x, int y);

private:
    void Send(UINT message, WPARAM keys, int x, int y);

    tk::Form _form;
    POINT _pointer{-1000, -1000};
};

// A face of one colour, with its pixel (0, 0) in the key colour.
void SolidFace(tk::Bitmap& face, int width, int height, COLORREF color, COLORREF key);
