#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/registry_helpers.h"
#include "foundation/text_helpers.h"
#include "foundation/wow64_redirection.h"
#include "saver/settings_dialog.h"
#include "tests/support/child_process.h"
#include "tests/support/host_link.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/trash.h"
#include "tests/support/wow64.h"
#include "toolkit/win32.h"

namespace
{

const char* const kProductKey = "SOFTWARE\\Zelmar\\Klarbo-ORVAN";
const char* const kRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The saver run as Windows starts it on a seeded prefix: orphaned registry entries of the safe preset's
// categories and useless files on C:, a clean-up behind the starfield, and a key press that ends it.
TEST(SaverEndToEnd, RunCleansUpBehindTheStarsAndEndsOnAKey)
{
    if (UnixPathOf("C:\\").empty())
        GTEST_SKIP() << "needs Wine's host programs for the key press";
    ScratchFolder mainProgram;
    ScratchFolder useless;
    const std::string chk = useless.File("FOUND.000\\FILE0000.CHK", "lost cluster");
    const std::string kept = useless.File("FOUND.000\\notes.txt", "mine");
    const std::string checkpoint = useless.File("Search\\EDB.CHK", "a database's checkpoint");
    const std::string existing = useless.File("Tools\\real.exe", "MZ");

    RegistryFixture registry;
    RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kSaverSettingsKey);
    registry.Sz(HKEY_LOCAL_MACHINE, kProductKey, "EXEPath", mainProgram.Path());
    // Autostart: one entry whose program is gone, one whose program exists.
    registry.Sz(HKEY_LOCAL_MACHINE, kRunKey, "E2EGhost", "C:\\E2EMissing\\ghost.exe /quiet");
    registry.Sz(HKEY_LOCAL_MACHINE, kRunKey, "E2EReal", existing);
    // Application paths: the same pair.
    registry.Sz(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "E2EGHOST.EXE", "", "C:\\E2EMissing\\E2EGHOST.EXE");
    registry.Sz(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "REAL.EXE", "", existing);
    // On 64-bit Windows, entries naming files of the 64-bit system folder are healthy.
    const std::string system = ReportedSystemDir();
    std::unique_ptr<PlacedFile> exe64;
    std::unique_ptr<PlacedFile> dll64;
    if (RunsUnderWow64())
    {
        exe64 = std::make_unique<PlacedFile>(Native64SystemDir() + "\\KLARBO64.EXE", "64");
        dll64 = std::make_unique<PlacedFile>(Native64SystemDir() + "\\KLARBO64.DLL", "64");
        ASSERT_TRUE(exe64->Made() && dll64->Made());
        registry.Sz(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "KLARBO64.EXE", "", system + "\\KLARBO64.EXE");
        registry.Sz(HKEY_CLASSES_ROOT, "KlarboE2E64\\DefaultIcon", "", system + "\\KLARBO64.DLL,0");
    }

    // Installed beside the main program, as the installation puts it. The build's folder, which is the
    // test's current folder, may lie outside every drive under Wine.
    const std::string program = mainProgram.Path() + "\\Orvan-Saver.scr";
    ASSERT_TRUE(CopyFileA("Orvan-Saver.scr", program.c_str(), FALSE)) << GetLastError();
    ChildProcess saver(program, "/s");
    ASSERT_TRUE(saver.Started()) << GetLastError();
    const std::string backupFolder = mainProgram.Path() + "\\BACKUP";
    // The pass is over once the registry backup has its dated name and the file walk has recycled the
    // fragment; the walk of the rest of the drive and the cache scan (off in the preset) follow at once.
    const bool cleaned = WaitFor(
        [&] {
            return TrashHolds(chk) && !FilesIn(backupFolder, "*.reg").empty() &&
                   FilesIn(backupFolder, "1.reg").empty();
        },
        180000);
    EXPECT_TRUE(cleaned);
    EXPECT_TRUE(saver.Running()); // the stars go on until input
    Sleep(3000);
    ASSERT_TRUE(StartHostProgram("/usr/bin/xdotool", "key space"));
    EXPECT_EQ(saver.WaitForEnd(30000), 0);

