/*
 * Splits the command line Windows passes and maps its first argument onto one of three screen
 * saver commands.
 */
#include "saver/saver_command.h"

#include "foundation/text_helpers.h"

namespace
{

// One item from position pos on: blanks before it are skipped, double quotes group and are dropped.
std::string NextItem(const std::string& line, size_t& pos)
{
    // Any space or control character counts as a blank.
    while (pos < line.size() && static_cast<unsigned char>(line[pos]) <= ' ')
        ++pos;
    std::string item;
    bool quoted = false;
    while (pos < line.size())
    {
        const char c = line[pos];
        // A quote toggles grouping anywhere in the item, so a quoted program path containing
        // spaces comes back whole, without its quotes.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && static_cast<unsigned char>(c) <= ' ')
            break;
        else
            item += c;
        ++pos;
    }
    return item;
}

} // namespace

SaverCommand ParseSaverCommand(const std::string& firstArgument)
{
    const std::string arg = UpperCase(firstArgument);
    if (arg == "/S")
        return SaverCommand::Run;
    if (arg == "/P")
        return SaverCommand::Quit;
    return SaverCommand::Settings;
}

std::string FirstArgument(const std::string& commandLine)
{
    size_t pos = 0;
    // The first item is the program path and is skipped; a line with nothing after it gives an
    // empty second item, which means Settings.
    NextItem(commandLine, pos);
    return NextItem(commandLine, pos);
}
