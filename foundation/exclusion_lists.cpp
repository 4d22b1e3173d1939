#include "foundation/exclusion_lists.h"

#include <iterator>
#include <vector>

#include "foundation/file_helpers.h"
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
    if (!WriteFileContent(fresh, data).Ok())
        return false;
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
    const size_t slash = FindChar(text, '\\');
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
    // Read also while another program has the list open.
    const FileOutcome outcome = ReadFileContent(path, content, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (!outcome.Ok())
    {
        // A missing file names nothing; one that is there but cannot be read leaves unprotected what it names.
        read.readable = !outcome.opened &&
                        (outcome.error == ERROR_FILE_NOT_FOUND || outcome.error == ERROR_PATH_NOT_FOUND);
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
