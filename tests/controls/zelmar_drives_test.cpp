/*
 * Tests TZelmarDrives, a checklist of drives, against a FakeMachine that installs a DriveProbe
 * reporting a fixed set of drives, types, labels and host paths. FakeMachine also records every
 * root the type probe is asked about. Rows are identified by Item strings holding the drive
 * number, where 0 is A and 25 is Z. The tests check option filtering, per-row letter, type, name
 * and host-root data, ticks, the windowed list's mouse and keyboard handling, and row drawing with
 * text and image-list pictures. The last test runs against the real system's drives.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/zelmar_drives.h"
#include "toolkit/canvas.h"
#include "toolkit/form.h"
#include "toolkit/handles.h"
#include "toolkit/image_list.h"

namespace
{

// A machine with C: (hard disk "SYSTEM"), D: (CD-ROM), F: (network, no label), no B:, and Z: (fixed,
// label unreadable) that is the host's root folder.
class FakeMachine
{
public:
    FakeMachine()
    {
        DriveProbe probe;
        // Bits 2, 3, 5 and 25 stand for C, D, F and Z. A is absent from the mask, yet it is listed
        // as row "0" when ShowDriveA is set.
        probe.logicalDrives = []() -> DWORD { return (1u << 2) | (1u << 3) | (1u << 5) | (1u << 25); };
        // A root that is not in the map, such as "B:\\", reports no root folder.
        probe.driveType = [this](const std::string& root) -> UINT {
            asked.push_back(root);
            static const std::map<std::string, UINT> types{
                {"C:\\", DRIVE_FIXED}, {"D:\\", DRIVE_CDROM}, {"F:\\", DRIVE_REMOTE}, {"Z:\\", DRIVE_FIXED}};
            auto it = types.find(root);
            return it == types.end() ? DRIVE_NO_ROOT_DIR : it->second;
        };
        // Z's label cannot be read, C is labelled "SYSTEM", and the other drives have empty
        // labels.
        probe.volumeLabel = [](const std::string& root, std::string& label) {
            if (root == "Z:\\")
                return false;
            label = root == "C:\\" ? "SYSTEM" : "";
            return true;
        };
        // Only Z maps to "/", which is what marks it as the host's root.
        probe.hostPath = [](const std::string& root) -> std::string {
            return root == "Z:\\" ? "/" : "/prefix/dosdevices/" + root.substr(0, 1) + ":/";
        };
        SetDriveProbe(probe);
    }
    // Restoring an empty probe makes later tests, including TheSystemsDrives, see the real
    // machine.
    ~FakeMachine() { SetDriveProbe(DriveProbe{}); }

    std::vector<std::string> asked;
};

std::vector<std::string> Rows(const TZelmarDrives& drives)
{
    std::vector<std::string> rows;
    for (int i = 0; i < drives.Count(); ++i)
        rows.push_back(drives.Item(i));
    return rows;
}

TEST(ZelmarDrives, ListsDrivesByTypeAndOptions)
{
    // The default options list the same five rows as this set, as
    // RowsCarryLetterTypeNameAndHostRoot shows.
    const TZelmarDrivesOptions all{ShowDriveA, ShowImages, ShowName, ShowFixed, ShowCDROM, ShowRemovable, ShowRemote};
    TZelmarDrivesOptions noCd = all;
    noCd.erase(ShowCDROM);
    TZelmarDrivesOptions noA = all;
    noA.erase(ShowDriveA);
    struct Case
    {
        const char* name;
        TZelmarDrivesOptions options;
        std::vector<std::string> rows;
    } cases[] = {
        {"search drives (no CD-ROM)", noCd, {"0", "2", "5", "25"}},
        {"every type", all, {"0", "2", "3", "5", "25"}},
        {"without drive A", noA, {"2", "3", "5", "25"}},
        {"removable only", {ShowDriveA, ShowRemovable}, {"0"}},
        {"network only", {ShowRemote}, {"5"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeMachine machine;
        TZelmarDrives drives;
        // A fresh FakeMachine for each case keeps the asked list to that case's probes.
        drives.SetOptions(c.options);
        drives.FillDrives();
        EXPECT_EQ(c.rows, Rows(drives));
        for (const std::string& root : machine.asked)
            EXPECT_NE("A:\\", root);  // drive A is never probed
    }
}

TEST(ZelmarDrives, RowsCarryLetterTypeNameAndHostRoot)
{
    FakeMachine machine;
    TZelmarDrives drives;
    drives.FillDrives();
    // The default options list every type, A included, and read names.
    ASSERT_EQ((std::vector<std::string>{"0", "2", "3", "5", "25"}), Rows(drives));
    struct Row
    {
        char letter;
        uint16_t type;
        const char* name;
        bool hostRoot;
    } expected[] = {
        {'A', DRIVE_REMOVABLE, "", false},
        {'C', DRIVE_FIXED, "SYSTEM", false},
        {'D', DRIVE_CDROM, "", false},  // a CD-ROM never gets a name
        {'F', DRIVE_REMOTE, "Unknown", false},
        {'Z', DRIVE_FIXED, "Unknown", true},
    };
    // An empty label and an unreadable label both give "Unknown", but a CD-ROM's name stays empty.
    for (int row = 0; row < drives.Count(); ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_EQ(expected[row].letter, drives.GetDriveChar(row));
        EXPECT_EQ(expected[row].type, drives.GetDriveTyp(row));
        EXPECT_EQ(expected[row].name, drives.GetDriveName(row));
        EXPECT_EQ(expected[row].hostRoot, drives.IsHostRoot(row));
    }
    // A missing drive has no root folder (type 1): recorded, not listed. Numbers past Z stay unused.
    EXPECT_EQ('B', drives.DriveLetters[1]);
    EXPECT_EQ(DRIVE_NO_ROOT_DIR, drives.DriveTypes[1]);
    EXPECT_EQ('Z', drives.DriveLetters[kDriveLetterCount]);
    EXPECT_EQ(0, drives.DriveTypes[kDriveLetterCount]);
}

// FillDrives appends without clearing, so two fills give each fixed drive twice.
TEST(ZelmarDrives, NoNamesWithoutShowNameAndFillingTwiceListsTwice)
{
    FakeMachine machine;
    TZelmarDrives drives;
    drives.SetOptions({ShowFixed});
    drives.FillDrives();
    drives.FillDrives();
    EXPECT_EQ((std::vector<std::string>{"2", "25", "2", "25"}), Rows(drives));
    EXPECT_EQ("", drives.GetDriveName(0));
}

TEST(ZelmarDrives, TicksBelongToTheRows)
{
    FakeMachine machine;
    TZelmarDrives drives;
    // Only C is fixed and not the host's root, so only row 1 is ticked.
    drives.FillDrives();
    // As the screen saver chooses: every fixed drive that is not the host's root.
    for (int row = 0; row < drives.Count(); ++row)
        drives.SetChecked(row, drives.GetDriveTyp(row) == DRIVE_FIXED && !drives.IsHostRoot(row));
    std::vector<bool> ticks;
    for (int row = 0; row < drives.Count(); ++row)
        ticks.push_back(drives.Checked(row));
    EXPECT_EQ((std::vector<bool>{false, true, false, false, false}), ticks);
    int clicked = -1;
    drives.OnClickCheck = [&](tk::CheckListBox&, int index) { clicked = index; };
    // ToggleCheck flips the tick and reports the row's index to OnClickCheck.
    drives.ToggleCheck(3);
    EXPECT_TRUE(drives.Checked(3));
    EXPECT_EQ(3, clicked);
}

TEST(ZelmarDrives, WindowedListMirrorsRowsAndTogglesTicksByClickAndSpace)
{
    FakeMachine machine;
    tk::Form form;
    form.SetBounds(0, 0, 300, 260);
    // The form owns the list, which is given its rows before it has a parent or a window.
    auto* drives = new TZelmarDrives(&form);
    drives->SetBounds(10, 10, 250, 200);
    drives->FillDrives();
    drives->SetParent(&form);
    form.HandleNeeded();
    HWND list = drives->Handle();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(5, SendMessageA(list, LB_GETCOUNT, 0, 0));
    // Rows are 40 pixels high, and the client height must be a whole number of them.
    EXPECT_EQ(40, SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_EQ(0, client.bottom % 40);  // whole rows only

    // x 5 lies in the tick area, and y 60 is in row 1 (40..79), so the click toggles that row's
    // tick.
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 40 + 20));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 40 + 20));
    EXPECT_TRUE(drives->Checked(1));
    // A click on the row's text selects it but leaves its tick.
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 80 + 20));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(100, 80 + 20));
    EXPECT_FALSE(drives->Checked(2));
    EXPECT_EQ(2, drives->ItemIndex());
    // Space toggles the tick of the selected row, row 2.
    SendMessageA(list, WM_CHAR, ' ', 0);
    EXPECT_TRUE(drives->Checked(2));
}

// Draws row `index` into a white 300 x 40 picture with black text; returns the rows that hold ink
// right of column `fromX`.
std::vector<int> InkRows(TZelmarDrives& drives, int index, int fromX, tk::Surface& surface)
{
    surface.Resize(300, 40);
    HDC dc = surface.Dc();
    RECT all{0, 0, 300, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // RestoreDC deselects the font before the GdiObject wrapper is destroyed, and it puts back the
    // DC's own brush and colours.
    const int saved = SaveDC(dc);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SetTextColor(dc, RGB(0, 0, 0));
    const tk::GdiObject<HFONT> font(tk::CreateFontHandle(tk::Font{}));
    SelectObject(dc, font.Get());
    tk::RowPaint row;
    row.dc = dc;
    row.rect = all;
    row.index = index;
    drives.DrawDriveItem(row);
    RestoreDC(dc, saved);
    std::vector<int> rows;
    for (int y = 0; y < 40; ++y)
    {
        for (int x = fromX; x < 300; ++x)
        {
            if (surface.Pixel(x, y) != RGB(255, 255, 255))
            {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

TEST(ZelmarDrives, RowDrawingFollowsTheOptionsOfTheMoment)
{
    FakeMachine machine;
    TZelmarDrives drives;
    drives.FillDrives();
    for (int i = -1; i <= 3; ++i)
        drives.SetDriveTypeNames(i, "Type");
    tk::Surface surface;
    // Hard disk with a name: two lines from top + 4 and top + 20.
    const std::vector<int> named = InkRows(drives, 1, 48, surface);
    ASSERT_FALSE(named.empty());
    EXPECT_GE(named.front(), 4);
    EXPECT_LT(named.front(), 12);
    EXPECT_GE(named.back(), 20);
    // CD-ROM: one line from top + 12.
    const std::vector<int> single = InkRows(drives, 2, 48, surface);
    ASSERT_FALSE(single.empty());
    // A single line starts 8 rows lower than the first of two lines: 12 against 4.
    EXPECT_EQ(named.front() + 8, single.front());
    EXPECT_LT(single.back(), 28);
    // Without ShowName the named disk draws one line too.
    drives.SetOptions({ShowImages, ShowFixed});
    EXPECT_EQ(single, InkRows(drives, 1, 48, surface));
    // Without ShowImages the text starts at 4, and nothing is drawn at 48 that was not text.
    drives.SetOptions({ShowFixed});
    EXPECT_FALSE(InkRows(drives, 1, 4, surface).empty());
    // Without images, every row with ink from column 0 is a text row, the same rows as the single
    // line drawn from column 48.
    EXPECT_EQ(single, InkRows(drives, 1, 0, surface));
}

TEST(ZelmarDrives, RowPictureByTypeFromTheImageList)
{
    FakeMachine machine;
    TZelmarDrives drives;
    drives.FillDrives();
    tk::ImageList images;
    const COLORREF colors[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
    for (COLORREF c : colors)
    {
        tk::Bitmap picture;
        picture.SetSize(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                picture.SetPixel(x, y, c);
        // The magenta corner is each picture's key pixel.
        picture.SetPixel(0, 0, RGB(255, 0, 255));
        images.Add(picture);
    }
    drives.SetImageList(&images);
    tk::Surface surface;
    const int expected[] = {0, 1, 2, 3, 1};  // A removable, C fixed, D CD-ROM, F network, Z fixed
    for (int row = 0; row < drives.Count(); ++row)
    {
        SCOPED_TRACE(row);
        InkRows(drives, row, 0, surface);
        // The picture is drawn at (8, 2) in the row, so (18, 12) is inside it. Its key pixel at
        // (8, 2) lets the row's white show through.
        EXPECT_EQ(colors[expected[row]], surface.Pixel(8 + 10, 2 + 10));
        EXPECT_EQ(RGB(255, 255, 255), surface.Pixel(8, 2));  // the key pixel shows the row
    }
    // PictureIndex maps removable, fixed, CD-ROM and network to pictures 0 to 3, and gives -1 for
    // a RAM disk.
    EXPECT_EQ(-1, TZelmarDrives::PictureIndex(DRIVE_RAMDISK));
}

TEST(ZelmarDrives, TheSystemsDrives)
{
    // The test prefix has C: and no drive for the host's root.
    TZelmarDrives drives;
    // No FakeMachine is installed, so the probe reads the real drives of the test prefix.
    drives.SetOptions({ShowFixed, ShowName});
    drives.FillDrives();
    int rowC = -1;
    for (int row = 0; row < drives.Count(); ++row)
    {
        EXPECT_FALSE(drives.IsHostRoot(row)) << drives.GetDriveChar(row);
        if (drives.GetDriveChar(row) == 'C')
            rowC = row;
    }
    ASSERT_GE(rowC, 0);
    EXPECT_EQ(DRIVE_FIXED, drives.GetDriveTyp(rowC));
    EXPECT_FALSE(drives.GetDriveName(rowC).empty());
}

} // namespace
