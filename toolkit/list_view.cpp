/*
 * Keeps a list view's columns, items, selection, focus, top row and images as its own state and
 * mirrors them into a system list view window when one exists; without a window the same calls
 * work from fixed geometry constants. Item mode holds ListItem objects whose setters call back
 * into ItemChanged, while owner-data mode holds only a count and fills each row through Row and
 * OnData. Every state change the object sends to its own window sets _mirroring, so
 * ItemChangedNotify ignores the LVN_ITEMCHANGED echoes and reacts only to changes the user makes.
 * HandleCreated replays all state onto a new window and then subclasses it with SubclassProc,
 * which routes key and mouse presses to the handlers. DetachWindow undoes the subclass and the
 * image lists before the object goes.
 */
#include "toolkit/list_view.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace tk
{

namespace
{

// Geometry of a view without a window, close to what the system shows with the default font.
constexpr int kHeadlessHeaderHeight = 17;
// RowHeight falls back to this when there is no window or no row rectangle, and it is also the
// minimum height beside the small images.
constexpr int kHeadlessRowHeight = 17;
// ItemRect uses these icon-style cells without a window whenever the matching IconSpacing value is
// 0.
constexpr int kHeadlessIconCellWidth = 76;
constexpr int kHeadlessIconCellHeight = 70;

// Maps an alignment to its column format flag; any value other than Right or Center gives left
// alignment.
int ColumnFormat(Alignment alignment)
{
    switch (alignment)
    {
    case Alignment::Right:
        return LVCFMT_RIGHT;
    case Alignment::Center:
        return LVCFMT_CENTER;
    default:
        return LVCFMT_LEFT;
    }
}

// Icon, and any value not listed, gives LVS_ICON. Every result lies inside LVS_TYPEMASK, which
// lets ApplyStyle swap it on a live window.
DWORD ViewStyleBits(ViewStyle style)
{
    switch (style)
    {
    case ViewStyle::SmallIcon:
        return LVS_SMALLICON;
    case ViewStyle::List:
        return LVS_LIST;
    case ViewStyle::Report:
        return LVS_REPORT;
    default:
        return LVS_ICON;
    }
}

// Half-open range check: with count 0 no index passes, and -1 (the "none" value used throughout)
// never passes.
bool ValidIndex(int index, int count)
{
    return index >= 0 && index < count;
}

// The button of a press or double click; false for any other message.
bool PressedButton(UINT message, MouseButton& button)
{
    struct Press
    {
        UINT down;
        UINT doubleClick;
        MouseButton button;
    };
    // A double click counts as a press here, so SubclassProc reports OnMouseDown for the second
    // click of a double click as well.
    static const Press kPresses[] = {
        {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, MouseButton::Left},
        {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, MouseButton::Right},
        {WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, MouseButton::Middle},
    };
    for (const Press& p : kPresses)
    {
        if (message == p.down || message == p.doubleClick)
        {
            button = p.button;
            return true;
        }
    }
    return false;
}

// The system's procedure of every list view window: a window whose object has let go of it (its parent
// is destroying it) still needs it to free what it holds.
WNDPROC gSystemProc = nullptr;

} // namespace

// ---- ListItem -------------------------------------------------------------------------------------------

void ListItem::SetCaption(const std::string& text)
{
    // Only items made by AddItem have _view set; the view then mirrors the change to its window
    // and fires OnChange for the row.
    _caption = text;
    if (_view)
        _view->ItemChanged(*this);
}

void ListItem::SetImageIndex(int index)
{
    _imageIndex = index;
    if (_view)
        _view->ItemChanged(*this);
}

void ListItem::SetSubItem(int column, const std::string& text)
{
    // A negative column is ignored, with no notification.
    if (column < 0)
        return;
    // Grows the list so the column exists; for example, column 2 on an empty list gives three
    // entries, the first two empty. Entry 0 is shown in the window's column 1 (see MirrorItem).
    if (static_cast<size_t>(column) >= _subItems.size())
        _subItems.resize(static_cast<size_t>(column) + 1);
    _subItems[static_cast<size_t>(column)] = text;
    if (_view)
        _view->ItemChanged(*this);
}

// ---- ListView: state ------------------------------------------------------------------------------------

ListView::~ListView()
{
    // Detaching here keeps the parent-owned window from calling into this object or drawing from
    // image lists after they are gone.
    DetachWindow();
}

void ListView::DetachWindow()
{
    // Without a window there is nothing to detach, so a second call is harmless.
    if (!Handle())
        return;
    // The window belongs to its parent and may outlive this object: it must not call back into it, nor
    // draw from image lists that are about to go.
    if (_oldProc)
        SetWindowLongPtrA(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(_oldProc));
    // With _oldProc cleared, any message that still reaches SubclassProc for this window goes to
    // the saved system procedure and not to this object.
    _oldProc = nullptr;
    // Null image lists stop the window from drawing from _smallList and _largeList, which are
    // destroyed with this object.
    SendMessageA(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    SendMessageA(Handle(), LVM_SETIMAGELIST, LVSIL_NORMAL, 0);
}

void ListView::SetStyle(ViewStyle style)
{
    _style = style;
    // On a live window only the view-type and selection-display bits change; without a window the
    // style takes effect when the window is made.
    ApplyStyle();
    Changed();
}

void ListView::SetOwnerData(bool ownerData)
{
    // An unchanged value keeps the selection and the current window.
    if (ownerData == _ownerData)
        return;
    _ownerData = ownerData;
    // Row indices of one mode mean nothing in the other, so selection, focus and top row start
    // over, without events.
    _selected = -1;
    _focused = -1;
    _topIndex = 0;
    // Does nothing without a window; HandleCreated then builds the new window from the new mode.
    RecreateHandle();
}

void ListView::SetHideSelection(bool hide)
{
    _hideSelection = hide;
    ApplyStyle();
}

void ListView::SetIconSpacing(int width, int height)
{
    // Negative sizes become 0. A 0 in either direction leaves the spacing to the system, so the
    // message is sent only when both values are positive.
    _iconSpacing = SIZE{std::max(width, 0), std::max(height, 0)};
    if (Handle() && _iconSpacing.cx > 0 && _iconSpacing.cy > 0)
        SendMessageA(Handle(), LVM_SETICONSPACING, 0, MAKELPARAM(_iconSpacing.cx, _iconSpacing.cy));
}

void ListView::Setup(const ListViewSetup& setup)
{
    // Owner data goes first because switching it can make the window anew; the columns are then
    // cleared and re-added, so the setup's list replaces any existing ones.
    SetOwnerData(setup.ownerData);
    SetStyle(setup.style);
    SetHideSelection(setup.hideSelection);
    ClearColumns();
    for (const ListColumn& column : setup.columns)
        AddColumn(column);
}

void ListView::ApplyStyle()
{
    if (!Handle())
        return;
    const LONG_PTR style = GetWindowLongPtrA(Handle(), GWL_STYLE);
    // Only the bits this class controls are cleared; any other style bits on the window stay. For
    // example, going from Icon to Report drops LVS_AUTOARRANGE and sets LVS_REPORT.
    const LONG_PTR kept = style & ~static_cast<LONG_PTR>(LVS_TYPEMASK | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE);
    const LONG_PTR wanted = kept | static_cast<LONG_PTR>(WindowStyle() & (LVS_TYPEMASK | LVS_SHOWSELALWAYS |
                                                                           LVS_AUTOARRANGE));
    // Skips the write when the bits already match.
    if (wanted != style)
        SetWindowLongPtrA(Handle(), GWL_STYLE, wanted);
}

void ListView::RecreateHandle()
{
    HWND hwnd = Handle();
    if (!hwnd)
        return;
    // The subclass and image lists are taken off and the handle is dropped before the old window
    // is destroyed; then a new window is created.
    DetachWindow();
    ForgetHandle();
    DestroyWindow(hwnd);
    CreateHandle();
}

const char* ListView::WindowClass() const
{
    return WC_LISTVIEWA;
}

DWORD ListView::WindowStyle() const
{
    // Our own image lists outlive the window's use of them, so the window must not destroy them.
    DWORD style = WS_TABSTOP | LVS_SHAREIMAGELISTS | LVS_SINGLESEL | LVS_NOSORTHEADER | ViewStyleBits(_style);
    // Auto-arrange applies only to the two icon styles.
    if (_style == ViewStyle::Icon || _style == ViewStyle::SmallIcon)
        style |= LVS_AUTOARRANGE;
    if (!_hideSelection)
        style |= LVS_SHOWSELALWAYS;
    if (_ownerData)
        style |= LVS_OWNERDATA;
    return style;
}

void ListView::HandleCreated()
{
    HWND hwnd = Handle();
    // Images and icon spacing go first, so the rows inserted below are laid out with them.
    MirrorImages();
    if (_iconSpacing.cx > 0 && _iconSpacing.cy > 0)
        SendMessageA(hwnd, LVM_SETICONSPACING, 0, MAKELPARAM(_iconSpacing.cx, _iconSpacing.cy));
    for (int i = 0; i < ColumnCount(); ++i)
        MirrorColumn(i, true);
    // Inserting rows makes the window send item notifications; the flag marks them as this
    // object's own.
    _mirroring = true;
    if (_ownerData)
    {
        // In owner-data mode the window gets only the count and asks for each row's text and image
        // through LVN_GETDISPINFOA.
        SendMessageA(hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(_ownerDataCount), 0);
    }
    else
    {
        for (const auto& item : _items)
        {
            LVITEMA lv{};
            lv.mask = LVIF_TEXT | LVIF_IMAGE;
            // Each item's index equals its position in _items, so inserting in order keeps the
            // window's rows aligned with the items.
            lv.iItem = item->Index();
            lv.pszText = const_cast<char*>(item->Caption().c_str());
            lv.iImage = item->ImageIndex();
            SendMessageA(hwnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lv));
            MirrorItem(*item);
        }
    }
    _mirroring = false;
    // Runs after the flag is cleared; MirrorState sets the flag itself while it sends.
    MirrorState(_selected);
    MirrorState(_focused);
    if (_topIndex > 0)
        SetTopIndex(_topIndex);
    // Subclassing comes last, so the replay above does not pass through SubclassProc.
    _oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListView::SubclassProc)));
    // The first window's original procedure is kept for every list view, because SubclassProc
    // needs it for windows whose object has let go.
    if (!gSystemProc)
        gSystemProc = _oldProc;
}

