/*
 * Tests the folder dialog's option set and the helpers around it. It checks how an option set
 * packs into a stored value and into shell flags, and how a newly written set is reconciled with
 * the current one. It also checks where the dialog is placed from a Placement record, how a long
 * path is shortened for the status line, and which paths PathExists reports. Each test walks a
 * table of rows under SCOPED_TRACE, so a failure names its row. Only the end of the second test
 * builds a real dialog, inside a COM scope.
 */
#include "controls/folder_dialog.h"

#include <gtest/gtest.h>

#include "foundation/path_helpers.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shortcut.h"
#include "toolkit/win32.h"

#include <shlobj.h>

namespace
{

TEST(FolderDialogOptions, OnlyTheFirstSevenReachTheShell)
{
    // Value() is the packed option bits. In the rows, options 0x01 to 0x08 reach the shell at the
    // same bits (0x0A gives BIF flags 2 and 8), 0x10 to 0x40 move up to 0x1000 to 0x4000, and bits
    // from 0x80 up reach nothing (0x1F80 gives 0). The default 0xB85 therefore yields only 1 and
    // 4.
    const struct
    {
        TFolderDialogOptions options;
        uint16_t value;
        UINT flags;
    } cases[] = {
        {TFolderDialog().Options(), 0xB85, BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT}, // the default set
        // The program's dialog: centred on the screen.
        {{bfFileSysDirsOnly, bfStatusText, bfShowPathInStatusArea, bfSyncCustomButton, bfAlignCustomButton,
          bfScreenCenter},
         0x785, 5},
        {{bfDontGoBelowDomain, bfFileSysAncestors}, 0x0A, BIF_DONTGOBELOWDOMAIN | BIF_RETURNFSANCESTORS},
        {{bfBrowseForComputer, bfBrowseForPrinter, bfBrowseIncludeFiles}, 0x70, 0x7000},
        {{bfShowPathInStatusArea, bfSyncCustomButton, bfAlignCustomButton, bfScreenCenter, bfParentCenter,
          bfResizeCustomButton},
         0x1F80, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.options.Value(), c.value);
        EXPECT_EQ(c.options.ShellFlags(), c.flags);
    }
    // A shell folder with a CSIDL maps to it; sfoDesktopExpanded has none and maps to -1, so
    // callers must test for that before using the result.
    EXPECT_EQ(ShellFolderCsidl(sfoMyComputer), CSIDL_DRIVES);
    EXPECT_EQ(ShellFolderCsidl(sfoDesktopExpanded), -1);
}

// NormalizeOptions takes the requested set, the current set and an out flag. A newly added
// centring drops the other one, but both added together stay. A newly added computer or printer
// browse clears the options it conflicts with, and only an added computer browse asks for the
// network root. A path in the status area pulls in the status text, and dropping the status text
// drops the path too.
TEST(FolderDialogOptions, WritingASetKeepsItConsistent)
{
    using O = TFolderDialogOptions;
    const struct
    {
        const char* what;
        O current;
        O next;
        O stored;
        bool rootToNetwork;
    } cases[] = {
        {"parent centre added to screen centre", O{bfScreenCenter}, O{bfScreenCenter, bfParentCenter},
         O{bfParentCenter}, false},
        {"screen centre added to parent centre", O{bfParentCenter}, O{bfScreenCenter, bfParentCenter},
         O{bfScreenCenter}, false},
        {"both at once on neither", O{}, O{bfScreenCenter, bfParentCenter}, O{bfScreenCenter, bfParentCenter},
         false},
        {"computer", O{bfFileSysDirsOnly, bfFileSysAncestors, bfBrowseForPrinter, bfStatusText},
         O{bfFileSysDirsOnly, bfFileSysAncestors, bfBrowseForPrinter, bfStatusText, bfBrowseForComputer},
         O{bfStatusText, bfBrowseForComputer}, true},
        {"printer", O{bfFileSysDirsOnly, bfDontGoBelowDomain, bfFileSysAncestors, bfBrowseForComputer},
         O{bfFileSysDirsOnly, bfDontGoBelowDomain, bfFileSysAncestors, bfBrowseForComputer, bfBrowseForPrinter},
         O{bfBrowseForPrinter}, false},
        {"computer kept", O{bfBrowseForComputer, bfFileSysDirsOnly}, O{bfBrowseForComputer, bfFileSysDirsOnly},
         O{bfBrowseForComputer, bfFileSysDirsOnly}, false},
        {"path in status needs status", O{}, O{bfShowPathInStatusArea}, O{bfShowPathInStatusArea, bfStatusText},
         false},
        {"no status, no path in it", O{bfStatusText, bfShowPathInStatusArea}, O{bfShowPathInStatusArea}, O{},
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The flag starts as the opposite of the expected value, so the check after the call
        // proves NormalizeOptions writes false as well as true.
        bool rootToNetwork = !c.rootToNetwork;
        EXPECT_EQ(TFolderDialog::NormalizeOptions(c.next, c.current, rootToNetwork).Value(), c.stored.Value());
        EXPECT_EQ(rootToNetwork, c.rootToNetwork);
    }

    // A real dialog needs COM. Its default set holds bfFileSysDirsOnly (bit 1 of 0xB85), so this
    // shows the dialog routes SetOptions through the same rules and also moves its root folder.
    ComScope com;
    TFolderDialog dialog;
    dialog.SetOptions(dialog.Options().With(bfBrowseForComputer));
    EXPECT_EQ(dialog.RootFolder(), sfoNetwork);
    EXPECT_FALSE(dialog.Options().Has(bfFileSysDirsOnly));
}

// PlaceDialog returns the top-left corner. Over the owner, x is the owner's left plus half its
// width minus half the dialog window (100 + 310 - 165 = 245). On the screen it uses the client
// size: (1024 - 324) / 2 = 350 across, and a third of the leftover height, (768 - 275) / 3 = 164,
// down. Without centring, left and top are offsets from the owner's client origin, or screen
// coordinates when there is no owner.
TEST(FolderDialogPlacement, OverTheOwnerOnTheScreenOrAtLeftTop)
{
    TFolderDialog::Placement base;
    base.hasOwnerWindow = true;
    base.ownerWindow = RECT{100, 50, 720, 470}; // 620 x 420
    base.ownerClient = POINT{103, 75};
    base.dialogWindow = RECT{0, 0, 330, 300};
    base.dialogClient = SIZE{324, 275};
    base.screen = SIZE{1024, 768};
    base.left = 128;
    base.top = 40;
    const struct
    {
        const char* what;
        TFolderDialogOptions options;
        bool owner;
        POINT at;
    } cases[] = {
        {"over the owner", {bfParentCenter}, true, {100 + 310 - 165, 50 + 105}},
        {"both centrings: the owner's wins", {bfParentCenter, bfScreenCenter}, true, {245, 155}},
        {"on the screen", {bfScreenCenter}, true, {(1024 - 324) / 2, (768 - 275) / 3}},
        {"over no owner: the screen", {bfParentCenter}, false, {350, 164}},
        {"in the owner's client area", {}, true, {103 + 128, 75 + 40}},
        {"on the screen without an owner", {}, false, {128, 40}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TFolderDialog::Placement placement = base;
        placement.options = c.options;
        placement.hasOwnerWindow = c.owner;
        const POINT at = TFolderDialog::PlaceDialog(placement);
        EXPECT_EQ(at.x, c.at.x);
        EXPECT_EQ(at.y, c.at.y);
    }
}

TEST(FolderDialogStatusLine, ALongPathLosesItsMiddleAndKeepsItsLastPart)
{
    // A memory DC with its default font gives a width measure that needs no window.
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    const auto fits = [dc](const std::string& text, int width) {
        // The extra "W" makes every check demand room for one more wide character, so a fitted
        // text that only just fits still fails.
        const std::string measured = text + "W";
        SIZE size{};
        GetTextExtentPoint32A(dc, measured.c_str(), static_cast<int>(measured.size()), &size);
        return size.cx <= width;
    };
    const int width = 240;

    for (const std::string path : {"C:\\TEMP", "C:\\Tom & Jerry"}) // prefixes stay as they are
    {
        SCOPED_TRACE(path);
        ASSERT_TRUE(fits(path, width));
        EXPECT_EQ(FitPathToWidth(path, width, dc), path);
    }

    const std::string longPath =
        "C:\\Program Files\\Some Vendor With A Long Name\\Some Product\\Version 12.0\\Shared\\Components\\Plugins";
    ASSERT_FALSE(fits(longPath, width));
    // The shortened path must fit, keep its drive prefix and its last folder, and mark the cut
    // with "...".
    const std::string fitted = FitPathToWidth(longPath, width, dc);
    EXPECT_TRUE(fits(fitted, width)) << fitted;
    EXPECT_NE(fitted.find("..."), std::string::npos) << fitted;
    EXPECT_EQ(fitted.rfind("C:\\", 0), 0u) << fitted;
    EXPECT_EQ(fitted.substr(fitted.size() - 8), "\\Plugins") << fitted;
    DeleteDC(dc);
}

// PathExists is true only for a folder or drive root that exists. The rows show a file, a missing
// folder or its missing child, and an absent drive all give false.
TEST(PathExists, FoldersAndDriveRootsThatAreThere)
{
    ScratchFolder scratch;
    const std::string file = scratch.File("a.txt");
    char freeDrive = 0;
    const DWORD drives = GetLogicalDrives();
    // GetLogicalDrives sets bit n for drive 'A' + n, so a clear bit marks an unused letter. The
    // search runs from Y down to E, and the test stops if none is free.
    for (char letter = 'Y'; letter > 'D' && !freeDrive; --letter)
    {
        if ((drives & (1u << (letter - 'A'))) == 0)
            freeDrive = letter;
    }
    ASSERT_NE(freeDrive, 0);
    const struct
    {
        std::string path;
        bool exists;
    } cases[] = {
        {scratch.Path(), true},
        {scratch.Folder("Sub\\Deeper"), true},
        {"C:\\", true},
        {file, false},                             // a file is no folder
        {scratch.Path() + "\\missing", false},
        {scratch.Path() + "\\missing\\deeper", false},
        {std::string(1, freeDrive) + ":\\", false}, // a drive that is not there
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathExists(c.path), c.exists);
    }
}

} // namespace
