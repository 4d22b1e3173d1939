#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/win32.h"

// What a stored registry value reads as, the same for every reader in the program.
enum class RegValueKind
{
    Missing, // no such value, or it could not be read
    Text,    // REG_SZ
    Number,  // REG_DWORD, or a binary value of at most four bytes (as Windows 95 stores numbers)
    Other    // any other kind, REG_EXPAND_SZ and REG_MULTI_SZ among them
};

struct RegValue
{
    RegValueKind kind = RegValueKind::Missing;
    std::string_view text; // Text: the bytes up to the first NUL (a view of the decoded bytes)
    uint32_t number = 0;   // Number: the bytes little-endian (the first four of a longer REG_DWORD)
    size_t size = 0;       // how many bytes are stored
};

// The stored kind and bytes of a value of an open key, into data (whose room is reused); false when
// the value is missing or cannot be read.
[[nodiscard]] bool QueryRegValue(HKEY key, const char* name, DWORD& type, std::string& data);

// The one decoding of a value's kind and bytes.
RegValue DecodeRegValue(DWORD type, std::string_view data);

// Text as it stands, a number as signed decimal, anything else (or nothing) as the empty text.
std::string RegValueText(const RegValue& value);
// A number, or a text that is a whole decimal number fitting 32 bits; false for anything else.
[[nodiscard]] bool RegValueInt(const RegValue& value, int32_t& number);

// Reads the value of an open key as RegValueText gives it, into out, whose room is reused: a walk of
// many values does not allocate per value.
void ReadRegValueText(HKEY key, const char* name, std::string& out);
