#pragma once
#include <cstdint>
#include <string>

// Sizes are kept by the result lists as decimal texts; the windows count and show them with these.

// The decimal text as a 64-bit number; 0 for an empty or unreadable text, digits after the first
// non-digit ignored.
int64_t ParseSizeText(const std::string& text);

// Bytes as megabytes for the counters: rounded to four significant digits and written with exactly two
// decimals and the user's decimal separator ("0.00", "1.50", "123.50"); from 10000 MB on in exponent
// form ("1.235E+04").
std::string FormatMegabytes(int64_t bytes);
// The same with the separator given, for tests.
std::string FormatMegabytes(int64_t bytes, char decimalSeparator);
