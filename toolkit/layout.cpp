#include "toolkit/layout.h"

#include <map>
#include <stdexcept>

#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/list_view.h"
#include "toolkit/radio_button.h"
#include "toolkit/tab_control.h"
#include "toolkit/timer.h"
#include "toolkit/track_bar.h"
#include "toolkit/up_down.h"

namespace tk
{

namespace
{

template <class T>
Component* Make(Component& owner, const LayoutEntry&)
{
    return new T(&owner);
}

Component* MakeListView(Component& owner, const LayoutEntry& entry)
{
    auto* view = new ListView(&owner);
    if (entry.listView)
        view->Setup(*entry.listView);
    return view;
}

std::map<std::string, LayoutFactory>& Kinds()
{
    static std::map<std::string, LayoutFactory> kinds = {
        {"TButton", &Make<Button>},
        {"TCheckBox", &Make<CheckBox>},
        {"TRadioButton", &Make<RadioButton>},
        {"TEdit", &Make<Edit>},
        {"TUpDown", &Make<UpDown>},
        {"TTrackBar", &Make<TrackBar>},
        {"TPageControl", &Make<TabControl>},
        {"TTabSheet", &Make<TabSheet>},
        {"TLabel", &Make<Label>},
        {"TListView", &MakeListView},
        {"TListBox", &Make<ListBox>},
        {"TTimer", &Make<Timer>},
    };
    return kinds;
}

// The fields that only some kinds have.
void ApplyKindFields(Component& component, const LayoutEntry& e)
{
    if (auto* check = dynamic_cast<CheckBox*>(&component))
        check->SetChecked(e.checked);
    else if (auto* radio = dynamic_cast<RadioButton*>(&component))
        radio->SetChecked(e.checked);
    else if (auto* upDown = dynamic_cast<UpDown*>(&component))
    {
        upDown->SetRange(e.min, e.max);
        upDown->SetIncrement(e.increment);
        upDown->SetPosition(e.position);
    }
    else if (auto* track = dynamic_cast<TrackBar*>(&component))
    {
        track->SetRange(e.min, e.max);
        track->SetPosition(e.position);
    }
    else if (auto* timer = dynamic_cast<Timer*>(&component))
    {
        timer->SetInterval(e.interval);
        timer->SetEnabled(e.enabled);
    }
}

} // namespace

void RegisterLayoutKind(const std::string& kind, LayoutFactory factory)
{
    Kinds()[kind] = std::move(factory);
}

bool LayoutKindKnown(const std::string& kind)
{
    return Kinds().count(kind) != 0;
}

bool BuildLayout(Control& window, std::span<const LayoutEntry> entries)
{
    for (const LayoutEntry& e : entries)
    {
        auto kind = Kinds().find(e.kind);
        if (kind == Kinds().end())
            return false;
        Control* parent = &window;
        if (e.parent && *e.parent)
        {
            parent = dynamic_cast<Control*>(window.FindComponent(e.parent));
            if (!parent)
                return false;
        }
        Component* component = kind->second(window, e);
        if (!component)
            return false;
        component->Name = e.name;
        component->Tag = e.tag;
        if (auto* control = dynamic_cast<Control*>(component))
        {
            control->SetBounds(e.left, e.top, e.width, e.height);
            control->SetCaption(e.caption ? e.caption : "");
            control->SetVisible(e.visible);
            control->SetEnabled(e.enabled);
            if (e.font)
                control->SetFont(*e.font);
            control->SetParent(parent);
        }
        ApplyKindFields(*component, e);
    }
    return true;
}

void ThrowMissing(const std::string& name)
{
    throw std::logic_error("layout has no component " + name);
}

} // namespace tk
