#include "tests/support/trash.h"

#include <sstream>
#include <vector>

#include "toolkit/win32.h"

namespace
{

std::string Env(const char* name)
{
    char buffer[4096];
    const DWORD n = GetEnvironmentVariableA(name, buffer, sizeof buffer);
    return (n == 0 || n >= sizeof buffer) ? std::string() : std::string(buffer, n);
}

std::string Lower(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The XDG trash format escapes the path like a URL.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size())
        {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

std::wstring Wide(const std::string& text)
{
    std::wstring out(text.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()));
    out.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
    return out;
}

// The 8-bit text in UTF-8; a second byte of a two-byte character is no backslash there.
std::string Utf8(const std::string& text)
{
    const std::wstring wide = Wide(text);
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Wide calls: the trash's "\\?\" paths may be longer than the ANSI calls take.
std::string ReadAll(const std::string& path)
{
    const HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::string();
    std::string data;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0)
        data.append(buffer, got);
    CloseHandle(h);
    return data;
}

// Name in files/ of the entry recycled from the Windows path; empty when there is none.
std::string TrashedName(const std::string& windowsPath)
{
    const std::string trash = TrashFolder();
    if (trash.empty() || windowsPath.size() < 3 || windowsPath[1] != ':')
        return std::string();
    // Wine records the Unix path, in UTF-8, through the prefix's drive link: .../dosdevices/c:/dir/file
    std::string wanted = "/dosdevices/" + Lower(windowsPath.substr(0, 2)) + Utf8(windowsPath.substr(2));
    for (char& c : wanted)
    {
        if (c == '\\')
            c = '/';
    }
    wanted = Lower(wanted);

    WIN32_FIND_DATAA fd;
    const HANDLE h = FindFirstFileA((trash + "\\info\\*.trashinfo").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return std::string();
    std::string found;
    do
    {
        std::istringstream lines(ReadAll(trash + "\\info\\" + fd.cFileName));
        std::string line;
        while (std::getline(lines, line))
        {
            if (line.rfind("Path=", 0) != 0)
                continue;
            const std::string path = Lower(Unescape(line.substr(5)));
            if (path.size() >= wanted.size() && path.compare(path.size() - wanted.size(), wanted.size(), wanted) == 0)
            {
                const std::string info = fd.cFileName;
                found = info.substr(0, info.size() - std::string(".trashinfo").size());
            }
        }
    } while (found.empty() && FindNextFileA(h, &fd));
    FindClose(h);
    if (found.empty())
        return std::string();
    const DWORD a = GetFileAttributesW(Wide(trash + "\\files\\" + found).c_str());
    return a == INVALID_FILE_ATTRIBUTES ? std::string() : found;
}

} // namespace

std::string TrashFolder()
{
    // Wine hands the Unix environment through; XDG_DATA_HOME names the trash's parent.
    std::string base = Env("XDG_DATA_HOME");
    if (!base.empty())
    {
        for (char& c : base)
        {
            if (c == '/')
                c = '\\';
        }
        return "\\\\?\\unix" + base + "\\Trash";
    }
    // Wine also passes HOME as WINEHOMEDIR, in the NT form "\??\unix\...".
    std::string home = Env("WINEHOMEDIR");
    if (home.rfind("\\??\\", 0) != 0)
        return std::string();
    home.replace(0, 4, "\\\\?\\");
    return home + "\\.local\\share\\Trash";
}

bool TrashHolds(const std::string& windowsPath)
{
    return !TrashedName(windowsPath).empty();
}

std::string TrashedContent(const std::string& windowsPath)
{
    const std::string name = TrashedName(windowsPath);
    return name.empty() ? std::string() : ReadAll(TrashFolder() + "\\files\\" + name);
}
