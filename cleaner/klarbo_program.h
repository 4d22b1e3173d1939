#pragma once

namespace tk
{
class Component;
}

// Steps of the program's start after the single-instance guard: creates TForm1 to TForm8 owned by
// application (the main window first, its start-up run to the end), translates their captions and sets
// the window titles, the duplicate criteria, the dialog titles and the result windows' column captions.
void CreateKlarboWindows(tk::Component& application);

// The program: a second instance ends at once without a window; otherwise the windows are created and
// the message loop runs until the main window closes. Returns the program's exit code.
int RunKlarbo();
