#include "toolkit/message_dialog.h"

#include <algorithm>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/handles.h"
#include "toolkit/modal_loop.h"
#include "toolkit/win32.h"

namespace tk
{

namespace
{

MessageDialogHook gHook;
std::string gTitle;

constexpr int kIdAll = 100;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;
constexpr int kIconSize = 32;
constexpr int kMaxTextWidth = 440;
constexpr int kMinTextWidth = 60;
constexpr int kMinTextSlack = 4;
constexpr int kTextFitTries = 4;

struct ButtonChoice
{
    int id;
    const char* text;
    int result;
};

struct DialogState
{
    const MessageRequest* request = nullptr;
    std::vector<ButtonChoice> buttons;
    GdiObject<HFONT> font;
    int result = mrNone;
    bool done = false;
};

std::vector<ButtonChoice> ButtonsOf(DialogButtons buttons)
{
    switch (buttons)
    {
    case DialogButtons::YesNo:
        return {{IDYES, "&Yes", mrYes}, {IDNO, "&No", mrNo}};
    case DialogButtons::YesNoCancelAll:
        return {{IDYES, "&Yes", mrYes},
                {IDNO, "&No", mrNo},
                {IDCANCEL, "Cancel", mrCancel},
                {kIdAll, "&All", mrAll}};
    case DialogButtons::Ok:
        break;
    }
    return {{IDOK, "OK", mrOk}};
}

LPCSTR IconOf(DialogKind kind)
{
    switch (kind)
    {
    case DialogKind::Information:
        return IDI_INFORMATION;
    case DialogKind::Warning:
        return IDI_WARNING;
    case DialogKind::Error:
        return IDI_ERROR;
    case DialogKind::Confirmation:
        return IDI_QUESTION;
    case DialogKind::Plain:
        break;
    }
    return nullptr;
}

// The messages separate lines by a carriage return alone; a static control wants CR LF.
std::string WithLineBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i)
    {
        out += text[i];
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
            out += '\n';
    }
    return out;
}

// The text's static control. A word wider than the control (a long path, a pasted number) is broken
// where the line ends, as in an edit control, rather than cut off.
constexpr DWORD kTextStyle = SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL;
// How the static control of that style breaks and draws the lines.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_EDITCONTROL;

// The widest line and the height of all lines of the text broken at width, as the static control does.
SIZE LinesAt(HDC dc, const std::string& text, int width)
{
    RECT lines = {0, 0, width, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &lines, DT_CALCRECT | kTextFormat);
    return SIZE{lines.right, lines.bottom};
}