    // The registry: the orphans are gone, the healthy entries stay.
    EXPECT_FALSE(RegistryFixture::ValueExists(HKEY_LOCAL_MACHINE, kRunKey, "E2EGhost"));
    EXPECT_TRUE(RegistryFixture::ValueExists(HKEY_LOCAL_MACHINE, kRunKey, "E2EReal"));
    EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "E2EGHOST.EXE"));
    EXPECT_TRUE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "REAL.EXE"));
    if (exe64)
    {
        EXPECT_TRUE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "KLARBO64.EXE"));
        EXPECT_EQ(RegReadStr(HKEY_CLASSES_ROOT, "KlarboE2E64\\DefaultIcon", ""), system + "\\KLARBO64.DLL,0");
    }

    // One dated backup holds what was deleted.
    const auto backups = FilesIn(backupFolder, "*.reg");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_NE(UpperCase(backups[0]), "1.REG");
    const std::string backup = UpperCase(ReadFile(backupFolder + "\\" + backups[0]));
    EXPECT_EQ(backup.rfind("REGEDIT4", 0), 0u);
    EXPECT_NE(backup.find("\"E2EGHOST\"=\"C:\\\\E2EMISSING\\\\GHOST.EXE /QUIET\""), std::string::npos);
    EXPECT_NE(backup.find("APP PATHS\\E2EGHOST.EXE]"), std::string::npos);

    // The Recycle Bin holds the fragment; the other file stays where it was.
    EXPECT_TRUE(TrashHolds(chk));
    EXPECT_EQ(TrashedContent(chk), "lost cluster");
    EXPECT_TRUE(FileExists(kept));
    EXPECT_FALSE(TrashHolds(kept));
    EXPECT_TRUE(FileExists(checkpoint));

    // The settings run it left behind stored nothing; the mutex is free again.
    EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, kSaverSettingsKey));
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, "Screensaver ORVAN");
    EXPECT_EQ(mutex, nullptr);
    if (mutex)
        CloseHandle(mutex);

    (void)RegDeleteValueChecked(HKEY_LOCAL_MACHINE, kProductKey, "EXEPath");
    (void)RegDeleteValueChecked(HKEY_LOCAL_MACHINE, kRunKey, "E2EReal");
    RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "REAL.EXE");
}

// Without the main program's folder there are no exclusion lists and no backup folder: the saver
// shows its stars and cleans up nothing.
TEST(SaverEndToEnd, WithoutTheMainProgramsFolderOnlyTheStarsShow)
{
    if (UnixPathOf("C:\\").empty())
        GTEST_SKIP() << "needs Wine's host programs for the key press";
    ScratchFolder install;
    ScratchFolder useless;
    const std::string chk = useless.File("FOUND.000\\FILE0000.CHK", "lost cluster");
    RegistryFixture registry;
    (void)RegDeleteValueChecked(HKEY_LOCAL_MACHINE, kProductKey, "EXEPath");
    registry.Sz(HKEY_LOCAL_MACHINE, kRunKey, "E2EGhost", "C:\\E2EMissing\\ghost.exe");

    const std::string program = install.Path() + "\\Orvan-Saver.scr";
    ASSERT_TRUE(CopyFileA("Orvan-Saver.scr", program.c_str(), FALSE)) << GetLastError();
    ChildProcess saver(program, "/S");
    ASSERT_TRUE(saver.Started()) << GetLastError();
    // The pass would run right after the window shows; give it the time it took above.
    ASSERT_TRUE(WaitFor([] { return FindWindowA(nullptr, "Orvan-Saver") != nullptr; }, 30000));
    Sleep(5000);
    EXPECT_TRUE(saver.Running());
    ASSERT_TRUE(StartHostProgram("/usr/bin/xdotool", "key Escape"));
    EXPECT_EQ(saver.WaitForEnd(30000), 0);

    EXPECT_TRUE(FileExists(chk));
    EXPECT_FALSE(TrashHolds(chk));
    EXPECT_TRUE(RegistryFixture::ValueExists(HKEY_LOCAL_MACHINE, kRunKey, "E2EGhost"));
    EXPECT_FALSE(FolderExists("C:\\BACKUP")); // where an empty main program folder would put it
    (void)RegDeleteValueChecked(HKEY_LOCAL_MACHINE, kRunKey, "E2EGhost");
}

} // namespace
