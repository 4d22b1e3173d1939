/*
 * Keeps a notebook's pages as child containers, one of them visible at a time. AddPage shows only
 * the first page. SetPageIndex swaps visibility and raises OnPageChanged. SetBounds keeps every
 * page at the notebook's full size, and WndProc paints the background in the notebook's colour.
 */
#include "toolkit/notebook.h"

#include "toolkit/handles.h"

namespace tk
{

NotebookPage::NotebookPage(Notebook& notebook) : WinControl(&notebook)
{
}

void NotebookPage::CreateParams(WindowParams& params)
{
    WinControl::CreateParams(params);
    // Tab moves on to the controls on the page.
    params.exStyle |= WS_EX_CONTROLPARENT;
}

void Notebook::CreateParams(WindowParams& params)
{
    WinControl::CreateParams(params);
    params.exStyle |= WS_EX_CONTROLPARENT;
}

NotebookPage& Notebook::AddPage(const std::string& name)
{
    auto* page = new NotebookPage(*this);
    page->Name = name;
    page->SetCaption(name);
    page->SetColor(Color());
    // Only the first page starts visible. For example, with pages A then B added, A shows and B
    // stays hidden until SetPageIndex(1).
    page->SetVisible(_pages.empty());
    page->SetBounds(0, 0, Width(), Height());
    _pages.push_back(page);
    page->SetParent(this);
    // The index moves from -1 to 0 on the first page only; later pages leave it as it is.
    if (_pageIndex < 0)
        _pageIndex = 0;
    return *page;
}

NotebookPage* Notebook::FindPage(const std::string& name) const
{
    for (NotebookPage* page : _pages)
    {
        if (page->Name == name)
            return page;
    }
    return nullptr;
}

void Notebook::SetPageIndex(int index)
{
    // The early return on the current index means OnPageChanged fires only on a real change.
    if (index < 0 || index >= PageCount() || index == _pageIndex)
        return;
    const int old = _pageIndex;
    _pageIndex = index;
    // Show the new page before hiding the old one, so nothing in between shows through.
    _pages[static_cast<size_t>(index)]->SetVisible(true);
    if (old >= 0 && old < PageCount())
        _pages[static_cast<size_t>(old)]->SetVisible(false);
    if (OnPageChanged)
        OnPageChanged(*this);
}

void Notebook::SetBounds(int left, int top, int width, int height)
{
    WinControl::SetBounds(left, top, width, height);
    // Pages sit at 0,0 with the notebook's width and height, as AddPage places them.
    for (NotebookPage* page : _pages)
        page->SetBounds(0, 0, width, height);
}

LRESULT Notebook::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
    {
        // The ordinary notebook erases with its colour before the pages paint.
        HDC dc = reinterpret_cast<HDC>(wParam);
        RECT r = ClientRect();
        const GdiObject<HBRUSH> brush(CreateSolidBrush(Color()));
        FillRect(dc, &r, brush.Get());
        // A nonzero result tells the system the background is already erased.
        return 1;
    }
    return WinControl::WndProc(message, wParam, lParam);
}

} // namespace tk
