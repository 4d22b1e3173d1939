/*
 * Tests ConvertToRegedit4, which turns a UTF-16 REGEDIT5 export into 8-bit REGEDIT4 text in the
 * ANSI code page and reports whether it could. The table covers the header swap, re-encoding of
 * strings, and narrowing of hex(1), hex(2) and hex(7) data to one byte per character. It also
 * covers joining of continuation lines and refusals for characters the code page lacks, odd byte
 * counts and a missing header. Text already in REGEDIT4 form passes through unchanged. Narrowed
 * hex data too long for a line is rewrapped with a trailing backslash and a two-space indent,
 * keeping each line within 80 characters.
 */
#include "engines/regedit4_conversion.h"

#include <gtest/gtest.h>

#include "tests/registry_backup/backup_test_support.h"

namespace
{

// One conversion: a description for the trace, the REGEDIT5 input, whether conversion succeeds,
// and the output expected on success.
struct ConversionCase
{
    const char* what;
    std::wstring regedit5;
    bool converts;
    std::string regedit4;
};

TEST(RegistryExportConversion, Cases)
{
    const std::wstring head = L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n";
    const std::string head4 = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n";
    // In hex(2), hex(7) and hex(1) data each 16-bit unit narrows to one byte, so
    // 25,00,54,00,e4,00,00,00 becomes 25,54,e4,00. Plain hex data keeps its continuation lines. A
    // quoted name containing =hex(2): is left alone, so the value's type is read only after the
    // name's closing quote.
    const ConversionCase cases[] = {
        {"header replaced, strings and other kinds kept", head + L"@=\"d\"\r\n\"n\"=dword:0000002a\r\n\"b\"=hex:01,02\r\n\r\n",
         true, head4 + "@=\"d\"\r\n\"n\"=dword:0000002a\r\n\"b\"=hex:01,02\r\n\r\n"},
        {"8-bit text in the ANSI code page", head + L"\"K\u00e4se\"=\"\u00e4\"\r\n", true,
         head4 + "\"K\xe4se\"=\"\xe4\"\r\n"},
        {"hex(2) data becomes 8-bit", head + L"\"e\"=hex(2):25,00,54,00,e4,00,00,00\r\n", true,
         head4 + "\"e\"=hex(2):25,54,e4,00\r\n"},
        {"hex(7) data becomes 8-bit", head + L"\"m\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n", true,
         head4 + "\"m\"=hex(7):61,00,62,00,00\r\n"},
        {"hex(1) data becomes 8-bit", head + L"\"s\"=hex(1):61,00,00,00\r\n", true, head4 + "\"s\"=hex(1):61,00\r\n"},
        {"continuation lines joined", head + L"@=hex(2):41,00,\\\r\n  42,00,00,00\r\n\"x\"=\"y\"\r\n", true,
         head4 + "@=hex(2):41,42,00\r\n\"x\"=\"y\"\r\n"},
        {"other kinds keep their continuation lines", head + L"\"b\"=hex:01,\\\r\n  02\r\n", true,
         head4 + "\"b\"=hex:01,\\\r\n  02\r\n"},
        {"a quoted name that holds =hex(2):", head + L"\"a\\\"=hex(2):\"=\"v\"\r\n", true,
         head4 + "\"a\\\"=hex(2):\"=\"v\"\r\n"},
        {"a character the code page lacks, in a string", head + L"\"z\"=\"\u0416\"\r\n", false, ""},
        {"a character the code page lacks, in hex(2)", head + L"\"z\"=hex(2):16,04,00,00\r\n", false, ""},
        {"odd byte count in hex(2)", head + L"\"z\"=hex(2):41,00,42\r\n", false, ""},
        {"no header", L"[HKEY_CURRENT_USER\\K]\r\n", false, ""},
    };
    for (const ConversionCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string out;
        // Each input is wrapped as UTF-16 with a byte-order mark; out is compared only when
        // conversion succeeds.
        EXPECT_EQ(ConvertToRegedit4(Utf16File(c.regedit5), out), c.converts);
        if (c.converts)
        {
            EXPECT_EQ(out, c.regedit4);
        }
    }
}

TEST(RegistryExportConversion, EightBitRegedit4IsTakenAsItIsAndOtherTextIsRefused)
{
    const std::string regedit4 = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"\xe4\"\r\n";
    std::string out;
    // An 8-bit REGEDIT4 input passes through byte for byte, as does one with bare LF line ends.
    ASSERT_TRUE(ConvertToRegedit4(regedit4, out));
    EXPECT_EQ(out, regedit4);
    ASSERT_TRUE(ConvertToRegedit4("REGEDIT4\n[HKEY_CURRENT_USER\\K]\n", out));
    EXPECT_EQ(out, "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n");
    // Refused: a REGEDIT5 header in 8-bit text, empty text, a truncated or lengthened REGEDIT4
    // word, and a header that is not on the first line.
    for (const char* refused : {"Windows Registry Editor Version 5.00\r\n", "", "REGEDIT", "REGEDIT40\r\n",
                                "\r\nREGEDIT4\r\n"})
    {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(ConvertToRegedit4(refused, out));
    }
}

TEST(RegistryExportConversion, LongStringDataIsWrappedAsTheEditorWrapsIt)
{
    // After narrowing, the 60 characters give "@=hex(2):" (9) plus 60 × "65," (180) plus "00" (2),
    // 191 characters in all, so the value must wrap over several lines.
    const std::wstring data(60, L'e');
    std::wstring hex;
    for (size_t i = 0; i < data.size(); ++i)
        hex += L"65,00,";
    hex += L"00,00";
    std::string out;
    ASSERT_TRUE(ConvertToRegedit4(
        Utf16File(L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n@=hex(2):" + hex + L"\r\n"),
        out));
    std::string joined;
    // Reassembles the wrapped value: each line is at most 80 characters, a trailing backslash
    // means another line follows, and each following line must begin with two spaces, which are
    // dropped.
    size_t start = out.find("@=hex(2):");
    ASSERT_NE(start, std::string::npos);
    int lines = 0;
    while (start < out.size())
    {
        const size_t end = out.find("\r\n", start);
        std::string line = out.substr(start, end - start);
        EXPECT_LE(line.size(), 80u);
        ++lines;
        const bool more = !line.empty() && line.back() == '\\';
        if (more)
            line.pop_back();
        if (lines > 1)
        {
            EXPECT_EQ(line.rfind("  ", 0), 0u);
            line.erase(0, 2);
        }
        joined += line;
        start = end + 2;
        if (!more)
            break;
    }
    EXPECT_GT(lines, 1);
    std::string expected = "@=hex(2):";
    for (int i = 0; i < 60; ++i)
        expected += "65,";
    // The joined text must equal the unwrapped narrowed data, showing that wrapping adds only
    // backslashes, line ends and indents.
    EXPECT_EQ(joined, expected + "00");
}

} // namespace
