/*
 * Answers `WM_ERASEBKGND` with 0, so nothing is erased; every other message goes to
 * `tk::Notebook`.
 */
#include "controls/zelmar_notebook.h"

LRESULT TZelmarNotebook::WMEraseBkgnd()
{
    return 0;
}

LRESULT TZelmarNotebook::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return WMEraseBkgnd();
    return tk::Notebook::WndProc(message, wParam, lParam);
}
