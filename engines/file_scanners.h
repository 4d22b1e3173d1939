#pragma once
#include <cstdint>
#include <string>

#include "engines/result_set.h"

namespace tk
{
class Label;
class ListView;
class ListBox;
} // namespace tk
class TShellLink;

// File categories by the image index of their item in the file category view.
enum FileCategory
{
    kFileShortcuts = 0,
    kFileDosShortcuts = 1,
    kFileGid = 2,
    kFileChk = 3,
    kFileTempInstall = 4,
    kFileTildeBackups = 5,
    kFileTempFiles = 6,
    kFileBak = 7,
    kFileTempFolders = 8,
    kFileInternetCache = 9,
    kFileCategoryCount = 10
};

// What identifies a file category and where its findings live; the scanners, the result window and the
// delete command all read this table. Every file category is pre-marked.
struct FileCategoryInfo
{
    int imageIndex;
    int captionString;
    uint8_t* switchFlag;
    int listCount;
    ScanResultSet* result;
};

const FileCategoryInfo& FileCategoryInfoOf(int imageIndex);
std::string FileCategoryCaption(int imageIndex);

// Result sets, one per category. Files: path (upper case), size; shortcuts: path, target as tested,
// size; temporary folders: path as found on disk, total size of the files below it. Sizes are decimal.
extern ScanResultSet ShortcutsResult;
extern ScanResultSet DosShortcutsResult;
extern ScanResultSet GidResult;
extern ScanResultSet ChkResult;
extern ScanResultSet TempInstallResult;
extern ScanResultSet TildeBackupsResult;
extern ScanResultSet TempFilesResult;
extern ScanResultSet BakResult;
extern ScanResultSet TempFoldersResult;
extern ScanResultSet CacheResult;

// Category switches (1 = scanned), set by the caller.
extern uint8_t FileOnShortcuts;
extern uint8_t FileOnDosShortcuts;
extern uint8_t FileOnGid;
extern uint8_t FileOnChk;
extern uint8_t FileOnTempInstall;
extern uint8_t FileOnTildeBackups;
extern uint8_t FileOnTempFiles;
extern uint8_t FileOnBak;
extern uint8_t FileOnTempFolders;
extern uint8_t FileOnInternetCache;
// 1: the caller runs ScanUselessFiles at all.
extern uint8_t FileSearchOn;

// Handed over by the caller before the scans.
extern tk::Label* FilePhaseLabel;
extern tk::Label* FileItemLabel;
extern tk::ListView* FileCategoryView;
extern TShellLink* LinkResolver;
// Set by the callers for the result window; the scanners do not read them.
extern tk::ListBox* FileEntryListBox;
extern tk::ListView* FileEntryView;
// 1 while the file scans run: ScanUselessFiles sets it, the caller clears it after the last scan.
extern uint8_t FileScanRunning;

// Walks every search drive for useless files and temporary folders (categories 0 to 8). In unattended
// mode every finding goes to the Recycle Bin as it is recorded; each scan asks the facts of a drive's
// Recycle Bin once, so a bin that changes between scans is seen.
void ScanUselessFiles();
// Walks the browsers' cache folders that the registry names (category 9).
void ScanInternetCaches();
