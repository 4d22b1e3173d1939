/*
 * Tests how registry values are decoded and read. DecodeRegValue, RegValueText and RegValueInt run
 * on fixed bytes. QueryRegValue, ReadRegValueText and RegKey run on a real key under
 * HKEY_CURRENT_USER, removed before and after each fixture test. Values stored through the wide
 * calls are compared with what RegQueryValueExA gives, for letters inside and beyond the code
 * page.
 */
#include "foundation/registry_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/registry_key.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/unicode_names.h"

namespace
{

// Text ends at its first NUL and reads as a number only if it fits a signed 32-bit value. A DWORD
// uses its first four bytes (the eight-byte row gives 1). Binary data of up to four bytes reads
// little-endian (78 56 34 12 gives 0x12345678), and longer binary data, expandable text and lists
// decode as Other with no text or number.
TEST(DecodeRegValue, ReadsEachKindTheWayEveryReaderTakesIt)
{
    const struct
    {
        const char* name;
        DWORD type;
        std::string bytes;
        RegValueKind kind;
        const char* text; // RegValueText
        bool isInt;       // RegValueInt
        int32_t number;
    } cases[] = {
        {"text", REG_SZ, std::string("hello\0", 6), RegValueKind::Text, "hello", false, 0},
        {"text up to its first NUL", REG_SZ, std::string("a\0b\0", 4), RegValueKind::Text, "a", false, 0},
        {"text without a NUL", REG_SZ, "abc", RegValueKind::Text, "abc", false, 0},
        {"empty text", REG_SZ, "", RegValueKind::Text, "", false, 0},
        {"text of a number", REG_SZ, std::string("-42\0", 4), RegValueKind::Text, "-42", true, -42},
        {"text of a number too large", REG_SZ, std::string("4294967296\0", 11), RegValueKind::Text, "4294967296",
         false, 0},
        {"expandable text", REG_EXPAND_SZ, std::string("%WINDIR%\0", 9), RegValueKind::Other, "", false, 0},
        {"list of texts", REG_MULTI_SZ, std::string("a\0b\0\0", 5), RegValueKind::Other, "", false, 0},
        {"dword", REG_DWORD, std::string("\x2a\0\0\0", 4), RegValueKind::Number, "42", true, 42},
        {"dword, all bits", REG_DWORD, "\xff\xff\xff\xff", RegValueKind::Number, "-1", true, -1},
        {"dword of eight bytes", REG_DWORD, std::string("\x01\0\0\0\x05\0\0\0", 8), RegValueKind::Number, "1", true,
         1},
        {"4 binary bytes", REG_BINARY, "\x78\x56\x34\x12", RegValueKind::Number, "305419896", true, 0x12345678},
        {"2 binary bytes", REG_BINARY, "\x01\x02", RegValueKind::Number, "513", true, 513},
        {"no binary bytes", REG_BINARY, "", RegValueKind::Number, "0", true, 0},
        {"5 binary bytes", REG_BINARY, "\x01\x02\x03\x04\x05", RegValueKind::Other, "", false, 0},
        {"no kind", REG_NONE, "\x01", RegValueKind::Other, "", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RegValue value = DecodeRegValue(c.type, c.bytes);
        EXPECT_EQ(value.kind, c.kind);
        // The size is the stored byte count whatever the kind, even where the decoded text is
        // shorter.
        EXPECT_EQ(value.size, c.bytes.size());
        EXPECT_EQ(RegValueText(value), c.text);
        // The out value starts at 7, so RegValueInt is shown to leave it untouched whenever it
        // returns false.
        int32_t number = 7;
        EXPECT_EQ(RegValueInt(value, number), c.isInt);
        EXPECT_EQ(number, c.isInt ? c.number : 7);
    }
    int32_t untouched = 7;
    // A default RegValue behaves like a missing one: empty text and no number.
    EXPECT_EQ(RegValueText(RegValue()), "");
    EXPECT_FALSE(RegValueInt(RegValue(), untouched));
}

const char* const kKey = "Software\\KlarboTest\\Values";

class RegistryValues : public ::testing::Test
{
protected:
    void SetUp() override { RegistryFixture::RemoveKey(HKEY_CURRENT_USER, "Software\\KlarboTest"); }
    void TearDown() override { RegistryFixture::RemoveKey(HKEY_CURRENT_USER, "Software\\KlarboTest"); }
    RegistryFixture reg;
};

TEST_F(RegistryValues, QueryReadsValuesLargerThanTheFirstTryAndReusesTheBuffer)
{
    const std::string large(5000, 'x');
    // 5000 characters is larger than a first read takes, so QueryRegValue must ask again with a
    // larger buffer. The data it returns keeps the stored NUL.
    reg.Sz(HKEY_CURRENT_USER, kKey, "large", large);
    reg.Sz(HKEY_CURRENT_USER, kKey, "small", "C:\\WINDOWS");
    reg.Dword(HKEY_CURRENT_USER, kKey, "number", 0xFFFFFFFEu);
    RegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kKey, KEY_READ), ERROR_SUCCESS);

