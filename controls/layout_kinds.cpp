/*
 * Registers a factory for each custom control class with the layout builder, keyed by the class
 * name the layouts use; each factory creates the control with the given component as its owner.
 * Only the check box's factory reads the layout entry.
 */
#include "controls/layout_kinds.h"

#include "controls/captioned_controls.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_check_box.h"
#include "controls/zelmar_drives.h"
#include "controls/zelmar_notebook.h"
#include "toolkit/layout.h"

namespace
{

// The entry is ignored: the control starts with its constructor's defaults, and the layout builder
// sets the rest.
template <class T>
tk::Component* Make(tk::Component& owner, const tk::LayoutEntry&)
{
    return new T(&owner);
}

tk::Component* MakeCheckBox(tk::Component& owner, const tk::LayoutEntry& entry)
{
    auto* box = new TZelmarCheckBox(&owner);
    box->Setchecked(entry.checked);
    return box;
}

} // namespace

void RegisterControlLayoutKinds()
{
    tk::RegisterLayoutKind("TZelmarButton", &Make<TZelmarButton>);
    tk::RegisterLayoutKind("TZelmarCheckBox", &MakeCheckBox);
    tk::RegisterLayoutKind("TZelmarNotebook", &Make<TZelmarNotebook>);
    tk::RegisterLayoutKind("TZelmarDrives", &Make<TZelmarDrives>);
    tk::RegisterLayoutKind("TZButton", &Make<TZButton>);
    tk::RegisterLayoutKind("TZCheckBox", &Make<TZCheckBox>);
    tk::RegisterLayoutKind("TZelmarLabel", &Make<TZelmarLabel>);
}
