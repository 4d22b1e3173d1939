/*
 * Tests that a MappedDrive shows its folder under a free letter as a fixed drive, refuses a letter
 * already in use, and unmaps on destruction without touching the folder. Also tests that a
 * TestDrive writes through the letter into a scratch folder that goes with it.
 */
#include "tests/support/mapped_drive.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"
#include "tests/support/test_drive.h"

namespace
{

TEST(MappedDrive, TheNamedLetterShowsTheFolderUntilTheObjectGoes)
{
    ScratchFolder folder;
    folder.File("Sub\\marker.txt", "seen");
    // A second folder, so that the refused mapping would show a different tree if it had replaced
    // the first.
    ScratchFolder other;
    const char letter = FreeDriveLetter();
    ASSERT_NE(letter, 0);
    const std::string root = std::string(1, letter) + ":\\";
    {
        MappedDrive drive(letter, folder.Path());
        ASSERT_TRUE(drive.Ok()) << drive.Failure();
        EXPECT_EQ(drive.Root(), root);
        EXPECT_EQ(drive.DriveNumber(), letter - 'A');
        EXPECT_EQ(GetDriveTypeA(root.c_str()), static_cast<UINT>(DRIVE_FIXED));
        EXPECT_TRUE(FileExists(root + "Sub\\marker.txt"));

        // A drive in use is never replaced.
        const MappedDrive again(letter, other.Path());
        EXPECT_FALSE(again.Ok());
        EXPECT_NE(again.Failure().find("in use"), std::string::npos) << again.Failure();
        EXPECT_TRUE(FileExists(root + "Sub\\marker.txt"));
    }
    // Leaving the block destroyed the drive: the root no longer resolves, yet the backing file
    // stays.
    EXPECT_FALSE(FolderExists(root));
    EXPECT_TRUE(FileExists(folder.Path() + "\\Sub\\marker.txt"));
}

TEST(MappedDrive, ATestDriveIsAFreshFolderBehindTheLetter)
{
    const char letter = FreeDriveLetter();
    ASSERT_NE(letter, 0);
    std::string backing;
    {
        const TestDrive drive(letter);
        ASSERT_TRUE(drive.Ok()) << drive.Failure();
        backing = drive.BackingFolder();
        EXPECT_EQ(drive.File("a\\b.txt", "x"), std::string(1, letter) + ":\\a\\b.txt");
        EXPECT_TRUE(FileExists(backing + "\\a\\b.txt"));
        EXPECT_TRUE(FolderExists(drive.Folder("c")));
    }
    EXPECT_FALSE(FolderExists(std::string(1, letter) + ":\\"));
    // The TestDrive's scratch folder goes with it, not just the letter.
    EXPECT_FALSE(FolderExists(backing));
}

} // namespace
