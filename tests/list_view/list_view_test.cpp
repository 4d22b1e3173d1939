/*
 * Runs the list-view tests twice, once on a form without a window and once with its window made,
 * so the same expectations hold in both. The fixture's helpers Shown, ShownImage, WindowSelected
 * and Press go through the list-view window's messages when a handle exists, and otherwise through
 * the view's own calls. The parametrized tests cover owner-data rows, hit testing, toggling marks
 * by mouse, selection events, skipping header rows by arrow keys, and the empty text. Tests
 * without the parameter check where the empty text is drawn, the layout table, and the mask a
 * system image list builds from a key colour.
 */
#include <gtest/gtest.h>

#include "toolkit/win32.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/image_list.h"
#include "toolkit/layout.h"
#include "toolkit/list_view.h"

namespace
{

// Rows as the result windows have them: a header row, then the files of its group.
struct Entry
{
    std::string name;
    std::string folder;
    bool header = false;
};

// Eight rows: the headers are at 0, 3 and 6, and each is followed by the files of its group.
const std::vector<Entry> kEntries = {
    {"KERNEL.DLL", "", true},       {"KERNEL.DLL", "C:\\A"},   {"KERNEL.DLL", "C:\\B"},
    {"USER.DLL", "", true},         {"USER.DLL", "C:\\A"},     {"USER.DLL", "C:\\WINDOWS"},
    {"GDI.DLL", "", true},          {"GDI.DLL", "C:\\C"},
};

// A report view with owner data over kEntries and a mark per row, on a form whose window exists or not.
class ListViewTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        form.SetBorderStyle(tk::BorderStyle::None);
        form.SetBounds(0, 0, 420, 300);
        view = new tk::ListView(&form);
        view->SetBounds(0, 0, 400, 200);
        const tk::ListColumn columns[] = {{"Filename", 120}, {"Directory", 150}, {"Size", 60, tk::Alignment::Right}};
        view->Setup(tk::ListViewSetup{.style = tk::ViewStyle::Report, .columns = columns, .ownerData = true});
        // One mark per row, all starting at 0; OnData reads them each time a row is asked for.
        marks.assign(kEntries.size(), 0);
        view->OnData = [this](const tk::ListView&, tk::ListRow& row) {
            // at() bounds-checks the index, so a request past the eight entries throws instead of
            // reading out of range.
            const Entry& e = kEntries.at(static_cast<size_t>(row.index));
            row.caption = e.name;
            if (e.header)
                return;
            row.subItems = {e.folder, "100"};
            row.imageIndex = marks[static_cast<size_t>(row.index)] ? 1 : 0;
        };
        view->SetParent(&form);
        // The parameter decides whether the form's window, and with it the view's window, exists
        // before the count is set.
        if (Windowed())
        {
            form.HandleNeeded();
            // A missing handle aborts this test run, since the windowed helpers would then read
            // the headless path instead.
            ASSERT_NE(view->Handle(), nullptr);
        }
        // Set last, after any window exists; the first test checks that the window's own item
        // count follows this call.
        view->SetOwnerDataCount(static_cast<int>(kEntries.size()));
    }

    bool Windowed() const { return GetParam(); }

    // What the view shows in a cell: the window's own text when it has one.
    std::string Shown(int row, int column)
    {
        if (!view->Handle())
        {
            const tk::ListRow r = view->Row(row);
            if (column == 0)
                return r.caption;
            // Column 0 is the caption and column k is subItems[k-1]. For row 1, column 2 gives
            // "100"; column 3 is past the two sub items and gives "", and so does any column of a
            // header row, which has no sub items.
            return static_cast<size_t>(column) <= r.subItems.size() ? r.subItems[static_cast<size_t>(column) - 1] : "";
        }
        char text[260] = "";
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = text;
        // The size in bytes equals the character count here, because the buffer holds chars: 260.
        item.cchTextMax = sizeof text;
        SendMessageA(view->Handle(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }

    int ShownImage(int row)
    {
        if (!view->Handle())
            return view->Row(row).imageIndex;
        LVITEMA item{};
        // Only the image index is asked for, so the other fields stay empty.
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        SendMessageA(view->Handle(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return item.iImage;
    }

    int WindowSelected()
    {
        if (!view->Handle())
            return view->Selected();
        // Searching from -1 with LVNI_SELECTED returns the first selected row, or -1 if none is.
        return static_cast<int>(SendMessageA(view->Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }

    // A press as the user gives it: through the window when there is one.
    void Press(tk::MouseButton button, int x, int y)
    {
        if (!view->Handle())
        {
            view->MouseDown(button, x, y);
            return;
        }
        // Left is the default; any button other than right or middle is sent as left.
        UINT down = WM_LBUTTONDOWN;
        UINT up = WM_LBUTTONUP;
        if (button == tk::MouseButton::Right)
        {
            down = WM_RBUTTONDOWN;
            up = WM_RBUTTONUP;
        }
        else if (button == tk::MouseButton::Middle)
        {
            down = WM_MBUTTONDOWN;
            up = WM_MBUTTONUP;
        }
        // The view follows the pointer until the button is released; the release is waiting already.
        PostMessageA(view->Handle(), up, 0, MAKELPARAM(x, y));
        SendMessageA(view->Handle(), down, 0, MAKELPARAM(x, y));
        // Lets handlers run for the posted release and anything the press queued.
        tk::Application::Instance().PumpPending();
    }

    // The point in the middle of a row's first column, or at x.
    POINT RowPoint(int row, int x = 60)
    {
        const RECT r = view->ItemRect(row);
        // The default x = 60 is the middle of the 120-pixel first column.
        return POINT{x, (r.top + r.bottom) / 2};
    }

    // Before the form: its view reads and writes the marks.
    std::vector<char> marks;
    tk::Form form;
    tk::ListView* view = nullptr;
};

// The parameter false runs as "Headless" and true runs as "Windowed".
INSTANTIATE_TEST_SUITE_P(HeadlessAndWindowed, ListViewTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Windowed" : "Headless"; });

TEST_P(ListViewTest, OwnerDataRowsComeFromTheRequest)
{
    EXPECT_EQ(view->RowCount(), 8);
    // Owner-data rows are counted, but no items are stored.
    EXPECT_EQ(view->ItemCount(), 0);
    ASSERT_EQ(view->ColumnCount(), 3);
    EXPECT_EQ(view->Column(2).caption, "Size");
    EXPECT_EQ(view->ColumnWidth(1), 150);
    struct Case
    {
        int row;
        int column;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "KERNEL.DLL"}, {0, 1, ""},          // a header row has no further columns
        {1, 1, "C:\\A"},      {1, 2, "100"},       {5, 1, "C:\\WINDOWS"},
        {7, 0, "GDI.DLL"},    {7, 3, ""},          // beyond the columns
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        EXPECT_EQ(Shown(c.row, c.column), c.text);
    }
    EXPECT_EQ(ShownImage(1), 0);
    marks[1] = 1;
    // Setting the mark changes the shown image without a redraw, since the row is read again on
    // each request.
    EXPECT_EQ(ShownImage(1), 1);

    // Shrinking the count to 3 must reach the window too when there is one.
    view->SetOwnerDataCount(3);
    EXPECT_EQ(view->RowCount(), 3);
    if (view->Handle())
    {
        EXPECT_EQ(SendMessageA(view->Handle(), LVM_GETITEMCOUNT, 0, 0), 3);
    }
}

TEST_P(ListViewTest, HitTestFindsTheRowUnderThePoint)
{
    struct Case
    {
        int row;       // the row whose middle line is used; -1: below the last row
        int x;
        int expected;
    };
    const Case cases[] = {
        {1, 0, 1},   {1, 16, 1},  {1, 17, 1},  {4, 119, 4}, {7, 5, 7},
        {1, 125, -1},                            // right of the first column
        {-1, 5, -1},                             // below the rows
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " x " << c.x);
        const RECT last = view->ItemRect(7);
        // Rows are taken at the middle of their height; the case without a row uses a point 5
        // pixels below the last row.
        const int y = c.row >= 0 ? RowPoint(c.row).y : last.bottom + 5;
        EXPECT_EQ(view->HitTest(c.x, y), c.expected);
    }
    // y = 2 lies in the column header strip, above the first row.
    EXPECT_EQ(view->HitTest(5, 2), -1) << "the column headers are no row";
}

TEST_P(ListViewTest, MouseDownOnTheMarkColumnTogglesTheMark)
{
    // The result windows' rule: a press of any button within the 16 pixels of the image column, on a
    // file row, toggles its mark.
    view->OnMouseDown = [this](tk::ListView& sender, tk::MouseButton, int x, int y) {
        const int row = sender.HitTest(x, y);
        // x = 16 still counts and x = 17 does not, matching the cases.
        if (x > 16 || row < 0 || kEntries[static_cast<size_t>(row)].header)
            return;
        marks[static_cast<size_t>(row)] ^= 1;
        sender.RedrawRow(row);
    };
    struct Case
    {
        tk::MouseButton button;
        int row;
        int x;
        bool toggles;
    };
    const Case cases[] = {
        {tk::MouseButton::Left, 1, 16, true},  {tk::MouseButton::Right, 2, 4, true},
        {tk::MouseButton::Middle, 4, 0, true}, {tk::MouseButton::Left, 4, 17, false},
        {tk::MouseButton::Right, 3, 5, false}, // a header row
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " x " << c.x);
        const int before = ShownImage(c.row);
        const POINT p = RowPoint(c.row, c.x);
        Press(c.button, p.x, p.y);
        EXPECT_EQ(marks[static_cast<size_t>(c.row)] != 0, c.toggles);
        if (!kEntries[static_cast<size_t>(c.row)].header)
        {
            // A toggle turns 0 into 1 and 1 into 0, so 1 - before is the expected image.
            EXPECT_EQ(ShownImage(c.row), c.toggles ? 1 - before : before);
        }
        // Row 4 appears in two cases; resetting the mark lets the second case (x = 17) start from
        // 0, so its toggles = false can be checked.
        marks[static_cast<size_t>(c.row)] = 0;
    }
}

TEST_P(ListViewTest, SelectionAndFocusFromCodeTellTheEvents)
{
    std::vector<std::string> events;
    view->OnSelectItem = [&](tk::ListView&, int index, bool selected) {
        events.push_back((selected ? "+" : "-") + std::to_string(index));
    };
    view->SetSelected(2);
    view->SetSelected(5);
    view->SetSelected(-1);
    // Moving the selection tells the old row's loss before the new row's gain; -1 clears it and
    // tells "-5" alone.
    EXPECT_EQ(events, (std::vector<std::string>{"+2", "-2", "+5", "-5"}));
    EXPECT_EQ(view->Selected(), -1);
    EXPECT_EQ(WindowSelected(), -1);

    view->SetSelected(4);
    view->SetFocused(4);
    EXPECT_EQ(view->Selected(), 4);
    EXPECT_EQ(WindowSelected(), 4);
    EXPECT_EQ(view->Focused(), 4);
    view->SetSelected(99);
    EXPECT_EQ(view->Selected(), -1) << "an index out of range selects nothing";

    // With 40 rows there is room to scroll, so row 6 can become the top row.
    view->SetOwnerDataCount(40);
    view->SetTopIndex(6);
    EXPECT_EQ(view->TopIndex(), 6);
    EXPECT_EQ(view->HitTest(5, RowPoint(6).y), 6);
    // Row 5 is above the top row, so its rectangle lies higher than row 6's.
    EXPECT_LT(view->ItemRect(5).top, view->ItemRect(6).top);
}

TEST_P(ListViewTest, ArrowKeysSkipHeaderRowsInTheDirectionOfTravel)
{
    // The result windows' selection rule, fed by the view's select event.
    int lastSelected = 0;
    view->OnSelectItem = [&](tk::ListView& sender, int index, bool selected) {
        if (!selected)
            return;
        if (index == 0)
        {
            lastSelected = 1;
            sender.SetSelected(1);
            sender.SetFocused(1);
        }
        else if (kEntries[static_cast<size_t>(index)].header)
        {
            if (index == lastSelected)
                return;
            // Reaching a header moves on one more row in the direction of travel. Down from 2 to
            // header 3 gives 4; up from 4 to header 3 gives 2.
            lastSelected = index < lastSelected ? index - 1 : index + 1;
            sender.SetSelected(lastSelected);
            sender.SetFocused(lastSelected);
        }
        else
        {
            lastSelected = index;
        }
    };
    view->SetSelected(0);
    EXPECT_EQ(view->Selected(), 1);
    struct Case
    {
        WPARAM key;
        int selected;
    };
    const Case cases[] = {
        {VK_DOWN, 2}, {VK_DOWN, 4}, {VK_DOWN, 5}, {VK_DOWN, 7}, {VK_DOWN, 7},
        {VK_UP, 5},   {VK_UP, 4},   {VK_UP, 2},   {VK_HOME, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " to " << c.selected);
        view->KeyDown(c.key);
        EXPECT_EQ(view->Selected(), c.selected);
        EXPECT_EQ(view->Focused(), c.selected);
        EXPECT_EQ(WindowSelected(), c.selected);
    }

    // A key hook that takes the key keeps the view where it is.
    view->OnKeyDown = [](tk::ListView&, WPARAM key) { return key == VK_END; };
    // The hook returns true for End, so the key is taken and the selection stays at 1 from Home.
    view->KeyDown(VK_END);
    EXPECT_EQ(view->Selected(), 1);
    view->KeyDown(VK_DOWN);
    // Other keys still pass to the view: Down from 1 gives 2.
    EXPECT_EQ(view->Selected(), 2);
}

TEST_P(ListViewTest, EmptyTextShowsOnlyWithoutRows)
{
    view->SetEmptyText("No entries of this type found!");
    // Rows are present, so the text stays hidden.
    EXPECT_FALSE(view->EmptyTextShown());
    view->SetOwnerDataCount(0);
    EXPECT_TRUE(view->EmptyTextShown());
    view->SetEmptyText("");
    // With no text there is nothing to show, even with zero rows.
    EXPECT_FALSE(view->EmptyTextShown());
}

TEST(ListViewEmptyText, CentredAcrossWithItsTopAtTheMiddle)
{
    struct Case
    {
        RECT client;
        int width;
        POINT origin;
    };
    const Case cases[] = {
        {{0, 0, 400, 200}, 100, {150, 100}},
        {{0, 0, 401, 201}, 101, {150, 100}},  // halves are truncated
        {{10, 20, 110, 60}, 150, {-15, 40}},  // wider than the view: starts left of it
    };
    for (const Case& c : cases)
    {
        // The x value is left + (client width - text width) / 2, and the y value is top + height /
        // 2. In the third case, 10 + (100 - 150) / 2 = -15 and 20 + 40 / 2 = 40.
        const POINT p = tk::ListView::EmptyTextOrigin(c.client, c.width);
        EXPECT_EQ(p.x, c.origin.x);
        EXPECT_EQ(p.y, c.origin.y);
    }
}

TEST_P(ListViewTest, ItemModeKeepsCaptionsSubItemsAndTellsChanges)
{
    // The form is given as owner, so this view is not deleted here.
    tk::ListView& icons = *new tk::ListView(&form);
    icons.SetBounds(0, 210, 400, 90);
    icons.SetParent(&form);
    std::vector<int> changed;
    icons.OnChange = [&](tk::ListView&, int index) { changed.push_back(index); };
    icons.AddItem("File types\n3", 0);
    tk::ListItem& fonts = icons.AddItem("Fonts", 6);
    fonts.SetSubItem(1, "two");
    fonts.SetCaption("Fonts\n12");
    // Only the two changes to the second item are told, both with index 1; adding items is not
    // told.
    EXPECT_EQ(changed, (std::vector<int>{1, 1}));
    EXPECT_EQ(icons.RowCount(), 2);
    const tk::ListRow row = icons.Row(1);
    EXPECT_EQ(row.caption, "Fonts\n12");
    // Setting sub item 1 fills the lower slot with "".
    EXPECT_EQ(row.subItems, (std::vector<std::string>{"", "two"}));
    EXPECT_EQ(row.imageIndex, 6);
    if (icons.Handle())
    {
        // In the window, sub item k shows in column k + 1, so "two" is read from column 2.
        for (const auto& [column, expected] : {std::pair{0, "Fonts\n12"}, std::pair{2, "two"}})
        {
            char text[64] = "";
            LVITEMA item{};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(icons.Handle(), LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&item));
            EXPECT_STREQ(text, expected);
        }
    }
    icons.Clear();
    EXPECT_EQ(icons.RowCount(), 0);
}

// ---- Layout --------------------------------------------------------------------------------------------

const tk::ListColumn kDupColumns[] = {{"Dateiname", 100}, {"Verzeichnis", 200}, {"Size", 60, tk::Alignment::Right}};
// The owner-data report layout shared by the first table row.
const tk::ListViewSetup kDupView{.style = tk::ViewStyle::Report, .columns = kDupColumns, .ownerData = true};
// Icon style with the selection kept visible.
const tk::ListViewSetup kCategoryView{.style = tk::ViewStyle::Icon, .hideSelection = false};

const tk::LayoutEntry kLayout[] = {
    {.kind = "TListView", .name = "ListView_Doppel", .left = 8, .top = 8, .width = 300, .height = 200,
     .listView = &kDupView},
    {.kind = "TListView", .name = "ListView2", .left = 8, .top = 210, .width = 300, .height = 80,
     .listView = &kCategoryView},
    {.kind = "TListView", .name = "Plain", .visible = false},
};

TEST(ListViewLayout, TheTableGivesStyleColumnsAndOwnerData)
{
    // The same table is built once headless and once with the window made.
    for (const bool windowed : {false, true})
    {
        SCOPED_TRACE(windowed ? "windowed" : "headless");
        tk::Form form;
        ASSERT_TRUE(tk::BuildLayout(form, kLayout));
        if (windowed)
            form.HandleNeeded();
        auto& dup = tk::Find<tk::ListView>(form, "ListView_Doppel");
        EXPECT_EQ(dup.Style(), tk::ViewStyle::Report);
        EXPECT_TRUE(dup.OwnerData());
        ASSERT_EQ(dup.ColumnCount(), 3);
        EXPECT_EQ(dup.Column(1).caption, "Verzeichnis");
        EXPECT_EQ(dup.ColumnWidth(2), 60);
        EXPECT_EQ(dup.Column(2).alignment, tk::Alignment::Right);
        auto& categories = tk::Find<tk::ListView>(form, "ListView2");
        EXPECT_EQ(categories.Style(), tk::ViewStyle::Icon);
        EXPECT_FALSE(categories.HideSelection());
        EXPECT_EQ(tk::Find<tk::ListView>(form, "Plain").ColumnCount(), 0);
        if (windowed)
        {
            const LONG_PTR style = GetWindowLongPtrA(dup.Handle(), GWL_STYLE);
            // The view-type bits must say report, and the owner-data bit must be set.
            EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
            EXPECT_NE(style & LVS_OWNERDATA, 0);
            // hideSelection = false must show in the window as LVS_SHOWSELALWAYS.
            EXPECT_NE(GetWindowLongPtrA(categories.Handle(), GWL_STYLE) & LVS_SHOWSELALWAYS, 0);
        }
    }
}

// ---- Image lists -------------------------------------------------------------------------------------------

TEST(SystemImageList, KeyColourBecomesTheMask)
{
    tk::ImageList images(nullptr, 16, 16);
    const COLORREF key = RGB(255, 0, 255);
    for (const COLORREF colour : {RGB(255, 255, 0), RGB(220, 0, 0)})
    {
        tk::Bitmap picture;
        picture.SetSize(16, 16);
        for (int y = 0; y < 16; ++y)
        {
            for (int x = 0; x < 16; ++x)
                picture.SetPixel(x, y, x < 2 || y < 2 ? key : colour);
        }
        images.Add(picture);
    }
    tk::SystemImageList list = images.MakeSystemList();
    ASSERT_TRUE(list.IsOpen());
    EXPECT_EQ(ImageList_GetImageCount(list.Get()), 2);

    // Drawn over white: the key pixels let the white through, the others show the picture.
    tk::Surface surface(16, 16);
    RECT all{0, 0, 16, 16};
    FillRect(surface.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Draws image 1, the red one, and keeps the masked pixels transparent.
    ASSERT_TRUE(ImageList_Draw(list.Get(), 1, surface.Dc(), 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(surface.Pixel(0, 0), RGB(255, 255, 255));
    // (1,8) is inside the 2-pixel key border on the left, so white shows through there.
    EXPECT_EQ(surface.Pixel(1, 8), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(8, 8), RGB(220, 0, 0));
}

} // namespace
