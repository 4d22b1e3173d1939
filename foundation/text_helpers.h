#pragma once
#include <cstdint>
#include <string>

// Upper case by the system's rules for the current code page, as Windows compares paths.
std::string UpperCase(const std::string& text);
// Equal without regard to case.
bool SameText(const std::string& a, const std::string& b);
// Decimal text of a 64-bit number.
std::string IntToStr(int64_t value);
// A whole decimal number (optional sign) that fits in 32 bits; false for anything else.
bool TryStrToInt(const std::string& text, int32_t& value);
