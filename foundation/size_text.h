#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The engines keep file sizes as decimal texts; the totals shown to the user are 64-bit so that files of
// 2 GB and more count in full. A text that is not a plain decimal number reads as 0.
std::int64_t ParseSizeText(std::string_view text);

// The megabyte figure of a byte count: rounded to four significant digits or to two decimals, whichever
// is coarser, printed with exactly two decimals and the locale's decimal separator (0.00, 1.50, 123.50);
// from 10000 MB on in exponent notation.
std::string FormatMegabytes(std::int64_t bytes);
// The same with the decimal separator given, for callers and tests that must not depend on the locale.
std::string FormatMegabytes(std::int64_t bytes, char decimalSeparator);
