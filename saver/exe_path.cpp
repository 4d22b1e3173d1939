/*
 * Reads the main program's recorded folder from the registry and checks that a folder is absolute
 * and exists before the saver relies on it.
 */
#include "saver/exe_path.h"

#include <cctype>

#include "foundation/registry_helpers.h"
#include "toolkit/win32.h"

std::string ReadExePath()
{
    return RegReadStr(HKEY_LOCAL_MACHINE, "SOFTWARE\\Zelmar\\Klarbo-ORVAN", "EXEPath");
}

bool UsableMainProgramDir(const std::string& folder)
{
    const bool driveAbsolute = folder.size() >= 3 && std::isalpha(static_cast<unsigned char>(folder[0])) &&
                               folder[1] == ':' && folder[2] == '\\';
    const bool unc = folder.size() >= 3 && folder[0] == '\\' && folder[1] == '\\' && folder[2] != '\\' &&
                     folder[2] != '?' && folder[2] != '.';
    if (!driveAbsolute && !unc)
        return false;
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
