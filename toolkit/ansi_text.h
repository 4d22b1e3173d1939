#pragma once
#include <string>
#include <string_view>

namespace tk
{

// The program's text is ANSI (the system's code page); some calls take only wide text.
// Empty when the text is empty or the system cannot convert it.
std::wstring AnsiToWide(const std::string& ansi);

// Wide text from the system (a name, a value's text) as the program's ANSI text. Each character that has
// no exact form in the code page becomes "?", never a look-alike ("A" for "Ā", "W" for "Ｗ") as the 8-bit
// calls give it: a look-alike names another file or key, while "?" is refused everywhere as naming none.
// Into out, at most room bytes, no NUL added; the number of bytes written, or -1 when they do not fit.
int WideToAnsi(const wchar_t* wide, int length, char* out, int room);
// The same into a string, whose room is reused.
void WideToAnsi(std::wstring_view wide, std::string& out);

} // namespace tk
