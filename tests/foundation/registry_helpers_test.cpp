/*
 * Tests the registry helpers against a real tree under HKEY_CURRENT_USER\Software\KlarboTest.
 * SetUp rebuilds it with one value of each stored kind, and TearDown removes it. The tests read
 * values as text and number, write text and numbers while keeping each value's stored kind, check
 * existence and value-name prefixes, and delete trees and values. The last two tests cover a key
 * that refuses changes and a tree holding a key whose name no 8-bit call reaches.
 */
#include "foundation/registry_helpers.h"

#include <gtest/gtest.h>

#include "tests/support/registry_fixture.h"

namespace
{

const char* const kKey = "Software\\KlarboTest\\Helpers";

class RegistryHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The whole tree is removed first, so anything left by an interrupted run cannot change
        // the results.
        RegistryFixture::RemoveKey(HKEY_CURRENT_USER, "Software\\KlarboTest");
        reg.Sz(HKEY_CURRENT_USER, kKey, "sz", "hello");
        reg.Sz(HKEY_CURRENT_USER, kKey, "num", "42");
        reg.Sz(HKEY_CURRENT_USER, kKey, "letters", "abc");
        reg.ExpandSz(HKEY_CURRENT_USER, kKey, "expand", "%WINDIR%");
        reg.Dword(HKEY_CURRENT_USER, kKey, "dword", 0xFFFFFFFFu);
        reg.Binary(HKEY_CURRENT_USER, kKey, "bin2", {1, 2});
        reg.Binary(HKEY_CURRENT_USER, kKey, "bin10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        reg.MultiSz(HKEY_CURRENT_USER, kKey, "multi", {"a", "b"});
    }
    void TearDown() override { RegistryFixture::RemoveKey(HKEY_CURRENT_USER, "Software\\KlarboTest"); }
    RegistryFixture reg;
};

// Text values read as they are, and DWORDs read as signed decimal (0xFFFFFFFF gives -1). Two
// binary bytes read little-endian, 1 + 2 × 256 = 513. Expandable text, lists, 10 binary bytes and
// missing values give "" and 0, as do texts that are not numbers.
TEST_F(RegistryHelpers, ReadsEveryKindAsTextAndNumber)
{
    const struct
    {
        const char* value;
        const char* text;
        int32_t number;
    } cases[] = {
        {"sz", "hello", 0},  {"num", "42", 42},       {"letters", "abc", 0}, {"expand", "", 0},
        {"dword", "-1", -1}, {"bin2", "513", 513},    {"bin10", "", 0},      {"multi", "", 0},
        {"missing", "", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RegReadStr(HKEY_CURRENT_USER, kKey, c.value), c.text);
        EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, kKey, c.value), c.number);
    }
    EXPECT_EQ(RegReadStr(HKEY_CURRENT_USER, "Software\\KlarboTest\\Missing", "sz"), "");
}

TEST_F(RegistryHelpers, WriteStrKeepsTheStoredKind)
{
    // Writing "12" to a binary value keeps REG_BINARY and stores the number as four little-endian
    // bytes.
    EXPECT_TRUE(RegWriteStrKeepType(HKEY_CURRENT_USER, kKey, "bin10", "12"));
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(RegistryFixture::ReadRaw(HKEY_CURRENT_USER, kKey, "bin10", type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(bytes, std::string("\x0c\0\0\0", 4));

    // Emptying an existing text empties it. Emptying a missing value reports success yet creates
    // nothing, while writing a non-empty text to a missing value fails.
    EXPECT_TRUE(RegWriteStrKeepType(HKEY_CURRENT_USER, kKey, "sz", ""));
    EXPECT_EQ(RegReadStr(HKEY_CURRENT_USER, kKey, "sz"), "");
    EXPECT_TRUE(RegWriteStrKeepType(HKEY_CURRENT_USER, kKey, "nothere", ""));
    EXPECT_FALSE(RegistryFixture::ValueExists(HKEY_CURRENT_USER, kKey, "nothere"));
    EXPECT_FALSE(RegWriteStrKeepType(HKEY_CURRENT_USER, kKey, "nothere", "x"));
    // A DWORD refuses empty text and keeps -1, an expandable text refuses any write and keeps its
    // bytes, and "7" is taken as a number.
    EXPECT_FALSE(RegWriteStrKeepType(HKEY_CURRENT_USER, kKey, "dword", ""));
    EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, kKey, "dword"), -1);
    EXPECT_FALSE(RegWriteStrKeepType(HKEY_CURRENT_USER, kKey, "expand", "x"));
    EXPECT_EQ(RegistryFixture::ReadRaw(HKEY_CURRENT_USER, kKey, "expand", type, bytes), true);
    EXPECT_EQ(bytes, std::string("%WINDIR%\0", 9));
    EXPECT_TRUE(RegWriteStrKeepType(HKEY_CURRENT_USER, kKey, "dword", "7"));
    EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, kKey, "dword"), 7);
}

TEST_F(RegistryHelpers, WriteIntCreatesOrKeepsTheKind)
{
    const std::string fresh = "Software\\KlarboTest\\New\\Deeper";
    // Every missing key on the path is created, and the new value is a REG_DWORD.
    EXPECT_TRUE(RegWriteIntKeepType(HKEY_CURRENT_USER, fresh, "v", 5));
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(RegistryFixture::ReadRaw(HKEY_CURRENT_USER, fresh, "v", type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));

    EXPECT_TRUE(RegWriteIntKeepType(HKEY_CURRENT_USER, kKey, "num", 123));
    EXPECT_EQ(RegReadStr(HKEY_CURRENT_USER, kKey, "num"), "123");
    // Writing a number to a text value stores it as decimal text, while an expandable text refuses
    // a number. RegValueEqualsInt compares the number the value reads as, and 10 binary bytes read
    // as no number, so even 0 fails.
    EXPECT_FALSE(RegWriteIntKeepType(HKEY_CURRENT_USER, kKey, "expand", 1));
    EXPECT_TRUE(RegValueEqualsInt(HKEY_CURRENT_USER, kKey, "bin2", 513));
    EXPECT_FALSE(RegValueEqualsInt(HKEY_CURRENT_USER, kKey, "bin10", 0));
}

