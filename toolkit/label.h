#pragma once
#include "toolkit/control.h"

namespace tk
{

// A text on its parent. The engines write their phase and item texts here; whoever shows the label
// (a window, or nobody in a test) reads Caption().
class Label : public Control
{
public:
    explicit Label(Component* owner = nullptr) : Control(owner) {}
};

} // namespace tk
