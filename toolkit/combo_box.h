#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/native_control.h"

namespace tk
{

// A drop-down list: the user picks one of the items and cannot type. Height is that of the closed
// box; the list opens below it, eight rows high.
class ComboBox : public NativeControl
{
public:
    explicit ComboBox(Component* owner = nullptr) : NativeControl(owner) {}

    int Count() const { return static_cast<int>(_items.size()); }
    const std::string& Item(int index) const { return _items.at(static_cast<size_t>(index)); }
    const std::vector<std::string>& Items() const { return _items; }
    // Appends an item; returns its index.
    int Add(const std::string& text);
    // Replaces an item's text; the selected position stays. An index out of range changes nothing.
    void SetItem(int index, const std::string& text);
    void Clear();

    // The selected item, -1 for none; an index out of range selects none. Setting it from code does
    // not fire OnChange.
    int ItemIndex() const { return _itemIndex; }
    void SetItemIndex(int index);
    // The selected item's text, empty for none.
    std::string Text() const;

    // The user picked an item.
    std::function<void()> OnChange;

    void SetBounds(int left, int top, int width, int height) override;
    bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    const char* WindowClass() const override { return "COMBOBOX"; }
    DWORD WindowStyle() const override { return WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST; }
    void HandleCreated() override;

private:
    // The window's height includes the opened list.
    void SizeWindow();

    std::vector<std::string> _items;
    int _itemIndex = -1;
};

} // namespace tk
