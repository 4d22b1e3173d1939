#pragma once
#include "toolkit/notebook.h"

// The wizard's notebook: every page is covered by a full-size picture, so its own background is never
// erased (no flash of the notebook's colour between pages).
class TZelmarNotebook : public tk::Notebook
{
public:
    explicit TZelmarNotebook(tk::Component* owner = nullptr) : tk::Notebook(owner) {}

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WMEraseBkgnd();
};
