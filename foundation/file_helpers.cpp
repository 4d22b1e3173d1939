#include "foundation/file_helpers.h"

#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "foundation/path_helpers.h"
#include "foundation/registry_key.h"
#include "foundation/registry_value.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "toolkit/ansi_text.h"
#include "toolkit/application.h"

namespace
{

using FindFirstFileExWProc = HANDLE(WINAPI*)(LPCWSTR, FINDEX_INFO_LEVELS, LPVOID, FINDEX_SEARCH_OPS, LPVOID, DWORD);

// FindFirstFileEx is missing on Windows 95/98 and its lean level on systems before Windows 7; the search
// falls back step by step and remembers what worked.
enum class FindMode
{
    Unknown,
    Basic,
    Standard,
    Plain
};
FindMode gFindMode = FindMode::Unknown;
FindFirstFileExWProc gFindFirstFileEx = nullptr;

constexpr DWORD kFindLargeFetch = 2; // FIND_FIRST_EX_LARGE_FETCH, Windows 7 and later

// The search runs on wide names: the 8-bit search gives a name holding a letter outside the code page as
// a look-alike ("Abc.tmp" for "Ābc.tmp"), which names another file or none.
HANDLE StartSearch(const std::string& pattern, WIN32_FIND_DATAW& data)
{
    if (gFindMode == FindMode::Unknown)
    {
        const HMODULE kernel = GetModuleHandleA("kernel32.dll");
        gFindFirstFileEx =
            kernel ? reinterpret_cast<FindFirstFileExWProc>(
                         reinterpret_cast<void (*)()>(GetProcAddress(kernel, "FindFirstFileExW"))) : nullptr;
        gFindMode = gFindFirstFileEx ? FindMode::Basic : FindMode::Plain;
    }
    const std::wstring widePattern = tk::AnsiToWide(pattern);
    if (gFindMode == FindMode::Basic)
    {
        const HANDLE h = gFindFirstFileEx(widePattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                          kFindLargeFetch);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_INVALID_PARAMETER)
            return h;
        gFindMode = FindMode::Standard;
    }
    if (gFindMode == FindMode::Standard)
        return gFindFirstFileEx(widePattern.c_str(), FindExInfoStandard, &data, FindExSearchNameMatch, nullptr, 0);
    return FindFirstFileW(widePattern.c_str(), &data);
}

// An entry's names in the code page, a character without an exact form there as "?"; a name whose form does
// not fit the entry becomes "?" whole, so that it is passed over as well rather than cut into another name.
void ToAnsiEntry(const WIN32_FIND_DATAW& wide, WIN32_FIND_DATAA& data)
{
    data.dwFileAttributes = wide.dwFileAttributes;
    data.ftCreationTime = wide.ftCreationTime;
    data.ftLastAccessTime = wide.ftLastAccessTime;
    data.ftLastWriteTime = wide.ftLastWriteTime;
    data.nFileSizeHigh = wide.nFileSizeHigh;
    data.nFileSizeLow = wide.nFileSizeLow;
    data.dwReserved0 = wide.dwReserved0;
    data.dwReserved1 = wide.dwReserved1;
    const auto convert = [](const wchar_t* name, size_t capacity, char* out, int room) {
        const int written =
            tk::WideToAnsi(name, static_cast<int>(wcsnlen(name, capacity)), out, room - 1);
        if (written < 0)
        {
            out[0] = '?';
            out[1] = '\0';
        }
        else
            out[written] = '\0';
    };
    convert(wide.cFileName, MAX_PATH, data.cFileName, MAX_PATH);
    convert(wide.cAlternateFileName, 14, data.cAlternateFileName, 14);
}

void Pump()
{
    tk::Application::Instance().ProcessMessages();
}

void PumpIfBusy()
{
    tk::Application::Instance().PumpWhileBusy();
}

// A path that names another file (NamesAnotherFile) would read that file's attributes: it names no
// existing file here.
bool IsExistingFile(const std::string& path)
{
    if (NamesAnotherFile(path))
        return false;
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !IsFolderEntry(a);
}

enum class FileHold
{
    Missing, // nothing is there by that name any more
    Free,    // a file that this program could open for itself alone
    Held     // another program holds it open, or it cannot be opened at all (a folder among them)
};

