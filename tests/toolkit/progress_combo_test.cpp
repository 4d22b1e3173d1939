/*
 * Checks that the progress bar and combo box keep their state in the object and clamp it by the
 * same rules with or without a window. They must copy that state into the native control whenever
 * one exists. Each case runs headless, with the window made before the changes, and with it made
 * after them. The getters are compared, and where a window exists, so are the control's own
 * answers to query messages. A last test sends the notification the list would send on a pick and
 * checks the index and OnChange.
 */
#include <gtest/gtest.h>

#include "toolkit/win32.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "toolkit/combo_box.h"
#include "toolkit/form.h"
#include "toolkit/progress_bar.h"

namespace
{

// The state lives in the object; a window, made before or after the changes, shows the same.
enum class Window
{
    None,
    Before,
    After
};
// Every test loops over all three, so a rule must hold whichever comes first, the window or the
// state.
const Window kWindows[] = {Window::None, Window::Before, Window::After};

const char* NameOf(Window w)
{
    return w == Window::None ? "headless" : w == Window::Before ? "window first" : "window last";
}

TEST(ProgressBar, RangeAndPositionHeadlessAndWindowed)
{
    const struct
    {
        const char* name;
        int min, max, position;
        // A position outside the range moves to the nearer end: 25 in 0..10 gives 10, and 1 in
        // 5..10 gives 5. A maximum of 10 set after a minimum of 20 lowers the minimum to 10, so 15
        // becomes 10.
        int wantMin, wantMax, wantPosition;
    } cases[] = {
        {"inside the range", 0, 100, 40, 0, 100, 40},
        {"above the maximum", 0, 10, 25, 0, 10, 10},
        {"below the minimum", 5, 10, 1, 5, 10, 5},
        {"a maximum below the minimum lowers it", 20, 10, 15, 10, 10, 10},
        {"beyond 16 bits", 0, 100000, 70000, 0, 100000, 70000},
    };
    for (Window w : kWindows)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(NameOf(w)) + ": " + c.name);
            tk::Form form;
            auto* bar = new tk::ProgressBar(&form);
            bar->SetBounds(10, 10, 200, 18);
            bar->SetParent(&form);
            if (w == Window::Before)
                form.HandleNeeded();
            bar->SetMin(c.min);
            bar->SetMax(c.max);
            bar->SetPosition(c.position);
            if (w == Window::After)
                form.HandleNeeded();
            EXPECT_EQ(c.wantMin, bar->Min());
            EXPECT_EQ(c.wantMax, bar->Max());
            EXPECT_EQ(c.wantPosition, bar->Position());
            if (w == Window::None)
            {
                EXPECT_EQ(nullptr, bar->Handle());
                continue;
            }
            ASSERT_NE(nullptr, bar->Handle());
            // TRUE asks for the low limit and FALSE for the high one; the 100000 case shows the
            // native control received the full range.
            EXPECT_EQ(c.wantMin, SendMessageA(bar->Handle(), PBM_GETRANGE, TRUE, 0));
            EXPECT_EQ(c.wantMax, SendMessageA(bar->Handle(), PBM_GETRANGE, FALSE, 0));
            EXPECT_EQ(c.wantPosition, SendMessageA(bar->Handle(), PBM_GETPOS, 0, 0));
        }
    }
}

TEST(ProgressBar, StepItStopsAtTheMaximum)
{
    tk::ProgressBar bar;
    bar.SetMax(100);
    bar.SetStep(30);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i)
    {
        bar.StepIt();
        seen.push_back(bar.Position());
    }
    // Steps of 30 from 0 give 30, 60 and 90; the next would reach 120, so it stops at 100 and
    // stays there.
    EXPECT_EQ((std::vector<int>{30, 60, 90, 100, 100}), seen);
}

std::string WindowItem(HWND combo, int index)
{
    char text[256] = {};
    // CB_ERR for an index past the end gives a marker that never equals a real item.
    if (SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)) == CB_ERR)
        return "<none>";
    return text;
}

