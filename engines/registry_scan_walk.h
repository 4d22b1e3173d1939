#pragma once
// The walk every registry scanner makes: a key's names listed and sorted, and per name the label, the
// message pump and the stop test of the scan frame before the scanner's own check. Scanners only.
#include <functional>
#include <string>

#include "engines/registry_scan_frame.h"
#include "engines/registry_scanners_common.h"

namespace regscan
{

enum WalkFlags : unsigned
{
    kWalkAll = 0,
    kSkipEmptyNames = 1,         // a name that is empty is passed over without label or stop test
    kEndWithoutCountWhenEmpty = 2, // a key that lists nothing ends the scan without marks or count line
    kEntriesShowThemselves = 4,  // the check shows and tests its own entries below each name
    kOpenEntries = 8,            // each subkey is opened for the check, with the access its reading needs
};

// One entry of a walked key, as a scanner's check sees it.
struct RegEntry
{
    RegistryScan& scan;
    PathProbe& probe;
    HKEY key;                // the walked key, open
    const std::string& name; // as listed
    HKEY opened;             // with kOpenEntries: the entry's own key; nullptr when it does not open
};
using RegEntryCheck = std::function<void(const RegEntry&)>;

// Lists the subkeys or values of root\path (the root itself when path is empty; a key that does not
// open lists nothing), sorted without regard to case, and runs the check on each. Subkeys are listed
// with read access, values with the access their reading needs. False when a stop ended the walk, or
// with kEndWithoutCountWhenEmpty when there was nothing to list.
[[nodiscard]] bool WalkKey(RegistryScan& scan, PathProbe& probe, HKEY root, const char* path, RegEntries entries,
                           const RegEntryCheck& check, unsigned flags = kWalkAll);

// The whole scan of a category that walks the one key its table entry names: the start of the frame,
// the walk, and the marks and count line when the walk ran to its end.
void RunKeyScan(int imageIndex, const RegEntryCheck& check, unsigned flags = kWalkAll);

} // namespace regscan
