#include "engines/registry_scanners.h"

#include <vector>

#include "engines/registry_scan_frame.h"
#include "engines/registry_scan_walk.h"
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
    std::string extension;
    std::string type;
    std::string command;
};

// One pass of the icon scan over the subkeys of a key of HKCR; a stop ends the pass.
void IconPass(RegistryScan& scan, PathProbe& probe, const RegWalkedKey& walked)
{
    const std::string prefix = walked.path;
    std::string iconKey;
    std::string raw;
    static_cast<void>(WalkKey(
        scan, probe, walked.root, walked.path, RegEntries::Subkeys,
        [&](const RegEntry& entry) {
            for (const char* kind : kIconKinds)
            {
                iconKey.assign(entry.name).append("\\").append(kind);
                if (!ReadSubkeyStr(entry.key, iconKey, raw) || raw.empty())
                    continue;
                const std::string p = ExtractIconFilePath(NormalizeRegistryPath(raw));
                if (!PassesDriveTest(p) || !IsMissing(entry.probe, p, NamedPath(raw), PathKind::File))
                    continue;
                entry.scan.Record({kind, prefix.empty() ? iconKey : prefix + "\\" + iconKey, p});
            }
        },
        kSkipEmptyNames));
}

} // namespace

void ScanFileTypes()
{
    RegistryScan scan(kRegFileTypes);
    if (!scan.Begin(true))
        return;
    PathProbe probe;
    const RegWalkedKey& roots = RegCategoryInfoOf(kRegFileTypes).walked[0];

    // Phase 1: the extensions among the root keys, less those that name a class or a system kind.
    std::vector<FileTypeRow> rows;
    std::string type;
    const bool walked = WalkKey(scan, probe, roots.root, roots.path, RegEntries::Subkeys, [&](const RegEntry& entry) {
        const std::string& name = entry.name;
        if (name.empty() || name[0] != '.')
            return;
        ReadSubkeyStr(entry.key, name, type);
        if (StartsWithNoCase(type, "CLSID") || IsDroppedExtension(name))
            return;
        rows.push_back({name, type, std::string()});
    });
    if (!walked)
        return;

    // Phase 2: the command of each extension's verb. An extension without a type name keeps its verb
    // and command in its own key.
    std::string key;
    std::string verb;
    size_t kept = 0;
    for (size_t index = 0; index < rows.size(); ++index)
    {
        FileTypeRow& row = rows[index];
        Pump();
        const std::string& owner = row.type.empty() ? row.extension : row.type;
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
            scan.Record({row.type, row.extension, program});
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
    IconPass(scan, probe, RegWalkedKey{HKEY_CLASSES_ROOT, prefix.c_str()});
}

void ScanIcons()
{
    RegistryScan scan(kRegIcons);
    if (!scan.Begin())
        return;
    PathProbe probe;
    // Completed after a stop too: the second pass then ends at its first entry.
    for (const RegWalkedKey& walked : RegCategoryInfoOf(kRegIcons).walked)
    {
        if (walked.root)
            IconPass(scan, probe, walked);
    }
    scan.Complete();
}
