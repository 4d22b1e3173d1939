#include "toolkit/ansi_text.h"

#include "toolkit/win32.h"

namespace tk
{

std::wstring AnsiToWide(const std::string& ansi)
{
    if (ansi.empty())
        return std::wstring();
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), length) != length)
        return std::wstring();
    return wide;
}

} // namespace tk
