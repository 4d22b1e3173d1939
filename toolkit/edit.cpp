/*
 * Keeps an Edit's Caption in step with its window: on each EN_CHANGE the window's text is read
 * back into the Caption without being written to the window again, and then OnChange runs.
 */
#include "toolkit/edit.h"

#include <vector>

namespace tk
{

bool Edit::Reflect(UINT msg, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (msg != WM_COMMAND || HIWORD(wParam) != EN_CHANGE)
        return false;
    result = 0;
    if (_reading)
        return true;
    _reading = true;
    const int length = GetWindowTextLengthA(Handle());
    std::vector<char> buffer(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = GetWindowTextA(Handle(), buffer.data(), static_cast<int>(buffer.size()));
    const std::string typed(buffer.data(), static_cast<size_t>(got > 0 ? got : 0));
    if (typed != Caption())
    {
        // The window holds the text already; writing it back would move the caret.
        HWND hwnd = Handle();
        // With no handle attached, SetCaption only stores the text; the same window is attached
        // again afterwards.
        AttachHandle(nullptr);
        SetCaption(typed);
        AttachHandle(hwnd);
    }
    _reading = false;
    if (OnChange)
        OnChange();
    return true;
}

} // namespace tk
