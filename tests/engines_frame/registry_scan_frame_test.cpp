/*
 * Tests how a registry scan reports its progress and results. A RegistryScan for one category
 * first has Begin succeed. A walk then calls StopAfterShowing for each name, which shows the name
 * and tells whether a stop is pending, and adds a row to that category's result. Complete adds a
 * list view item carrying the category's image index and a caption with the item count. The
 * fixture points the shared phase label, item label and category view at its own controls, and
 * TearDown clears them again. The last test drives regscan::WalkKey over a real key, one case at a
 * time, with different flags.
 */
#include "engines/registry_scan_frame.h"

#include <gtest/gtest.h>

#include "engines/registry_scan_walk.h"
#include "foundation/shared_state.h"
#include "tests/support/registry_fixture.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

namespace
{

// Tests that set a pump hook count its calls, and a hook left in place would reach into a finished
// test's locals, so TearDown clears the hook and restores the interval.
class ScanFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StopRequested = 0;
        RegPhaseLabel = &phase;
        RegItemLabel = &item;
        RegCategoryView = &view;
        // An interval of 0 lets each show pump messages, which the hook-counting tests below rely
        // on.
        tk::Application::Instance().SetPumpInterval(0);
    }
    void TearDown() override
    {
        StopRequested = 0;
        RegPhaseLabel = nullptr;
        RegItemLabel = nullptr;
        RegCategoryView = nullptr;
        tk::Application::Instance().SetPumpHook(nullptr);
        tk::Application::Instance().SetPumpInterval(10);
    }
    tk::Label phase;
    tk::Label item;
    tk::ListView view;
};

// A walk over a list of names, as every scanner does it.
void Walk(RegistryScan& scan, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        // A true answer leaves the walk without calling Complete;
        // StopMidWalkKeepsRowsWithOneUnsetMarkEach checks what the scan keeps in that case.
        if (scan.StopAfterShowing(name))
            return;
        scan.Result().AddRow({name, "C:\\" + name});
    }
    scan.Complete();
}

TEST_F(ScanFrame, CompleteScanAddsItemRowsMarksAndCount)
{
    RegistryScan scan(kRegAutostart);
    ASSERT_TRUE(scan.Begin());
    Walk(scan, {"a", "b"});
    // Two walked names give one view item whose caption ends in "2 Items". The item label still
    // shows the last name shown, "b".
    ASSERT_EQ(view.ItemCount(), 1);
    EXPECT_EQ(view.Item(0).ImageIndex(), kRegAutostart);
    EXPECT_EQ(view.Item(0).Caption(), "Autorun\n2 Items");
    EXPECT_EQ(phase.Caption(), "Scanning for orphaned autostart entries");
    EXPECT_EQ(item.Caption(), "b");
    EXPECT_EQ(AutostartResult.RowCount(), 2);
    // Autostart rows start marked, one mark per row; compare the unmarked Others rows below.
    EXPECT_EQ(AutostartResult.Marks(), (std::vector<uint8_t>{1, 1}));
}

TEST_F(ScanFrame, OtherEntriesStartUnmarked)
{
    RegistryScan scan(kRegOthers);
    ASSERT_TRUE(scan.Begin());
    Walk(scan, {"x"});
    // A count of one takes the singular "Item".
    EXPECT_EQ(view.Item(0).Caption(), "Others\n1 Item");
    EXPECT_EQ(OthersResult.Marks(), (std::vector<uint8_t>{0}));
}

TEST_F(ScanFrame, PendingStopOrMissingKeyAddsNoItem)
{
    // A stop that is already pending makes Begin fail before anything is shown or added.
    StopRequested = 1;
    EXPECT_FALSE(RegistryScan(kRegFonts).Begin());
    StopRequested = 0;
    // The sounds category needs this key, and without it Begin fails as well. Neither failed Begin
    // leaves a view item.
    RegistryFixture::RemoveKey(HKEY_CURRENT_USER, "AppEvents\\Schemes\\Apps");
    EXPECT_FALSE(RegistryScan(kRegSounds).Begin());
    EXPECT_EQ(view.ItemCount(), 0);
}

TEST_F(ScanFrame, StopMidWalkKeepsRowsWithOneUnsetMarkEach)
{
    int pumps = 0;
    tk::Application::Instance().SetPumpHook([&] {
        // Pump 1 comes from Begin's phase, pumps 2 and 3 come while showing "a" and "b", and pump
        // 4 comes while showing "c". So "c" and "d" never get rows.
        if (++pumps == 4) // the phase pump, then one per entry: stop while showing the third
            StopRequested = 1;
    });
    RegistryFixture reg;
    // The help category's key must exist for Begin to succeed.
    reg.Key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\Help\\KlarboTest");
    RegistryScan scan(kRegHelp);
    ASSERT_TRUE(scan.Begin());
    Walk(scan, {"a", "b", "c", "d"});
    // A stopped scan still adds its item, but the caption has no count, and each of the two kept
    // rows has a mark of 0.
    EXPECT_EQ(view.Item(0).Caption(), "Helps");
    EXPECT_EQ(HelpResult.RowCount(), 2);
    EXPECT_EQ(HelpResult.Marks().size(), 2u);
    EXPECT_EQ(HelpResult.Marks(), (std::vector<uint8_t>{0, 0}));
}

