#include "engines/file_scanners.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

#include "engines/registry_scan_frame.h"
#include "foundation/file_helpers.h"
#include "foundation/path_helpers.h"
#include "foundation/registry_helpers.h"
#include "foundation/registry_key.h"
#include "foundation/shared_state.h"
#include "foundation/shell_link.h"
#include "foundation/strings.h"
#include "foundation/text_helpers.h"
#include "foundation/wow64_redirection.h"
#include "toolkit/application.h"
#include "toolkit/handles.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

ScanResultSet ShortcutsResult;
ScanResultSet DosShortcutsResult;
ScanResultSet GidResult;
ScanResultSet ChkResult;
ScanResultSet TempInstallResult;
ScanResultSet TildeBackupsResult;
ScanResultSet TempFilesResult;
ScanResultSet BakResult;
ScanResultSet TempFoldersResult;
ScanResultSet CacheResult;

uint8_t FileOnShortcuts = 0;
uint8_t FileOnDosShortcuts = 0;
uint8_t FileOnGid = 0;
uint8_t FileOnChk = 0;
uint8_t FileOnTempInstall = 0;
uint8_t FileOnTildeBackups = 0;
uint8_t FileOnTempFiles = 0;
uint8_t FileOnBak = 0;
uint8_t FileOnTempFolders = 0;
uint8_t FileOnInternetCache = 0;
uint8_t FileSearchOn = 0;

tk::Label* FilePhaseLabel = nullptr;
tk::Label* FileItemLabel = nullptr;
tk::ListView* FileCategoryView = nullptr;
TShellLink* LinkResolver = nullptr;
tk::ListBox* FileEntryListBox = nullptr;
tk::ListView* FileEntryView = nullptr;
uint8_t FileScanRunning = 0;

namespace
{

const FileCategoryInfo kCategories[kFileCategoryCount] = {
    {kFileShortcuts, 20201, &FileOnShortcuts, 3, &ShortcutsResult},
    {kFileDosShortcuts, 20202, &FileOnDosShortcuts, 3, &DosShortcutsResult},
    {kFileGid, 20203, &FileOnGid, 2, &GidResult},
    {kFileChk, 20204, &FileOnChk, 2, &ChkResult},
    {kFileTempInstall, 20205, &FileOnTempInstall, 2, &TempInstallResult},
    {kFileTildeBackups, 20206, &FileOnTildeBackups, 2, &TildeBackupsResult},
    {kFileTempFiles, 20207, &FileOnTempFiles, 2, &TempFilesResult},
    {kFileBak, 20208, &FileOnBak, 2, &BakResult},
    {kFileTempFolders, 20209, &FileOnTempFolders, 2, &TempFoldersResult},
    {kFileInternetCache, 20210, &FileOnInternetCache, 2, &CacheResult},
};

constexpr const char* kCachePathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Cache\\Paths";
constexpr const char* kCacheServerKey = "CLSID\\{E67D6A10-4438-11CE-8CE4-0020AF18F905}\\";
constexpr const char* kNetscapeUsersKey = "SOFTWARE\\Netscape\\Netscape Navigator\\Users";

void Pump()
{
    tk::Application::Instance().ProcessMessages();
}

bool On(int category)
{
    return *kCategories[category].switchFlag == 1;
}

// What one scan works with. The exclusion lists are refilled only between runs, so a scan looks them
// up in upper-cased sets made at its start instead of comparing every entry of a list per file.
class ScanContext
{
public:
    ScanContext()
    {
        for (const std::string& text : ExcludedFiles.Items())
            _excludedFiles.insert(UpperCase(text));
        for (const std::string& text : ExcludedFolders.Items())
            _excludedFolders.insert(UpperCase(text));
    }

    bool FileExcluded(const std::string& upperText) const
    {
        return !_excludedFiles.empty() && _excludedFiles.count(upperText) != 0;
    }
    bool FolderExcluded(const std::string& upperText) const
    {
        return !_excludedFolders.empty() && _excludedFolders.count(upperText) != 0;
    }

