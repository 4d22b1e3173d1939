/*
 * Runs a polling thread that, every 50 ms, walks the top-level windows and answers visible
 * standard dialog windows of this process by posting WM_COMMAND. The first dialog found is
 * remembered as the confirmation, together with its owner. That dialog, and any repeat of it, gets
 * the chosen button; any other dialog gets OK and then Cancel. The destructor stops and joins the
 * thread, so the object must outlive the shell call it answers for.
 */
#include "tests/support/shell_dialog_answer.h"

#include <string>
#include <utility>

// _thread is declared last, so every other member is set before Run starts reading them.
ShellDialogAnswer::ShellDialogAnswer(int button, HWND tell, UINT message)
    : _button(button), _tell(tell), _message(message), _thread([this] { Run(); })
{
}

ShellDialogAnswer::ShellDialogAnswer(int button, std::function<void()> beforeAnswer)
    : _button(button), _tell(nullptr), _message(0), _beforeAnswer(std::move(beforeAnswer)), _thread([this] { Run(); })
{
}

ShellDialogAnswer::~ShellDialogAnswer()
{
    _stop = true;
    _thread.join();
}

BOOL CALLBACK ShellDialogAnswer::AnswerIfDialog(HWND w, LPARAM self)
{
    auto* me = reinterpret_cast<ShellDialogAnswer*>(self);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (pid == GetCurrentProcessId() && IsWindowVisible(w) && std::string(cls) == "#32770")
    {
        const bool first = me->_answers == 0 || w == me->_confirmation;
        if (me->_answers == 0)
        {
            me->_confirmation = w;
            me->_owner = GetWindow(w, GW_OWNER);
            if (me->_beforeAnswer)
                me->_beforeAnswer();
        }
        PostMessageA(w, WM_COMMAND, static_cast<WPARAM>(first ? me->_button : IDOK), 0);
        if (!first)
            PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
        if (me->_answers == 0 && me->_tell)
            PostMessageA(me->_tell, me->_message, 0, 0);
        ++me->_answers;
        return FALSE;
    }
    return TRUE;
}

void ShellDialogAnswer::Run()
{
    for (int i = 0; i < 3000 && !_stop; ++i)
    {
        EnumWindows(AnswerIfDialog, reinterpret_cast<LPARAM>(this));
        Sleep(50);
    }
}