void ListView::FontChanged()
{
    NativeControl::FontChanged();
    // The bold font is rebuilt from the new font the next time BoldFont is called.
    _boldFont.Close();
}

HFONT ListView::BoldFont()
{
    // Made on first use and kept in _boldFont until the font changes.
    if (!_boldFont.IsOpen())
    {
        Font bold = GetFont();
        bold.Bold = true;
        _boldFont = GdiObject<HFONT>(CreateFontHandle(bold));
    }
    return _boldFont.Get();
}

void ListView::Notification(Component* removed)
{
    NativeControl::Notification(removed);
    // The same list may be both the small and the large one, so both checks run. Each check drops
    // the pointer and gives the window the lists that remain.
    if (removed == _smallImages)
    {
        _smallImages = nullptr;
        MirrorImages();
    }
    if (removed == _largeImages)
    {
        _largeImages = nullptr;
        MirrorImages();
    }
}

// ---- Columns --------------------------------------------------------------------------------------------

int ListView::AddColumn(const ListColumn& column)
{
    _columns.push_back(column);
    // New columns always go at the end, so the index is the last position.
    const int index = ColumnCount() - 1;
    MirrorColumn(index, true);
    return index;
}

void ListView::ClearColumns()
{
    if (Handle())
    {
        // Deleting from the last column back keeps the remaining indices valid while deleting.
        for (int i = ColumnCount() - 1; i >= 0; --i)
            SendMessageA(Handle(), LVM_DELETECOLUMN, static_cast<WPARAM>(i), 0);
    }
    _columns.clear();
}

