#pragma once
#include <string>

// What Windows asks of a screen saver by its first argument.
enum class SaverCommand
{
    Run,      // "/S": show the starfield and clean up
    Quit,     // "/P": a preview inside the system's small window, which this saver does not offer
    Settings  // anything else, none included: the settings dialog
};

// The first argument, compared in upper case as a whole ("/c:1234" and "-s" open the settings).
SaverCommand ParseSaverCommand(const std::string& firstArgument);

// The first argument of a command line whose first item is the program, without its quotes; empty
// when there is none.
std::string FirstArgument(const std::string& commandLine);
