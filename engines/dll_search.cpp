#include "engines/dll_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "engines/file_search_frame.h"
#include "engines/search_walk.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "foundation/version_info.h"
#include "foundation/wow64_redirection.h"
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

FileSearchRun Search(DllPaths, DllSizes, DllDates);
// Per recorded file, beside the public tables.
std::vector<VersionKey> FileVersions;

std::string UpperWindowsDir;
std::string UpperSystemDir;

// Under WOW64 the walks leave out the redirected view of the system folder, and the system's own 32-bit
// DLLs are met in SysWOW64: that folder stands for the system folder here.
std::string SearchedSystemDir()
{
    std::string system = SystemDir;
    while (EndsWithChar(system, '\\'))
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
    if (PumpAndTestStop())
        return;
    const std::string upperName = UpperCase(entry.data.cFileName);
    std::string path = entry.upperFolder + upperName;
    if (excludedFiles.HoldsUpper(upperName) || excludedFiles.HoldsUpper(path))
        return;

    Search.Record(std::move(path), upperName, entry.data);
    DllVersions.emplace_back();
    FileVersions.emplace_back();
}

// Writes the file's own slots only, so that threads reading other files never touch them.
void ReadDllVersion(TVersionInfoResource& reader, size_t file)
{
    VersionKey key;
    std::string text = UnknownVersionText;
    try
    {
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
    const int64_t referenceSize = Search.SizeOf(referenceFile);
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
        const bool sameSize = Search.SizeOf(file) == referenceSize;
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

// The versions of the kept names' copies are read on a few threads, each with a reader of its own: the
// system loads a whole file for each read. Each read fills only its file's slots, so the order of the
// reads cannot change a row, a verdict or a mark. Meanwhile the window's thread only pumps messages, at
// its usual pace; a stop ends the reads once those under way are done.
class VersionReadPool
{
public:
    explicit VersionReadPool(const std::vector<size_t>& files) : _files(files) {}
    ~VersionReadPool() { Stop(); }
    VersionReadPool(const VersionReadPool&) = delete;
    VersionReadPool& operator=(const VersionReadPool&) = delete;

    // False when a stop ended the reads; the threads are gone either way.
    [[nodiscard]] bool ReadAll()
    {
        const size_t wanted = std::min<size_t>(kThreads, _files.size());
        _workers.reserve(wanted);
        for (size_t i = 0; i < wanted; ++i)
        {
            try
            {
                _workers.emplace_back(&VersionReadPool::Work, this);
            }
            catch (const std::system_error&)
            {
                break; // the threads that did start take every file
            }
        }
        if (_workers.empty())
            return ReadHere();
        for (;;)
        {
            if (PumpAndTestStop())
            {
                Stop();
                return false;
            }
            std::unique_lock<std::mutex> lock(_mutex);
            if (_allRead.wait_for(lock, kPumpSlice, [this] { return _read == _files.size(); }))
                break;
        }
        Stop();
        return true;
    }

private:
    // Two overlap the waits for the disk; under Wine, whose single server does much of each read, more
    // threads only make each read slower.
    static constexpr unsigned kThreads = 2;
    static constexpr std::chrono::milliseconds kPumpSlice{10};

    void Work()
    {
        TVersionInfoResource reader;
        while (!_halt)
        {
            const size_t index = _next++;
            if (index >= _files.size())
                return;
            try
            {
                ReadDllVersion(reader, _files[index]);
            }
            catch (...)
            {
                // Out of memory: the copy keeps no version text; nothing may leave a thread.
            }
            const std::lock_guard<std::mutex> lock(_mutex);
            if (++_read == _files.size())
                _allRead.notify_all();
        }
    }

    // Without threads: one read after another, pumping in between.
    bool ReadHere()
    {
        TVersionInfoResource reader;
        for (size_t file : _files)
        {
            if (PumpAndTestStop())
                return false;
            ReadDllVersion(reader, file);
        }
        return true;
    }

    void Stop()
    {
        _halt = true;
        for (std::thread& worker : _workers)
            worker.join();
        _workers.clear();
    }

    const std::vector<size_t>& _files;
    std::vector<std::thread> _workers;
    std::atomic<size_t> _next{0};
    std::atomic<bool> _halt{false};
    std::mutex _mutex;
    std::condition_variable _allRead;
    size_t _read = 0; // guarded by _mutex
};

// Sorts the keys, keeps the names found twice or more with a copy in the Windows or system folder, and
// judges them. Returns early, DllSearchRunning still set, on a stop or when nothing is kept.
void GroupDllCopies()
{
    std::vector<std::string>& keys = Search.nameKeys;
    Search.ShowPhase(20400);
    // Keys are upper case, so the plain order keeps each name's keys together, ordered by the text of
    // their file numbers, as a case-blind sort would.
    std::sort(keys.begin(), keys.end());

    Search.ShowPhase(20401);
    if (!KeepRepeatedNames(keys) || keys.empty())
        return;

    // Only the copies of kept names are ever shown or compared, so only they are read.
    std::vector<size_t> toRead;
    for (size_t first = 0; first < keys.size();)
    {
        size_t end = first + 1;
        while (end < keys.size() && RowKeyName(keys[end]) == RowKeyName(keys[first]))
            ++end;
        if (PumpAndTestStop())
            return;
        bool kept = false;
        for (size_t k = first; k < end && !kept; ++k)
            kept = InWindowsOrSystemFolderUpper(DllPaths[FileNumberOf(keys[k])]);
        if (kept)
        {
            UselessDllRows.push_back(HeaderRowKey(std::string(RowKeyName(keys[first]))));
            ++UselessDllGroupCount;
            for (size_t k = first; k < end; ++k)
            {
                toRead.push_back(FileNumberOf(keys[k]));
                UselessDllRows.push_back(keys[k]);
            }
        }
        first = end;
    }
    if (UselessDllRows.empty())
        return;
    if (!VersionReadPool(toRead).ReadAll())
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
        if (PumpAndTestStop())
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
    Search.ReleaseWork();
    DllSearchRunning = 0;
}

} // namespace

std::string FolderOfPath(const std::string& path)
{
    const size_t slash = FindLastOf(path, "\\");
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
    Search.Begin(DllStatusLabel, DllFolderLabel);
    DllVersions = {};
    FileVersions = {};
    DllVerdicts = {};
    UselessDllRows = {};
    ObsoleteDllRows = {};
    UpperWindowsDir = UpperCase(WindowsDir);
    UpperSystemDir = UpperCase(SearchedSystemDir());
    UselessDllGroupCount = 0;
    ObsoleteDllCount = 0;
    DllSearchRunning = 1;

    const UpperTextSet excludedFiles(ExcludedFiles);
    if (Search.WalkSearchDrives([&excludedFiles](const WalkEntry& entry) { AddDllFile(entry, excludedFiles); }))
        GroupDllCopies();
}
