#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/drive_numbers.h"
#include "toolkit/handles.h"
#include "toolkit/win32.h"

// File-system routines shared by the engines and the delete commands. Nothing here deletes a file for
// good: files go to the Recycle Bin through the shell, and only folders that have become empty are
// removed. Sizes are 64-bit throughout.

// ---- Folder listings ----------------------------------------------------------------------------------

// One entry of a folder as the directory search reports it.
struct FolderEntry
{
    std::string name;
    DWORD attributes = 0;
    int64_t size = 0;
};

// An open directory search that closes itself. Uses the lean listing (no short names) where the system
// offers it, and the plain search on systems that lack it. A name holding a character without an exact
// form in the code page comes with "?" in its place (see tk::WideToAnsi), so that NamesNoFile refuses it.
class FileFind
{
public:
    // pattern: a folder followed by "*.*", or a single path. False when nothing matches or the search fails;
    // GetLastError then tells why.
    [[nodiscard]] bool First(const std::string& pattern, WIN32_FIND_DATAA& data);
    [[nodiscard]] bool Next(WIN32_FIND_DATAA& data);
    void Close() { _handle.Close(); }
    bool IsOpen() const { return _handle.IsOpen(); }

private:
    tk::FindHandle _handle;
    WIN32_FIND_DATAW _wide;
};

inline int64_t EntrySize(const WIN32_FIND_DATAA& data)
{
    return static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}
