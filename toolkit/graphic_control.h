#pragma once
#include <functional>

#include "toolkit/control.h"

namespace tk
{

class Canvas;
class PopupMenu;
class WinControl;

enum class MouseButton
{
    Left,
    Right,
    Middle
};

// The pointer's position on the screen. Tests stand in for the pointer with a hook; an empty hook
// asks the system again.
POINT CursorPos();
void SetCursorPosHook(std::function<POINT()> hook);

// A control without a window of its own: its parent window paints it, in z-order, into the parent's
// off-screen picture, and routes the mouse to it. Its parent must be a WinControl.
class GraphicControl : public Control
{
public:
    explicit GraphicControl(Component* owner = nullptr) : Control(owner) {}
    ~GraphicControl() override;

    // Draws the control in its own coordinates over the parent's content, which is already there.
    virtual void Paint(Canvas&) {}

    // The control's area is to be painted again with the parent's next paint.
    void Invalidate();
    // Invalidate and paint at once, the parent's content beneath first.
    void Repaint();
    // Draws straight over what the parent shows at the control's place now, without redrawing the
    // parent first.
    void PaintNow(const std::function<void(Canvas&)>& draw);

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;

    // The parent's window that paints this control and routes its input, or null.
    WinControl* Container() const;
    // Converts between the parent's client coordinates and the screen; (0, 0) without a window.
    POINT ClientToScreenPoint(POINT controlPoint) const;
    POINT ScreenToParent(POINT screenPoint) const;

    // Mouse input routed by the parent, in the control's coordinates.
    virtual void MouseDown(MouseButton button, int x, int y);
    virtual void MouseUp(MouseButton button, int x, int y);
    virtual void MouseMove(int x, int y);
    // The pointer crossed the control's edge, also while the control holds the capture.
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // A character typed in the window that no focused control took; true when it was the control's
    // accelerator.
    virtual bool DialogChar(char) { return false; }

    // While set, the parent routes every mouse message to this control.
    bool MouseCapture() const;
    void SetMouseCapture(bool capture);

    // Context menu shown on a right click (not owned).
    PopupMenu* GetPopupMenu() const { return _popupMenu; }
    void SetPopupMenu(PopupMenu* menu);

    NotifyEvent OnClick;
    std::function<void(Component& sender, int x, int y)> OnMouseMove;

protected:
    void Changed() override;
    // The context menu's handling of a right click: shows the menu at the pointer.
    void ShowContextMenu(int x, int y);
    // Registers one more reference to a menu, so that MenuDestroyed comes; Unwatch drops one.
    void WatchMenu(PopupMenu* menu);
    void UnwatchMenu(PopupMenu* menu);
    // A menu this control refers to is being destroyed.
    virtual void MenuDestroyed(PopupMenu* menu);

private:
    friend class PopupMenu;
    PopupMenu* _popupMenu = nullptr;
};

} // namespace tk
