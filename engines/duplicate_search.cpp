#include "engines/duplicate_search.h"

#include <algorithm>
#include <string_view>

#include "engines/registry_scan_frame.h"
#include "engines/search_walk.h"
#include "foundation/file_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "foundation/text_helpers.h"
#include "toolkit/application.h"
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

std::vector<std::string> DupNameKeys;
DateTextCache DateTexts;
std::vector<int64_t> FileSizes;

void Pump()
{
    tk::Application::Instance().ProcessMessages();
}

void ShowPhase(int text)
{
    SetLabelText(DupStatusLabel, LoadLangString(text));
    SetLabelText(DupFolderLabel, std::string());
    Pump();
}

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
    const int64_t size = EntrySize(entry.data);
    if (size <= 0 && DupIncludeEmptyFiles != 1)
        return;
    Pump();
    if (StopRequested)
        return;
    const std::string upperName = UpperCase(entry.data.cFileName);
    const std::string extension = NameExtension(upperName);
    if (extension == ".DLL" || !TypeTaken(extension))
        return;
    std::string path = entry.upperFolder + upperName;
    if (exclusions.Hold(path, upperName))
        return;

    const int64_t number = static_cast<int64_t>(DupPaths.size());
    DupPaths.push_back(std::move(path));
    DupSizes.push_back(IntToStr(size));
    DupDates.push_back(DateTexts.Text(entry.data.ftLastWriteTime));
    FileSizes.push_back(size);
    DupNameKeys.push_back(FileRowKey(upperName, number));
}

int64_t SizeOfKey(const std::string& key)
{
    return FileSizes[static_cast<size_t>(RowFileNumber(key))];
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
bool CollectRepeatedNames()
{
    std::vector<std::string> collected;
    bool lastAppended = false;
    for (size_t j = 0; j + 1 < DupNameKeys.size(); ++j)
    {
        Pump();
        if (StopRequested)
            return false;
        if (RowKeyName(DupNameKeys[j]) != RowKeyName(DupNameKeys[j + 1]))
        {
            lastAppended = false;
            continue;
        }
        if (!lastAppended)
            collected.push_back(DupNameKeys[j]);
        collected.push_back(DupNameKeys[j + 1]);
        lastAppended = true;
    }
    DupNameKeys = std::move(collected);
    return true;
}

// Returns false on a stop.
bool BuildGroups()
{
    if (DupCompareSizes == 1)
        ShowPhase(20402);
    for (size_t first = 0; first < DupNameKeys.size();)
    {
        size_t end = first + 1;
        while (end < DupNameKeys.size() && SameGroup(DupNameKeys[first], DupNameKeys[end]))
            ++end;
        Pump();
        if (StopRequested)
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
    DupPaths = {};
    DupSizes = {};
    DupDates = {};
    DupNameKeys = {};
    DupRows = {};
    FileSizes = {};
    DateTexts.Clear();
    SetLabelText(DupStatusLabel, LoadLangString(20200));
    DupGroupCount = 0;
    DupSearchRunning = 1;

    const Exclusions exclusions;
    SearchWalk walk(DupFolderLabel, [&exclusions](const WalkEntry& entry) { AddCandidateFile(entry, exclusions); });
    walk.WalkSearchDrives();
    DateTexts = DateTextCache();
    if (StopRequested || DupPaths.empty())
        return;

    ShowPhase(20400);
    SortKeys();
    ShowPhase(20401);
    if (DupNameKeys.size() < 2)
        return;
    if (!CollectRepeatedNames() || !BuildGroups() || DupRows.empty())
        return;

    if (DupView)
        DupView->SetOwnerDataCount(static_cast<int>(DupRows.size()));
    DupMarks.assign(DupRows.size(), 0);
    std::vector<std::string>().swap(DupNameKeys);
    FileSizes = {};
    DupSearchRunning = 0;
}
