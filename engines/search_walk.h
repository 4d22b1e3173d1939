#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "toolkit/win32.h"

namespace tk
{
class Label;
}

class TextList;

// Upper-case copies of a text list's entries, for lookups without regard to case in constant time.
class UpperTextSet
{
public:
    explicit UpperTextSet(const TextList& list);
    // text must already be upper case.
    bool HoldsUpper(const std::string& upperText) const { return _set.count(upperText) != 0; }
    bool Empty() const { return _set.empty(); }

private:
    std::unordered_set<std::string> _set;
};

// One file entry of a folder listing, as the walk hands it on.
struct WalkEntry
{
    const std::string& folder;      // the folder as walked, with its trailing backslash
    const std::string& upperFolder; // the same in upper case
    const WIN32_FIND_DATAA& data;
};

// The folder walk of the DLL and duplicate searches. Each folder is listed once: its files are handed
// on in listing order, then its sub-folders are walked depth first in listing order, so files are met
// in the order a separate file pass and folder pass would meet them. A sub-folder whose name begins
// with ".", a reparse point (a link can loop or lead off the drive) or a folder whose path is on
// ExcludedFolders is not entered; an entry whose name names no file (NamesNoFile) or another file
// (NamesAnotherFile) is neither handed on nor entered. The walk ends at the next folder or file
// once StopRequested is set.
class SearchWalk
{
public:
    using FileHandler = std::function<void(const WalkEntry&)>;

    SearchWalk(tk::Label* folderLabel, FileHandler onFile);

    // Every drive selected in SearchDrives whose root is reachable, A to Z.
    void WalkSearchDrives();
    // One folder tree; folder ends with a backslash.
    void WalkFolder(const std::string& folder);

private:
    void Walk(const std::string& folder, const std::string& upperFolder, int depth);

    tk::Label* _folderLabel;
    FileHandler _onFile;
    UpperTextSet _excludedFolders;
};

// The local last-write time as the locale's short date, a blank and its long time, with two-second
// resolution; the time is left out at exactly midnight.
std::string FileDateText(const FILETIME& lastWrite);

// The same texts for many files: each date and each time of day is formatted once. Clear it before a
// search, so that it follows the user's regional settings.
class DateTextCache
{
public:
    void Clear();
    std::string Text(const FILETIME& lastWrite);

private:
    std::vector<std::string> _dates; // by DOS date
    std::vector<std::string> _times; // by DOS time
};

// The extension of a file name from its last "." on, upper case expected; empty when there is none.
std::string NameExtension(const std::string& name);
