/*
 * Checks the case-insensitive comparisons, upper-casing and prefix test on pairs of byte strings,
 * including bytes above 0x7F and embedded zeros. Also checks that SplitLines takes CRLF, a lone CR
 * and a lone LF each as one line end, for narrow and wide strings.
 */
#include "foundation/text_helpers.h"

#include <gtest/gtest.h>

namespace
{

TEST(NoCase, ComparesEveryByteAsTheSystemUpperCasesIt)
{
    const struct
    {
        std::string a;
        std::string b;
        bool equal;
        bool less; // a before b
    } cases[] = {
        {"abc", "ABC", true, false},
        {"C:\\Windows", "c:\\WINDOWS", true, false},
        {"\xe4rger", "\xc4RGER", true, false},  // code page 1252: a umlaut
        {"abc", "abd", false, true},
        {"ABD", "abc", false, false},
        {"ab", "abc", false, true},               // a shorter front comes first
        {"_", "a", false, false},                 // upper case first: '_' (0x5F) after 'A' (0x41)
        {"z", "\xe4", false, true},               // bytes above 0x7F sort after letters, compared unsigned
        {"", "", true, false},
        {std::string("a\0b", 3), std::string("A\0B", 3), true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(EqualNoCase(c.a, c.b), c.equal);
        // Equality is checked both ways round, as it must not depend on argument order.
        EXPECT_EQ(EqualNoCase(c.b, c.a), c.equal);
        EXPECT_EQ(LessNoCase(c.a, c.b), c.less);
        // UpperCase must fold exactly as the comparisons do, so equal pairs have equal upper-cased
        // forms.
        EXPECT_EQ(UpperCase(c.a) == UpperCase(c.b), c.equal);
    }
    EXPECT_EQ(UpperCase("c:\\Programme\\\xfc"), "C:\\PROGRAMME\\\xdc");
    EXPECT_EQ(UpperChar('q'), 'Q');
    EXPECT_EQ(UpperChar('\0'), '\0');
    EXPECT_TRUE(StartsWithNoCase("PathName", "path"));
    // An empty prefix matches any text.
    EXPECT_TRUE(StartsWithNoCase("x", ""));
    EXPECT_FALSE(StartsWithNoCase("Pa", "path"));
}

TEST(SplitLines, EndsLinesAtCrLfCrOrLf)
{
    const struct
    {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\rtwo\nthree", {"one", "two", "three"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
    };
    // A trailing line end adds no empty last line, while "\n\r\n" and "\r\r" each hold an empty
    // line between two breaks.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitLines(c.text), c.lines);
    }
    EXPECT_EQ(SplitLines(std::wstring(L"x\r\ny\rz")), (std::vector<std::wstring>{L"x", L"y", L"z"}));
}

} // namespace
