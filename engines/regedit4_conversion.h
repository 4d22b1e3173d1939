#pragma once
#include <string>
#include <vector>

// Turns what the registry editor wrote into REGEDIT4 text in the ANSI code page. The NT family writes
// UTF-16 "Windows Registry Editor Version 5.00" files, whose lines appended to an 8-bit 1.reg would make
// it unreadable; its string-typed hex data (hex(1), hex(2), hex(7)) is UTF-16 too and is re-encoded.
// 8-bit REGEDIT4 text is taken as it is. False when the text is neither form or holds a character the
// ANSI code page cannot carry.
[[nodiscard]] bool ConvertToRegedit4(const std::string& exported, std::string& regedit4);
// The same; beyondCodePage tells that the conversion failed on such a character.
[[nodiscard]] bool ConvertToRegedit4(const std::string& exported, std::string& regedit4, bool& beyondCodePage);

// The text in the ANSI code page; false when a character has no exact counterpart there (the system would
// put "?" or a look-alike in its place).
[[nodiscard]] bool ToAnsi(const std::wstring& text, std::string& ansi);
// "prefix" then the bytes as hex pairs, wrapped as the registry editor wraps them.
std::vector<std::string> HexLines(const std::string& prefix, const std::string& bytes);
