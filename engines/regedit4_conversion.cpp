/*
 * Turns registry editor export text into REGEDIT4 in the ANSI code page. ConvertToRegedit4 returns
 * 8-bit text headed REGEDIT4 unchanged. Text opening with the UTF-16 little-endian byte order mark
 * is decoded and handed to ConvertRegedit5, which checks the version header and converts each line
 * with ToAnsi. Lines holding hex(1), hex(2) or hex(7) data are joined from their continuation
 * lines, decoded from UTF-16 bytes and written again through HexLines. A character the code page
 * cannot carry stops the conversion and sets beyondCodePage.
 */
#include "engines/regedit4_conversion.h"

#include <cstdio>
#include <vector>

#include "foundation/text_helpers.h"
#include "toolkit/win32.h"

bool ToAnsi(const std::wstring& text, std::string& ansi)
{
    ansi.clear();
    if (text.empty())
        return true;
    // WideCharToMultiByte rejects WC_NO_BEST_FIT_CHARS and the used-default pointer for CP_UTF8.
    // That code page carries every character, so there the check is left out.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultPtr = utf8 ? nullptr : &usedDefault;
    const int wideLength = static_cast<int>(text.size());
    // With no buffer the call returns the byte count needed. Since empty text returned earlier, 0
    // here means failure.
    const int size = WideCharToMultiByte(CP_ACP, flags, text.data(), wideLength, nullptr, 0, nullptr, usedDefaultPtr);
    if (size <= 0 || usedDefault)
        return false;
    ansi.resize(static_cast<size_t>(size));
    usedDefault = FALSE;
    const int done =
        WideCharToMultiByte(CP_ACP, flags, text.data(), wideLength, ansi.data(), size, nullptr, usedDefaultPtr);
    return done == size && !usedDefault;
}

namespace
{

// Where the data of a value line starts (after "="), or npos for a line that is no value line.
size_t ValueDataStart(const std::wstring& line)
{
    if (line.empty())
        return std::wstring::npos;
    size_t i = 0;
    if (line[0] == L'@')
        i = 1;
    else if (line[0] == L'"')
    {
        i = 1;
        // A backslash skips the character after it, so "a\"b"=x ends its name at index 5 and the
        // data starts at 7.
        while (i < line.size() && line[i] != L'"')
            i += line[i] == L'\\' ? 2 : 1;
        if (i >= line.size())
            return std::wstring::npos;
        ++i;
    }
    else
        return std::wstring::npos;
    if (i >= line.size() || line[i] != L'=')
        return std::wstring::npos;
    return i + 1;
}

// The kind n of data written "hex(n):" when n is 1, 2 or 7 (the string kinds), else 0.
int StringHexKind(const std::wstring& data)
{
    for (const int kind : {1, 2, 7})
    {
        // Each prefix is seven characters long, the length ConvertRegedit5 skips to reach the byte
        // list.
        const std::wstring prefix = L"hex(" + std::to_wstring(kind) + L"):";
        if (data.compare(0, prefix.size(), prefix) == 0)
            return kind;
    }
    return 0;
}

bool ParseHexBytes(const std::wstring& list, std::string& bytes)
{
    bytes.clear();
    size_t i = 0;
    while (i < list.size())
    {
        while (i < list.size() && (list[i] == L' ' || list[i] == L'\t'))
            ++i;
        if (i >= list.size())
            break;
        // Items lie between commas with blanks trimmed; each must be one or two hex digits, so
        // "41,00" gives bytes 0x41 and 0x00 and an empty item between two commas fails.
        size_t end = list.find(L',', i);
        if (end == std::wstring::npos)
            end = list.size();
        std::wstring item = list.substr(i, end - i);
        while (!item.empty() && (item.back() == L' ' || item.back() == L'\t'))
            item.pop_back();
        if (item.empty() || item.size() > 2)
            return false;
        unsigned value = 0;
        for (const wchar_t c : item)
        {
            value <<= 4;
            if (c >= L'0' && c <= L'9')
                value |= static_cast<unsigned>(c - L'0');
            else if (c >= L'a' && c <= L'f')
                value |= static_cast<unsigned>(c - L'a' + 10);
            else if (c >= L'A' && c <= L'F')
                value |= static_cast<unsigned>(c - L'A' + 10);
            else
                return false;
        }
        bytes += static_cast<char>(value);
        // Past the last item end is the list size, so i moves beyond it and the loop ends; a
        // trailing comma also just ends the list.
        i = end + 1;
    }
    return true;
}

bool ConvertRegedit5(const std::wstring& text, std::string& result, bool& beyondCodePage)
{
    const std::vector<std::wstring> lines = SplitLines(text);
    if (lines.empty() || lines[0] != L"Windows Registry Editor Version 5.00")
        return false;
    std::vector<std::string> out{"REGEDIT4"};
    for (size_t i = 1; i < lines.size(); ++i)
    {
        const std::wstring& line = lines[i];
        const size_t dataStart = ValueDataStart(line);
        const int kind = dataStart == std::wstring::npos ? 0 : StringHexKind(line.substr(dataStart));
        // Section lines, blank lines and values of other kinds are only converted to the code
        // page, their text kept.
        if (kind == 0)
        {
            std::string ansi;
            if (!ToAnsi(line, ansi))
            {
                beyondCodePage = true;
                return false;
            }
            out.push_back(ansi);
            continue;
        }
        // The data of one value, joined from its continuation lines.
        std::wstring list = line.substr(dataStart + 7); // after "hex(n):"
        // A trailing backslash marks a continuation. The next line, without its indent, is
        // appended and consumed, so the outer loop skips it.
        while (!list.empty() && list.back() == L'\\' && i + 1 < lines.size())
        {
            list.pop_back();
            std::wstring next = lines[++i];
            next.erase(0, next.find_first_not_of(L" \t"));
            list += next;
        }
        std::string utf16;
        if (!ParseHexBytes(list, utf16) || utf16.size() % 2 != 0)
            return false;
        std::wstring wide;
        // Bytes are little-endian pairs: 41,00 gives L'A'. A closing 00,00 gives a NUL that ToAnsi
        // keeps, so the rewritten data still ends in a zero byte.
        for (size_t b = 0; b < utf16.size(); b += 2)
            wide += static_cast<wchar_t>(static_cast<unsigned char>(utf16[b]) |
                                         (static_cast<unsigned char>(utf16[b + 1]) << 8));
        std::string name;
        std::string data;
        // The name part runs through the "=", so it joins directly with the new hex prefix.
        if (!ToAnsi(line.substr(0, dataStart), name) || !ToAnsi(wide, data))
        {
            beyondCodePage = true;
            return false;
        }
        for (std::string& hexLine : HexLines(name + "hex(" + std::to_string(kind) + "):", data))
            out.push_back(std::move(hexLine));
    }
    // result changes only here, after every line converted; each failure above leaves it as it
    // was.
    result.clear();
    for (const std::string& line : out)
        result += line + "\r\n";
    return true;
}

} // namespace