bool IsNotThere(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// What one look at a file tells: whether another program holds it, and its size where the look opened it
// (-1 otherwise).
struct FileLook
{
    FileHold hold = FileHold::Free;
    int64_t size = -1;
};

int64_t SizeOf(HANDLE file)
{
    LARGE_INTEGER size;
    return GetFileSizeEx(file, &size) ? static_cast<int64_t>(size.QuadPart) : -1;
}

// Opening without sharing fails while any other program holds the file, even only for reading. The usual
// file takes one open; a read-only one is opened again for reading alone, so that its attributes can stay.
// The size costs a further round trip under Wine, so it is read only when wanted.
FileLook LookAt(const std::string& path, bool wantSize = false)
{
    tk::KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.IsOpen())
        return {FileHold::Free, wantSize ? SizeOf(file.Get()) : -1};
    if (IsNotThere(GetLastError()))
        return {FileHold::Missing};
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {IsNotThere(GetLastError()) ? FileHold::Missing : FileHold::Held};
    if (IsFolderEntry(attributes) || (attributes & FILE_ATTRIBUTE_READONLY) == 0)
        return {FileHold::Held};
    file.Reset(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsOpen() ? FileLook{FileHold::Free, wantSize ? SizeOf(file.Get()) : -1} : FileLook{FileHold::Held};
}

std::string FullPath(const std::string& path)
{
    char buffer[MAX_PATH];
    char* namePart = nullptr;
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, &namePart);
    if (n == 0 || n >= sizeof buffer)
        return std::string();
    return std::string(buffer, n);
}

// Restores the system's error mode when it leaves scope.
class CriticalErrorsOff
{
public:
    CriticalErrorsOff() : _previous(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~CriticalErrorsOff() { SetErrorMode(_previous); }
    CriticalErrorsOff(const CriticalErrorsOff&) = delete;
    CriticalErrorsOff& operator=(const CriticalErrorsOff&) = delete;

private:
    UINT _previous;
};

// A DWORD (or a binary value of up to four bytes, as Windows 95 stores it); fallback when it is missing
// or holds no bytes.
uint32_t ReadNumber(HKEY root, const std::string& key, const std::string& value, uint32_t fallback)
{
    RegKey k;
    DWORD type = REG_NONE;
    std::string data;
    if (k.Open(root, key, KEY_READ) != ERROR_SUCCESS || !k.QueryValue(value, type, data))
        return fallback;
    const RegValue number = DecodeRegValue(type, data);
    if (number.kind != RegValueKind::Number || number.size == 0 || number.size > 4)
        return fallback;
    return number.number;
}

constexpr const char* kBitBucketKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\BitBucket";

// Largest file the Recycle Bin of the drive keeps, by the settings of Windows 95 to XP (a percentage of the
// drive, globally or per drive) and of later systems (a capacity per volume); -1 when no setting limits
// it; 0 when the bin is switched off (files would be deleted at once).
int64_t RecycleBinCapacity(const std::string& root)
{
    const std::string letter(1, static_cast<char>(UpperCase(root.substr(0, 1))[0]));
    const bool global = ReadNumber(HKEY_LOCAL_MACHINE, kBitBucketKey, "UseGlobalSettings", 1) != 0;
    const std::string classicKey = global ? std::string(kBitBucketKey) : std::string(kBitBucketKey) + "\\" + letter;
    if (ReadNumber(HKEY_LOCAL_MACHINE, classicKey, "NukeOnDelete", 0) != 0)
        return 0;
    int64_t capacity = -1;
    const uint32_t percent = ReadNumber(HKEY_LOCAL_MACHINE, classicKey, "Percent", 0xFFFFFFFF);
    ULARGE_INTEGER total{};
    if (percent != 0xFFFFFFFF && GetDiskFreeSpaceExA(root.c_str(), nullptr, &total, nullptr))
        capacity = static_cast<int64_t>(total.QuadPart / 100 * (percent > 100 ? 100 : percent));

    using VolumeNameProc = BOOL(WINAPI*)(LPCSTR, LPSTR, DWORD);
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    const auto volumeName = kernel ? reinterpret_cast<VolumeNameProc>(reinterpret_cast<void (*)()>(
                                         GetProcAddress(kernel, "GetVolumeNameForVolumeMountPointA")))
                                   : nullptr;
    char volume[MAX_PATH] = {};
    if (volumeName && volumeName(root.c_str(), volume, sizeof volume))
    {
        // "\\?\Volume{GUID}\" -> "{GUID}"
        std::string guid = volume;
        const size_t open = guid.find('{');
        const size_t close = guid.find('}');
        if (open != std::string::npos && close != std::string::npos && close > open)
        {
            const std::string key = std::string(kBitBucketKey) + "\\Volume\\" + guid.substr(open, close - open + 1);
            if (ReadNumber(HKEY_CURRENT_USER, key, "NukeOnDelete", 0) != 0)
                return 0;
            const uint32_t megabytes = ReadNumber(HKEY_CURRENT_USER, key, "MaxCapacity", 0xFFFFFFFF);
            if (megabytes != 0xFFFFFFFF)
                capacity = static_cast<int64_t>(megabytes) * 1048576;
        }
    }
    return capacity;
}

// Paths as the disk spells them. Under Wine a path whose case differs from the disk's (the scanners record
// paths in upper case) is found by reading every folder on the way through, which costs several times the
// look at the file itself; here each folder is read once, and its files are then named as it lists them.
class DiskSpelling
{
public:
    // The path as the disk spells it, or empty when it cannot be told here (the caller then uses the path as
    // given, which names the same file).
    std::string Of(const std::string& fullPath)
    {
        const size_t slash = FindLastOf(fullPath, "\\");
        if (slash == std::string::npos)
            return std::string();
        const Folder& folder = FolderOf(UpperCase(fullPath.substr(0, slash)));
        const auto name = folder.names.find(UpperCase(fullPath.substr(slash + 1)));
        return name == folder.names.end() ? std::string() : folder.spelled + "\\" + name->second;
    }

private:
    struct Folder
    {
        std::string spelled;
        std::unordered_map<std::string, std::string> names; // upper case -> as listed; empty: not listed
    };

