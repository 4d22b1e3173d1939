#pragma once
#include <functional>

#include "toolkit/native_control.h"

namespace tk
{

// Up-down arrows with a position of their own (not bound to an edit).
class UpDown : public NativeControl
{
public:
    explicit UpDown(Component* owner = nullptr) : NativeControl(owner) {}

    int Min() const { return _min; }
    int Max() const { return _max; }
    int Increment() const { return _increment; }
    int Position() const { return _position; }
    bool Wrap() const { return _wrap; }
    void SetRange(int min, int max);
    void SetIncrement(int increment) { _increment = increment; }
    void SetPosition(int position);
    void SetWrap(bool wrap) { _wrap = wrap; }

    // After a click moved the position; up: the upper arrow.
    std::function<void(bool up)> OnClick;
    // Moves the position by one increment, as a click on an arrow does.
    void Click(bool up);

    bool Reflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    const char* WindowClass() const override;
    DWORD WindowStyle() const override;
    void HandleCreated() override;

private:
    int _min = 0;
    int _max = 100;
    int _increment = 1;
    int _position = 0;
    bool _wrap = false;
};

} // namespace tk
