/*
 * Turns a text file's raw bytes into lines in the ANSI code page, and turns ANSI text back into
 * file bytes. DetectTextEncoding picks an encoding from a byte-order mark or, failing that, from
 * whether the bytes are valid non-ASCII UTF-8. DecodeUnicodeLines decodes the bytes to UTF-16,
 * splits them with SplitLines and keeps only the lines that convert to ANSI and back unchanged.
 * EncodeText goes the other way and writes the mark for the marked encodings. Utf8ToUtf16 serves
 * both detection and decoding, so bytes detected as Utf8 always decode without replacement
 * characters.
 */
#include "foundation/text_encoding.h"

#include <cstdint>

#include "foundation/text_helpers.h"
#include "toolkit/ansi_text.h"
#include "toolkit/win32.h"

namespace
{

using tk::AnsiToWide;

const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char kUtf16LeMark[] = "\xFF\xFE";
const char kUtf16BeMark[] = "\xFE\xFF";
const wchar_t kReplacement = 0xFFFD; // has no form in any ANSI code page

bool StartsWith(const std::string& bytes, const char* mark)
{
    // compare clamps the count at the end of bytes, so a text shorter than the mark, or an empty
    // one, never matches.
    return bytes.compare(0, std::char_traits<char>::length(mark), mark) == 0;
}

// UTF-8 from position start as UTF-16 units. Overlong forms, surrogates and code points beyond U+10FFFF
// are invalid: each byte of such a sequence becomes U+FFFD and the result is false.
bool Utf8ToUtf16(const std::string& bytes, size_t start, std::wstring& out)
{
    bool valid = true;
    size_t i = start;
    while (i < bytes.size())
    {
        // Unsigned, so that bytes from 0x80 up compare as such even where char is signed.
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
        {
            out += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        // A byte that fits none of the three lead patterns, such as a continuation byte or 0xF8 to
        // 0xFF, leaves length at 0, which fails the check below.
        size_t length = 0;
        uint32_t code = 0;
        // The smallest code point that needs this length; anything below is an overlong form, e.g.
        // C0 80 decodes to 0 and is rejected.
        uint32_t least = 0;
        if ((lead & 0xE0) == 0xC0)
        {
            length = 2;
            code = lead & 0x1F;
            least = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            length = 3;
            code = lead & 0x0F;
            least = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            length = 4;
            code = lead & 0x07;
            least = 0x10000;
        }
        // A sequence cut off by the end of the bytes fails here, before any byte past the end is
        // read.
        bool ok = length > 0 && i + length <= bytes.size();
        for (size_t k = 1; ok && k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            ok = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Example: ED A0 80 decodes to 0xD800, a surrogate, and F4 90 80 80 to 0x110000, past the
        // range; both are rejected.
        ok = ok && code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!ok)
        {
            // Only the lead byte is consumed; the bytes after it are read again as leads, so each
            // stray continuation byte adds its own U+FFFD.
            out += kReplacement;
            valid = false;
            ++i;
            continue;
        }
        // Code points above the BMP become a surrogate pair: U+1F600 minus 0x10000 is 0xF600,
        // giving D83D then DE00.
        if (code >= 0x10000)
        {
            code -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (code >> 10));
            out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
        }
        else
            out += static_cast<wchar_t>(code);
        i += length;
    }
    return valid;
}

std::string WideToCodePage(const std::wstring& wide, UINT codePage, BOOL* usedDefault)
{
    // Empty input returns before the size query, which would fail on a length of 0.
    if (wide.empty())
        return std::string();
    // The first call, with no buffer, only reports the byte count; the second writes the bytes.
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr,
                        usedDefault);
    return text;
}

// False when a character has no ANSI form of its own: the system would put "?" or a look-alike
// ("A" for "Ā") in its place, and such a line names another file than the one the user wrote.
bool WideToAnsiExact(const std::wstring& wide, std::string& ansi)
{
    // Converting back exposes any substituted character, because the round trip then differs from
    // the input.
    tk::WideToAnsi(wide, ansi);
    return AnsiToWide(ansi) == wide;
}

} // namespace

