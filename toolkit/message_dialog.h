#pragma once
#include <functional>
#include <string>

namespace tk
{

enum class DialogKind
{
    Plain,
    Information,
    Warning,
    Error,
    Confirmation
};

enum class DialogButtons
{
    Ok,
    YesNo,
    YesNoCancelAll
};

struct MessageRequest
{
    std::string text;    // lines separated by a carriage return alone, as the messages are composed
    std::string caption; // empty: the application's title
    DialogKind kind = DialogKind::Plain;
    DialogButtons buttons = DialogButtons::Ok;
};

// Every message box of both programs goes through here. The answer is a modal result (form.h): mrOk,
// mrYes, mrNo, mrCancel, mrAll, or mrNone when the box was closed by its close box (or by Escape where
// it has no Cancel button). Unlike the system's MessageBox, a Yes/No question can thus be closed
// without choosing either, which callers must tell apart from No.
int ShowMessageDialog(const MessageRequest& request);
// The real window, whatever the hook: a test's hook runs it to see what the box does on the screen.
int ShowMessageWindow(const MessageRequest& request);

// Tests answer the dialogs here instead of a person; an empty hook shows the real window again.
using MessageDialogHook = std::function<int(const MessageRequest&)>;
void SetMessageDialogHook(MessageDialogHook hook);

// The title that dialogs without a caption of their own carry.
void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();

} // namespace tk
