#pragma once
#include <string>
#include <vector>

#include "toolkit/native_control.h"

namespace tk
{

// A list of text rows. The rows live here and are mirrored to a system list box once the parent's
// window exists, so the exclusion lists load and save the same with or without a window.
class ListBox : public NativeControl
{
public:
    explicit ListBox(Component* owner = nullptr) : NativeControl(owner) {}

    int Count() const { return static_cast<int>(_items.size()); }
    const std::string& Item(int index) const { return _items.at(static_cast<size_t>(index)); }
    const std::vector<std::string>& Items() const { return _items; }

    // Appends a row; returns its index.
    int Add(const std::string& text);
    // An index out of range changes nothing.
    void Delete(int index);
    void Clear();
    // The first row equal to the text without regard to case; -1 when there is none.
    int IndexOf(const std::string& text) const;

    // The selected row, -1 for none.
    int ItemIndex() const { return _itemIndex; }
    void SetItemIndex(int index);

    bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    const char* WindowClass() const override { return "LISTBOX"; }
    DWORD WindowStyle() const override
    {
        return WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    }
    DWORD WindowExStyle() const override { return WS_EX_CLIENTEDGE; }
    void HandleCreated() override;

private:
    std::vector<std::string> _items;
    int _itemIndex = -1;
};

} // namespace tk
