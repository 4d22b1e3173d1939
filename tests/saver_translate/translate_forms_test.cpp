#include "foundation/translate_forms.h"

#include <gtest/gtest.h>

#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/layout.h"
#include "toolkit/radio_button.h"
#include "toolkit/tab_control.h"

namespace
{

// This group runs with the screen saver's string table, which holds only the numbers 1 to 400.
TEST(TranslateForms, CaptionedControlsTakeTheTextOfTheirTag)
{
    const tk::LayoutEntry first[] = {
        {.kind = "TButton", .name = "Button2", .caption = "Vorschau", .tag = 2},
        {.kind = "TLabel", .name = "Kept", .caption = "slow"},
        {.kind = "TPageControl", .name = "Pages", .width = 200, .height = 100},
        {.kind = "TTabSheet", .name = "Sheet", .parent = "Pages", .caption = "Aussehen", .tag = 11},
        {.kind = "TRadioButton", .name = "Radio", .parent = "Sheet", .caption = "Nie", .tag = 301},
        {.kind = "TCheckBox", .name = "Missing", .parent = "Sheet", .caption = "Bl\xF6\x63ke", .tag = 20212},
        {.kind = "TEdit", .name = "Edit", .parent = "Sheet", .caption = "100", .tag = 2},
    };
    const tk::LayoutEntry second[] = {
        {.kind = "TLabel", .name = "Status", .caption = "Bitte warten...", .tag = 400},
    };
    tk::Component application;
    auto* form1 = new tk::Form(&application);
    auto* form2 = new tk::Form(&application);
    ASSERT_TRUE(tk::BuildLayout(*form1, first));
    ASSERT_TRUE(tk::BuildLayout(*form2, second));

    TranslateForms(application);

    const struct
    {
        tk::Form* form;
        const char* name;
        const char* caption;
    } cases[] = {
        {form1, "Button2", "Preview"},
        {form1, "Kept", "slow"},                               // Tag 0 keeps the layout's caption
        {form1, "Sheet", "Appearance"},
        {form1, "Radio", "Never delete (recommended!)"},
        {form1, "Missing", ""},                                // a number the table lacks empties it
        {form1, "Edit", "100"},                                // not a captioned class
        {form2, "Status", "Please wait..."},                   // every form is walked
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tk::Find<tk::Control>(*c.form, c.name).Caption(), c.caption);
    }
}

TEST(TranslateForms, AWindowedControlShowsTheNewCaption)
{
    const tk::LayoutEntry layout[] = {
        {.kind = "TButton", .name = "Apply", .width = 80, .height = 25, .caption = "Anwenden", .tag = 3},
    };
    tk::Component application;
    auto* form = new tk::Form(&application);
    ASSERT_TRUE(tk::BuildLayout(*form, layout));
    form->HandleNeeded();
    TranslateForms(application);
    char text[32] = {};
    GetWindowTextA(tk::Find<tk::Button>(*form, "Apply").Handle(), text, sizeof text);
    EXPECT_STREQ(text, "Apply");
}

} // namespace
