#pragma once
// The run the DLL and duplicate search benchmarks share: a search timed against the bare walk of the
// generated tree, at two sizes of tree, on a drive mapped to a folder on C:.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "bench/search_tree.h"
#include "foundation/shared_state.h"
#include "tests/support/mapped_drive.h"

namespace bench
{

// A search to time against the bare walk of the tree, on a drive mapped to a folder on C:.
struct SearchBench
{
    const char* name;    // the search's part of the figure names, "dll_search"
    const char* backing; // the folder on C: that the drive maps
    // Hands over what the search needs, with the drive's root (ending with a backslash).
    std::function<void(const std::string& root)> prepare;
    std::function<void()> search;
    // After the timed rounds: prints the search's own figures for a tree of `files` files, tells whether
    // the search found what the tree holds, and drops the handovers.
    std::function<bool(int files, const TreeShape& shape)> finish;
};

struct Timings
{
    double walk = 0;
    double search = 0;
    bool sound = false;
};

// Makes a tree of `files` files below a mapped drive (its DLL copies of kept names are `library`) and
// times the walk and the search on it.
inline Timings MeasureSearch(const SearchBench& bench, int files, const std::string& library)
{
    Timings result;
    RemoveTree(bench.backing);
    CreateDirectoryA(bench.backing, nullptr);
    {
        MappedDrive drive(bench.backing);
        if (!drive.Ok())
        {
            std::printf("bench: no drive could be mapped: %s\n", drive.Failure().c_str());
            return result;
        }
        const std::string root = drive.Root();
        const TreeShape shape{files};
        auto start = Clock::now();
        MakeTree(root, shape, library);
        std::printf("figure tree_%d_make_seconds %.2f\n", files, Seconds(start));

        long entries = BareWalk(root); // warms the caches for both timings

        std::memset(SearchDrives, 0, sizeof SearchDrives);
        SearchDrives[drive.DriveNumber()] = 1;
        FillExclusions();
        bench.prepare(root);
        // Alternate the two, so that a busy spell of the machine does not fall on one of them only.
        result.walk = 1e9;
        result.search = 1e9;
        for (int round = 0; round < 3; ++round)
        {
            result.walk = std::min(result.walk, BestSeconds(1, [&] { entries = BareWalk(root); }));
            result.search = std::min(result.search, BestSeconds(1, bench.search));
        }

        std::printf("figure tree_%d_entries %ld\n", files, entries);
        result.sound = bench.finish(files, shape);
        std::printf("figure tree_%d_walk_seconds %.3f\nfigure tree_%d_search_seconds %.3f\n", files, result.walk,
                    files, result.search);
    }
    RemoveTree(bench.backing);
    return result;
}

// Times the search at 50,000 and at 200,000 files and prints "ratio NAME_vs_walk" (200,000 files) and
// "ratio NAME_growth" (how much that ratio grew from 50,000 files) last. Returns the exit code.
inline int RunSearchBench(const SearchBench& bench, const std::string& library)
{
    const Timings small = MeasureSearch(bench, 50000, library);
    const Timings large = MeasureSearch(bench, 200000, library);
    if (!small.sound || !large.sound)
    {
        std::printf("bench: the search did not find what the tree holds\n");
        return 1;
    }
    const double smallRatio = small.search / small.walk;
    const double largeRatio = large.search / large.walk;
    std::printf("figure %s_vs_walk_50000 %.3f\n", bench.name, smallRatio);
    std::printf("ratio %s_vs_walk %.3f\n", bench.name, largeRatio);
    std::printf("ratio %s_growth %.3f\n", bench.name, largeRatio / smallRatio);
    return 0;
}

} // namespace bench
