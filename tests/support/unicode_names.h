#pragma once
#include <string>
#include <vector>

// Names that the ANSI code page cannot hold, made through the wide calls as a user of another script
// would have them. The 8-bit calls see each such character as "?".

// The 8-bit text in wide form (code page conversion).
std::wstring Widen(const std::string& text);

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
