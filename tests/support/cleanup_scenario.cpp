/*
 * Builds the clean-up scenario. Registry entries point into the missing D:\GONE, healthy entries
 * point into D:\KEEP, and files are written to the scratch folder that D: shows. Seed writes all
 * of these through the registry fixture and the folder. Orphans and Controls list what a run is
 * expected to remove or empty and what it must leave. RegistryNotAsAfterDeletion compares the
 * registry against that list. Seed refuses to run unless D: is mapped, since the shortcuts are
 * made under D:.
 */
#include "tests/support/cleanup_scenario.h"

#include <cstdlib>

#include "foundation/program_scope.h"
#include "tests/support/shortcut.h"

namespace
{

const char* const kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KlarboGone";
const char* const kRun = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
const char* const kSound = "AppEvents\\Schemes\\Apps\\KlarboApp\\KlarboBeep\\.current";
const char* const kClassId = "{6A1E3C52-7B0D-4F55-9C1A-4B1E0D2C9F01}";
const char* const kLibraryId = "{6A1E3C52-7B0D-4F55-9C1A-4B1E0D2C9F02}";

std::string Bytes(size_t size, char fill = 'k')
{
    return std::string(size, fill);
}

} // namespace

// The members are built in their declared order, so the scratch folder exists before the drive is
// mapped to its path.
CleanupScenario::CleanupScenario() : _folder("C:"), _drive('D', _folder.Path()) {}

