/*
 * Builds a window's components from a table of layout entries, through a registry of factories
 * keyed by the layout's class names. Each factory creates its component with the window as owner,
 * and the component then gets its name and tag. Unless it is a notebook page, it next gets
 * geometry, caption, visibility, enabled state, font and parent, and kind-specific fields come
 * last. Parents and notebooks are found by searching what the window owns, a few ownership levels
 * down.
 */
#include "toolkit/layout.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "toolkit/bitmap.h"
#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/group_box.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/list_view.h"
#include "toolkit/notebook.h"
#include "toolkit/open_dialog.h"
#include "toolkit/progress_bar.h"
#include "toolkit/radio_button.h"
#include "toolkit/tab_control.h"
#include "toolkit/timer.h"
#include "toolkit/track_bar.h"
#include "toolkit/up_down.h"

namespace tk
{

namespace
{

// Owned components are searched this many levels down.
constexpr int kOwnerDepth = 3;

// Default factory: a new T owned by owner, with the entry's fields applied later by the builder.
template <class T>
Component* Make(Component& owner, const LayoutEntry&)
{
    return new T(&owner);
}

// Depth-first with the first match winning: the root's own FindComponent first, then each owned
// component's subtree with one level less. Depth 3 reaches the FindComponent of components three
// ownership levels below root.
Component* FindOwned(const Component& root, const std::string& name, int depth = kOwnerDepth)
{
    if (Component* found = root.FindComponent(name))
        return found;
    if (depth <= 0)
        return nullptr;
    for (Component* child : root.Components())
    {
        if (Component* found = FindOwned(*child, name, depth - 1))
            return found;
    }
    return nullptr;
}

Component* MakePage(Component& owner, const LayoutEntry& e)
{
    // A page's parent names its notebook. A missing parent, or one that is not a Notebook, yields
    // null, which makes BuildLayout fail.
    auto* notebook = dynamic_cast<Notebook*>(FindOwned(owner, e.parent ? e.parent : ""));
    return notebook ? &notebook->AddPage(e.name) : nullptr;
}

// Splits on '\n' and keeps a trailing piece without a newline. Empty lines between newlines stay
// as empty items, so "a\n\nb" gives a, empty, b.
std::vector<std::string> Lines(const char* text)
{
    std::vector<std::string> lines;
    std::string line;
    for (const char* c = text ? text : ""; *c; ++c)
    {
        if (*c == '\n')
        {
            lines.push_back(line);
            line.clear();
        }
        else
        {
            line += *c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

Component* MakeListView(Component& owner, const LayoutEntry& entry)
{
    auto* view = new ListView(&owner);
    if (entry.listView)
        view->Setup(*entry.listView);
    return view;
}

// A function-local static, so the table exists before any RegisterLayoutKind call whatever the
// order of static initialisation. TBitBtn shares Button, and TPageControl maps to TabControl.
std::map<std::string, LayoutFactory>& Kinds()
{
    static std::map<std::string, LayoutFactory> kinds = {
        {"TButton", &Make<Button>},
        {"TBitBtn", &Make<Button>},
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
        {"TImage", &Make<Image>},
        {"TProgressBar", &Make<ProgressBar>},
        {"TComboBox", &Make<ComboBox>},
        {"TGroupBox", &Make<GroupBox>},
        {"TNotebook", &Make<Notebook>},
        {"TPage", &MakePage},
        {"TOpenDialog", &Make<OpenDialog>},
    };
    return kinds;
}

// The fields that only some kinds have.
void ApplyKindFields(Component& component, const LayoutEntry& e)
{
    // Only the first matching class gets its fields, so the order of these casts matters where one
    // class derives from another.
    if (auto* check = dynamic_cast<CheckBox*>(&component))
        check->SetChecked(e.checked);
    else if (auto* radio = dynamic_cast<RadioButton*>(&component))
        radio->SetChecked(e.checked);
    else if (auto* upDown = dynamic_cast<UpDown*>(&component))
    {
        // The range is set before the position, so the position is set against the entry's range.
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
    else if (auto* progress = dynamic_cast<ProgressBar*>(&component))
    {
        progress->SetMin(e.min);
        progress->SetMax(e.max);
        progress->SetPosition(e.position);
        progress->SetStep(e.increment);
    }
    else if (auto* combo = dynamic_cast<ComboBox*>(&component))
    {
        for (const std::string& item : Lines(e.items))
            combo->Add(item);
        combo->SetItemIndex(e.itemIndex);
    }
    else if (auto* image = dynamic_cast<Image*>(&component))
    {
        // A null or empty picture name leaves the bitmap untouched. Resources come from the
        // executable's module.
        if (e.picture && *e.picture)
            image->Picture().LoadFromResource(GetModuleHandleA(nullptr), e.picture);
        image->SetStretch(e.stretch);
        image->SetTransparent(e.transparent);
    }
    else if (auto* label = dynamic_cast<Label*>(&component))
    {
        label->SetTransparent(e.transparent);
        label->SetAlignment(e.alignment);
        label->SetWordWrap(e.wordWrap);
        label->SetAutoSize(e.autoSize);
    }
    else if (auto* open = dynamic_cast<OpenDialog*>(&component))
    {
        // Null strings become empty, and checked doubles as the read-only box state.
        open->Title = e.caption ? e.caption : "";
        open->Filter = e.filter ? e.filter : "";
        open->AllowMultiSelect = e.multiSelect;
        open->ReadOnlyChecked = e.checked;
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
        // An unknown kind stops the build, and components made by earlier entries stay in place.
        auto kind = Kinds().find(e.kind);
        if (kind == Kinds().end())
            return false;
        Control* parent = &window;
        if (e.parent && *e.parent)
        {
            // A named parent must be a Control found among what the window owns, up to the search
            // depth.
            parent = dynamic_cast<Control*>(FindOwned(window, e.parent));
            if (!parent)
                return false;
        }
        Component* component = kind->second(window, e);
        if (!component)
            return false;
        // Name and tag apply to every component, including ones that are not controls.
        component->Name = e.name;
        component->Tag = e.tag;
        // A page keeps what its notebook gave it: the notebook's size, and only the first page shown.
        auto* control = dynamic_cast<Control*>(component);
        if (control && !dynamic_cast<NotebookPage*>(component))
        {
            control->SetBounds(e.left, e.top, e.width, e.height);
            control->SetCaption(e.caption ? e.caption : "");
            control->SetVisible(e.visible);
            control->SetEnabled(e.enabled);
            if (e.font)
                control->SetFont(*e.font);
            // The parent is set last, after bounds, caption and font, so a window created on
            // parenting starts with those values.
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
