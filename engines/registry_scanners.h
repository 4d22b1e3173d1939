#pragma once
#include <string>

#include "toolkit/win32.h"

class RegKey;

// The twelve registry scanners. Each adds its category item to RegCategoryView, fills its result set
// (see registry_scan_frame.h) and returns early when StopRequested is set. They only read.
void ScanFileTypes();
void ScanComServers();
void ScanTypeLibraries();
void ScanSharedDlls();
void ScanUninstallEntries();
void ScanAutostartEntries();
void ScanFonts();
void ScanSystemSounds();
void ScanHelpFiles();
void ScanAppPaths();
void ScanIcons();
void ScanOtherEntries();

// The callers' run: empties RegCategoryView, runs the switched-on scanners in their fixed order when
// RegSearchOn is 1 (the other entries only when IsWinNT is 0), with RegScanRunning 1 meanwhile.
void RunRegistryScanners();

// The file an icon value names ("C:\X\SHELL32.DLL,3" gives C:\X\SHELL32.DLL), upper case; empty when
// the value names no .EXE, .DLL or .OCX followed by a comma.
std::string ExtractIconFilePath(const std::string& text);

// One pass of ScanIcons over the subkeys of HKCR (prefix empty) or of HKCR\prefix.
void ScanIconKeys(const std::string& prefix);

// One key of the other-entries walk, and below it; path is the key's path as the walk forms it.
void ScanOtherKey(HKEY root, const RegKey& key, const std::string& path);
