/*
 * Checks that Tab keys posted to the focused control and pumped by the application move focus
 * through the buttons of a notebook page, then to a button on the form, then back around.
 */
#include <gtest/gtest.h>

#include "toolkit/win32.h"

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/notebook.h"

namespace
{

// Tab, as the system sends it to the focused control, goes through the main loop's pump.
TEST(DialogKeys, TabMovesBetweenTheControlsOfTheActiveWindowAndItsPages)
{
    tk::Form form;
    form.SetBorderStyle(tk::BorderStyle::Single);
    form.SetBounds(0, 0, 300, 200);
    auto* notebook = new tk::Notebook(&form);
    notebook->SetBounds(0, 0, 300, 120);
    notebook->SetParent(&form);
    tk::NotebookPage& page = notebook->AddPage("Seite");
    const auto add = [&](tk::Control* parent, int top) {
        auto* button = new tk::Button(&form);
        button->SetBounds(10, top, 80, 25);
        button->SetParent(parent);
        return button;
    };
    tk::Button* first = add(&page, 10);
    tk::Button* second = add(&page, 50);
    tk::Button* third = add(&form, 140);
    form.Show();
    tk::Application& app = tk::Application::Instance();
    app.PumpPending();
    ASSERT_TRUE(form.Active());

    first->SetFocus();
    ASSERT_EQ(first->Handle(), GetFocus());
    // The expected order, starting from the first button, is the page's second button, the form's
    // own button, then the first again, so Tab crosses from the page to the form and wraps.
    const HWND expected[] = {second->Handle(), third->Handle(), first->Handle()};
    for (HWND next : expected)
    {
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        app.PumpPending();
        EXPECT_EQ(next, GetFocus());
    }
    form.Hide();
}

} // namespace
