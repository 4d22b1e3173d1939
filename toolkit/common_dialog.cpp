/*
 * Subclass records the dialog window, marks it with a property pointing at this object and swaps
 * in SubclassProc. Every message then passes through WndProc, which fires OnClose on WM_DESTROY,
 * forwards to the previous procedure, and undoes the subclassing on WM_NCDESTROY. The destructor
 * also undoes it if the window is still held.
 */
#include "toolkit/common_dialog.h"

namespace tk
{

namespace
{

const char* const kDialogProp = "tk.CommonDialog";

} // namespace

CommonDialog::~CommonDialog()
{
    Unsubclass();
}

void CommonDialog::Subclass(HWND dialog)
{
    // Subclassing a new window first releases the one held before.
    Unsubclass();
    _handle = dialog;
    SetPropA(dialog, kDialogProp, this);
    _previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CommonDialog::SubclassProc)));
}

void CommonDialog::Unsubclass()
{
    if (!_handle)
        return;
    // _previous is null when SetWindowLongPtrA returned 0; the procedure is then left untouched.
    if (_previous)
        SetWindowLongPtrA(_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(_previous));
    RemovePropA(_handle, kDialogProp);
    _handle = nullptr;
    _previous = nullptr;
}

LRESULT CommonDialog::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        DoClose();
    const LRESULT result = DefaultHandler(message, wParam, lParam);
    // The subclassing is undone only after forwarding, so the window's own procedure still sees
    // WM_NCDESTROY.
    if (message == WM_NCDESTROY)
        Unsubclass();
    return result;
}

LRESULT CommonDialog::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Once unsubclassed, messages are answered with 0.
    if (!_handle || !_previous)
        return 0;
    return CallWindowProcA(_previous, _handle, message, wParam, lParam);
}

void CommonDialog::DoShow()
{
    if (OnShow)
        OnShow(*this);
}

void CommonDialog::DoClose()
{
    if (OnClose)
        OnClose(*this);
}

LRESULT CALLBACK CommonDialog::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* dialog = static_cast<CommonDialog*>(GetPropA(hwnd, kDialogProp));
    if (!dialog)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    try
    {
        return dialog->WndProc(message, wParam, lParam);
    }
    catch (...)
    {
        // No exception may cross the system's dialog code: the message gets the window's own handling.
        return dialog->DefaultHandler(message, wParam, lParam);
    }
}

} // namespace tk
