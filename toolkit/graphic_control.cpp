/*
 * Implements windowless controls, which live inside their parent WinControl: painting goes through
 * the parent's off-screen frame and its invalidated areas, and the parent holds the mouse capture
 * on the control's behalf. A popup menu is registered with, so that a menu destroyed first clears
 * the control's pointer. The destructor removes the control from both the menu and the container.
 * The pointer position can be replaced by a hook.
 */
#include "toolkit/graphic_control.h"

#include "toolkit/canvas.h"
#include "toolkit/popup_menu.h"
#include "toolkit/win_control.h"

namespace tk
{

namespace
{

// The hook is a function-local static, so it exists before first use whatever the order of static
// initialisation.
std::function<POINT()>& CursorHook()
{
    static std::function<POINT()> hook;
    return hook;
}

RECT Intersection(const RECT& a, const RECT& b)
{
    RECT r{};
    if (!IntersectRect(&r, &a, &b))
        return RECT{0, 0, 0, 0};
    return r;
}

} // namespace

POINT CursorPos()
{
    if (CursorHook())
        return CursorHook()();
    POINT p{0, 0};
    GetCursorPos(&p);
    return p;
}

void SetCursorPosHook(std::function<POINT()> hook)
{
    CursorHook() = std::move(hook);
}

GraphicControl::~GraphicControl()
{
    if (_popupMenu)
        _popupMenu->RemoveUser(this);
    // The container drops its references to this control and repaints the area the control
    // covered.
    if (WinControl* container = Container())
    {
        container->ForgetControl(this);
        container->InvalidateArea(BoundsRect());
    }
}

WinControl* GraphicControl::Container() const
{
    return dynamic_cast<WinControl*>(Parent());
}

void GraphicControl::Invalidate()
{
    if (WinControl* container = Container())
        container->InvalidateArea(BoundsRect());
}

void GraphicControl::Repaint()
{
    WinControl* container = Container();
    if (!container)
        return;
    container->InvalidateArea(BoundsRect());
    container->Update();
}

void GraphicControl::PaintNow(const std::function<void(Canvas&)>& draw)
{
    WinControl* container = Container();
    if (!container)
        return;
    Surface& frame = container->Frame();
    // Only the part inside the container's client area is drawn; for example, a control at (300,
    // 10) sized 50 by 20 in a 320-wide client keeps x from 300 to 320, which the canvas gets as 0
    // to 20 in control coordinates.
    const RECT area = Intersection(BoundsRect(), container->ClientRect());
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    {
        Canvas canvas(frame, POINT{Left(), Top()},
                      RECT{area.left - Left(), area.top - Top(), area.right - Left(), area.bottom - Top()});
        draw(canvas);
    }
    // The drawn area is copied from the frame to the window at once, without waiting for a paint.
    container->ShowArea(area);
}

void GraphicControl::SetBounds(int left, int top, int width, int height)
{
    // The old place is invalidated before the move; Control::SetBounds then calls Changed, which
    // invalidates the new place.
    Invalidate();
    Control::SetBounds(left, top, width, height);
}

void GraphicControl::SetVisible(bool visible)
{
    if (!visible)
    {
        // The container forgets the control before it hides, as it does when the control is
        // destroyed.
        if (WinControl* container = Container())
            container->ForgetControl(this);
    }
    Control::SetVisible(visible);
}

void GraphicControl::Changed()
{
    Invalidate();
}

POINT GraphicControl::ClientToScreenPoint(POINT controlPoint) const
{
    POINT p{controlPoint.x + Left(), controlPoint.y + Top()};
    WinControl* container = Container();
    // Without a container window, the point stays in the parent's client coordinates.
    if (container && container->Handle())
        ClientToScreen(container->Handle(), &p);
    return p;
}

POINT GraphicControl::ScreenToParent(POINT screenPoint) const
{
    WinControl* container = Container();
    if (container && container->Handle())
        ScreenToClient(container->Handle(), &screenPoint);
    return screenPoint;
}

void GraphicControl::MouseDown(MouseButton, int, int)
{
}

void GraphicControl::MouseUp(MouseButton button, int x, int y)
{
    // A right-button release shows the context menu at the release point; presses do nothing by
    // default.
    if (button == MouseButton::Right)
        ShowContextMenu(x, y);
}

void GraphicControl::MouseMove(int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(*this, x, y);
}

bool GraphicControl::MouseCapture() const
{
    WinControl* container = Container();
    return container && container->CaptureControl() == this;
}

void GraphicControl::SetMouseCapture(bool capture)
{
    WinControl* container = Container();
    if (!container)
        return;
    if (capture)
        container->SetCaptureControl(this);
    else if (container->CaptureControl() == this)
        container->SetCaptureControl(nullptr);
}

void GraphicControl::SetPopupMenu(PopupMenu* menu)
{
    // Setting the same menu again returns early, so the menu's count of users is not changed
    // twice.
    if (menu == _popupMenu)
        return;
    UnwatchMenu(_popupMenu);
    _popupMenu = menu;
    WatchMenu(_popupMenu);
}

void GraphicControl::ShowContextMenu(int x, int y)
{
    if (!_popupMenu)
        return;
    WinControl* container = Container();
    _popupMenu->Popup(ClientToScreenPoint(POINT{x, y}), container ? container->Handle() : nullptr);
}

void GraphicControl::WatchMenu(PopupMenu* menu)
{
    if (menu)
        menu->AddUser(this);
}

void GraphicControl::UnwatchMenu(PopupMenu* menu)
{
    if (menu)
        menu->RemoveUser(this);
}

void GraphicControl::MenuDestroyed(PopupMenu* menu)
{
    // Only the menu in use is dropped; calls for any other menu are ignored.
    if (_popupMenu == menu)
        _popupMenu = nullptr;
}

} // namespace tk
