/*
 * Tests RunRegistryScanners, which runs each switched-on registry scanner in a fixed order while
 * RegScanRunning is 1. SetUp creates the keys the scanners need, switches every category on,
 * leaves a stale item in the view and installs a pump hook that records whether the run flag
 * stayed set. TearDown switches everything off again. The image indexes of the view's items show
 * which scanners ran and in what order.
 */
#include "engines/registry_scanners.h"

#include <gtest/gtest.h>

#include "engines/registry_scan_frame.h"
#include "foundation/shared_state.h"
#include "tests/registry_scanners/scanner_test.h"
#include "toolkit/application.h"

namespace
{

// Every category switch, all set together in SetUp and cleared in TearDown.
uint8_t* const kSwitches[] = {
    &RegOnFileTypes, &RegOnCom,   &RegOnActiveX, &RegOnSharedDlls, &RegOnUninstall, &RegOnAutostart,
    &RegOnFonts,     &RegOnSounds, &RegOnHelp,   &RegOnAppPaths,   &RegOnIcons,     &RegOnOthers,
};

class RunRegistry : public ScannerTest
{
protected:
    void SetUp() override
    {
        ScannerTest::SetUp();
        if (HasFatalFailure())
            return;
        // Every required key exists, so each switched-on scanner adds its item.
        reg.Key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLS");
        reg.Key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths");
        reg.Key(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
        reg.Key(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\run");
        reg.Key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\Help");
        reg.Key(HKEY_CURRENT_USER, "AppEvents\\Schemes\\Apps");
        reg.Sz(HKEY_CLASSES_ROOT, "TypeLib\\{4B4C4152-424F-0000-0000-000000000001}\\1.0", "", "Klarbo");
        RegSearchOn = 1;
        for (uint8_t* on : kSwitches)
            *on = 1;
        // The expected index lists leave this item out, so the run must start from an empty view.
        view.AddItem("left from an earlier run", kRegFonts);
        // runningSeen turns false if any pump during the run sees RegScanRunning at a value other
        // than 1.
        tk::Application::Instance().SetPumpHook([this] { runningSeen &= RegScanRunning == 1; });
    }
    void TearDown() override
    {
        RegSearchOn = 0;
        for (uint8_t* on : kSwitches)
            *on = 0;
        IsWinNT = 0;
        ScannerTest::TearDown();
    }
    bool runningSeen = true;
};

TEST_F(RunRegistry, RunsTheSwitchedOnScannersInTheirFixedOrder)
{
    IsWinNT = 1;
    RunRegistryScanners();
    // On NT the last index, 11, is missing, so the other-entries scan does not run. Each caption
    // holds a count line after a newline.
    EXPECT_EQ(ImageIndexes(view), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (int i = 0; i < view.ItemCount(); ++i)
        EXPECT_NE(view.Item(i).Caption().find('\n'), std::string::npos) << i;
    EXPECT_TRUE(runningSeen);
    EXPECT_EQ(RegScanRunning, 0);
}

TEST_F(RunRegistry, OtherEntriesLastAndOnlyOffNt)
{
    RegOnFileTypes = 0;
    RegOnFonts = 0;
    RunRegistryScanners();
    // With two switches off, indexes 0 and 6 are missing, and off NT index 11 runs last.
    EXPECT_EQ(ImageIndexes(view), (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11}));
    EXPECT_EQ(RegScanRunning, 0);
}

TEST_F(RunRegistry, NothingRunsWhenTheRegistrySearchIsOff)
{
    RegSearchOn = 0;
    RunRegistryScanners();
    EXPECT_EQ(view.ItemCount(), 0);
    EXPECT_EQ(RegScanRunning, 0);
}

TEST_F(RunRegistry, AStopInTheThirdScannerEndsTheRun)
{
    tk::Application::Instance().SetPumpHook([this] {
        // Stops once the third item is added, before its scanner finishes. That item keeps its
        // bare caption and no later scanner runs.
        if (view.ItemCount() == 3)
            StopRequested = 1;
    });
    RunRegistryScanners();
    ASSERT_EQ(ImageIndexes(view), (std::vector<int>{0, 1, 2}));
    EXPECT_NE(view.Item(0).Caption().find('\n'), std::string::npos);
    EXPECT_NE(view.Item(1).Caption().find('\n'), std::string::npos);
    EXPECT_EQ(view.Item(2).Caption(), "ActiveX");
    EXPECT_EQ(RegScanRunning, 0);
}

} // namespace