    // upperFolder has no closing backslash ("C:", "C:\\TEMP").
    const Folder& FolderOf(const std::string& upperFolder)
    {
        const auto known = _folders.find(upperFolder);
        if (known != _folders.end())
            return known->second;
        Folder folder;
        const size_t slash = FindLastOf(upperFolder, "\\");
        if (slash == std::string::npos)
        {
            // Only a drive is a folder without a backslash; a network share is not spelled out.
            if (upperFolder.size() == 2 && upperFolder[1] == ':')
                folder.spelled = upperFolder;
        }
        else
        {
            const Folder& parent = FolderOf(upperFolder.substr(0, slash));
            const auto name = parent.names.find(upperFolder.substr(slash + 1));
            if (name != parent.names.end())
                folder.spelled = parent.spelled + "\\" + name->second;
        }
        if (!folder.spelled.empty())
        {
            for (FolderEntry& entry : ListFolder(folder.spelled + "\\"))
                folder.names.emplace(UpperCase(entry.name), std::move(entry.name));
        }
        // The map's elements stay where they are as it grows, so the references handed out stay good.
        return _folders.emplace(upperFolder, std::move(folder)).first->second;
    }

    std::unordered_map<std::string, Folder> _folders;
};

// A look at each path (none at an empty one), with the size where the Recycle Bin's capacity makes it matter.
std::vector<FileLook> LooksAt(const std::vector<std::string>& paths, RecycleBinDrives& bins)
{
    std::vector<FileLook> looks(paths.size());
    // Each look is a round trip to the system (under Wine to its server, one at a time whatever the number
    // of threads); the disk's spelling at least spares it the reading of every folder on the way.
    DiskSpelling spelling;
    for (size_t i = 0; i < paths.size(); ++i)
    {
        PumpIfBusy();
        if (paths[i].empty())
            continue;
        // A file that its folder does not list is looked at by the path as given, which tells whether it
        // is gone.
        const std::string spelled = spelling.Of(paths[i]);
        looks[i] = LookAt(spelled.empty() ? paths[i] : spelled, bins.SizeMatters(paths[i]));
    }
    return looks;
}

struct ShellOperation
{
    SHFILEOPSTRUCTA* op = nullptr;
    int result = 0;
};

DWORD WINAPI ShellOperationThread(LPVOID param)
{
    auto* operation = static_cast<ShellOperation*>(param);
    const HRESULT com = CoInitialize(nullptr);
    operation->result = SHFileOperationA(operation->op);
    if (SUCCEEDED(com))
        CoUninitialize();
    return 0;
}

// While a window of this thread is busy, the shell works on a thread of its own, its question and error
// boxes owned by that window, and this thread keeps the window painted until the shell is done.
int RunShellOperation(SHFILEOPSTRUCTA& op)
{
    tk::Application& app = tk::Application::Instance();
    if (!app.BusyWindow())
        return SHFileOperationA(&op);
    op.hwnd = app.BusyWindow();
    ShellOperation operation{&op, 0};
    // The operation and its list live in the callers: however this is left, an exception out of the pump
    // included, the shell is waited for to its end.
    tk::WaitedThread thread(CreateThread(nullptr, 0, &ShellOperationThread, &operation, 0, nullptr));
    if (!thread.IsOpen())
        return SHFileOperationA(&op);
    (void)app.WaitWhileBusy(thread.Get(), INFINITE);
    // The result is read once the thread has ended, also when the wait above failed.
    thread.Close();
    return operation.result;
}

// SHFileOperation's source list: each path followed by a NUL, the list ended by a further NUL. A list
// with a path that names no file is refused whole: the shell would expand its "?" and "*" to other files;
// and so is one with a path that names another file.
int ShellDelete(const std::string& list, FILEOP_FLAGS flags, bool& aborted)
{
    aborted = false;
    for (size_t start = 0; start < list.size() && list[start] != '\0';)
    {
        const size_t end = list.find('\0', start);
        if (end == std::string::npos)
            return ERROR_INVALID_NAME;
        const std::string_view path = std::string_view(list).substr(start, end - start);
        if (NamesNoFile(path) || NamesAnotherFile(path))
            return ERROR_INVALID_NAME;
        start = end + 1;
    }
    SHFILEOPSTRUCTA op{};
    op.hwnd = nullptr;
    op.wFunc = FO_DELETE;
    op.pFrom = list.c_str();
    op.pTo = nullptr;
    op.fFlags = flags;
    if (UnattendedMode == 1)
        op.fFlags |= FOF_NOERRORUI | FOF_SILENT;
    const int result = RunShellOperation(op);
    aborted = op.fAnyOperationsAborted != FALSE;
    return result;
}

// Whether a path of the shell's source list is gone.
bool AnyListedGone(const std::string& list)
{
    for (size_t start = 0; start < list.size() && list[start] != '\0'; start = list.find('\0', start) + 1)
    {
        if (IsGone(list.c_str() + start))
            return true;
    }
    return false;
}

// Restores a file's attributes unless it has gone.
void RestoreAttributes(const std::string& path, DWORD attributes)
{
    if (attributes != INVALID_FILE_ATTRIBUTES && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesA(path.c_str(), attributes);
}

} // namespace

bool FileFind::First(const std::string& pattern, WIN32_FIND_DATAA& data)
{
    _handle.Reset(StartSearch(pattern, _wide));
    if (!_handle.IsOpen())
        return false;
    ToAnsiEntry(_wide, data);
    return true;
}

bool FileFind::Next(WIN32_FIND_DATAA& data)
{
    if (!_handle.IsOpen() || !FindNextFileW(_handle.Get(), &_wide))
        return false;
    ToAnsiEntry(_wide, data);
    return true;
}

bool IsEnterableFolder(DWORD attributes, const std::string& name)
{
    return IsFolderEntry(attributes) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 && !name.empty() &&
           name[0] != '.';
}

std::vector<FolderEntry> ListFolder(const std::string& folder, std::vector<std::string>* leftOut)
{
    std::vector<FolderEntry> entries;
    if (folder.size() + 3 >= MAX_PATH)
        return entries;
    FileFind find;
    WIN32_FIND_DATAA data;
    if (!find.First(folder + "*.*", data))
        return entries;
    do
    {
        const size_t nameLength = strnlen(data.cFileName, sizeof data.cFileName);
        // A path that the A functions cannot take is left out rather than cut short, and so is a name that
        // the code page could not hold, or one that names another file: no call could reach that entry by it.
        const std::string_view name(data.cFileName, nameLength);
        if (folder.size() + nameLength >= MAX_PATH || NamesNoFile(name) || NamesAnotherFile(name))
        {
            if (leftOut)
                leftOut->push_back(folder + std::string(name));
            continue;
        }
        entries.push_back({std::string(data.cFileName, nameLength), data.dwFileAttributes, EntrySize(data)});
    } while (find.Next(data));
    return entries;
}

int64_t FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) || IsFolderEntry(data.dwFileAttributes))
        return -1;
    return static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

