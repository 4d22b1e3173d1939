#include "foundation/text_helpers.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>

#include "toolkit/win32.h"

namespace
{

// The system's upper case of every byte of the code page, made once.
const std::array<char, 256>& UpperTable()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> chars{};
        for (int i = 0; i < 256; ++i)
            chars[static_cast<size_t>(i)] = static_cast<char>(i);
        // Byte 0 would end the text for the system.
        CharUpperBuffA(chars.data() + 1, 255);
        return chars;
    }();
    return table;
}

unsigned char Up(const std::array<char, 256>& table, char c)
{
    return static_cast<unsigned char>(table[static_cast<unsigned char>(c)]);
}

} // namespace

char UpperChar(char c)
{
    return static_cast<char>(Up(UpperTable(), c));
}

std::string UpperCase(std::string_view text)
{
    const auto& table = UpperTable();
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(Up(table, c));
    return result;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    const auto& table = UpperTable();
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (Up(table, a[i]) != Up(table, b[i]))
            return false;
    }
    return true;
}

bool LessNoCase(std::string_view a, std::string_view b)
{
    const auto& table = UpperTable();
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char x = Up(table, a[i]);
        const unsigned char y = Up(table, b[i]);
        if (x != y)
            return x < y;
    }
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
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size())
        return false;
    for (size_t j = i; j < text.size(); ++j)
    {
        if (text[j] < '0' || text[j] > '9')
            return false;
    }
    errno = 0;
    const long long n = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || n < INT32_MIN || n > INT32_MAX)
        return false;
    value = static_cast<int32_t>(n);
    return true;
}
