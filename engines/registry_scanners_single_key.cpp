#include "engines/registry_scanners.h"

#include "engines/registry_scan_frame.h"
#include "engines/registry_scan_walk.h"
#include "engines/registry_scanners_common.h"
#include "foundation/path_helpers.h"
#include "foundation/registry_key.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"

using namespace regscan;

namespace
{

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
    const size_t slash = FindLastOf(path, "\\");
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
    NameList values;
    std::string rawProgram;
    std::string rawFolder;
    RunKeyScan(kRegAppPaths, [&](const RegEntry& entry) {
        const std::string& k = entry.name;
        rawProgram.clear();
        rawFolder.clear();
        bool hasPathValue = false;
        if (entry.opened)
        {
            ReadStr(entry.opened, "", rawProgram);
            if (values.ReadValueNames(entry.opened))
            {
                for (size_t v = 0; v < values.Count() && !hasPathValue; ++v)
                    hasPathValue = StartsWithNoCase(values.Name(v), "Path");
            }
            if (hasPathValue)
                ReadStr(entry.opened, "Path", rawFolder);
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
                return;
            // The program as the entry names it: its default value, or the folder and the key's name.
            std::string named = rawProgram.empty() ? Joined(namedFolder, k) : NamedPath(rawProgram);
            if (!rawProgram.empty() && !EqualNoCase(ExtensionOf(named), ".EXE"))
                named = Joined(StripTrailingBackslashes(named), k);
            if (IsMissing(entry.probe, x, named, PathKind::File))
                entry.scan.Record({k, x});
        }
        else
        {
            if (d.empty() && !x.empty())
                d.assign(1, ';');
            if (!PassesDriveTest(d) || ContainsText(d, ";"))
                return;
            if (IsMissing(entry.probe, d, namedFolder, PathKind::Folder))
                entry.scan.Record({k, d});
        }
    }, kOpenEntries);
}

void ScanHelpFiles()
{
    std::string raw;
    RunKeyScan(kRegHelp, [&](const RegEntry& entry) {
        const std::string& n = entry.name;
        ReadStr(entry.key, n.c_str(), raw);
        const std::string folder = StripTrailingBackslashes(NormalizeRegistryPath(raw));
        if (!PassesDriveTest(folder))
            return;
        const std::string path = Joined(folder, n);
        if (IsMissing(entry.probe, path, Joined(StripTrailingBackslashes(NamedPath(raw)), n), PathKind::File))
            entry.scan.Record({n, path});
    });
}

void ScanSharedDlls()
{
    RunKeyScan(kRegSharedDlls, [](const RegEntry& entry) {
        const std::string& p = entry.name;
        // The value's name is the path; its data, a use count, is not read.
        if (ExtensionOf(p).empty() || IsExcluded(p))
            return;
        if (PassesDriveTest(p) && IsMissing(entry.probe, p, p, PathKind::File))
            entry.scan.Record({std::string(FileNamePart(p)), p});
    });
}

void ScanFonts()
{
    std::string raw;
    RunKeyScan(kRegFonts, [&](const RegEntry& entry) {
        const std::string& n = entry.name;
        ReadStr(entry.key, n.c_str(), raw);
        const std::string data = NormalizeRegistryPath(raw);
        // An empty value names no file, and a value that holds a drive and path names its own file:
        // joining either to the fonts folder would report a font whose file is there. A value that
        // begins with a backslash names a network or native path (Wine registers its fonts as
        // \??\unix\...): it is no drive path that the link check could test, so it is passed over.
        if (data.empty() || data[0] == '\\')
            return;
        const std::string shown = Joined(FontsDir, data);
        const std::string tested = IsDrivePath(data) ? data : shown;
        const std::string namedData = NamedPath(raw);
        const std::string named = IsDrivePath(namedData) ? namedData : Joined(FontsDir, namedData);
        if (PassesDriveTest(tested) && IsMissing(entry.probe, tested, named, PathKind::File))
            entry.scan.Record({n, shown});
    });
}

