/*
 * Sends a help request to the installed hook when there is one, otherwise to WinHelp with the
 * active window, or else the main form's window, as owner.
 */
#include "toolkit/help.h"

#include "toolkit/form.h"
#include "toolkit/win32.h"

namespace tk
{

namespace
{

HelpHook gHook;

} // namespace

bool ShowHelpContext(const std::string& file, unsigned long context)
{
    // A set hook takes every request, even one with an empty file.
    if (gHook)
        return gHook(HelpRequest{file, context});
    if (file.empty())
        return false;
    HWND owner = GetActiveWindow();
    if (!owner && Form::MainForm())
        owner = Form::MainForm()->Handle();
    return WinHelpA(owner, file.c_str(), HELP_CONTEXT, context) != FALSE;
}

void SetHelpHook(HelpHook hook)
{
    gHook = std::move(hook);
}

} // namespace tk
