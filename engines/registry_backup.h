#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "toolkit/win32.h"

// Registry backup files in BackupDir: each export goes to the scratch file dummy.reg and is merged into
// 1.reg, which gets its dated name at the end of a deletion run. UnattendedMode selects the screen
// saver's form: messages pumped between file steps, the regional dated name, no warning. Klarbo pumps at
// the same steps, and while it waits for the registry editor, only while a window is busy (tk::BusyWindow).

// A backup file that cannot be read or written. It ends the deletion run at the entry being backed up;
// the text is the one to show the user.
class BackupFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Screen saver: 1 while its unattended pass deletes registry entries; a rename clears it.
extern uint8_t RegDeleteRunning;

extern const char* const kBackupFile;  // "1.reg"
extern const char* const kScratchFile; // "dummy.reg"
extern const char* const kMergeFile;   // "1.new": a merge writes here, then replaces 1.reg with it

// BackupDir, a backslash and the file name.
std::string BackupFilePath(const std::string& fileName);

// Writes one string value into the backup; true when its lines are now in 1.reg. rootName is written
// into the key line as given. Throws BackupFileError when a backup file cannot be written or read.
[[nodiscard]] bool ExportRegistryValue(const std::string& rootName, HKEY root, const std::string& key,
                                       const std::string& value);
// Writes one value with its kind and data as stored (a string in quotes, a dword, or the hex bytes of
// its kind) into the backup, so that importing it gives it back exactly; true when its lines are now in
// 1.reg. False, writing nothing, when the value is missing or its name or text holds a character the ANSI
// code page cannot carry. Throws BackupFileError as above.
[[nodiscard]] bool ExportRegistryValueExactly(const std::string& rootName, HKEY root, const std::string& key,
                                              const std::string& value);

enum class KeyExport
{
    Done,
    Failed,
    // The editor wrote the key, but with a character the ANSI code page cannot carry: no REGEDIT4 export
    // of this key can succeed while that name or text is in it.
    BeyondCodePage
};
// Has the system registry editor write the key (full path from the root's name) with everything below
// it into the backup, in REGEDIT4 form; Done when that is now in 1.reg. Throws BackupFileError as above.
[[nodiscard]] KeyExport TryExportRegistryKey(const std::string& keyPath);
// TryExportRegistryKey gave Done.
[[nodiscard]] bool ExportRegistryKey(const std::string& keyPath);
// Gives 1.reg its dated name. Asked for while an export is under way (the saver's stop handler runs
// inside an export's message pump), it follows that export's last file step.
void RenameRegistryBackup();
// A 1.reg left by an earlier run whose rename failed holds the only backup of entries already deleted:
// it gets a dated name of its own, silently, before a new run starts.
void SetAsideLeftoverBackup();
// True between an export's first and last file step.
bool RegistryExportUnderWay();

// The dated name (without ".reg") of a backup last written at this local time: "tu030219991405" in
// Klarbo, the regional day abbreviation and day, month, year, hour, minute in the saver.
std::string DatedBackupName(const SYSTEMTIME& localTime);

// The REGEDIT4 text holds the section of that key (names compared without regard to case).
bool HoldsKeySection(const std::string& regedit4, const std::string& keyPath);

// The registry editor to start: the Windows folder's one, or in a 32-bit process on 64-bit Windows the
// 32-bit one, which sees the same registry view as we do; empty when that one is missing.
std::string ChooseRegistryEditor(bool wow64, const std::string& windowsDir, const std::string& wow64Dir);

// Tests point the exports at another editor or a shorter wait; an empty path restores the system's
// editor, and 0 restores the wait of one minute.
void SetRegistryEditorForTesting(const std::string& path, unsigned waitLimitMs);
