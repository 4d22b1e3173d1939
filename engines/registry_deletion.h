#pragma once
#include <functional>
#include <vector>

// Klarbo's deletion page advances its progress bar here, once before each marked row is handled.
extern std::function<void()> RegDeleteProgressStep;

// A finding of a registry category: the category's image index and the row in its result set.
struct RegFinding
{
    int category;
    int row;
};

// The marked entries that a deletion run left as they were, by cause.
struct RegDeletionOutcome
{
    // Not backed up (the backup failed, or the row named nothing to change), so never touched.
    int unchanged = 0;
    // Backed up, but the system kept the key or value as it was (a key that it lets no one change).
    int refused = 0;
};

// Backs up and then deletes or empties every marked finding of the categories that RegCategoryView
// holds, gives the backup its dated name and empties the view. An entry is changed only when its backup
// is in 1.reg, and counts as changed only when its key or value is then gone or empty. changed, when
// given, receives each entry as it is changed, in the order handled; the entries that stayed are not in it.
// Klarbo's form ignores StopRequested and lets messages in only while a window is busy (tk::BusyWindow,
// whose input is held back), to keep it painted at the same points; a backup file that cannot be written or
// read throws BackupFileError (registry_backup.h) at that entry: what was handled before stays deleted
// and backed up in 1.reg (and is in changed), and the view and the result sets keep their items.
// The saver's form (UnattendedMode) pumps messages before each category and each marked row and returns
// there on StopRequested; it ends the same way, without throwing, at such a file error.
RegDeletionOutcome DeleteMarkedRegistryEntries(std::vector<RegFinding>* changed = nullptr);
