#pragma once
#include <string>
#include <vector>

// How a text file's bytes encode its characters, as editors save text.
enum class TextEncoding
{
    Ansi,     // 8-bit text in the ANSI code page
    Utf8,     // UTF-8 without a byte-order mark
    Utf8Mark, // UTF-8 after the mark EF BB BF
    Utf16Le,  // UTF-16 little-endian after the mark FF FE
    Utf16Be,  // UTF-16 big-endian after the mark FE FF
};

// A byte-order mark names the encoding; without one, bytes that are valid UTF-8 and not plain ASCII are
// UTF-8, and anything else is ANSI text.
TextEncoding DetectTextEncoding(const std::string& bytes);

// The lines of a file's bytes in their encoding (a mark at the start skipped), each in the ANSI code page; lines end at CR, LF or CR LF.
// A line that is not valid in the encoding or holds a character without an exact ANSI form is left out,
// and the result is then false.
[[nodiscard]] bool DecodeUnicodeLines(const std::string& bytes, TextEncoding encoding,
                                      std::vector<std::string>& lines);

// ANSI text as the bytes of a file in the encoding, mark included.
std::string EncodeText(const std::string& ansi, TextEncoding encoding);
