#pragma once
#include <string>

#include "toolkit/win32.h"

// A 32-bit program on 64-bit Windows (WOW64) that names the system folder is served the 32-bit system
// folder (SysWOW64) in its place, for tests, listings and opens alike. The tests that decide whether a
// file is gone, and the walks, must see the folder as it is on disk. Nothing here changes anything on
// 32-bit Windows or in a 64-bit program.

// True in a 32-bit process on 64-bit Windows.
bool RunsUnderWow64();

// The system folder as the system reports it to this process ("C:\WINDOWS\SYSTEM32" under WOW64 too).
std::string ReportedSystemDir();

// The folder that holds the system's 32-bit files under WOW64 (SysWOW64); empty elsewhere.
std::string Wow64SystemDir();

// The path by which a process reaches what `path` names on disk: when wow64 is true and path is the
// system folder systemDir (as the system reports it) or lies below it, the same path through the
// "Sysnative" alias; any other path as it stands. Letters compare without regard to case.
std::string NativeSystemPath(const std::string& path, const std::string& systemDir, bool wow64);
// The same for this process.
std::string NativeSystemPath(const std::string& path);

// The attributes of what the path names on disk (INVALID_FILE_ATTRIBUTES when nothing is there).
DWORD NativeFileAttributes(const std::string& path);
// The same with the redirection switched off around the one test; serves where the alias is missing.
DWORD FileAttributesWithoutRedirection(const std::string& path);

// For the tests that decide whether an entry is orphaned: the attributes of the path as this process
// sees it, or, when nothing is there, of what it names on disk. Entries of 64-bit programs name the
// 64-bit system folder; those of 32-bit programs may rely on the redirection to SysWOW64. A file is
// gone only when neither has it.
DWORD ExistenceAttributes(const std::string& path);

// True under WOW64 for the system folder and every folder below it, with or without a trailing
// backslash: a listing there shows the 32-bit folder's files under the system folder's name, so a walk
// leaves it out.
bool InRedirectedSystemFolder(const std::string& folder);
