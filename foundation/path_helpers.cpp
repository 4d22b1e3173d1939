#include "foundation/path_helpers.h"

#include <algorithm>

#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "foundation/wow64_redirection.h"
#include "toolkit/win32.h"

bool IsOnLinkCheckDrive(const std::string& path)
{
    if (path.size() < 4 || path[1] != ':' || path[2] != '\\')
        return false;
    const std::string letter = UpperCase(path.substr(0, 1));
    const char c = letter[0];
    if (c < 'A' || c > 'Z')
        return false;
    return LinkCheckDrives[c - 'A'] == 1;
}

bool IsDirectoryOnLinkCheckDrive(const std::string& path)
{
    if (!IsOnLinkCheckDrive(path))
        return false;
    const DWORD attributes = ExistenceAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string NormalizeRegistryPath(const std::string& text)
{
    const std::string upper = UpperCase(text);
    char buffer[2048];
    const DWORD needed = ExpandEnvironmentStringsA(upper.c_str(), buffer, 2047);
    // An expansion that does not fit is not cut short into another path: the text stays unexpanded,
    // which names no file, so nothing is found or deleted through it.
    std::string expanded = (needed == 0 || needed > 2047) ? upper : std::string(buffer);
    std::string result;
    result.reserve(expanded.size());
    for (char c : expanded)
    {
        if (c != '"')
            result += c;
    }
    return result;
}

std::string StripTrailingBackslashes(const std::string& text)
{
    if (!CodePageHasLeadBytes())
    {
        size_t end = text.size();
        while (end > 0 && text[end - 1] == '\\')
            --end;
        return text.substr(0, end);
    }
    // The closing run of backslashes that are characters of their own.
    size_t runStart = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
            runStart = i + 1;
        if (IsLeadByte(text[i]))
            runStart = ++i + 1;
    }
    return text.substr(0, std::min(runStart, text.size()));
}

void ExtractCommandPath(std::string& text)
{
    if (text.empty())
        return;
    text = UpperCase(text);
    if (text.find('.') == std::string::npos || text.size() < 4 || text.find("..") != std::string::npos)
        return;

    std::string a = text;
    // A drive path followed by a second drive path: keep ":\" and the text up to the second colon,
    // which no caller accepts as a path, so such values are never checked.
    if (a.size() > 3 && a[1] == ':' && a[2] == '\\')
    {
        const size_t second = a.find(":\\", 3);
        if (second != std::string::npos)
            a = ":\\" + a.substr(3, second - 3 + 1);
    }

    const size_t cut = a.find_first_of(std::string("\n\r\0\x7f", 4));
    if (cut != std::string::npos)
        a.resize(cut);

    std::string result = a;
    // i is 1-based as in the rule; the last character is never examined.
    for (size_t i = 1; a.size() >= 2 && i <= a.size() - 1; ++i)
    {
        const char c = a[i - 1];
        if (c != ' ' && c != ',' && c != '/')
            continue;
        std::string window;
        if (i < 5)
            window = a.substr(0, 4);
        else
            window = a.substr(i - 5, 4);
        if (!window.empty() && window[0] == '.' && FindChar(window, '\\') == std::string::npos)
        {
            result = a.substr(0, i - 1);
            break;
        }
    }
    if (result.find(" /") != std::string::npos || result.find(" -") != std::string::npos)
        result.clear();
    text = result;
}

bool NamesNoFile(std::string_view text)
{
    // The second byte of ポ is "|": on a code page with two-byte characters each is stepped over whole.
    const bool leadBytes = CodePageHasLeadBytes();
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || c == '?' || c == '*' || c == '"' || c == '<' || c == '>' || c == '|')
            return true;
        if (leadBytes && IsLeadByte(c))
            ++i;
    }
    return false;
}

bool NamesAnotherFile(std::string_view text)
{
    const bool leadBytes = CodePageHasLeadBytes();
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = leadBytes ? std::min(FindChar(text, '\\', start), FindChar(text, '/', start))
                                : text.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view part = text.substr(start, end - start);
        if (!part.empty() && part != "." && part != ".." && (part.back() == '.' || part.back() == ' '))
            return true;
        start = end + 1;
    }
    return false;
}

bool PathExists(const std::string& path)
{
    // A find reads "?" and "*" as wildcards: such a path would find a folder of another name.
    if (NamesNoFile(path))
        return false;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return GetDriveTypeA(path.c_str()) != DRIVE_NO_ROOT_DIR;
    FindClose(find);
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string PathParent(const std::string& path)
{
    const size_t last = FindLastOf(path, "\\:");
    if (last == std::string::npos)
        return std::string();
    // The separator goes, except the one of a root ("C:\") or of a leading pair of backslashes.
    const std::string_view before = std::string_view(path).substr(0, last);
    const bool keepSeparator = last == 0 || path[last] != '\\' || EndsWithChar(before, '\\') || before.back() == ':';
    return path.substr(0, keepSeparator ? last + 1 : last);
}

std::string PathName(const std::string& path)
{
    const size_t last = FindLastOf(path, "\\:");
    return last == std::string::npos ? path : path.substr(last + 1);
}
