/*
 * Checks that giving a label, a button and a check box an English caption changes nothing on
 * screen. The pixel row through the label and the window texts of the button and check box must
 * stay as the German captions left them, while CaptionENG returns the new text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/captioned_controls.h"
#include "host_window.h"

namespace
{

TEST(CaptionedControls, TheEnglishCaptionChangesNothingVisible)
{
    HostWindow host(300, 80, RGB(0, 0, 255));
    TZelmarLabel label(&host.Form());
    label.SetParent(&host.Form());
    label.SetBounds(5, 5, 100, 20);
    label.SetCaption("Sichtbar");
    TZButton button(&host.Form());
    button.SetParent(&host.Form());
    button.SetBounds(110, 5, 80, 25);
    button.SetCaption("Knopf");
    TZCheckBox check(&host.Form());
    check.SetParent(&host.Form());
    check.SetBounds(200, 5, 90, 20);
    check.SetCaption("Kasten");

    // Samples row 12 across the label's full width, x from 5 to 104.
    std::vector<COLORREF> before;
    for (int x = 5; x < 105; ++x)
        before.push_back(host.Pixel(x, 12));
    label.SetCaptionENG("Visible");
    button.SetCaptionENG("Button");
    check.SetCaptionENG("Box");
    std::vector<COLORREF> after;
    for (int x = 5; x < 105; ++x)
        after.push_back(host.Pixel(x, 12));
    EXPECT_EQ(before, after);
    EXPECT_EQ("Visible", label.CaptionENG());
    EXPECT_EQ("Sichtbar", label.Caption());
    char text[32] = {};
    GetWindowTextA(button.Handle(), text, sizeof(text));
    EXPECT_STREQ("Knopf", text);
    GetWindowTextA(check.Handle(), text, sizeof(text));
    EXPECT_STREQ("Kasten", text);
    EXPECT_EQ("Box", check.CaptionENG());
}

} // namespace