HWND AddChild(HWND dialog, const char* cls, const char* text, DWORD style, int id, const RECT& r, HFONT font)
{
    HWND child = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
    if (child && font)
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

void LayOut(HWND dialog, DialogState& state)
{
    const std::string text = WithLineBreaks(state.request->text);
    const LPCSTR iconName = IconOf(state.request->kind);
    const int textLeft = kMargin + (iconName ? kIconSize + kMargin : 0);

    int textWidth = kMaxTextWidth;
    int textHeight = 0;
    const WindowDc dc(dialog);
    if (dc.IsOpen())
    {
        const SelectedObject font(dc.Get(), state.font.Get());
        // A glyph may reach past its advance, on the screen further than the measure says, and the static
        // control cuts off whatever reaches past its edge: each line that it breaks must end this far short
        // of that edge.
        TEXTMETRICA metrics = {};
        const int slack = GetTextMetricsA(dc.Get(), &metrics) ? std::max<int>(metrics.tmAveCharWidth, kMinTextSlack)
                                                               : kMinTextSlack;
        // A wider control may break the lines otherwise than the width they were measured at: the width is
        // settled once the control's own breaking leaves the slack free.
        int breakAt = kMaxTextWidth - slack;
        for (int tries = 0; tries < kTextFitTries; ++tries)
        {
            textWidth = std::clamp<int>(LinesAt(dc.Get(), text, breakAt).cx + slack, kMinTextWidth, kMaxTextWidth);
            if (LinesAt(dc.Get(), text, textWidth).cx + slack <= textWidth)
                break;
            breakAt -= slack;
        }
        textHeight = LinesAt(dc.Get(), text, textWidth).cy;
    }
    textHeight = std::max<int>(textHeight, iconName ? kIconSize : 16);

    const int buttonCount = static_cast<int>(state.buttons.size());
    const int buttonsWidth = buttonCount * kButtonWidth + (buttonCount - 1) * kButtonGap;
    const int clientWidth = std::max(textLeft + textWidth + kMargin, buttonsWidth + 2 * kMargin);
    const int buttonTop = kMargin + textHeight + kMargin + 4;
    const int clientHeight = buttonTop + kButtonHeight + kMargin;

    if (iconName)
    {
        HWND icon = AddChild(dialog, "STATIC", "", SS_ICON, -1,
                             RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize}, nullptr);
        if (icon)
            SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, iconName)), 0);
    }
    const int textTop = kMargin + (textHeight < kIconSize ? (kIconSize - textHeight) / 2 : 0);
    AddChild(dialog, "STATIC", text.c_str(), kTextStyle, -1,
             RECT{textLeft, textTop, textLeft + textWidth, textTop + textHeight}, state.font.Get());

    int left = (clientWidth - buttonsWidth) / 2;
    bool first = true;
    for (const ButtonChoice& b : state.buttons)
    {
        const DWORD style = WS_TABSTOP | (first ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND button = AddChild(dialog, "BUTTON", b.text, style, b.id,
                               RECT{left, buttonTop, left + kButtonWidth, buttonTop + kButtonHeight}, state.font.Get());
        if (first && button)
            SetFocus(button);
        first = false;
        left += kButtonWidth + kButtonGap;
    }

    RECT frame = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(dialog, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (msg)
    {
    case WM_INITDIALOG:
        state = reinterpret_cast<DialogState*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        SetWindowTextA(dialog, state->request->caption.empty() ? ApplicationTitle().c_str()
                                                               : state->request->caption.c_str());
        LayOut(dialog, *state);
        return FALSE; // focus is already on the first button
    case WM_COMMAND:
    {
        if (!state || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        const int id = LOWORD(wParam);
        for (const ButtonChoice& b : state->buttons)
        {
            if (b.id == id)
            {
                state->result = b.result;
                state->done = true;
                return TRUE;
            }
        }
        // Escape (IDCANCEL) where no Cancel button exists closes the box without a choice.
        if (id == IDCANCEL)
        {
            state->result = mrNone;
            state->done = true;
            return TRUE;
        }
        return FALSE;
    }
    case WM_CLOSE:
        if (state)
        {
            state->result = mrNone;
            state->done = true;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

int RunDialogWindow(const MessageRequest& request)
{
    // An empty template: the controls are laid out once the text has been measured.
    struct alignas(4) Template
    {
        DLGTEMPLATE header;
        WORD menu;
        WORD windowClass;
        WORD title;
    } tpl = {};
    tpl.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    tpl.header.dwExtendedStyle = WS_EX_DLGMODALFRAME;

    DialogState state;
    state.request = &request;
    state.buttons = ButtonsOf(request.buttons);
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        state.font = GdiObject<HFONT>(CreateFontIndirectA(&metrics.lfMessageFont));
    if (!state.font.IsOpen())
        state.font = GdiObject<HFONT>::Stock(DEFAULT_GUI_FONT);

    // While a window is busy, another program may have taken the front from this one (a box of the shell's
    // takes it as it goes): the box belongs to the busy window then, so that the front comes back to it.
    HWND owner = GetActiveWindow();
    if (!owner)
        owner = Application::Instance().BusyWindow();
    HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &tpl.header, owner, DialogProc,
                                             reinterpret_cast<LPARAM>(&state));
    if (!dialog)
        return mrNone;
    const ModalEnd end = [&] {
        DisabledWindows disabled(dialog);
        ShowWindow(dialog, SW_SHOW);
        SetForegroundWindow(dialog);
        return RunModalLoop(dialog, [&] { return state.done || !IsWindow(dialog); });
    }();
    // The owner is enabled again before the box goes (a busy one for that moment), so that it becomes the
    // active window.
    CloseModalWindow(dialog, [dialog] { DestroyWindow(dialog); });
    if (owner)
        SetActiveWindow(owner);
    if (end == ModalEnd::Quit)
        Application::Instance().Terminate();
    return state.result;
}

} // namespace

int ShowMessageDialog(const MessageRequest& request)
{
    if (gHook)
        return gHook(request);
    return ShowMessageWindow(request);
}

int ShowMessageWindow(const MessageRequest& request)
{
    return RunDialogWindow(request);
}

void SetMessageDialogHook(MessageDialogHook hook)
{
    gHook = std::move(hook);
}

void SetApplicationTitle(const std::string& title)
{
    gTitle = title;
}

const std::string& ApplicationTitle()
{
    return gTitle;
}

} // namespace tk
