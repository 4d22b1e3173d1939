#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- Characters of the code page -------------------------------------------------------------------------
// On the double-byte code pages (932, 936, 949, 950) a lead byte and the byte after it are one character,
// and that second byte may be a letter, a backslash or "|": ソ is 0x83 0x5C. A text is read as the code page's
// characters, never byte by byte, wherever a byte could be taken for one of those.

// True when the system's ANSI code page has two-byte characters.
bool CodePageHasLeadBytes();
// True when c opens a two-byte character of the ANSI code page.
bool IsLeadByte(char c);
// The offset of the first character c at or after from (which opens a character), or npos. c is a byte
// below 0x80; the second byte of a two-byte character is never taken for it.
size_t FindChar(std::string_view text, char c, size_t from = 0);
// The offset of the first run of text that equals what (which opens with a one-byte character) at or
// after from, starting on a character, or npos.
size_t FindText(std::string_view text, std::string_view what, size_t from = 0);
// The offset of the last character that is one of chars (bytes below 0x80), or npos.
size_t FindLastOf(std::string_view text, std::string_view chars);
// True when the last character of text is c (a byte below 0x80).
bool EndsWithChar(std::string_view text, char c);

// ---- Letter case ----------------------------------------------------------------------------------------
// One rule for every comparison without regard to case: each one-byte character upper-cased as the system
// upper-cases it in the current code page, as Windows compares paths and registry names; a two-byte
// character stays as it is.

// The upper case of a one-byte character.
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
