/*
 * Tests for the scanners that each read one registry key. Every test writes entries through `reg`
 * and files on drive D:, then runs one Scan function and compares the rows whose text starts with
 * "Klarbo" against the orphans it expects. Entries whose target exists, lies off the link-check
 * drives, or cannot be judged must produce no row. The expected rows come out sorted by name, with
 * the tested folder part upper-cased.
 */
#include "engines/registry_scanners.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engines/registry_scan_frame.h"
#include "foundation/shared_state.h"
#include "tests/registry_scanners/scanner_test.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/unicode_names.h"

namespace
{

const HKEY kLm = HKEY_LOCAL_MACHINE;
const std::string kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
const std::string kHelp = "SOFTWARE\\Microsoft\\Windows\\Help";
const std::string kSharedDlls = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLS";
const std::string kFonts = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts";
const std::string kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// The key's letter case differs from the others; the registry matches key names without regard to
// case.
const std::string kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\run";

using SingleKeyScanners = ScannerTest;

TEST_F(SingleKeyScanners, AppPathsTestProgramsInTheirKnownSingleFolder)
{
    // Only Here.exe and the Apps folder exist; every other path these entries name is absent.
    DFile("Here.exe");
    DFolder("Apps");
    reg.Sz(kLm, kAppPaths + "\\KlarboGone.EXE", "", "d:\\gone\\KlarboGone.exe");
    reg.Sz(kLm, kAppPaths + "\\KlarboHere.EXE", "", "D:\\Here.exe");
    reg.Sz(kLm, kAppPaths + "\\KlarboPathOnly.EXE", "Path", "D:\\Apps\\");
    reg.Sz(kLm, kAppPaths + "\\KlarboFolderDefault.exe", "", "D:\\Apps");
    // A Path value listing two folders is not tested, so this entry gives no row.
    reg.Sz(kLm, kAppPaths + "\\KlarboTwoFolders.EXE", "", "D:\\gone.exe");
    reg.Sz(kLm, kAppPaths + "\\KlarboTwoFolders.EXE", "Path", "D:\\a;D:\\b");
    reg.Sz(kLm, kAppPaths + "\\KlarboLongerPathName.EXE", "", "D:\\Apps");
    // "PathX" is not read as "Path", so the default value D:\Apps is the folder tested.
    reg.Sz(kLm, kAppPaths + "\\KlarboLongerPathName.EXE", "PathX", "E:\\elsewhere");
    // A key without a program extension names no file of its own, and it gives no row although
    // D:\gone is absent.
    reg.Sz(kLm, kAppPaths + "\\KlarboNoProgramKey", "", "D:\\gone");
    reg.Sz(kLm, kAppPaths + "\\KlarboFolderKey", "Path", "D:\\GoneDir");
    reg.Sz(kLm, kAppPaths + "\\KlarboFolderKeyHere", "Path", "D:\\Apps");
    // E: is not a link-check drive, so this missing file is not reported.
    reg.Sz(kLm, kAppPaths + "\\KlarboOffDrive.EXE", "", "E:\\gone.exe");
    // Quoted, with an argument: the quoted program is there.
    reg.Sz(kLm, kAppPaths + "\\KlarboQuoted.EXE", "", "\"D:\\Here.exe\" /x");

    ScanAppPaths();

    // The default value D:\Apps is an existing folder but holds no KlarboFolderDefault.exe. The
    // row therefore joins the folder with the key name, giving D:\APPS\KlarboFolderDefault.exe.
    // The Path value "D:\Apps\" ends in a backslash, and its row still has a single separator.
    EXPECT_EQ(RowsWhere(AppPathsResult, 0, "Klarbo"),
              (std::vector<std::vector<std::string>>{
                  Row({"KlarboFolderDefault.exe", "D:\\APPS\\KlarboFolderDefault.exe"}),
                  Row({"KlarboFolderKey", "D:\\GONEDIR"}),
                  Row({"KlarboGone.EXE", "D:\\GONE\\KLARBOGONE.EXE"}),
                  Row({"KlarboLongerPathName.EXE", "D:\\APPS\\KlarboLongerPathName.EXE"}),
                  Row({"KlarboPathOnly.EXE", "D:\\APPS\\KlarboPathOnly.EXE"}),
              }));
    // Each completed scan adds one category item, whose caption is the category name, a line break
    // and the count line.
    ASSERT_EQ(view.ItemCount(), 1);
    EXPECT_EQ(view.Item(0).ImageIndex(), kRegAppPaths);
    EXPECT_EQ(view.Item(0).Caption(), "Apps\n" + CountLine(AppPathsResult));
    // Every orphan row starts out marked.
    EXPECT_EQ(AppPathsResult.Marks(), std::vector<uint8_t>(AppPathsResult.RowCount(), 1));
}

TEST_F(SingleKeyScanners, OnlyDrivesSelectedForLinkChecksAreChecked)
{
    reg.Sz(kLm, kAppPaths + "\\KlarboGone.EXE", "", "D:\\Sub\\gone.exe");
    // With D: off, the same missing program is not checked at all. Switching D: back on lists it
    // again.
    LinkCheckDrives['D' - 'A'] = 0;
    ScanAppPaths();
    EXPECT_TRUE(RowsWhere(AppPathsResult, 0, "Klarbo").empty());
    LinkCheckDrives['D' - 'A'] = 1;
    ScanAppPaths();
    EXPECT_EQ(RowsWhere(AppPathsResult, 0, "Klarbo").size(), 1u);
}

TEST_F(SingleKeyScanners, HelpFilesAreLookedForInTheirFolder)
{
    DFile("Help\\KlarboHere.HLP");
    reg.Sz(kLm, kHelp, "KlarboGone.HLP", "D:\\Help\\");
    reg.Sz(kLm, kHelp, "KlarboHere.HLP", "D:\\Help");
    // An entry naming the drive root gives no row, even though D:\KlarboRoot.HLP does not exist.
    reg.Sz(kLm, kHelp, "KlarboRoot.HLP", "D:\\");

    ScanHelpFiles();

    EXPECT_EQ(RowsWhere(HelpResult, 0, "Klarbo"), (std::vector<std::vector<std::string>>{
                                                      Row({"KlarboGone.HLP", "D:\\HELP\\KlarboGone.HLP"}),
                                                  }));
}

TEST_F(SingleKeyScanners, SharedDllsNeedAnExtensionAndNoExclusion)
{
    const std::string here = DFile("KlarboHere.dll");
    reg.Sz(kLm, kSharedDlls, "D:\\KlarboGone.dll", "");
    reg.Sz(kLm, kSharedDlls, here, "");
    // A value name without an extension is skipped.
    reg.Sz(kLm, kSharedDlls, "D:\\KlarboNoExtension", "");
    reg.Sz(kLm, kSharedDlls, "D:\\KlarboExcluded.dll", "");
    // The exclusion is given in other letter case than the registry name and still matches it.
    ExcludedFiles.Add("d:\\KLARBOEXCLUDED.DLL");

    ScanSharedDlls();

    EXPECT_EQ(RowsWhere(SharedDllsResult, 0, "Klarbo"), (std::vector<std::vector<std::string>>{
                                                            Row({"KlarboGone.dll", "D:\\KlarboGone.dll"}),
                                                        }));
}

TEST_F(SingleKeyScanners, RequiredKeyMissingAddsNoItem)
{
    // This test writes nothing, so the key must be absent for the check to mean anything.
    ASSERT_FALSE(RegistryFixture::KeyExists(kLm, kSharedDlls));
    ScanSharedDlls();
    // A missing key adds no category item, not even one with a zero count.
    EXPECT_EQ(view.ItemCount(), 0);
}

// A font whose value holds a full path names that file; an empty value names none.
TEST_F(SingleKeyScanners, FontsAreFilesInTheFontsFolderUnlessTheyNameTheirOwnPath)
{
    DFile("Fonts\\KlarboHere.ttf");
    const std::string elsewhere = DFile("Other\\KlarboElsewhere.ttf");
    // A plain file name is looked for in FontsDir, which SetUp sets to D:\Fonts.
    reg.Sz(kLm, kFonts, "Klarbo Here", "KlarboHere.ttf");
    reg.Sz(kLm, kFonts, "Klarbo Gone", "KlarboGone.ttf");
    reg.Sz(kLm, kFonts, "Klarbo Elsewhere", elsewhere);
    reg.Sz(kLm, kFonts, "Klarbo Elsewhere Gone", "D:\\Other\\KlarboGone.ttf");
    reg.Sz(kLm, kFonts, "Klarbo Empty", "");
    reg.Sz(kLm, kFonts, "Klarbo Native", "\\??\\unix\\usr\\share\\fonts\\KlarboNative.ttf");
    reg.Sz(kLm, kFonts, "Klarbo Network", "\\\\server\\fonts\\KlarboNetwork.ttf");

    ScanFonts();

    EXPECT_EQ(RowsWhere(FontsResult, 0, "Klarbo"),
              (std::vector<std::vector<std::string>>{
                  Row({"Klarbo Elsewhere Gone", "D:\\Fonts\\D:\\OTHER\\KLARBOGONE.TTF"}),
                  Row({"Klarbo Gone", "D:\\Fonts\\KLARBOGONE.TTF"}),
              }));
}

TEST_F(SingleKeyScanners, SoundsAreTheCurrentFileOfEachEvent)
{
    const std::string here = DFile("KlarboHere.wav");
    const std::string apps = "AppEvents\\Schemes\\Apps";
    // Only the ".current" subkey's default value is tested. ".default" is ignored, and an
    // application key without events adds nothing.
    reg.Sz(HKEY_CURRENT_USER, apps + "\\KlarboApp\\KlarboGone\\.current", "", "D:\\KlarboGone.wav");
    reg.Sz(HKEY_CURRENT_USER, apps + "\\KlarboApp\\KlarboHere\\.current", "", here);
    reg.Sz(HKEY_CURRENT_USER, apps + "\\KlarboApp\\KlarboNoCurrent\\.default", "", "D:\\KlarboGone.wav");
    reg.Key(HKEY_CURRENT_USER, apps + "\\KlarboEmptyApp");

    ScanSystemSounds();

    // The rows are filtered on list 2, which holds the application's key name.
    EXPECT_EQ(RowsWhere(SoundsResult, 2, "Klarbo"),
              (std::vector<std::vector<std::string>>{
                  Row({"KlarboGone", "D:\\KLARBOGONE.WAV", "KlarboApp"}),
              }));
}

// The cut after the extension keeps one character; one that cannot end a file name is not tested.
TEST_F(SingleKeyScanners, UninstallEntriesTestTheProgramTheirCommandStarts)
{
    DFile("Tool.exe");
    DFile("Tool.dll");
    const struct
    {
        const char* key;
        const char* command;
    } entries[] = {
        {"KlarboArgs", "D:\\Uninst.exe /S"},         // missing, recorded with the kept blank
        {"KlarboHereArgs", "D:\\Tool.exe /S"},
        {"KlarboQuotedSlash", "\"D:\\Tool.exe\"/bg"},
        {"KlarboSlash", "D:\\Tool.exe/bg"},
        {"KlarboComma", "D:\\Tool.dll,Uninstall"},
        {"KlarboGoneComma", "D:\\Gone.dll,Uninstall"}, // missing
        {"KlarboBare", "Uninst.exe /S"},
        {"KlarboNoProgram", "D:\\readme.txt"},
    };
    // Each entry gets a string DisplayName, so the name column reads "Name of" plus the key.
    for (const auto& e : entries)
    {
        reg.Sz(kLm, kUninstall + "\\" + e.key, "UninstallString", e.command);
        reg.Sz(kLm, kUninstall + "\\" + e.key, "DisplayName", std::string("Name of ") + e.key);
    }
    // Without a DisplayName, the row's name text is empty but the entry is still listed.
    reg.Sz(kLm, kUninstall + "\\KlarboNoName", "UninstallString", "D:\\gone.exe");
    // Four zero bytes stored as REG_DWORD make the DisplayName a number, and this entry gives no
    // row even though its program is missing.
    reg.Raw(kLm, kUninstall + "\\KlarboNumberName", "DisplayName", REG_DWORD, std::string(4, '\0'));
    reg.Sz(kLm, kUninstall + "\\KlarboNumberName", "UninstallString", "D:\\gone.exe");

    ScanUninstallEntries();

    // A missing program keeps what follows its extension up to one character, such as the blank
    // before "/S" or the comma. Entries without a drive, or naming no program, give no rows.
    EXPECT_EQ(RowsWhere(UninstallResult, 2, "Klarbo"),
              (std::vector<std::vector<std::string>>{
                  Row({"Name of KlarboArgs", "D:\\UNINST.EXE ", "KlarboArgs"}),
                  Row({"Name of KlarboGoneComma", "D:\\GONE.DLL,", "KlarboGoneComma"}),
                  Row({"", "D:\\GONE.EXE", "KlarboNoName"}),
              }));
}

TEST_F(SingleKeyScanners, AutostartExclusionsNameTheWholeCommand)
{
    DFile("Tool.exe");
    reg.Sz(kLm, kRun, "KlarboArgs", "D:\\gone1.exe /s");
    reg.Sz(kLm, kRun, "KlarboWhole", "D:\\gone2.exe /s");
    reg.Sz(kLm, kRun, "KlarboBare", "D:\\gone3.exe");
    // Tool.exe exists, so the slash and quoted commands are tested as that file and give no rows.
    reg.Sz(kLm, kRun, "KlarboSlash", "D:\\Tool.exe/min");
    reg.Sz(kLm, kRun, "KlarboQuoted", "\"D:\\Tool.exe\",run");
    // Exclusions are compared with the whole command text. "D:\GONE1.EXE" does not cover
    // "D:\gone1.exe /s", so that entry is listed. GONE2's exclusion includes its argument and
    // GONE3's command has none, so both are excluded.
    ExcludedFiles.Add("D:\\GONE1.EXE");
    ExcludedFiles.Add("D:\\GONE2.EXE /S");
    ExcludedFiles.Add("D:\\GONE3.EXE");

    ScanAutostartEntries();

    EXPECT_EQ(RowsWhere(AutostartResult, 0, "Klarbo"), (std::vector<std::vector<std::string>>{
                                                           Row({"KlarboArgs", "D:\\GONE1.EXE "}),
                                                       }));
}

// The registry allows in value names what no file name may hold; only the texts that are paths are
// checked for it, and a shared DLL's value name is its path.
TEST_F(SingleKeyScanners, ValueNamesHoldingWhatNoFileNameMayHoldAreCheckedLikeAnyOther)
{
    const std::string here = DFile("Tool.exe");
    DFile("Fonts\\KlarboHere.ttf");
    const std::string odd[] = {"Tools \"Beta\" Agent\\Start", "Klarbo<", "Klarbo>", "Klarbo|", "Klarbo*",
                               "Klarbo\\Sub"};
    std::vector<std::vector<std::string>> autostart;
    std::vector<std::vector<std::string>> fonts;
    for (const std::string& name : odd)
    {
        // Each odd name gets one entry naming a missing file and one naming an existing file. Only
        // the missing one is expected as a row, with the quoted program cut before its argument.
        reg.Sz(kLm, kRun, name + " gone", "\"D:\\Gone.exe\" /min");
        reg.Sz(kLm, kRun, name + " here", "\"" + here + "\" /min");
        reg.Sz(kLm, kFonts, name + " gone", "KlarboGone.ttf");
        reg.Sz(kLm, kFonts, name + " here", "KlarboHere.ttf");
        autostart.push_back(Row({name + " gone", "D:\\GONE.EXE "}));
        fonts.push_back(Row({name + " gone", "D:\\Fonts\\KLARBOGONE.TTF"}));
    }
    // Shared DLL value names are paths. The ones holding quotes, <, | or * give no rows, and only
    // the plain missing DLL is listed.
    for (const char* path : {"D:\\Klarbo\"Gone\".dll", "D:\\Klarbo<Gone.dll", "D:\\Klarbo|Gone.dll",
                             "D:\\Klarbo*.dll", "D:\\KlarboGone.dll"})
        reg.Dword(kLm, kSharedDlls, path, 1);

    ScanAutostartEntries();
    ScanFonts();
    ScanSharedDlls();

    // Our rows are those whose path names our files; their order is the sort's, not the table's.
    const auto ours = [](const ScanResultSet& set, const std::string& path) {
        // These rows are filtered on list 1, the path, because the value names themselves hold odd
        // characters.
        std::vector<std::vector<std::string>> rows = RowsWhere(set, 1, path);
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    std::sort(autostart.begin(), autostart.end());
    std::sort(fonts.begin(), fonts.end());
    EXPECT_EQ(ours(AutostartResult, "D:\\"), autostart);
    EXPECT_EQ(ours(FontsResult, "D:\\Fonts\\KLARBO"), fonts);
    EXPECT_EQ(ours(SharedDllsResult, "D:\\"), (std::vector<std::vector<std::string>>{
                                          Row({"KlarboGone.dll", "D:\\KlarboGone.dll"}),
                                      }));
}

// The 8-bit calls give a letter outside the code page as a look-alike ("D:\\App" for "D:\\\u0100pp", "WIDE"
// for full-width letters) or as "?": either way the text names another file or key, or none. Entries whose
// programs are there in such folders are not orphans, and entries whose own names hold such letters are
// not listed: no call could reach them by the name read.
TEST_F(SingleKeyScanners, NamesWithLettersBeyondTheCodePageAreNeverJudgedOrphaned)
{
    for (const auto& c : LettersBeyondTheCodePage())
    {
        SCOPED_TRACE(c.what);
        // A fresh fixture in each pass holds only that pass's entries.
        RegistryFixture entries;
        ASSERT_TRUE(MakeUnicodeFolder(drive.BackingFolder(), c.letters));
        ASSERT_TRUE(MakeUnicodeFile(drive.BackingFolder(), c.letters + L"\\KLARBOUNI.EXE"));
        ASSERT_TRUE(MakeUnicodeFile(drive.BackingFolder(), c.letters + L"\\KLARBOUNI.DLL"));
        const std::wstring folder = L"D:\\" + c.letters;
        entries.WideSz(kLm, kSharedDlls, folder + L"\\KLARBOUNI.DLL", L"1");
        entries.WideSz(kLm, kRun, L"KlarboUni", L"\"" + folder + L"\\KLARBOUNI.EXE\" /min");
        entries.WideKey(kLm, kAppPaths, L"KlarboUni.EXE", folder + L"\\KLARBOUNI.EXE");
        // Orphans by their texts, whose own names hold the letters.
        entries.WideSz(kLm, kSharedDlls, L"D:\\Klarbo" + c.letters + L".DLL", L"1");
        entries.WideSz(kLm, kRun, L"Klarbo" + c.letters, L"D:\\GONE.EXE");
        entries.WideKey(kLm, kAppPaths, L"Klarbo" + c.letters + L".EXE", L"D:\\GONE.EXE");
        // A plain orphan beside them shows that the scans ran.
        entries.Sz(kLm, kRun, "KlarboGone", "D:\\GONE.EXE");

        ScanSharedDlls();
        ScanAutostartEntries();
        ScanAppPaths();

        // Neither the DLL in the odd folder nor the DLL whose own name holds the letters is
        // listed. The same holds for App Paths.
        EXPECT_TRUE(RowsWhere(SharedDllsResult, 0, "Klarbo").empty());
        const auto autostart = RowsWhere(AutostartResult, 0, "Klarbo");
        // KlarboGone must be the one autostart row, which proves the scan ran while the odd
        // entries stayed unlisted.
        ASSERT_EQ(autostart.size(), 1u);
        EXPECT_EQ(autostart[0][0], "KlarboGone");
        EXPECT_TRUE(RowsWhere(AppPathsResult, 0, "Klarbo").empty());
    }
}

} // namespace
