/*
 * Shared setup and helpers for the registry scanner tests. SetUp points the scanners' global
 * labels, category view and option tables at this fixture, so each scan's output lands where a
 * test can read it, and TearDown puts the same globals back. The free helpers read a finished
 * ScanResultSet: RowsWhere picks rows by a case-insensitive prefix in one list, and CountLine
 * rebuilds the caption's count text.
 */
#include "tests/registry_scanners/scanner_test.h"

#include <algorithm>

#include "engines/registry_scan_frame.h"
#include "foundation/shared_state.h"
#include "toolkit/application.h"

void ScannerTest::SetUp()
{
    ASSERT_TRUE(drive.Ok()) << drive.Failure();
    StopRequested = 0;
    IsWinNT = 0;
    RegPhaseLabel = &phase;
    RegItemLabel = &item;
    RegCategoryView = &view;
    std::fill(std::begin(LinkCheckDrives), std::end(LinkCheckDrives), 0);
    // Index 3 is D:, the only drive whose paths the scanners test for existence.
    LinkCheckDrives['D' - 'A'] = 1;
    ExcludedFiles.Clear();
    FontsDir = "D:\\Fonts";
    // An interval of 0 pumps messages on every call; TearDown restores 10 and drops any hook a
    // test set.
    tk::Application::Instance().SetPumpInterval(0);
}

void ScannerTest::TearDown()
{
    StopRequested = 0;
    RegPhaseLabel = nullptr;
    RegItemLabel = nullptr;
    RegCategoryView = nullptr;
    std::fill(std::begin(LinkCheckDrives), std::end(LinkCheckDrives), 0);
    ExcludedFiles.Clear();
    FontsDir.clear();
    tk::Application::Instance().SetPumpHook(nullptr);
    tk::Application::Instance().SetPumpInterval(10);
}

std::string ScannerTest::DFile(const std::string& relative)
{
    return drive.File(relative);
}

std::string ScannerTest::DFolder(const std::string& relative)
{
    return drive.Folder(relative);
}

std::vector<std::vector<std::string>> RowsWhere(const ScanResultSet& set, int list, const std::string& prefix)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < set.RowCount(); ++r)
    {
        const std::string& text = set.Text(list, r);
        // Texts shorter than the prefix are skipped before _strnicmp, which compares the prefix
        // without regard to letter case.
        if (text.size() < prefix.size() || _strnicmp(text.c_str(), prefix.c_str(), prefix.size()) != 0)
            continue;
        std::vector<std::string> row;
        // A matched row holds its text from every list, in list order, so tests compare whole
        // rows.
        for (int l = 0; l < set.ListCount(); ++l)
            row.push_back(set.Text(l, r));
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Row(std::initializer_list<std::string> texts)
{
    return std::vector<std::string>(texts);
}

std::vector<int> ImageIndexes(const tk::ListView& view)
{
    std::vector<int> indexes;
    for (int i = 0; i < view.ItemCount(); ++i)
        indexes.push_back(view.Item(i).ImageIndex());
    return indexes;
}

std::string CountLine(const ScanResultSet& set)
{
    // Zero rows give "0 Items"; only exactly one row takes the singular.
    return set.RowCount() == 1 ? "1 Item" : std::to_string(set.RowCount()) + " Items";
}
