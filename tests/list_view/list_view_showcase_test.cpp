/*
 * Builds one dialog holding an owner-data report view, an icon view and a view without rows, with
 * pictures loaded by name into two image lists. The test shows the form, copies the views' painted
 * pixels into a surface and counts pixels near given colours to check images, marks and the empty
 * text. A click on a row's image column flips its entry in marks, and OnData reads marks again to
 * pick the row's image.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "controls/pictures.h"
#include "tests/support/screenshot_pause.h"
#include "toolkit/application.h"
#include "toolkit/canvas.h"
#include "toolkit/form.h"
#include "toolkit/image_list.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

namespace
{

// Header rows give only a name; the other fields keep their empty defaults.
struct Row
{
    const char* name;
    const char* folder = "";
    const char* size = "";
    const char* date = "";
    bool header = false;
    bool system = false;  // lies in the Windows or system folder: red marks, red text
};

const Row kRows[] = {
    {"COMDLG32.DLL", "", "", "", true},
    {"COMDLG32.DLL", "C:\\WINDOWS\\SYSTEM", "97,312", "11.05.1998 20:01", false, true},
    {"COMDLG32.DLL", "C:\\PROGRAMME\\EDITOR", "97,312", "11.05.1998 20:01"},
    {"COMDLG32.DLL", "D:\\SPIELE\\ALT", "92,672", "24.08.1996 11:11"},
    {"MFC42.DLL", "", "", "", true},
    {"MFC42.DLL", "C:\\WINDOWS\\SYSTEM", "995,383", "24.04.1998 00:00", false, true},
    {"MFC42.DLL", "C:\\PROGRAMME\\MALER", "995,383", "24.04.1998 00:00"},
    {"VBRUN300.DLL", "", "", "", true},
    {"VBRUN300.DLL", "C:\\ALT\\KASSE", "398,416", "10.05.1993 03:00"},
    {"VBRUN300.DLL", "D:\\DOS\\VB", "398,416", "10.05.1993 03:00"},
};
// Ten rows, of which rows 0, 4 and 7 are headers.
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

// The result lists and the category icons on one window, with the program's own pictures. With
// KLARBO_SHOWCASE_SECONDS set, the window stays up that long (for a screenshot).
class Showcase
{
public:
    Showcase()
    {
        form.SetBorderStyle(tk::BorderStyle::Dialog);
        form.SetPosition(tk::FormPosition::ScreenCenter);
        form.SetCaption("List views");
        form.SetClientSize(620, 420);
        tk::Font font;
        form.SetFont(font);

        // Both image lists are created with the form as owner, and the views below only hold the
        // pointers.
        small = new tk::ImageList(&form, 16, 16);
        for (const char* name : pictures::kMarks)
            AddPicture(*small, name);
        large = new tk::ImageList(&form, 32, 32);
        for (const char* name : pictures::kDrives)
            AddPicture(*large, name);

        AddLabel(12, 8, "A report view with owner data: bold header rows, marks by a click on the image");
        report = new tk::ListView(&form);
        report->SetBounds(12, 26, 596, 200);
        const tk::ListColumn columns[] = {{"Filename", 130},
                                          {"Directory", 230},
                                          {"File size", 90, tk::Alignment::Right},
                                          {"Last changed", 120}};
        report->Setup(tk::ListViewSetup{.style = tk::ViewStyle::Report, .columns = columns, .ownerData = true,
                                        .hideSelection = false});
        report->SetSmallImages(small);
        // Rows 2, 5, 6 and 9 start marked, and rows 1, 3 and 8 start unmarked.
        marks.assign(kRowCount, 0);
        marks[2] = marks[6] = marks[9] = 1;
        marks[5] = 1;
        report->OnData = [this](const tk::ListView&, tk::ListRow& row) {
            const Row& r = kRows[row.index];
            row.caption = r.name;
            if (r.header)
                return;
            row.subItems = {r.folder, r.size, r.date};
            // Two image slots per kind of row, plus one for a mark: row 5 is a system row and
            // marked, so (2) + (1) = 3; row 3 is neither, so 0.
            row.imageIndex = (r.system ? 2 : 0) + (marks[static_cast<size_t>(row.index)] ? 1 : 0);
        };
        report->OnRowStyle = [](tk::ListView&, int index, tk::RowStyle& style) {
            style.heading = kRows[index].header;
            if (kRows[index].system)
                style.textColor = RGB(160, 0, 0);
        };
        report->OnMouseDown = [this](tk::ListView& sender, tk::MouseButton, int x, int y) {
            const int row = sender.HitTest(x, y);
            // Only presses within the first 16 pixels, on a real row that is not a header, count:
            // x = 8 on row 3 toggles, x = 17 does nothing.
            if (x > 16 || row < 0 || kRows[row].header)
                return;
            // XOR flips the mark between 0 and 1.
            marks[static_cast<size_t>(row)] ^= 1;
            // The mark lives only in marks, so the row must be painted again to show its new
            // image.
            sender.RedrawRow(row);
        };
        report->SetParent(&form);
        // Rows are not stored; the view asks OnData for each of the kRowCount rows by index.
        report->SetOwnerDataCount(kRowCount);

        AddLabel(12, 236, "An icon view: captions over two lines");
        icons = new tk::ListView(&form);
        icons->SetBounds(12, 254, 380, 154);
        icons->SetHideSelection(false);
        icons->SetIconSpacing(92, 70);
        icons->SetLargeImages(large);
        const char* captions[] = {"File types\n12 entries", "COM/OLE\n3 entries", "ActiveX\n0 entries",
                                  "Shared DLLs\n41 entries", "Uninstall\n2 entries", "Fonts\n1 entry"};
        int image = 0;
        for (const char* caption : captions)
            icons->AddItem(caption, image++ % large->Count());
        icons->SetParent(&form);
        // With hideSelection turned off, this selection stays visible when the view lacks focus.
        icons->SetSelected(1);

        AddLabel(404, 236, "A view without rows");
        empty = new tk::ListView(&form);
        empty->SetBounds(404, 254, 204, 154);
        const tk::ListColumn emptyColumns[] = {{"Entry", 90}, {"Linked to", 100}};
        empty->Setup(tk::ListViewSetup{.style = tk::ViewStyle::Report, .columns = emptyColumns, .ownerData = true});
        empty->SetEmptyText("No entries of this type found!");
        empty->SetParent(&form);
    }

    void AddPicture(tk::ImageList& list, const char* name)
    {
        tk::Bitmap picture;
        // A failed load is reported with the picture's name, but the empty bitmap is still added
        // so the indices stay in order.
        EXPECT_TRUE(LoadPicture(picture, name)) << name;
        list.Add(picture);
    }

    void AddLabel(int x, int y, const char* text)
    {
        auto* label = new tk::Label(&form);
        label->SetParent(&form);
        label->SetBounds(x, y, 596, 16);
        label->SetTransparent(true);
        label->SetCaption(text);
    }

    // Before the form: its views read and write the marks.
    std::vector<char> marks;
    tk::Form form;
    tk::ImageList* small = nullptr;
    tk::ImageList* large = nullptr;
    tk::ListView* report = nullptr;
    tk::ListView* icons = nullptr;
    tk::ListView* empty = nullptr;
};

// What the view's window shows now.
void Capture(tk::ListView& view, tk::Surface& surface)
{
    // The client rectangle starts at 0,0, so right and bottom give the width and height.
    RECT client{};
    GetClientRect(view.Handle(), &client);
    surface.Resize(client.right, client.bottom);
    // Any pending paint is done first, so the copy shows the current state.
    UpdateWindow(view.Handle());
    HDC dc = GetDC(view.Handle());
    // In this void helper, a failed assertion returns early and skips the copy.
    ASSERT_NE(dc, nullptr);
    BitBlt(surface.Dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(view.Handle(), dc);
}

// How many pixels of a rectangle are near a colour.
int CountNear(tk::Surface& surface, const RECT& r, COLORREF colour)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
    {
        for (int x = r.left; x < r.right; ++x)
        {
            const COLORREF p = surface.Pixel(x, y);
            // Each channel may differ by up to 39: with yellow (250,214,40) as target, a pixel
            // (220,200,60) counts, but (200,214,40) does not, because red is 50 off.
            if (std::abs(GetRValue(p) - GetRValue(colour)) < 40 && std::abs(GetGValue(p) - GetGValue(colour)) < 40 &&
                std::abs(GetBValue(p) - GetBValue(colour)) < 40)
                ++n;
        }
    }
    return n;
}

TEST(ListViewShowcase, RowsShowTheirMarksHeadingsAndTheEmptyText)
{
    Showcase s;
    s.form.Show();
    s.form.BringToFront();
    // Lets the shown form paint before any pixels are read.
    tk::Application::Instance().PumpPending();

    tk::Surface shot;
    Capture(*s.report, shot);
    auto imageArea = [&](int row) {
        const RECT r = s.report->ItemRect(row);
        // Only the first 20 pixels of a row, where its image is drawn.
        return RECT{r.left, r.top, r.left + 20, r.bottom};
    };
    const COLORREF yellow = RGB(250, 214, 40);
    const COLORREF red = RGB(222, 44, 36);
    // Row 0 is a header; OnData returns before setting an image for it.
    EXPECT_EQ(CountNear(shot, imageArea(0), yellow) + CountNear(shot, imageArea(0), red), 0) << "a heading has no image";
    // Row 3 is neither system nor marked, so it shows image 0.
    EXPECT_GT(CountNear(shot, imageArea(3), yellow), 20);
    // Row 1 is a system row and unmarked, so it shows image 2.
    EXPECT_GT(CountNear(shot, imageArea(1), red), 20);
    // A click on the image of row 3 marks it: the check mark blackens part of the square.
    const RECT row3 = s.report->ItemRect(3);
    // The mark area skips the first 2 pixels of the row.
    const RECT mark{row3.left + 2, row3.top, row3.left + 20, row3.bottom};
    auto black = [&](const RECT& r) { return CountNear(shot, r, RGB(0, 0, 0)); };
    const int before = black(mark);
    // The release is queued before the press is sent, so the view's loop that follows the pointer
    // meets it and ends. The press at x = 8 flips marks[3] from 0 to 1, which changes the image
    // from 0 to 1.
    PostMessageA(s.report->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(8, (row3.top + row3.bottom) / 2));
    SendMessageA(s.report->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, (row3.top + row3.bottom) / 2));
    tk::Application::Instance().PumpPending();
    EXPECT_EQ(s.marks[3], 1);
    Capture(*s.report, shot);
    EXPECT_GT(black(mark), before);

    // The empty view writes its text about the middle.
    tk::Surface emptyShot;
    Capture(*s.empty, emptyShot);
    RECT client{};
    GetClientRect(s.empty->Handle(), &client);
    // For a client 150 pixels high, middle spans rows 75 to 88, and above spans rows 45 to 70,
    // where no text may appear.
    const RECT middle{0, client.bottom / 2, client.right, client.bottom / 2 + 14};
    const RECT above{0, client.bottom / 2 - 30, client.right, client.bottom / 2 - 4};
    EXPECT_GT(CountNear(emptyShot, middle, RGB(0, 0, 0)), 20);
    EXPECT_EQ(CountNear(emptyShot, above, RGB(0, 0, 0)), 0);

    HoldForScreenshot();
    s.form.Hide();
}

} // namespace
