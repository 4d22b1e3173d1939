/*
 * Rows and their ticks live in _items. Once the parent's window exists, CreateHandle makes an
 * owner-drawn LISTBOX, copies the rows into it and subclasses it. The subclass procedure turns
 * clicks in the left tick column, and the space key, into ToggleCheck, which flips the tick,
 * repaints that row and fires OnClickCheck. The parent reflects WM_MEASUREITEM and WM_DRAWITEM
 * here. DrawRow paints the tick box itself, then the rest of the row through OnDrawItem or as
 * plain text. The selection is read from the window while it exists and from _itemIndex otherwise.
 */
#include "toolkit/check_list_box.h"

#include <windowsx.h>

namespace tk
{

CheckListBox::~CheckListBox()
{
    // The procedure is restored only if subclassing happened and WM_NCDESTROY has not already put
    // it back and cleared _oldProc.
    if (Handle() && _oldProc)
        SetWindowLongPtrA(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(_oldProc));
}

int CheckListBox::CheckWidth()
{
    // 13 pixels for the tick box drawn in DrawRow, plus a margin: the box sits 2 pixels in,
    // spanning 2 to 15 of the 17.
    return 13 + 4;
}

int CheckListBox::Add(const std::string& text)
{
    _items.push_back(Row{text, false});
    if (Handle())
        SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // The style has no LBS_SORT, so the window appends at the end and the returned index matches
    // _items.
    return Count() - 1;
}

void CheckListBox::Clear()
{
    _items.clear();
    // The old selection index would point into rows that no longer exist.
    _itemIndex = -1;
    if (Handle())
        SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
}

void CheckListBox::SetChecked(int index, bool checked)
{
    // at() throws std::out_of_range for a bad index, whereas ToggleCheck ignores one.
    _items.at(static_cast<size_t>(index)).checked = checked;
    InvalidateRow(index);
}

void CheckListBox::ToggleCheck(int index)
{
    // Both the mouse and the space key come through here. An index of -1 (LB_GETCURSEL with no
    // selection) or a disabled list changes nothing.
    if (index < 0 || index >= Count() || !Enabled())
        return;
    SetChecked(index, !Checked(index));
    if (OnClickCheck)
        OnClickCheck(*this, index);
}

int CheckListBox::ItemIndex() const
{
    // While the window exists, a selection made by the user is held only there; _itemIndex is not
    // updated by clicks. LB_GETCURSEL gives -1 when nothing is selected.
    if (Handle())
        return static_cast<int>(SendMessageA(Handle(), LB_GETCURSEL, 0, 0));
    return _itemIndex;
}

void CheckListBox::SetItemIndex(int index)
{
    // For example, 5 in a list of 3 rows becomes -1; passed as WPARAM, that clears the window's
    // selection.
    _itemIndex = (index >= 0 && index < Count()) ? index : -1;
    if (Handle())
        SendMessageA(Handle(), LB_SETCURSEL, static_cast<WPARAM>(_itemIndex), 0);
}

void CheckListBox::InvalidateRow(int index)
{
    if (!Handle())
        return;
    RECT r{};
    // LB_GETITEMRECT returns LB_ERR for an index outside the list, and then nothing is
    // invalidated. FALSE skips erasing, since DrawRow fills the whole row.
    if (SendMessageA(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) != LB_ERR)
        InvalidateRect(Handle(), &r, FALSE);
}

void CheckListBox::CreateHandle()
{
    // The parent's window is needed first; once the list has its own window, a second call does
    // nothing.
    if (Handle() || !Parent() || !Parent()->Handle())
        return;
    DWORD style = WS_CHILD | WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_HASSTRINGS;
    if (!_integralHeight)
        style |= LBS_NOINTEGRALHEIGHT;
    if (Visible())
        style |= WS_VISIBLE;
    if (!Enabled())
        style |= WS_DISABLED;
    // The parent window asks for the row height while the list is made, before the handle is known.
    HWND hwnd = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", style, Left(), Top(), Width(), Height(),
                                Parent()->Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!hwnd)
        return;
    AttachHandle(hwnd);
    SendMessageA(hwnd, LB_SETITEMHEIGHT, 0, _itemHeight);
    // The font handle is made on the first creation and reused if the window is made again.
    if (!_font.IsOpen())
        _font = GdiObject<HFONT>(CreateFontHandle(GetFont()));
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(_font.Get()), FALSE);
    for (const Row& row : _items)
        SendMessageA(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.text.c_str()));
    // A selection set before the window existed is carried over.
    if (_itemIndex >= 0)
        SendMessageA(hwnd, LB_SETCURSEL, static_cast<WPARAM>(_itemIndex), 0);
    // The integral height applies to the size asked for at creation; ask again now that rows are tall.
    MoveWindow(hwnd, Left(), Top(), Width(), Height(), FALSE);
    // Subclassing comes after setup, so the messages sent above reach the list's own procedure
    // directly; the previous procedure is kept for forwarding and for restoring.
    _oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CheckListBox::SubclassProc)));
}

