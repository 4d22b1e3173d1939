#include "engines/registry_scanners.h"

#include "engines/registry_scan_frame.h"
#include "engines/registry_scanners_common.h"
#include "foundation/path_helpers.h"
#include "foundation/registry_key.h"
#include "foundation/shared_state.h"

using namespace regscan;

namespace
{

const char* const kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
const char* const kHelpKey = "SOFTWARE\\Microsoft\\Windows\\Help";
const char* const kSharedDllsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLS";
const char* const kFontsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts";
const char* const kSoundsKey = "AppEvents\\Schemes\\Apps";
const char* const kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char* const kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\run";

// The names below a walked key, sorted; empty when the key does not open.
void ListSorted(HKEY root, const char* path, bool values, REGSAM access, RegKey& key, NameList& names)
{
    names.Clear();
    if (key.Open(root, path, access) != ERROR_SUCCESS)
        return;
    const bool read = values ? names.ReadValueNames(key.Get()) : names.ReadSubkeys(key.Get());
    if (read)
        names.SortNoCase();
}

std::string Joined(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    path += '\\';
    path += name;
    return path;
}

// A type library kept inside a program or library: the file's path, a backslash and the resource
// number, of any length (X.DLL\3, X.DLL\12). The text after the last backslash is all digits.
bool EndsInResourceNumber(std::string_view path)
{
    const size_t slash = path.rfind('\\');
    if (slash == std::string_view::npos || slash + 1 == path.size())
        return false;
    for (size_t i = slash + 1; i < path.size(); ++i)
    {
        if (path[i] < '0' || path[i] > '9')
            return false;
    }
    return true;
}

} // namespace

void ScanAppPaths()
{
    RegistryScan scan(kRegAppPaths);
    if (!scan.Begin())
        return;
    PathProbe probe;
    RegKey walked;
    NameList names;
    ListSorted(HKEY_LOCAL_MACHINE, kAppPathsKey, false, KEY_READ, walked, names);
    NameList values;
    std::string k;
    std::string rawProgram;
    std::string rawFolder;
    for (size_t i = 0; i < names.Count(); ++i)
    {
        k.assign(names.Name(i));
        if (scan.StopAfterShowing(k))
            return;
        RegKey entry;
        rawProgram.clear();
        rawFolder.clear();
        bool hasPathValue = false;
        if (entry.Open(walked.Get(), k, kEntryAccess) == ERROR_SUCCESS)
        {
            ReadStr(entry.Get(), "", rawProgram);
            if (values.ReadValueNames(entry.Get()))
            {
                for (size_t v = 0; v < values.Count() && !hasPathValue; ++v)
                    hasPathValue = StartsWithNoCase(values.Name(v), "Path");
            }
            if (hasPathValue)
                ReadStr(entry.Get(), "Path", rawFolder);
        }
        std::string x = NormalizeRegistryPath(rawProgram);
        std::string d = hasPathValue ? StripTrailingBackslashes(NormalizeRegistryPath(rawFolder)) : std::string();
        const std::string namedFolder = StripTrailingBackslashes(NamedPath(rawFolder));

        if (EqualNoCase(ExtensionOf(k), ".EXE"))
        {
            if (x.empty() && !d.empty())
                x = Joined(d, k);
            if (!EqualNoCase(ExtensionOf(x), ".EXE"))
                x = Joined(x, k);
            if (d.empty())
                d = StripTrailingBackslashes(NormalizeRegistryPath(std::string(FolderPart(x))));
            if (!PassesDriveTest(d) || ContainsText(d, ";"))
                continue;
            // The program as the entry names it: its default value, or the folder and the key's name.
            std::string named = rawProgram.empty() ? Joined(namedFolder, k) : NamedPath(rawProgram);
            if (!rawProgram.empty() && !EqualNoCase(ExtensionOf(named), ".EXE"))
                named = Joined(StripTrailingBackslashes(named), k);
            if (IsMissing(probe, x, named, PathKind::File))
                scan.Record({k, x});
        }
        else
        {
            if (d.empty() && !x.empty())
                d.assign(1, ';');
            if (!PassesDriveTest(d) || ContainsText(d, ";"))
                continue;
            if (IsMissing(probe, d, namedFolder, PathKind::Folder))
                scan.Record({k, d});
        }
    }
    scan.Complete();
}

