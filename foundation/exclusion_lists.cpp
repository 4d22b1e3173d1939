#include "foundation/exclusion_lists.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "foundation/os_info.h"
#include "foundation/path_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "foundation/text_helpers.h"
#include "toolkit/list_box.h"
#include "toolkit/win32.h"

const TOSInfo* SystemInfo = nullptr;
tk::ListBox* ExclusionFileBox = nullptr;
tk::ListBox* ExclusionFolderBox = nullptr;
tk::ListBox* DuplicateExclusionBox = nullptr;

namespace
{

// The user's files, in the order they are read and written, with the box each belongs to.
struct UserList
{
    const char* name;
    tk::ListBox* const* box;
};
const UserList kUserLists[] = {
    {"\\FILESEXP_USER.INI", &ExclusionFileBox},
    {"\\DIRSEXP_USER.INI", &ExclusionFolderBox},
    {"\\DOPPELEXP_USER.INI", &DuplicateExclusionBox},
};
// How each user's file was last read: the encoding it is written back in, and whether it may be written.
ExclusionFileRead gUserListRead[std::size(kUserLists)];

// The folder a placeholder name stands for; false when the name is no placeholder.
bool PlaceholderFolder(const std::string& name, std::string& folder)
{
    if (name == "WINDIR")
        folder = WindowsDir;
    else if (name == "SYSDIR")
        folder = SystemDir;
    else if (name == "PROGRAMSDIR" || name == "RECENTDIR" || name == "STARTMENUDIR" || name == "DOCUMENTSDIR" ||
             name == "DESKTOPDIR" || name == "STARTUPDIR" || name == "SENDTODIR" || name == "FONTSDIR" ||
             name == "PERSONALDIR")
    {
        folder.clear();
        if (!SystemInfo)
            return true;
        const TOSInfo& info = *SystemInfo;
        if (name == "PROGRAMSDIR")
            folder = info.ProgramsDir;
        else if (name == "RECENTDIR")
            folder = info.RecentDir;
        else if (name == "STARTMENUDIR")
            folder = info.StartMenuDir;
        else if (name == "DOCUMENTSDIR")
            folder = info.DocumentsDir;
        else if (name == "DESKTOPDIR")
            folder = info.DesktopDir;
        else if (name == "STARTUPDIR")
            folder = info.StartUpDir;
        else if (name == "SENDTODIR")
            folder = info.SendToDir;
        else if (name == "FONTSDIR")
            folder = info.FontsShellDir;
        else
            folder = info.PersonalDir;
    }
    else
        return false;
    return true;
}

// The whole file, or false when it is missing or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    content.clear();
    bool ok = true;
    char buffer[16384];
    for (;;)
    {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr))
        {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        content.append(buffer, got);
    }
    CloseHandle(file);
    return ok;
}

// Not there at all, as opposed to there but unreadable (locked, or a folder of that name).
bool Missing(const std::string& path)
{
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Lines end at CR, LF or CR LF; a last line without an end counts too.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '\r' || c == '\n')
        {
            lines.push_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool WriteAll(HANDLE file, const std::string& data)
{
    size_t done = 0;
    while (done < data.size())
    {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - done, 65536));
        if (!WriteFile(file, data.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// Writes the entries into path through a new file beside it, which replaces the old one only after every
// byte is written and flushed: a full disk or a locked folder never costs the user the list he has.
bool SaveList(const std::string& path, const tk::ListBox& box, TextEncoding encoding)
{
    std::string data;
    for (const std::string& entry : box.Items())
    {
        data += entry;
        data += "\r\n";
    }
    data = EncodeText(data, encoding);
    const std::string fresh = path + ".NEW";
    SetFileAttributesA(fresh.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE file =
        CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = WriteAll(file, data);
    ok = FlushFileBuffers(file) && ok;
    ok = CloseHandle(file) && ok;
    if (!ok)
    {
        DeleteFileA(fresh.c_str());
        return false;
    }
    // A read-only old file could not be replaced.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (MoveFileExA(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // Windows 95/98 have no MoveFileEx: there the old file must go first, and once it is gone the new
    // one stays, under its own name if the rename fails.
    if (GetLastError() == ERROR_CALL_NOT_IMPLEMENTED &&
        (attributes == INVALID_FILE_ATTRIBUTES || DeleteFileA(path.c_str())))
        return MoveFileA(fresh.c_str(), path.c_str()) != 0;
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesA(path.c_str(), attributes);
    DeleteFileA(fresh.c_str());
    return false;
}

} // namespace

std::string ExpandFolderPlaceholder(const std::string& line)
{
    std::string text = NormalizeRegistryPath(line);
    if (!line.empty() && line[0] == ';')
        text.clear();
    if (text.find('*') == std::string::npos)
        return text;
    text.erase(0, 1);
    const size_t slash = text.find('\\');
    std::string name;
    if (slash != std::string::npos)
    {
        name = text.substr(0, slash);
        text.erase(0, slash);
    }
    name = UpperCase(name);
    std::string folder;
    if (PlaceholderFolder(name, folder))
        name = folder;
    return name + text;
}

ExclusionFileRead LoadExclusionFile(const std::string& path, tk::ListBox& box, bool expand)
{
    ExclusionFileRead read;
    std::string content;
    if (!ReadWholeFile(path, content))
    {
        read.readable = Missing(path);
        return read;
    }
    read.encoding = DetectTextEncoding(content);
    std::vector<std::string> lines;
    if (read.encoding == TextEncoding::Ansi)
        lines = SplitLines(content);
    else
        read.readable = DecodeUnicodeLines(content, read.encoding, lines);
    for (const std::string& line : lines)
    {
        const std::string entry = UpperCase(expand ? ExpandFolderPlaceholder(line) : line);
        if (!entry.empty() && box.IndexOf(entry) < 0)
            box.Add(entry);
    }
    return read;
}

std::vector<std::string> LoadUserExclusionLists()
{
    std::vector<std::string> unreadable;
    for (size_t i = 0; i < std::size(kUserLists); ++i)
    {
        gUserListRead[i] = ExclusionFileRead();
        tk::ListBox* box = *kUserLists[i].box;
        if (!box)
            continue;
        const std::string path = ProgramDir + kUserLists[i].name;
        gUserListRead[i] = LoadExclusionFile(path, *box, false);
        if (!gUserListRead[i].readable)
            unreadable.push_back(path);
    }
    return unreadable;
}

void SaveUserExclusionLists()
{
    // Each file on its own: one that cannot be written does not keep the others from being saved. A list
    // that could not be read is not in its box in full: writing the box would lose the rest for good.
    for (size_t i = 0; i < std::size(kUserLists); ++i)
    {
        const tk::ListBox* box = *kUserLists[i].box;
        if (box && gUserListRead[i].readable)
            SaveList(ProgramDir + kUserLists[i].name, *box, gUserListRead[i].encoding);
    }
}

std::string UnreadableListsWarning(const std::vector<std::string>& paths)
{
    std::string text = LoadLangString(30200);
    for (const std::string& path : paths)
        text += "\r" + path;
    return text;
}
