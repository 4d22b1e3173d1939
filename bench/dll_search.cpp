// The DLL search against a bare walk of the same tree, at 50,000 and at 200,000 files (a tenth of them
// .DLL, names repeated, some in the tree's own system folder), on a drive mapped to a folder on C:.
// Prints "ratio dll_search_vs_walk VALUE" (200,000 files) and "ratio dll_search_growth VALUE" (how much
// that ratio grew from 50,000 files) last.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/search_tree.h"
#include "engines/dll_search.h"
#include "foundation/shared_state.h"
#include "foundation/version_info.h"
#include "tests/support/mapped_drive.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

namespace
{

constexpr const char* kBacking = "C:\\klarbo_bench_dll";

struct Result
{
    double walk = 0;
    double search = 0;
    bool sound = false;
};

Result Measure(int files, const std::string& library)
{
    Result result;
    bench::RemoveTree(kBacking);
    CreateDirectoryA(kBacking, nullptr);
    {
        MappedDrive drive(kBacking);
        if (!drive.Ok())
        {
            std::printf("bench: no drive could be mapped: %s\n", drive.Failure().c_str());
            return result;
        }
        const std::string root = drive.Root();
        const bench::TreeShape shape{files};
        auto start = bench::Clock::now();
        bench::MakeTree(root, shape, library);
        std::printf("figure tree_%d_make_seconds %.2f\n", files, bench::Seconds(start));

        long entries = bench::BareWalk(root); // warms the caches for both timings

        std::memset(SearchDrives, 0, sizeof SearchDrives);
        SearchDrives[drive.DriveNumber()] = 1;
        WindowsDir = root + "WINDOWS";
        SystemDir = root + "WINDOWS\\SYSTEM";
        bench::FillExclusions();
        tk::ListView useless;
        tk::ListView obsolete;
        tk::Label status;
        tk::Label folder;
        TVersionInfoResource reader;
        UselessDllView = &useless;
        ObsoleteDllView = &obsolete;
        DllStatusLabel = &status;
        DllFolderLabel = &folder;
        DllVersionReader = &reader;
        UnknownVersionText = "Unknown";
        DllMatchSize = 1;
        DllMatchVersion = 1;
        DllMatchSizeAndVersion = 1;
        // Alternate the two, so that a busy spell of the machine does not fall on one of them only.
        result.walk = 1e9;
        result.search = 1e9;
        for (int round = 0; round < 3; ++round)
        {
            result.walk = std::min(result.walk, bench::BestSeconds(1, [&] { entries = bench::BareWalk(root); }));
            result.search = std::min(result.search, bench::BestSeconds(1, [] { ScanDllCopies(); }));
        }

        std::printf("figure tree_%d_entries %ld\nfigure tree_%d_dll_files %zu\nfigure tree_%d_kept_names %lld\n",
                    files, entries, files, DllPaths.size(), files, static_cast<long long>(UselessDllGroupCount));
        std::printf("figure tree_%d_walk_seconds %.3f\nfigure tree_%d_search_seconds %.3f\n", files, result.walk,
                    files, result.search);
        result.sound = DllSearchRunning == 0 && UselessDllGroupCount > 0 && UselessDllGroupCount <= shape.KeptDllNames() &&
                       static_cast<int>(DllPaths.size()) == shape.Folders() + shape.KeptDllNames();
        UselessDllView = nullptr;
        ObsoleteDllView = nullptr;
        DllStatusLabel = nullptr;
        DllFolderLabel = nullptr;
        DllVersionReader = nullptr;
    }
    bench::RemoveTree(kBacking);
    return result;
}

} // namespace

int main()
{
    const std::string library = bench::SmallVersionedLibrary();
    if (library.empty())
    {
        std::printf("bench: no library with a version resource in the system folder\n");
        return 1;
    }
    std::printf("figure library_bytes %zu\n", library.size());
    const Result small = Measure(50000, library);
    const Result large = Measure(200000, library);
    if (!small.sound || !large.sound)
    {
        std::printf("bench: the search did not find what the tree holds\n");
        return 1;
    }
    const double smallRatio = small.search / small.walk;
    const double largeRatio = large.search / large.walk;
    std::printf("figure dll_search_vs_walk_50000 %.3f\n", smallRatio);
    std::printf("ratio dll_search_vs_walk %.3f\n", largeRatio);
    std::printf("ratio dll_search_growth %.3f\n", largeRatio / smallRatio);
    return 0;
}