TEST_F(ScanFrame, ANewScanReplacesTheOldSet)
{
    RegistryScan first(kRegFonts);
    ASSERT_TRUE(first.Begin());
    Walk(first, {"a", "b", "c"});
    // Beginning a second scan of the same category drops the three rows of the first one rather
    // than appending to them.
    RegistryScan second(kRegFonts);
    ASSERT_TRUE(second.Begin());
    Walk(second, {"z"});
    EXPECT_EQ(FontsResult.List(0), (std::vector<std::string>{"z"}));
    EXPECT_EQ(FontsResult.Marks().size(), 1u);
}

// The walk of one key: names sorted without regard to case, each shown before its check, the flags.
TEST_F(ScanFrame, KeyWalkListsSortedNamesShowsEachAndEndsAtAStop)
{
    // The subkeys b, A and C are made out of order and in mixed case, so that the expected order
    // A, b, C proves a sort that ignores case. The values z and Y under the key itself show the
    // same for value names.
    const std::string key = "Software\\KlarboWalkTest";
    RegistryFixture reg;
    for (const char* name : {"b", "A", "C"})
        reg.Key(HKEY_CURRENT_USER, key + "\\Sub\\" + name);
    reg.Sz(HKEY_CURRENT_USER, key + "\\Sub\\b", "", "in b");
    reg.Sz(HKEY_CURRENT_USER, key, "z", "1");
    reg.Sz(HKEY_CURRENT_USER, key, "Y", "2");
    reg.Key(HKEY_CURRENT_USER, key + "\\Empty");
    RegistryScan scan(kRegHelp);
    regscan::PathProbe probe;

    struct Case
    {
        const char* what;
        std::string path;
        RegEntries entries;
        unsigned flags;
        bool completes;
        // Each entry reads as "name=shown label|default value". An entry that was not opened gives
        // "-", and an opened entry without a default value gives an empty text.
        std::vector<std::string> seen; // "name=shown label|default value of the opened entry"
    };
    // kOpenEntries hands the callback an opened subkey, so only "b" has a default value to read. A
    // key that does not open still completes with nothing listed. kEndWithoutCountWhenEmpty makes
    // an empty key report that it did not complete.
    const Case cases[] = {
        {"subkeys", key + "\\Sub", RegEntries::Subkeys, regscan::kWalkAll, true, {"A=A|-", "b=b|-", "C=C|-"}},
        {"values", key, RegEntries::Values, regscan::kWalkAll, true, {"Y=Y|-", "z=z|-"}},
        {"entries opened", key + "\\Sub", RegEntries::Subkeys, regscan::kOpenEntries, true,
         {"A=A|", "b=b|in b", "C=C|"}},
        {"a key that does not open lists nothing", key + "\\Missing", RegEntries::Subkeys, regscan::kWalkAll, true, {}},
        {"an empty key ends without a count", key + "\\Empty", RegEntries::Subkeys,
         regscan::kEndWithoutCountWhenEmpty, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> seen;
        const bool completed = regscan::WalkKey(
            scan, probe, HKEY_CURRENT_USER, c.path.c_str(), c.entries,
            [&](const regscan::RegEntry& entry) {
                std::string value = "-";
                if (entry.opened)
                    regscan::ReadStr(entry.opened, "", value);
                // The item label is read inside the callback, so the expected label equal to the
                // entry's own name proves that each name is shown before its callback runs.
                seen.push_back(entry.name + "=" + item.Caption() + "|" + value);
            },
            c.flags);
        EXPECT_EQ(completed, c.completes);
        EXPECT_EQ(seen, c.seen);
    }

    int pumps = 0;
    // The second pump comes while "b" is shown. The walk then stops before b's callback, so only
    // "A" is seen, the label keeps "b", and WalkKey returns false.
    tk::Application::Instance().SetPumpHook([&] {
        if (++pumps == 2)
            StopRequested = 1;
    });
    std::vector<std::string> seen;
    EXPECT_FALSE(regscan::WalkKey(scan, probe, HKEY_CURRENT_USER, (key + "\\Sub").c_str(), RegEntries::Subkeys,
                                  [&](const regscan::RegEntry& entry) { seen.push_back(entry.name); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"A"}));
    EXPECT_EQ(item.Caption(), "b");
}

} // namespace
