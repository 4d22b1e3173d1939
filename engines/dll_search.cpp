#include "engines/dll_search.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string_view>

#include "engines/registry_scan_frame.h"
#include "engines/search_walk.h"
#include "foundation/file_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "foundation/text_helpers.h"
#include "foundation/version_info.h"
#include "foundation/wow64_redirection.h"
#include "toolkit/application.h"
#include "toolkit/list_view.h"

tk::ListView* UselessDllView = nullptr;
tk::ListView* ObsoleteDllView = nullptr;
TVersionInfoResource* DllVersionReader = nullptr;
tk::Label* DllStatusLabel = nullptr;
tk::Label* DllFolderLabel = nullptr;
uint8_t DllMatchSize = 0;
uint8_t DllMatchVersion = 0;
uint8_t DllMatchSizeAndVersion = 0;
std::string UnknownVersionText;

std::vector<std::string> DllPaths;
std::vector<std::string> DllSizes;
std::vector<std::string> DllDates;
std::vector<std::string> DllVersions;

std::vector<std::string> UselessDllRows;
std::vector<uint8_t> UselessDllMarks;
std::vector<DllVerdict> DllVerdicts;
int64_t UselessDllGroupCount = 0;
std::vector<std::string> ObsoleteDllRows;
std::vector<uint8_t> ObsoleteDllMarks;
int64_t ObsoleteDllCount = 0;
uint8_t DllSearchRunning = 0;

namespace
{

// Versions compare as numbers, part by part. A copy without version information counts as newer than
// every known version; a reference copy without one as newer still, so that such a copy still counts as
// "same or lower" against it.
enum VersionRank
{
    kKnown = 0,
    kUnknownCopy = 1,
    kUnknownReference = 2,
};

struct VersionKey
{
    int rank = kUnknownCopy;
    uint64_t value = 0;

