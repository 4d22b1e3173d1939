/*
 * Checks the App Paths and icon scanners under WOW64, where the system folder name the process
 * reports maps to the 32-bit folder. Files are placed in the native 64-bit and the 32-bit system
 * folders and named through the reported name. Only entries naming a file in neither folder must
 * become rows. The test is skipped when WOW64 does not apply.
 */
#include "engines/registry_scanners.h"

#include <gtest/gtest.h>

#include "engines/registry_scan_frame.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "foundation/wow64_redirection.h"
#include "tests/registry_scanners/scanner_test.h"
#include "tests/support/wow64.h"

namespace
{

// The trailing backslash lets key names be appended directly.
const std::string kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

using Wow64Scanners = ScannerTest;

// A 32-bit scanner on 64-bit Windows: entries that name files of the 64-bit system folder, or of the
// 32-bit one through the system folder's name, are healthy; only a file in neither is gone.
TEST_F(Wow64Scanners, Wow64EntriesNamingEitherSystemFolderAreKept)
{
    if (!Wow64TestApplies())
        GTEST_SKIP() << "not under WOW64";
    const std::string system = ReportedSystemDir();
    const PlacedFile exe64(Native64SystemDir() + "\\KLARBO64.EXE", "64");
    const PlacedFile dll64(Native64SystemDir() + "\\KLARBO64.DLL", "64");
    const PlacedFile exe32(Wow64SystemDir() + "\\KLARBO32.EXE", "32");
    ASSERT_TRUE(exe64.Made() && dll64.Made() && exe32.Made());
    // The system drive is turned on for link checks as well, because SetUp enables only D:.
    LinkCheckDrives[system[0] - 'A'] = 1;
    const HKEY lm = HKEY_LOCAL_MACHINE;
    reg.Sz(lm, kAppPaths + "KLARBO64.EXE", "", system + "\\KLARBO64.EXE");
    reg.Sz(lm, kAppPaths + "KLARBO32.EXE", "", system + "\\KLARBO32.EXE");
    reg.Sz(lm, kAppPaths + "KLARBOGONE64.EXE", "", system + "\\KLARBOGONE64.EXE");
    reg.Sz(HKEY_CLASSES_ROOT, "KlarboIcon64\\DefaultIcon", "", system + "\\KLARBO64.DLL,0");
    // This icon path uses the %SystemRoot%\System32 form rather than the reported folder, and is
    // kept just like the direct form.
    reg.Sz(HKEY_CLASSES_ROOT, "KlarboIconRoot64\\DefaultIcon", "", "%SystemRoot%\\System32\\KLARBO64.DLL,1");
    reg.Sz(HKEY_CLASSES_ROOT, "KlarboIconGone64\\DefaultIcon", "", system + "\\KLARBOGONE64.DLL,0");

    ScanAppPaths();
    ScanIcons();

    // KLARBO32.EXE is kept because the reported system folder name reaches the 32-bit folder where
    // it was placed.
    EXPECT_EQ(RowsWhere(AppPathsResult, 0, "KLARBO"),
              (std::vector<std::vector<std::string>>{
                  Row({"KLARBOGONE64.EXE", UpperCase(system) + "\\KLARBOGONE64.EXE"}),
              }));
    // Icon rows are filtered on list 1, the key path. The row shows the value name, the key and
    // the file upper-cased, with the icon index after the comma dropped.
    EXPECT_EQ(RowsWhere(IconsResult, 1, "KlarboIcon"),
              (std::vector<std::vector<std::string>>{
                  Row({"DefaultIcon", "KlarboIconGone64\\DefaultIcon", UpperCase(system) + "\\KLARBOGONE64.DLL"}),
              }));
}

} // namespace
