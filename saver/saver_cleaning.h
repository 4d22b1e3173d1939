#pragma once

// The screen saver's one clean-up pass: chooses the categories (the safe preset, or the main program's
// options when the second source is chosen and the options key exists), runs the registry scanners,
// backs up and deletes their marked findings, then runs the file scans, which recycle what they find.
// presetChosen, mainProgramChosen: the settings dialog's two source radio buttons, checked or not.
// Preconditions: UnattendedMode, IsWinNT and DeleteReadOnly set, the engines' labels, views, folders,
// exclusion lists and drive arrays handed over as the full-screen window prepares them.
void RunSaverCleaning(bool presetChosen, bool mainProgramChosen);

// The status lines the pass shows itself.
extern const char* const kDeletingRegistryText;
extern const char* const kSearchCompletedText;