void ScanHelpFiles()
{
    RegistryScan scan(kRegHelp);
    if (!scan.Begin())
        return;
    PathProbe probe;
    RegKey walked;
    NameList names;
    ListSorted(HKEY_LOCAL_MACHINE, kHelpKey, true, kEntryAccess, walked, names);
    std::string n;
    std::string raw;
    for (size_t i = 0; i < names.Count(); ++i)
    {
        n.assign(names.Name(i));
        if (scan.StopAfterShowing(n))
            return;
        ReadStr(walked.Get(), n.c_str(), raw);
        const std::string folder = StripTrailingBackslashes(NormalizeRegistryPath(raw));
        if (!PassesDriveTest(folder))
            continue;
        const std::string path = Joined(folder, n);
        if (IsMissing(probe, path, Joined(StripTrailingBackslashes(NamedPath(raw)), n), PathKind::File))
            scan.Record({n, path});
    }
    scan.Complete();
}

void ScanSharedDlls()
{
    RegistryScan scan(kRegSharedDlls);
    if (!scan.Begin())
        return;
    PathProbe probe;
    RegKey walked;
    NameList names;
    ListSorted(HKEY_LOCAL_MACHINE, kSharedDllsKey, true, kEntryAccess, walked, names);
    std::string p;
    for (size_t i = 0; i < names.Count(); ++i)
    {
        p.assign(names.Name(i));
        if (scan.StopAfterShowing(p))
            return;
        // The value's name is the path; its data, a use count, is not read.
        if (ExtensionOf(p).empty() || IsExcluded(p))
            continue;
        if (PassesDriveTest(p) && IsMissing(probe, p, p, PathKind::File))
            scan.Record({std::string(FileNamePart(p)), p});
    }
    scan.Complete();
}

void ScanFonts()
{
    RegistryScan scan(kRegFonts);
    if (!scan.Begin())
        return;
    PathProbe probe;
    RegKey walked;
    NameList names;
    ListSorted(HKEY_LOCAL_MACHINE, kFontsKey, true, kEntryAccess, walked, names);
    std::string n;
    std::string raw;
    for (size_t i = 0; i < names.Count(); ++i)
    {
        n.assign(names.Name(i));
        if (scan.StopAfterShowing(n))
            return;
        ReadStr(walked.Get(), n.c_str(), raw);
        const std::string data = NormalizeRegistryPath(raw);
        // An empty value names no file, and a value that holds a drive and path names its own file:
        // joining either to the fonts folder would report a font whose file is there. A value that
        // begins with a backslash names a network or native path (Wine registers its fonts as
        // \??\unix\...): it is no drive path that the link check could test, so it is passed over.
        if (data.empty() || data[0] == '\\')
            continue;
        const std::string shown = Joined(FontsDir, data);
        const std::string tested = IsDrivePath(data) ? data : shown;
        const std::string namedData = NamedPath(raw);
        const std::string named = IsDrivePath(namedData) ? namedData : Joined(FontsDir, namedData);
        if (PassesDriveTest(tested) && IsMissing(probe, tested, named, PathKind::File))
            scan.Record({n, shown});
    }
    scan.Complete();
}

void ScanSystemSounds()
{
    RegistryScan scan(kRegSounds);
    if (!scan.Begin())
        return;
    PathProbe probe;
    RegKey walked;
    NameList apps;
    ListSorted(HKEY_CURRENT_USER, kSoundsKey, false, KEY_READ, walked, apps);
    NameList events;
    std::string a;
    std::string e;
    std::string current;
    std::string raw;
    for (size_t i = 0; i < apps.Count(); ++i)
    {
        a.assign(apps.Name(i));
        RegKey app;
        if (app.Open(walked.Get(), a, KEY_READ) != ERROR_SUCCESS || !events.ReadSubkeys(app.Get()))
            continue;
        events.SortNoCase();
        for (size_t j = 0; j < events.Count(); ++j)
        {
            e.assign(events.Name(j));
            if (scan.StopAfterShowing(e))
                return;
            current.assign(e).append("\\.current");
            ReadSubkeyStr(app.Get(), current, raw);
            const std::string p = NormalizeRegistryPath(raw);
            if (PassesDriveTest(p) && IsMissing(probe, p, NamedPath(raw), PathKind::File))
                scan.Record({e, p, a});
        }
    }
    scan.Complete();
}

