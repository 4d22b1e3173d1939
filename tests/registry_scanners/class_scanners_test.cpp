/*
 * Tests the scanners of HKEY_CLASSES_ROOT (COM servers, type libraries, file types and icons) and
 * the icon path parser. Each test writes keys through the fixture's reg under names of its own and
 * makes the files that should count as present with DFile. It then runs one scanner and keeps only
 * its own rows with RowsWhere. Expected rows hold the reported path in upper case, so a row means
 * the scanner judged that file missing, and present, excluded or skipped entries must yield none.
 * Checks on view.Item(0) read the scanner's progress item, which carries the category's image and,
 * once done, a count line.
 */
#include "engines/registry_scanners.h"

#include <gtest/gtest.h>

#include "engines/registry_scan_frame.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "tests/registry_scanners/scanner_test.h"
#include "toolkit/application.h"

namespace
{

const HKEY kCr = HKEY_CLASSES_ROOT;
// Class and library identifiers of our own; they sort by their last digit.
const std::string kId = "{4B4C4152-424F-0000-0000-00000000000";

// Appends one digit and the closing brace to kId, which completes the twelve-digit last group; n
// from 0 to 9 keeps the sort order promised above.
std::string Id(int n)
{
    return kId + std::to_string(n) + "}";
}

using ClassScanners = ScannerTest;

TEST_F(ClassScanners, ComServersNeedANamedClassAndAnInProcessServer)
{
    DFile("Here.dll");
    DFile("My.App Dir\\Here.dll");
    const struct
    {
        int id;
        const char* className;
        const char* server; // null: no InprocServer32 key
    } classes[] = {
        {1, "Klarbo gone", "d:\\Gone.dll"},
        {2, "", "D:\\Gone.dll"},
        {3, "Klarbo local only", nullptr},
        {4, "Klarbo here", "D:\\Here.dll"},
        {5, "Klarbo dotted folder", "D:\\My.App Dir\\Here.dll"},         // the whole value names the file
        {6, "Klarbo dotted folder gone", "D:\\My.App Dir\\Gone.dll"},    // cut at the blank after .APP
        {7, "Klarbo excluded", "D:\\Excluded.dll"},
        {8, "Klarbo quoted", "\"D:\\My.App Dir\\Here.dll\""},
    };
    // Each class gets a name as its default value and either an in-process server or only a local
    // server that points at a missing program.
    for (const auto& c : classes)
    {
        reg.Sz(kCr, "CLSID\\" + Id(c.id), "", c.className);
        if (c.server)
            reg.Sz(kCr, "CLSID\\" + Id(c.id) + "\\InprocServer32", "", c.server);
        else
            reg.Sz(kCr, "CLSID\\" + Id(c.id) + "\\LocalServer32", "", "D:\\Gone.exe");
    }
    // Listed in upper case while the registry holds mixed case, so id 7 drops out only if the
    // exclusion match ignores case.
    ExcludedFiles.Add("D:\\EXCLUDED.DLL");

    ScanComServers();

    // Only ids 1 and 6 are reported: 2 has an empty class name, 3 has no in-process server, 4, 5
    // and 8 name files that exist (8 once its quotes are stripped), and 7 is excluded.
    EXPECT_EQ(RowsWhere(ComResult, 1, kId), (std::vector<std::vector<std::string>>{
                                                 Row({"Klarbo gone", Id(1), "D:\\GONE.DLL"}),
                                                 Row({"Klarbo dotted folder gone", Id(6), "D:\\MY.APP"}),
                                             }));
    EXPECT_EQ(view.Item(0).ImageIndex(), kRegCom);
    // Every COM row is expected to carry mark 1.
    EXPECT_EQ(ComResult.Marks(), std::vector<uint8_t>(ComResult.RowCount(), 1));
}

TEST_F(ClassScanners, TypeLibrariesTestEachSingleDigitLocaleOfEachVersion)
{
    DFile("Here.tlb");
    const std::string lib = "TypeLib\\" + Id(1);
    reg.Sz(kCr, lib + "\\1.0", "", "Klarbo library");
    // Locales 0 and 9 are single digits and both get tested, but only locale 0 names a missing
    // file.
    reg.Sz(kCr, lib + "\\1.0\\0\\win32", "", "D:\\Gone.tlb");
    reg.Sz(kCr, lib + "\\1.0\\9\\win32", "", "D:\\Here.tlb");
    // A three-digit locale is never tested, so this missing file yields no row.
    reg.Sz(kCr, lib + "\\1.0\\409\\win32", "", "D:\\Gone409.tlb");
    // The value ends in a backslash and digits, a resource number, so version 2.0 is passed over
    // without a row even though Gone.dll is missing.
    reg.Sz(kCr, lib + "\\2.0\\1\\win32", "", "D:\\Gone.dll\\2");
    // Version 3.0 has no default value, so its row has an empty name.
    reg.Sz(kCr, lib + "\\3.0\\7\\win32", "", "D:\\Gone3.tlb");

    ScanTypeLibraries();

    // Versions come in the registry's order, which sorts them here as well.
    EXPECT_EQ(RowsWhere(ActiveXResult, 1, kId), (std::vector<std::vector<std::string>>{
                                                     Row({"Klarbo library", Id(1), "D:\\GONE.TLB", "1.0"}),
                                                     Row({"", Id(1), "D:\\GONE3.TLB", "3.0"}),
                                                 }));
    EXPECT_EQ(view.Item(0).ImageIndex(), kRegActiveX);
}

TEST_F(ClassScanners, TypeLibrariesPassOverAResourceNumberOfAnyLength)
{
    DFile("Host.dll");
    DFile("Here.tlb");
    // The first six paths end in a resource number and are skipped whether the host file exists or
    // not. Only the plain missing file and the path with a non-numeric tail are reported.
    const struct
    {
        const char* path;
        bool recorded;
    } cases[] = {
        {"D:\\Host.dll\\1", false},
        {"D:\\Host.dll\\12", false},
        {"D:\\Host.dll\\123", false},
        {"D:\\Gone.dll\\1", false},
        {"D:\\Gone.dll\\12", false},
        {"D:\\Gone.dll\\123", false},
        {"D:\\Here.tlb", false},
        {"D:\\Gone.tlb", true},
        {"D:\\Host.dll\\1A", true}, // no resource number: the path as it stands names no file
    };
    std::vector<std::vector<std::string>> expected;
    int n = 1;
    for (const auto& c : cases)
    {
        // Each case gets its own library identifier, Id(1) to Id(9), so the rows keep the cases'
        // order.
        const std::string lib = "TypeLib\\" + Id(n);
        reg.Sz(kCr, lib + "\\1.0\\0\\win32", "", c.path);
        // None of these versions has a default value, so every reported row has an empty name.
        if (c.recorded)
            expected.push_back(Row({"", Id(n), UpperCase(c.path), "1.0"}));
        ++n;
    }

    ScanTypeLibraries();

    EXPECT_EQ(RowsWhere(ActiveXResult, 1, kId), expected);
}

TEST_F(ClassScanners, FileTypesReportExtensionsWhoseProgramIsMissing)
{
    DFile("Tool.exe");
    const struct
    {
        const char* extension;
        const char* type;
        const char* verb;    // the shell's default verb, null for none
        const char* command; // of the verb, null for none
    } types[] = {
        {".klarbogone", "KlarboGoneFile", nullptr, "D:\\Gone.exe %1"},
        {".klarbohere", "KlarboHereFile", nullptr, "D:\\Tool.exe %1"},
        {".klarboquoted", "KlarboQuotedFile", nullptr, "\"D:\\Tool.exe\" \"%1\""},
        {".klarboslash", "KlarboSlashFile", nullptr, "D:\\Tool.exe/open \"%1\""},
        {".klarbobatch", "KlarboBatchFile", nullptr, "D:\\Gone.bat %1"},
        {".klarboclsid", "CLSIDKlarbo", nullptr, "D:\\Gone.exe"},
        {".dllklarbo", "KlarboDllFile", nullptr, "D:\\Gone.exe"},
        {".klarboedit", "KlarboEditFile", "edit", "D:\\GoneEdit.exe"},
        {".klarbonocommand", "KlarboNoCommandFile", nullptr, nullptr},
    };
    for (const auto& t : types)
    {
        reg.Sz(kCr, t.extension, "", t.type);
        const std::string shell = std::string(t.type) + "\\shell";
        // Creates the shell key even for types that have no verb or command.
        reg.Key(kCr, shell);
        if (t.verb)
            reg.Sz(kCr, shell, "", t.verb);
        // Without a default verb, the command goes under the open verb.
        if (t.command)
            reg.Sz(kCr, shell + "\\" + (t.verb ? t.verb : "open") + "\\command", "", t.command);
    }
    // Without a type name the extension's own key holds the command.
    reg.Key(kCr, ".klarbountyped");
    reg.Sz(kCr, ".klarbountyped\\shell\\open\\command", "", "\"D:\\GoneUntyped.exe\" %1");

    ScanFileTypes();

    // Three entries are reported: the edit verb's missing program and the gone and untyped
    // commands, whose paths keep a trailing blank where arguments followed. Tool.exe in plain,
    // quoted or slash-joined form exists, and the batch file, the type whose name begins with
    // CLSID and the type without a command all give no row.
    EXPECT_EQ(RowsWhere(FileTypesResult, 1, ".klarbo"),
              (std::vector<std::vector<std::string>>{
                  Row({"KlarboEditFile", ".klarboedit", "D:\\GONEEDIT.EXE"}),
                  Row({"KlarboGoneFile", ".klarbogone", "D:\\GONE.EXE "}),
                  Row({"", ".klarbountyped", "D:\\GONEUNTYPED.EXE "}),
              }));
    // An extension that begins with .dll gives no row even though its program is missing.
    EXPECT_TRUE(RowsWhere(FileTypesResult, 1, ".dll").empty());
    EXPECT_EQ(view.Item(0).ImageIndex(), kRegFileTypes);
    // Once the scan ends, the caption gains the category's count line after a newline.
    EXPECT_EQ(view.Item(0).Caption(), "File types\n" + CountLine(FileTypesResult));
}

TEST_F(ClassScanners, IconsOfClassesThenOfClassIdentifiers)
{
    DFile("Here.dll");
    // Both DefaultIcon and ToolboxBitmap32 entries are checked. Here.dll exists and the .ico value
    // has no index mark, so neither of those gives a row.
    reg.Sz(kCr, "KlarboIconClass\\DefaultIcon", "", "D:\\Gone.dll,3");
    reg.Sz(kCr, "KlarboIconClass\\ToolboxBitmap32", "", "d:\\gone.exe,1");
    reg.Sz(kCr, "KlarboIconHere\\DefaultIcon", "", "D:\\Here.dll,0");
    reg.Sz(kCr, "KlarboIconPicture\\DefaultIcon", "", "D:\\Gone.ico");
    reg.Sz(kCr, Id(1) + "\\DefaultIcon", "", "D:\\GoneRoot.ocx,0");
    reg.Sz(kCr, "CLSID\\" + Id(1) + "\\DefaultIcon", "", "D:\\GoneClass.ocx,0");

    ScanIcons();

    std::vector<std::vector<std::string>> ours;
    // An empty filter on column 0 returns every row, and the loop keeps those whose key names us.
    for (const auto& row : RowsWhere(IconsResult, 0, ""))
    {
        if (row[1].find("Klarbo") != std::string::npos || row[1].find(kId) != std::string::npos)
            ours.push_back(row);
    }
    // Names sort in upper case, so "{" comes after the letters.
    EXPECT_EQ(ours, (std::vector<std::vector<std::string>>{
                        Row({"DefaultIcon", "KlarboIconClass\\DefaultIcon", "D:\\GONE.DLL"}),
                        Row({"ToolboxBitmap32", "KlarboIconClass\\ToolboxBitmap32", "D:\\GONE.EXE"}),
                        Row({"DefaultIcon", Id(1) + "\\DefaultIcon", "D:\\GONEROOT.OCX"}),
                        Row({"DefaultIcon", "CLSID\\" + Id(1) + "\\DefaultIcon", "D:\\GONECLASS.OCX"}),
                    }));
    EXPECT_EQ(IconsResult.Marks(), std::vector<uint8_t>(IconsResult.RowCount(), 1));
}

TEST_F(ClassScanners, AStoppedIconScanStillCompletesItsCount)
{
    reg.Sz(kCr, "KlarboIconClass\\DefaultIcon", "", "D:\\Gone.dll,3");
    // The pump hook runs while the scanner pumps messages. It raises the stop flag once the
    // progress item shows our class.
    tk::Application::Instance().SetPumpHook([this] {
        if (item.Caption() == "KlarboIconClass")
            StopRequested = 1;
    });

    ScanIcons();

    ASSERT_EQ(view.ItemCount(), 1);
    // Even after a stop, the caption still gets its count line.
    EXPECT_EQ(view.Item(0).Caption(), "Icons\n" + CountLine(IconsResult));
    // Stopped while showing the class, before its icons were looked at; the second pass ends at once.
    EXPECT_TRUE(RowsWhere(IconsResult, 1, "KlarboIconClass").empty());
    EXPECT_EQ(IconsResult.Marks(), std::vector<uint8_t>(IconsResult.RowCount(), 1));
}

TEST(ExtractIconFilePath, KeepsThePathUpToTheFirstMarkedExtension)
{
    // The path is cut right after the first extension that is followed by a comma, then
    // upper-cased. A value with no such comma gives an empty path, and any second marked path is
    // ignored.
    const struct
    {
        const char* icon;
        const char* path;
    } cases[] = {
        {"C:\\WINDOWS\\SYSTEM\\SHELL32.DLL,3", "C:\\WINDOWS\\SYSTEM\\SHELL32.DLL"},
        {"c:\\app\\app.exe,0", "C:\\APP\\APP.EXE"},
        {"C:\\X\\CTL.OCX,-101", "C:\\X\\CTL.OCX"},
        {"C:\\A.DLL,1 C:\\B.EXE,2", "C:\\A.DLL"},
        {"C:\\ICONS\\A.ICO", ""},
        {"C:\\APP\\APP.EXE", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractIconFilePath(c.icon), c.path) << c.icon;
}

} // namespace
