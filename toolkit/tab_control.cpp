/*
 * Manages a tab row whose pages are the TabSheet children, found by scanning the children on each
 * call. The active index lives in _active and is mirrored to the window; PagesChanged rebuilds the
 * tab items from the captions and sizes every page to the display area, and ShowActive shows only
 * the active page's window. A page's window creation, a resize of the control and the control's
 * own window creation all lead to PagesChanged, so the layout holds whether pages get windows
 * before or after the control.
 */
#include "toolkit/tab_control.h"

#include <commctrl.h>

#include <algorithm>

namespace tk
{

namespace
{

// What the system's tab control keeps free for its tabs and border at the default font, for pages
// that are placed before the control has a window to ask.
constexpr int kTabRowHeight = 24;
constexpr int kBorder = 4;

} // namespace

// Rebuilt on every call, so indexes follow the current child order and children that are not pages
// do not count.
std::vector<TabSheet*> TabControl::Pages() const
{
    std::vector<TabSheet*> pages;
    for (Control* c : Controls())
    {
        if (auto* page = dynamic_cast<TabSheet*>(c))
            pages.push_back(page);
    }
    return pages;
}

TabSheet* TabControl::ActivePage() const
{
    const auto pages = Pages();
    if (_active < 0 || _active >= static_cast<int>(pages.size()))
        return nullptr;
    return pages[static_cast<size_t>(_active)];
}

void TabControl::SetActivePageIndex(int index)
{
    const int count = PageCount();
    // An index out of range, such as 5 with three pages, leaves no active page and so hides every
    // page; the window's selection is then left as it was.
    _active = (index >= 0 && index < count) ? index : -1;
    if (Handle() && _active >= 0)
        SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(_active), 0);
    ShowActive();
}

void TabControl::SetActivePage(TabSheet* page)
{
    SetActivePageIndex(page ? page->PageIndex() : -1);
}

RECT TabControl::DisplayRect() const
{
    RECT r = {0, 0, Width(), Height()};
    if (Handle())
    {
        GetClientRect(Handle(), &r);
        // TCM_ADJUSTRECT with FALSE shrinks the client rectangle to the area under the tabs.
        SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // Without a window a 200 by 100 control gives 4, 24, 196, 96; the max calls keep a tiny
    // control from yielding a negative size.
    return RECT{kBorder, kTabRowHeight, std::max(kBorder, Width() - kBorder), std::max(kTabRowHeight, Height() - kBorder)};
}

bool TabControl::Reflect(UINT msg, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (msg != WM_NOTIFY)
        return false;
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code != TCN_SELCHANGE)
        return false;
    // The selection is read back from the window, where the user changed it.
    _active = static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0));
    ShowActive();
    if (OnChange)
        OnChange();
    result = 0;
    return true;
}

void TabControl::SetBounds(int left, int top, int width, int height)
{
    NativeControl::SetBounds(left, top, width, height);
    PagesChanged();
}

void TabControl::PagesChanged()
{
    const auto pages = Pages();
    if (Handle())
    {
        // All tabs are deleted and inserted again, so the tabs match Pages() after pages are
        // reordered or removed.
        SendMessageA(Handle(), TCM_DELETEALLITEMS, 0, 0);
        for (size_t i = 0; i < pages.size(); ++i)
        {
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<char*>(pages[i]->Caption().c_str());
            SendMessageA(Handle(), TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
        }
        if (_active >= 0)
            SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(_active), 0);
    }
    const RECT area = DisplayRect();
    for (TabSheet* page : pages)
    {
        // A page is set only when its bounds differ from the display area, so repeated calls leave
        // placed pages untouched.
        if (page->Left() != area.left || page->Top() != area.top || page->Width() != area.right - area.left ||
            page->Height() != area.bottom - area.top)
            page->SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
    }
    ShowActive();
}

const char* TabControl::WindowClass() const
{
    return WC_TABCONTROLA;
}

void TabControl::HandleCreated()
{
    PagesChanged();
}

void TabControl::ShowActive()
{
    const auto pages = Pages();
    for (size_t i = 0; i < pages.size(); ++i)
    {
        if (pages[i]->Handle())
            ShowWindow(pages[i]->Handle(), static_cast<int>(i) == _active ? SW_SHOW : SW_HIDE);
    }
}

int TabSheet::PageIndex() const
{
    TabControl* control = PageControl();
    if (!control)
        return -1;
    const auto pages = control->Pages();
    auto it = std::find(pages.begin(), pages.end(), this);
    return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

void TabSheet::SetCaption(const std::string& text)
{
    WinControl::SetCaption(text);
    // The tab text is written only when the control has a window; otherwise PagesChanged writes it
    // once the window is made.
    if (TabControl* control = PageControl(); control && control->Handle())
    {
        const int index = PageIndex();
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(Caption().c_str());
        SendMessageA(control->Handle(), TCM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
}

void TabSheet::CreateParams(WindowParams& params)
{
    WinControl::CreateParams(params);
    // Hidden until its tab is chosen; the tab control shows the active page.
    params.style = (params.style & ~static_cast<DWORD>(WS_VISIBLE)) | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    params.exStyle |= WS_EX_CONTROLPARENT;
}

void TabSheet::HandleCreated()
{
    if (TabControl* control = PageControl())
        control->PagesChanged();
}

} // namespace tk