TEST_F(RegistryHelpers, ExistenceAndPrefix)
{
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "Software\\KlarboTest\\Nope"));
    // The prefix match ignores case ("BIN" finds "bin2"). An empty prefix matches any value, so it
    // is false only in a key with no values.
    EXPECT_TRUE(RegValuePrefixExists(HKEY_CURRENT_USER, kKey, "BIN"));
    EXPECT_FALSE(RegValuePrefixExists(HKEY_CURRENT_USER, kKey, "zzz"));
    EXPECT_TRUE(RegValuePrefixExists(HKEY_CURRENT_USER, kKey, ""));
    reg.Key(HKEY_CURRENT_USER, "Software\\KlarboTest\\Empty");
    EXPECT_FALSE(RegValuePrefixExists(HKEY_CURRENT_USER, "Software\\KlarboTest\\Empty", ""));
}

TEST_F(RegistryHelpers, DeletesWholeTreesAndValues)
{
    reg.Sz(HKEY_CURRENT_USER, "Software\\KlarboTest\\Tree\\A\\B\\C", "x", "1");
    reg.Sz(HKEY_CURRENT_USER, "Software\\KlarboTest\\Tree\\D", "x", "1");
    // Nested subkeys are deleted with the tree. Deleting a key or value that is not there reports
    // success, as does deleting a value in a missing key.
    EXPECT_TRUE(RegDeleteKeyChecked(HKEY_CURRENT_USER, "Software\\KlarboTest\\Tree"));
    EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_CURRENT_USER, "Software\\KlarboTest\\Tree"));
    EXPECT_TRUE(RegDeleteKeyChecked(HKEY_CURRENT_USER, "Software\\KlarboTest\\Tree"));

    EXPECT_TRUE(RegDeleteValueChecked(HKEY_CURRENT_USER, kKey, "sz"));
    EXPECT_FALSE(RegistryFixture::ValueExists(HKEY_CURRENT_USER, kKey, "sz"));
    EXPECT_TRUE(RegDeleteValueChecked(HKEY_CURRENT_USER, kKey, "never"));
    EXPECT_TRUE(RegDeleteValueChecked(HKEY_CURRENT_USER, "Software\\KlarboTest\\Nope", "x"));
}

// Where Windows lets no one change the key, the value stays as it was, and the call says so.
TEST_F(RegistryHelpers, AValueInAKeyThatRefusesChangesIsToldAsStaying)
{
    const std::string locked = "Software\\KlarboTest\\Locked";
    const struct
    {
        const char* what;
        // A plain function pointer can hold a lambda only because the lambdas capture nothing.
        bool (*change)(HKEY root, const std::string& key, const std::string& value);
    } cases[] = {
        {"deleted",
         [](HKEY root, const std::string& key, const std::string& value) {
             return RegDeleteValueChecked(root, key, value);
         }},
        {"emptied",
         [](HKEY root, const std::string& key, const std::string& value) {
             return RegWriteStrKeepType(root, key, value, "");
         }},
    };
    reg.Sz(HKEY_CURRENT_USER, locked, "kept", "C:\\APP.EXE");
    // From here on the key refuses changes. Both ways of clearing the value must report failure
    // and leave its 11 bytes, NUL included, in place.
    reg.ReadOnly(HKEY_CURRENT_USER, locked);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.change(HKEY_CURRENT_USER, locked, "kept"));
        DWORD type = 0;
        std::string bytes;
        ASSERT_TRUE(RegistryFixture::ReadRaw(HKEY_CURRENT_USER, locked, "kept", type, bytes));
        EXPECT_EQ(bytes, std::string("C:\\APP.EXE", 11));
    }
}

// A subkey whose name holds a letter the code page lacks reads with "?" (or a look-alike, from the 8-bit
// calls), and no call reaches it by that name: the tree stays, told, and the deletion still ends.
TEST_F(RegistryHelpers, ATreeHoldingAKeyThatNoNameReachesStaysAndTheDeletionEnds)
{
    // Each pass rebuilds the tree, since the deletion removes the sibling B and RemoveKey clears
    // the rest at the end of the pass.
    for (const wchar_t* letters : {L"\u0100", L"\uFF37", L"\u6F22"})
    {
        SCOPED_TRACE(testing::Message() << static_cast<unsigned>(letters[0]));
        reg.Sz(HKEY_CURRENT_USER, "Software\\KlarboTest\\Tree\\B", "x", "1");
        const std::wstring odd = std::wstring(L"Software\\KlarboTest\\Tree\\") + letters;
        HKEY made = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, odd.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &made, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(made);
        // The deletion removes what it can reach (B), keeps the key no 8-bit name reaches, reports
        // false for the tree and still returns.
        EXPECT_FALSE(RegDeleteKeyChecked(HKEY_CURRENT_USER, "Software\\KlarboTest\\Tree"));
        EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_CURRENT_USER, "Software\\KlarboTest\\Tree\\B"));
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, odd.c_str(), 0, KEY_READ, &made), ERROR_SUCCESS);
        RegCloseKey(made);
        RegistryFixture::RemoveKey(HKEY_CURRENT_USER, "Software\\KlarboTest\\Tree");
    }
}

} // namespace
