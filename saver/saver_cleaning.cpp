#include "saver/saver_cleaning.h"

#include <cstdint>
#include <string>

#include "engines/file_scanners.h"
#include "engines/registry_backup.h"
#include "engines/registry_deletion.h"
#include "engines/registry_scan_frame.h"
#include "engines/registry_scanners.h"
#include "foundation/program_scope.h"
#include "foundation/registry_helpers.h"
#include "foundation/shared_state.h"

const char* const kDeletingRegistryText = "Deleting orphaned registry-entries";
const char* const kSearchCompletedText = "Search completed.";

namespace
{

// A switch, the option value that sets it from the main program's options, and its safe-preset value.
// The preset leaves out what an installation in progress may still need: temporary files and folders,
// shortcuts, uninstall entries, shared DLLs, file types and COM servers.
struct Switch
{
    uint8_t& flag;
    const char* option;
    uint8_t preset;
};

// In the order the options are read.
const Switch kSwitches[] = {
    {RegSearchOn, "CUSTOM-REG", 1},
    {FileSearchOn, "CUSTOM-FILES", 1},
    {FileOnInternetCache, "CUSTOM-CACHE", 0},
    {FileOnTempFolders, "CUSTOM-TMPFOLDERS", 0},
    {RegOnFileTypes, "REG-FILE_FORMATE", 0},
    {RegOnCom, "REG-COM", 0},
    {RegOnActiveX, "REG-ACTIVEX", 1},
    {RegOnSharedDlls, "REG-SHARED_DLLS", 0},
    {RegOnUninstall, "REG-UNINSTALL", 0},
    {RegOnAutostart, "REG-AUTORUN", 1},
    {RegOnFonts, "REG-FONTS", 1},
    {RegOnSounds, "REG-MEDIA", 1},
    {RegOnHelp, "REG-HELPS", 1},
    {RegOnAppPaths, "REG-APPS", 1},
    {RegOnIcons, "REG-ICONS", 1},
    {RegOnOthers, "REG-SONSTIGES", 0},
    {FileOnShortcuts, "FILES-LNKS", 0},
    {FileOnDosShortcuts, "FILES-PIF", 1},
    {FileOnGid, "FILES-GID", 1},
    {FileOnChk, "FILES-CHK", 1},
    {FileOnTempInstall, "FILES-TMPINSTFILES", 0},
    {FileOnTildeBackups, "FILES-BACKUPS", 0},
    {FileOnTempFiles, "FILES-TMP", 0},
    {FileOnBak, "FILES-BAK", 0},
};

// Only exactly 1 counts as on; a missing or unreadable value reads 0.
bool OptionIsOn(const std::string& name)
{
    return RegReadInt(HKEY_LOCAL_MACHINE, kOptionsKey, name) == 1;
}

// False when the options key is missing, so that the preset applies instead.
bool ReadMainProgramOptions()
{
    if (!RegKeyExists(HKEY_LOCAL_MACHINE, kOptionsKey))
        return false;
    // The entry past Z is no drive letter and stays as it is.
    for (int drive = 0; drive < kDriveLetterCount; ++drive)
        SearchDrives[drive] = OptionIsOn(std::string("DRIVE_") + static_cast<char>('A' + drive)) ? 1 : 0;
    for (int drive = 0; drive < kDriveLetterCount; ++drive)
        LinkCheckDrives[drive] = OptionIsOn(std::string("CHECKDRIVE_") + static_cast<char>('A' + drive)) ? 1 : 0;
    for (const Switch& s : kSwitches)
        s.flag = 0;
    // CUSTOM-CACHE runs the cache scan alone: it must not switch the file scan on, which would recycle
    // the file categories of a user who turned the file search off.
    for (const Switch& s : kSwitches)
        s.flag = OptionIsOn(s.option) ? 1 : 0;
    if (IsWinNT == 1)
        RegOnOthers = 0;
    return true;
}

void ApplySafePreset()
{
    for (const Switch& s : kSwitches)
        s.flag = s.preset;
}

} // namespace

void RunSaverCleaning(bool presetChosen, bool mainProgramChosen)
{
    int source = 0;
    if (presetChosen)
        source = 1;
    if (mainProgramChosen)
        source = 2;
    if (source == 2 && !ReadMainProgramOptions())
        source = 1;
    // The drive arrays stay as the window prepared them: every fixed drive.
    if (source == 1)
        ApplySafePreset();

    // The pass itself does not test StopRequested: after a stop every step returns at once, and the two
    // status lines still appear before the program ends.
    RunRegistryScanners();

    // Always, also when no scanner ran: it prepares the backup folder and empties the category view
    // before the file scans add theirs.
    SetLabelText(FileItemLabel, kDeletingRegistryText);
    RegDeleteRunning = 1;
    DeleteMarkedRegistryEntries();
    RegDeleteRunning = 0;

    FileScanRunning = 1;
    if (FileSearchOn == 1)
        ScanUselessFiles();
    if (FileOnInternetCache == 1)
        ScanInternetCaches();
    FileScanRunning = 0;

    SetLabelText(FileItemLabel, kSearchCompletedText);
}
