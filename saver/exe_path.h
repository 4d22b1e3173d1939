#pragma once
#include <string>

// The main program's folder as the installation records it (value EXEPath of the product key under
// HKEY_LOCAL_MACHINE), as stored; empty when the value is missing.
std::string ReadExePath();

// A folder the saver may take its exclusion lists from and put its backups in: an absolute path
// (drive letter, colon, backslash, or a UNC path) of a folder that exists. Anything else would send
// the saver to the current drive's root, without exclusions.
bool UsableMainProgramDir(const std::string& folder);
