#pragma once
#include <functional>

#include "toolkit/native_control.h"

namespace tk
{

// A horizontal track bar with a tick per step.
class TrackBar : public NativeControl
{
public:
    explicit TrackBar(Component* owner = nullptr) : NativeControl(owner) {}

    int Min() const { return _min; }
    int Max() const { return _max; }
    int Position() const { return _position; }
    void SetRange(int min, int max);
    // Kept within the range, as the control keeps it.
    void SetPosition(int position);

    std::function<void()> OnChange;

    bool Reflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    const char* WindowClass() const override;
    DWORD WindowStyle() const override;
    void HandleCreated() override;

private:
    int _min = 0;
    int _max = 10;
    int _position = 0;
};

} // namespace tk
