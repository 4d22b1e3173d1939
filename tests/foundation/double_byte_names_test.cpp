// Names on code page 932, whose second bytes may be letters, a backslash or "|".
#include <gtest/gtest.h>

#include "foundation/path_helpers.h"
#include "foundation/text_helpers.h"
#include "tests/support/unicode_names.h"

namespace
{

// Each test in the suite runs only when narrow text is code page 932. SetUp fails on any letter
// the page lacks, then pins the byte pairs the rows rely on: second bytes "e", backslash,
// backslash and "|".
class TextsCodePage932 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string wrong = NotOnCodePage932();
        ASSERT_TRUE(wrong.empty()) << wrong;
        // The characters these cases are about, as the code page stores them.
        ASSERT_EQ(Narrow(L"テ"), "\x83" "e");
        ASSERT_EQ(Narrow(L"ソ"), "\x83\\");
        ASSERT_EQ(Narrow(L"表"), "\x95\\");
        ASSERT_EQ(Narrow(L"ポ"), "\x83|");
    }
};

// Upper-casing and comparing must step over each two-byte character whole. The second row shows a
// plain byte-wise upper-case would make テ equal to ウ.
TEST_F(TextsCodePage932, UpperCaseAndComparisonsLeaveTwoByteCharactersAsTheyAre)
{
    const struct
    {
        const wchar_t* a;
        const wchar_t* b;
        bool equal;
    } cases[] = {
        {L"d:\\dupa\\テスト.dat", L"D:\\DUPA\\テスト.DAT", true},
        {L"テスト.DAT", L"ウスエ.DAT", false}, // byte by byte, テ (0x83 "e") upper-cased is ウ (0x83 "E")
        {L"ソフト.DAT", L"ソサエ.DAT", false},
        {L"ソフト.DAT", L"ソフト.DAT", true},
        {L"表示", L"表示", true},
    };
    for (const auto& c : cases)
    {
        const std::string a = Narrow(c.a);
        const std::string b = Narrow(c.b);
        SCOPED_TRACE(a + " / " + b);
        EXPECT_EQ(EqualNoCase(a, b), c.equal);
        EXPECT_EQ(UpperCase(a) == UpperCase(b), c.equal);
        // LessNoCase must be a strict order: never less than itself, and for each pair exactly one
        // direction holds unless the texts are equal.
        EXPECT_FALSE(LessNoCase(a, a));
        EXPECT_EQ(LessNoCase(a, b) || LessNoCase(b, a), !c.equal);
    }
    EXPECT_EQ(UpperCase(Narrow(L"d:\\ソフト\\テスト.dat")), Narrow(L"D:\\ソフト\\テスト.DAT"));
}

// A trail byte 0x5C is not a separator. The rows show a drive root keeps its backslash as parent
// ("D:\") and a bare name has an empty parent.
TEST_F(TextsCodePage932, PathsSplitOnlyAtBackslashesOfTheirOwn)
{
    const struct
    {
        const wchar_t* path;
        const wchar_t* parent;
        const wchar_t* name;
    } cases[] = {
        {L"D:\\DUPA\\表示.DAT", L"D:\\DUPA", L"表示.DAT"},
        {L"D:\\表\\X.DAT", L"D:\\表", L"X.DAT"},
        {L"D:\\ソ", L"D:\\", L"ソ"},
        {L"D:\\ソフト旧\\old.exe", L"D:\\ソフト旧", L"old.exe"},
        {L"表", L"", L"表"},
    };
    for (const auto& c : cases)
    {
        const std::string path = Narrow(c.path);
        SCOPED_TRACE(path);
        EXPECT_EQ(PathParent(path), Narrow(c.parent));
        EXPECT_EQ(PathName(path), Narrow(c.name));
    }
    // Only real trailing backslashes go; the backslash byte inside ソ stays part of the name.
    EXPECT_EQ(StripTrailingBackslashes(Narrow(L"D:\\ソ\\\\")), Narrow(L"D:\\ソ"));
    EXPECT_EQ(StripTrailingBackslashes(Narrow(L"D:\\表")), Narrow(L"D:\\表"));
    EXPECT_TRUE(EndsWithChar(Narrow(L"D:\\表\\"), '\\'));
    EXPECT_FALSE(EndsWithChar(Narrow(L"D:\\表"), '\\'));
    // Offsets are byte offsets: the real backslash sits at 2, after the two bytes of 表.
    EXPECT_EQ(FindChar(Narrow(L"表\\X"), '\\'), 2u);
    EXPECT_EQ(FindText(Narrow(L"ソ\\\\X"), "\\\\"), 2u);
    // The colon at 1 is found, not the trail byte of ソ at 3.
    EXPECT_EQ(FindLastOf(Narrow(L"C:ソ"), "\\:"), 1u);
}

// A "|" that is the second byte of ポ is no forbidden character, and a name part ending in "." or a
// blank still counts as such when its last character is two bytes wide.
TEST_F(TextsCodePage932, NameRulesReadCharactersNotBytes)
{
    const struct
    {
        const wchar_t* text;
        bool namesNoFile;
        bool namesAnotherFile;
    } cases[] = {
        {L"D:\\ポ.TXT", false, false},
        {L"D:\\ポ|.TXT", true, false},
        {L"D:\\表\\X.TMP", false, false},
        {L"D:\\ソ.\\X.TMP", false, true},
        {L"D:\\ソ \\X.TMP", false, true},
    };
    for (const auto& c : cases)
    {
        const std::string text = Narrow(c.text);
        SCOPED_TRACE(text);
        EXPECT_EQ(NamesNoFile(text), c.namesNoFile);
        EXPECT_EQ(NamesAnotherFile(text), c.namesAnotherFile);
    }
}

} // namespace
