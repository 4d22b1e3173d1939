#include "foundation/exclusion_lists.h"

#include <vector>

#include "foundation/file_helpers.h"
#include "foundation/os_info.h"
#include "foundation/path_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "toolkit/list_box.h"
#include "toolkit/win32.h"

const TOSInfo* SystemInfo = nullptr;
tk::ListBox* ExclusionFileBox = nullptr;
tk::ListBox* ExclusionFolderBox = nullptr;
tk::ListBox* DuplicateExclusionBox = nullptr;

namespace
{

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
bool SaveList(const std::string& path, const tk::ListBox& box)
{
    std::string data;
    for (const std::string& entry : box.Items())
    {
        data += entry;
        data += "\r\n";
    }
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

void LoadExclusionFile(const std::string& path, tk::ListBox& box, bool expand)
{
    std::string content;
    // Read also while another program has the list open.
    if (!ReadFileContent(path, content, FILE_SHARE_READ | FILE_SHARE_WRITE).Ok())
        return;
    for (const std::string& line : SplitLines(content))
    {
        const std::string entry = UpperCase(expand ? ExpandFolderPlaceholder(line) : line);
        if (!entry.empty() && box.IndexOf(entry) < 0)
            box.Add(entry);
    }
}

void LoadUserExclusionLists()
{
    if (ExclusionFileBox)
        LoadExclusionFile(ProgramDir + "\\FILESEXP_USER.INI", *ExclusionFileBox, false);
    if (ExclusionFolderBox)
        LoadExclusionFile(ProgramDir + "\\DIRSEXP_USER.INI", *ExclusionFolderBox, false);
    if (DuplicateExclusionBox)
        LoadExclusionFile(ProgramDir + "\\DOPPELEXP_USER.INI", *DuplicateExclusionBox, false);
}

void SaveUserExclusionLists()
{
    // Each file on its own: one that cannot be written does not keep the others from being saved.
    if (ExclusionFileBox)
        SaveList(ProgramDir + "\\FILESEXP_USER.INI", *ExclusionFileBox);
    if (ExclusionFolderBox)
        SaveList(ProgramDir + "\\DIRSEXP_USER.INI", *ExclusionFolderBox);
    if (DuplicateExclusionBox)
        SaveList(ProgramDir + "\\DOPPELEXP_USER.INI", *DuplicateExclusionBox);
}
