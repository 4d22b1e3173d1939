// The DLL search against a bare walk of the same tree, at 50,000 and at 200,000 files (a tenth of them
// .DLL, names repeated, some in the tree's own system folder), on a drive mapped to a folder on C:.
// Prints "ratio dll_search_vs_walk VALUE" (200,000 files) and "ratio dll_search_growth VALUE" (how much
// that ratio grew from 50,000 files) last.
#include <cstdio>
#include <string>

#include "bench/search_bench.h"
#include "engines/dll_search.h"
#include "foundation/shared_state.h"
#include "foundation/version_info.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

namespace
{

struct Handovers
{
    tk::ListView useless;
    tk::ListView obsolete;
    tk::Label status;
    tk::Label folder;
    TVersionInfoResource reader;
};

void Prepare(Handovers& h, const std::string& root)
{
    WindowsDir = root + "WINDOWS";
    SystemDir = root + "WINDOWS\\SYSTEM";
    UselessDllView = &h.useless;
    ObsoleteDllView = &h.obsolete;
    DllStatusLabel = &h.status;
    DllFolderLabel = &h.folder;
    DllVersionReader = &h.reader;
    UnknownVersionText = "Unknown";
    DllMatchSize = 1;
    DllMatchVersion = 1;
    DllMatchSizeAndVersion = 1;
}

bool Finish(int files, const bench::TreeShape& shape)
{
    std::printf("figure tree_%d_dll_files %zu\nfigure tree_%d_kept_names %lld\n", files, DllPaths.size(), files,
                static_cast<long long>(UselessDllGroupCount));
    const bool sound = DllSearchRunning == 0 && UselessDllGroupCount > 0 &&
                       UselessDllGroupCount <= shape.KeptDllNames() &&
                       static_cast<int>(DllPaths.size()) == shape.Folders() + shape.KeptDllNames();
    UselessDllView = nullptr;
    ObsoleteDllView = nullptr;
    DllStatusLabel = nullptr;
    DllFolderLabel = nullptr;
    DllVersionReader = nullptr;
    return sound;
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
    Handovers handovers;
    const bench::SearchBench dll{"dll_search", "C:\\klarbo_bench_dll",
                                 [&handovers](const std::string& root) { Prepare(handovers, root); },
                                 [] { ScanDllCopies(); }, Finish};
    return bench::RunSearchBench(dll, library);
}
