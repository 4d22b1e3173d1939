/*
 * Holds the shared behaviour of the windowless bitmap controls. Mouse, hover and accelerator
 * messages arrive through the overridden toolkit hooks and change _pressed, _hot and _down.
 * Subclasses redraw through RefreshLook. A latched Down is exclusive among parent siblings that
 * AsGroupSibling accepts and that have the same non-zero group index. A left press either captures
 * the mouse until release, when Click fires, or opens the drop-down menu instead.
 */
#include "controls/zelmar_bitmap_control.h"

#include "foundation/text_helpers.h"
#include "toolkit/application.h"
#include "toolkit/canvas.h"
#include "toolkit/form.h"
#include "toolkit/popup_menu.h"
#include "toolkit/win_control.h"

void DrawTransparent(tk::Canvas& canvas, const tk::Bitmap& bitmap, int x, int y, COLORREF transparentColor)
{
    canvas.DrawTransparent(bitmap, x, y, transparentColor);
}

char AcceleratorChar(const std::string& caption)
{
    // "E&xit" gives 'x'; "&&Save" gives 0. For "A&&&B" the loop skips the doubled pair at indexes
    // 1 and 2 and returns 'B'. A "&" in the last position has no character after it, so it gives
    // 0.
    for (size_t i = 0; i + 1 < caption.size(); ++i)
    {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&')
        {
            ++i;
            continue;
        }
        return caption[i + 1];
    }
    return 0;
}

ZelmarBitmapControl::ZelmarBitmapControl(tk::Component* owner) : tk::GraphicControl(owner)
{
    // The default bounds are 50 x 40 at (0, 0).
    StoreBounds(0, 0, 50, 40);
}

ZelmarBitmapControl::~ZelmarBitmapControl()
{
    // Stops the menu's destruction notice from reaching a control that no longer exists.
    UnwatchMenu(_dropDownMenu);
}

void ZelmarBitmapControl::SetDropDownMenu(tk::PopupMenu* menu)
{
    if (menu == _dropDownMenu)
        return;
    UnwatchMenu(_dropDownMenu);
    _dropDownMenu = menu;
    WatchMenu(_dropDownMenu);
}

void ZelmarBitmapControl::MenuDestroyed(tk::PopupMenu* menu)
{
    if (_dropDownMenu == menu)
        _dropDownMenu = nullptr;
    tk::GraphicControl::MenuDestroyed(menu);
}

void ZelmarBitmapControl::SetDown(bool value)
{
    // Outside a group (index 0) Down cannot latch, so writes are ignored.
    if (value == _down || _groupIndex == 0)
        return;
    _down = value;
    Repaint();
    if (value)
        ClearGroupSiblings();
}

void ZelmarBitmapControl::ClearGroupSiblings()
{
    if (!Parent())
        return;
    for (tk::Control* control : Parent()->Controls())
    {
        ZelmarBitmapControl* sibling = AsGroupSibling(control);
        if (!sibling || sibling == this || sibling->_groupIndex != _groupIndex || !sibling->_down)
            continue;
        sibling->_down = false;
        sibling->Repaint();
    }
}

void ZelmarBitmapControl::ReleaseGroupSiblings()
{
    if (!Parent())
        return;
    // Copied: a Down writer may repaint, and handlers may run in between.
    const std::vector<tk::Control*> controls = Parent()->Controls();
    for (tk::Control* control : controls)
    {
        ZelmarBitmapControl* sibling = AsGroupSibling(control);
        if (!sibling || sibling == this || sibling->_groupIndex != _groupIndex || !sibling->_down)
            continue;
        sibling->SetDown(false);
        sibling->Repaint();
    }
}

void ZelmarBitmapControl::SetEnabled(bool enabled)
{
    if (enabled == Enabled())
        return;
    tk::GraphicControl::SetEnabled(enabled);
    // The hover and press states are dropped, and so is Down for an ungrouped control. A grouped
    // control keeps its latch.
    ResetState();
}

void ZelmarBitmapControl::ResetState()
{
    if (_groupIndex == 0)
        _down = false;
    _pressed = 0;
    _hot = 0;
    Repaint();
}

void ZelmarBitmapControl::SetGroupIndex(int32_t value)
{
    if (value == _groupIndex)
        return;
    _groupIndex = value;
    // Leaving all groups also drops a latched Down, because SetDown would refuse to clear it from
    // now on.
    if (value == 0 && _down)
    {
        _down = false;
        Repaint();
    }
}

void ZelmarBitmapControl::SetShowDownPattern(bool value)
{
    if (value == _showDownPattern)
        return;
    _showDownPattern = value;
    Repaint();
}