TEST(ComboBox, ItemsAndSelectionHeadlessAndWindowed)
{
    // Each step acts on the box, then the items and the selected index are checked.
    struct Step
    {
        const char* name;
        void (*act)(tk::ComboBox&);
        std::vector<std::string> items;
        int index;
    };
    const Step steps[] = {
        {"items added", [](tk::ComboBox& c) { c.Add("Gleicher Name und Gr\xF6\xDF\x65"); c.Add("Gleicher Name"); },
         {"Gleicher Name und Gr\xF6\xDF\x65", "Gleicher Name"}, -1},
        {"second picked", [](tk::ComboBox& c) { c.SetItemIndex(1); }, {"Gleicher Name und Gr\xF6\xDF\x65", "Gleicher Name"}, 1},
        {"texts replaced, position kept",
         [](tk::ComboBox& c) {
             c.SetItem(0, "Identical filename and file size");
             c.SetItem(1, "Identical filename only");
         },
         {"Identical filename and file size", "Identical filename only"}, 1},
        {"index out of range picks none", [](tk::ComboBox& c) { c.SetItemIndex(2); },
         {"Identical filename and file size", "Identical filename only"}, -1},
        {"cleared", [](tk::ComboBox& c) { c.SetItemIndex(0); c.Clear(); }, {}, -1},
    };
    for (Window w : kWindows)
    {
        SCOPED_TRACE(NameOf(w));
        tk::Form form;
        auto* combo = new tk::ComboBox(&form);
        combo->SetBounds(10, 10, 200, 21);
        combo->SetParent(&form);
        if (w == Window::Before)
            form.HandleNeeded();
        for (size_t i = 0; i < std::size(steps); ++i)
        {
            const Step& s = steps[i];
            SCOPED_TRACE(s.name);
            s.act(*combo);
            // With the window made after the third step, the native list is filled from the items
            // and selection the object holds then, and the later steps reach it directly.
            if (w == Window::After && i == 2)
                form.HandleNeeded();
            EXPECT_EQ(s.items, combo->Items());
            EXPECT_EQ(s.index, combo->ItemIndex());
            EXPECT_EQ(s.index < 0 ? std::string() : s.items[static_cast<size_t>(s.index)], combo->Text());
            if (!combo->Handle())
                continue;
            ASSERT_EQ(static_cast<LRESULT>(s.items.size()), SendMessageA(combo->Handle(), CB_GETCOUNT, 0, 0));
            for (size_t k = 0; k < s.items.size(); ++k)
                EXPECT_EQ(s.items[k], WindowItem(combo->Handle(), static_cast<int>(k)));
            EXPECT_EQ(s.index, SendMessageA(combo->Handle(), CB_GETCURSEL, 0, 0));
        }
        // The window exists only in the windowed runs; nothing in the steps makes one.
        EXPECT_EQ(w != Window::None, combo->Handle() != nullptr);
    }
}

TEST(ComboBox, ThePicksOfTheUserReachTheStateAndOnChange)
{
    tk::Form form;
    auto* combo = new tk::ComboBox(&form);
    combo->SetBounds(10, 10, 200, 21);
    combo->SetParent(&form);
    combo->Add("a");
    combo->Add("b");
    combo->Add("c");
    std::vector<int> changes;
    combo->OnChange = [&] { changes.push_back(combo->ItemIndex()); };
    combo->SetItemIndex(0);
    EXPECT_TRUE(changes.empty()) << "a pick from code is no change by the user";

    form.HandleNeeded();
    ASSERT_NE(nullptr, combo->Handle());
    // The list reports the user's pick to the form, which hands it to the box.
    SendMessageA(combo->Handle(), CB_SETCURSEL, 2, 0);
    const int id = GetDlgCtrlID(combo->Handle());
    SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->Handle()));
    EXPECT_EQ(2, combo->ItemIndex());
    EXPECT_EQ("c", combo->Text());
    EXPECT_EQ(std::vector<int>{2}, changes);

    // The list that drops down has room for several rows.
    RECT dropped{};
    SendMessageA(combo->Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // The dropped list is taller than 100 pixels while the box itself keeps the height of 21 given
    // to SetBounds.
    EXPECT_GT(dropped.bottom - dropped.top, 100);
    EXPECT_EQ(21, combo->Height());
}

} // namespace
