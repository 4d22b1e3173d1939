#pragma once
#include "toolkit/control.h"
#include "toolkit/win32.h"

namespace tk
{

// A dialog of the system that a component runs modally (Execute). While it is open the component
// subclasses its window: the messages go to WndProc first, and on to the window's own procedure.
class CommonDialog : public Component
{
public:
    explicit CommonDialog(Component* owner = nullptr) : Component(owner) {}
    ~CommonDialog() override;

    // True when the user confirmed the dialog; runs until its window has closed.
    virtual bool Execute() = 0;

    // The open dialog window; null while closed.
    HWND Handle() const { return _handle; }

    // The help topic of the dialog (0: none).
    int HelpContext = 0;
    // The dialog is set up and about to show.
    NotifyEvent OnShow;
    // The dialog window is being destroyed.
    NotifyEvent OnClose;

protected:
    // From now until the window is destroyed, its messages go to WndProc.
    void Subclass(HWND dialog);
    // WM_DESTROY fires OnClose; WM_NCDESTROY gives the window its own procedure back and forgets it.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The dialog window's own handling of a message.
    LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
    void DoShow();
    void DoClose();

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Unsubclass();

    HWND _handle = nullptr;
    WNDPROC _previous = nullptr;
};

} // namespace tk
