/*
 * Lists the subkeys or value names of one key, sorted without regard to case, and runs a scanner's
 * check on each name. The scan frame shows each name and tests for a stop, either before the check
 * or, when the check shows its own entries, after it. RunKeyScan wraps one such walk between the
 * frame's Begin and Complete, and WalkKey's result decides whether Complete runs.
 */
#include "engines/registry_scan_walk.h"

#include "foundation/registry_key.h"
#include "foundation/shared_state.h"

namespace regscan
{

bool WalkKey(RegistryScan& scan, PathProbe& probe, HKEY root, const char* path, RegEntries entries,
             const RegEntryCheck& check, unsigned flags)
{
    const bool values = entries == RegEntries::Values;
    RegKey walked;
    HKEY key = root;
    if (path[0] != '\0')
    {
        // A key that does not open counts as a finished walk with nothing in it, unless
        // kEndWithoutCountWhenEmpty asks for false.
        if (walked.Open(root, path, values ? kEntryAccess : KEY_READ) != ERROR_SUCCESS)
            return (flags & kEndWithoutCountWhenEmpty) == 0;
        key = walked.Get();
    }
    NameList names;
    // A failed enumeration leaves the list empty, so there is nothing to sort.
    if (values ? names.ReadValueNames(key) : names.ReadSubkeys(key))
        names.SortNoCase();
    if (names.Empty() && (flags & kEndWithoutCountWhenEmpty) != 0)
        return false;

    std::string name;
    for (size_t i = 0; i < names.Count(); ++i)
    {
        if ((flags & kSkipEmptyNames) != 0 && names.Name(i).empty())
            continue;
        name.assign(names.Name(i));
        // With kEntriesShowThemselves the frame's label and stop test are left to the check, and
        // the stop is read from StopRequested after it instead.
        if ((flags & kEntriesShowThemselves) == 0 && scan.StopAfterShowing(name))
            return false;
        RegKey entryKey;
        HKEY opened = nullptr;
        // An entry that does not open still reaches the check, with opened left nullptr.
        if ((flags & kOpenEntries) != 0 && entryKey.Open(key, name, kEntryAccess) == ERROR_SUCCESS)
            opened = entryKey.Get();
        check(RegEntry{scan, probe, key, name, opened});
        if ((flags & kEntriesShowThemselves) != 0 && StopRequested == 1)
            return false;
    }
    return true;
}

void RunKeyScan(int imageIndex, const RegEntryCheck& check, unsigned flags)
{
    RegistryScan scan(imageIndex);
    if (!scan.Begin())
        return;
    PathProbe probe;
    const RegCategoryInfo& info = RegCategoryInfoOf(imageIndex);
    const RegWalkedKey& walked = info.walked[0];
    // Only the first walked key of the table entry is used; a stop, or an empty key under
    // kEndWithoutCountWhenEmpty, skips Complete, so no marks or count line are written.
    if (WalkKey(scan, probe, walked.root, walked.path, info.entries, check, flags))
        scan.Complete();
}

} // namespace regscan
