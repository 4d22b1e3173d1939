#include "foundation/size_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "toolkit/win32.h"

int64_t ParseSizeText(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    uint64_t value = 0;
    constexpr uint64_t kLimit = static_cast<uint64_t>(INT64_MAX);
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        if (value > kLimit)
            return 0;
    }
    const int64_t signedValue = static_cast<int64_t>(value);
    return negative ? -signedValue : signedValue;
}

std::string FormatMegabytes(int64_t bytes, char decimalSeparator)
{
    const double megabytes = static_cast<double>(bytes) / 1048576.0;
    char buffer[64];
    // Four significant digits first, then the fixed form of what is left.
    std::snprintf(buffer, sizeof buffer, "%.3e", megabytes);
    const double rounded = std::strtod(buffer, nullptr);
    std::string text;
    if (std::fabs(rounded) >= 10000.0)
    {
        std::snprintf(buffer, sizeof buffer, "%.3E", rounded);
        text = buffer;
    }
    else
    {
        std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
        text = buffer;
    }
    for (char& c : text)
    {
        if (c == '.')
            c = decimalSeparator;
    }
    return text;
}

std::string FormatMegabytes(int64_t bytes)
{
    char separator[8] = {};
    const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator);
    return FormatMegabytes(bytes, length > 1 ? separator[0] : '.');
}