void ZelmarBitmapControl::SetCaption(const std::string& text)
{
    tk::GraphicControl::SetCaption(text);
    Repaint();
}

void ZelmarBitmapControl::Click()
{
    if (OnClick)
        OnClick(*this);
}

bool ZelmarBitmapControl::PointerOver() const
{
    const POINT p = ScreenToParent(tk::CursorPos());
    // Strict bounds: with Left 10 and Width 50, only x from 11 to 59 is over the control.
    return Left() < p.x && p.x < Left() + Width() && Top() < p.y && p.y < Top() + Height();
}

void ZelmarBitmapControl::MouseDown(tk::MouseButton button, int x, int y)
{
    // The left button is handled here alone: no mouse-down event, no dragging.
    if (button == tk::MouseButton::Left)
        WMLButtonDown();
    else
        tk::GraphicControl::MouseDown(button, x, y);
}

void ZelmarBitmapControl::MouseUp(tk::MouseButton button, int x, int y)
{
    if (button == tk::MouseButton::Left)
        WMLButtonUp();
    else if (button == tk::MouseButton::Right)
        WMRButtonUp(x, y);
    else
        tk::GraphicControl::MouseUp(button, x, y);
}

void ZelmarBitmapControl::WMLButtonDown()
{
    // The owning form is activated even when the control is disabled or hidden.
    if (tk::Form* form = tk::GetParentForm(this))
    {
        if (form->Handle() && !form->Active())
            form->BringToFront();
    }
    if (!Enabled() || !Visible())
        return;
    _pressed = 1;
    _hot = 1;
    RefreshLook();
    if (!_dropDownMenu)
    {
        // Without a menu, the mouse is captured so that the release arrives here even off the
        // control.
        SetMouseCapture(true);
        return;
    }
    tk::WinControl* container = Container();
    // The menu opens just below the control's bottom-left corner. Popup is taken to return once
    // the menu closes, because the state is reset right after it.
    _dropDownMenu->Popup(ClientToScreenPoint(POINT{0, Height()}), container ? container->Handle() : nullptr);
    // The clicks that closed the menu must not reach the window as well.
    MSG msg;
    // Removes the pending messages in this range without dispatching them.
    while (PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, 0x20A, PM_REMOVE))
    {
    }
    if (HWND capture = GetCapture())
        SendMessageA(capture, WM_CANCELMODE, 0, 0);
    _hot = PointerOver() ? 1 : 0;
    _pressed = 0;
    RefreshLook();
}

void ZelmarBitmapControl::WMLButtonUp()
{
    if (!Enabled() || !Visible() || _pressed != 1)
        return;
    _pressed = 0;
    // Down latches only when the pointer is still over the control at release. The group's other
    // members are released first, through their own SetDown.
    if (_hot == 1 && _groupIndex != 0 && !_down)
    {
        ReleaseGroupSiblings();
        _down = true;
    }
    SetMouseCapture(false);
    if (_hot == 1)
    {
        // The click counts even when the pointer has just left: only the leave notification cancels it.
        _hot = PointerOver() ? 1 : 0;
        Invalidate();
        if (!_dropDownMenu)
            Click();
    }
}

void ZelmarBitmapControl::CMMouseEnter()
{
    // Hot is tracked even while disabled or down, but the look changes only for an enabled control
    // that is not down. The events fire in every case.
    _hot = 1;
    if (!_down && Enabled())
        RefreshLook();
    if (OnEnter)
        OnEnter(*this);
}

void ZelmarBitmapControl::CMMouseLeave()
{
    _hot = 0;
    if (!_down && Enabled())
        RefreshLook();
    if (OnExit)
        OnExit(*this);
}

void ZelmarBitmapControl::WMRButtonUp(int x, int y)
{
    ShowContextMenu(x, y);
    RefreshLook();
}

bool ZelmarBitmapControl::CMDialogChar(char ch)
{
    const char accelerator = AcceleratorChar(Caption());
    if (accelerator == 0 || ch == 0 || UpperChar(accelerator) != UpperChar(ch))
        return false;
    if (!Enabled() || !Visible())
        return false;
    tk::Application& app = tk::Application::Instance();
    _hot = 1;
    _pressed = 0;
    // Simulates a full click. Pending messages are pumped between steps so each state change is
    // painted. WMLButtonDown sets pressed and hot, so WMLButtonUp goes on to latch and click.
    // Afterwards hot is cleared unless the pointer really is over the control.
    Repaint();
    app.PumpPending();
    WMLButtonDown();
    app.PumpPending();
    WMLButtonUp();
    app.PumpPending();
    if (!PointerOver())
    {
        _hot = 0;
        Repaint();
    }
    return true;
}
