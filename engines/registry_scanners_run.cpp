/*
 * Runs the registry scans that are switched on, in a fixed order. RegScanRunning is 1 for the
 * whole run and 0 after it, and the category view is emptied first.
 */
#include "engines/registry_scanners.h"

#include "engines/registry_scan_frame.h"
#include "foundation/shared_state.h"
#include "toolkit/list_view.h"

void RunRegistryScanners()
{
    if (RegCategoryView)
        RegCategoryView->Clear();
    RegScanRunning = 1;
    // With the search off, no scan runs, but the running flag is still set and cleared.
    if (RegSearchOn == 1)
    {
        const struct
        {
            // Each step holds a reference to its flag, so the test reads the flag's value at the
            // moment the loop reaches it.
            const uint8_t& on;
            void (*scan)();
        } order[] = {
            {RegOnFileTypes, ScanFileTypes},
            {RegOnCom, ScanComServers},
            {RegOnActiveX, ScanTypeLibraries},
            {RegOnSharedDlls, ScanSharedDlls},
            {RegOnUninstall, ScanUninstallEntries},
            {RegOnAutostart, ScanAutostartEntries},
            {RegOnFonts, ScanFonts},
            {RegOnSounds, ScanSystemSounds},
            {RegOnHelp, ScanHelpFiles},
            {RegOnAppPaths, ScanAppPaths},
            {RegOnIcons, ScanIcons},
        };
        for (const auto& step : order)
        {
            if (step.on == 1)
                step.scan();
        }
        // The walk of whole hives is made for the Windows 95/98 registry only.
        if (RegOnOthers == 1 && IsWinNT == 0)
            ScanOtherEntries();
    }
    RegScanRunning = 0;
}
