/*
 * Tests TZelmarCheckBox, which picks one of four faces from checked and hot, has no pressed face,
 * and toggles checked on each click after OnClick has run. BoxHost builds a 30 x 16 box at (20,
 * 20) with four solid faces. Face reads box pixel (11, 9), and Click presses and releases at box
 * pixel (10, 8). The other tests cover per-face key colours, painting over what is already drawn,
 * the grayed dither from the GrayMask that all boxes share, and how far the caption is offset.
 */
#include <gtest/gtest.h>

#include "controls/zelmar_check_box.h"
#include "host_window.h"

namespace
{

const COLORREF kBackground = RGB(0, 0, 255);
const COLORREF kKey = RGB(255, 0, 255);
const COLORREF kIdle = RGB(10, 200, 10);
const COLORREF kHot = RGB(250, 250, 0);
const COLORREF kCheckedIdle = RGB(120, 0, 0);
const COLORREF kCheckedHot = RGB(0, 160, 160);

// A check box of 30 x 16 at (20, 20) with four one-colour faces.
struct BoxHost
{
    BoxHost()
    {
        box = new TZelmarCheckBox(&host.Form());
        box->SetParent(&host.Form());
        box->SetBounds(20, 20, 30, 16);
        tk::Bitmap face;
        SolidFace(face, 30, 16, kIdle, kKey);
        box->SetBitmapNoFocus(face);
        SolidFace(face, 30, 16, kHot, kKey);
        box->SetBitmap(face);
        SolidFace(face, 30, 16, kCheckedIdle, kKey);
        box->SetBitmapNoFocusCHECKED(face);
        SolidFace(face, 30, 16, kCheckedHot, kKey);
        box->SetBitmapCHECKED(face);
    }
    // Host (31, 29) is box pixel (11, 9), well inside every face.
    COLORREF Face() { return host.Pixel(31, 29); }
    void Click()
    {
        host.Move(30, 28);
        host.LeftDown(30, 28);
        host.LeftUp(30, 28);
    }

