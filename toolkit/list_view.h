#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "toolkit/image_list.h"
#include "toolkit/label.h"
#include "toolkit/native_control.h"

namespace tk
{

class ListView;

enum class ViewStyle
{
    Icon,
    SmallIcon,
    List,
    Report
};

// A width that fits the column to its caption.
inline constexpr int kColumnHeaderWidth = -2;

// A column of a report view. The first column is always left-aligned: the system does not align it.
struct ListColumn
{
    std::string caption;
    int width = 50;
    Alignment alignment = Alignment::Left;
};

// What a window layout sets on a list view beyond the common fields.
struct ListViewSetup
{
    ViewStyle style = ViewStyle::Icon;
    std::span<const ListColumn> columns{};
    bool ownerData = false;
    bool hideSelection = true;
};

// One item of an item-mode list view: a caption (it may hold a line feed, which an icon view shows as a
// second line), the texts of the further columns and an image index.
class ListItem
{
public:
    const std::string& Caption() const { return _caption; }
    void SetCaption(const std::string& text);
    int ImageIndex() const { return _imageIndex; }
    void SetImageIndex(int index);
    const std::vector<std::string>& SubItems() const { return _subItems; }
    // The text of further column column + 1; missing columns between are added empty.
    void SetSubItem(int column, const std::string& text);
    int Index() const { return _index; }

private:
    friend class ListView;
    ListView* _view = nullptr;
    int _index = 0;
    std::string _caption;
    std::vector<std::string> _subItems;
    int _imageIndex = -1;
};

// One row as the view shows it. In owner-data mode OnData fills it each time the view needs it.
struct ListRow
{
    int index = 0;
    std::string caption;
    std::vector<std::string> subItems;
    int imageIndex = -1;
};

// How one row is drawn; OnRowStyle chooses it per row.
struct RowStyle
{
    // The view writes the caption alone, bold, at the row's left + 4 and top + 2: no image, no further
    // columns, no selection colour.
    bool heading = false;
    bool bold = false;
    COLORREF textColor = CLR_INVALID; // CLR_INVALID: the usual colour
};

// A list view in icon, small-icon, list or report style. Item mode keeps ListItem objects (stable
// addresses); owner-data mode keeps only a count and asks OnData for each row it shows. Columns, images,
// selection, focus and the top row live here and are mirrored to a system list view once the parent's
// window exists; without a window the same calls work on the state alone, with a fixed geometry.
class ListView : public NativeControl
{
public:
    explicit ListView(Component* owner = nullptr) : NativeControl(owner) {}
    ~ListView() override;

    ViewStyle Style() const { return _style; }
    void SetStyle(ViewStyle style);
    // Owner data cannot be switched on a live system list view: the window is made anew.
    bool OwnerData() const { return _ownerData; }
    void SetOwnerData(bool ownerData);
    // False keeps the selection visible while the view has no focus.
    bool HideSelection() const { return _hideSelection; }
    void SetHideSelection(bool hide);
    // The grid of an icon view, which also bounds how wide a caption line may be; 0, 0: the system's.
    SIZE IconSpacing() const { return _iconSpacing; }
    void SetIconSpacing(int width, int height);
    // Style, columns, owner data and selection display at once.
    void Setup(const ListViewSetup& setup);

    int ColumnCount() const { return static_cast<int>(_columns.size()); }
    const ListColumn& Column(int index) const { return _columns.at(static_cast<size_t>(index)); }
    int AddColumn(const ListColumn& column);
    void ClearColumns();
    void SetColumnCaption(int index, const std::string& caption);
    // The width on the screen when there is a window (the user may have dragged it), else as set.
    int ColumnWidth(int index) const;
    void SetColumnWidth(int index, int width);

    // 16 x 16 pictures for report, list and small-icon style; 32 x 32 for icon style. The system lists
    // are made from the pictures when set (and when the window is made): set again after adding pictures.
    ImageList* SmallImages() const { return _smallImages; }
    void SetSmallImages(ImageList* images);
    ImageList* LargeImages() const { return _largeImages; }
    void SetLargeImages(ImageList* images);

    ListItem& AddItem(const std::string& caption, int imageIndex);
    void Clear();
    int ItemCount() const { return static_cast<int>(_items.size()); }
    ListItem& Item(int index) { return *_items.at(static_cast<size_t>(index)); }
    const ListItem& Item(int index) const { return *_items.at(static_cast<size_t>(index)); }

