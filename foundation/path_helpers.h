#pragma once
#include <string>
#include <string_view>

// True for a path of at least four characters, "X:\..." with X a letter selected in LinkCheckDrives.
bool IsOnLinkCheckDrive(const std::string& path);
// True for an existing folder on a link-check drive.
bool IsDirectoryOnLinkCheckDrive(const std::string& path);
// Upper case, environment variables expanded, double quotes removed.
std::string NormalizeRegistryPath(const std::string& text);
std::string StripTrailingBackslashes(const std::string& text);
// Reduces a command line or registry value to the file path it names; the result is upper case.
void ExtractCommandPath(std::string& text);
// True when an 8-bit name or path holds a character that no file name may hold: "?" (which the A functions
// put where the code page has no character), "*", a double quote, "<", ">", "|" or a control character.
// Such a text names no file, the existence of what it stands for cannot be known, and the shell would read
// its "?" and "*" as wildcards. Backslashes, slashes and colons pass: they separate a path's parts.
bool NamesNoFile(std::string_view text);
// True when a part of a path or name (other than "." and "..") ends in a dot or a space. The system's path
// handling drops such a closing dot or space, so that "~KEEP.TXT." reaches ~KEEP.TXT, and "C:\DIR.\X.TMP"
// reaches C:\DIR\X.TMP: the file so named cannot be reached by it, and another one can.
bool NamesAnotherFile(std::string_view text);
// True for an existing folder, and for a drive root that exists (which a find cannot list).
bool PathExists(const std::string& path);
// The path without its last part (after the last backslash or colon) and without the backslash before
// it, except a root's: "C:\WINDOWS\TEMP" gives "C:\WINDOWS", "C:\WINDOWS" gives "C:\", "NAME" gives "".
std::string PathParent(const std::string& path);
// The path's last part, after the last backslash or colon.
std::string PathName(const std::string& path);
