// The file Delete's list for the shell against a bare walk of the same folders. 20,000 marked useless
// files on C:: half are marked rows of their own (upper case, as the scanners record them), ten in each of
// 1,000 folders; half lie below 100 marked temporary folders. The list is built as the file Delete builds
// it (the case-blind sorted set of paths, CollectFolderFiles below each temporary folder, then the
// full-path, name, existence, in-use and Recycle-Bin checks of RecycleSourceList), without calling the shell.
// Telling whether another program holds a file takes one open of it: the list's floor is the walk and a bare
// exclusive open and close of every listed file by its exact spelling.
// Prints "ratio file_delete_list_vs_walk VALUE" and "ratio file_delete_list_vs_open_floor VALUE" last.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "bench/search_tree.h"
#include "foundation/file_helpers.h"
#include "foundation/text_helpers.h"
#include "toolkit/win32.h"

namespace
{

constexpr const char* kTree = "C:\\klarbo_bench_delete";
constexpr int kFolders = 1000;
constexpr int kMarkedEach = 10;
constexpr int kTempEvery = 10; // one folder in ten also holds a temporary folder
constexpr int kTempSubFolders = 10;
constexpr int kTempFilesEach = 10;
constexpr int kFiles = kFolders * kMarkedEach + kFolders / kTempEvery * kTempSubFolders * kTempFilesEach;
constexpr const char* kBitBucket = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\BitBucket";

using bench::BestSeconds;
using bench::Format;

// The file Delete's sets of paths: sorted, compared without regard to case.
struct CaseLess
{
    bool operator()(const std::string& a, const std::string& b) const { return LessNoCase(a, b); }
};
using PathList = std::set<std::string, CaseLess>;

// A marked row's path as the file Delete hands it on: upper case, each run of backslashes made one.
std::string ShellPath(const std::string& rowPath)
{
    std::string path = UpperCase(rowPath);
    for (size_t pair = path.find("\\\\"); pair != std::string::npos; pair = path.find("\\\\"))
        path.erase(pair, 1);
    return path;
}

// The marked rows: files as the scanners record them, temporary folders as found on disk; and every file of
// the tree as the disk spells it.
struct Marks
{
    std::vector<std::string> files;
    std::vector<std::string> tempFolders;
    std::vector<std::string> spelled;
};

Marks MakeTree()
{
    Marks marks;
    CreateDirectoryA(kTree, nullptr);
    for (int f = 0; f < kFolders; ++f)
    {
        const std::string folder = std::string(kTree) + Format("\\folder%04d", f);
        CreateDirectoryA(folder.c_str(), nullptr);
        for (int n = 0; n < kMarkedEach; ++n)
        {
            const std::string file = folder + Format("\\setup%02d.tmp", n);
            bench::WriteBytes(file, "x");
            marks.files.push_back(UpperCase(file));
            marks.spelled.push_back(file);
        }
        if (f % kTempEvery != 0)
            continue;
        const std::string temp = folder + "\\~tmp";
        CreateDirectoryA(temp.c_str(), nullptr);
        for (int s = 0; s < kTempSubFolders; ++s)
        {
            const std::string sub = temp + Format("\\part%02d", s);
            CreateDirectoryA(sub.c_str(), nullptr);
            for (int n = 0; n < kTempFilesEach; ++n)
            {
                marks.spelled.push_back(sub + Format("\\cache%02d.dat", n));
                bench::WriteBytes(marks.spelled.back(), "x");
            }
        }
        marks.tempFolders.push_back(temp);
    }
    return marks;
}

// The list as the file Delete builds it, up to the shell call; leftOut receives what it leaves out.
std::string BuildList(const Marks& marks, RecycleLeftOut& leftOut)
{
    PathList files;
    PathList folders;
    for (const std::string& path : marks.files)
        files.insert(ShellPath(path));
    for (const std::string& folder : marks.tempFolders)
    {
        std::vector<std::string> below;
        CollectFolderFiles(folder + "\\", below);
        files.insert(below.begin(), below.end());
        folders.insert(folder);
    }
    RecycleBinDrives bins;
    return RecycleSourceList(std::vector<std::string>(files.begin(), files.end()), bins, &leftOut);
}

// The floor's part beyond the walk: each file opened for this program alone and closed again; the number
// of files so opened.
long BareOpens(const std::vector<std::string>& paths)
{
    long opened = 0;
    for (const std::string& path : paths)
    {
        const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        CloseHandle(file);
        ++opened;
    }
    return opened;
}

bool SetBinPercent(DWORD percent)
{
    HKEY key = nullptr;
    DWORD created = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kBitBucket, 0, nullptr, 0, KEY_WRITE, nullptr, &key, &created) !=
        ERROR_SUCCESS)
        return false;
    // A bin setting that was there before is left alone, and so is the figure.
    const bool made = created == REG_CREATED_NEW_KEY;
    const bool set = made && RegSetValueExA(key, "Percent", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&percent),
                                            sizeof percent) == ERROR_SUCCESS;
    RegCloseKey(key);
    if (made && !set)
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kBitBucket);
    return set;
}

} // namespace

