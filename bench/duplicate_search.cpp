// The duplicate search by name and size against a bare walk of the same tree, at 50,000 and at 200,000
// files (names repeated about nine times, three sizes), on a drive mapped to a folder on C:.
// Prints "ratio duplicate_search_vs_walk VALUE" (200,000 files) and "ratio duplicate_search_growth VALUE"
// (how much that ratio grew from 50,000 files) last.
#include <cstdio>
#include <string>

#include "bench/search_bench.h"
#include "engines/duplicate_search.h"
#include "foundation/shared_state.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

namespace
{

struct Handovers
{
    tk::ListView view;
    tk::Label status;
    tk::Label folder;
};

void Prepare(Handovers& h)
{
    DupView = &h.view;
    DupStatusLabel = &h.status;
    DupFolderLabel = &h.folder;
    DupIncludeEmptyFiles = 0;
    DupCompareSizes = 1;
    DupAllTypes = 1;
}

bool Finish(int files, const bench::TreeShape& shape)
{
    std::printf("figure tree_%d_recorded %zu\nfigure tree_%d_groups %lld\nfigure tree_%d_rows %zu\n", files,
                DupPaths.size(), files, static_cast<long long>(DupGroupCount), files, DupRows.size());
    const bool sound = DupSearchRunning == 0 && DupGroupCount > 0 &&
                       static_cast<int>(DupPaths.size()) > shape.Folders() * 8; // a name can repeat in a folder
    DupView = nullptr;
    DupStatusLabel = nullptr;
    DupFolderLabel = nullptr;
    return sound;
}

} // namespace

int main()
{
    Handovers handovers;
    const bench::SearchBench duplicates{"duplicate_search", "C:\\klarbo_bench_dup",
                                        [&handovers](const std::string&) { Prepare(handovers); },
                                        [] { ScanDuplicateFiles(); }, Finish};
    return bench::RunSearchBench(duplicates, std::string(4096, 'L'));
}
