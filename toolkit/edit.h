#pragma once
#include <functional>
#include <string>

#include "toolkit/native_control.h"

namespace tk
{

// A one-line edit. Its text is the control's Caption, kept in step with what the user types.
class Edit : public NativeControl
{
public:
    explicit Edit(Component* owner = nullptr) : NativeControl(owner) {}

    const std::string& Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }

    std::function<void()> OnChange;

    bool Reflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    const char* WindowClass() const override { return "EDIT"; }
    DWORD WindowStyle() const override { return WS_TABSTOP | ES_AUTOHSCROLL; }
    DWORD WindowExStyle() const override { return WS_EX_CLIENTEDGE; }

private:
    bool _reading = false;
};

} // namespace tk
