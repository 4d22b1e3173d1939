#pragma once
#include <functional>
#include <span>
#include <string>

#include "toolkit/control.h"
#include "toolkit/label.h"

namespace tk
{

struct ListViewSetup;

// One component of a window layout. The tables list a window's components in creation order, which is
// also the order in which their owner lists them (and in which captions are translated).
struct LayoutEntry
{
    const char* kind;            // the class as the layouts name it: "TButton", "TTabSheet", "TTimer"...
    const char* name;
    const char* parent = "";     // name of the parent control; empty: the window itself
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const char* caption = "";    // as the layout has it (German); a non-zero tag replaces it at start-up
    int tag = 0;
    bool visible = true;
    bool enabled = true;
    const Font* font = nullptr;  // null: the parent's font
    // What some kinds need beyond that.
    bool checked = false;        // check box, radio button
    int min = 0;                 // up-down, track bar
    int max = 0;
    int position = 0;
    int increment = 1;
    unsigned interval = 0;       // timer, milliseconds
    // progress bar: min, max, position, and increment as its step
    const char* items = "";      // combo box: the items, each ended by "\n"
    int itemIndex = -1;          // combo box
    const char* picture = "";    // image: resource name of the program's picture; empty: none
    bool stretch = false;        // image
    bool transparent = false;    // image, label
    Alignment alignment = Alignment::Left; // label
    bool wordWrap = false;       // label
    bool autoSize = false;       // label: fits its text, keeping the edge it is aligned to
    // open-file dialog: its title is the caption, checked starts the read-only box checked
    const char* filter = "";     // open-file dialog: "description|pattern|" pairs
    bool multiSelect = false;    // open-file dialog
    const ListViewSetup* listView = nullptr; // list view: style, columns, owner data; null: an icon view
};

// Makes one component of a kind, owned by owner; the builder sets the common fields afterwards.
using LayoutFactory = std::function<Component*(Component& owner, const LayoutEntry& entry)>;

// Adds a kind to those the builder knows; the toolkit's own kinds are known from the start. A later
// registration of the same kind replaces the earlier one.
void RegisterLayoutKind(const std::string& kind, LayoutFactory factory);
bool LayoutKindKnown(const std::string& kind);

// Creates every component of the table in order, owned by window and placed on its parent, with name,
// tag, geometry, caption, visibility, enabled state, font and the kind's own fields. A component whose
// parent is a control whose window exists gets its window at once. A parent is looked up among what
// window owns and what that owns in turn (a notebook owns its pages). A notebook page ("TPage", whose
// parent is the notebook) takes its size and visibility from the notebook.
// False (and nothing more built) at the first entry of an unknown kind or with an unknown parent.
[[nodiscard]] bool BuildLayout(Control& window, std::span<const LayoutEntry> entries);

[[noreturn]] void ThrowMissing(const std::string& name);

// The component of that name and class that window owns; throws std::logic_error when there is none,
// since a layout and the code that uses it disagreeing is a fault in the program.
template <class T>
T& Find(const Component& window, const std::string& name)
{
    T* found = dynamic_cast<T*>(window.FindComponent(name));
    if (!found)
        ThrowMissing(name);
    return *found;
}

} // namespace tk
