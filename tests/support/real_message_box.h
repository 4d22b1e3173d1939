#pragma once
#include <functional>

#include "toolkit/message_dialog.h"
#include "toolkit/win32.h"

// Runs the real message box for the request, whatever hook is set, and answers it as a user would once
// it shows: with its first button (Yes or OK). look, when given, sees the box's window before that.
int AnswerRealMessageBox(const tk::MessageRequest& request, const std::function<void(HWND box)>& look = {});
