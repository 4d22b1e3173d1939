#pragma once
#include <string>

#include "toolkit/component.h"
#include "toolkit/win32.h"

namespace tk
{

// A visible element. Its state lives here; when it has a window (Handle() non-null) every change is
// mirrored to it, so code that drives controls runs the same with or without windows.
class Control : public Component
{
public:
    explicit Control(Component* owner = nullptr) : Component(owner) {}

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

    Control* Parent() const { return _parent; }
    void SetParent(Control* parent) { _parent = parent; }

    HWND Handle() const { return _handle; }

protected:
    // Attaches the window that mirrors this control; the window belongs to its parent window.
    void AttachHandle(HWND hwnd) { _handle = hwnd; }
    // Called after any state change, to repaint or re-mirror.
    virtual void Changed() {}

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
    HWND _handle = nullptr;
};

} // namespace tk
