#pragma once
#include <functional>
#include <memory>
#include <string>

#include "toolkit/canvas.h"
#include "toolkit/control.h"
#include "toolkit/graphic_control.h"

namespace tk
{

// A control with a window of the toolkit's own class: forms, notebook pages and other containers.
// Its window procedure dispatches to the C++ object; it paints its background and its windowless
// children, in z-order, into an off-screen picture and copies that to the screen in one step.
class WinControl : public Control
{
public:
    explicit WinControl(Component* owner = nullptr) : Control(owner) {}
    ~WinControl() override;

    // Creates the window when the parent has one, then the children's windows.
    void CreateHandle() override;
    // Creates the window now if it does not exist (a form makes a top-level window).
    void HandleNeeded();
    void DestroyHandle();

    // Background colour; CLR_INVALID paints no background.
    COLORREF Color() const { return _color; }
    void SetColor(COLORREF color);

    // The client area in the control's own coordinates.
    virtual RECT ClientRect() const;

    // Painting. Without a window these work on the off-screen picture alone, so tests can look at
    // what a window would show.
    void InvalidateArea(const RECT& area);
    void Invalidate();
    // Paints what is invalid now.
    void Update();
    // Paints the background, OnPaint and the windowless children of the area into the picture.
    void PaintArea(const RECT& area);
    // The off-screen picture as last painted, the size of the client area.
    Surface& Frame();
    // Copies part of the picture to the window, when there is one.
    void ShowArea(const RECT& area);

    // The topmost visible windowless child at a client point, or null.
    GraphicControl* ControlAtPos(POINT point) const;
    GraphicControl* MouseControl() const { return _mouseControl; }
    GraphicControl* CaptureControl() const { return _captureControl; }
    void SetCaptureControl(GraphicControl* control);
    // A child is going away or hiding: it no longer gets input.
    void ForgetControl(GraphicControl* control);
    // Offers a character to the windowless controls below this one; true when one took it.
    bool BroadcastDialogChar(char ch);

    // Sees every message first; true when handled, with the result in result.
    std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)> OnMessage;
    // Draws over the background and beneath the windowless children.
    std::function<void(Canvas& canvas)> OnPaint;
    // Mouse and keys that no windowless child took (client coordinates, virtual-key codes).
    std::function<void(Component& sender, MouseButton button, int x, int y)> OnMouseDown;
    std::function<void(Component& sender, MouseButton button, int x, int y)> OnMouseUp;
    std::function<void(Component& sender, int x, int y)> OnMouseMove;
    std::function<void(Component& sender, WPARAM key)> OnKeyDown;

    void SetVisible(bool visible) override;

    // Registers the toolkit's window class once; its name.
    static const char* WindowClassName();

protected:
    struct WindowParams
    {
        DWORD style = 0;
        DWORD exStyle = 0;
        HWND parent = nullptr;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    virtual void CreateParams(WindowParams& params);
    // The window procedure of this object; unhandled messages go to DefaultProc.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PaintBackground(Canvas& canvas);
    // Called once the window exists, before the children get theirs.
    virtual void HandleCreated() {}
    void Changed() override;

private:
    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void CreateWindowNow(const WindowParams& params);
    LRESULT HandleMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void SetMouseControl(GraphicControl* control);
    void ForgetDescendantHandles();
    void ForgetDeadControls(Control* root);

    COLORREF _color = GetSysColor(COLOR_BTNFACE);
    Surface _frame;
    RECT _dirty{0, 0, 0, 0};
    GraphicControl* _mouseControl = nullptr;
    GraphicControl* _captureControl = nullptr;
    bool _trackingLeave = false;
};

} // namespace tk
