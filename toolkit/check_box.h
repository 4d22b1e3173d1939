#pragma once
#include <functional>

#include "toolkit/native_control.h"

namespace tk
{

// A two-state check box.
class CheckBox : public NativeControl
{
public:
    explicit CheckBox(Component* owner = nullptr) : NativeControl(owner) {}

    bool Checked() const { return _checked; }
    void SetChecked(bool checked);

    // After the user toggled it.
    std::function<void()> OnClick;
    // Toggles it as a click would.
    void Click();

    bool Reflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    const char* WindowClass() const override { return "BUTTON"; }
    DWORD WindowStyle() const override { return WS_TABSTOP | BS_CHECKBOX; }
    void HandleCreated() override;

private:
    bool _checked = false;
};

} // namespace tk