void ScanSystemSounds()
{
    std::string current;
    std::string raw;
    // The stop test is made per event key, below each application key.
    RunKeyScan(
        kRegSounds,
        [&](const RegEntry& app) {
            const std::string& a = app.name;
            static_cast<void>(WalkKey(app.scan, app.probe, app.key, a.c_str(), RegEntries::Subkeys,
                                      [&](const RegEntry& event) {
                                          const std::string& e = event.name;
                                          current.assign(e).append("\\.current");
                                          ReadSubkeyStr(event.key, current, raw);
                                          const std::string p = NormalizeRegistryPath(raw);
                                          if (PassesDriveTest(p) &&
                                              IsMissing(event.probe, p, NamedPath(raw), PathKind::File))
                                              event.scan.Record({e, p, a});
                                      }));
        },
        kEntriesShowThemselves);
}

void ScanComServers()
{
    std::string className;
    std::string raw;
    // A class key without any subkey ends the scan without a count.
    RunKeyScan(
        kRegCom,
        [&](const RegEntry& entry) {
            if (!entry.opened || ReadText(entry.opened, "", className) != TextValue::Text || className.empty())
                return;
            if (!ReadSubkeyStr(entry.opened, "InProcServer32", raw) || raw.empty())
                return;
            std::string p = NormalizeRegistryPath(raw);
            ExtractCommandPath(p);
            if (IsExcluded(p))
                return;
            if (!p.empty() && PassesDriveTest(p) && IsMissing(entry.probe, p, NamedPath(raw), PathKind::File))
                entry.scan.Record({className, entry.name, p});
        },
        kSkipEmptyNames | kEndWithoutCountWhenEmpty | kOpenEntries);
}

void ScanTypeLibraries()
{
    NameList versions;
    std::string win32;
    std::string name;
    std::string raw;
    RunKeyScan(
        kRegActiveX,
        [&](const RegEntry& entry) {
            if (!entry.opened || !versions.ReadSubkeys(entry.opened))
                return;
            // Versions in the registry's own order.
            for (size_t j = 0; j < versions.Count(); ++j)
            {
                const std::string v(versions.Name(j));
                for (char digit = '0'; digit <= '9'; ++digit)
                {
                    win32.assign(v).append("\\").append(1, digit).append("\\win32");
                    if (!ReadSubkeyStr(entry.opened, win32, raw))
                        continue;
                    ReadSubkeyStr(entry.opened, v, name);
                    std::string p = NormalizeRegistryPath(raw);
                    ExtractCommandPath(p);
                    // A resource number behind the file (X.DLL\2, X.DLL\12) names no file.
                    if ((p.size() >= 2 && EndsWithChar(std::string_view(p).substr(0, p.size() - 1), '\\')) ||
                        EndsInResourceNumber(p))
                        p.clear();
                    if (!PassesDriveTest(p) || IsExcluded(p))
                        continue;
                    if (IsMissing(entry.probe, p, NamedPath(raw), PathKind::File))
                        entry.scan.Record({name, entry.name, p, v});
                }
            }
        },
        kEndWithoutCountWhenEmpty | kOpenEntries);
}

void ScanUninstallEntries()
{
    std::string raw;
    std::string displayName;
    RunKeyScan(kRegUninstall, [&](const RegEntry& entry) {
        if (!entry.opened || ReadText(entry.opened, "UninstallString", raw) == TextValue::OtherKind ||
            ReadText(entry.opened, "DisplayName", displayName) == TextValue::OtherKind)
            return;
        std::string p = CutAfterExtension(NormalizeRegistryPath(raw), true);
        ExtractCommandPath(p);
        if (PassesDriveTest(p) && IsMissingAfterCut(entry.probe, p, NamedPath(raw)))
            entry.scan.Record({displayName, p, entry.name});
    }, kOpenEntries);
}

void ScanAutostartEntries()
{
    std::string raw;
    RunKeyScan(kRegAutostart, [&](const RegEntry& entry) {
        const std::string& n = entry.name;
        ReadStr(entry.key, n.c_str(), raw);
        // The exclusion list names whole commands here, arguments included.
        const std::string command = NormalizeRegistryPath(raw);
        if (IsExcluded(command))
            return;
        std::string p = CutAfterExtension(command, true);
        ExtractCommandPath(p);
        if (PassesDriveTest(p) && IsMissingAfterCut(entry.probe, p, NamedPath(raw)))
            entry.scan.Record({n, p});
    });
}
