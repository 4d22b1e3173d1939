// The useless-file scan against a bare walk of the same tree, and that walk against the host's `find`.
// Builds a tree of 200,000 files in 20,000 folders on a drive of its own (mapped to a folder on C:),
// times both walks warm, and removes the tree again. Prints "ratio NAME VALUE" lines last.
#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/search_tree.h"
#include "engines/file_scanners.h"
#include "foundation/file_helpers.h"
#include "foundation/host_root_drive.h"
#include "foundation/shared_state.h"
#include "foundation/shell_link.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/win32.h"

namespace
{

constexpr int kTopFolders = 20;
constexpr int kFoldersEach = 1000;
constexpr int kFilesEach = 10;
constexpr const char* kBacking = "C:\\klarbo_bench_tree";

using bench::BareWalk;
using bench::Clock;
using bench::Seconds;

// The host path of a Windows path, without a trailing slash; empty outside Wine.
std::string UnixPathOf(const std::string& windowsPath)
{
    std::string result = WineHostPath(windowsPath);
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

std::string HostPath(const std::string& unixPath)
{
    std::string path = "\\\\?\\unix" + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Wine starts host programs but gives no handle to them: the caller waits for their effect.
bool StartHostProgram(const std::string& program, const std::string& arguments)
{
    std::string commandLine = program + " " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(HostPath(program).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\",
                        &startup, &process))
        return false;
    if (process.hThread)
        CloseHandle(process.hThread);
    if (process.hProcess)
        CloseHandle(process.hProcess);
    return true;
}

bool WaitForPath(const std::string& path, bool present, int seconds)
{
    for (int i = 0; i < seconds * 50; ++i)
    {
        if (Exists(path) == present)
            return true;
        Sleep(20);
    }
    return false;
}

// A drive letter whose root is the backing folder. Windows maps it with DefineDosDevice; Wine 8 gives
// such a drive no file access, so there it is a link in the prefix's dosdevices folder, made before the
// letter is first looked at (Wine remembers a letter it once found missing).
class MappedDrive
{
public:
    MappedDrive()
    {
        const std::string c = UnixPathOf("C:\\");
        const std::string backing = UnixPathOf(kBacking);
        if (!c.empty() && !backing.empty())
        {
            const std::string dosdevices = c.substr(0, c.rfind('/'));
            for (char letter = 'M'; letter <= 'S' && !_letter; ++letter)
            {
                const std::string link = dosdevices + "/" + static_cast<char>(letter - 'A' + 'a') + ":";
                if (!Exists(HostPath(link)))
                {
                    _letter = letter;
                    _unixLink = link;
                }
            }
            _linked = _letter && StartHostProgram("/bin/ln", "-s " + backing + " " + _unixLink) &&
                      WaitForPath(HostPath(_unixLink), true, 10);
            if (!_linked || !Exists(Root()))
                _letter = 0;
            return;
        }
        for (char letter = 'M'; letter <= 'S' && !_letter; ++letter)
        {
            if (GetDriveTypeA((std::string(1, letter) + ":\\").c_str()) == DRIVE_NO_ROOT_DIR &&
                DefineDosDeviceA(0, (std::string(1, letter) + ":").c_str(), kBacking))
                _letter = letter;
        }
        _defined = _letter != 0;
    }
    ~MappedDrive()
    {
        if (_linked && StartHostProgram("/bin/rm", "-f " + _unixLink))
            WaitForPath(HostPath(_unixLink), false, 10);
        if (_defined)
            DefineDosDeviceA(DDD_REMOVE_DEFINITION, (std::string(1, _letter) + ":").c_str(), nullptr);
    }
    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;

    char Letter() const { return _letter; }
    std::string Root() const { return std::string(1, _letter) + ":\\"; }

private:
    char _letter = 0;
    std::string _unixLink;
    bool _linked = false;
    bool _defined = false;
};

void MakeFile(const std::string& path)
{
    const HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
}

// 20 top folders of 1000 folders of 10 files; one folder in 50 also holds a file of each of two
// useless kinds, so the classifiers have something to record.
void MakeTree(const std::string& root, long& files, long& folders)
{
    static const char* const kNames[kFilesEach] = {"readme.txt", "index.html", "photo.jpg", "setup.exe", "data.dat",
                                                   "report.doc", "notes.txt", "lib.dll",   "icon.ico",  "style.css"};
    char buffer[MAX_PATH];
    for (int t = 0; t < kTopFolders; ++t)
    {
        std::snprintf(buffer, sizeof buffer, "%sdir%02d", root.c_str(), t);
        const std::string top = buffer;
        CreateDirectoryA(top.c_str(), nullptr);
        ++folders;
        for (int f = 0; f < kFoldersEach; ++f)
        {
            std::snprintf(buffer, sizeof buffer, "%s\\folder%04d", top.c_str(), f);
            const std::string folder = buffer;
            CreateDirectoryA(folder.c_str(), nullptr);
            ++folders;
            for (const char* name : kNames)
            {
                MakeFile(folder + "\\" + name);
                ++files;
            }
            if (f % 50 == 0)
            {
                MakeFile(folder + "\\old.bak");
                MakeFile(folder + "\\setup.tmp");
                files += 2;
            }
        }
    }
}

// The host's `find` over the tree, timed by the host shell; -1 where there is no host.
double HostFindSeconds(const std::string& tree)
{
    const std::string c = UnixPathOf("C:\\");
    if (c.empty() || tree.empty())
        return -1;
    const std::string result = c + "/klarbo_bench_find.txt";
    DeleteFileA(HostPath(result).c_str());
    const std::string script = "best=0; for i in 1 2 3; do s=$(date +%s%N); find " + tree +
                               " >/dev/null; e=$(date +%s%N); t=$((e-s)); "
                               "if [ $best = 0 ] || [ $t -lt $best ]; then best=$t; fi; done; echo $best > " +
                               result + ".part; mv " + result + ".part " + result;
    if (!StartHostProgram("/bin/sh", "-c \"" + script + "\"") || !WaitForPath(HostPath(result), true, 120))
        return -1;
    Sleep(50);
    FILE* in = std::fopen(HostPath(result).c_str(), "r");
    long long nanoseconds = -1;
    if (in)
    {
        if (std::fscanf(in, "%lld", &nanoseconds) != 1)
            nanoseconds = -1;
        std::fclose(in);
    }
    DeleteFileA(HostPath(result).c_str());
    return nanoseconds > 0 ? nanoseconds / 1e9 : -1;
}

// Under Wine the host removes the tree in a fraction of the time.
void RemoveTree(const std::string& folder)
{
    if (!Exists(folder))
        return;
    const std::string unix = UnixPathOf(folder);
    if (!unix.empty() && unix.find(' ') == std::string::npos && unix.find("klarbo_bench_tree") != std::string::npos &&
        StartHostProgram("/bin/rm", "-rf " + unix) && WaitForPath(folder, false, 300))
        return;
    bench::RemoveTree(folder);
}

} // namespace

int main()
{
    CoInitialize(nullptr);
    RemoveTree(kBacking);
    CreateDirectoryA(kBacking, nullptr);
    int rc = 1;
    {
        MappedDrive drive;
        if (!drive.Letter())
        {
            std::printf("bench: no drive could be mapped\n");
        }
        else
        {
            const std::string root = drive.Root();
            long files = 0;
            long folders = 0;
            auto start = Clock::now();
            MakeTree(root, files, folders);
            std::printf("figure tree_files %ld\nfigure tree_folders %ld\nfigure tree_make_seconds %.2f\n", files,
                        folders, Seconds(start));

            double walk = 1e9;
            long entries = 0;
            for (int i = 0; i < 2; ++i)
            {
                start = Clock::now();
                entries = BareWalk(root);
                walk = std::min(walk, Seconds(start));
            }

            tk::Label phase;
            tk::Label item;
            tk::ListView view;
            TShellLink link;
            link.SetQuiet(true);
            FilePhaseLabel = &phase;
            FileItemLabel = &item;
            FileCategoryView = &view;
            LinkResolver = &link;
            for (uint8_t* s : {&FileOnShortcuts, &FileOnDosShortcuts, &FileOnGid, &FileOnChk, &FileOnTempInstall,
                               &FileOnTildeBackups, &FileOnTempFiles, &FileOnBak, &FileOnTempFolders})
                *s = 1;
            const int number = drive.Letter() - 'A';
            SearchDrives[number] = 1;
            LinkCheckDrives[number] = 1;
            double scan = 1e9;
            for (int i = 0; i < 2; ++i)
            {
                view.Clear();
                start = Clock::now();
                ScanUselessFiles();
                scan = std::min(scan, Seconds(start));
            }
            const double find = HostFindSeconds(UnixPathOf(kBacking));

            std::printf("figure walk_entries %ld\nfigure recorded_bak %d\nfigure recorded_tmp %d\n", entries,
                        BakResult.RowCount(), TempFilesResult.RowCount());
            std::printf("figure bare_walk_seconds %.3f\nfigure scan_seconds %.3f\n", walk, scan);
            if (find > 0)
                std::printf("figure host_find_seconds %.3f\n", find);
            const bool sound = BakResult.RowCount() == kTopFolders * kFoldersEach / 50 &&
                               TempFilesResult.RowCount() == kTopFolders * kFoldersEach / 50;
            if (!sound)
                std::printf("bench: the scan did not record what the tree holds\n");
            std::printf("ratio scan_vs_bare_walk %.3f\n", scan / walk);
            if (find > 0)
                std::printf("ratio wine_walk_vs_find %.3f\n", walk / find);
            rc = sound ? 0 : 1;
        }
    }
    RemoveTree(kBacking);
    CoUninitialize();
    return rc;
}
