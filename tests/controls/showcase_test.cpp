/*
 * Builds a 620×420 borderless window in the wizard's shape. It has a background picture, a
 * notebook page with its own picture, rows of TZelmarButton and TZelmarCheckBox set into each of
 * their states, and a drive list filled from a made-up DriveProbe. All controls are created with
 * new and with the form as owner; Showcase keeps raw pointers to them. The test shows the window,
 * paints the page and compares pixels of its frame with the face bitmaps that were given to the
 * controls. HoldForScreenshot runs before the window is hidden.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/pictures.h"
#include "tests/support/screenshot_pause.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_check_box.h"
#include "controls/zelmar_drives.h"
#include "controls/zelmar_notebook.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/image_list.h"
#include "toolkit/label.h"

namespace
{

// The bitmap controls in every state on a window built like the wizard's, with the program's own
// pictures. With KLARBO_SHOWCASE_SECONDS set, the window stays up that long (for a screenshot).
class Showcase
{
public:
    Showcase()
    {
        form.SetBorderStyle(tk::BorderStyle::None);
        form.SetPosition(tk::FormPosition::ScreenCenter);
        form.SetClientSize(620, 420);
        tk::Font font;
        font.Size = 8;
        form.SetFont(font);
        // The face bitmaps are loaded before any button or box is built, because AddButton and the
        // box loop hand them over.
        EXPECT_TRUE(LoadPicture(wideIdle, pictures::kFaceWideIdle));
        EXPECT_TRUE(LoadPicture(wideHot, pictures::kFaceWideHot));
        EXPECT_TRUE(LoadPicture(widePressed, pictures::kFaceWidePressed));
        EXPECT_TRUE(LoadPicture(narrowIdle, pictures::kFaceNarrowIdle));
        EXPECT_TRUE(LoadPicture(narrowHot, pictures::kFaceNarrowHot));
        EXPECT_TRUE(LoadPicture(narrowPressed, pictures::kFaceNarrowPressed));
        EXPECT_TRUE(LoadPicture(checkIdle, pictures::kCheckIdle));
        EXPECT_TRUE(LoadPicture(checkHot, pictures::kCheckHot));
        EXPECT_TRUE(LoadPicture(checkCheckedIdle, pictures::kCheckCheckedIdle));
        EXPECT_TRUE(LoadPicture(checkCheckedHot, pictures::kCheckCheckedHot));

        auto* background = new tk::Image(&form);
        background->SetParent(&form);
        // The background covers the whole 620×420 client area.
        background->SetBounds(0, 0, 620, 420);
        EXPECT_TRUE(LoadPicture(background->Picture(), pictures::kWindowBackground));

        notebook = new TZelmarNotebook(&form);
        notebook->SetParent(&form);
        // The notebook's 596×360 matches the page picture's size.
        notebook->SetBounds(12, 12, 596, 360);
        page = &notebook->AddPage("Showcase");
        auto* pagePicture = new tk::Image(&form);
        // The page picture sits on the page but, like every control here, is owned by the form.
        pagePicture->SetParent(page);
        pagePicture->SetBounds(0, 0, 596, 360);
        EXPECT_TRUE(LoadPicture(pagePicture->Picture(), pictures::kPageBackground));

        tk::Font heading = font;
        heading.Size = 12;
        heading.Bold = true;
        heading.Color = RGB(34, 48, 72);
        AddLabel(page, 16, 12, 400, 24, "Bitmap buttons and check boxes", &heading);

        const char* states[] = {"Idle", "Hot", "Pressed", "Down", "Down, no pattern", "Disabled"};
        for (int i = 0; i < 6; ++i)
        {
            // Wide buttons are 89×33 and placed 95 apart, at x = 16, 111, ..., 491. Their labels
            // sit at y = 88, just below 52 + 33.
            wide.push_back(AddButton(page, 16 + i * 95, 52, 89, 33, states[i], true));
            AddLabel(page, 16 + i * 95, 88, 89, 14, states[i], nullptr, tk::Alignment::Center);
        }
        const char* shortStates[] = {"Idle", "Hot", "Pressed", "Down", "Flat", "Off"};
        for (int i = 0; i < 6; ++i)
        {
            narrow.push_back(AddButton(page, 16 + i * 60, 112, 43, 41, shortStates[i], false));
            // Narrow buttons are 43 wide and 60 apart. Each label is 63 wide and starts 10 pixels
            // further left, so both are centred on 37.5 + 60·i.
            AddLabel(page, 6 + i * 60, 156, 63, 14, shortStates[i], nullptr, tk::Alignment::Center);
        }
        // SetStates uses group and group + 1, so the wide row takes groups 7 and 8 and the narrow
        // row 9 and 10. No latched button shares a group with another.
        SetStates(wide, 7);
        SetStates(narrow, 9);

        const char* boxStates[] = {"Unchecked", "Hot", "Checked", "Checked, hot", "Greyed", "Greyed, checked", "Down"};
        for (int i = 0; i < 7; ++i)
        {
            auto* box = new TZelmarCheckBox(&form);
            box->SetParent(page);
            // Boxes are 37×19, placed 80 apart starting at x = 30.
            box->SetBounds(30 + i * 80, 184, 37, 19);
            box->SetBitmapNoFocus(checkIdle);
            box->SetBitmap(checkHot);
            box->SetBitmapNoFocusCHECKED(checkCheckedIdle);
            box->SetBitmapCHECKED(checkCheckedHot);
            boxes.push_back(box);
            AddLabel(page, 4 + i * 80, 206, 88, 14, boxStates[i], nullptr, tk::Alignment::Center);
        }
        // Box states by index: 1 hot, 2 checked, 3 checked and hot, 4 greyed, 5 greyed and
        // checked, 6 latched down in group 1, and 0 left untouched.
        boxes[1]->CMMouseEnter();
        boxes[2]->Setchecked(true);
        boxes[3]->Setchecked(true);
        boxes[3]->CMMouseEnter();
        boxes[4]->Setgrayed(true);
        boxes[5]->Setchecked(true);
        boxes[5]->Setgrayed(true);
        boxes[6]->SetGroupIndex(1);
        boxes[6]->SetDown(true);

        DriveProbe probe;
        // Under the GetLogicalDrives convention, bit 0 is A:. Bits 2, 3 and 5 (value 44) stand for
        // C:, D: and F:.
        probe.logicalDrives = []() -> DWORD { return (1u << 2) | (1u << 3) | (1u << 5); };
        probe.driveType = [](const std::string& root) -> UINT {
            // C: is fixed, D: is a CD-ROM and every other root, here F:, is a network drive.
            return root == "C:\\" ? DRIVE_FIXED : root == "D:\\" ? DRIVE_CDROM : DRIVE_REMOTE;
        };
        probe.volumeLabel = [](const std::string& root, std::string& label) {
            // Only C: reports a volume label; the others report success with an empty one.
            label = root == "C:\\" ? "SYSTEM" : "";
            return true;
        };
        probe.hostPath = [](const std::string&) { return std::string(); };
        // The made-up probe is installed only around FillDrives. The default DriveProbe{} at the
        // end restores normal probing for later code.
        SetDriveProbe(probe);
        images = new tk::ImageList(&form);
        // The image list holds the drive pictures in kDrives order.
        for (const char* name : pictures::kDrives)
        {
            tk::Bitmap picture;
            EXPECT_TRUE(LoadPicture(picture, name));
            images->Add(picture);
        }
        drives = new TZelmarDrives(&form);
        drives->SetImageList(images);
        drives->SetBounds(16, 232, 300, 124);
        const char* typeNames[] = {"Unknown", "Floppy or removable drive", "Hard disk", "CD-ROM drive", "Network drive"};
        for (int i = -1; i <= 3; ++i)
            drives->SetDriveTypeNames(i, typeNames[i + 1]);
        drives->FillDrives();
        // Checks the row at index 1.
        drives->SetChecked(1, true);
        drives->SetParent(page);
        SetDriveProbe(DriveProbe{});
        AddLabel(page, 330, 236, 250, 60,
                 "The drive list: one row per drive with its picture, type and letter, and the volume label "
                 "of hard disks and network drives.",
                 nullptr, tk::Alignment::Left, true);

        const char* bottom[] = {"Quit", "Help", "Menu", "Start", "<<", ">>"};
        for (int i = 0; i < 6; ++i)
            AddButton(&form, 288 + i * 56, 374, 43, 41, bottom[i], false);
        tk::Font light = font;
        light.Color = RGB(230, 236, 246);
        auto* hint = AddLabel(&form, 16, 392, 265, 14, "Display help on the current options", &light);
        hint->SetTransparent(true);
    }

    tk::Label* AddLabel(tk::Control* parent, int x, int y, int w, int h, const char* text, const tk::Font* font,
                        tk::Alignment alignment = tk::Alignment::Left, bool wrap = false)
    {
        auto* label = new tk::Label(&form);
        label->SetParent(parent);
        label->SetBounds(x, y, w, h);
        // Every label is transparent, so the page or window picture shows around its text.
        label->SetTransparent(true);
        label->SetAlignment(alignment);
        label->SetWordWrap(wrap);
        // With no font given, the label keeps the font it already has.
        if (font)
            label->SetFont(*font);
        label->SetCaption(text);
        return label;
    }

    TZelmarButton* AddButton(tk::Control* parent, int x, int y, int w, int h, const char* caption, bool isWide)
    {
        auto* button = new TZelmarButton(&form);
        button->SetParent(parent);
        button->SetBounds(x, y, w, h);
        // The test below expects the pressed picture, handed over through SetBitmapDisabled, on a
        // pressed button, and the idle picture on a disabled one.
        button->SetBitmapNoFocus(isWide ? wideIdle : narrowIdle);
        button->SetBitmap(isWide ? wideHot : narrowHot);
        button->SetBitmapDisabled(isWide ? widePressed : narrowPressed);
        button->SetCaption(caption);
        return button;
    }

    // Group numbers: each latched button in a group of its own.
    static void SetStates(const std::vector<TZelmarButton*>& row, int group)
    {
        // Button 0 is left idle. Button 1 becomes hot. Button 2 is entered and pressed, then its
        // capture is released, so it stays drawn pressed without holding the mouse.
        row[1]->CMMouseEnter();
        row[2]->CMMouseEnter();
        row[2]->WMLButtonDown();
        row[2]->SetMouseCapture(false);
        // Button 3 is latched down in the group. Button 4 is latched in the next group without the
        // down pattern. Button 5 is disabled.
        row[3]->SetGroupIndex(group);
        row[3]->SetDown(true);
        row[4]->SetGroupIndex(group + 1);
        row[4]->SetShowDownPattern(false);
        row[4]->SetDown(true);
        row[5]->SetEnabled(false);
    }

    // form is declared first, so it is destroyed after every other member. The raw pointers below
    // point to controls created with it as owner.
    tk::Form form;
    TZelmarNotebook* notebook = nullptr;
    tk::NotebookPage* page = nullptr;
    std::vector<TZelmarButton*> wide;
    std::vector<TZelmarButton*> narrow;
    std::vector<TZelmarCheckBox*> boxes;
    TZelmarDrives* drives = nullptr;
    tk::ImageList* images = nullptr;
    tk::Bitmap wideIdle, wideHot, widePressed, narrowIdle, narrowHot, narrowPressed;
    tk::Bitmap checkIdle, checkHot, checkCheckedIdle, checkCheckedHot;
};

TEST(Showcase, EveryStateShowsItsFaceOnTheShownWindow)
{
    Showcase s;
    s.form.Show();
    // The page's frame is painted before it is read.
    s.page->Update();
    tk::Surface& frame = s.page->Frame();
    // A pixel inside the rounded frame, away from the caption.
    auto faceAt = [&](ZelmarBitmapControl* c) { return frame.Pixel(c->Left() + 4, c->Top() + 4); };
    for (const auto* row : {&s.wide, &s.narrow})
    {
        const bool isWide = row == &s.wide;
        SCOPED_TRACE(isWide ? "wide" : "narrow");
        const tk::Bitmap& idle = isWide ? s.wideIdle : s.narrowIdle;
        const tk::Bitmap& hot = isWide ? s.wideHot : s.narrowHot;
        const tk::Bitmap& pressed = isWide ? s.widePressed : s.narrowPressed;
        EXPECT_EQ(idle.Pixel(4, 4), faceAt((*row)[0]));
        EXPECT_EQ(hot.Pixel(4, 4), faceAt((*row)[1]));
        EXPECT_EQ(pressed.Pixel(4, 4), faceAt((*row)[2]));
        // A latched button shows the shared down pattern rather than its own face. Button 4,
        // latched without the pattern, is not compared.
        EXPECT_EQ(TZelmarButton::DownPattern()->Pixel(4, 4), faceAt((*row)[3]));
        EXPECT_EQ(idle.Pixel(4, 4), faceAt((*row)[5]));
        // The key corner shows the page picture.
        TZelmarButton* b = (*row)[0];
        // At the key corner, the page picture shows instead of the idle face's key colour.
        EXPECT_NE(idle.Pixel(0, 0), frame.Pixel(b->Left(), b->Top()));
    }
    // (18, 9) is the centre of a 37×19 box, on the check track.
    auto trackAt = [&](TZelmarCheckBox* c) { return frame.Pixel(c->Left() + 18, c->Top() + 9); };
    EXPECT_EQ(s.checkIdle.Pixel(18, 9), trackAt(s.boxes[0]));
    EXPECT_EQ(s.checkHot.Pixel(18, 9), trackAt(s.boxes[1]));
    EXPECT_EQ(s.checkCheckedIdle.Pixel(18, 9), trackAt(s.boxes[2]));
    EXPECT_EQ(s.checkCheckedHot.Pixel(18, 9), trackAt(s.boxes[3]));

    // The window is still shown while HoldForScreenshot runs, and is hidden only afterwards.
    HoldForScreenshot();
    s.form.Hide();
}

} // namespace