inline bool IsFolderEntry(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
// A sub-folder that a walk enters: a folder whose name does not begin with "." (which also passes over
// "." and ".."), and no reparse point (a junction or link can loop or lead off the drive).
bool IsEnterableFolder(DWORD attributes, const std::string& name);

// Every entry of a folder (pattern "*.*", every attribute kind), in the order the system lists them.
// folder ends with a backslash. A folder that cannot be listed yields nothing; an entry whose full path
// would not fit MAX_PATH is left out rather than cut short, and so is one whose name names no file
// (NamesNoFile) or another file (NamesAnotherFile): the walks neither find nor enter it. Such entries are
// named in leftOut, when given (the folder followed by the name as listed, which reaches no file or another).
std::vector<FolderEntry> ListFolder(const std::string& folder, std::vector<std::string>* leftOut = nullptr);

// Size of an existing file; -1 when it cannot be read.
int64_t FileSize(const std::string& path);

// ---- Whole files ----------------------------------------------------------------------------------------

// How a whole-file read or write ended: error is ERROR_SUCCESS, or the system's code of the step that
// failed; opened tells whether that step came after the file was opened (or created).
struct FileOutcome
{
    DWORD error = ERROR_SUCCESS;
    bool opened = false;
    bool Ok() const { return error == ERROR_SUCCESS; }
};

// The whole file into content. share: what other programs may do with the file meanwhile
// (FILE_SHARE_READ: a file that another program is writing is not read).
[[nodiscard]] FileOutcome ReadFileContent(const std::string& path, std::string& content,
                                        DWORD share = FILE_SHARE_READ);
// Creates the file, or empties an existing one, and writes content, flushed to the disk. A file that
// could not be written completely is removed, so that nothing half written stays behind.
[[nodiscard]] FileOutcome WriteFileContent(const std::string& path, const std::string& content);

// ---- The Recycle Bin ----------------------------------------------------------------------------------
// While a window of the calling thread is busy (tk::BusyWindow), the shell works on a thread of its own,
// its question and error boxes owned by that window, which keeps answering meanwhile.

// True when the Recycle Bin of the file's drive exists and takes a file of this size, so that the
// shell's "allow undo" really keeps the file (otherwise the shell deletes it for good). fullPath is absolute.
bool RecycleBinTakes(const std::string& fullPath, int64_t size);

// The facts of each drive that decide what its Recycle Bin takes (the drive's type, whether its bin
// exists, the bin's capacity), asked of the system once per drive letter and then kept. Asking them is
// slow (the shell counts the bin's contents), so a deletion makes one of these and hands it down to each
// file it recycles; it lives no longer than that deletion, so a bin that changes between deletions is seen.
class RecycleBinDrives
{
public:
    // The verdict of RecycleBinTakes, from the kept facts of the path's drive.
    bool Takes(const std::string& fullPath, int64_t size);
    // The same for an existing file whose size is not known yet: the size is read only where it matters.
    bool TakesFile(const std::string& fullPath);
    // Whether the size of a file on the path's drive can change the verdict (the bin has a capacity).
    bool SizeMatters(const std::string& fullPath);
    // Whether the Recycle Bin of a drive asked so far holds more items now than when it was asked; true
    // where that cannot be told.
    bool AnyBinGrew();

private:
    struct Drive
    {
        bool known = false;
        bool hasBin = false;    // a fixed drive whose Recycle Bin the shell can query
        int64_t capacity = -1;  // as RecycleBinCapacity gives it
        int64_t items = 0;      // in the bin when it was asked
    };
    // Null for a path that does not begin with a drive letter, a colon and a backslash (a network path).
    const Drive* DriveOf(const std::string& fullPath);
    static bool Takes(const Drive* drive, int64_t size);
    static bool SizeMatters(const Drive* drive);

    Drive _drives[kDriveLetterCount];
    Drive _other; // a "drive letter" outside A to Z: asked again each time, never kept
};

// Moves one existing file to the Recycle Bin without asking. False when the file is missing, when its
// path names no file (NamesNoFile: never handed to the shell, which would read "?" and "*" as wildcards)
// or another file (NamesAnotherFile), when its full path is longer than 254 characters, when the Recycle Bin would not take it, or when the
// shell did not move it. In unattended mode the shell shows no progress and no error box.
[[nodiscard]] bool RecycleFile(const std::string& path);
// The same, with the drive facts that the deletion has asked.
[[nodiscard]] bool RecycleFile(const std::string& path, RecycleBinDrives& bins);

// What RecycleSourceList and RecycleItems leave out of the shell's list, each part in the order given.
struct RecycleLeftOut
{
    std::vector<std::string> missing;   // name nothing any more (gone since they were found)
    std::vector<std::string> inUse;     // held open by another program, or no file that can be opened
    std::vector<std::string> unnamable; // the shell cannot be given the path: no full path can be formed
                                        // (too long for the 8-bit calls), or it names no file (NamesNoFile)
                                        // or another file (NamesAnotherFile)
    std::vector<std::string> notTaken;  // the Recycle Bin would not take the file
    bool Empty() const;
    void Clear();
};

// The source list that RecycleItems hands to the shell: the full path of each path in the order given,
// each followed by a NUL (without the closing second NUL). Only files the shell can move are in it; the
// rest goes to leftOut, when given (emptied first).
std::string RecycleSourceList(const std::vector<std::string>& paths, RecycleBinDrives& bins,
                              RecycleLeftOut* leftOut = nullptr);

// Moves the files to the Recycle Bin in one shell operation, which asks its own confirmation. What the
// shell could not move is left out of its list (see RecycleLeftOut) and named in leftOut, when given.
// aborted: the user cancelled, and the shell moved nothing. (When it gave up part way, having moved some
// files, aborted stays false: what it did not move is still there.) True when the shell reported success
// and nothing but missing files was left out.
bool RecycleItems(const std::vector<std::string>& paths, bool& aborted, RecycleLeftOut* leftOut = nullptr);

// Recycles the file (through SafeRecycleFile) unless it is read-only and DeleteReadOnly is 0. A file
// whose attributes cannot be read counts as read-only.
void RecycleUnlessReadOnly(const std::string& path);
void RecycleUnlessReadOnly(const std::string& path, RecycleBinDrives& bins);

// Recycles every file below the folder (no trailing backslash) that CollectFolderFiles lists, each with
// RecycleUnlessReadOnly, then removes the folders left empty.
void RecycleFolderTree(const std::string& folder);
void RecycleFolderTree(const std::string& folder, RecycleBinDrives& bins);

// True when nothing is there by that name any more: the system reports the file, or its folder, not found.
// A file that cannot be reached for another reason (a locked drive, no access), and one that the path
// cannot reach for naming another file (NamesAnotherFile), is not gone.
bool IsGone(const std::string& path);

// True when the file cannot be opened for exclusive use (another program holds it open, even only for
// reading, or it is missing). Never changes the file's attributes: a read-only file is opened for reading
// alone, so it does not count as in use merely for being read-only.
bool IsFileInUse(const std::string& path);

// Moves an existing file that is not in use to the Recycle Bin, with the system's critical-error boxes off.
// The file's attributes are cleared first and restored when it stays. An error raised on the way adds 1 to
// errorCount. True only when the file went to the Recycle Bin.
bool SafeRecycleFile(const std::string& path, int32_t& errorCount);
bool SafeRecycleFile(const std::string& path, int32_t& errorCount, RecycleBinDrives& bins);

// Adds the size of every file below the folder (with trailing backslash) to total; sub-folders whose name
// begins with "." and reparse points are not entered.
void SumFolderSize(const std::string& folder, int64_t& total);

// Removes the folder (with trailing backslash) and its sub-folders, deepest first, where they are empty
// (attributes cleared first; a folder that stays gets its attributes back). Ignores every failure; never
// deletes a file.
void RemoveEmptyFolders(const std::string& folder);

// Appends the full path of every file below the folder (with trailing backslash): the folder's own files
// first, then each sub-folder's, depth first. Leaves out files whose full path or name alone is on
// ExcludedFiles, and everything below a folder on ExcludedFolders. What ListFolder leaves out on the way
// (files and folders that no path reaches, and which therefore stay) goes to leftOut, when given.
void CollectFolderFiles(const std::string& folder, std::vector<std::string>& list,
                        std::vector<std::string>* leftOut = nullptr);

// False when a search for the path fails because the path or the device is not there (errors 3 and 21,
// and a drive letter that names no drive); true otherwise. In practice used on drive roots such as "A:\".
bool PathReachable(const std::string& path);

// The system's file copy, replacing an existing destination. True when copied.
[[nodiscard]] bool CopyFileOver(const std::string& source, const std::string& destination);
