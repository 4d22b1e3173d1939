/*
 * Implements top-level windows. A Form keeps its border, state and placement in fields and builds
 * the window styles from them when the window is made or the border changes. One form at a time is
 * the main form: the others are created under its window, and closing it ends the program.
 * ShowModal disables the other windows, shows the form and runs messages until a result is set,
 * then hides it and reactivates the window that was active before. The window procedure turns
 * WM_CLOSE, WM_SIZE and WM_MOVE into Close and stored bounds.
 */
#include "toolkit/form.h"

#include "toolkit/application.h"
#include "toolkit/modal_loop.h"

namespace tk
{

namespace
{

Form* gMainForm = nullptr;

} // namespace

Form::Form(Component* owner) : WinControl(owner)
{
    // A new form starts hidden at the origin, 320 by 240; Control::SetVisible is called directly
    // because Form::SetVisible would show the window.
    StoreBounds(0, 0, 320, 240);
    Control::SetVisible(false);
}

Form::~Form()
{
    if (gMainForm == this)
        gMainForm = nullptr;
    if (Handle() && GetCapture() == Handle())
        ReleaseCapture();
}

Form* Form::MainForm()
{
    return gMainForm;
}

void Form::SetMainForm(Form* form)
{
    gMainForm = form;
}

DWORD Form::Style() const
{
    // Every style includes WS_CLIPCHILDREN, so painting the form leaves its child windows alone;
    // any value not listed gets the sizeable frame.
    switch (_borderStyle)
    {
    case BorderStyle::None:
        return WS_POPUP | WS_CLIPCHILDREN;
    case BorderStyle::Single:
        return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    case BorderStyle::Dialog:
        return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_CLIPCHILDREN;
    case BorderStyle::ToolWindow:
        return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    case BorderStyle::Sizeable:
    default:
        return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    }
}

DWORD Form::ExStyle() const
{
    DWORD ex = 0;
    if (_borderStyle == BorderStyle::Dialog)
        ex |= WS_EX_DLGMODALFRAME;
    if (_borderStyle == BorderStyle::ToolWindow)
        ex |= WS_EX_TOOLWINDOW;
    if (_stayOnTop)
        ex |= WS_EX_TOPMOST;
    return ex;
}

void Form::CreateParams(WindowParams& params)
{
    params.style = Style();
    params.exStyle = ExStyle();
    // Windows other than the main form belong to it, so they stay above it and leave with it.
    params.parent = (gMainForm && gMainForm != this) ? gMainForm->Handle() : nullptr;
    params.x = Left();
    params.y = Top();
    params.width = Width();
    params.height = Height();
}

void Form::SetBorderStyle(BorderStyle style)
{
    _borderStyle = style;
    if (!Handle())
        return;
    // The new style replaces the whole word, so WS_VISIBLE is carried over from the window;
    // SWP_FRAMECHANGED then makes the system apply and redraw the frame without moving, sizing or
    // activating.
    SetWindowLongPtrA(Handle(), GWL_STYLE, static_cast<LONG_PTR>(Style() | (IsWindowVisible(Handle()) ? WS_VISIBLE : 0)));
    SetWindowLongPtrA(Handle(), GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyle()));
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetWindowState(WindowState state)
{
    _windowState = state;
    // A hidden form only records the state; Show applies it.
    if (Handle() && IsWindowVisible(Handle()))
        ShowWindow(Handle(), state == WindowState::Maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

void Form::SetStayOnTop(bool value)
{
    _stayOnTop = value;
    if (Handle())
        SetWindowPos(Handle(), value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::SetClientSize(int width, int height)
{
    // If the frame adds 8 pixels on each side and 31 above, a 200 by 100 client area becomes an
    // outer size of 216 by 139.
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, Style(), FALSE, ExStyle());
    SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
}

RECT Form::ClientRect() const
{
    if (Handle())
    {
        RECT r{};
        GetClientRect(Handle(), &r);
        return r;
    }
    // Without a window the client area is estimated by taking the frame that AdjustWindowRectEx
    // adds to an empty rectangle off the outer size, clamped at zero.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, Style(), FALSE, ExStyle());
    const int width = Width() - (frame.right - frame.left);
    const int height = Height() - (frame.bottom - frame.top);
    return RECT{0, 0, width > 0 ? width : 0, height > 0 ? height : 0};
}

int Form::ClientWidth() const
{
    return ClientRect().right;
}

int Form::ClientHeight() const
{
    return ClientRect().bottom;
}

void Form::SetCaption(const std::string& text)
{
    WinControl::SetCaption(text);
}

void Form::Show()
{
    HandleNeeded();
    if (!Handle())
        return;
    // Centring happens only on the first Show; for example, a 320-wide form on a 1920-wide screen
    // gets x = 800, and a form wider than the screen is placed at 0.
    if (_position == FormPosition::ScreenCenter && !_positioned)
    {
        const int x = (GetSystemMetrics(SM_CXSCREEN) - Width()) / 2;
        const int y = (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2;
        SetBounds(x > 0 ? x : 0, y > 0 ? y : 0, Width(), Height());
    }
    _positioned = true;
    Control::SetVisible(true);
    ShowWindow(Handle(), _windowState == WindowState::Maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    if (_stayOnTop)
        SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringToFront();
    UpdateWindow(Handle());
    if (OnShow)
        OnShow(*this);
}

void Form::Hide()
{
    // OnHide runs only when the form was visible, so hiding twice calls it once.
    const bool wasVisible = Visible();
    Control::SetVisible(false);
    if (wasVisible && OnHide)
        OnHide(*this);
}

void Form::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

void Form::BringToFront()
{
    if (!Handle())
        return;
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(Handle());
    SetActiveWindow(Handle());
}

bool Form::Active() const
{
    return Handle() && GetActiveWindow() == Handle();
}

int Form::ShowModal()
{
    // A form that is already modal returns mrNone at once; a form whose window could not be made
    // returns mrCancel.
    if (_modal)
        return mrNone;
    HandleNeeded();
    if (!Handle())
        return mrCancel;
    HWND previous = GetActiveWindow();
    if (GetCapture())
        ReleaseCapture();

    // Leaving by an exception ends the modal state too; the windows are enabled again first, so
    // that hiding this one activates one of them.
    struct ModalState
    {
        Form& form;
        ~ModalState()
        {
            // On the normal path _modal is already false here, so this hide only runs when an
            // exception leaves ShowModal.
            if (!form._modal)
                return;
            form._modal = false;
            form.WinControl::SetVisible(false);
        }
    } modalState{*this};
    _modal = true;
    _modalResult = mrNone;
    {
        DisabledWindows disabled(Handle());
        Show();
        const ModalEnd end = RunModalLoop(Handle(), [this] {
            return _modalResult != mrNone || Application::Instance().Terminated();
        });
        // A quit message that ended the loop is passed on by ending the program; a loop that ended
        // without a result counts as mrCancel.
        if (end == ModalEnd::Quit)
            Application::Instance().Terminate();
        if (_modalResult == mrNone)
            _modalResult = mrCancel;
    }
    // The form is hidden through Hide, so OnHide runs as it does for any form; this happens after
    // the other windows are enabled again.
    CloseModalWindow(Handle(), [this] { Hide(); });
    _modal = false;
    // Activation goes back to the window that was active before, unless it no longer exists or was
    // this form.
    if (previous && IsWindow(previous) && previous != Handle())
        SetActiveWindow(previous);
    return _modalResult;
}

void Form::Close()
{
    if (OnCloseQuery && !OnCloseQuery(*this))
        return;
    if (OnClose)
        OnClose(*this);
    if (_modal)
    {
        // A modal form is not hidden here: the result set here ends ShowModal's loop, which hides
        // the form.
        if (_modalResult == mrNone)
            _modalResult = mrCancel;
        return;
    }
    Hide();
    if (gMainForm == this)
        Application::Instance().Terminate();
}

void Form::SyncBounds()
{
    // A minimised window's rectangle is not its normal placement, so it is not stored.
    if (!Handle() || IsIconic(Handle()))
        return;
    RECT r{};
    if (GetWindowRect(Handle(), &r))
        StoreBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

LRESULT Form::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CLOSE:
        // A busy window's work runs on: the window must not go under it.
        if (Application::Instance().BusyWindow() != Handle())
            Close();
        return 0;
    case WM_QUERYENDSESSION:
        // The program's work in a busy scope must not be cut off by a log-off or shut-down.
        if (Application::Instance().BusyWindow())
            return FALSE;
        break;
    case WM_GETDLGCODE:
        // The form itself takes every key when it has the focus, so OnKeyDown sees Escape and Enter.
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTTAB;
    case WM_SETCURSOR:
        // Only the client area hides the pointer; the frame and caption keep it.
        if (!_cursorVisible && LOWORD(lParam) == HTCLIENT)
        {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_SIZE:
    case WM_MOVE:
        SyncBounds();
        break;
    case WM_COMMAND:
        // A zero lParam and a zero notification code mean the command did not come from a child
        // control; the dialog keys are handed to OnDialogKey and not passed on.
        if (lParam == 0 && HIWORD(wParam) == 0 && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        {
            if (OnDialogKey)
                OnDialogKey(*this, LOWORD(wParam));
            return 0;
        }
        break;
    default:
        break;
    }
    return WinControl::WndProc(message, wParam, lParam);
}

Form* GetParentForm(Control* control)
{
    // Walks up the parents until it finds a Form; a control that is not on any form gives null.
    while (control)
    {
        if (auto* form = dynamic_cast<Form*>(control))
            return form;
        control = control->Parent();
    }
    return nullptr;
}

} // namespace tk
