/*
 * Checks how the saver turns its command line into a command, how it finds and vets its main
 * program's folder, and that a preview request or a second instance ends the program at once. The
 * ParseSaverCommand table shows that only an exact /S or /P, in either case, selects running or
 * quitting. Anything else selects the settings, including a trailing space, a suffix or a dash.
 * The last test counts message dialogs through the hook and holds the saver's mutex itself while
 * calling RunOrvanSaver.
 */
#include "saver/saver_command.h"

#include <gtest/gtest.h>

#include "foundation/program_scope.h"

#include "foundation/registry_helpers.h"
#include "saver/exe_path.h"
#include "saver/saver_program.h"
#include "saver/settings_dialog.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "toolkit/message_dialog.h"

namespace
{

TEST(SaverCommand, OnlyTheWholeFirstArgumentCounts)
{
    const struct
    {
        const char* argument;
        SaverCommand expected;
    } cases[] = {
        {"/S", SaverCommand::Run},       {"/s", SaverCommand::Run},
        {"/P", SaverCommand::Quit},      {"/p", SaverCommand::Quit},
        {"", SaverCommand::Settings},    {"/c:1234", SaverCommand::Settings},
        {"-s", SaverCommand::Settings},  {"/SX", SaverCommand::Settings},
        {"/S ", SaverCommand::Settings}, {"/C", SaverCommand::Settings},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(ParseSaverCommand(c.argument), c.expected);
    }
}

TEST(SaverCommand, FirstArgumentOfACommandLine)
{
    const struct
    {
        const char* line;
        const char* expected;
    } cases[] = {
        {"\"C:\\Program Files\\Klarbo\\Orvan-Saver.scr\" /s", "/s"},
        {"C:\\WINDOWS\\ORVAN-~1.SCR /p 1234", "/p"},
        {"Orvan-Saver.scr", ""},
        {"Orvan-Saver.scr   /c:4711  more", "/c:4711"},
        {"x.scr \"/S\"", "/S"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        // A bare program name yields an empty string, extra spaces before the argument are
        // skipped, and quotes around the argument are dropped.
        EXPECT_EQ(FirstArgument(c.line), c.expected);
    }
}

TEST(ExePath, OnlyAnExistingAbsoluteFolderIsUsable)
{
    ScratchFolder folder;
    const std::string file = folder.File("Klarbo.exe");
    const struct
    {
        std::string path;
        bool usable;
    } cases[] = {
        {folder.Path(), true},
        {"C:\\", true},
        {"", false},
        {"Klarbo", false},                         // relative
        {"C:Klarbo", false},                       // relative to the drive's current folder
        {"\\Klarbo", false},                       // relative to the current drive
        {folder.Path() + "\\missing", false},
        {file, false},                             // a file, not a folder
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Only a path with a drive and a backslash that names an existing folder passes; the
        // drive-relative and root-relative forms fail, as do a missing folder and an existing
        // file.
        EXPECT_EQ(UsableMainProgramDir(c.path), c.usable);
    }
}

TEST(ExePath, ReadsTheProductKeysValue)
{
    const char* const key = "SOFTWARE\\Zelmar\\Klarbo-ORVAN";
    RegistryFixture registry;
    registry.Sz(HKEY_LOCAL_MACHINE, key, "EXEPath", "C:\\Program Files\\Klarbo");
    EXPECT_EQ(ReadExePath(), "C:\\Program Files\\Klarbo");
    ASSERT_TRUE(RegDeleteValueChecked(HKEY_LOCAL_MACHINE, key, "EXEPath"));
    // Once the value is gone, ReadExePath gives an empty string instead of an error.
    EXPECT_EQ(ReadExePath(), "");
}

TEST(SaverProgram, PreviewRequestAndSecondInstanceEndAtOnceWithoutAnything)
{
    RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kSaverSettingsKey);
    int dialogs = 0;
    // Every message dialog the runs ask for goes through this hook and raises the count, which
    // must stay 0.
    tk::SetMessageDialogHook([&dialogs](const tk::MessageRequest&) {
        ++dialogs;
        return 0;
    });
    EXPECT_EQ(RunOrvanSaver("/p"), 0);
    EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, kSaverSettingsKey));

    // Another instance holds the mutex: the settings run ends before showing or storing anything.
    HANDLE other = CreateMutexA(nullptr, TRUE, kSaverMutexName);
    ASSERT_NE(other, nullptr);
    // The handle was created owning the mutex; with it open, both the settings run and the
    // full-screen run must still return 0.
    EXPECT_EQ(RunOrvanSaver(""), 0);
    EXPECT_EQ(RunOrvanSaver("/S"), 0);
    // Closing the handle frees the mutex before the key check and for later tests.
    CloseHandle(other);
    EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, kSaverSettingsKey));
    EXPECT_EQ(dialogs, 0);
    tk::SetMessageDialogHook(nullptr);
}

} // namespace
