#pragma once
#include <string>
#include <vector>

#include "tests/support/mapped_drive.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"

// The wizard's clean-up scenario, shared by its headless test and its end-to-end test: drive D: mapped to
// a scratch folder, orphaned registry entries whose targets are missing under D:\GONE, useless files and
// a temporary folder on D:, and healthy entries and files that must stay.
class CleanupScenario
{
public:
    CleanupScenario();
    CleanupScenario(const CleanupScenario&) = delete;
    CleanupScenario& operator=(const CleanupScenario&) = delete;

    // False when D: could not be mapped; why() tells.
    bool Ready() const { return _drive.Ok(); }
    std::string Why() const { return _drive.Failure(); }
    // Writes the registry seeds and the files; false when a file or shortcut could not be made.
    bool Seed();
    // The options the scenario runs with: only D: walked and link-checked, confirmations on quit and menu.
    void SetOptions();

    // The orphans, key by key, as the registry holds them before a deletion.
    struct RegSeed
    {
        HKEY root;
        std::string key;
        std::string value;   // the value that is deleted or emptied; empty: the key itself goes
        bool emptied;        // the value stays, emptied
    };
    static const std::vector<RegSeed>& Orphans();
    static const RegSeed& UninstallOrphan();
    // Healthy entries that must stay.
    static const std::vector<RegSeed>& Controls();

    // Useless files (D:\ paths) with their sizes; the shortcut's size is what the disk says.
    std::vector<std::string> UselessFiles() const;
    // The files below the temporary folder D:\~MSTEMP.
    static std::vector<std::string> TempFolderFiles();
    static std::string TempFolder() { return "D:\\~MSTEMP"; }
    static std::string TildeBackup() { return "D:\\REPORT.~DO"; }
    // Files that stay whatever is deleted.
    static std::vector<std::string> ControlFiles();

    const std::string& DriveFolder() const { return _folder.Path(); }

private:
    ScratchFolder _folder;
    MappedDrive _drive;
    RegistryFixture _reg;
};

// What is not as a run that deleted every orphan but the uninstall entry leaves it: the orphans gone or
// emptied, the uninstall entry and the healthy entries there. Empty when all is as it should be.
std::vector<std::string> RegistryNotAsAfterDeletion();

// Whether a value or key named by a seed is there, and the text of a string value.
bool SeedPresent(const CleanupScenario::RegSeed& seed);
std::string SeedText(const CleanupScenario::RegSeed& seed);