    HostWindow host{200, 120, kBackground};
    TZelmarCheckBox* box = nullptr;
};

TEST(ZelmarCheckBox, FaceFollowsCheckedAndPointer)
{
    BoxHost h;
    EXPECT_EQ(kIdle, h.Face());
    h.host.Move(30, 28);
    EXPECT_EQ(kHot, h.Face());
    h.host.LeftDown(30, 28);
    EXPECT_EQ(kHot, h.Face());  // no pressed face
    h.host.LeftUp(30, 28);
    EXPECT_TRUE(h.box->checked());
    EXPECT_EQ(kCheckedHot, h.Face());
    h.host.Move(150, 100);
    EXPECT_EQ(kCheckedIdle, h.Face());
    h.box->SetGroupIndex(4);
    h.box->SetDown(true);
    // The glyph paint draws no face over what is there; the next full paint shows the background.
    EXPECT_EQ(kCheckedIdle, h.Face());
    h.box->Repaint();
    EXPECT_EQ(kBackground, h.Face());
}

// The handler records checked as it is when OnClick runs. On the first click it sees false, and
// the box ends up checked.
TEST(ZelmarCheckBox, ClickHandlersSeeTheStateFromBeforeTheClick)
{
    BoxHost h;
    std::vector<bool> seen;
    h.box->OnClick = [&](tk::Component&) { seen.push_back(h.box->checked()); };
    h.Click();
    ASSERT_EQ(1u, seen.size());
    EXPECT_FALSE(seen[0]);
    EXPECT_TRUE(h.box->checked());
    // The double click gives two clicks. The first sees true and unchecks the box, and the second
    // sees false and checks it again, so the trace is false, true, false and the box ends checked.
    h.host.LeftDoubleClick(30, 28);
    EXPECT_EQ((std::vector<bool>{false, true, false}), seen);
    EXPECT_TRUE(h.box->checked());
}

// The checked idle face keys on its own corner RGB(1, 2, 3). So its pixel (11, 9) is transparent
// and shows the background, while pixel (12, 9) in kKey is drawn as magenta.
TEST(ZelmarCheckBox, EachFaceKeysWithItsOwnCorner)
{
    BoxHost h;
    tk::Bitmap face;
    SolidFace(face, 30, 16, kCheckedIdle, RGB(1, 2, 3));
    face.SetPixel(11, 9, RGB(1, 2, 3));
    face.SetPixel(12, 9, kKey);  // the unchecked faces' key means nothing here
    h.box->SetBitmapNoFocusCHECKED(face);
    h.box->Setchecked(true);
    h.box->Repaint();
    EXPECT_EQ(kBackground, h.host.Pixel(31, 29));
    EXPECT_EQ(kKey, h.host.Pixel(32, 29));
}

TEST(ZelmarCheckBox, CheckedWriterPaintsTheGlyphOverWhatIsThere)
{
    BoxHost h;
    tk::Bitmap face;
    SolidFace(face, 30, 16, kCheckedIdle, kKey);
    face.SetPixel(11, 9, kKey);
    h.box->SetBitmapNoFocusCHECKED(face);
    EXPECT_EQ(kIdle, h.Face());
    h.box->Setchecked(true);
    // Without redrawing the parent first, the transparent pixel keeps the unchecked face.
    EXPECT_EQ(kIdle, h.host.Form().Frame().Pixel(31, 29));
    EXPECT_EQ(kCheckedIdle, h.host.Form().Frame().Pixel(32, 29));
    h.box->Repaint();
    EXPECT_EQ(kBackground, h.host.Pixel(31, 29));
}

// Setting grayed also disables the box, so the click leaves it unchecked.
TEST(ZelmarCheckBox, GrayedDisablesAndDithers)
{
    BoxHost h;
    h.box->Setgrayed(true);
    EXPECT_FALSE(h.box->Enabled());
    h.Click();
    EXPECT_FALSE(h.box->checked());
    const tk::Bitmap* mask = TZelmarCheckBox::GrayMask();
    ASSERT_NE(nullptr, mask);
    // Opaque pixels with equal x and y parity turn black, the others keep the face.
    EXPECT_EQ(RGB(0, 0, 0), h.host.Pixel(21, 21));
    EXPECT_EQ(kIdle, h.host.Pixel(22, 21));
    EXPECT_EQ(kBackground, h.host.Pixel(20, 20));  // the key pixel stays transparent
    // Enabling does not clear grayed or the dither, but clearing grayed enables the box again.
    h.box->SetEnabled(true);
    EXPECT_TRUE(h.box->grayed());
    EXPECT_EQ(RGB(0, 0, 0), h.host.Pixel(21, 21));
    h.box->Setgrayed(false);
    EXPECT_TRUE(h.box->Enabled());
    EXPECT_EQ(kIdle, h.host.Pixel(21, 21));
    h.Click();
    EXPECT_TRUE(h.box->checked());
}

// The dither needs ShowDownPattern and a non-empty idle face. Without the idle face only the
// background is left.
TEST(ZelmarCheckBox, NoDitherWithoutShowDownPatternOrIdleFace)
{
    BoxHost h;
    h.box->SetShowDownPattern(false);
    h.box->Setgrayed(true);
    EXPECT_EQ(kIdle, h.host.Pixel(21, 21));
    h.box->SetShowDownPattern(true);
    EXPECT_EQ(RGB(0, 0, 0), h.host.Pixel(21, 21));
    h.box->SetBitmapNoFocus(tk::Bitmap());
    EXPECT_EQ(kBackground, h.host.Pixel(21, 21));
}

TEST(ZelmarCheckBox, DestroyingAnyBoxDestroysTheMaskAndTheNextRebuildsIt)
{
    BoxHost h;
    h.box->Setgrayed(true);
    h.host.Pixel(0, 0);
    ASSERT_NE(nullptr, TZelmarCheckBox::GrayMask());
    delete new TZelmarCheckBox();
    EXPECT_EQ(nullptr, TZelmarCheckBox::GrayMask());
    h.box->Repaint();
    ASSERT_NE(nullptr, TZelmarCheckBox::GrayMask());
    // The rebuilt mask takes the box's width of 30.
    EXPECT_EQ(30, TZelmarCheckBox::GrayMask()->Width());
}

// The leftmost column with a pixel of the text colour inside the box, or -1.
int FirstTextColumn(HostWindow& host, int left, int top, int width, int height, COLORREF text)
{
    // The scan goes column by column, so the first match is the leftmost column holding the text
    // colour.
    for (int x = 0; x < width; ++x)
    {
        for (int y = 0; y < height; ++y)
        {
            if (host.Pixel(left + x, top + y) == text)
                return x;
        }
    }
    return -1;
}

TEST(ZelmarCheckBox, CaptionStartsFourPixelsRightOfTheIdleFace)
{
    HostWindow host(200, 60, kBackground);
    TZelmarCheckBox box(&host.Form());
    box.SetParent(&host.Form());
    box.SetBounds(10, 10, 150, 30);
    tk::Font font;
    font.Color = RGB(255, 255, 255);
    box.SetFont(font);
    box.SetCaption("Hi");
    const int bare = FirstTextColumn(host, 10, 10, 150, 30, font.Color);
    ASSERT_GE(bare, 0);
    EXPECT_LT(bare, 4);
    tk::Bitmap face;
    SolidFace(face, 20, 12, kIdle, kKey);
    box.SetBitmapNoFocus(face);
    // A 20-wide idle face moves the caption by 20 + 4 = 24 columns.
    EXPECT_EQ(bare + 24, FirstTextColumn(host, 10, 10, 150, 30, font.Color));
}

} // namespace
