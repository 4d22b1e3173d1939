#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace tk
{

class GraphicControl;

// A context or drop-down menu of plain items. Controls that refer to it hear of its destruction.
class PopupMenu : public Component
{
public:
    explicit PopupMenu(Component* owner = nullptr) : Component(owner) {}
    ~PopupMenu() override;

    struct Item
    {
        std::string Caption;
        NotifyEvent OnClick;
    };
    void Add(const std::string& caption, NotifyEvent onClick = nullptr);
    const std::vector<Item>& Items() const { return _items; }

    // Shows the menu with its top-left corner at a screen point, waits until it closes and runs the
    // chosen item. Returns the chosen index, or -1.
    int Popup(POINT screenPoint, HWND owner);

    // Tests answer menus here instead of the user: the hook gets the menu and the point and returns
    // the chosen index (-1 for none). An empty hook shows real menus.
    static void SetPopupHook(std::function<int(PopupMenu& menu, POINT screenPoint)> hook);

private:
    friend class GraphicControl;
    void AddUser(GraphicControl* control);
    void RemoveUser(GraphicControl* control);

    std::vector<Item> _items;
    std::vector<GraphicControl*> _users;
};

} // namespace tk
