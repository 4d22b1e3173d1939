#pragma once
#include "toolkit/graphic_control.h"

namespace tk
{

// An etched frame with its caption in the top edge. It has no window: its parent draws it beneath
// the controls that it frames, which are the parent's children like the box itself.
class GroupBox : public GraphicControl
{
public:
    explicit GroupBox(Component* owner = nullptr) : GraphicControl(owner) {}

    void Paint(Canvas& canvas) override;
};

} // namespace tk
