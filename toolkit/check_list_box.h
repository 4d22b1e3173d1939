#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/handles.h"

namespace tk
{

// Where and how one row of an owner-drawn list is to be drawn: the device context has the row's
// brush (the selection colours when selected), text colour and the list's font selected.
struct RowPaint
{
    HDC dc = nullptr;
    RECT rect{};      // the row beside its check box
    int index = 0;
    bool selected = false;
};

// A list of rows with a tick box each, drawn by its owner at a fixed row height. The rows and ticks
// live here and are mirrored to a system list box once the parent's window exists.
class CheckListBox : public Control
{
public:
    explicit CheckListBox(Component* owner = nullptr) : Control(owner) {}
    ~CheckListBox() override;

    int Count() const { return static_cast<int>(_items.size()); }
    const std::string& Item(int index) const { return _items.at(static_cast<size_t>(index)).text; }
    int Add(const std::string& text);
    void Clear();

    bool Checked(int index) const { return _items.at(static_cast<size_t>(index)).checked; }
    void SetChecked(int index, bool checked);

    int ItemIndex() const;
    void SetItemIndex(int index);

    int ItemHeight() const { return _itemHeight; }
    void SetItemHeight(int height) { _itemHeight = height; }
    // The list shows whole rows only.
    bool IntegralHeight() const { return _integralHeight; }
    void SetIntegralHeight(bool value) { _integralHeight = value; }

    // Width of the tick box column at the left of each row.
    static int CheckWidth();

    // Draws the row beside its tick box; without a handler the row's text is written.
    std::function<void(CheckListBox& sender, const RowPaint& row)> OnDrawItem;
    // A tick changed through the user.
    std::function<void(CheckListBox& sender, int index)> OnClickCheck;

    void CreateHandle() override;
    bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // Toggles a row's tick as a click on its box does.
    void ToggleCheck(int index);

private:
    struct Row
    {
        std::string text;
        bool checked = false;
    };
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void DrawRow(const DRAWITEMSTRUCT& item);
    void InvalidateRow(int index);

    std::vector<Row> _items;
    int _itemIndex = -1;
    int _itemHeight = 16;
    bool _integralHeight = true;
    WNDPROC _oldProc = nullptr;
    GdiObject<HFONT> _font;
};

} // namespace tk
