#pragma once
#include <cstdint>
#include <string>

#include "toolkit/bitmap.h"
#include "toolkit/graphic_control.h"

namespace tk
{
class Canvas;
class PopupMenu;
}

// Draws the picture at (x, y) so that its pixels of the transparent colour leave the canvas as it
// was; the picture itself is not changed.
void DrawTransparent(tk::Canvas& canvas, const tk::Bitmap& bitmap, int x, int y, COLORREF transparentColor);

// The character a caption marks as its accelerator (the one after a single "&"), or 0.
char AcceleratorChar(const std::string& caption);

// What the bitmap button and the bitmap check box share: a windowless control drawn only from face
// bitmaps, with hover and press states, a latched Down state exclusive within a group of siblings,
// an optional drop-down menu instead of a click, and an accelerator character in the caption.
class ZelmarBitmapControl : public tk::GraphicControl
{
public:
    explicit ZelmarBitmapControl(tk::Component* owner = nullptr);
    ~ZelmarBitmapControl() override;

    bool Down() const { return _down; }
    virtual void SetDown(bool value);
    tk::PopupMenu* DropDownMenu() const { return _dropDownMenu; }
    void SetDropDownMenu(tk::PopupMenu* menu);
    // The control's own enabled flag: a disabled control still hears the pointer enter and leave.
    void SetEnabled(bool enabled) override;
    int32_t GroupIndex() const { return _groupIndex; }
    void SetGroupIndex(int32_t value);
    bool ShowDownPattern() const { return _showDownPattern; }
    void SetShowDownPattern(bool value);
    void SetCaption(const std::string& text) override;

    // The left button went down on the control and has not been released.
    uint8_t Pressed() const { return _pressed; }
    // The pointer is over the control.
    uint8_t Hot() const { return _hot; }

    tk::NotifyEvent OnEnter;
    tk::NotifyEvent OnExit;

    // Fires OnClick.
    virtual void Click();

    // The pointer's screen position lies strictly inside the control's rectangle on its parent.
    bool PointerOver() const;

    void WMLButtonDown();
    void WMLButtonUp();
    void CMMouseEnter();
    void CMMouseLeave();
    void WMRButtonUp(int x, int y);
    bool CMDialogChar(char ch);
    void ResetState();

    void MouseDown(tk::MouseButton button, int x, int y) override;
    void MouseUp(tk::MouseButton button, int x, int y) override;
    void MouseEnter() override { CMMouseEnter(); }
    void MouseLeave() override { CMMouseLeave(); }
    bool DialogChar(char ch) override { return CMDialogChar(ch); }

protected:
    // The control's new look after a state change: the button repaints, the check box paints its
    // glyph over what is there.
    virtual void RefreshLook() = 0;
    // A sibling that shares the Down group with this control (same class).
    virtual ZelmarBitmapControl* AsGroupSibling(tk::Control* control) const = 0;
    // Clears Down on the other group members that are down, each through its Down writer.
    void ReleaseGroupSiblings();
    // Clears Down directly on the other group members that are down, and repaints them.
    void ClearGroupSiblings();
    void MenuDestroyed(tk::PopupMenu* menu) override;

    uint8_t _pressed = 0;
    uint8_t _hot = 0;
    bool _down = false;
    int32_t _groupIndex = 0;
    bool _showDownPattern = true;
    tk::PopupMenu* _dropDownMenu = nullptr;
};
