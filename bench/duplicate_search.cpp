// The duplicate search by name and size against a bare walk of the same tree, at 50,000 and at 200,000
// files (names repeated about nine times, three sizes), on a drive mapped to a folder on C:.
// Prints "ratio duplicate_search_vs_walk VALUE" (200,000 files) and "ratio duplicate_search_growth VALUE"
// (how much that ratio grew from 50,000 files) last.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/search_tree.h"
#include "engines/duplicate_search.h"
#include "foundation/shared_state.h"
#include "tests/support/mapped_drive.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

namespace
{

constexpr const char* kBacking = "C:\\klarbo_bench_dup";

struct Result
{
    double walk = 0;
    double search = 0;
    bool sound = false;
};

Result Measure(int files)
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
        bench::MakeTree(root, shape, std::string(4096, 'L'));
        std::printf("figure tree_%d_make_seconds %.2f\n", files, bench::Seconds(start));

        long entries = bench::BareWalk(root); // warms the caches for both timings

        std::memset(SearchDrives, 0, sizeof SearchDrives);
        SearchDrives[drive.DriveNumber()] = 1;
        bench::FillExclusions();
        tk::ListView view;
        tk::Label status;
        tk::Label folder;
        DupView = &view;
        DupStatusLabel = &status;
        DupFolderLabel = &folder;
        DupIncludeEmptyFiles = 0;
        DupCompareSizes = 1;
        DupAllTypes = 1;
        // Alternate the two, so that a busy spell of the machine does not fall on one of them only.
        result.walk = 1e9;
        result.search = 1e9;
        for (int round = 0; round < 3; ++round)
        {
            result.walk = std::min(result.walk, bench::BestSeconds(1, [&] { entries = bench::BareWalk(root); }));
            result.search = std::min(result.search, bench::BestSeconds(1, [] { ScanDuplicateFiles(); }));
        }

        std::printf("figure tree_%d_entries %ld\nfigure tree_%d_recorded %zu\nfigure tree_%d_groups %lld\n"
                    "figure tree_%d_rows %zu\n",
                    files, entries, files, DupPaths.size(), files, static_cast<long long>(DupGroupCount), files,
                    DupRows.size());
        std::printf("figure tree_%d_walk_seconds %.3f\nfigure tree_%d_search_seconds %.3f\n", files, result.walk,
                    files, result.search);
        result.sound = DupSearchRunning == 0 && DupGroupCount > 0 &&
                       static_cast<int>(DupPaths.size()) > shape.Folders() * 8; // a name can repeat in a folder
        DupView = nullptr;
        DupStatusLabel = nullptr;
        DupFolderLabel = nullptr;
    }
    bench::RemoveTree(kBacking);
    return result;
}

} // namespace

int main()
{
    const Result small = Measure(50000);
    const Result large = Measure(200000);
    if (!small.sound || !large.sound)
    {
        std::printf("bench: the search did not find what the tree holds\n");
        return 1;
    }
    const double smallRatio = small.search / small.walk;
    const double largeRatio = large.search / large.walk;
    std::printf("figure duplicate_search_vs_walk_50000 %.3f\n", smallRatio);
    std::printf("ratio duplicate_search_vs_walk %.3f\n", largeRatio);
    std::printf("ratio duplicate_search_growth %.3f\n", largeRatio / smallRatio);
    return 0;
}
