/*
 * Tests ScanOtherEntries, which reports text values in the user and machine hives that name a
 * missing file or folder. Seed writes one key in each hive plus a subkey, holding values of many
 * shapes, and also writes entries under keys the scanner is expected to leave to other categories.
 * Ours narrows the result to rows whose value name or key names us. Each row holds the value name
 * (with (Standard) for the default value), the full key path and the upper-cased path.
 */
#include "engines/registry_scanners.h"

#include <gtest/gtest.h>

#include "engines/registry_scan_frame.h"
#include "foundation/shared_state.h"
#include "tests/registry_scanners/scanner_test.h"
#include "toolkit/application.h"

namespace
{

const HKEY kCu = HKEY_CURRENT_USER;
const std::string kOurs = "Software\\KlarboOther";

class OtherEntries : public ScannerTest
{
protected:
    void Seed()
    {
        DFile("Here.exe");
        DFolder("Dir");
        DFile("My.App Dir\\Here.exe");
        // The machine hive's key is expected in the results ahead of the user hive's.
        reg.Sz(HKEY_LOCAL_MACHINE, "SOFTWARE\\KlarboOther", "", "D:\\Gone.exe");
        reg.Sz(kCu, kOurs, "", "D:\\Gone2.exe");
        reg.Sz(kCu, kOurs, "/S", "D:\\Gone.exe");
        reg.Sz(kCu, kOurs, "List", "D:\\a.exe;D:\\b.exe");
        reg.Sz(kCu, kOurs, "Switch", "D:\\Tools -x\\Gone.exe");
        reg.Sz(kCu, kOurs, "Args", "D:\\Gone3.exe /s");
        reg.Sz(kCu, kOurs, "Here", "D:\\Here.exe");
        reg.Sz(kCu, kOurs, "Folder", "D:\\Dir\\");
        reg.Sz(kCu, kOurs, "GoneFolder", "D:\\GoneDir\\");
        // An expand-string with its terminating NUL, which yields no row.
        reg.Raw(kCu, kOurs, "Expand", REG_EXPAND_SZ, std::string("D:\\Gone.exe") + '\0');
        reg.Raw(kCu, kOurs, "Number", REG_DWORD, std::string(4, '\0'));
        reg.Sz(kCu, kOurs, "Dotted", "\"D:\\My.App Dir\\Here.exe\" /s");
        reg.Sz(kCu, kOurs, "NoDrive", "Gone.exe");
        reg.Sz(kCu, kOurs + "\\Deeper", "Path", "D:\\Gone4.exe");
        // Keys that other categories cover.
        reg.Sz(kCu, "Software\\Classes\\KlarboOther", "", "D:\\Gone.exe");
        reg.Sz(kCu, "AppEvents\\Schemes\\Apps\\KlarboOther", "", "D:\\Gone.exe");
        reg.Sz(kCu, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "KlarboOther", "D:\\Gone.exe");
    }

    // Our rows: those whose key or value names us.
    static std::vector<std::vector<std::string>> Ours()
    {
        std::vector<std::vector<std::string>> ours;
        for (const auto& row : RowsWhere(OthersResult, 0, ""))
        {
            // Column 0 is the value name and column 1 the key path.
            if (row[0].find("Klarbo") != std::string::npos || row[1].find("Klarbo") != std::string::npos)
                ours.push_back(row);
        }
        return ours;
    }
};

TEST_F(OtherEntries, TextValuesNamingAMissingFileOrFolderOutsideTheSkippedKeys)
{
    Seed();

    ScanOtherEntries();

    const std::string lm = "HKEY_LOCAL_MACHINE\\SOFTWARE\\KlarboOther";
    const std::string cu = "HKEY_CURRENT_USER\\Software\\KlarboOther";
    // No rows come from the skipped keys, the expand-string or number values, the existing file
    // and folder, the driveless name, or the values /S, List, Switch and Dotted. The folder's
    // trailing backslash is dropped from its row.
    EXPECT_EQ(Ours(), (std::vector<std::vector<std::string>>{
                          Row({"(Standard)", lm, "D:\\GONE.EXE"}),
                          Row({"(Standard)", cu, "D:\\GONE2.EXE"}),
                          Row({"Args", cu, "D:\\GONE3.EXE"}),
                          Row({"GoneFolder", cu, "D:\\GONEDIR"}),
                          Row({"Path", cu + "\\Deeper", "D:\\GONE4.EXE"}),
                      }));
    ASSERT_EQ(view.ItemCount(), 1);
    EXPECT_EQ(view.Item(0).ImageIndex(), kRegOthers);
    EXPECT_EQ(view.Item(0).Caption(), "Others\n" + CountLine(OthersResult));
    // Unlike the COM and icon rows, these rows are left unmarked.
    EXPECT_EQ(OthersResult.Marks(), std::vector<uint8_t>(OthersResult.RowCount(), 0));
}

TEST_F(OtherEntries, AStopEndsTheWalkButTheCountIsWritten)
{
    Seed();
    // Stops when the walk reaches our user key, so only the machine hive's row, found earlier,
    // remains.
    tk::Application::Instance().SetPumpHook([this] {
        if (item.Caption() == kOurs)
            StopRequested = 1;
    });

    ScanOtherEntries();

    EXPECT_EQ(Ours(), (std::vector<std::vector<std::string>>{
                          Row({"(Standard)", "HKEY_LOCAL_MACHINE\\SOFTWARE\\KlarboOther", "D:\\GONE.EXE"}),
                      }));
    EXPECT_EQ(view.Item(0).Caption(), "Others\n" + CountLine(OthersResult));
}

} // namespace