// "prefix" then the bytes as hex pairs, wrapped as the registry editor wraps them.
std::vector<std::string> HexLines(const std::string& prefix, const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line = prefix;
    // Room for two hex digits and the terminating NUL.
    char pair[4];
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(bytes[i]));
        const bool last = i + 1 == bytes.size();
        // A line wraps when the next pair and its comma would pass 77 characters. With the prefix
        // @=hex: (6 characters), 23 pairs fill 75 and the 24th starts a new line. With no bytes
        // the prefix alone is returned.
        if (line.size() + (last ? 2 : 3) > 77)
        {
            lines.push_back(line + "\\");
            line = "  ";
        }
        line += pair;
        if (!last)
            line += ',';
    }
    lines.push_back(line);
    return lines;
}

bool ConvertToRegedit4(const std::string& exported, std::string& regedit4)
{
    bool beyondCodePage = false;
    // The flag is filled but dropped; callers that need to tell the reasons apart use the other
    // overload.
    return ConvertToRegedit4(exported, regedit4, beyondCodePage);
}

bool ConvertToRegedit4(const std::string& exported, std::string& regedit4, bool& beyondCodePage)
{
    beyondCodePage = false;
    // FF FE is the UTF-16 little-endian byte order mark.
    if (exported.size() >= 2 && static_cast<unsigned char>(exported[0]) == 0xFF &&
        static_cast<unsigned char>(exported[1]) == 0xFE)
    {
        // An odd size cannot hold whole UTF-16 units and would read past the end in the loop
        // below.
        if (exported.size() % 2 != 0)
            return false;
        std::wstring text;
        text.reserve(exported.size() / 2);
        // Starting at 2 leaves the byte order mark out of the text.
        for (size_t i = 2; i < exported.size(); i += 2)
            text += static_cast<wchar_t>(static_cast<unsigned char>(exported[i]) |
                                         (static_cast<unsigned char>(exported[i + 1]) << 8));
        return ConvertRegedit5(text, regedit4, beyondCodePage);
    }
    // Only the opening bytes are split to test the header; the full text is then taken unchanged.
    const std::vector<std::string> lines = SplitLines(exported.substr(0, 16));
    if (lines.empty() || lines[0] != "REGEDIT4")
        return false;
    regedit4 = exported;
    return true;
}
