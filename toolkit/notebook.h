#pragma once
#include <string>
#include <vector>

#include "toolkit/win_control.h"

namespace tk
{

class Notebook;

// One page of a notebook: a container that fills the notebook's client area.
class NotebookPage : public WinControl
{
public:
    explicit NotebookPage(Notebook& notebook);

protected:
    void CreateParams(WindowParams& params) override;
};

// A windowed stack of pages of which one is shown at a time, chosen by its index.
class Notebook : public WinControl
{
public:
    explicit Notebook(Component* owner = nullptr) : WinControl(owner) {}

    // Adds a page named (and captioned) name at the end; the first page added is shown.
    NotebookPage& AddPage(const std::string& name);
    int PageCount() const { return static_cast<int>(_pages.size()); }
    NotebookPage& Page(int index) { return *_pages.at(static_cast<size_t>(index)); }
    // The page of that name, or null.
    NotebookPage* FindPage(const std::string& name) const;

    int PageIndex() const { return _pageIndex; }
    // Shows the page of the index and hides the others; an index out of range changes nothing.
    void SetPageIndex(int index);

    NotifyEvent OnPageChanged;

    void SetBounds(int left, int top, int width, int height) override;

protected:
    void CreateParams(WindowParams& params) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<NotebookPage*> _pages;
    int _pageIndex = -1;
};

} // namespace tk