TextEncoding DetectTextEncoding(const std::string& bytes)
{
    if (StartsWith(bytes, kUtf8Mark))
        return TextEncoding::Utf8Mark;
    if (StartsWith(bytes, kUtf16LeMark))
        return TextEncoding::Utf16Le;
    if (StartsWith(bytes, kUtf16BeMark))
        return TextEncoding::Utf16Be;
    // Plain ASCII reads the same either way and is reported as Ansi; empty bytes count as ASCII
    // too.
    bool ascii = true;
    for (const char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Decoded only to learn whether the bytes are valid UTF-8; the text itself is thrown away.
    std::wstring ignored;
    if (ascii || !Utf8ToUtf16(bytes, 0, ignored))
        return TextEncoding::Ansi;
    return TextEncoding::Utf8;
}

bool DecodeUnicodeLines(const std::string& bytes, TextEncoding encoding, std::vector<std::string>& lines)
{
    std::wstring wide;
    bool valid = true;
    switch (encoding)
    {
    case TextEncoding::Ansi:
        // ANSI text also goes through the round-trip check below, like the other encodings.
        wide = AnsiToWide(bytes);
        break;
    case TextEncoding::Utf8:
        valid = Utf8ToUtf16(bytes, 0, wide);
        break;
    case TextEncoding::Utf8Mark:
        // The mark is skipped only when present, so Utf8Mark also decodes bytes that lack it.
        valid = Utf8ToUtf16(bytes, StartsWith(bytes, kUtf8Mark) ? 3 : 0, wide);
        break;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
    {
        const bool little = encoding == TextEncoding::Utf16Le;
        size_t i = StartsWith(bytes, little ? kUtf16LeMark : kUtf16BeMark) ? 2 : 0;
        for (; i + 1 < bytes.size(); i += 2)
        {
            const auto first = static_cast<unsigned char>(bytes[i]);
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            // Each pair becomes one unit: bytes 41 00 give 0x0041 in little-endian order and
            // 0x4100 in big-endian order. Surrogate units are copied as they come.
            wide += static_cast<wchar_t>(little ? (first | (second << 8)) : ((first << 8) | second));
        }
        // U+FFFD has no ANSI form, so the line that holds it fails the exact check below and is
        // left out.
        if (i < bytes.size()) // half a character at the end
            wide += kReplacement;
        break;
    }
    }

    // Lines are split on the wide text, so CR and LF are found as whole units; a failing line is
    // skipped, the others are still appended to what lines already held.
    for (const std::wstring& line : SplitLines(wide))
    {
        std::string ansi;
        if (WideToAnsiExact(line, ansi))
            lines.push_back(ansi);
        else
            valid = false;
    }
    return valid;
}

std::string EncodeText(const std::string& ansi, TextEncoding encoding)
{
    if (encoding == TextEncoding::Ansi)
        return ansi;
    const std::wstring wide = AnsiToWide(ansi);
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Mark)
    {
        const std::string utf8 = WideToCodePage(wide, CP_UTF8, nullptr);
        // Utf8Mark puts the three mark bytes in front of the converted text.
        return encoding == TextEncoding::Utf8Mark ? kUtf8Mark + utf8 : utf8;
    }
    const bool little = encoding == TextEncoding::Utf16Le;
    // UTF-16 output always starts with its mark, and each unit is written as two bytes in the
    // chosen order, e.g. 0x00C4 as C4 00 in little-endian order.
    std::string bytes = little ? kUtf16LeMark : kUtf16BeMark;
    for (const wchar_t unit : wide)
    {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>((unit >> 8) & 0xFF);
        bytes += little ? low : high;
        bytes += little ? high : low;
    }
    return bytes;
}
