/*
 * Walks registry roots, or keys below them, recursively, and records each string value that names
 * a drive path existing as neither a file nor a folder: the value name, the key path and the path.
 * OtherEntriesWalk keeps one value list, plus one subkey list per depth that sibling keys refill,
 * so the walk reuses its buffers. Each key visited is shown and stop-tested through the scan
 * frame. Keys in the skip list are passed over together with everything below them.
 */
#include "engines/registry_scanners.h"

#include <vector>

#include "engines/registry_scan_frame.h"
#include "engines/registry_scanners_common.h"
#include "foundation/path_helpers.h"
#include "foundation/registry_key.h"
#include "foundation/shared_state.h"

using namespace regscan;

namespace
{

// Keys whose entries other categories cover, or that name devices rather than files.
const char* const kSkippedKeys[] = {
    "ENUM",
    "HARDWARE",
    "\\HARDWARE",
    "HARDWARE\\DEVICEMAP",
    "SAM",
    "SOFTWARE\\CLASSES",
    "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS",
    "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN",
    "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\FONTS",
    "SOFTWARE\\MICROSOFT\\WINDOWS\\HELP",
    "APPEVENTS\\SCHEMES\\APPS",
    "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\SHAREDDLLS",
    "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL",
};

// The registry itself nests no deeper.
constexpr size_t kMaxDepth = 512;

// Compared with the whole path, in any letter case. A root's child arrives as "\HARDWARE", and
// that child's child as "HARDWARE\DEVICEMAP", hence both forms in the list.
bool IsSkipped(const std::string& path)
{
    for (const char* skipped : kSkippedKeys)
    {
        if (EqualNoCase(path, skipped))
            return true;
    }
    return false;
}

bool IsTextValue(HKEY key, const char* name)
{
    DWORD type = REG_NONE;
    // Only the type is asked for; the data is read later by ReadStr.
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// One walk of a root: the name lists of each depth are kept for the next key at that depth.
class OtherEntriesWalk
{
public:
    // Used as the prefix of each recorded key column.
    OtherEntriesWalk(RegistryScan& scan, HKEY root) : _scan(scan), _rootName(RootKeyName(root) + "\\") {}

    void Key(HKEY key, const std::string& path, size_t depth);

private:
    void Values(HKEY key, const std::string& path);

    RegistryScan& _scan;
    const std::string _rootName;
    PathProbe _probe;
    NameList _values;
    std::vector<NameList> _subkeys;
    std::string _raw;
};

void OtherEntriesWalk::Key(HKEY key, const std::string& path, size_t depth)
{
    // The global stop is tested first, so keys after a stop are not shown.
    if (StopRequested == 1 || IsSkipped(path))
        return;
    if (_scan.StopAfterShowing(path))
        return;
    Values(key, path);

    // At the depth limit the key's values are still checked, but its subkeys are not.
    if (depth >= kMaxDepth)
        return;
    // Grows only; the lists of deeper levels are kept for later keys.
    if (_subkeys.size() <= depth)
        _subkeys.resize(depth + 1);
    // The list of this depth is refilled by every sibling, so it is read by index only here.
    if (!_subkeys[depth].ReadSubkeys(key))
        return;
    // A root walk gives children paths like "\SOFTWARE"; the leading backslash goes here, so a
    // grandchild becomes "SOFTWARE\CLASSES".
    const std::string parent = !path.empty() && path[0] == '\\' ? path.substr(1) : path;
    std::string childPath;
    for (size_t i = 0; i < _subkeys[depth].Count(); ++i)
    {
        RegKey child;
        // A subkey that does not open for reading is passed over together with everything below
        // it.
        if (child.Open(key, _subkeys[depth].CStr(i), KEY_READ) != ERROR_SUCCESS)
            continue;
        childPath.assign(parent).append("\\").append(_subkeys[depth].Name(i));
        Key(child.Get(), childPath, depth + 1);
    }
}

void OtherEntriesWalk::Values(HKEY key, const std::string& path)
{
    // A failed enumeration leaves no names, but the default value is still tested.
    if (!_values.ReadValueNames(key))
        _values.Clear();
    // The default value is always tested, whether or not the enumeration listed it.
    if (!_values.ContainsNoCase(""))
        _values.Add("", 0);
    _values.SortNoCase();
    for (size_t i = 0; i < _values.Count(); ++i)
    {
        const char* name = _values.CStr(i);
        // Only REG_SZ and REG_EXPAND_SZ values are read.
        if (!IsTextValue(key, name))
            continue;
        ReadStr(key, name, _raw);
        std::string v = NormalizeRegistryPath(_raw);
        // A switch, or a list of paths, names no single file.
        if (name[0] == '/' || ContainsText(v, ";"))
            v.clear();
        v = StripTrailingBackslashes(v);
        // A value with no drive-style ":\" anywhere in it names no drive path.
        if (!ContainsText(v, ":\\"))
            v.clear();
        ExtractCommandPath(v);
        // Text still holding " /" or " -" carries arguments, so no single path can be taken from
        // it.
        if (ContainsText(v, " /") || ContainsText(v, " -"))
            v.clear();
        // A cleared value fails the drive test and ends here.
        if (IsExcluded(v) || !PassesDriveTest(v))
            continue;
        const bool folder = _probe.Exists(v, PathKind::Folder);
        // An existing folder is never a finding; otherwise the value must be missing both as
        // cleaned and as the raw text names it.
        if (folder || !IsMissing(_probe, v, NamedPath(_raw), PathKind::Either))
            continue;
        std::string keyColumn = _rootName;
        keyColumn.append(!path.empty() && path[0] == '\\' ? path.substr(1) : path);
        // The default value is shown as "(Standard)".
        _scan.Record({name[0] == '\0' ? std::string("(Standard)") : std::string(_values.Name(i)),
                               keyColumn, v});
    }
}

} // namespace

// Walks from a given open key without Begin or Complete; path is the path the skip list is
// compared with.
void ScanOtherKey(HKEY root, const RegKey& key, const std::string& path)
{
    RegistryScan scan(kRegOthers);
    OtherEntriesWalk walk(scan, root);
    walk.Key(key.Get(), path, 0);
}

void ScanOtherEntries()
{
    RegistryScan scan(kRegOthers);
    if (!scan.Begin())
        return;
    for (const RegWalkedKey& walked : RegCategoryInfoOf(kRegOthers).walked)
    {
        if (!walked.root)
            continue;
        // An empty path walks the root itself, so its children's paths start with a backslash.
        if (walked.path[0] == '\0')
        {
            OtherEntriesWalk(scan, walked.root).Key(walked.root, std::string(), 0);
            continue;
        }
        RegKey start;
        // A listed key that does not open for reading is passed over; otherwise its own path is
        // the one the skip list is compared with.
        if (start.Open(walked.root, walked.path, KEY_READ) == ERROR_SUCCESS)
            OtherEntriesWalk(scan, walked.root).Key(start.Get(), walked.path, 0);
    }
    // Completed after a stop too; the rows start unmarked in any case.
    scan.Complete();
}