FileOutcome ReadFileContent(const std::string& path, std::string& content, DWORD share)
{
    FileOutcome outcome;
    content.clear();
    const tk::KernelHandle file(
        CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
    {
        outcome.error = GetLastError();
        return outcome;
    }
    outcome.opened = true;
    char buffer[65536];
    for (;;)
    {
        DWORD got = 0;
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr))
        {
            outcome.error = GetLastError();
            return outcome;
        }
        if (got == 0)
            return outcome;
        content.append(buffer, got);
    }
}

FileOutcome WriteFileContent(const std::string& path, const std::string& content)
{
    FileOutcome outcome;
    tk::KernelHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
    {
        outcome.error = GetLastError();
        return outcome;
    }
    outcome.opened = true;
    size_t done = 0;
    while (done < content.size() && outcome.Ok())
    {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file.Get(), content.data() + done, chunk, &written, nullptr))
            outcome.error = GetLastError();
        else if (written == 0)
            outcome.error = ERROR_DISK_FULL;
        done += written;
    }
    if (outcome.Ok() && !FlushFileBuffers(file.Get()))
        outcome.error = GetLastError();
    if (!file.Close() && outcome.Ok())
        outcome.error = GetLastError();
    if (!outcome.Ok())
        DeleteFileA(path.c_str());
    return outcome;
}

