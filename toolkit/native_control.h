#pragma once
#include "toolkit/control.h"
#include "toolkit/handles.h"
#include "toolkit/win32.h"

namespace tk
{

// A control that is a system window (button, edit, track bar...). Its state lives in the C++ object
// and is mirrored to the window once its parent's window exists; the window belongs to the parent
// window and dies with it.
class NativeControl : public Control
{
public:
    explicit NativeControl(Component* owner = nullptr) : Control(owner) {}
    ~NativeControl() override = default;

    // Makes the window under the parent's window (nothing while the parent has none), then the
    // windows of its own children.
    void CreateHandle() override;

    void SetFocus();

protected:
    virtual const char* WindowClass() const = 0;
    virtual DWORD WindowStyle() const = 0;
    virtual DWORD WindowExStyle() const { return 0; }
    // Mirrors the kind's own state after the window was made.
    virtual void HandleCreated() {}
    void FontChanged() override;

private:
    void ApplyFont();

    GdiObject<HFONT> _fontHandle;
};

} // namespace tk
