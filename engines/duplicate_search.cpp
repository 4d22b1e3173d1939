#include "engines/duplicate_search.h"

#include <algorithm>
#include <string_view>

#include "engines/file_search_frame.h"
#include "engines/search_walk.h"
#include "foundation/file_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "toolkit/list_view.h"

uint8_t DupIncludeEmptyFiles = 0;
uint8_t DupCompareSizes = 0;
uint8_t DupAllTypes = 0;
uint8_t DupExecutables = 0;
uint8_t DupHtml = 0;
uint8_t DupArchives = 0;
uint8_t DupMultimedia = 0;
uint8_t DupOtherTypes = 0;

tk::ListView* DupView = nullptr;
tk::Label* DupStatusLabel = nullptr;
tk::Label* DupFolderLabel = nullptr;

std::vector<std::string> DupPaths;
std::vector<std::string> DupSizes;
std::vector<std::string> DupDates;
std::vector<std::string> DupRows;
std::vector<uint8_t> DupMarks;
int64_t DupGroupCount = 0;
uint8_t DupSearchRunning = 0;

namespace
{

FileSearchRun Search(DupPaths, DupSizes, DupDates);
std::vector<std::string>& DupNameKeys = Search.nameKeys;

bool IsOneOf(const std::string& extension, std::initializer_list<const char*> list)
{
    for (const char* item : list)
    {
        if (extension == item)
            return true;
    }
    return false;
}

// Whether the type options take a file of this upper-case extension (extensions compare whole:
// .HTML or .JPEG belong to no class).
bool TypeTaken(const std::string& extension)
{
    if (DupAllTypes == 1)
        return true;
    if (IsOneOf(extension, {".EXE", ".COM", ".BAT"}))
        return DupExecutables == 1;
    if (extension == ".HTM")
        return DupHtml == 1;
    if (IsOneOf(extension, {".ZIP", ".ARJ", ".RAR", ".LHA"}))
        return DupArchives == 1;
    if (IsOneOf(extension, {".BMP", ".JPG", ".GIF", ".WMF", ".ICO", ".WAV", ".AVI", ".MPG", ".MP3"}))
        return DupMultimedia == 1;
    return DupOtherTypes == 1;
}

struct Exclusions
{
    UpperTextSet files{ExcludedFiles};
    UpperTextSet names{DuplicateExclusions};

    bool Hold(const std::string& upperPath, const std::string& upperName) const
    {
        return files.HoldsUpper(upperPath) || files.HoldsUpper(upperName) || names.HoldsUpper(upperPath) ||
               names.HoldsUpper(upperName);
    }
};

// Filters and records one file entry of the walk.
void AddCandidateFile(const WalkEntry& entry, const Exclusions& exclusions)
{
    if (EntrySize(entry.data) <= 0 && DupIncludeEmptyFiles != 1)
        return;
    if (PumpAndTestStop())
        return;
    const std::string upperName = UpperCase(entry.data.cFileName);
    const std::string extension = NameExtension(upperName);
    if (extension == ".DLL" || !TypeTaken(extension))
        return;
    std::string path = entry.upperFolder + upperName;
    if (exclusions.Hold(path, upperName))
        return;
    Search.Record(std::move(path), upperName, entry.data);
}

int64_t SizeOfKey(const std::string& key)
{
    return Search.SizeOfKey(key);
}

// Same name, then (when sizes count) same size, then the file number as text: files of one name and
// size end up side by side whatever order the walk met them in.
void SortKeys()
{
    if (DupCompareSizes != 1)
    {
        // Keys are upper case, so the plain order keeps each name's keys together, ordered by the text
        // of their file numbers, as a case-blind sort would.
        std::sort(DupNameKeys.begin(), DupNameKeys.end());
        return;
    }
    std::sort(DupNameKeys.begin(), DupNameKeys.end(), [](const std::string& a, const std::string& b) {
        const std::string_view nameA = RowKeyName(a);
        const std::string_view nameB = RowKeyName(b);
        if (nameA != nameB)
            return nameA < nameB;
        const int64_t sizeA = SizeOfKey(a);
        const int64_t sizeB = SizeOfKey(b);
        if (sizeA != sizeB)
            return sizeA < sizeB;
        return RowKeyTail(a) < RowKeyTail(b);
    });
}

// Two keys belong to one group when their names, and with DupCompareSizes their sizes, are equal.
bool SameGroup(const std::string& a, const std::string& b)
{
    if (RowKeyName(a) != RowKeyName(b))
        return false;
    return DupCompareSizes != 1 || SizeOfKey(a) == SizeOfKey(b);
}

// Returns false on a stop.
bool BuildGroups()
{
    if (DupCompareSizes == 1)
        Search.ShowPhase(20402);
    for (size_t first = 0; first < DupNameKeys.size();)
    {
        size_t end = first + 1;
        while (end < DupNameKeys.size() && SameGroup(DupNameKeys[first], DupNameKeys[end]))
            ++end;
        if (PumpAndTestStop())
            return false;
        if (end - first >= 2)
        {
            DupRows.push_back(HeaderRowKey(std::string(RowKeyName(DupNameKeys[first]))));
            ++DupGroupCount;
            for (size_t k = first; k < end; ++k)
                DupRows.push_back(DupNameKeys[k]);
        }
        first = end;
    }
    return true;
}

} // namespace

void ScanDuplicateFiles()
{
    Search.Begin(DupStatusLabel, DupFolderLabel);
    DupRows = {};
    DupGroupCount = 0;
    DupSearchRunning = 1;

    const Exclusions exclusions;
    if (!Search.WalkSearchDrives([&exclusions](const WalkEntry& entry) { AddCandidateFile(entry, exclusions); }))
        return;

    Search.ShowPhase(20400);
    SortKeys();
    Search.ShowPhase(20401);
    if (DupNameKeys.size() < 2)
        return;
    if (!KeepRepeatedNames(DupNameKeys) || !BuildGroups() || DupRows.empty())
        return;

    if (DupView)
        DupView->SetOwnerDataCount(static_cast<int>(DupRows.size()));
    DupMarks.assign(DupRows.size(), 0);
    Search.ReleaseWork();
    DupSearchRunning = 0;
}