bool RecycleBinTakes(const std::string& fullPath, int64_t size)
{
    RecycleBinDrives bins;
    return bins.Takes(fullPath, size);
}

const RecycleBinDrives::Drive* RecycleBinDrives::DriveOf(const std::string& fullPath)
{
    if (fullPath.size() < 3 || fullPath[1] != ':' || fullPath[2] != '\\')
        return nullptr; // network paths have no Recycle Bin
    const char letter = static_cast<char>(fullPath[0] & ~0x20);
    Drive& drive = letter >= 'A' && letter < 'A' + kDriveLetterCount ? _drives[letter - 'A'] : _other;
    if (drive.known && &drive != &_other)
        return &drive;
    const std::string root = fullPath.substr(0, 3);
    drive = Drive{};
    drive.known = true;
    // Removable, network and CD drives have no Recycle Bin: the shell would delete for good.
    if (GetDriveTypeA(root.c_str()) != DRIVE_FIXED)
        return &drive;
    SHQUERYRBINFO info{};
    info.cbSize = sizeof info;
    if (SHQueryRecycleBinA(root.c_str(), &info) != S_OK)
        return &drive;
    drive.hasBin = true;
    drive.items = info.i64NumItems;
    drive.capacity = RecycleBinCapacity(root);
    return &drive;
}

bool RecycleBinDrives::AnyBinGrew()
{
    if (_other.hasBin)
        return true;
    for (int number = 0; number < kDriveLetterCount; ++number)
    {
        const Drive& drive = _drives[number];
        if (!drive.hasBin)
            continue;
        const std::string root = std::string(1, static_cast<char>('A' + number)) + ":\\";
        SHQUERYRBINFO info{};
        info.cbSize = sizeof info;
        if (SHQueryRecycleBinA(root.c_str(), &info) != S_OK || info.i64NumItems > drive.items)
            return true;
    }
    return false;
}

bool RecycleBinDrives::Takes(const Drive* drive, int64_t size)
{
    if (!drive || !drive->hasBin)
        return false;
    return drive->capacity < 0 || (drive->capacity > 0 && size <= drive->capacity);
}

bool RecycleBinDrives::Takes(const std::string& fullPath, int64_t size)
{
    return Takes(DriveOf(fullPath), size);
}

bool RecycleBinDrives::SizeMatters(const Drive* drive)
{
    // Without a limit, or with the bin switched off, the size cannot change the verdict.
    return drive && drive->hasBin && drive->capacity > 0;
}

bool RecycleBinDrives::SizeMatters(const std::string& fullPath)
{
    return SizeMatters(DriveOf(fullPath));
}

bool RecycleBinDrives::TakesFile(const std::string& fullPath)
{
    const Drive* drive = DriveOf(fullPath);
    return Takes(drive, SizeMatters(drive) ? FileSize(fullPath) : 0);
}