void ListView::SetColumnCaption(int index, const std::string& caption)
{
    // An index out of range is ignored.
    if (!ValidIndex(index, ColumnCount()))
        return;
    _columns[static_cast<size_t>(index)].caption = caption;
    // Updating an existing column sends caption and format only, so the width on the screen is
    // kept.
    MirrorColumn(index, false);
}

int ListView::ColumnWidth(int index) const
{
    if (!ValidIndex(index, ColumnCount()))
        return 0;
    // The window's width may differ from the stored one after the user drags a divider. Without a
    // window the stored value comes back, which may be a negative width constant.
    if (Handle())
        return static_cast<int>(SendMessageA(Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index), 0));
    return _columns[static_cast<size_t>(index)].width;
}

void ListView::SetColumnWidth(int index, int width)
{
    if (!ValidIndex(index, ColumnCount()))
        return;
    _columns[static_cast<size_t>(index)].width = width;
    if (Handle())
        SendMessageA(Handle(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), MAKELPARAM(width, 0));
}

// Callers pass only an existing column index; there is no range check here.
void ListView::MirrorColumn(int index, bool insert)
{
    if (!Handle())
        return;
    const ListColumn& column = _columns[static_cast<size_t>(index)];
    LVCOLUMNA lc{};
    lc.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
    // The first column is always sent as left-aligned, whatever its alignment field holds.
    lc.fmt = index == 0 ? LVCFMT_LEFT : ColumnFormat(column.alignment);
    lc.pszText = const_cast<char*>(column.caption.c_str());
    lc.iSubItem = index;
    if (insert)
    {
        lc.mask |= LVCF_WIDTH;
        // A negative width is inserted as 0; for example, kColumnHeaderWidth (-2) is inserted at 0
        // and then fitted to the caption by the message below.
        lc.cx = std::max(column.width, 0);
        SendMessageA(Handle(), LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&lc));
    }
    else
    {
        SendMessageA(Handle(), LVM_SETCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&lc));
    }
    // The width constants (fit to the caption) work only through this message.
    if (insert && column.width < 0)
        SendMessageA(Handle(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), MAKELPARAM(column.width, 0));
}