void ScanComServers()
{
    RegistryScan scan(kRegCom);
    if (!scan.Begin())
        return;
    PathProbe probe;
    RegKey walked;
    NameList names;
    ListSorted(HKEY_CLASSES_ROOT, "CLSID", false, KEY_READ, walked, names);
    // A class key without any subkey ends the scan without a count.
    if (names.Empty())
        return;
    std::string c;
    std::string className;
    std::string raw;
    for (size_t i = 0; i < names.Count(); ++i)
    {
        if (names.Name(i).empty())
            continue;
        c.assign(names.Name(i));
        if (scan.StopAfterShowing(c))
            return;
        RegKey classKey;
        if (classKey.Open(walked.Get(), c, kEntryAccess) != ERROR_SUCCESS)
            continue;
        if (ReadText(classKey.Get(), "", className) != TextValue::Text || className.empty())
            continue;
        if (!ReadSubkeyStr(classKey.Get(), "InProcServer32", raw) || raw.empty())
            continue;
        std::string p = NormalizeRegistryPath(raw);
        ExtractCommandPath(p);
        if (IsExcluded(p))
            continue;
        if (!p.empty() && PassesDriveTest(p) && IsMissing(probe, p, NamedPath(raw), PathKind::File))
            scan.Record({className, c, p});
    }
    scan.Complete();
}

void ScanTypeLibraries()
{
    RegistryScan scan(kRegActiveX);
    if (!scan.Begin())
        return;
    PathProbe probe;
    RegKey walked;
    NameList names;
    ListSorted(HKEY_CLASSES_ROOT, "TypeLib", false, KEY_READ, walked, names);
    if (names.Empty())
        return;
    NameList versions;
    std::string g;
    std::string v;
    std::string win32;
    std::string name;
    std::string raw;
    for (size_t i = 0; i < names.Count(); ++i)
    {
        g.assign(names.Name(i));
        if (scan.StopAfterShowing(g))
            return;
        RegKey library;
        if (library.Open(walked.Get(), g, kEntryAccess) != ERROR_SUCCESS || !versions.ReadSubkeys(library.Get()))
            continue;
        // Versions in the registry's own order.
        for (size_t j = 0; j < versions.Count(); ++j)
        {
            v.assign(versions.Name(j));
            for (char digit = '0'; digit <= '9'; ++digit)
            {
                win32.assign(v).append("\\").append(1, digit).append("\\win32");
                if (!ReadSubkeyStr(library.Get(), win32, raw))
                    continue;
                ReadSubkeyStr(library.Get(), v, name);
                std::string p = NormalizeRegistryPath(raw);
                ExtractCommandPath(p);
                // A resource number behind the file (X.DLL\2, X.DLL\12) names no file.
                if ((p.size() >= 2 && p[p.size() - 2] == '\\') || EndsInResourceNumber(p))
                    p.clear();
                if (!PassesDriveTest(p) || IsExcluded(p))
                    continue;
                if (IsMissing(probe, p, NamedPath(raw), PathKind::File))
                    scan.Record({name, g, p, v});
            }
        }
    }
    scan.Complete();
}

void ScanUninstallEntries()
{
    RegistryScan scan(kRegUninstall);
    if (!scan.Begin())
        return;
    PathProbe probe;
    RegKey walked;
    NameList names;
    ListSorted(HKEY_LOCAL_MACHINE, kUninstallKey, false, KEY_READ, walked, names);
    std::string s;
    std::string raw;
    std::string displayName;
    for (size_t i = 0; i < names.Count(); ++i)
    {
        s.assign(names.Name(i));
        if (scan.StopAfterShowing(s))
            return;
        RegKey program;
        if (program.Open(walked.Get(), s, kEntryAccess) != ERROR_SUCCESS)
            continue;
        if (ReadText(program.Get(), "UninstallString", raw) == TextValue::OtherKind ||
            ReadText(program.Get(), "DisplayName", displayName) == TextValue::OtherKind)
            continue;
        std::string p = CutAfterExtension(NormalizeRegistryPath(raw), true);
        ExtractCommandPath(p);
        if (PassesDriveTest(p) && IsMissingAfterCut(probe, p, NamedPath(raw)))
            scan.Record({displayName, p, s});
    }
    scan.Complete();
}

void ScanAutostartEntries()
{
    RegistryScan scan(kRegAutostart);
    if (!scan.Begin())
        return;
    PathProbe probe;
    RegKey walked;
    NameList names;
    ListSorted(HKEY_LOCAL_MACHINE, kRunKey, true, kEntryAccess, walked, names);
    std::string n;
    std::string raw;
    for (size_t i = 0; i < names.Count(); ++i)
    {
        n.assign(names.Name(i));
        if (scan.StopAfterShowing(n))
            return;
        ReadStr(walked.Get(), n.c_str(), raw);
        // The exclusion list names whole commands here, arguments included.
        const std::string command = NormalizeRegistryPath(raw);
        if (IsExcluded(command))
            continue;
        std::string p = CutAfterExtension(command, true);
        ExtractCommandPath(p);
        if (PassesDriveTest(p) && IsMissingAfterCut(probe, p, NamedPath(raw)))
            scan.Record({n, p});
    }
    scan.Complete();
}
