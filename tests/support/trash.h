#pragma once
#include <string>

// Wine's Recycle Bin is the XDG trash of the test's HOME (files/ and info/). These helpers look into it
// from inside a test program, so that a test counts a file as recycled only when the trash holds it,
// never merely because it is gone from its folder.

// The trash folder as a Windows path ("\\?\unix\...\Trash"); empty when the environment does not say.
std::string TrashFolder();
// True when the trash holds a file recycled from this Windows path: an info entry names the path and the
// file itself is in files/. Letters compare without regard to case.
bool TrashHolds(const std::string& windowsPath);
// The recycled file's content; empty when the trash does not hold it.
std::string TrashedContent(const std::string& windowsPath);