// ---- Images ---------------------------------------------------------------------------------------------

void ListView::SetSmallImages(ImageList* images)
{
    // The old list keeps its notification while it is still the large list; it is not removed and
    // re-added when the same list is set again.
    if (_smallImages && _smallImages != _largeImages && _smallImages != images)
        _smallImages->RemoveFreeNotification(this);
    _smallImages = images;
    if (images)
        images->FreeNotification(this);
    MirrorImages();
}

void ListView::SetLargeImages(ImageList* images)
{
    if (_largeImages && _largeImages != _smallImages && _largeImages != images)
        _largeImages->RemoveFreeNotification(this);
    _largeImages = images;
    if (images)
        images->FreeNotification(this);
    MirrorImages();
}

void ListView::MirrorImages()
{
    if (!Handle())
        return;
    // The window lets go of the old lists before they are destroyed.
    SystemImageList small = _smallImages ? _smallImages->MakeSystemList() : SystemImageList();
    SystemImageList large = _largeImages ? _largeImages->MakeSystemList() : SystemImageList();
    SendMessageA(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small.Get()));
    SendMessageA(Handle(), LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(large.Get()));
    // Move-assigning releases the previous system lists only after the window has been given the
    // new ones.
    _smallList = std::move(small);
    _largeList = std::move(large);
}

// ---- Items and rows -------------------------------------------------------------------------------------

ListItem& ListView::AddItem(const std::string& caption, int imageIndex)
{
    auto item = std::make_unique<ListItem>();
    item->_view = this;
    // The index is the new item's position; the unique_ptr keeps the item's address stable as the
    // vector grows, so the returned reference lasts until Clear.
    item->_index = ItemCount();
    item->_caption = caption;
    item->_imageIndex = imageIndex;
    _items.push_back(std::move(item));
    ListItem& added = *_items.back();
    // In owner-data mode items are stored but not shown, since RowCount then comes from the count.
    if (Handle() && !_ownerData)
    {
        LVITEMA lv{};
        lv.mask = LVIF_TEXT | LVIF_IMAGE;
        lv.iItem = added.Index();
        lv.pszText = const_cast<char*>(caption.c_str());
        lv.iImage = imageIndex;
        _mirroring = true;
        SendMessageA(Handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lv));
        _mirroring = false;
    }
    return added;
}

void ListView::Clear()
{
    // In owner-data mode only the stored items go; the rows on show, the selection and the focus
    // come from the count and stay as they are.
    _items.clear();
    if (!_ownerData)
    {
        _selected = -1;
        _focused = -1;
        _topIndex = 0;
        if (Handle())
        {
            _mirroring = true;
            SendMessageA(Handle(), LVM_DELETEALLITEMS, 0, 0);
            _mirroring = false;
        }
    }
}

void ListView::SetOwnerDataCount(int count)
{
    // The count is kept even outside owner-data mode, so it applies once the mode is switched on.
    _ownerDataCount = std::max(count, 0);
    if (!_ownerData)
        return;
    // Rows past the new count lose selection or focus silently, without OnChange or OnSelectItem.
    if (_selected >= _ownerDataCount)
        _selected = -1;
    if (_focused >= _ownerDataCount)
        _focused = -1;
    // The top row is kept within the new count; for example, top 15 with count 10 becomes 9, and
    // count 0 gives 0.
    _topIndex = std::min(_topIndex, std::max(_ownerDataCount - 1, 0));
    if (Handle())
    {
        _mirroring = true;
        SendMessageA(Handle(), LVM_SETITEMCOUNT, static_cast<WPARAM>(_ownerDataCount), 0);
        _mirroring = false;
        // Invalidating makes the window ask OnData again for every visible row.
        InvalidateRect(Handle(), nullptr, TRUE);
    }
}

ListRow ListView::Row(int index) const
{
    ListRow row;
    row.index = index;
    // Out of range, only the index is set; in owner-data mode without OnData the row also stays
    // empty.
    if (!ValidIndex(index, RowCount()))
        return row;
    if (_ownerData)
    {
        if (OnData)
            OnData(*this, row);
        return row;
    }
    const ListItem& item = Item(index);
    row.caption = item.Caption();
    row.subItems = item.SubItems();
    row.imageIndex = item.ImageIndex();
    return row;
}

void ListView::ItemChanged(ListItem& item)
{
    // Owner-data rows come from OnData, so there is nothing to mirror, but OnChange still fires.
    if (!_ownerData)
        MirrorItem(item);
    TellChange(item.Index());
}