    DWORD type = REG_NONE;
    std::string data;
    ASSERT_TRUE(QueryRegValue(key.Get(), "large", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(data, large + '\0');

    // One buffer through several reads, as a scanner's walk uses it.
    std::string text;
    // ReadRegValueText drops the NUL and gives a DWORD as signed decimal (0xFFFFFFFE gives -2).
    // The empty result for the missing value shows the reused buffer is cleared rather than
    // keeping the previous text.
    ReadRegValueText(key.Get(), "large", text);
    EXPECT_EQ(text, large);
    ReadRegValueText(key.Get(), "small", text);
    EXPECT_EQ(text, "C:\\WINDOWS");
    ReadRegValueText(key.Get(), "number", text);
    EXPECT_EQ(text, "-2");
    ReadRegValueText(key.Get(), "missing", text);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(QueryRegValue(key.Get(), "missing", type, data));
}

// Stored through the wide call, byte for byte.
void SetWideValue(HKEY key, const std::wstring& name, DWORD type, const std::wstring& units)
{
    // The byte count is the unit count times two, so NULs inside the units, or a missing final
    // NUL, are stored exactly as given.
    ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(units.data()),
                             static_cast<DWORD>(units.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

// What the 8-bit call gives, for comparison.
bool QueryAnsi(HKEY key, const std::string& name, DWORD& type, std::string& data)
{
    DWORD size = 0;
    // The first call only asks for the size, and the second fills a buffer of that size. The final
    // resize takes the count the second call reports.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    data.assign(size, '\0');
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS)
        return false;
    data.resize(size);
    return true;
}

// For texts the code page holds, and for binary and DWORD data, QueryRegValue must give the same
// type and bytes as the 8-bit call, including texts without a NUL or with NULs inside.
TEST_F(RegistryValues, TextsTheCodePageHoldsReadAsTheEightBitCallGivesThem)
{
    const struct
    {
        const char* name;
        DWORD type;
        std::wstring units;
    } cases[] = {
        {"text", REG_SZ, std::wstring(L"C:\\Caf\u00e9\\X.EXE \u20ac\0", 18)},
        {"text without a NUL", REG_SZ, L"abc"},
        {"text with NULs inside", REG_SZ, std::wstring(L"a\0b\0\0", 5)},
        {"empty text", REG_SZ, L""},
        {"expandable text", REG_EXPAND_SZ, std::wstring(L"%WINDIR%\\\u00e9\0", 11)},
        {"list of texts", REG_MULTI_SZ, std::wstring(L"one\0tw\u00f6\0\0", 9)},
        {"binary", REG_BINARY, std::wstring(L"\u0100\uff37\0\u6f22", 4)},
        {"number", REG_DWORD, std::wstring(L"\u0100\u0000", 2)},
    };
    RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS), ERROR_SUCCESS);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetWideValue(key.Get(), L"value", c.type, c.units);
        DWORD ansiType = REG_NONE;
        std::string ansi;
        ASSERT_TRUE(QueryAnsi(key.Get(), "value", ansiType, ansi));
        DWORD type = REG_NONE;
        // The buffer starts non-empty, so leftover bytes from before the read would show.
        std::string data = "left over";
        ASSERT_TRUE(QueryRegValue(key.Get(), "value", type, data));
        EXPECT_EQ(type, ansiType);
        EXPECT_EQ(data, ansi);
    }
    // Names too, the default value's among them.
    SetWideValue(key.Get(), L"", REG_SZ, L"");
    SetWideValue(key.Get(), L"Caf\u00e9 \u20ac", REG_SZ, L"");
    std::vector<std::string> names;
    std::string name;
    for (DWORD i = 0; key.EnumValueName(i, name); ++i)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"", "Caf\xe9 \x80", "value"}));
}

