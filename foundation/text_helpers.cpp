#include "foundation/text_helpers.h"

#include <cerrno>
#include <cstdlib>

#include "toolkit/win32.h"

std::string UpperCase(const std::string& text)
{
    std::string result = text;
    if (!result.empty())
        CharUpperBuffA(result.data(), static_cast<DWORD>(result.size()));
    return result;
}

bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && UpperCase(a) == UpperCase(b);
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
