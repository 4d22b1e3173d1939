#pragma once
#include <string>

namespace tk
{

// The program's text is ANSI (the system's code page); some calls take only wide text.
// Empty when the text is empty or the system cannot convert it.
std::wstring AnsiToWide(const std::string& ansi);

} // namespace tk
