/*
 * Checks that TranslateForms, run once on an application component, walks every form that
 * component owns and sets the caption of each captioned control to the text the string table holds
 * for its Tag. Forms are built from layout entries or by hand, translated, and then their controls
 * are looked up by name and compared with the expected text. Tag 0 leaves a caption alone, a
 * number the table lacks empties it, and a class outside the captioned set keeps its text. A
 * control whose window already exists must also show the new text in that window.
 */
#include "controls/translate_forms.h"

#include <gtest/gtest.h>

#include "controls/captioned_controls.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_check_box.h"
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
    // Tags 2 and 11 each appear on a captioned class and on the edit, so the same number yields a
    // translated caption in one place and an untouched one in the other; 20212 lies outside 1 to
    // 400.
    const tk::LayoutEntry first[] = {
        {.kind = "TButton", .name = "Button2", .caption = "Vorschau", .tag = 2},
        {.kind = "TLabel", .name = "Kept", .caption = "slow"},
        {.kind = "TPageControl", .name = "Pages", .width = 200, .height = 100},
        {.kind = "TTabSheet", .name = "Sheet", .parent = "Pages", .caption = "Aussehen", .tag = 11},
        {.kind = "TRadioButton", .name = "Radio", .parent = "Sheet", .caption = "Nie", .tag = 301},
        {.kind = "TCheckBox", .name = "Missing", .parent = "Sheet", .caption = "Bl\xF6\x63ke", .tag = 20212},
        {.kind = "TEdit", .name = "Edit", .parent = "Sheet", .caption = "100", .tag = 2},
        {.kind = "TGroupBox", .name = "Group", .parent = "Sheet", .caption = "Gruppe", .tag = 11},
    };
    const tk::LayoutEntry second[] = {
        {.kind = "TLabel", .name = "Status", .caption = "Bitte warten...", .tag = 400},
    };
    // The forms are handed to the application component as owner and are not deleted here.
    tk::Component application;
    auto* form1 = new tk::Form(&application);
    auto* form2 = new tk::Form(&application);
    ASSERT_TRUE(tk::BuildLayout(*form1, first));
    ASSERT_TRUE(tk::BuildLayout(*form2, second));

    // One call on the owner rather than one per form, so the label on the second form shows
    // whether the walk reaches every owned form.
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
        {form1, "Group", "Appearance"},
        {form2, "Status", "Please wait..."},                   // every form is walked
    };
    for (const auto& c : cases)
    {
        // Puts the control's name into any failure message, since every case runs through the same
        // expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tk::Find<tk::Control>(*c.form, c.name).Caption(), c.caption);
    }
}

// Controls made by hand, each with a tag, an untranslated caption and the hint "alt", so the
// expectations show which classes have their caption or their hint rewritten.
TEST(TranslateForms, CustomControlsAndTheBitmapButtonsHint)
{
    tk::Component application;
    auto* form = new tk::Form(&application);
    // Tag, caption and hint are set before the control is parented to the form, and the control is
    // returned so each line keeps a typed pointer for its checks.
    const auto make = [form](auto* control, int tag, const char* caption) {
        control->Tag = tag;
        control->SetCaption(caption);
        control->SetHint("alt");
        control->SetParent(form);
        return control;
    };
    auto* bitmapButton = make(new TZelmarButton(form), 2, "Vorschau");
    auto* bitmapCheck = make(new TZelmarCheckBox(form), 3, "bleibt");
    auto* zButton = make(new TZButton(form), 11, "Aussehen");
    auto* zCheck = make(new TZCheckBox(form), 12, "Sicherheit");
    auto* zLabel = make(new TZelmarLabel(form), 203, "Tempo:");
    auto* untagged = make(new TZelmarButton(form), 0, "Los");

    TranslateForms(application);

    EXPECT_EQ(bitmapButton->Caption(), "Preview");
    EXPECT_EQ(bitmapButton->Hint(), ""); // text 10002 is not in the saver's table
    // Tag 3 is in the table (it turns "Anwenden" into "Apply" in the last test), so keeping
    // "bleibt" and "alt" shows that this class is left out entirely.
    EXPECT_EQ(bitmapCheck->Caption(), "bleibt");
    EXPECT_EQ(bitmapCheck->Hint(), "alt");
    EXPECT_EQ(zButton->Caption(), "Appearance");
    EXPECT_EQ(zButton->Hint(), "alt");
    EXPECT_EQ(zCheck->Caption(), "Security");
    EXPECT_EQ(zLabel->Caption(), "Speed:");
    EXPECT_EQ(untagged->Caption(), "Los");
    EXPECT_EQ(untagged->Hint(), "alt");
}

TEST(TranslateForms, AWindowedControlShowsTheNewCaption)
{
    const tk::LayoutEntry layout[] = {
        {.kind = "TButton", .name = "Apply", .width = 80, .height = 25, .caption = "Anwenden", .tag = 3},
    };
    tk::Component application;
    auto* form = new tk::Form(&application);
    ASSERT_TRUE(tk::BuildLayout(*form, layout));
    // Creates the window handles before translating, so the new caption must reach a live window,
    // which is then read back with GetWindowTextA.
    form->HandleNeeded();
    TranslateForms(application);
    char text[32] = {};
    GetWindowTextA(tk::Find<tk::Button>(*form, "Apply").Handle(), text, sizeof text);
    EXPECT_STREQ(text, "Apply");
}

} // namespace