LRESULT CALLBACK CheckListBox::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The object is found through the window property; dynamic_cast rejects other Control types.
    // Without an object, or after unsubclassing, the message goes to DefWindowProcA.
    auto* self = dynamic_cast<CheckListBox*>(Control::FromHandle(hwnd));
    if (!self || !self->_oldProc)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    const WNDPROC old = self->_oldProc;
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
    {
        const int x = GET_X_LPARAM(lParam);
        // The low word is the nearest row; the high word is 0 only when the point lies in the
        // list's client area.
        const LRESULT hit = CallWindowProcA(old, hwnd, LB_ITEMFROMPOINT, 0, lParam);
        const int index = LOWORD(hit);
        // Hit-testing happens before the list's own handling and the toggle after it, so the row
        // is selected first and then its tick follows. A click at x=10 on row 3 selects row 3 and
        // toggles it; a click at x=20 only selects it.
        const LRESULT result = CallWindowProcA(old, hwnd, message, wParam, lParam);
        if (HIWORD(hit) == 0 && x < CheckWidth())
            self->ToggleCheck(index);
        return result;
    }
    if (message == WM_CHAR && wParam == ' ')
    {
        // The space toggles the current row and is not passed on to the list's own procedure.
        self->ToggleCheck(static_cast<int>(CallWindowProcA(old, hwnd, LB_GETCURSEL, 0, 0)));
        return 0;
    }
    if (message == WM_NCDESTROY)
    {
        // The original procedure is put back before the last message, so nothing reaches
        // SubclassProc afterwards. Clearing _oldProc stops the destructor from restoring it a
        // second time.
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        self->_oldProc = nullptr;
        return CallWindowProcA(old, hwnd, message, wParam, lParam);
    }
    return CallWindowProcA(old, hwnd, message, wParam, lParam);
}

bool CheckListBox::Reflect(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (message == WM_MEASUREITEM)
    {
        // Every row gets _itemHeight, 16 unless changed.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(_itemHeight);
        result = TRUE;
        return true;
    }
    if (message == WM_DRAWITEM)
    {
        DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }
    return false;
}

void CheckListBox::DrawRow(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    const RECT full = item.rcItem;
    const int index = static_cast<int>(item.itemID);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // The tick box column keeps the window colour; the row beside it shows the selection.
    RECT box = full;
    box.right = box.left + CheckWidth();
    FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
    // A row with no item, such as an itemID of -1 in an empty list, gets only the blank tick
    // column.
    if (index < 0 || index >= Count())
        return;
    // Centres the 13-pixel box vertically: in a 16-pixel row at top 32, top = 32 + (16 - 13) / 2 =
    // 33 and bottom = 46.
    RECT check{box.left + 2, full.top + (full.bottom - full.top - 13) / 2, box.left + 15, 0};
    check.bottom = check.top + 13;
    DrawFrameControl(dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (Checked(index) ? DFCS_CHECKED : 0));

    RowPaint row;
    row.dc = dc;
    row.rect = full;
    row.rect.left = box.right;
    row.index = index;
    row.selected = selected;
    // RestoreDC undoes the brush, colours and mode chosen for the handler, so the list gets its
    // device context back unchanged.
    const int saved = SaveDC(dc);
    SelectObject(dc, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    if (OnDrawItem)
    {
        OnDrawItem(*this, row);
    }
    else
    {
        // The default painting fills the row in the selection or window colour, then writes the
        // text 2 pixels in and 1 pixel down.
        FillRect(dc, &row.rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        const std::string& text = Item(index);
        TextOutA(dc, row.rect.left + 2, row.rect.top + 1, text.c_str(), static_cast<int>(text.size()));
    }
    RestoreDC(dc, saved);
    // The focus rectangle is drawn after restoring the context, over the row part only and not the
    // tick column.
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(dc, &row.rect);
}

} // namespace tk
