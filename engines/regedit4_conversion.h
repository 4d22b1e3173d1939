#pragma once
#include <string>

// Turns what the registry editor wrote into REGEDIT4 text in the ANSI code page. The NT family writes
// UTF-16 "Windows Registry Editor Version 5.00" files, whose lines appended to an 8-bit 1.reg would make
// it unreadable; its string-typed hex data (hex(1), hex(2), hex(7)) is UTF-16 too and is re-encoded.
// 8-bit REGEDIT4 text is taken as it is. False when the text is neither form or holds a character the
// ANSI code page cannot carry.
[[nodiscard]] bool ConvertToRegedit4(const std::string& exported, std::string& regedit4);
