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

// Backs up and then deletes or empties every marked finding of the categories that RegCategoryView
// holds, gives the backup its dated name and empties the view. An entry is changed only when its backup
// is in 1.reg. Returns how many marked entries it left unchanged (their backup failed, or the row named
// nothing to change). changed, when given, receives each entry as it is changed, in the order handled.
// Klarbo's form ignores StopRequested and lets messages in only while a window is busy (tk::BusyWindow,
// whose input is held back), to keep it painted at the same points; a backup file that cannot be written or
// read throws BackupFileError (registry_backup.h) at that entry: what was handled before stays deleted
// and backed up in 1.reg (and is in changed), and the view and the result sets keep their items.
// The saver's form (UnattendedMode) pumps messages before each category and each marked row and returns
// there on StopRequested; it ends the same way, without throwing, at such a file error.
int DeleteMarkedRegistryEntries(std::vector<RegFinding>* changed = nullptr);
