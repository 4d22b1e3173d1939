#include "foundation/registry_value.h"

#include <gtest/gtest.h>

#include "foundation/registry_key.h"
#include "tests/support/registry_fixture.h"

namespace
{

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
        EXPECT_EQ(value.size, c.bytes.size());
        EXPECT_EQ(RegValueText(value), c.text);
        int32_t number = 7;
        EXPECT_EQ(RegValueInt(value, number), c.isInt);
        EXPECT_EQ(number, c.isInt ? c.number : 7);
    }
    int32_t untouched = 7;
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
    DWORD subkeys = 99;
    EXPECT_EQ(RegQueryInfoKeyA(given, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 0u);
    EXPECT_EQ(RegCloseKey(given), ERROR_SUCCESS);
}

} // namespace
