#pragma once
#include <functional>
#include <vector>

#include "toolkit/native_control.h"
#include "toolkit/win_control.h"

namespace tk
{

class TabSheet;

// A row of tabs over pages (the system's tab control). Its pages are the TabSheet children it holds,
// in the order they were given to it; one page shows at a time.
class TabControl : public NativeControl
{
public:
    explicit TabControl(Component* owner = nullptr) : NativeControl(owner) {}

    std::vector<TabSheet*> Pages() const;
    int PageCount() const { return static_cast<int>(Pages().size()); }
    // -1 before a page was chosen.
    int ActivePageIndex() const { return _active; }
    TabSheet* ActivePage() const;
    void SetActivePageIndex(int index);
    void SetActivePage(TabSheet* page);

    // The area the pages cover, in the tab control's coordinates.
    RECT DisplayRect() const;

    // After the user chose another tab.
    std::function<void()> OnChange;

    bool Reflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void SetBounds(int left, int top, int width, int height) override;

    // The tabs show the pages' captions again, and the pages lie in the display area.
    void PagesChanged();

protected:
    const char* WindowClass() const override;
    DWORD WindowStyle() const override { return WS_TABSTOP | WS_CLIPCHILDREN; }
    // The dialog keys (Tab, arrows) reach the controls on the pages.
    DWORD WindowExStyle() const override { return WS_EX_CONTROLPARENT; }
    void HandleCreated() override;

private:
    void ShowActive();

    int _active = -1;
};

// One page of a TabControl: a windowed container whose caption is its tab's text.
class TabSheet : public WinControl
{
public:
    explicit TabSheet(Component* owner = nullptr) : WinControl(owner) {}

    TabControl* PageControl() const { return dynamic_cast<TabControl*>(Parent()); }
    // Position among the pages, -1 when it is on none.
    int PageIndex() const;

    void SetCaption(const std::string& text) override;

protected:
    void CreateParams(WindowParams& params) override;
    void HandleCreated() override;
};

} // namespace tk
