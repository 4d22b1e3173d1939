#pragma once
#include <functional>
#include <string>

namespace tk
{

struct HelpRequest
{
    std::string file;
    unsigned long context = 0;
};

// Opens the topic of a context number in a help file with the system's help viewer, which reports a
// missing file or topic itself. False when the viewer could not be asked (or the file is empty).
bool ShowHelpContext(const std::string& file, unsigned long context);

// Tests take the requests here instead of the viewer; an empty hook asks the viewer again.
using HelpHook = std::function<bool(const HelpRequest&)>;
void SetHelpHook(HelpHook hook);

} // namespace tk
