/*
 * Keeps the rows and the selection in a vector and an index, mirroring each change to the system
 * list box when its window exists. Once the window is created, all rows are replayed into it. User
 * selections come back through Reflect, and each mutation calls Changed.
 */
#include "toolkit/list_box.h"

namespace tk
{

namespace
{

std::string Upper(const std::string& text)
{
    std::string result = text;
    // CharUpperBuffA uppercases in place, and an empty string skips the call.
    if (!result.empty())
        CharUpperBuffA(result.data(), static_cast<DWORD>(result.size()));
    return result;
}

} // namespace

int ListBox::Add(const std::string& text)
{
    _items.push_back(text);
    if (Handle())
        SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Changed();
    return Count() - 1;
}

void ListBox::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    _items.erase(_items.begin() + index);
    // Keeps the selection on the same row: deleting that row clears it, and deleting an earlier
    // row shifts it down by one.
    if (_itemIndex == index)
        _itemIndex = -1;
    else if (_itemIndex > index)
        --_itemIndex;
    if (Handle())
        SendMessageA(Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    Changed();
}

void ListBox::Clear()
{
    _items.clear();
    _itemIndex = -1;
    if (Handle())
        SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
    Changed();
}

int ListBox::IndexOf(const std::string& text) const
{
    const std::string wanted = Upper(text);
    for (size_t i = 0; i < _items.size(); ++i)
    {
        // The length check skips the uppercase copy for rows that cannot match.
        if (_items[i].size() == text.size() && Upper(_items[i]) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

void ListBox::SetItemIndex(int index)
{
    // Any out-of-range index, -1 included, clears the selection, and LB_SETCURSEL with -1 clears
    // the window's selection too.
    _itemIndex = (index >= 0 && index < Count()) ? index : -1;
    if (Handle())
        SendMessageA(Handle(), LB_SETCURSEL, static_cast<WPARAM>(_itemIndex), 0);
    Changed();
}

bool ListBox::Reflect(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message != WM_COMMAND || HIWORD(wParam) != LBN_SELCHANGE)
        return false;
    const LRESULT selected = SendMessageA(Handle(), LB_GETCURSEL, 0, 0);
    _itemIndex = selected == LB_ERR ? -1 : static_cast<int>(selected);
    result = 0;
    return true;
}

void ListBox::HandleCreated()
{
    for (const std::string& text : _items)
        SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (_itemIndex >= 0)
        SendMessageA(Handle(), LB_SETCURSEL, static_cast<WPARAM>(_itemIndex), 0);
}

} // namespace tk
