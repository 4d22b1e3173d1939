/*
 * Tests the toolkit's controls against the native windows behind them. The window built from
 * kLayout holds a page control with two sheets, radio buttons on each, an edit with an up-down, a
 * track bar, a check box and a button. Most tests first check an object's own state before any
 * window exists, then call HandleNeeded. They then check that the native window agrees, and that
 * clicks, keys or text set on the window flow back into the object and its OnClick or OnChange
 * handler. Pump dispatches whatever was posted, so handlers reached through posted messages have
 * run before the checks.
 */
#include <gtest/gtest.h>

#include "toolkit/win32.h"

#include <commctrl.h>

#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/layout.h"
#include "toolkit/radio_button.h"
#include "toolkit/tab_control.h"
#include "toolkit/track_bar.h"
#include "toolkit/up_down.h"

namespace
{

void Pump()
{
    // Drains the thread's queue without waiting. Sent messages are handled at once, but posted
    // ones only here.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The up-down is bound to 20 to 5000 and steps by 2 from 100. The track bar runs from 1 to 10 and
// starts at 2. Sheet1 and Sheet2 each hold their own pair of radio buttons.
const tk::LayoutEntry kLayout[] = {
    {.kind = "TPageControl", .name = "Pages", .left = 0, .top = 0, .width = 300, .height = 200},
    {.kind = "TTabSheet", .name = "Sheet1", .parent = "Pages", .caption = "One"},
    {.kind = "TRadioButton", .name = "A1", .parent = "Sheet1", .left = 8, .top = 8, .width = 100, .height = 18,
     .caption = "a1", .checked = true},
    {.kind = "TRadioButton", .name = "A2", .parent = "Sheet1", .left = 8, .top = 30, .width = 100, .height = 18,
     .caption = "a2"},
    {.kind = "TEdit", .name = "Edit", .parent = "Sheet1", .left = 8, .top = 52, .width = 60, .height = 21,
     .caption = "100"},
    {.kind = "TUpDown", .name = "Spin", .parent = "Sheet1", .left = 68, .top = 52, .width = 17, .height = 21,
     .min = 20, .max = 5000, .position = 100, .increment = 2},
    {.kind = "TTrackBar", .name = "Track", .parent = "Sheet1", .left = 8, .top = 80, .width = 150, .height = 30,
     .min = 1, .max = 10, .position = 2},
    {.kind = "TTabSheet", .name = "Sheet2", .parent = "Pages", .caption = "Two"},
    {.kind = "TRadioButton", .name = "B1", .parent = "Sheet2", .left = 8, .top = 8, .width = 100, .height = 18,
     .caption = "b1", .checked = true},
    {.kind = "TRadioButton", .name = "B2", .parent = "Sheet2", .left = 8, .top = 30, .width = 100, .height = 18,
     .caption = "b2"},
    {.kind = "TCheckBox", .name = "Check", .parent = "Sheet2", .left = 8, .top = 52, .width = 100, .height = 18,
     .caption = "c", .checked = true},
    {.kind = "TButton", .name = "Ok", .left = 8, .top = 210, .width = 80, .height = 25, .caption = "OK"},
};

class Window : public tk::Form
{
public:
    Window()
    {
        // The client area is 250 high, so Ok, at top 210 with height 25, ends at 235 inside it.
        SetClientSize(320, 250);
        // EXPECT is used because a constructor cannot return early. A failed build still fails the
        // test, and the later Find calls then throw.
        EXPECT_TRUE(tk::BuildLayout(*this, kLayout));
    }
    template <class T>
    T& Get(const char* name)
    {
        return tk::Find<T>(*this, name);
    }
};

bool WindowChecked(const tk::Control& control)
{
    // Reads the check state from the native window, not from the object.
    return SendMessageA(control.Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

TEST(NativeControls, RadioButtonsExcludeEachOtherPerParentWithAndWithoutWindows)
{
    Window w;
    auto& a1 = w.Get<tk::RadioButton>("A1");
    auto& a2 = w.Get<tk::RadioButton>("A2");
    auto& b1 = w.Get<tk::RadioButton>("B1");
    // Checking A2 clears A1 on the same sheet but leaves B1 alone.
    a2.SetChecked(true);
    EXPECT_FALSE(a1.Checked());
    EXPECT_TRUE(b1.Checked()); // another page, another group

    w.HandleNeeded();
    ASSERT_NE(a1.Handle(), nullptr);
    EXPECT_TRUE(WindowChecked(a2));
    EXPECT_FALSE(WindowChecked(a1));

    // A click on the window reaches the object through the page that holds it.
    int clicks = 0;
    a1.OnClick = [&clicks] { ++clicks; };
    // Pump runs any part of the click that arrives as a posted message.
    SendMessageA(a1.Handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(a1.Checked());
    EXPECT_FALSE(a2.Checked());
    EXPECT_TRUE(WindowChecked(a1));
    EXPECT_FALSE(WindowChecked(a2));
    EXPECT_TRUE(b1.Checked());
}

TEST(NativeControls, CheckBoxAndButtonFollowClicksOnTheirWindows)
{
    Window w;
    w.HandleNeeded();
    auto& check = w.Get<tk::CheckBox>("Check");
    auto& ok = w.Get<tk::Button>("Ok");
    EXPECT_TRUE(WindowChecked(check));
    // The object is expected to read false with no Pump, so it follows the window's change at
    // once.
    SendMessageA(check.Handle(), BM_CLICK, 0, 0);
    EXPECT_FALSE(check.Checked());
    EXPECT_FALSE(WindowChecked(check));
    check.SetChecked(true);
    EXPECT_TRUE(WindowChecked(check));

    int clicks = 0;
    ok.OnClick = [&clicks] { ++clicks; };
    SendMessageA(ok.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST(NativeControls, EditKeepsItsTextInStepWithTheWindow)
{
    Window w;
    auto& edit = w.Get<tk::Edit>("Edit");
    EXPECT_EQ(edit.Text(), "100");
    w.HandleNeeded();
    char text[32] = {};
    GetWindowTextA(edit.Handle(), text, sizeof text);
    EXPECT_STREQ(text, "100");

    int changes = 0;
    edit.OnChange = [&changes] { ++changes; };
    SetWindowTextA(edit.Handle(), "250"); // as if typed
    EXPECT_EQ(edit.Text(), "250");
    // EXPECT_GE is used because setting the text may notify more than once.
    EXPECT_GE(changes, 1);

    // -7 lies outside the up-down's range, yet the edit passes it to the window unchanged.
    edit.SetText("-7");
    GetWindowTextA(edit.Handle(), text, sizeof text);
    EXPECT_STREQ(text, "-7");
}

TEST(NativeControls, UpDownKeepsItsOwnPositionWithinItsRange)
{
    Window w;
    auto& spin = w.Get<tk::UpDown>("Spin");
    std::vector<bool> clicks;
    spin.OnClick = [&clicks](bool up) { clicks.push_back(up); };
    // Each click moves by the increment of 2: from 100 up to 102, then down twice to 98. The
    // handler receives true for up.
    spin.Click(true);
    EXPECT_EQ(spin.Position(), 102);
    spin.Click(false);
    spin.Click(false);
    EXPECT_EQ(spin.Position(), 98);
    EXPECT_EQ(clicks, (std::vector<bool>{true, false, false}));

    spin.SetPosition(4999);
    spin.Click(true);
    EXPECT_EQ(spin.Position(), 5000); // no wrapping: it stops at the end
    spin.SetPosition(21);
    // 21 minus 2 would be 19, which is below the minimum of 20, so the position stops at 20.
    spin.Click(false);
    EXPECT_EQ(spin.Position(), 20);

    // A press on the window's upper arrow.
    w.HandleNeeded();
    w.Show();
    spin.SetPosition(100);
    clicks.clear();
    // (8, 3) lies in the upper half of the 17x21 control, where its up arrow is.
    SendMessageA(spin.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 3));
    SendMessageA(spin.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(8, 3));
    Pump();
    EXPECT_EQ(clicks, (std::vector<bool>{true}));
    EXPECT_EQ(spin.Position(), 102);
    // UDM_GETPOS32 confirms that the native control also holds 102.
    EXPECT_EQ(SendMessageA(spin.Handle(), UDM_GETPOS32, 0, 0), 102);
}

TEST(NativeControls, TrackBarFollowsTheKeyboardAndStaysInItsRange)
{
    Window w;
    auto& track = w.Get<tk::TrackBar>("Track");
    EXPECT_EQ(track.Position(), 2);
    // 12 lies above the maximum of 10 and 0 below the minimum of 1, so both are clamped.
    track.SetPosition(12);
    EXPECT_EQ(track.Position(), 10);
    track.SetPosition(0);
    EXPECT_EQ(track.Position(), 1);

    w.HandleNeeded();
    // The window is created with the clamped 1, not the layout's 2.
    EXPECT_EQ(SendMessageA(track.Handle(), TBM_GETPOS, 0, 0), 1);
    int changes = 0;
    track.OnChange = [&changes] { ++changes; };
    // The right arrow key moves the track bar one step, from 1 to 2.
    SendMessageA(track.Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageA(track.Handle(), WM_KEYUP, VK_RIGHT, 0);
    EXPECT_EQ(track.Position(), 2);
    EXPECT_GE(changes, 1);
}

TEST(NativeControls, TabControlShowsOnePageAndFollowsAClickOnATab)
{
    Window w;
    auto& pages = w.Get<tk::TabControl>("Pages");
    auto& sheet1 = w.Get<tk::TabSheet>("Sheet1");
    auto& sheet2 = w.Get<tk::TabSheet>("Sheet2");
    ASSERT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(sheet2.PageIndex(), 1);
    // The active page is chosen before any window exists, and the native tab control must start on
    // it.
    pages.SetActivePage(&sheet2);
    EXPECT_EQ(pages.ActivePageIndex(), 1);

    w.HandleNeeded();
    w.Show();
    ASSERT_NE(sheet1.Handle(), nullptr);
    EXPECT_EQ(SendMessageA(pages.Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
    // Only the active sheet's window is visible.
    EXPECT_FALSE(IsWindowVisible(sheet1.Handle()));
    EXPECT_TRUE(IsWindowVisible(sheet2.Handle()));
    // The pages cover the tab control's display area.
    RECT area = pages.DisplayRect();
    EXPECT_EQ(sheet1.Left(), area.left);
    EXPECT_EQ(sheet1.Width(), area.right - area.left);

    // A caption change made after the window exists must reach the tab item's text.
    sheet1.SetCaption("Eins");
    char text[16] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(pages.Handle(), TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "Eins");

    int changes = 0;
    pages.OnChange = [&changes] { ++changes; };
    RECT tab = {};
    SendMessageA(pages.Handle(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    // A click in the middle of tab 0 selects Sheet1, fires OnChange exactly once and swaps which
    // sheet is visible.
    const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    SendMessageA(pages.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(pages.Handle(), WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pages.ActivePage(), &sheet1);
    EXPECT_TRUE(IsWindowVisible(sheet1.Handle()));
    EXPECT_FALSE(IsWindowVisible(sheet2.Handle()));
}

} // namespace
