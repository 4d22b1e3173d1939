/*
 * Byte-string helpers that respect the two-byte characters of the ANSI code page: searching,
 * upper-casing, case-blind comparison and number parsing. Two static tables, each built once on
 * first use, hold the shared state: LeadTable marks the lead bytes, and UpperTable holds the
 * system's upper case of each one-byte character, which it builds from LeadTable. Each helper
 * checks LeadTable().any and takes a plain byte-wise path on a code page without lead bytes.
 * Otherwise it walks from the start and skips the byte after each lead byte. UpperBytes lets
 * EqualNoCase and LessNoCase walk two texts in step under that rule.
 */
#include "foundation/text_helpers.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>

#include "toolkit/win32.h"

namespace
{

// The lead bytes of the code page, made once beside the upper-case table; all false on a code page of
// one-byte characters.
struct LeadBytes
{
    // Value-initialised, so every byte starts as not a lead byte.
    std::array<bool, 256> lead{};
    bool any = false;
};

const LeadBytes& LeadTable()
{
    // A function-local static, built on the first call and shared by every later call.
    static const LeadBytes table = [] {
        LeadBytes bytes;
        CPINFO info{};
        // When the code page cannot be read, or has only one-byte characters, the table stays
        // empty and every helper takes its byte-wise path.
        if (!GetCPInfo(CP_ACP, &info) || info.MaxCharSize < 2)
            return bytes;
        // LeadByte holds pairs of inclusive range bounds and ends at a pair of zeros; r + 1 <
        // MAX_LEADBYTES keeps the second index inside the array.
        for (size_t r = 0; r + 1 < MAX_LEADBYTES && (info.LeadByte[r] != 0 || info.LeadByte[r + 1] != 0); r += 2)
        {
            // Each byte of the range is marked: the pair 0x81, 0x9F marks the 31 bytes from 0x81
            // to 0x9F.
            for (unsigned b = info.LeadByte[r]; b <= info.LeadByte[r + 1] && b < 256; ++b)
            {
                bytes.lead[b] = true;
                bytes.any = true;
            }
        }
        return bytes;
    }();
    return table;
}

// The system's upper case of every byte of the code page, made once; a lead byte maps to itself.
const std::array<char, 256>& UpperTable()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> chars{};
        // Every entry starts as its own byte, so byte 0 and the lead bytes, which are skipped
        // below, map to themselves.
        for (int i = 0; i < 256; ++i)
            chars[static_cast<size_t>(i)] = static_cast<char>(i);
        // Byte 0 would end the text for the system. Each byte goes on its own, so that no lead byte takes
        // the byte after it as its second.
        for (size_t i = 1; i < chars.size(); ++i)
        {
            // Building this table calls LeadTable, so the lead table always exists before the
            // upper-case table.
            if (!LeadTable().lead[i])
                CharUpperBuffA(&chars[i], 1);
        }
        return chars;
    }();
    return table;
}

unsigned char Up(const std::array<char, 256>& table, char c)
{
    // The char is cast to unsigned before indexing, so bytes from 0x80 up never give a negative
    // index.
    return static_cast<unsigned char>(table[static_cast<unsigned char>(c)]);
}

bool Lead(const LeadBytes& lead, char c)
{
    return lead.lead[static_cast<unsigned char>(c)];
}

// The bytes of a text upper-cased one character at a time: the two bytes of a two-byte character pass
// as they are.
class UpperBytes
{
public:
    // Keeps a view of the text and references to both tables, so all three must outlive the
    // walker.
    UpperBytes(std::string_view text, const std::array<char, 256>& upper, const LeadBytes& lead)
        : _text(text), _upper(upper), _lead(lead)
    {
    }
    bool Done() const { return _at >= _text.size(); }
    // Call only while Done() is false. A lead byte sets _second, so the byte after it passes
    // unchanged, whatever its value.
    unsigned char Next()
    {
        const char c = _text[_at++];
        if (_second)
        {
            _second = false;
            return static_cast<unsigned char>(c);
        }
        if (Lead(_lead, c))
        {
            _second = true;
            return static_cast<unsigned char>(c);
        }
        return Up(_upper, c);
    }

private:
    std::string_view _text;
    const std::array<char, 256>& _upper;
    const LeadBytes& _lead;
    size_t _at = 0;
    bool _second = false;
};

} // namespace

bool CodePageHasLeadBytes()
{
    return LeadTable().any;
}

bool IsLeadByte(char c)
{
    return Lead(LeadTable(), c);
}

size_t FindChar(std::string_view text, char c, size_t from)
{
    const LeadBytes& lead = LeadTable();
    if (!lead.any)
        return text.find(c, from);
    // from must open a character. With the bytes 0x83 0x5C on a code page where 0x83 is a lead
    // byte, a search for the backslash 0x5C skips the 0x5C and returns npos.
    for (size_t i = from; i < text.size(); ++i)
    {
        if (text[i] == c)
            return i;
        if (Lead(lead, text[i]))
            ++i;
    }
    return std::string_view::npos;
}