// Seed and UninstallOrphan pick entries by position (3, 4, 6, 8), so reordering this list changes
// what they write and check.
const std::vector<CleanupScenario::RegSeed>& CleanupScenario::Orphans()
{
    static const std::vector<RegSeed> seeds = {
        {HKEY_CLASSES_ROOT, ".kbt", "", false},
        {HKEY_CLASSES_ROOT, std::string("CLSID\\") + kClassId, "", false},
        {HKEY_CLASSES_ROOT, std::string("TypeLib\\") + kLibraryId, "", false},
        {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", "D:\\GONE\\KBSHARED.DLL",
         false},
        {HKEY_LOCAL_MACHINE, kUninstall, "", false},
        {HKEY_LOCAL_MACHINE, kRun, "KlarboRun", false},
        {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts", "Klarbo Font (TrueType)", false},
        {HKEY_CURRENT_USER, kSound, "", true},
        {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\Help", "KBHELP.HLP", false},
        {HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "KBAPP.EXE", "", false},
        {HKEY_CLASSES_ROOT, "KlarboIconFile\\DefaultIcon", "", true},
    };
    return seeds;
}

const CleanupScenario::RegSeed& CleanupScenario::UninstallOrphan()
{
    // Position 4 is the uninstall key; RegistryNotAsAfterDeletion recognises it by address, which
    // works because both refer to the same static vector.
    return Orphans()[4];
}

const std::vector<CleanupScenario::RegSeed>& CleanupScenario::Controls()
{
    static const std::vector<RegSeed> seeds = {
        {HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "KBKEEP.EXE", "", false},
        {HKEY_LOCAL_MACHINE, kRun, "KlarboKeep", false},
    };
    return seeds;
}

bool CleanupScenario::Seed()
{
    if (!Ready())
        return false;
    const HKEY cr = HKEY_CLASSES_ROOT;
    const HKEY lm = HKEY_LOCAL_MACHINE;
    _reg.Sz(cr, ".kbt", "", "KlarboKbtFile");
    _reg.Sz(cr, "KlarboKbtFile\\shell\\open\\command", "", "D:\\GONE\\KBVIEW.EXE %1");
    _reg.Sz(cr, std::string("CLSID\\") + kClassId, "", "Klarbo Component");
    _reg.Sz(cr, std::string("CLSID\\") + kClassId + "\\InprocServer32", "", "D:\\GONE\\KBCOM.DLL");
    _reg.Sz(cr, std::string("TypeLib\\") + kLibraryId + "\\1.0", "", "Klarbo Library");
    _reg.Sz(cr, std::string("TypeLib\\") + kLibraryId + "\\1.0\\0\\win32", "", "D:\\GONE\\KBLIB.TLB");
    // Key and value names are taken from Orphans so that what is written matches what is checked
    // later.
    _reg.Dword(lm, Orphans()[3].key, Orphans()[3].value, 1);
    _reg.Sz(lm, kUninstall, "DisplayName", "Klarbo Gone");
    _reg.Sz(lm, kUninstall, "UninstallString", "D:\\GONE\\UNINST.EXE /remove");
    _reg.Sz(lm, kRun, "KlarboRun", "D:\\GONE\\KBRUN.EXE -start");
    _reg.Sz(lm, Orphans()[6].key, Orphans()[6].value, "D:\\GONE\\KBFONT.TTF");
    _reg.Sz(HKEY_CURRENT_USER, kSound, "", "D:\\GONE\\KBBEEP.WAV");
    // The help entry uses the file name as the value name and the folder as its data, matching the
    // value that Orphans lists at position 8.
    _reg.Sz(lm, Orphans()[8].key, "KBHELP.HLP", "D:\\GONE\\");
    _reg.Sz(lm, std::string(kAppPaths) + "KBAPP.EXE", "", "D:\\GONE\\KBAPP.EXE");
    _reg.Sz(cr, "KlarboIconFile\\DefaultIcon", "", "D:\\GONE\\KBICON.DLL,0");
    _reg.Sz(lm, std::string(kAppPaths) + "KBKEEP.EXE", "", "D:\\KEEP\\KBKEEP.EXE");
    _reg.Sz(lm, kRun, "KlarboKeep", "\"D:\\KEEP\\KBKEEP.EXE\" /bg");

    const ScratchFolder& d = _folder;
    d.File("HELP.GID", std::string("\x3F\x5F\x03\x00\x01\x02\x03\x04", 8));
    d.File("FOUND.000\\FILE0000.CHK", Bytes(1000));
    d.File("~SETUP1.TMP", Bytes(2048));
    d.File("INST.$$$", Bytes(1024));
    d.File("REPORT.~DO", Bytes(1048576));
    d.File("SCRATCH.TMP", Bytes(2063072));
    d.File("~MSTEMP\\A.DAT", Bytes(10000));
    d.File("~MSTEMP\\SUB\\B.DAT", Bytes(20000));
    // OLD.BAK, KEEP\KBKEEP.EXE and the KBKEEP shortcut are the files that ControlFiles expects to
    // stay.
    d.File("OLD.BAK", "kept");
    d.File("KEEP\\KBKEEP.EXE", "MZ");
    // The shortcut helper needs COM; the KBGONE shortcut points at a missing target, while the
    // KBKEEP shortcut points at the file written just above.
    ComScope com;
    return MakeShortcut("D:\\KBGONE.LNK", "D:\\GONE\\KBTARGET.EXE") &&
           MakeShortcut("D:\\KBKEEP.LNK", "D:\\KEEP\\KBKEEP.EXE");
}

void CleanupScenario::SetOptions()
{
    const std::string options = kOptionsKey;
    // Removing the key first drops any option left from an earlier run, so only these four values
    // are set, each to 1.
    RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, options);
    for (const char* name : {"DRIVE_D", "CHECKDRIVE_D", "MENU", "ENDE"})
        _reg.Dword(HKEY_LOCAL_MACHINE, options, name, 1);
}

std::vector<std::string> CleanupScenario::UselessFiles() const
{
    return {"D:\\KBGONE.LNK", "D:\\HELP.GID",   "D:\\FOUND.000\\FILE0000.CHK", "D:\\~SETUP1.TMP",
            "D:\\INST.$$$",   TildeBackup(),    "D:\\SCRATCH.TMP"};
}

std::vector<std::string> CleanupScenario::TempFolderFiles()
{
    return {"D:\\~MSTEMP\\A.DAT", "D:\\~MSTEMP\\SUB\\B.DAT"};
}

std::vector<std::string> CleanupScenario::ControlFiles()
{
    return {"D:\\OLD.BAK", "D:\\KEEP\\KBKEEP.EXE", "D:\\KBKEEP.LNK"};
}

// An empty value name on a seed that is not emptied means the key itself; otherwise the named
// value is checked. For example, ".kbt" checks the key, while the sound seed checks its default
// value.
bool SeedPresent(const CleanupScenario::RegSeed& seed)
{
    if (seed.value.empty() && !seed.emptied)
        return RegistryFixture::KeyExists(seed.root, seed.key);
    return RegistryFixture::ValueExists(seed.root, seed.key, seed.value);
}

// Raw string data carries its terminator, so trailing NULs are stripped: "abc\0" gives "abc", and
// an emptied value "\0" gives "". A value that cannot be read also gives "".
std::string SeedText(const CleanupScenario::RegSeed& seed)
{
    DWORD type = 0;
    std::string bytes;
    if (!RegistryFixture::ReadRaw(seed.root, seed.key, seed.value, type, bytes))
        return std::string();
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();
    return bytes;
}

// The uninstall orphan must remain, emptied seeds must read as empty text, every other orphan must
// be gone, and every control must remain; each mismatch is reported as key and value.
std::vector<std::string> RegistryNotAsAfterDeletion()
{
    std::vector<std::string> wrong;
    for (const auto& seed : CleanupScenario::Orphans())
    {
        const bool kept = &seed == &CleanupScenario::UninstallOrphan();
        const bool right = kept ? SeedPresent(seed) : seed.emptied ? SeedText(seed).empty() : !SeedPresent(seed);
        if (!right)
            wrong.push_back(seed.key + " " + seed.value);
    }
    for (const auto& seed : CleanupScenario::Controls())
    {
        if (!SeedPresent(seed))
            wrong.push_back(seed.key + " " + seed.value);
    }
    return wrong;
}
