#pragma once
#include <functional>
#include <string>

#include "toolkit/win_control.h"

namespace tk
{

enum class BorderStyle
{
    None,       // no frame, no caption
    Single,     // caption and fixed frame
    Sizeable,   // caption and sizing frame
    Dialog,     // caption, dialog frame, no minimise or maximise box
    ToolWindow  // small caption, fixed frame
};

enum class WindowState
{
    Normal,
    Maximized
};

enum class FormPosition
{
    Designed,      // Left and Top as given
    ScreenCenter   // centred on the screen when first shown
};

// Results of a modal form, the values the message dialogs return as well.
enum ModalResultValue : int
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8
};

// A top-level window. Left, Top, Width and Height are the outer frame on the screen; SetClientSize
// sizes the frame for a given client area. The window is made on first need and starts hidden.
class Form : public WinControl
{
public:
    explicit Form(Component* owner = nullptr);
    ~Form() override;

    BorderStyle GetBorderStyle() const { return _borderStyle; }
    void SetBorderStyle(BorderStyle style);
    WindowState GetWindowState() const { return _windowState; }
    void SetWindowState(WindowState state);
    FormPosition Position() const { return _position; }
    void SetPosition(FormPosition position) { _position = position; }
    // Kept above all windows that are not themselves on top.
    bool StayOnTop() const { return _stayOnTop; }
    void SetStayOnTop(bool value);
    // Whether the mouse pointer shows over the client area.
    bool CursorVisible() const { return _cursorVisible; }
    void SetCursorVisible(bool value) { _cursorVisible = value; }

    // Outer size for a client area of this size, with the current border style.
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    RECT ClientRect() const override;

    void Show();
    void Hide();
    void SetVisible(bool visible) override;
    // Brings the window to the front and activates it.
    void BringToFront();
    bool Active() const;

    // Shows the form, disables the program's other windows and runs messages until ModalResult is set
    // (or the program ends); then hides the form and returns ModalResult.
    int ShowModal();
    bool Modal() const { return _modal; }
    int ModalResult() const { return _modalResult; }
    void SetModalResult(int result) { _modalResult = result; }

    // Asks OnCloseQuery; then a modal form ends with mrCancel (unless a result is set already), the
    // main form ends the program, any other form hides. OnClose runs before it hides.
    void Close();

    // The form whose closing ends the program.
    static Form* MainForm();
    static void SetMainForm(Form* form);

    NotifyEvent OnShow;
    NotifyEvent OnHide;
    // Return false to keep the form open.
    std::function<bool(Form& sender)> OnCloseQuery;
    NotifyEvent OnClose;
    // WM_COMMAND with IDOK or IDCANCEL that the dialog keys (Enter, Escape) produce.
    std::function<void(Form& sender, int id)> OnDialogKey;

    void SetCaption(const std::string& text) override;

protected:
    void CreateParams(WindowParams& params) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DWORD Style() const;
    DWORD ExStyle() const;
    void SyncBounds();

    BorderStyle _borderStyle = BorderStyle::Sizeable;
    WindowState _windowState = WindowState::Normal;
    FormPosition _position = FormPosition::Designed;
    bool _stayOnTop = false;
    bool _cursorVisible = true;
    bool _modal = false;
    bool _positioned = false;
    int _modalResult = mrNone;
};

// The form a control sits on (itself for a form), or null.
Form* GetParentForm(Control* control);

} // namespace tk
