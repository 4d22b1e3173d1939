#pragma once
#include "toolkit/native_control.h"

namespace tk
{

// A horizontal progress bar. The position is kept within the range, as the system's bar keeps it, so
// code that drives the bar reads the same values with or without a window.
class ProgressBar : public NativeControl
{
public:
    explicit ProgressBar(Component* owner = nullptr) : NativeControl(owner) {}

    int Min() const { return _min; }
    int Max() const { return _max; }
    int Position() const { return _position; }
    int Step() const { return _step; }
    // A minimum above the maximum lifts the maximum to it (and the reverse); the position follows.
    void SetMin(int min);
    void SetMax(int max);
    void SetPosition(int position);
    void SetStep(int step) { _step = step; }
    // Advances the position by Step, held at the maximum.
    void StepIt();

protected:
    const char* WindowClass() const override;
    DWORD WindowStyle() const override { return 0; }
    DWORD WindowExStyle() const override { return WS_EX_CLIENTEDGE; }
    void HandleCreated() override;

private:
    void MirrorRange();

    int _min = 0;
    int _max = 100;
    int _position = 0;
    int _step = 10;
};

} // namespace tk
