#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Names that the ANSI code page cannot hold, made through the wide calls as a user of another script
// would have them. The 8-bit calls see each such character as "?".

// The 8-bit text in wide form (code page conversion).
std::wstring Widen(const std::string& text);
// The wide text in 8-bit form, as the program reads names ("?" for a character the code page lacks).
std::string Narrow(const std::wstring& text);

// Creates a file named by a wide name in an existing folder (8-bit path, no trailing backslash); false
// when it could not be made.
bool MakeUnicodeFile(const std::string& folder, const std::wstring& name, const std::string& content = "x");
bool MakeUnicodeFolder(const std::string& folder, const std::wstring& name);
bool UnicodeFileExists(const std::string& folder, const std::wstring& name);

// Letters that the ANSI code page lacks, one of each kind the 8-bit calls mishandle: one they give as a
// look-alike ("A" for "\u0100"), full-width ones (read as "WIDE"), and one with no look-alike at all.
// read: how this program reads the letters, each as "?".
struct LettersBeyondCodePage
{
    const char* what;
    std::wstring letters;
    std::string read;
};
const std::vector<LettersBeyondCodePage>& LettersBeyondTheCodePage();

// Cases of names on a double-byte code page live in fixtures named *CodePage932* and run in a process of
// their own whose ANSI code page is 932 (tests/CMakeLists.txt). Empty when this process runs under it;
// otherwise what is wrong, for the fixture to fail on rather than pass without having tested anything.
std::string NotOnCodePage932();

// The fixture Base of such cases: its own set-up, once the process is seen to run under code page 932.
template <typename Base>
class OnCodePage932 : public Base
{
protected:
    void SetUp() override
    {
        const std::string wrong = NotOnCodePage932();
        ASSERT_TRUE(wrong.empty()) << wrong;
        Base::SetUp();
    }
};
