#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/component.h"
#include "toolkit/win32.h"

namespace tk
{

// A font as the layouts give it. Size is in points; a control with ParentFont uses its parent's.
struct Font
{
    std::string Name = "Arial";
    int Size = 8;
    bool Bold = false;
    COLORREF Color = RGB(0, 0, 0);
};

// A font handle for a Font at the screen's resolution; the caller deletes it.
HFONT CreateFontHandle(const Font& font);

class Component;
using NotifyEvent = std::function<void(Component& sender)>;

// A visible element. Its state lives here; when it has a window (Handle() non-null) every change is
// mirrored to it, so code that drives controls runs the same with or without windows.
class Control : public Component
{
public:
    explicit Control(Component* owner = nullptr) : Component(owner) {}
    ~Control() override;

    const std::string& Caption() const { return _caption; }
    virtual void SetCaption(const std::string& text);
    const std::string& Hint() const { return _hint; }
    virtual void SetHint(const std::string& text) { _hint = text; }

    bool Visible() const { return _visible; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return _enabled; }
    virtual void SetEnabled(bool enabled);

    int Left() const { return _left; }
    int Top() const { return _top; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    virtual void SetBounds(int left, int top, int width, int height);
    RECT BoundsRect() const { return RECT{_left, _top, _left + _width, _top + _height}; }

    // The parent lists its children in z-order: the first is at the bottom. A control given a parent
    // whose window exists creates its own window at once.
    Control* Parent() const { return _parent; }
    void SetParent(Control* parent);
    const std::vector<Control*>& Controls() const { return _controls; }

    // The font this control draws with: its own, or its parent's while ParentFont is set.
    const Font& GetFont() const;
    // Gives the control its own font (ParentFont becomes false).
    virtual void SetFont(const Font& font);
    bool ParentFont() const { return _parentFont; }
    void SetParentFont(bool value);

    HWND Handle() const { return _handle; }
    // The control whose window this is, or null.
    static Control* FromHandle(HWND hwnd);

    // Windowed controls create their window here, under Parent()->Handle(), and then their children's.
    // Called by the parent once its own window exists; does nothing for windowless controls.
    virtual void CreateHandle() {}
    // Creates the windows of the children that have none yet.
    void CreateChildHandles();
    // The window has been destroyed along with its parent's: forget it.
    void ForgetHandle();

    // A notification that the parent window received for this control's window (WM_COMMAND, WM_NOTIFY,
    // WM_HSCROLL, WM_VSCROLL, WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR...): true when handled, with
    // the message result in result.
    virtual bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    // Attaches the window that mirrors this control; the window belongs to its parent window.
    void AttachHandle(HWND hwnd);
    // Records the geometry that the window already has (a frame the user moved or the system sized).
    void StoreBounds(int left, int top, int width, int height);
    // Called after any state change, to repaint or re-mirror.
    virtual void Changed() {}
    // Called after the font in use changed (own or parent's).
    virtual void FontChanged();

private:
    std::string _caption;
    std::string _hint;
    bool _visible = true;
    bool _enabled = true;
    int _left = 0;
    int _top = 0;
    int _width = 0;
    int _height = 0;
    Control* _parent = nullptr;
    std::vector<Control*> _controls;
    Font _font;
    bool _parentFont = true;
    HWND _handle = nullptr;
};

} // namespace tk