bool RecycleFile(const std::string& path)
{
    RecycleBinDrives bins;
    return RecycleFile(path, bins);
}

bool RecycleFile(const std::string& path, RecycleBinDrives& bins)
{
    if (NamesNoFile(path) || !IsExistingFile(path))
        return false;
    const std::string full = FullPath(path);
    // The shell takes the path from a 256-byte buffer with two closing NULs; a longer path is refused rather
    // than cut short into another file's name.
    if (full.empty() || full.size() > 254)
        return false;
    if (!bins.TakesFile(full))
        return false;
    std::string list = full;
    list.push_back('\0');
    list.push_back('\0');
    bool aborted = false;
    const int result = ShellDelete(list, FOF_ALLOWUNDO | FOF_NOCONFIRMATION, aborted);
    return result == 0 && !aborted && !IsExistingFile(full);
}

bool RecycleLeftOut::Empty() const
{
    return missing.empty() && inUse.empty() && unnamable.empty() && notTaken.empty();
}

void RecycleLeftOut::Clear()
{
    missing.clear();
    inUse.clear();
    unnamable.clear();
    notTaken.clear();
}

std::string RecycleSourceList(const std::vector<std::string>& paths, RecycleBinDrives& bins, RecycleLeftOut* leftOut)
{
    RecycleLeftOut ignored;
    RecycleLeftOut& out = leftOut ? *leftOut : ignored;
    out.Clear();
    // Empty where the path cannot reach the shell at all.
    std::vector<std::string> fulls(paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
    {
        PumpIfBusy();
        // The full form of a path that names another file (NamesAnotherFile) is that other file's.
        std::string full = FullPath(paths[i]);
        if (!full.empty() && !NamesNoFile(full) && !NamesAnotherFile(paths[i]))
            fulls[i] = std::move(full);
    }
    // The shell must get no path that it cannot move: one that names nothing makes it fail the whole list,
    // and one held open makes it offer to delete that file outright.
    const std::vector<FileLook> looks = LooksAt(fulls, bins);
    std::string list;
    for (size_t i = 0; i < paths.size(); ++i)
    {
        PumpIfBusy();
        const std::string& path = paths[i];
        const std::string& full = fulls[i];
        if (full.empty())
            out.unnamable.push_back(path);
        else if (looks[i].hold == FileHold::Missing)
            out.missing.push_back(path);
        else if (looks[i].size >= 0 ? !bins.Takes(full, looks[i].size) : !bins.TakesFile(full))
            out.notTaken.push_back(path);
        else if (looks[i].hold == FileHold::Held)
            out.inUse.push_back(path);
        else
        {
            list += full;
            list.push_back('\0');
        }
    }
    return list;
}

bool RecycleItems(const std::vector<std::string>& paths, bool& aborted, RecycleLeftOut* leftOut)
{
    aborted = false;
    RecycleLeftOut ignored;
    RecycleLeftOut& out = leftOut ? *leftOut : ignored;
    RecycleBinDrives bins;
    std::string list = RecycleSourceList(paths, bins, &out);
    const bool allTaken = out.inUse.empty() && out.unnamable.empty() && out.notTaken.empty();
    if (list.empty())
        return allTaken;
    list.push_back('\0');
    const bool done = ShellDelete(list, FOF_ALLOWUNDO, aborted) == 0 && !aborted && allTaken;
    // The shell reports a cancel also when it gave up part way, after it had moved some files. A file of
    // its list that is gone tells that only when the Recycle Bin grew too: another program may have
    // removed it while the shell's question was up.
    if (aborted && AnyListedGone(list) && bins.AnyBinGrew())
        aborted = false;
    return done;
}

void RecycleUnlessReadOnly(const std::string& path)
{
    RecycleBinDrives bins;
    RecycleUnlessReadOnly(path, bins);
}

void RecycleUnlessReadOnly(const std::string& path, RecycleBinDrives& bins)
{
    // A failed read gives all bits set, so a missing file counts as read-only.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    Pump();
    if (!readOnly || DeleteReadOnly != 0)
    {
        int32_t errors = 0;
        SafeRecycleFile(path, errors, bins);
    }
}

void RecycleFolderTree(const std::string& folder)
{
    RecycleBinDrives bins;
    RecycleFolderTree(folder, bins);
}

void RecycleFolderTree(const std::string& folder, RecycleBinDrives& bins)
{
    std::vector<std::string> files;
    CollectFolderFiles(folder + "\\", files);
    for (const std::string& file : files)
        RecycleUnlessReadOnly(file, bins);
    RemoveEmptyFolders(folder + "\\");
}

bool IsGone(const std::string& path)
{
    // A path that names another file (NamesAnotherFile) cannot tell whether the file it spells is there.
    if (NamesAnotherFile(path))
        return false;
    return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES && IsNotThere(GetLastError());
}

bool IsFileInUse(const std::string& path)
{
    try
    {
        Pump();
        const bool inUse = LookAt(path).hold != FileHold::Free;
        Pump();
        return inUse;
    }
    catch (...)
    {
        return true;
    }
}

bool SafeRecycleFile(const std::string& path, int32_t& errorCount)
{
    RecycleBinDrives bins;
    return SafeRecycleFile(path, errorCount, bins);
}

bool SafeRecycleFile(const std::string& path, int32_t& errorCount, RecycleBinDrives& bins)
{
    Pump();
    CriticalErrorsOff quiet;
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    try
    {
        if (!IsExistingFile(path) || IsFileInUse(path))
            return false;
        Pump();
        attributes = GetFileAttributesA(path.c_str());
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        Pump();
        const bool recycled = RecycleFile(path, bins);
        if (!recycled)
            RestoreAttributes(path, attributes);
        return recycled;
    }
    catch (...)
    {
        RestoreAttributes(path, attributes);
        ++errorCount;
        return false;
    }
}

void SumFolderSize(const std::string& folder, int64_t& total)
{
    const std::vector<FolderEntry> entries = ListFolder(folder);
    for (const FolderEntry& e : entries)
    {
        if (!IsFolderEntry(e.attributes))
            total += e.size;
    }
    for (const FolderEntry& e : entries)
    {
        if (IsEnterableFolder(e.attributes, e.name))
            SumFolderSize(folder + e.name + "\\", total);
    }
}

void RemoveEmptyFolders(const std::string& folder)
{
    for (const FolderEntry& e : ListFolder(folder))
    {
        if (IsEnterableFolder(e.attributes, e.name))
            RemoveEmptyFolders(folder + e.name + "\\");
    }
    std::string path = folder;
    while (path.size() > 3 && EndsWithChar(path, '\\'))
        path.pop_back();
    const DWORD attributes = GetFileAttributesA(path.c_str());
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // A folder that still holds something stays as it was.
    if (!RemoveDirectoryA(path.c_str()))
        RestoreAttributes(path, attributes);
}

void CollectFolderFiles(const std::string& folder, std::vector<std::string>& list, std::vector<std::string>* leftOut)
{
    std::string withoutSlash = folder;
    while (EndsWithChar(withoutSlash, '\\'))
        withoutSlash.pop_back();
    if (ExcludedFolders.Contains(withoutSlash))
        return;
    PumpIfBusy();
    const std::vector<FolderEntry> entries = ListFolder(folder, leftOut);
    for (const FolderEntry& e : entries)
    {
        if (IsFolderEntry(e.attributes))
            continue;
        const std::string path = folder + e.name;
        if (!ExcludedFiles.Contains(path) && !ExcludedFiles.Contains(e.name))
            list.push_back(path);
    }
    for (const FolderEntry& e : entries)
    {
        if (IsEnterableFolder(e.attributes, e.name))
            CollectFolderFiles(folder + e.name + "\\", list, leftOut);
    }
}

bool PathReachable(const std::string& path)
{
    CriticalErrorsOff quiet;
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\')
    {
        // Wine answers "file not found" for a drive letter that names nothing.
        if (GetDriveTypeA(path.substr(0, 3).c_str()) == DRIVE_NO_ROOT_DIR)
            return false;
    }
    WIN32_FIND_DATAA data;
    const tk::FindHandle found(FindFirstFileA(path.c_str(), &data));
    if (found.IsOpen())
        return true;
    const DWORD error = GetLastError();
    return error != ERROR_PATH_NOT_FOUND && error != ERROR_NOT_READY;
}

bool CopyFileOver(const std::string& source, const std::string& destination)
{
    return CopyFileA(source.c_str(), destination.c_str(), FALSE) != FALSE;
}