size_t FindText(std::string_view text, std::string_view what, size_t from)
{
    const LeadBytes& lead = LeadTable();
    // An empty what goes to the standard find, which returns from when from lies within the text.
    if (!lead.any || what.empty())
        return text.find(what, from);
    for (size_t i = from; i < text.size(); ++i)
    {
        // substr clamps at the end, so a tail shorter than what never matches.
        if (text.substr(i, what.size()) == what)
            return i;
        if (Lead(lead, text[i]))
            ++i;
    }
    return std::string_view::npos;
}

size_t FindLastOf(std::string_view text, std::string_view chars)
{
    const LeadBytes& lead = LeadTable();
    // With no lead bytes, a single character uses rfind; an empty chars finds nothing on either
    // path.
    if (!lead.any)
        return chars.size() == 1 ? text.rfind(chars[0]) : text.find_last_of(chars);
    size_t last = std::string_view::npos;
    // The whole text is scanned from the front, since a byte can be classed only by walking from
    // the start.
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (Lead(lead, text[i]))
            ++i;
        else if (chars.find(text[i]) != std::string_view::npos)
            last = i;
    }
    return last;
}

bool EndsWithChar(std::string_view text, char c)
{
    if (text.empty() || text.back() != c)
        return false;
    const LeadBytes& lead = LeadTable();
    if (!lead.any)
        return true;
    // Whether the last byte is a second one shows only from the start: a lead byte may also be a second.
    size_t i = 0;
    // The step lands on the last byte only if a character opens there. For "a\\" i goes 0, 1 and
    // the result is true; for 0x83 0x5C with 0x83 a lead byte, i jumps to 2 and the result is
    // false.
    while (i + 1 < text.size())
        i += Lead(lead, text[i]) ? 2 : 1;
    return i == text.size() - 1;
}

char UpperChar(char c)
{
    return static_cast<char>(Up(UpperTable(), c));
}

std::string UpperCase(std::string_view text)
{
    const auto& table = UpperTable();
    std::string result(text);
    const LeadBytes& lead = LeadTable();
    if (!lead.any)
    {
        for (char& c : result)
            c = static_cast<char>(Up(table, c));
        return result;
    }
    // A lead byte and the byte after it are left as they are; only one-byte characters are
    // upper-cased.
    for (size_t i = 0; i < result.size(); ++i)
    {
        if (Lead(lead, result[i]))
            ++i;
        else
            result[i] = static_cast<char>(Up(table, result[i]));
    }
    return result;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // Upper-casing maps each byte to one byte, so texts of different byte length are never equal.
    if (a.size() != b.size())
        return false;
    const auto& table = UpperTable();
    const LeadBytes& lead = LeadTable();
    if (!lead.any)
    {
        for (size_t i = 0; i < a.size(); ++i)
        {
            if (Up(table, a[i]) != Up(table, b[i]))
                return false;
        }
        return true;
    }
    UpperBytes x(a, table, lead);
    UpperBytes y(b, table, lead);
    // The sizes are equal, so y never runs out before x.
    while (!x.Done())
    {
        if (x.Next() != y.Next())
            return false;
    }
    return true;
}

bool LessNoCase(std::string_view a, std::string_view b)
{
    const auto& table = UpperTable();
    const LeadBytes& lead = LeadTable();
    if (!lead.any)
    {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i)
        {
            const unsigned char x = Up(table, a[i]);
            const unsigned char y = Up(table, b[i]);
            if (x != y)
                return x < y;
        }
        // When every compared byte matches, the shorter text sorts first.
        return a.size() < b.size();
    }
    UpperBytes x(a, table, lead);
    UpperBytes y(b, table, lead);
    while (!x.Done() && !y.Done())
    {
        const unsigned char p = x.Next();
        const unsigned char q = y.Next();
        if (p != q)
            return p < q;
    }
    // A text that equals the other's upper-cased start sorts first when it has fewer bytes.
    return a.size() < b.size();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

std::string IntToStr(int64_t value)
{
    return std::to_string(value);
}

bool TryStrToInt(const std::string& text, int32_t& value)
{
    if (text.empty())
        return false;
    // One leading sign is allowed; a sign alone is not a number.
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size())
        return false;
    // Only digits are accepted, so spaces and other text that strtoll would pass over are
    // rejected.
    for (size_t j = i; j < text.size(); ++j)
    {
        if (text[j] < '0' || text[j] > '9')
            return false;
    }
    // errno is reset so that an ERANGE from strtoll on a very long digit string can be seen.
    errno = 0;
    const long long n = std::strtoll(text.c_str(), nullptr, 10);
    // Example: "2147483648" parses but is above INT32_MAX and is refused, while "-2147483648"
    // fits; value stays untouched on every failure.
    if (errno != 0 || n < INT32_MIN || n > INT32_MAX)
        return false;
    value = static_cast<int32_t>(n);
    return true;
}
