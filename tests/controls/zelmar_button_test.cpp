/*
 * Exercises TZelmarButton by feeding a HostWindow synthetic pointer, key and double-click input,
 * then reading back Pressed, Hot, the click count and painted pixels. ButtonHost builds one 40 x
 * 30 button at (20, 20) with three solid faces and counts its OnClick, OnEnter and OnExit calls.
 * RunSteps replays a table of actions and checks the state after each one. The remaining tests
 * cover pointer capture, the context and drop-down menus through PopupMenu's popup hook, the
 * shared down pattern, group latching, accelerators and where the caption is drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/zelmar_button.h"
#include "host_window.h"
#include "toolkit/popup_menu.h"

namespace
{

const COLORREF kBackground = RGB(0, 0, 255);
// The key colour sits at each face's (0, 0) pixel. Pixels of this colour are not drawn, so the
// background shows through.
const COLORREF kKey = RGB(255, 0, 255);
const COLORREF kIdle = RGB(10, 200, 10);
const COLORREF kHot = RGB(250, 250, 0);
// Set through SetBitmapDisabled, this face is the one the tests expect while the left button is
// held on the button.
const COLORREF kPressed = RGB(120, 0, 0);

// A button of 40 x 30 at (20, 20) with three one-colour faces keyed at (0, 0).
struct ButtonHost
{
    ButtonHost()
    {
        button = new TZelmarButton(&host.Form());
        button->SetParent(&host.Form());
        button->SetBounds(20, 20, 40, 30);
        tk::Bitmap face;
        SolidFace(face, 40, 30, kIdle, kKey);
        button->SetBitmapNoFocus(face);
        SolidFace(face, 40, 30, kHot, kKey);
        button->SetBitmap(face);
        SolidFace(face, 40, 30, kPressed, kKey);
        button->SetBitmapDisabled(face);
        // The handlers capture this, so the counters must outlive the button. The field order
        // below ensures that.
        button->OnClick = [this](tk::Component&) { ++clicks; };
        button->OnEnter = [this](tk::Component&) { ++enters; };
        button->OnExit = [this](tk::Component&) { ++exits; };
    }
    // The face shown, by a pixel well inside the button.
    COLORREF Face() { return host.Pixel(35, 35); }

    // Before the window, whose button counts into them: they outlive it.
    int clicks = 0;
    int enters = 0;
    int exits = 0;
    HostWindow host{200, 120, kBackground};
    TZelmarButton* button = nullptr;
};

// One row of a RunSteps table: an input at client point (x, y), then the state expected once it
// has been handled.
struct Step
{
    const char* action;  // "move", "down", "up", "rup", "leave"
    int x;
    int y;
    int pressed;         // expected afterwards
    int hot;
    int clicks;
    COLORREF face;
};

// Host coordinates are client coordinates of the form, so the button covers x 20..59 and y 20..49.
// An action string that matches none of the branches sends no input, but its expectations are
// still checked.
void RunSteps(ButtonHost& h, const std::vector<Step>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i)
    {
        const Step& s = steps[i];
        // Failures name the step index and action, because every step checks the same four
        // expectations.
        SCOPED_TRACE(testing::Message() << "step " << i << " " << s.action);
        const std::string action = s.action;
        if (action == "move")
            h.host.Move(s.x, s.y);
        else if (action == "down")
            h.host.LeftDown(s.x, s.y);
        else if (action == "up")
            h.host.LeftUp(s.x, s.y);
        else if (action == "rup")
            h.host.RightUp(s.x, s.y);
        else if (action == "leave")
            h.host.Leave();
        EXPECT_EQ(s.pressed, h.button->Pressed());
        EXPECT_EQ(s.hot, h.button->Hot());
        EXPECT_EQ(s.clicks, h.clicks);
        EXPECT_EQ(s.face, h.Face());
    }
}

// The point (5, 5) is outside the button, so it stays idle. The point (30, 30) is inside, so the
// button becomes hot. For "leave" the coordinates are ignored.
TEST(ZelmarButton, PressAndReleaseInsideClicks)
{
    ButtonHost h;
    RunSteps(h, {
               {"move", 5, 5, 0, 0, 0, kIdle},
               {"move", 30, 30, 0, 1, 0, kHot},
               {"down", 30, 30, 1, 1, 0, kPressed},
               {"up", 30, 30, 0, 1, 1, kHot},
               {"leave", 0, 0, 0, 0, 1, kIdle},
           });
    EXPECT_EQ(1, h.enters);
    EXPECT_EQ(1, h.exits);
}

// Releasing at (150, 100), outside the button, clears Pressed without a click and gives up the
// capture.
TEST(ZelmarButton, ReleaseAfterTheHeldPointerLeftDoesNotClick)
{
    ButtonHost h;
    RunSteps(h, {
               {"move", 30, 30, 0, 1, 0, kHot},
               {"down", 30, 30, 1, 1, 0, kPressed},
               // Held: the capture keeps the messages coming, and enter and leave still follow.
               {"move", 150, 100, 1, 0, 0, kIdle},
               {"up", 150, 100, 0, 0, 0, kIdle},
           });
    EXPECT_EQ(nullptr, h.host.Form().CaptureControl());
}

// Moving back on while the button is held brings back the pressed face, and the release then
// clicks. The pointer entered twice but left once, so enters is 2 and exits is 1.
TEST(ZelmarButton, MovingBackOnBeforeReleasingClicks)
{
    ButtonHost h;
    RunSteps(h, {
               {"move", 30, 30, 0, 1, 0, kHot},
               {"down", 30, 30, 1, 1, 0, kPressed},
               {"move", 150, 100, 1, 0, 0, kIdle},
               {"move", 31, 31, 1, 1, 0, kPressed},
               {"up", 31, 31, 0, 1, 1, kHot},
           });
    EXPECT_EQ(2, h.enters);
    EXPECT_EQ(1, h.exits);
}

// Capture is held at two levels: the form's CaptureControl names the button, and the Win32 capture
// is the host window. Both are released on button up.
TEST(ZelmarButton, HoldingTheCaptureWhilePressed)
{
    ButtonHost h;
    h.host.Move(30, 30);
    h.host.LeftDown(30, 30);
    EXPECT_EQ(h.button, h.host.Form().CaptureControl());
    EXPECT_EQ(h.host.Handle(), GetCapture());
    h.host.LeftUp(30, 30);
    EXPECT_EQ(nullptr, h.host.Form().CaptureControl());
    EXPECT_NE(h.host.Handle(), GetCapture());
}

// The hook takes the place of showing the menu and must be given the button's menu. The test only
// counts its calls. It is removed before the count is checked so that later tests show menus
// normally.
TEST(ZelmarButton, RightButtonDoesNotClickAndShowsTheContextMenu)
{
    ButtonHost h;
    tk::PopupMenu menu;
    menu.Add("One");
    h.button->SetPopupMenu(&menu);
    int shown = 0;
    tk::PopupMenu::SetPopupHook([&](tk::PopupMenu& m, POINT) {
        EXPECT_EQ(&menu, &m);
        ++shown;
        return -1;
    });
    RunSteps(h, {
               {"move", 30, 30, 0, 1, 0, kHot},
               {"rup", 30, 30, 0, 1, 0, kHot},
           });
    tk::PopupMenu::SetPopupHook(nullptr);
    EXPECT_EQ(1, shown);
}

// Each half of the double click counts as a click.
TEST(ZelmarButton, DoubleClickGivesTwoClicks)
{
    ButtonHost h;
    h.host.Move(30, 30);
    h.host.LeftDoubleClick(30, 30);
    EXPECT_EQ(2, h.clicks);
}

// Hot still follows the pointer and enter and exit still fire, but the face stays idle, presses do
// nothing and no capture is taken.
TEST(ZelmarButton, DisabledLooksIdleIgnoresPressesButHearsThePointer)
{
    ButtonHost h;
    h.button->SetEnabled(false);
    RunSteps(h, {
               {"move", 30, 30, 0, 1, 0, kIdle},
               {"down", 30, 30, 0, 1, 0, kIdle},
               {"up", 30, 30, 0, 1, 0, kIdle},
               {"move", 150, 100, 0, 0, 0, kIdle},
           });
    EXPECT_EQ(1, h.enters);
    EXPECT_EQ(1, h.exits);
    EXPECT_EQ(nullptr, h.host.Form().CaptureControl());
}

// Both forms must be shown so that activation can move. The other form is checked to be active
// first, so the change must come from the press on the disabled button.
TEST(ZelmarButton, PressOnADisabledButtonStillActivatesItsForm)
{
    ButtonHost h;
    h.button->SetEnabled(false);
    h.host.Form().Show();
    tk::Form other;
    other.SetBounds(300, 300, 100, 80);
    other.Show();
    ASSERT_EQ(other.Handle(), GetActiveWindow());
    h.host.LeftDown(30, 30);
    EXPECT_EQ(h.host.Handle(), GetActiveWindow());
    EXPECT_EQ(0, h.button->Pressed());
    h.host.Form().Hide();
}

// The key comes from the idle face's corner, not the hot face's own corner. Host (35, 35) is
// button (15, 15) and shows the background. Host (20, 20) is the hot corner RGB(1, 2, 3) and is
// drawn. Host (36, 35) is button (16, 15), the hot colour.
TEST(ZelmarButton, FacesShareTheIdleFacesKeyColour)
{
    ButtonHost h;
    // The hot face keys at (0, 0) with another colour and carries the idle key in its middle.
    tk::Bitmap hot;
    SolidFace(hot, 40, 30, kHot, RGB(1, 2, 3));
    hot.SetPixel(15, 15, kKey);
    h.button->SetBitmap(hot);
    h.host.Move(30, 30);
    EXPECT_EQ(kBackground, h.host.Pixel(35, 35));  // (15, 15) of the button
    EXPECT_EQ(RGB(1, 2, 3), h.host.Pixel(20, 20)); // the hot face's own corner is opaque
    EXPECT_EQ(kHot, h.host.Pixel(36, 35));
}

// The hot face is checked first so that a paint has happened before the handles are checked.
TEST(ZelmarButton, FacesHoldNoSystemBitmapBetweenPaints)
{
    ButtonHost h;
    h.host.Move(30, 30);
    EXPECT_EQ(kHot, h.Face());
    EXPECT_FALSE(h.button->Bitmap().HandleAllocated());
    EXPECT_FALSE(h.button->BitmapNoFocus().HandleAllocated());
    EXPECT_FALSE(h.button->BitmapDisabled().HandleAllocated());
}

// The button has no faces, so neither the idle nor the hot paint covers the host's blue.
TEST(ZelmarButton, EmptyFacesShowOnlyTheBackground)
{
    HostWindow host(200, 120, kBackground);
    TZelmarButton button(&host.Form());
    button.SetParent(&host.Form());
    button.SetBounds(20, 20, 40, 30);
    EXPECT_EQ(kBackground, host.Pixel(35, 35));
    host.Move(30, 30);
    EXPECT_EQ(kBackground, host.Pixel(35, 35));
}

// Down is refused while GroupIndex is 0, and a nonzero group lets it latch. Setting the group back
// to 0 clears Down as well.
TEST(ZelmarButton, DownNeedsAGroupAndGroupIndexZeroReleasesIt)
{
    ButtonHost h;
    h.button->SetDown(true);
    EXPECT_FALSE(h.button->Down());
    h.button->SetGroupIndex(3);
    h.button->SetDown(true);
    EXPECT_TRUE(h.button->Down());
    h.button->SetGroupIndex(0);
    EXPECT_FALSE(h.button->Down());
}

// Three buttons in group 1 sit at x 10, 60 and 110. Each is 40 wide, so the click points x = 20 +
// 50 * i fall inside them. The button in group 2 must keep its Down through all of this, because
// latching only affects the clicked button's own group.
TEST(ZelmarButton, ClickingInAGroupLatchesOnlyThatButton)
{
    HostWindow host(200, 60, kBackground);
    std::vector<std::unique_ptr<TZelmarButton>> buttons;
    std::vector<int> clicks(3, 0);
    for (int i = 0; i < 3; ++i)
    {
        auto b = std::make_unique<TZelmarButton>();
        b->SetParent(&host.Form());
        b->SetBounds(10 + 50 * i, 10, 40, 30);
        b->SetGroupIndex(1);
        b->OnClick = [&clicks, i](tk::Component&) { ++clicks[static_cast<size_t>(i)]; };
        buttons.push_back(std::move(b));
    }
    TZelmarButton other;
    other.SetParent(&host.Form());
    other.SetBounds(160, 10, 30, 30);
    other.SetGroupIndex(2);
    other.SetDown(true);

    auto click = [&](int i) {
        const int x = 20 + 50 * i;
        host.Move(x, 20);
        host.LeftDown(x, 20);
        host.LeftUp(x, 20);
    };
    click(0);
    click(2);
    EXPECT_FALSE(buttons[0]->Down());
    EXPECT_FALSE(buttons[1]->Down());
    EXPECT_TRUE(buttons[2]->Down());
    // Clicking a button that is already down keeps it down and still raises OnClick, so clicks[2]
    // reaches 2.
    click(2);
    EXPECT_TRUE(buttons[2]->Down());
    EXPECT_EQ(2, clicks[2]);
    EXPECT_TRUE(other.Down());

    // Setting Down on a group member from code releases the member that was down, just as a click
    // does.
    buttons[1]->SetDown(true);
    EXPECT_FALSE(buttons[2]->Down());
}

TEST(ZelmarButton, DownShowsThePatternAndNoFace)
{
    ButtonHost h;
    h.button->SetGroupIndex(1);
    h.button->SetDown(true);
    // DownPattern is an 8 x 8 checkerboard that all buttons share. Where x and y have the same
    // parity the pixel is the highlight colour, and elsewhere it is the face colour.
    const tk::Bitmap* pattern = TZelmarButton::DownPattern();
    ASSERT_NE(nullptr, pattern);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(x % 2 == y % 2 ? highlight : face, pattern->Pixel(x, y)) << x << "," << y;
    }
    // The checkerboard starts at the button's corner, hot or not.
    EXPECT_EQ(highlight, h.host.Pixel(20, 20));
    EXPECT_EQ(face, h.host.Pixel(21, 20));
    h.host.Move(30, 30);
    EXPECT_EQ(highlight, h.host.Pixel(30, 30));
    EXPECT_EQ(face, h.host.Pixel(31, 30));

    // With the pattern turned off, a down button draws no face at all, so only the background
    // shows.
    h.button->SetShowDownPattern(false);
    EXPECT_EQ(kBackground, h.host.Pixel(30, 30));
    EXPECT_EQ(kBackground, h.host.Pixel(31, 30));
}

TEST(ZelmarButton, DestroyingAnyButtonDestroysThePatternAndItComesBack)
{
    ButtonHost h;
    h.button->SetGroupIndex(1);
    h.button->SetDown(true);
    h.host.Pixel(0, 0);
    ASSERT_NE(nullptr, TZelmarButton::DownPattern());
    // Destroying any button, even an unrelated one with no parent, drops the shared pattern. The
    // next repaint of a down button rebuilds it.
    delete new TZelmarButton();
    EXPECT_EQ(nullptr, TZelmarButton::DownPattern());
    h.button->Repaint();
    ASSERT_NE(nullptr, TZelmarButton::DownPattern());
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), h.host.Pixel(20, 20));
}

TEST(ZelmarButton, DropDownMenuShowsUnderTheButtonInsteadOfClicking)
{
    ButtonHost h;
    auto* menu = new tk::PopupMenu();
    menu->Add("One");
    h.button->SetDropDownMenu(menu);
    POINT shownAt{};
    tk::PopupMenu::SetPopupHook([&](tk::PopupMenu&, POINT p) {
        shownAt = p;
        return 0;
    });
    h.host.Move(30, 30);
    h.host.LeftDown(30, 30);
    h.host.LeftUp(30, 30);
    tk::PopupMenu::SetPopupHook(nullptr);
    // The menu is placed at the button's bottom-left corner: x 20 and y 20 + 30 = 50, converted to
    // screen coordinates.
    POINT corner{20, 50};
    ClientToScreen(h.host.Handle(), &corner);
    EXPECT_EQ(corner.x, shownAt.x);
    EXPECT_EQ(corner.y, shownAt.y);
    // The drop-down menu replaces the click: there is no OnClick, the button is not left pressed,
    // and no capture is held. The button stays hot.
    EXPECT_EQ(0, h.clicks);
    EXPECT_EQ(0, h.button->Pressed());
    EXPECT_EQ(1, h.button->Hot());
    EXPECT_EQ(nullptr, h.host.Form().CaptureControl());
    // Deleting the menu clears the button's link to it.
    delete menu;
    EXPECT_EQ(nullptr, h.button->DropDownMenu());
}

TEST(ZelmarButton, AcceleratorClicksAndCountsAsHandled)
{
    ButtonHost h;
    h.button->SetCaption("&Start");
    // Characters go to the form. Only the caption's accelerator, matched without regard to case,
    // clicks an enabled button, and it does not make the button hot.
    h.host.Char('x');
    EXPECT_EQ(0, h.clicks);
    h.host.Char('s');
    EXPECT_EQ(1, h.clicks);
    EXPECT_EQ(0, h.button->Hot());  // the pointer is elsewhere
    h.button->SetEnabled(false);
    h.host.Char('S');
    EXPECT_EQ(1, h.clicks);
    // AcceleratorChar skips "&&" as a literal ampersand and returns the character after the first
    // single "&", as it is written. With no single "&" it returns 0.
    EXPECT_EQ('S', AcceleratorChar("&Start"));
    EXPECT_EQ('b', AcceleratorChar("a&&b &bc"));
    EXPECT_EQ(0, AcceleratorChar("a&&b"));
}

TEST(ZelmarButton, CaptionStartsHalfTheHeightMinusTheFontSizeDown)
{
    HostWindow host(120, 80, kBackground);
    TZelmarButton button(&host.Form());
    button.SetParent(&host.Form());
    button.SetBounds(10, 10, 43, 41);
    tk::Font font;
    font.Size = 8;
    font.Color = RGB(255, 255, 255);
    button.SetFont(font);
    button.SetCaption("W");
    // The scan goes row by row inside the button and stops at the first row holding any pixel
    // other than the background.
    int firstRow = -1;
    for (int y = 0; y < 41 && firstRow < 0; ++y)
    {
        for (int x = 0; x < 43; ++x)
        {
            if (host.Pixel(10 + x, 10 + y) != kBackground)
            {
                firstRow = y;
                break;
            }
        }
    }
    // 41 div 2 - 8 = 12: the text cell starts there, the glyph at or below it.
    EXPECT_GE(firstRow, 12);
    EXPECT_LE(firstRow, 16);
}

} // namespace
