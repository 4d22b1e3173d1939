/*
 * Items and the selected index live in the object and are copied into a drop-down-list COMBOBOX
 * when its window is made. A CBN_SELCHANGE reflected from the parent reads the new selection into
 * _itemIndex and fires OnChange. The window is always kept taller than Height by the room for the
 * opened list.
 */
#include "toolkit/combo_box.h"

namespace tk
{

namespace
{

// With a 21-pixel box, the window is 21 + 8 * 16 + 2 = 151 pixels tall.
constexpr int kDropDownRows = 8;
constexpr int kRowHeight = 16;

} // namespace

int ComboBox::Add(const std::string& text)
{
    _items.push_back(text);
    if (Handle())
        SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return Count() - 1;
}

void ComboBox::SetItem(int index, const std::string& text)
{
    if (index < 0 || index >= Count())
        return;
    _items[static_cast<size_t>(index)] = text;
    if (!Handle())
        return;
    // The text is replaced by deleting and reinserting the string at the same index. Deleting the
    // selected string clears the selection, so _itemIndex is selected again.
    SendMessageA(Handle(), CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessageA(Handle(), CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(_itemIndex), 0);
}

void ComboBox::Clear()
{
    _items.clear();
    _itemIndex = -1;
    if (Handle())
        SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
}

void ComboBox::SetItemIndex(int index)
{
    _itemIndex = (index >= 0 && index < Count()) ? index : -1;
    if (Handle())
        SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(_itemIndex), 0);
}

std::string ComboBox::Text() const
{
    return _itemIndex >= 0 ? Item(_itemIndex) : std::string();
}

void ComboBox::SetBounds(int left, int top, int width, int height)
{
    NativeControl::SetBounds(left, top, width, height);
    SizeWindow();
}

bool ComboBox::Reflect(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message != WM_COMMAND || HIWORD(wParam) != CBN_SELCHANGE)
        return false;
    const LRESULT selected = SendMessageA(Handle(), CB_GETCURSEL, 0, 0);
    // CB_ERR maps to -1, meaning none.
    _itemIndex = selected == CB_ERR ? -1 : static_cast<int>(selected);
    result = 0;
    if (OnChange)
        OnChange();
    return true;
}

void ComboBox::HandleCreated()
{
    for (const std::string& text : _items)
        SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // An _itemIndex of -1 leaves nothing selected.
    SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(_itemIndex), 0);
    SizeWindow();
}

void ComboBox::SizeWindow()
{
    if (Handle())
        MoveWindow(Handle(), Left(), Top(), Width(), Height() + kDropDownRows * kRowHeight + 2, TRUE);
}

} // namespace tk
