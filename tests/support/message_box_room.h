#pragma once
// Whether a message box shows its whole text, however its static text control breaks the lines: the
// lines that the control draws, measured with its own font and its own way of breaking them, and their
// ink, must fit the control's client area, the control must lie within the box's client area, and the
// box on the screen.
#include <string>

#include "toolkit/message_dialog.h"

// Shows the real box for the request, answers it with its first button, and returns what keeps its text
// from showing whole; empty when nothing does. With a shot name, the box goes to KLARBO_SHOTS first.
std::string MessageTextTrouble(const tk::MessageRequest& request, const std::string& shot = "");
