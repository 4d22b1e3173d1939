#include "engines/registry_scanners.h"

#include <vector>

#include "engines/registry_scan_frame.h"
#include "engines/registry_scanners_common.h"
#include "foundation/path_helpers.h"
#include "foundation/registry_key.h"
#include "foundation/text_helpers.h"
#include "toolkit/application.h"

using namespace regscan;

namespace
{

// Extensions whose programs are the system's own kinds of file, not registered programs.
const char* const kDroppedExtensions[] = {".SYS", ".DLL", ".EXE", ".COM", ".BAT", ".VXD", ".386",
                                          ".PIF", ".LNK", ".DRV", ".SCR", ".FON", ".CUR", ".ANI",
                                          ".GRP", ".ICO", ".INF", ".CMD", ".CPL", ".HLP", ".SHS"};

const char* const kIconKinds[] = {"DefaultIcon", "ToolboxBitmap32"};

void Pump()
{
    tk::Application::Instance().ProcessMessages();
}

bool IsDroppedExtension(std::string_view name)
{
    const std::string_view head = name.substr(0, 4);
    for (const char* dropped : kDroppedExtensions)
    {
        if (EqualNoCase(head, dropped))
            return true;
    }
    return false;
}

struct FileTypeRow
{
    size_t extension; // index into the root key names
    size_t type;      // index into the type names
    std::string command;
};

void IconPass(RegistryScan& scan, PathProbe& probe, const std::string& prefix)
{
    RegKey prefixKey;
    HKEY base = HKEY_CLASSES_ROOT;
    if (!prefix.empty())
    {
        if (prefixKey.Open(HKEY_CLASSES_ROOT, prefix, KEY_READ) != ERROR_SUCCESS)
            return;
        base = prefixKey.Get();
    }
    NameList names;
    if (!names.ReadSubkeys(base))
        return;
    names.SortNoCase();
    std::string k;
    std::string iconKey;
    std::string raw;
    for (size_t i = 0; i < names.Count(); ++i)
    {
        if (names.Name(i).empty())
            continue;
        k.assign(names.Name(i));
        if (scan.StopAfterShowing(k))
            return;
        for (const char* kind : kIconKinds)
        {
            iconKey.assign(k).append("\\").append(kind);
            if (!ReadSubkeyStr(base, iconKey, raw) || raw.empty())
                continue;
            const std::string p = ExtractIconFilePath(NormalizeRegistryPath(raw));
            if (!PassesDriveTest(p) || !IsMissing(probe, p, NamedPath(raw), PathKind::File))
                continue;
            scan.Record({kind, prefix.empty() ? iconKey : prefix + "\\" + iconKey, p});
        }
    }
}

} // namespace

void ScanFileTypes()
{
    RegistryScan scan(kRegFileTypes);
    if (!scan.Begin(true))
        return;
    PathProbe probe;

    // Phase 1: the extensions among the root keys, less those that name a class or a system kind.
    NameList roots;
    if (roots.ReadSubkeys(HKEY_CLASSES_ROOT))
        roots.SortNoCase();
    NameList types;
    std::vector<FileTypeRow> rows;
    std::string name;
    std::string type;
    for (size_t i = 0; i < roots.Count(); ++i)
    {
        name.assign(roots.Name(i));
        if (scan.StopAfterShowing(name))
            return;
        if (name.empty() || name[0] != '.')
            continue;
        ReadSubkeyStr(HKEY_CLASSES_ROOT, name, type);
        if (StartsWithNoCase(type, "CLSID") || IsDroppedExtension(name))
            continue;
        types.Add(type.data(), type.size());
        rows.push_back({i, types.Count() - 1, std::string()});
    }

    // Phase 2: the command of each extension's verb. An extension without a type name keeps its verb
    // and command in its own key.
    std::string key;
    std::string verb;
    size_t kept = 0;
    for (size_t index = 0; index < rows.size(); ++index)
    {
        FileTypeRow& row = rows[index];
        Pump();
        const std::string_view type = types.Name(row.type);
        const std::string_view owner = type.empty() ? roots.Name(row.extension) : type;
        key.assign(owner).append("\\shell");
        ReadSubkeyStr(HKEY_CLASSES_ROOT, key, verb);
        if (verb.empty())
            verb = "open";
        key.append("\\").append(verb).append("\\command");
        ReadSubkeyStr(HKEY_CLASSES_ROOT, key, row.command);
        if (row.command.empty())
            continue;
        if (kept != index)
            rows[kept] = std::move(row);
        ++kept;
    }
    rows.resize(kept);

    // Phase 3: the program each command starts.
    for (const FileTypeRow& row : rows)
    {
        std::string program;
        program.reserve(row.command.size());
        for (char c : row.command)
        {
            if (c != '"')
                program += c;
        }
        Pump();
        program = UpperCase(program);
        if (!ContainsText(program, ".EXE"))
            continue;
        Pump();
        program = CutAfterExtension(program, false);
        if (IsExcluded(program) || !IsDrivePath(program))
            continue;
        Pump();
        if (IsOnLinkCheckDrive(program) && IsMissingAfterCut(probe, program, NamedPath(row.command)))
        {
            scan.Record(
                {std::string(types.Name(row.type)), std::string(roots.Name(row.extension)), program});
        }
    }
    scan.Complete();
    Pump();
}

std::string ExtractIconFilePath(const std::string& text)
{
    static const char* const kMarkers[] = {".EXE,", ".DLL,", ".OCX,"};
    std::string path = UpperCase(text);
    bool marked = false;
    for (const char* marker : kMarkers)
    {
        const size_t p = path.find(marker);
        if (p == std::string::npos)
            continue;
        // The extension stays, the comma and the icon number go.
        path.resize(p + 4);
        marked = true;
    }
    return marked ? path : std::string();
}

void ScanIconKeys(const std::string& prefix)
{
    RegistryScan scan(kRegIcons);
    PathProbe probe;
    IconPass(scan, probe, prefix);
}

void ScanIcons()
{
    RegistryScan scan(kRegIcons);
    if (!scan.Begin())
        return;
    PathProbe probe;
    IconPass(scan, probe, std::string());
    IconPass(scan, probe, "CLSID");
    scan.Complete();
}
