#include "engines/registry_deletion.h"

#include "engines/registry_backup.h"
#include "engines/registry_scan_frame.h"
#include "foundation/registry_helpers.h"
#include "foundation/registry_key.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "toolkit/application.h"
#include "toolkit/list_view.h"

std::function<void()> RegDeleteProgressStep;

namespace
{

const char* const kProductKey = "Software\\ZELMAR\\Klarbo-ORVAN";
const char* const kSharedDllsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLS";
const char* const kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const char* const kRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const kFontsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts";
const char* const kSoundsKey = "AppEvents\\Schemes\\Apps\\";
const char* const kHelpKey = "SOFTWARE\\Microsoft\\Windows\\Help";
const char* const kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
const char* const kClassesRoot = "HKEY_CLASSES_ROOT\\";
const char* const kLocalMachine = "HKEY_LOCAL_MACHINE\\";
const char* const kCurrentUser = "HKEY_CURRENT_USER\\";

struct NamedRoot
{
    const char* name;
    HKEY root;
};

const NamedRoot kRoots[] = {
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},   {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE}, {"HKEY_USERS", HKEY_USERS},
    {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
};

const NamedRoot* RootNamed(const std::string& name)
{
    for (const NamedRoot& r : kRoots)
    {
        if (EqualNoCase(name, r.name))
            return &r;
    }
    return nullptr;
}

// Per run: the whole key that holds a category's values is backed up once, before its first value goes.
// A key that the ANSI code page cannot carry whole has its values backed up one by one instead.
struct RunState
{
    bool keyBackedUp[kRegCategoryCount] = {};
    bool valueByValue[kRegCategoryCount] = {};
    // Per row with two keys: set once the row's own key went, before the second key's backup can fail.
    bool entryChanged = false;
};

// The saver lets its window work here and ends the run at a stop; Klarbo runs through, only keeping its
// busy wizard painted.
bool StopAfterPump()
{
    if (!UnattendedMode)
    {
        tk::Application::Instance().PumpWhileBusy();
        return false;
    }
    tk::Application::Instance().ProcessMessages();
    return StopRequested != 0;
}

// After a stop the saver's backup has its dated name already: a further export in the same row would
// start a new 1.reg that nothing renames.
bool StopPending()
{
    return UnattendedMode && StopRequested;
}

void CreateFolderPath(const std::string& path)
{
    std::string folder = path;
    while (folder.size() > 1 && EndsWithChar(folder, '\\'))
        folder.pop_back();
    size_t start = 0;
    if (folder.rfind("\\\\", 0) == 0)
    {
        // \\server\share exists or not; only what lies below it can be created.
        const size_t server = FindChar(folder, '\\', 2);
        start = server == std::string::npos ? std::string::npos : FindChar(folder, '\\', server + 1);
        if (start == std::string::npos)
            return;
    }
    else if (folder.size() >= 2 && folder[1] == ':')
        start = 2;
    for (size_t i = start + 1; i <= folder.size(); ++i)
    {
        if (i == folder.size() || folder[i] == '\\')
            CreateDirectoryA(folder.substr(0, i).c_str(), nullptr);
        // The second byte of a character is no separator (ソ is 0x83 0x5C).
        else if (IsLeadByte(folder[i]))
            ++i;
    }
}

bool KeyPresent(HKEY root, const std::string& key)
{
    RegKey k;
    return k.Open(root, key, KEY_READ) == ERROR_SUCCESS;
}

bool KeyHasNoSubkeys(HKEY root, const std::string& key)
{
    RegKey k;
    if (k.Open(root, key, KEY_READ) != ERROR_SUCCESS)
        return false;
    DWORD subkeys = 0;
    return RegQueryInfoKeyA(k.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           subkeys == 0;
}

// Some extension key of HKEY_CLASSES_ROOT names this file type (compared without regard to case). A
// root that cannot be listed, or an extension key that cannot be opened or read, counts as naming it, so
// the type stays. A key whose name holds a letter the code page lacks is listed with "?" and no open by
// that name finds it: what it names is unknown.
bool SomeExtensionNames(const std::string& type)
{
    RegKey classes;
    if (classes.Open(HKEY_CLASSES_ROOT, "", KEY_READ) != ERROR_SUCCESS)
        return true;
    std::string name;
    for (DWORD i = 0; classes.EnumKey(i, name); ++i)
    {
        if (name.empty() || name[0] != '.')
            continue;
        RegKey extension;
        if (extension.Open(classes.Get(), name, KEY_QUERY_VALUE) != ERROR_SUCCESS)
            return true;
        const LONG read = RegQueryValueExA(extension.Get(), "", nullptr, nullptr, nullptr, nullptr);
        if (read != ERROR_SUCCESS && read != ERROR_FILE_NOT_FOUND)
            return true;
        if (EqualNoCase(extension.ReadText(""), type))
            return true;
    }
    return false;
}

// What a handler did with its entry.
enum class Outcome
{
    Changed,
    // Not backed up, or nothing to change: nothing was touched.
    Unchanged,
    // Backed up, but the system kept the key or value as it was.
    Refused
};

Outcome ChangedWhen(bool done)
{
    return done ? Outcome::Changed : Outcome::Refused;
}

Outcome DeleteBackedUpKey(HKEY root, const std::string& rootPrefix, const std::string& key)
{
    if (!ExportRegistryKey(rootPrefix + key))
        return Outcome::Unchanged;
    return ChangedWhen(RegDeleteKeyChecked(root, key));
}

// Only the default value changes: when another name or text of the key keeps the whole key from the
// backup, that one value is backed up as it is.
Outcome EmptyBackedUpDefault(HKEY root, const std::string& rootPrefix, const std::string& key)
{
    const KeyExport exported = TryExportRegistryKey(rootPrefix + key);
    if (exported != KeyExport::Done &&
        (exported != KeyExport::BeyondCodePage || StopPending() ||
         !ExportRegistryValueExactly(RootKeyName(root), root, key, "")))
        return Outcome::Unchanged;
    return ChangedWhen(RegWriteStrKeepType(root, key, "", ""));
}

// The values of one key: the key is backed up once per run, and again at the next row while that fails.
// A key holding a name or text beyond the code page is not tried again: from then on each value is backed
// up by itself before it goes, so that one such entry does not keep its neighbours for good.
Outcome DeleteValueOfKey(RunState& run, int category, const std::string& key, const std::string& value)
{
    if (value.empty())
        return Outcome::Unchanged;
    if (!run.keyBackedUp[category] && !run.valueByValue[category])
    {
        const KeyExport exported = TryExportRegistryKey(kLocalMachine + key);
        run.keyBackedUp[category] = exported == KeyExport::Done;
        run.valueByValue[category] = exported == KeyExport::BeyondCodePage;
        if (run.valueByValue[category] && StopPending())
            return Outcome::Unchanged;
    }
    if (!run.keyBackedUp[category] &&
        (!run.valueByValue[category] ||
         !ExportRegistryValueExactly(RootKeyName(HKEY_LOCAL_MACHINE), HKEY_LOCAL_MACHINE, key, value)))
        return Outcome::Unchanged;
    return ChangedWhen(RegDeleteValueChecked(HKEY_LOCAL_MACHINE, key, value));
}

bool KeyGone(HKEY root, const std::string& key);

// The extension's key, then its type's key, which other extensions may still use.
// The entry counts as changed when its extension's key went. An extension's key gone since the search
// (another program removed it) is no failure: the entry is then done once its type's key is handled,
// and stays as the type's key does (its backup failed, or the system kept it).
Outcome DeleteFileType(RunState& run, const std::string& extension, const std::string& type)
{
    const bool extensionGone = KeyGone(HKEY_CLASSES_ROOT, extension);
    const Outcome outcome = extension.empty() || extensionGone
                                ? Outcome::Unchanged
                                : DeleteBackedUpKey(HKEY_CLASSES_ROOT, kClassesRoot, extension);
    const bool changed = outcome == Outcome::Changed;
    run.entryChanged = changed;
    if (!changed && !extensionGone)
        return outcome;
    if (StopPending())
        return outcome;
    if (type.empty() || FindChar(type, '\\') != std::string::npos || !KeyPresent(HKEY_CLASSES_ROOT, type) ||
        SomeExtensionNames(type))
        return Outcome::Changed;
    const Outcome typeOutcome = DeleteBackedUpKey(HKEY_CLASSES_ROOT, kClassesRoot, type);
    return changed ? Outcome::Changed : typeOutcome;
}

// A row stands for one version of a type library; the library goes with its last version.
// A library key left without versions is found by no search: its own failure leaves the entry changed.
Outcome DeleteTypeLibraryVersion(RunState& run, const std::string& library, const std::string& version)
{
    if (library.empty() || version.empty())
        return Outcome::Unchanged;
    const std::string libraryKey = "TypeLib\\" + library;
    const Outcome outcome = DeleteBackedUpKey(HKEY_CLASSES_ROOT, kClassesRoot, libraryKey + "\\" + version);
    if (outcome != Outcome::Changed)
        return outcome;
    run.entryChanged = true;
    if (StopPending() || !KeyHasNoSubkeys(HKEY_CLASSES_ROOT, libraryKey))
        return Outcome::Changed;
    (void)DeleteBackedUpKey(HKEY_CLASSES_ROOT, kClassesRoot, libraryKey);
    return Outcome::Changed;
}

Outcome EmptyOtherEntry(const std::string& valueName, const std::string& keyPath)
{
    const size_t slash = FindChar(keyPath, '\\');
    if (slash == std::string::npos)
        return Outcome::Unchanged;
    const std::string rootName = keyPath.substr(0, slash);
    const std::string subkey = keyPath.substr(slash + 1);
    if (subkey.empty())
        return Outcome::Unchanged;
    const NamedRoot* root = RootNamed(rootName);
    if (!root)
        return Outcome::Unchanged;
    const std::string value = valueName == "(Standard)" ? std::string() : valueName;
    if (!ExportRegistryValue(root->name, root->root, subkey, value))
        return Outcome::Unchanged;
    return ChangedWhen(RegWriteStrKeepType(root->root, subkey, value, ""));
}

// Only "not found" says that something is gone: a key that cannot be opened for another reason is there.
bool KeyGone(HKEY root, const std::string& key)
{
    return !key.empty() && RegKeyGone(root, key);
}

bool ValueGone(HKEY root, const std::string& key, const std::string& value)
{
    return !key.empty() && RegValueGone(root, key, value);
}

bool OtherEntryGone(const std::string& valueName, const std::string& keyPath)
{
    const size_t slash = FindChar(keyPath, '\\');
    const NamedRoot* root = slash == std::string::npos ? nullptr : RootNamed(keyPath.substr(0, slash));
    return root && ValueGone(root->root, keyPath.substr(slash + 1), valueName == "(Standard)" ? "" : valueName);
}

// True when every key and value the entry stands for is gone already (another program removed them since
// the search): there is nothing to back up or change, and the entry is done. An entry only partly gone is
// handled as any other.
bool EntryGone(int category, const ScanResultSet& set, int row)
{
    const auto text = [&](int list) -> const std::string& { return set.Cell(list, row); };
    switch (category)
    {
    case kRegFileTypes:
        return KeyGone(HKEY_CLASSES_ROOT, text(1)) &&
               (text(0).empty() || text(0).find('\\') != std::string::npos || KeyGone(HKEY_CLASSES_ROOT, text(0)));
    case kRegCom:
        return !text(1).empty() && KeyGone(HKEY_CLASSES_ROOT, "CLSID\\" + text(1));
    case kRegActiveX:
        return !text(1).empty() && !text(3).empty() &&
               KeyGone(HKEY_CLASSES_ROOT, "TypeLib\\" + text(1) + "\\" + text(3));
    case kRegSharedDlls:
        return !text(1).empty() && ValueGone(HKEY_LOCAL_MACHINE, kSharedDllsKey, text(1));
    case kRegUninstall:
        return !text(2).empty() && KeyGone(HKEY_LOCAL_MACHINE, kUninstallKey + text(2));
    case kRegAutostart:
        return !text(0).empty() && ValueGone(HKEY_LOCAL_MACHINE, kRunKey, text(0));
    case kRegFonts:
        return !text(0).empty() && ValueGone(HKEY_LOCAL_MACHINE, kFontsKey, text(0));
    case kRegSounds:
        return !text(2).empty() && !text(0).empty() &&
               ValueGone(HKEY_CURRENT_USER, kSoundsKey + text(2) + "\\" + text(0) + "\\.current", "");
    case kRegHelp:
        return !text(0).empty() && ValueGone(HKEY_LOCAL_MACHINE, kHelpKey, text(0));
    case kRegAppPaths:
        return !text(0).empty() && KeyGone(HKEY_LOCAL_MACHINE, kAppPathsKey + text(0));
    case kRegIcons:
        return ValueGone(HKEY_CLASSES_ROOT, text(1), "");
    case kRegOthers:
        return OtherEntryGone(text(0), text(1));
    default:
        return false;
    }
}

Outcome HandleRow(RunState& run, int category, const ScanResultSet& set, int row)
{
    const auto text = [&](int list) -> const std::string& { return set.Cell(list, row); };
    switch (category)
    {
    case kRegFileTypes:
        return DeleteFileType(run, text(1), text(0));
    case kRegCom:
        return text(1).empty() ? Outcome::Unchanged
                               : DeleteBackedUpKey(HKEY_CLASSES_ROOT, kClassesRoot, "CLSID\\" + text(1));
    case kRegActiveX:
        return DeleteTypeLibraryVersion(run, text(1), text(3));
    case kRegSharedDlls:
        return DeleteValueOfKey(run, category, kSharedDllsKey, text(1));
    case kRegUninstall:
        return text(2).empty() ? Outcome::Unchanged
                               : DeleteBackedUpKey(HKEY_LOCAL_MACHINE, kLocalMachine, kUninstallKey + text(2));
    case kRegAutostart:
        return DeleteValueOfKey(run, category, kRunKey, text(0));
    case kRegFonts:
        return DeleteValueOfKey(run, category, kFontsKey, text(0));
    case kRegSounds:
        return text(2).empty() || text(0).empty()
                   ? Outcome::Unchanged
                   : EmptyBackedUpDefault(HKEY_CURRENT_USER, kCurrentUser,
                                          kSoundsKey + text(2) + "\\" + text(0) + "\\.current");
    case kRegHelp:
        return DeleteValueOfKey(run, category, kHelpKey, text(0));
    case kRegAppPaths:
        return text(0).empty() ? Outcome::Unchanged
                               : DeleteBackedUpKey(HKEY_LOCAL_MACHINE, kLocalMachine, kAppPathsKey + text(0));
    case kRegIcons:
        return text(1).empty() ? Outcome::Unchanged : EmptyBackedUpDefault(HKEY_CLASSES_ROOT, kClassesRoot, text(1));
    case kRegOthers:
        return EmptyOtherEntry(text(0), text(1));
    default:
        return Outcome::Unchanged;
    }
}

RegDeletionOutcome RunDeletion(std::vector<RegFinding>* changed)
{
    BackupDir = RegReadStr(HKEY_LOCAL_MACHINE, kProductKey, "Path");
    if (BackupDir.empty())
        BackupDir = (UnattendedMode ? MainProgramDir : ProgramDir) + "\\BACKUP";
    CreateFolderPath(BackupDir);
    // A 1.reg of an earlier run is kept under a dated name; should that fail, this run appends to it.
    SetAsideLeftoverBackup();

    RunState run;
    RegDeletionOutcome outcome;
    const int items = RegCategoryView ? RegCategoryView->ItemCount() : 0;
    for (int item = 0; item < items; ++item)
    {
        if (StopAfterPump())
            return outcome;
        const int category = RegCategoryView->Item(item).ImageIndex();
        if (category < 0 || category >= kRegCategoryCount)
            continue;
        const ScanResultSet& set = *RegCategoryInfoOf(category).result;
        const int rows = set.RowCount();
        for (int row = 0; row < rows; ++row)
        {
            if (static_cast<size_t>(row) >= set.Marks().size() || set.Marks()[static_cast<size_t>(row)] != 1)
                continue;
            if (RegDeleteProgressStep)
                RegDeleteProgressStep();
            if (StopAfterPump())
                return outcome;
            run.entryChanged = false;
            if (EntryGone(category, set, row))
            {
                if (changed)
                    changed->push_back({category, row});
                continue;
            }
            try
            {
                switch (HandleRow(run, category, set, row))
                {
                case Outcome::Changed:
                    if (changed)
                        changed->push_back({category, row});
                    break;
                case Outcome::Unchanged:
                    ++outcome.unchanged;
                    break;
                case Outcome::Refused:
                    ++outcome.refused;
                    break;
                }
            }
            catch (const BackupFileError&)
            {
                if (run.entryChanged && changed)
                    changed->push_back({category, row});
                throw;
            }
        }
    }
    if (!StopPending())
        RenameRegistryBackup();
    if (RegCategoryView)
        RegCategoryView->Clear();
    return outcome;
}

} // namespace

RegDeletionOutcome DeleteMarkedRegistryEntries(std::vector<RegFinding>* changed)
{
    if (!UnattendedMode)
        return RunDeletion(changed);
    try
    {
        return RunDeletion(changed);
    }
    catch (const BackupFileError&)
    {
        // Unattended, nobody could read the error; no entry after the failed backup is touched, and
        // 1.reg keeps what it holds until the next run gives it a dated name.
        return {};
    }
}