void ListView::MirrorItem(const ListItem& item)
{
    if (!Handle() || _ownerData)
        return;
    // The flag is saved and restored because HandleCreated calls this while the flag is already
    // set.
    const bool wasMirroring = _mirroring;
    _mirroring = true;
    LVITEMA lv{};
    lv.mask = LVIF_TEXT | LVIF_IMAGE;
    lv.iItem = item.Index();
    lv.pszText = const_cast<char*>(item.Caption().c_str());
    lv.iImage = item.ImageIndex();
    SendMessageA(Handle(), LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
    for (size_t i = 0; i < item.SubItems().size(); ++i)
    {
        LVITEMA sub{};
        // Entry i of SubItems goes to window column i + 1, column 0 being the caption.
        sub.iSubItem = static_cast<int>(i) + 1;
        sub.pszText = const_cast<char*>(item.SubItems()[i].c_str());
        SendMessageA(Handle(), LVM_SETITEMTEXTA, static_cast<WPARAM>(item.Index()), reinterpret_cast<LPARAM>(&sub));
    }
    _mirroring = wasMirroring;
}

// ---- Selection, focus, scrolling ------------------------------------------------------------------------

void ListView::SetSelected(int index)
{
    // An index out of range clears the selection, which fires the events for the row that was
    // selected.
    ChangeSelection(ValidIndex(index, RowCount()) ? index : -1);
}

void ListView::SetFocused(int index)
{
    ChangeFocus(ValidIndex(index, RowCount()) ? index : -1);
}

void ListView::ChangeSelection(int index)
{
    const int old = _selected;
    if (old == index)
        return;
    // The new value is stored before mirroring, so MirrorState writes the correct bits for both
    // the old row and the new one.
    _selected = index;
    MirrorState(old);
    MirrorState(index);
    // The old row's events come before the new row's.
    if (old >= 0)
    {
        TellChange(old);
        if (OnSelectItem)
            OnSelectItem(*this, old, false);
    }
    // A handler above may have moved the selection on already.
    if (index >= 0 && _selected == index)
    {
        TellChange(index);
        if (OnSelectItem)
            OnSelectItem(*this, index, true);
    }
}

void ListView::ChangeFocus(int index)
{
    const int old = _focused;
    if (old == index)
        return;
    // Follows the same order as ChangeSelection but fires only OnChange, since there is no focus
    // event.
    _focused = index;
    MirrorState(old);
    MirrorState(index);
    if (old >= 0)
        TellChange(old);
    if (index >= 0 && _focused == index)
        TellChange(index);
}

void ListView::TellChange(int index)
{
    if (OnChange)
        OnChange(*this, index);
}

void ListView::MirrorState(int index)
{
    if (!Handle() || !ValidIndex(index, RowCount()))
        return;
    LVITEMA lv{};
    lv.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Both bits are written together from the current fields, so a row that loses selection but
    // keeps focus stays focused.
    lv.state = (index == _selected ? LVIS_SELECTED : 0) | (index == _focused ? LVIS_FOCUSED : 0);
    const bool wasMirroring = _mirroring;
    _mirroring = true;
    SendMessageA(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&lv));
    _mirroring = wasMirroring;
}

int ListView::RowHeight() const
{
    // With a window, the height is measured from row 0's bounds.
    if (Handle() && RowCount() > 0)
    {
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        if (SendMessageA(Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)) && r.bottom > r.top)
            return r.bottom - r.top;
    }
    const int images = _smallImages ? _smallImages->Height() + 1 : 0;
    // For example, 16-pixel small images give max(17, 17) = 17, and 20-pixel images give 21.
    return std::max(kHeadlessRowHeight, images);
}

int ListView::HeaderHeight() const
{
    return _style == ViewStyle::Report ? kHeadlessHeaderHeight : 0;
}

int ListView::TopIndex() const
{
    if (Handle())
        return static_cast<int>(SendMessageA(Handle(), LVM_GETTOPINDEX, 0, 0));
    return _topIndex;
}

void ListView::SetTopIndex(int index)
{
    // The last usable top row is the count minus the visible rows in report style, else the count
    // minus one. For example, 100 rows with 10 visible give 90, so asking for 95 gives 90.
    const int last = std::max(RowCount() - (_style == ViewStyle::Report ? VisibleRowCount() : 1), 0);
    _topIndex = std::clamp(index, 0, last);
    // Other styles store the value but do not scroll the window.
    if (!Handle() || _style != ViewStyle::Report)
        return;
    const int rows = _topIndex - TopIndex();
    // In report style LVM_SCROLL takes a vertical pixel amount, so the row difference is
    // multiplied by the row height.
    if (rows != 0)
        SendMessageA(Handle(), LVM_SCROLL, 0, rows * RowHeight());
}

