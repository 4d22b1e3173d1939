#pragma once
#include <string>

// The screen saver as Windows starts it, by its first command-line argument: "/S" runs it, "/P" ends
// at once, anything else opens the settings dialog. Returns the program's exit code; a second
// instance ends at once without a window.
int RunOrvanSaver(const std::string& firstArgument);
