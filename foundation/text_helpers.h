#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- Letter case ----------------------------------------------------------------------------------------
// One rule for every comparison without regard to case: each byte upper-cased as the system upper-cases
// it in the current (single-byte) code page, as Windows compares paths and registry names.

char UpperChar(char c);
std::string UpperCase(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);
// Less-than of the upper-cased texts, byte values compared unsigned.
bool LessNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// ---- Numbers ----------------------------------------------------------------------------------------

// Decimal text of a 64-bit number.
std::string IntToStr(int64_t value);
// A whole decimal number (optional sign) that fits in 32 bits; false for anything else.
bool TryStrToInt(const std::string& text, int32_t& value);

// ---- Lines ------------------------------------------------------------------------------------------

// Lines as a text list reads them: ended by CR LF, CR or LF; a last line without an end counts too.
template <typename Text>
std::vector<Text> SplitLines(const Text& text)
{
    using Char = typename Text::value_type;
    std::vector<Text> lines;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = start;
        while (end < text.size() && text[end] != Char('\r') && text[end] != Char('\n'))
            ++end;
        lines.push_back(text.substr(start, end - start));
        if (end + 1 < text.size() && text[end] == Char('\r') && text[end + 1] == Char('\n'))
            ++end;
        start = end + 1;
    }
    return lines;
}