    auto operator<=>(const VersionKey&) const = default;
};

// Per recorded file, beside the public tables.
std::vector<std::string> DllNameKeys;
std::vector<int64_t> FileSizes;
std::vector<VersionKey> FileVersions;

DateTextCache DateTexts;

std::string UpperWindowsDir;
std::string UpperSystemDir;

void Pump()
{
    tk::Application::Instance().ProcessMessages();
}

void ShowPhase(int text)
{
    SetLabelText(DllStatusLabel, LoadLangString(text));
    SetLabelText(DllFolderLabel, std::string());
    Pump();
}

// Under WOW64 the walks leave out the redirected view of the system folder, and the system's own 32-bit
// DLLs are met in SysWOW64: that folder stands for the system folder here.
std::string SearchedSystemDir()
{
    std::string system = SystemDir;
    while (!system.empty() && system.back() == '\\')
        system.pop_back();
    return RunsUnderWow64() && EqualNoCase(system, ReportedSystemDir()) ? Wow64SystemDir() : SystemDir;
}

bool InWindowsOrSystemFolderUpper(const std::string& upperPath)
{
    const std::string folder = FolderOfPath(upperPath);
    return folder == UpperSystemDir || folder == UpperWindowsDir;
}

size_t FileNumberOf(const std::string& row)
{
    return static_cast<size_t>(RowFileNumber(row));
}

// No letter of code page 1252 upper-cases to an ASCII letter, so ASCII case folding decides alone.
bool HasDllExtension(std::string_view name)
{
    const size_t n = name.size();
    if (n < 4 || name[n - 4] != '.')
        return false;
    const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    return upper(name[n - 3]) == 'D' && upper(name[n - 2]) == 'L' && upper(name[n - 1]) == 'L';
}

// Records the entry the walk stands on, when it is a .DLL file that is not excluded.
void AddDllFile(const WalkEntry& entry, const UpperTextSet& excludedFiles)
{
    if (!HasDllExtension(entry.data.cFileName))
        return;
    Pump();
    if (StopRequested)
        return;
    const std::string upperName = UpperCase(entry.data.cFileName);
    std::string path = entry.upperFolder + upperName;
    if (excludedFiles.HoldsUpper(upperName) || excludedFiles.HoldsUpper(path))
        return;

    const int64_t size = EntrySize(entry.data);
    const int64_t number = static_cast<int64_t>(DllPaths.size());
    DllPaths.push_back(std::move(path));
    DllSizes.push_back(IntToStr(size));
    DllDates.push_back(DateTexts.Text(entry.data.ftLastWriteTime));
    DllVersions.emplace_back();
    FileSizes.push_back(size);
    FileVersions.emplace_back();
    DllNameKeys.push_back(FileRowKey(upperName, number));
}

TVersionInfoResource& VersionReader()
{
    static TVersionInfoResource own;
    return DllVersionReader ? *DllVersionReader : own;
}

void ReadDllVersion(size_t file)
{
    VersionKey key;
    std::string text = UnknownVersionText;
    try
    {
        TVersionInfoResource& reader = VersionReader();
        reader.SetFilename(DllPaths[file]);
        const TVersionNumberInformation& version = reader.FileVersion();
        if (!version.GetVersionText().empty())
        {
            key = VersionKey{kKnown, (static_cast<uint64_t>(version.High()) << 32) | version.Low()};
            text = PaddedVersionText(version);
        }
    }
    catch (const std::exception&)
    {
        key = VersionKey{};
        text = UnknownVersionText;
    }
    FileVersions[file] = key;
    DllVersions[file] = std::move(text);
}

// Gives verdicts and marks to the members of one group (rows first..last) and lists its obsolete triple.
void JudgeGroup(size_t header, size_t first, size_t last)
{
    std::vector<uint8_t> inSystemFolders(last - first + 1);
    size_t systemCopy = SIZE_MAX;
    size_t windowsCopy = SIZE_MAX;
    for (size_t row = first; row <= last; ++row)
    {
        const std::string folder = FolderOfPath(DllPaths[FileNumberOf(UselessDllRows[row])]);
        if (folder == UpperSystemDir)
            systemCopy = row;
        if (folder == UpperWindowsDir)
            windowsCopy = row;
        inSystemFolders[row - first] = folder == UpperSystemDir || folder == UpperWindowsDir;
    }
    const size_t reference = systemCopy != SIZE_MAX ? systemCopy : windowsCopy;
    if (reference == SIZE_MAX)
        return;
    const size_t referenceFile = FileNumberOf(UselessDllRows[reference]);
    const int64_t referenceSize = FileSizes[referenceFile];
    VersionKey referenceVersion = FileVersions[referenceFile];
    if (referenceVersion.rank != kKnown)
        referenceVersion = VersionKey{kUnknownReference, 0};

    size_t newest = SIZE_MAX;
    for (size_t row = first; row <= last; ++row)
    {
        const VersionKey& version = FileVersions[FileNumberOf(UselessDllRows[row])];
        if (version.rank == kKnown &&
            (newest == SIZE_MAX || version.value > FileVersions[FileNumberOf(UselessDllRows[newest])].value))
            newest = row;
    }
    if (newest != SIZE_MAX && newest != reference &&
        FileVersions[FileNumberOf(UselessDllRows[newest])] != referenceVersion)
    {
        ObsoleteDllRows.push_back(UselessDllRows[header]);
        ObsoleteDllRows.push_back(UselessDllRows[newest]);
        ObsoleteDllRows.push_back(UselessDllRows[reference]);
        ++ObsoleteDllCount;
        DllVerdicts[newest] = DllVerdict::HigherVersion;
    }

    for (size_t row = first; row <= last; ++row)
    {
        if (inSystemFolders[row - first])
        {
            DllVerdicts[row] = DllVerdict::InSystemFolder;
            UselessDllMarks[row] = 0;
            continue;
        }
        const size_t file = FileNumberOf(UselessDllRows[row]);
        const VersionKey version = FileVersions[file];
        if (version.rank != kKnown)
            DllVerdicts[row] = DllVerdict::UnknownVersion;
        const bool sameSize = FileSizes[file] == referenceSize;
        if (DllMatchSize == 1 && sameSize)
        {
            UselessDllMarks[row] = 1;
            DllVerdicts[row] = DllVerdict::SameSize;
        }
        if (DllMatchVersion == 1)
        {
            const bool notNewer = version <= referenceVersion;
            UselessDllMarks[row] = notNewer ? 1 : 0;
            DllVerdicts[row] = notNewer ? DllVerdict::SameOrLowerVersion : DllVerdict::HigherVersion;
        }
        if (DllMatchSizeAndVersion == 1 && sameSize && version == referenceVersion)
        {
            UselessDllMarks[row] = 1;
            DllVerdicts[row] = DllVerdict::SizeAndVersion;
        }
    }
}

// Sorts the keys, keeps the names found twice or more with a copy in the Windows or system folder, and
// judges them. Returns early, DllSearchRunning still set, on a stop or when nothing is kept.
void GroupDllCopies()
{
    ShowPhase(20400);
    // Keys are upper case, so the plain order keeps each name's keys together, ordered by the text of
    // their file numbers, as a case-blind sort would.
    std::sort(DllNameKeys.begin(), DllNameKeys.end());

    ShowPhase(20401);
    std::vector<std::string> collected;
    bool lastAppended = false;
    for (size_t k = 0; k + 1 < DllNameKeys.size(); ++k)
    {
        Pump();
        if (StopRequested)
            return;
        if (RowKeyName(DllNameKeys[k]) != RowKeyName(DllNameKeys[k + 1]))
        {
            lastAppended = false;
            continue;
        }
        if (!lastAppended)
            collected.push_back(DllNameKeys[k]);
        collected.push_back(DllNameKeys[k + 1]);
        lastAppended = true;
    }
    if (collected.empty())
        return;
    DllNameKeys = std::move(collected);

    for (size_t first = 0; first < DllNameKeys.size();)
    {
        size_t end = first + 1;
        while (end < DllNameKeys.size() && RowKeyName(DllNameKeys[end]) == RowKeyName(DllNameKeys[first]))
            ++end;
        Pump();
        if (StopRequested)
            return;
        bool kept = false;
        for (size_t k = first; k < end && !kept; ++k)
            kept = InWindowsOrSystemFolderUpper(DllPaths[FileNumberOf(DllNameKeys[k])]);
        if (kept)
        {
            UselessDllRows.push_back(HeaderRowKey(std::string(RowKeyName(DllNameKeys[first]))));
            ++UselessDllGroupCount;
            for (size_t k = first; k < end; ++k)
            {
                // Only the copies of kept names are ever shown or compared, so only they are read.
                Pump();
                if (StopRequested)
                    return;
                ReadDllVersion(FileNumberOf(DllNameKeys[k]));
                UselessDllRows.push_back(DllNameKeys[k]);
            }
        }
        first = end;
    }
    if (UselessDllRows.empty())
        return;

    if (UselessDllView)
        UselessDllView->SetOwnerDataCount(static_cast<int>(UselessDllRows.size()));
    UselessDllMarks.assign(UselessDllRows.size(), 0);
    DllVerdicts.assign(UselessDllRows.size(), DllVerdict::None);

    for (size_t header = 0; header < UselessDllRows.size();)
    {
        size_t last = header + 1;
        while (last + 1 < UselessDllRows.size() && !IsHeaderRow(UselessDllRows[last + 1]))
            ++last;
        Pump();
        if (StopRequested)
            return;
        JudgeGroup(header, header + 1, last);
        header = last + 1;
    }

    if (ObsoleteDllView)
        ObsoleteDllView->SetOwnerDataCount(static_cast<int>(ObsoleteDllRows.size()));
    ObsoleteDllMarks.assign(ObsoleteDllRows.size(), 0);
    for (size_t row = 0; row < ObsoleteDllRows.size(); ++row)
    {
        const std::string& key = ObsoleteDllRows[row];
        if (!IsHeaderRow(key) && !InWindowsOrSystemFolderUpper(DllPaths[FileNumberOf(key)]))
            ObsoleteDllMarks[row] = 1;
    }
    std::vector<std::string>().swap(DllNameKeys);
    DllSearchRunning = 0;
}

} // namespace