int ListView::VisibleRowCount() const
{
    if (Handle())
        return static_cast<int>(SendMessageA(Handle(), LVM_GETCOUNTPERPAGE, 0, 0));
    // The frame takes two pixels on each side.
    return std::max((Height() - 4 - HeaderHeight()) / RowHeight(), 0);
}

RECT ListView::ItemRect(int index) const
{
    RECT r{0, 0, 0, 0};
    if (!ValidIndex(index, RowCount()))
        return r;
    if (Handle())
    {
        r.left = LVIR_BOUNDS;
        if (!SendMessageA(Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
            return RECT{0, 0, 0, 0};
        return r;
    }
    // Without a window the icon cells are laid out left to right in rows. For example, width 250
    // with 76-pixel cells gives 3 per row, so index 4 is at left 76, top 70.
    if (_style == ViewStyle::Icon)
    {
        const int cellWidth = _iconSpacing.cx > 0 ? _iconSpacing.cx : kHeadlessIconCellWidth;
        const int cellHeight = _iconSpacing.cy > 0 ? _iconSpacing.cy : kHeadlessIconCellHeight;
        const int perRow = std::max((Width() - 4) / cellWidth, 1);
        r.left = (index % perRow) * cellWidth;
        r.top = (index / perRow) * cellHeight;
        r.right = r.left + cellWidth;
        r.bottom = r.top + cellHeight;
        return r;
    }
    // The row width is the sum of the non-negative column widths in report style; other styles, or
    // columns that sum to 0, use the client width.
    int width = 0;
    for (const ListColumn& column : _columns)
        width += std::max(column.width, 0);
    if (_style != ViewStyle::Report || width == 0)
        width = std::max(Width() - 4, 0);
    // Rows above the top row get negative tops.
    r.top = HeaderHeight() + (index - _topIndex) * RowHeight();
    r.bottom = r.top + RowHeight();
    r.right = width;
    return r;
}

int ListView::HitTest(int x, int y) const
{
    if (Handle() && _style != ViewStyle::Report)
    {
        LVHITTESTINFO hit{};
        hit.pt = POINT{x, y};
        const int index = static_cast<int>(SendMessageA(Handle(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        // A point between items, or beside an item, gives -1.
        return (hit.flags & LVHT_ONITEM) ? index : -1;
    }
    if (Handle())
    {
        // The system's own test leaves out the margin left of the image, where a press still belongs
        // to the row; so the row is found from the rows' geometry.
        const int top = TopIndex();
        const RECT first = ItemRect(top);
        const int height = first.bottom - first.top;
        if (height <= 0 || y < first.top || x < first.left || x >= first.left + ColumnWidth(0))
            return -1;
        // For example, top row 5, first.top 17, height 17 and y 60 give 5 + 43 / 17 = row 7.
        const int index = top + (y - first.top) / height;
        return index < RowCount() ? index : -1;
    }
    // The search starts at the top row, except in icon style, where every cell is laid out from
    // row 0.
    for (int i = _style == ViewStyle::Icon ? 0 : _topIndex; i < RowCount(); ++i)
    {
        RECT r = ItemRect(i);
        // In report style only the first column belongs to the row, as the system tests it.
        if (_style == ViewStyle::Report && !_columns.empty())
            r.right = std::max(_columns.front().width, 0);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return i;
        // Rows below the point cannot match, so the search stops there.
        if (_style != ViewStyle::Icon && r.top > y)
            break;
    }
    return -1;
}

void ListView::RedrawRow(int index)
{
    // The first and last row to redraw are the same index.
    if (Handle() && ValidIndex(index, RowCount()))
        SendMessageA(Handle(), LVM_REDRAWITEMS, static_cast<WPARAM>(index), index);
    Changed();
}

void ListView::Repaint()
{
    if (Handle())
        InvalidateRect(Handle(), nullptr, TRUE);
    Changed();
}

void ListView::SetEmptyText(const std::string& text)
{
    _emptyText = text;
    Repaint();
}

POINT ListView::EmptyTextOrigin(const RECT& client, int textWidth)
{
    // For example, a 300 by 200 client rectangle and text 101 wide give x = 150 - 50 = 100 and y =
    // 100.
    return POINT{client.left + (client.right - client.left) / 2 - textWidth / 2,
                 client.top + (client.bottom - client.top) / 2};
}

// ---- Input ----------------------------------------------------------------------------------------------

void ListView::MouseDown(MouseButton button, int x, int y)
{
    if (!Handle())
    {
        // The system selects the row under a left or right press before the handler runs.
        const int row = HitTest(x, y);
        if (row >= 0 && button != MouseButton::Middle)
        {
            // Focus is set before selection, as in KeyDown, so a select handler that moves the
            // selection moves the focus with it.
            ChangeFocus(row);
            ChangeSelection(row);
        }
    }
    if (OnMouseDown)
        OnMouseDown(*this, button, x, y);
}

void ListView::KeyDown(WPARAM key)
{
    if (Handle())
    {
        // The window's own procedure asks OnKeyDown.
        SendMessageA(Handle(), WM_KEYDOWN, key, 0);
        return;
    }
    if (OnKeyDown && OnKeyDown(*this, key))
        return;
    const int count = RowCount();
    if (count == 0)
        return;
    const int from = _focused;
    // A page is one row less than the rows in view, and at least one row.
    const int page = std::max(VisibleRowCount() - 1, 1);
    int to = from;
    switch (key)
    {
    case VK_DOWN:
    case VK_RIGHT:
        // With no focused row, either arrow starts at row 0; Page Down from -1 lands on page - 1
        // after the clamp.
        to = from < 0 ? 0 : from + 1;
        break;
    case VK_UP:
    case VK_LEFT:
        to = from < 0 ? 0 : from - 1;
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = count - 1;
        break;
    case VK_NEXT:
        to = from + page;
        break;
    case VK_PRIOR:
        to = from - page;
        break;
    default:
        return;
    }
    // Focus first: a select handler that moves the selection on moves the focus with it.
    to = std::clamp(to, 0, count - 1);
    ChangeFocus(to);
    ChangeSelection(to);
}

LRESULT CALLBACK ListView::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages for a window with no object, or one that has been detached, go to the system's
    // procedure.
    auto* self = dynamic_cast<ListView*>(Control::FromHandle(hwnd));
    if (!self || !self->_oldProc)
    {
        if (gSystemProc)
            return CallWindowProcA(gSystemProc, hwnd, message, wParam, lParam);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    const WNDPROC old = self->_oldProc;
    switch (message)
    {
    case WM_KEYDOWN:
        try
        {
            // A handler that returns true keeps the key from the window, so the view does not
            // move.
            if (self->OnKeyDown && self->OnKeyDown(*self, wParam))
                return 0;
        }
        catch (...)
        {
            // No exception crosses the window procedure; the key is taken.
            return 0;
        }
        break;
    case WM_NCDESTROY:
        // The original procedure is put back before the window's last message is passed on, and
        // the object is marked detached.
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        self->_oldProc = nullptr;
        break;
    default:
    {
        MouseButton button = MouseButton::Left;
        if (!PressedButton(message, button))
            break;
        // The view selects the row first; the handler then sees the press, as with any control.
        const LRESULT result = CallWindowProcA(old, hwnd, message, wParam, lParam);
        try
        {
            if (self->OnMouseDown)
                self->OnMouseDown(*self, button, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        }
        catch (...)
        {
            // No exception crosses the window procedure.
        }
        return result;
    }
    }
    return CallWindowProcA(old, hwnd, message, wParam, lParam);
}

// ---- Notifications from the window ----------------------------------------------------------------------

bool ListView::Reflect(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    // Only WM_NOTIFY is handled; anything else returns false.
    if (message != WM_NOTIFY)
        return false;
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (header->code)
    {
    case LVN_GETDISPINFOA:
    {
        // Row serves both modes, so the text and image sent come from OnData or from the stored
        // item.
        auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
        LVITEMA& item = info->item;
        const ListRow row = Row(item.iItem);
        if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
        {
            const std::string* text = &row.caption;
            static const std::string kNone;
            if (item.iSubItem > 0)
            {
                const size_t sub = static_cast<size_t>(item.iSubItem) - 1;
                // A column with no text in the row gets an empty string.
                text = sub < row.subItems.size() ? &row.subItems[sub] : &kNone;
            }
            // The text is cut to the window's buffer size, ending with a terminating zero.
            lstrcpynA(item.pszText, text->c_str(), item.cchTextMax);
        }
        if (item.mask & LVIF_IMAGE)
            item.iImage = row.imageIndex;
        result = 0;
        return true;
    }
    case LVN_ITEMCHANGED:
        result = 0;
        return ItemChangedNotify(reinterpret_cast<const void*>(lParam));
    case NM_CUSTOMDRAW:
        result = CustomDraw(reinterpret_cast<void*>(lParam));
        return true;
    default:
        return false;
    }
}

bool ListView::ItemChangedNotify(const void* notify)
{
    const auto* nm = static_cast<const NMLISTVIEW*>(notify);
    // Echoes of this object's own changes, and changes that do not touch state, are taken without
    // events.
    if (_mirroring || !(nm->uChanged & LVIF_STATE))
        return true;
    const bool nowSelected = (nm->uNewState & LVIS_SELECTED) != 0;
    const bool wasSelected = (nm->uOldState & LVIS_SELECTED) != 0;
    const bool nowFocused = (nm->uNewState & LVIS_FOCUSED) != 0;
    const bool wasFocused = (nm->uOldState & LVIS_FOCUSED) != 0;
    // Row -1 stands for every row.
    const int index = nm->iItem;
    // Losing selection is handled before gaining it, so the old row's events come first. Row -1
    // clears the stored selection whatever row it was.
    if (wasSelected && !nowSelected && (index == -1 || index == _selected) && _selected >= 0)
    {
        const int old = _selected;
        _selected = -1;
        TellChange(old);
        if (OnSelectItem)
            OnSelectItem(*this, old, false);
    }
    if (wasFocused && !nowFocused && (index == -1 || index == _focused) && _focused >= 0)
    {
        const int old = _focused;
        _focused = -1;
        TellChange(old);
    }
    if (index < 0)
        return true;
    // The comparison with the stored value stops a second set of events when the state already
    // matches.
    if (nowFocused && !wasFocused && _focused != index)
    {
        _focused = index;
        TellChange(index);
    }
    if (nowSelected && !wasSelected && _selected != index)
    {
        _selected = index;
        TellChange(index);
        if (OnSelectItem)
            OnSelectItem(*this, index, true);
    }
    return true;
}

LRESULT ListView::CustomDraw(void* draw)
{
    auto* cd = static_cast<NMLVCUSTOMDRAW*>(draw);
    switch (cd->nmcd.dwDrawStage)
    {
    case CDDS_PREPAINT:
        // While there are no rows and an empty text is set, the text replaces the whole default
        // drawing.
        if (EmptyTextShown())
        {
            DrawEmptyText(cd->nmcd.hdc);
            return CDRF_SKIPDEFAULT;
        }
        // Per-row notifications are asked for only when OnRowStyle is set.
        return OnRowStyle ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
    case CDDS_ITEMPREPAINT:
    {
        // For a row notification this holds the row's index.
        const int index = static_cast<int>(cd->nmcd.dwItemSpec);
        RowStyle style;
        if (OnRowStyle)
            OnRowStyle(*this, index, style);
        if (style.heading)
        {
            DrawHeading(cd->nmcd.hdc, index, style);
            return CDRF_SKIPDEFAULT;
        }
        if (style.textColor != CLR_INVALID)
            cd->clrText = style.textColor;
        // The font of the row before may still be selected, so every row gets its own.
        HFONT font = style.bold ? BoldFont() : reinterpret_cast<HFONT>(SendMessageA(Handle(), WM_GETFONT, 0, 0));
        if (font)
            SelectObject(cd->nmcd.hdc, font);
        // Tells the window that a font has been selected into the device context for this row.
        return CDRF_NEWFONT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

void ListView::DrawEmptyText(HDC dc)
{
    RECT client{};
    GetClientRect(Handle(), &client);
    // Saving and restoring the device context keeps the font and text settings from leaking into
    // the window's later drawing.
    const int saved = SaveDC(dc);
    SelectObject(dc, BoldFont());
    SIZE size{};
    GetTextExtentPoint32A(dc, _emptyText.c_str(), static_cast<int>(_emptyText.size()), &size);
    // The text's top lands at the middle of the client area.
    const POINT at = EmptyTextOrigin(client, size.cx);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    TextOutA(dc, at.x, at.y, _emptyText.c_str(), static_cast<int>(_emptyText.size()));
    RestoreDC(dc, saved);
}

void ListView::DrawHeading(HDC dc, int index, const RowStyle& style)
{
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    // A row whose bounds cannot be found is left undrawn.
    if (!SendMessageA(Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&bounds)))
        return;
    const COLORREF background = static_cast<COLORREF>(SendMessageA(Handle(), LVM_GETBKCOLOR, 0, 0));
    const int saved = SaveDC(dc);
    // A background of CLR_NONE falls back to the window colour; the brush is released when it goes
    // out of scope.
    const GdiObject<HBRUSH> brush(CreateSolidBrush(background == CLR_NONE ? GetSysColor(COLOR_WINDOW) : background));
    if (brush.IsOpen())
        FillRect(dc, &bounds, brush.Get());
    SelectObject(dc, BoldFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, style.textColor != CLR_INVALID ? style.textColor : GetSysColor(COLOR_WINDOWTEXT));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    // The caption comes through Row, so heading rows work in both modes.
    const std::string caption = Row(index).caption;
    TextOutA(dc, bounds.left + 4, bounds.top + 2, caption.c_str(), static_cast<int>(caption.size()));
    RestoreDC(dc, saved);
}

} // namespace tk
