/*
 * Converts between 8-bit and wide text under the process's ANSI code page, and makes or checks
 * entries through the wide file calls, so that names beyond that code page reach the disk intact.
 * It also supplies a fixed table of such letters and a check that the process runs under code page
 * 932.
 */
#include "tests/support/unicode_names.h"

#include "toolkit/ansi_text.h"
#include "toolkit/win32.h"

std::wstring Widen(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    const int length = static_cast<int>(text.size());
    // A first call with no buffer returns the needed length; input of zero length would make the
    // call fail, which the early return above avoids.
    const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), size);
    return wide;
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    tk::WideToAnsi(text, narrow);
    return narrow;
}

bool MakeUnicodeFile(const std::string& folder, const std::wstring& name, const std::string& content)
{
    const std::wstring path = Widen(folder) + L"\\" + name;
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    // A short write counts as failure too, so false also covers a partial file left behind.
    return ok && written == content.size();
}

bool MakeUnicodeFolder(const std::string& folder, const std::wstring& name)
{
    return CreateDirectoryW((Widen(folder) + L"\\" + name).c_str(), nullptr) != FALSE;
}

bool UnicodeFileExists(const std::string& folder, const std::wstring& name)
{
    const DWORD attributes = GetFileAttributesW((Widen(folder) + L"\\" + name).c_str());
    // A folder of that name does not count as a file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

const std::vector<LettersBeyondCodePage>& LettersBeyondTheCodePage()
{
    static const std::vector<LettersBeyondCodePage> kLetters = {
        {"a letter with a look-alike", L"\u0100", "?"},
        {"full-width letters", L"\uFF37\uFF29\uFF24\uFF25", "????"},
        {"a letter without any", L"\u6F22", "?"},
    };
    return kLetters;
}

std::string NotOnCodePage932()
{
    const UINT codePage = GetACP();
    if (codePage == 932)
        return std::string();
    return "the ANSI code page is " + std::to_string(codePage) +
           ", not 932: run under LC_ALL=ja_JP.UTF-8 with that locale generated (scripts/setup)";
}
