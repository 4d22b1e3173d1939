#include "toolkit/ansi_text.h"

#include "toolkit/win32.h"

namespace tk
{

namespace
{

struct AnsiCodePage
{
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    const char* lost = "?";
    int maxBytes = 2; // per UTF-16 unit
};

const AnsiCodePage& CodePage()
{
    static const AnsiCodePage page = [] {
        AnsiCodePage p;
        // A UTF-8 code page holds every character and takes neither the flag nor a default character.
        if (GetACP() == CP_UTF8)
        {
            p.flags = 0;
            p.lost = nullptr;
            p.maxBytes = 3;
        }
        return p;
    }();
    return page;
}

} // namespace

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

int WideToAnsi(const wchar_t* wide, int length, char* out, int room)
{
    // Most names are plain ASCII, which every ANSI code page holds as it stands: a walk of a whole drive
    // then needs no conversion call.
    if (length <= room)
    {
        int i = 0;
        while (i < length && static_cast<unsigned>(wide[i]) < 0x80)
        {
            out[i] = static_cast<char>(wide[i]);
            ++i;
        }
        if (i == length)
            return length;
    }
    const AnsiCodePage& page = CodePage();
    const int written = WideCharToMultiByte(CP_ACP, page.flags, wide, length, out, room, page.lost, nullptr);
    return written > 0 ? written : -1;
}

void WideToAnsi(std::wstring_view wide, std::string& out)
{
    // Room for the longest form first, so that one conversion does.
    out.resize(wide.size() * static_cast<size_t>(CodePage().maxBytes));
    const int written = WideToAnsi(wide.data(), static_cast<int>(wide.size()), out.data(), static_cast<int>(out.size()));
    out.resize(written > 0 ? static_cast<size_t>(written) : 0);
}

} // namespace tk