    std::array<tk::ListItem*, kFileCategoryCount> items{};
    // In unattended mode the scan is the deletion: its findings go to the Recycle Bin as they are recorded.
    RecycleBinDrives bins;

private:
    std::unordered_set<std::string> _excludedFiles;
    std::unordered_set<std::string> _excludedFolders;
};

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t n = std::char_traits<char>::length(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

bool Exists(const std::string& path)
{
    return ExistenceAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path)
{
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The disk checkers save lost fragments as FILE0000.CHK to FILE9999.CHK; other programs keep live files
// with that extension (a database engine's checkpoint EDB.CHK), which must stay.
bool IsDiskCheckFragment(const std::string& upperName)
{
    if (upperName.size() != 12 || upperName.compare(0, 4, "FILE") != 0 || upperName.compare(8, 4, ".CHK") != 0)
        return false;
    return std::all_of(upperName.begin() + 4, upperName.begin() + 8, [](char c) { return c >= '0' && c <= '9'; });
}

// Upper-case extension with its dot (".EXE"), taken after the last backslash; empty when there is none.
std::string UpperExtension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = FindLastOf(path, "\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return UpperCase(path.substr(dot));
}

// A finding: recorded, and in unattended mode sent to the Recycle Bin at once.
void Record(ScanContext& context, int category, std::initializer_list<std::string> row, const std::string& path)
{
    kCategories[category].result->AddRow(row);
    if (UnattendedMode == 1)
        RecycleUnlessReadOnly(path, context.bins);
}

void CheckShortcut(ScanContext& context, const std::string& path, int kind, int64_t size)
{
    if (!LinkResolver)
        return;
    // Only the load of this very file counts: a reload through Update would fall back on the previous
    // shortcut when this one cannot be read.
    LinkResolver->SetPath(path);
    if (!LinkResolver->Success())
        return;
    const std::string target = LinkResolver->Target();
    // A target whose 8-bit path the code page could not hold may well exist: it cannot be tested.
    if (target.size() < 4 || NamesNoFile(target))
        return;
    if (context.FileExcluded(UpperCase(target)))
        return;
    const std::string extension = UpperExtension(target);
    if (!extension.empty() && context.FileExcluded(extension))
        return;

    std::string tested;
    if (LinkResolver->IsDir())
    {
        tested = UpperCase(target);
        if (!IsOnLinkCheckDrive(tested) || Exists(tested))
            return;
    }
    else
    {
        // The target is a path, not a command line: cutting it at a blank after a dot would test another
        // path (a folder such as "C:\MY.APP V2\" holds both).
        tested = NormalizeRegistryPath(target);
        if (!IsOnLinkCheckDrive(tested) || Exists(tested))
            return;
    }
    Record(context, kind == 1 ? kFileShortcuts : kFileDosShortcuts, {path, tested, IntToStr(size)}, path);
}

// False when the file could not be read: that ends its folder's first pass.
bool CheckGidFile(ScanContext& context, const std::string& path, int64_t size)
{
    tk::KernelHandle file(
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        return false;
    unsigned char head[5] = {};
    DWORD got = 0;
    const bool read = ReadFile(file.Get(), head, sizeof head, &got, nullptr) && got == sizeof head;
    // Not held while messages are handled: what they run may want the file.
    file.Close();
    Pump();
    const bool recorded = read && head[0] == 0x3F && head[1] == 0x5F && head[2] == 0x03 && head[3] == 0x00;
    if (recorded)
        GidResult.AddRow({path, IntToStr(size)});
    Pump();
    if (recorded && UnattendedMode == 1)
        RecycleUnlessReadOnly(path, context.bins);
    return read;
}

// False when an error ends the folder's first pass.
bool ClassifyFile(ScanContext& context, const std::string& upperFolder, const FolderEntry& entry)
{
    if (IsFolderEntry(entry.attributes))
        return true;
    const std::string upperName = UpperCase(entry.name);
    const std::string p = upperFolder + upperName;
    if (context.FileExcluded(p) || context.FileExcluded(upperName))
        return true;
    const int64_t size = entry.size;
    const size_t n = p.size();
    const bool tildeName = !entry.name.empty() && entry.name[0] == '~';

    // Each matching rule whose category is on tests the file for use first; a file in use (or one that an
    // earlier rule has already recycled) is classified no further.
    if (EndsWith(p, ".LNK") && On(kFileShortcuts))
    {
        if (IsFileInUse(p))
            return true;
        CheckShortcut(context, p, 1, size);
    }
    if (EndsWith(p, ".PIF") && On(kFileDosShortcuts))
    {
        if (IsFileInUse(p))
            return true;
        CheckShortcut(context, p, 2, size);
    }
    if (EndsWith(p, ".GID") && size > 4 && On(kFileGid))
    {
        if (IsFileInUse(p))
            return true;
        if (!CheckGidFile(context, p, size))
            return false;
    }
    if (IsDiskCheckFragment(upperName) && size > 0 && On(kFileChk))
    {
        if (IsFileInUse(p))
            return true;
        Record(context, kFileChk, {p, IntToStr(size)}, p);
    }
    if ((tildeName || EndsWith(p, ".$$$")) && On(kFileTempInstall))
    {
        if (IsFileInUse(p))
            return true;
        Record(context, kFileTempInstall, {p, IntToStr(size)}, p);
    }
    const bool tildeExtension =
        (n >= 4 && p[n - 4] == '.' && p[n - 3] == '~') || (n >= 3 && p[n - 3] == '.' && p[n - 2] == '~');
    if (tildeExtension && On(kFileTildeBackups))
    {
        if (IsFileInUse(p))
            return true;
        Record(context, kFileTildeBackups, {p, IntToStr(size)}, p);
    }
    if (EndsWith(p, ".TMP") && !tildeName && On(kFileTempFiles))
    {
        if (IsFileInUse(p))
            return true;
        Record(context, kFileTempFiles, {p, IntToStr(size)}, p);
    }
    if ((EndsWith(p, ".BAK") || EndsWith(p, ".B~K") || EndsWith(p, ".---")) && On(kFileBak))
    {
        if (IsFileInUse(p))
            return true;
        Record(context, kFileBak, {p, IntToStr(size)}, p);
    }
    return true;
}

void ScanFolder(ScanContext& context, const std::string& folder)
{
    if (StopRequested == 1 || InRedirectedSystemFolder(folder))
        return;
    SetLabelText(FileItemLabel, folder);
    Pump();
    // One listing serves both passes: listing the folder twice would double the walk's cost.
    const std::vector<FolderEntry> entries = ListFolder(folder);
    const std::string upperFolder = UpperCase(folder);
    for (const FolderEntry& entry : entries)
    {
        if (!ClassifyFile(context, upperFolder, entry))
            break;
    }
    for (const FolderEntry& entry : entries)
    {
        // Junctions and links are never entered, nor taken for temporary folders: recycling one's
        // contents would reach files outside it.
        if (!IsEnterableFolder(entry.attributes, entry.name))
            continue;
        const std::string path = folder + entry.name;
        if (entry.name[0] == '~' || entry.name[0] == '$')
        {
            if (On(kFileTempFolders) && !context.FolderExcluded(UpperCase(path)))
            {
                int64_t total = 0;
                SumFolderSize(path + "\\", total);
                Pump();
                TempFoldersResult.AddRow({path, IntToStr(total)});
                if (UnattendedMode == 1)
                    RecycleFolderTree(path, context.bins);
            }
            continue;
        }
        if (!context.FolderExcluded(UpperCase(path)))
            ScanFolder(context, path + "\\");
    }
}

void ClassifyCacheFile(ScanContext& context, const std::string& upperFolder, const FolderEntry& entry)
{
    if (IsFolderEntry(entry.attributes))
        return;
    const std::string upperName = UpperCase(entry.name);
    const std::string p = upperFolder + upperName;
    if (context.FileExcluded(p) || context.FileExcluded(upperName))
        return;
    static const char* const kExtensions[] = {".JPG", ".GIF", ".ART", ".HTM", ".JS", ".HTML"};
    const bool cached = std::any_of(std::begin(kExtensions), std::end(kExtensions),
                                    [&p](const char* extension) { return EndsWith(p, extension); });
    if (!cached || IsFileInUse(p))
        return;
    Record(context, kFileInternetCache, {p, IntToStr(entry.size)}, p);
}

void ScanCacheFolder(ScanContext& context, const std::string& folder)
{
    if (StopRequested == 1 || InRedirectedSystemFolder(folder))
        return;
    SetLabelText(FileItemLabel, folder);
    Pump();
    const std::vector<FolderEntry> entries = ListFolder(folder);
    const std::string upperFolder = UpperCase(folder);
    for (const FolderEntry& entry : entries)
        ClassifyCacheFile(context, upperFolder, entry);
    for (const FolderEntry& entry : entries)
    {
        if (!IsEnterableFolder(entry.attributes, entry.name))
            continue;
        const std::string path = folder + entry.name;
        if (!context.FolderExcluded(UpperCase(path)))
            ScanCacheFolder(context, path + "\\");
    }
}

// The text before the last backslash, when that is longer than two characters; empty otherwise.
std::string ParentOf(const std::string& path)
{
    const size_t slash = FindLastOf(path, "\\");
    if (slash == std::string::npos || slash <= 2)
        return std::string();
    return path.substr(0, slash);
}

void AddFolder(std::vector<std::string>& folders, const std::string& folder)
{
    if (folder.empty())
        return;
    for (const std::string& f : folders)
    {
        if (EqualNoCase(f, folder))
            return;
    }
    folders.push_back(folder);
}

std::string FullPathOf(const std::string& path)
{
    char buffer[MAX_PATH];
    char* name = nullptr;
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, &name);
    return (n == 0 || n >= sizeof buffer) ? std::string() : std::string(buffer, n);
}

// A folder that the registry names is walked for cache files (and, unattended, emptied) only when it is
// a real folder below a drive root and neither the Windows folder nor one above it: a damaged or hostile
// value must not turn the cache scan on a whole drive or on the system's own files.
bool IsSafeCacheFolder(const std::string& folder)
{
    std::string full = FullPathOf(folder);
    while (full.size() > 3 && EndsWithChar(full, '\\'))
        full.pop_back();
    if (full.size() < 4 || full[1] != ':' || full[2] != '\\')
        return false;
    const DWORD attributes = GetFileAttributesA(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !IsFolderEntry(attributes) ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return false;
    const std::string upper = UpperCase(full) + "\\";
    char system[MAX_PATH];
    const UINT n = GetWindowsDirectoryA(system, sizeof system);
    for (const std::string& windows : {WindowsDir, n > 0 && n < sizeof system ? std::string(system, n) : std::string()})
    {
        if (windows.empty())
            continue;
        std::string w = UpperCase(FullPathOf(windows));
        while (EndsWithChar(w, '\\'))
            w.pop_back();
        w += "\\";
        if (w.compare(0, upper.size(), upper) == 0)
            return false;
    }
    return true;
}

std::vector<std::string> CollectCacheFolders()
{
    std::vector<std::string> folders;
    const std::string directory = NormalizeRegistryPath(UpperCase(RegReadStr(HKEY_LOCAL_MACHINE, kCachePathsKey, "Directory")));
    if (!directory.empty())
    {
        AddFolder(folders, directory);
        const std::string parent = ParentOf(directory);
        if (!parent.empty())
            AddFolder(folders, parent + "\\Cache");
    }
    Pump();
    for (const char* server : {"LocalServer", "LocalServer32"})
    {
        const std::string value = RegReadStr(HKEY_CLASSES_ROOT, std::string(kCacheServerKey) + server, "");
        if (value.empty())
            continue;
        const std::string parent = ParentOf(NormalizeRegistryPath(UpperCase(value)));
        if (!parent.empty())
            AddFolder(folders, parent + "\\Cache");
    }
    if (RegKeyExists(HKEY_LOCAL_MACHINE, kNetscapeUsersKey))
    {
        std::vector<std::string> users;
        RegKey key;
        if (key.Open(HKEY_LOCAL_MACHINE, kNetscapeUsersKey, KEY_READ) == ERROR_SUCCESS)
        {
            std::string name;
            for (DWORD i = 0; key.EnumKey(i, name); ++i)
                users.push_back(name);
        }
        std::sort(users.begin(), users.end(),
                  [](const std::string& a, const std::string& b) { return LessNoCase(a, b); });
        for (const std::string& user : users)
        {
            const std::string root =
                RegReadStr(HKEY_LOCAL_MACHINE, std::string(kNetscapeUsersKey) + "\\" + user, "DirRoot");
            if (root.empty())
                continue;
            const std::string normal = NormalizeRegistryPath(UpperCase(root));
            AddFolder(folders, normal + "\\CACHE");
            AddFolder(folders, normal + "\\ARCHIVE");
        }
    }
    return folders;
}

} // namespace

const FileCategoryInfo& FileCategoryInfoOf(int imageIndex)
{
    return kCategories[imageIndex];
}

std::string FileCategoryCaption(int imageIndex)
{
    return LoadLangString(kCategories[imageIndex].captionString);
}

void ScanUselessFiles()
{
    SetLabelText(FilePhaseLabel, LoadLangString(20200));
    Pump();
    FileScanRunning = 1;
    ScanContext context;
    for (int c = kFileShortcuts; c <= kFileTempFolders; ++c)
    {
        if (On(c) && FileCategoryView)
            context.items[static_cast<size_t>(c)] = &FileCategoryView->AddItem(FileCategoryCaption(c), c);
    }
    for (int c = kFileShortcuts; c <= kFileTempFolders; ++c)
        kCategories[c].result->Reset(kCategories[c].listCount);

    for (int drive = 0; drive < kDriveLetterCount; ++drive)
    {
        if (SearchDrives[drive] != 1)
            continue;
        const std::string root = std::string(1, static_cast<char>('A' + drive)) + ":\\";
        if (PathReachable(root))
            ScanFolder(context, root);
        if (StopRequested == 1)
            return;
    }
    if (StopRequested == 1)
        return;
    for (int c = kFileShortcuts; c <= kFileTempFolders; ++c)
    {
        Pump();
        ScanResultSet& result = *kCategories[c].result;
        result.SetAllMarks(1);
        if (On(c) && context.items[static_cast<size_t>(c)])
            SetCategoryCount(*context.items[static_cast<size_t>(c)], result.RowCount());
    }
}

void ScanInternetCaches()
{
    tk::ListItem* item = nullptr;
    if (FileOnInternetCache == 1 && FileCategoryView)
        item = &FileCategoryView->AddItem(FileCategoryCaption(kFileInternetCache), kFileInternetCache);
    CacheResult.Reset(kCategories[kFileInternetCache].listCount);
    ScanContext context;

    for (const std::string& folder : CollectCacheFolders())
    {
        if (folder.size() < 3 || folder[1] != ':' || folder[2] != '\\')
            continue;
        SetLabelText(FileItemLabel, folder);
        SetLabelText(FilePhaseLabel, LoadLangString(20211));
        Pump();
        if (!IsFolder(folder) || context.FolderExcluded(UpperCase(folder)) || !IsSafeCacheFolder(folder))
            continue;
        std::string walked = folder;
        while (walked.size() > 3 && EndsWithChar(walked, '\\'))
            walked.pop_back();
        ScanCacheFolder(context, walked + "\\");
    }

    CacheResult.SetAllMarks(1);
    if (item)
        SetCategoryCount(*item, CacheResult.RowCount());
}
