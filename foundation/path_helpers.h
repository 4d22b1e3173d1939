#pragma once
#include <string>

// True for a path of at least four characters, "X:\..." with X a letter selected in LinkCheckDrives.
bool IsOnLinkCheckDrive(const std::string& path);
// True for an existing folder on a link-check drive.
bool IsDirectoryOnLinkCheckDrive(const std::string& path);
// Upper case, environment variables expanded, double quotes removed.
std::string NormalizeRegistryPath(const std::string& text);
std::string StripTrailingBackslashes(const std::string& text);
// Reduces a command line or registry value to the file path it names; the result is upper case.
void ExtractCommandPath(std::string& text);
// True for an existing folder, and for a drive root that exists (which a find cannot list).
bool PathExists(const std::string& path);
// The path without its last part (after the last backslash or colon) and without the backslash before
// it, except a root's: "C:\WINDOWS\TEMP" gives "C:\WINDOWS", "C:\WINDOWS" gives "C:\", "NAME" gives "".
std::string PathParent(const std::string& path);
// The path's last part, after the last backslash or colon.
std::string PathName(const std::string& path);
