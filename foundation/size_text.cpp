/*
 * Turns the engines' decimal size texts into 64-bit counts and formats byte counts as megabytes
 * for display. ParseSizeText accepts only a text that is wholly a decimal number, with an optional
 * leading minus but no plus, spaces or separators. FormatMegabytes chooses fixed or exponent form
 * by the count of integer digits, rounds to the decimals that leaves, prints with a point and then
 * swaps the point for the decimal separator, taken from the user's locale unless one is given.
 */
#include "foundation/size_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "toolkit/win32.h"

std::int64_t ParseSizeText(std::string_view text)
{
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // A text out of 64-bit range also gives 0, as from_chars then reports an error.
    if (error != std::errc() || end != last)
        return 0;
    return value;
}

namespace
{

char LocaleDecimalSeparator()
{
    char buffer[8] = {};
    // The count includes the NUL, so below 2 means no separator character came back and '.' is
    // used.
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, sizeof buffer) < 2)
        return '.';
    return buffer[0];
}

constexpr int kSignificantDigits = 4;
constexpr int kDecimals = 2;

std::string WithSeparator(std::string text, char separator)
{
    for (char& c : text)
    {
        if (c == '.')
            c = separator;
    }
    return text;
}

// 12345 gives 1.235E4: four significant digits, trailing zeros of the mantissa dropped.
std::string ExponentForm(double value)
{
    char buffer[32] = {};
    // Precision 3 gives four significant digits, such as 1.235e+04; the exponent is parsed from
    // after the 'e'.
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, value);
    std::string text = buffer;
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') != std::string::npos)
    {
        while (mantissa.back() == '0')
            mantissa.pop_back();
        if (mantissa.back() == '.')
            mantissa.pop_back();
    }
    const int exponent = std::atoi(text.c_str() + e + 1);
    return mantissa + "E" + std::to_string(exponent);
}

} // namespace

std::string FormatMegabytes(std::int64_t bytes, char decimalSeparator)
{
    const double megabytes = static_cast<double>(bytes) / 1048576.0;
    const double magnitude = std::fabs(megabytes);
    // 123.5 MB has a log10 of about 2.09, hence 3 integer digits; anything below 1 MB has 0.
    const int integerDigits = magnitude >= 1.0 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 0;
    if (integerDigits > kSignificantDigits)
        return WithSeparator(ExponentForm(megabytes), decimalSeparator);

    // Three integer digits leave one decimal: 123.456 rounds to 123.5 and prints as 123.50; with 0
    // to 2 integer digits the cap of two decimals applies.
    const int decimals = std::min(kDecimals, std::max(0, kSignificantDigits - integerDigits));
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(megabytes * scale) / scale;
    // Rounding can carry a figure up: 9999.6 has four integer digits, rounds to 10000 and so goes
    // to exponent form as 1E4.
    if (std::fabs(rounded) >= 10000.0)
        return WithSeparator(ExponentForm(rounded), decimalSeparator);

    char buffer[32] = {};
    std::snprintf(buffer, sizeof buffer, "%.*f", kDecimals, rounded);
    return WithSeparator(buffer, decimalSeparator);
}

std::string FormatMegabytes(std::int64_t bytes)
{
    return FormatMegabytes(bytes, LocaleDecimalSeparator());
}
