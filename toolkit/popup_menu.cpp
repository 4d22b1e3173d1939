/*
 * Builds a menu of captioned items, shows it either through a process-wide test hook or as a
 * system popup menu, and runs the chosen item's handler. Graphic controls that refer to the menu
 * register through AddUser and RemoveUser, and the destructor tells each registered one that the
 * menu is going.
 */
#include "toolkit/popup_menu.h"

#include <algorithm>

#include "toolkit/graphic_control.h"
#include "toolkit/handles.h"

namespace tk
{

namespace
{

// A function-local static, so the hook exists from its first use and is shared by every menu.
std::function<int(PopupMenu&, POINT)>& PopupHook()
{
    static std::function<int(PopupMenu&, POINT)> hook;
    return hook;
}

} // namespace

PopupMenu::~PopupMenu()
{
    // Copied: each user removes itself while it is told.
    const std::vector<GraphicControl*> users = _users;
    for (GraphicControl* user : users)
        user->MenuDestroyed(this);
}

void PopupMenu::Add(const std::string& caption, NotifyEvent onClick)
{
    _items.push_back(Item{caption, std::move(onClick)});
}

int PopupMenu::Popup(POINT screenPoint, HWND owner)
{
    int chosen = -1;
    if (PopupHook())
    {
        chosen = PopupHook()(*this, screenPoint);
    }
    else
    {
        const MenuHandle menu(CreatePopupMenu());
        if (!menu.IsOpen())
            return -1;
        // Command ids are the item index plus one because TrackPopupMenu with TPM_RETURNCMD
        // returns 0 when nothing was chosen; that 0 becomes -1 below and fails the range check.
        for (size_t i = 0; i < _items.size(); ++i)
            AppendMenuA(menu.Get(), MF_STRING, static_cast<UINT_PTR>(i + 1), _items[i].Caption.c_str());
        const int command = static_cast<int>(TrackPopupMenu(
            menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, screenPoint.x, screenPoint.y, 0, owner, nullptr));
        chosen = command - 1;
    }
    if (chosen < 0 || chosen >= static_cast<int>(_items.size()))
        return -1;
    if (_items[static_cast<size_t>(chosen)].OnClick)
        _items[static_cast<size_t>(chosen)].OnClick(*this);
    return chosen;
}

void PopupMenu::SetPopupHook(std::function<int(PopupMenu&, POINT)> hook)
{
    PopupHook() = std::move(hook);
}

void PopupMenu::AddUser(GraphicControl* control)
{
    _users.push_back(control);
}

void PopupMenu::RemoveUser(GraphicControl* control)
{
    // One reference at a time: a control may hold the same menu in two roles.
    auto it = std::find(_users.begin(), _users.end(), control);
    if (it != _users.end())
        _users.erase(it);
}

} // namespace tk