    int OwnerDataCount() const { return _ownerDataCount; }
    void SetOwnerDataCount(int count);

    // Rows on show: the owner-data count in owner-data mode, else the items.
    int RowCount() const { return _ownerData ? _ownerDataCount : ItemCount(); }
    // A row as the view shows it; an empty row for an index out of range.
    ListRow Row(int index) const;

    // The selected row and the focused row, -1 for none; setting them tells OnChange and OnSelectItem
    // as a click would. An index out of range means none.
    int Selected() const { return _selected; }
    void SetSelected(int index);
    int Focused() const { return _focused; }
    void SetFocused(int index);
    // The first row in view; setting it scrolls as far as the view can.
    int TopIndex() const;
    void SetTopIndex(int index);
    // Whole rows the view shows at once in report style.
    int VisibleRowCount() const;

    // The row's bounds in the view's client coordinates; empty for an index out of range.
    RECT ItemRect(int index) const;
    // The row at a client point (on its image or its first column's text), -1 for none.
    int HitTest(int x, int y) const;

    // Repaints one row or the whole view (after their data changed outside the view).
    void RedrawRow(int index);
    void Repaint();

    // Written bold in the middle of the view, instead of its usual drawing, while it has no rows.
    const std::string& EmptyText() const { return _emptyText; }
    void SetEmptyText(const std::string& text);
    bool EmptyTextShown() const { return RowCount() == 0 && !_emptyText.empty(); }
    // Where the empty text starts: centred across, its top at the middle; integer halves as the screen
    // has them.
    static POINT EmptyTextOrigin(const RECT& client, int textWidth);

    // The press of any mouse button, as the user gives it; without a window tests call it directly.
    void MouseDown(MouseButton button, int x, int y);
    // A key press; without a window the arrows, Home, End and the page keys move the selection.
    void KeyDown(WPARAM key);

    // Fills a row on request (owner data).
    std::function<void(const ListView& sender, ListRow& row)> OnData;
    // Chooses how a row is drawn.
    std::function<void(ListView& sender, int index, RowStyle& style)> OnRowStyle;
    // Any mouse button pressed, after the view handled it (client coordinates).
    std::function<void(ListView& sender, MouseButton button, int x, int y)> OnMouseDown;
    // A row's selection, focus, caption or image changed.
    std::function<void(ListView& sender, int index)> OnChange;
    // A row was selected or deselected.
    std::function<void(ListView& sender, int index, bool selected)> OnSelectItem;
    // Sees a key first; true takes it, so the view does not move.
    std::function<bool(ListView& sender, WPARAM key)> OnKeyDown;

    bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    const char* WindowClass() const override;
    DWORD WindowStyle() const override;
    DWORD WindowExStyle() const override { return WS_EX_CLIENTEDGE; }
    void HandleCreated() override;
    void FontChanged() override;
    void Notification(Component* removed) override;

private:
    friend class ListItem;
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void ItemChanged(ListItem& item);
    void MirrorItem(const ListItem& item);
    void MirrorColumn(int index, bool insert);
    void MirrorImages();
    void MirrorState(int index);
    void ApplyStyle();
    void RecreateHandle();
    void DetachWindow();
    // Moves the selection (and focus) to a row, as the user does; fires the events.
    void ChangeSelection(int index);
    void ChangeFocus(int index);
    void TellChange(int index);
    bool ItemChangedNotify(const void* notify);
    LRESULT CustomDraw(void* draw);
    void DrawEmptyText(HDC dc);
    void DrawHeading(HDC dc, int index, const RowStyle& style);
    HFONT BoldFont();
    int RowHeight() const;
    int HeaderHeight() const;

    ViewStyle _style = ViewStyle::Icon;
    bool _ownerData = false;
    bool _hideSelection = true;
    std::vector<ListColumn> _columns;
    std::vector<std::unique_ptr<ListItem>> _items;
    int _ownerDataCount = 0;
    int _selected = -1;
    int _focused = -1;
    int _topIndex = 0;
    std::string _emptyText;
    SIZE _iconSpacing{0, 0};
    ImageList* _smallImages = nullptr;
    ImageList* _largeImages = nullptr;
    SystemImageList _smallList;
    SystemImageList _largeList;
    GdiObject<HFONT> _boldFont;
    WNDPROC _oldProc = nullptr;
    // Set while this object sends state to its window: the notifications that come back are its own.
    bool _mirroring = false;
};

} // namespace tk
