#pragma once
#include <functional>

#include "toolkit/native_control.h"

namespace tk
{

// A push button. ModalResult, when not 0, is given to the form that shows it modally on a click.
class Button : public NativeControl
{
public:
    explicit Button(Component* owner = nullptr) : NativeControl(owner) {}

    bool Default() const { return _default; }
    void SetDefault(bool isDefault);

    std::function<void()> OnClick;
    // Runs the click as a press of the button would.
    void Click();

    bool Reflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    const char* WindowClass() const override { return "BUTTON"; }
    DWORD WindowStyle() const override;

private:
    bool _default = false;
};

} // namespace tk
