#pragma once
#include <functional>

#include "toolkit/native_control.h"

namespace tk
{

// A radio button. Checking one unchecks the other radio buttons of the same parent, so the buttons of
// one tab page exclude each other and those of different pages do not.
class RadioButton : public NativeControl
{
public:
    explicit RadioButton(Component* owner = nullptr) : NativeControl(owner) {}

    bool Checked() const { return _checked; }
    void SetChecked(bool checked);

    std::function<void()> OnClick;
    // Checks it as a click would.
    void Click();

    bool Reflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    const char* WindowClass() const override { return "BUTTON"; }
    DWORD WindowStyle() const override { return WS_TABSTOP | BS_RADIOBUTTON; }
    void HandleCreated() override;

private:
    void Mirror();

    bool _checked = false;
};

} // namespace tk