// The 8-bit calls give such a letter as a look-alike ("App" for "\u0100pp"), which names another file or
// key; read here, every letter without an exact form in the code page is "?", which names none.
TEST_F(RegistryValues, LettersBeyondTheCodePageReadAsQuestionMarksNeverAsLookAlikes)
{
    std::vector<LettersBeyondCodePage> cases = LettersBeyondTheCodePage();
    // One more row is added to those from the support helper, a letter expected to read as "?".
    cases.push_back({"a Greek letter", L"\u03a9", "?"});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RegKey key;
        // Each pass starts with a fresh key, so names from an earlier letter cannot appear in the
        // enumeration.
        RegistryFixture::RemoveKey(HKEY_CURRENT_USER, kKey);
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS), ERROR_SUCCESS);
        const std::wstring path = L"C:\\" + c.letters + L"\\X.DLL";
        SetWideValue(key.Get(), path, REG_SZ, path + L'\0');
        SetWideValue(key.Get(), L"expand", REG_EXPAND_SZ, path + L'\0');
        SetWideValue(key.Get(), L"list", REG_MULTI_SZ, path + L'\0' + path + L'\0' + L'\0');
        HKEY made = nullptr;
        ASSERT_EQ(RegCreateKeyExW(key.Get(), c.letters.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &made, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(made);

        const std::string ansiPath = "C:\\" + c.read + "\\X.DLL";
        std::vector<std::string> names;
        std::string name;
        for (DWORD i = 0; key.EnumValueName(i, name); ++i)
            names.push_back(name);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{ansiPath, "expand", "list"}));
        // The subkey named by the letters enumerates under the same replaced name as the value
        // names.
        ASSERT_TRUE(key.EnumKey(0, name));
        EXPECT_EQ(name, c.read);
        DWORD type = REG_NONE;
        std::string data;
        ASSERT_TRUE(QueryRegValue(key.Get(), "expand", type, data));
        EXPECT_EQ(data, ansiPath + '\0');
        ASSERT_TRUE(QueryRegValue(key.Get(), "list", type, data));
        EXPECT_EQ(data, ansiPath + '\0' + ansiPath + '\0' + '\0');
        EXPECT_EQ(key.ReadText(ansiPath), ""); // the name as read reaches no value
    }
}

// Release hands the open handle to the caller. The RegKey then holds nothing, so Close has nothing
// to close and succeeds, and its destruction at the end of the block leaves the handle open.
TEST_F(RegistryValues, ReleaseGivesTheKeyAway)
{
    reg.Key(HKEY_CURRENT_USER, kKey);
    HKEY given = nullptr;
    {
        RegKey key;
        ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kKey, KEY_READ), ERROR_SUCCESS);
        given = key.Release();
        EXPECT_FALSE(key.IsOpen());
        EXPECT_EQ(key.Close(), ERROR_SUCCESS); // nothing held any more
    }
    // The count starts at 99, so reading 0 proves the query really ran on the released handle,
    // which the caller must then close itself.
    DWORD subkeys = 99;
    EXPECT_EQ(RegQueryInfoKeyA(given, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 0u);
    EXPECT_EQ(RegCloseKey(given), ERROR_SUCCESS);
}

} // namespace
