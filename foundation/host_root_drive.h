#pragma once
#include <string>

// True under Wine, which has the lookup below; false on Windows.
bool RunningUnderWine();

// Wine only: the host's path of a Windows path (kernel32's wine_get_unix_file_name), for an existing
// path or one whose folder exists; empty on Windows and when Wine cannot tell. A drive's path comes
// through its link in dosdevices, which Wine does not resolve.
std::string WineHostPath(const std::string& windowsPath);

// True when a host path names the host's root folder ("/", also written "//" or "/./").
bool IsHostRootFolder(const std::string& hostPath);

// True when a path stands for the host's root folder (Wine: "\\?\unix\" does; on Windows nothing does).
bool PathIsHostRoot(const std::string& path);

// True for a drive letter whose root is the host's root folder, which Wine maps to a letter (usually
// Z:) and reports as a fixed drive: walking it would walk the whole host. Always false on Windows.
bool DriveIsHostRoot(char letter);