std::string FolderOfPath(const std::string& path)
{
    const size_t slash = path.rfind('\\');
    if (slash == std::string::npos)
        return std::string();
    if (slash == 2 && path[1] == ':')
        return path.substr(0, 3);
    return path.substr(0, slash);
}

bool InWindowsOrSystemFolder(const std::string& path)
{
    const std::string folder = UpperCase(FolderOfPath(path));
    return folder == UpperCase(SearchedSystemDir()) || folder == UpperCase(WindowsDir);
}

std::string PaddedVersionText(const TVersionNumberInformation& version)
{
    std::string text;
    for (int part = 0; part < 4; ++part)
    {
        const int value = version.GetPart(part);
        char digits[16];
        if (value == 0)
            std::snprintf(digits, sizeof digits, "0");
        else
            std::snprintf(digits, sizeof digits, part == 0 ? "%02d" : "%04d", value);
        if (part > 0)
            text += '.';
        text += digits;
    }
    return text;
}

void ScanDllCopies()
{
    DllPaths = {};
    DllSizes = {};
    DllDates = {};
    DllVersions = {};
    DllNameKeys = {};
    FileSizes = {};
    FileVersions = {};
    DllVerdicts = {};
    UselessDllRows = {};
    ObsoleteDllRows = {};
    DateTexts.Clear();
    UpperWindowsDir = UpperCase(WindowsDir);
    UpperSystemDir = UpperCase(SearchedSystemDir());

    SetLabelText(DllStatusLabel, LoadLangString(20200));
    UselessDllGroupCount = 0;
    ObsoleteDllCount = 0;
    DllSearchRunning = 1;

    const UpperTextSet excludedFiles(ExcludedFiles);
    SearchWalk walk(DllFolderLabel, [&excludedFiles](const WalkEntry& entry) { AddDllFile(entry, excludedFiles); });
    walk.WalkSearchDrives();
    DateTexts = DateTextCache();
    if (StopRequested || DllPaths.empty())
        return;
    GroupDllCopies();
}