int main()
{
    bench::RemoveTree(kTree);
    auto start = bench::Clock::now();
    const Marks marks = MakeTree();
    std::printf("figure tree_files %d\nfigure tree_make_seconds %.2f\n", kFiles, bench::Seconds(start));
    bench::FillExclusions();
    const std::string root = std::string(kTree) + "\\";
    long entries = bench::BareWalk(root); // warms the caches for both timings

    RecycleLeftOut leftOut;
    std::string list;
    double walk = 1e9;
    double build = 1e9;
    double opens = 1e9;
    long opened = 0;
    // Alternate the three, so that a busy spell of the machine does not fall on one of them only.
    for (int round = 0; round < 3; ++round)
    {
        walk = std::min(walk, BestSeconds(1, [&] { entries = bench::BareWalk(root); }));
        build = std::min(build, BestSeconds(1, [&] { list = BuildList(marks, leftOut); }));
        opens = std::min(opens, BestSeconds(1, [&] { opened = BareOpens(marks.spelled); }));
    }
    const long listed = static_cast<long>(std::count(list.begin(), list.end(), '\0'));

    // Where the bin has a capacity (Windows 95 to XP keep a percentage of the drive), every file's size
    // is read as well.
    double capped = -1;
    if (SetBinPercent(10))
    {
        capped = BestSeconds(2, [&] { list = BuildList(marks, leftOut); });
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kBitBucket);
    }
    const long cappedListed = static_cast<long>(std::count(list.begin(), list.end(), '\0'));

    // What one file cost when every file asked its drive's facts again.
    std::vector<std::string> sample(marks.files.begin(), marks.files.begin() + 500);
    bool sampleTaken = true;
    const double perFile = BestSeconds(1, [&] {
                               for (const std::string& path : sample)
                                   sampleTaken = RecycleBinTakes(path, FileSize(path)) && sampleTaken;
                           }) /
                           static_cast<double>(sample.size());
    // What the check that another program holds a file costs alone, for a path as the scanners record it (in
    // upper case), as the deletions of single files make it.
    bool sampleFree = true;
    const double inUsePerFile = BestSeconds(1, [&] {
                                    for (const std::string& path : sample)
                                        sampleFree = !IsFileInUse(path) && sampleFree;
                                }) /
                                static_cast<double>(sample.size());
    bench::RemoveTree(kTree);

    std::printf("figure walk_entries %ld\nfigure listed_files %ld\nfigure left_out %zu\n", entries, listed,
                leftOut.missing.size() + leftOut.inUse.size() + leftOut.unnamable.size() +
                    leftOut.notTaken.size());
    std::printf("figure bare_walk_seconds %.3f\nfigure list_seconds %.3f\n", walk, build);
    std::printf("figure bare_opens_seconds %.3f\nfigure bare_opened_files %ld\n", opens, opened);
    std::printf("figure list_us_per_file %.1f\n", build / kFiles * 1e6);
    if (capped >= 0)
        std::printf("figure list_with_capacity_seconds %.3f\nfigure file_delete_list_with_capacity_vs_walk %.3f\n",
                    capped, capped / walk);
    std::printf("figure asking_per_file_us %.1f\n", perFile * 1e6);
    std::printf("figure in_use_check_per_file_us %.1f\n", inUsePerFile * 1e6);
    const bool sound = listed == kFiles && opened == kFiles && leftOut.Empty() && (capped < 0 || cappedListed == kFiles) && sampleTaken &&
                       sampleFree;
    if (!sound)
    {
        std::printf("bench: the list does not hold every marked file\n");
        return 1;
    }
    std::printf("ratio file_delete_list_vs_walk %.3f\n", build / walk);
    std::printf("ratio file_delete_list_vs_open_floor %.3f\n", build / (walk + opens));
    return 0;
}
