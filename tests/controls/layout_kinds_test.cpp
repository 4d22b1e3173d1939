/*
 * Checks that, once RegisterControlLayoutKinds has run, tk::BuildLayout turns a table of
 * LayoutEntry rows into the form's components. Pages go into their notebook, each control goes
 * onto the parent its row names (or onto the form when it names none), and each row's fields reach
 * the control's properties. No window exists until the form asks for one; then the controls on
 * pages get theirs too. A TPage whose parent is not a notebook makes the build fail, and only the
 * components built before it remain.
 */
#include "controls/layout_kinds.h"

#include <gtest/gtest.h>

#include "controls/captioned_controls.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_check_box.h"
#include "controls/zelmar_drives.h"
#include "controls/zelmar_notebook.h"
#include "toolkit/button.h"
#include "toolkit/combo_box.h"
#include "toolkit/form.h"
#include "toolkit/group_box.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/layout.h"
#include "toolkit/list_box.h"
#include "toolkit/open_dialog.h"
#include "toolkit/progress_bar.h"

namespace
{

// A small wizard in the shape of the main window's: a notebook with pages, and on them the kinds
// that the windows of the program use.
const tk::LayoutEntry kWizard[] = {
    {.kind = "TImage", .name = "Image1", .width = 620, .height = 420, .picture = "WINDOW_BACKGROUND",
     .stretch = true},
    {.kind = "TZelmarNotebook", .name = "ZelmarNotebook1", .left = 12, .top = 12, .width = 596, .height = 360},
    {.kind = "TPage", .name = "Titelbild", .parent = "ZelmarNotebook1"},
    {.kind = "TPage", .name = "Laufwerke1", .parent = "ZelmarNotebook1"},
    {.kind = "TImage", .name = "Seite1", .parent = "Laufwerke1", .width = 596, .height = 360},
    {.kind = "TZelmarDrives", .name = "ZelmarDrives1", .parent = "Laufwerke1", .left = 20, .top = 60,
     .width = 300, .height = 200},
    {.kind = "TZelmarCheckBox", .name = "ZelmarCheckBox5", .parent = "Laufwerke1", .left = 20, .top = 280,
     .width = 20, .height = 20, .checked = true},
    {.kind = "TZelmarLabel", .name = "Label5", .parent = "Laufwerke1", .left = 48, .top = 282, .width = 200,
     .height = 16, .caption = "Suche einschr\xE4nken", .tag = 227, .transparent = true},
    {.kind = "TComboBox", .name = "ComboBox1", .parent = "Laufwerke1", .left = 20, .top = 310, .width = 250,
     .height = 21, .items = "Name und Gr\xF6\xDF\x65\nNur Name\n", .itemIndex = 1},
    {.kind = "TProgressBar", .name = "ProgressBar_Delete", .parent = "Titelbild", .left = 20, .top = 200,
     .width = 400, .height = 16, .min = 0, .max = 100, .position = 0, .increment = 1},
    {.kind = "TGroupBox", .name = "GroupBox1", .parent = "Titelbild", .left = 20, .top = 230, .width = 300,
     .height = 80, .caption = "Optionen", .tag = 160},
    {.kind = "TListBox", .name = "ListBox1", .parent = "Titelbild", .left = 30, .top = 250, .width = 200,
     .height = 50},
    {.kind = "TLabel", .name = "Label_DLLs", .left = 8, .top = 380, .width = 35, .height = 16, .caption = "0",
     .alignment = tk::Alignment::Right},
    {.kind = "TZelmarButton", .name = "Button_Weiter", .left = 568, .top = 374, .width = 43, .height = 41,
     .caption = ">>", .tag = 6, .visible = false},
    {.kind = "TBitBtn", .name = "BitBtn3", .left = 300, .top = 380, .width = 25, .height = 25, .caption = "..."},
    {.kind = "TZButton", .name = "ZButton1", .left = 330, .top = 380, .width = 60, .height = 25},
    {.kind = "TZCheckBox", .name = "ZCheckBox1", .left = 400, .top = 380, .width = 60, .height = 20,
     .checked = true},
    {.kind = "TOpenDialog", .name = "OpenDialog1", .caption = "Bitte Datei(en) ausw\xE4hlen...", .checked = true,
     .filter = "Alle Dateien|*.*|", .multiSelect = true},
};

TEST(LayoutKinds, TheWizardsKindsBuildWithTheirFields)
{
    // The kinds must be registered before BuildLayout looks up the kind names. Each test registers
    // them itself, so it can also run alone.
    RegisterControlLayoutKinds();
    tk::Form form;
    // ASSERT stops the test here, because the lookups by name below depend on a complete build.
    ASSERT_TRUE(tk::BuildLayout(form, kWizard));
    EXPECT_EQ(nullptr, form.Handle()) << "built without a window";

    auto& notebook = tk::Find<TZelmarNotebook>(form, "ZelmarNotebook1");
    // The two TPage rows become pages in table order: Titelbild is page 0 and Laufwerke1 is page
    // 1.
    ASSERT_EQ(2, notebook.PageCount());
    tk::NotebookPage& first = notebook.Page(0);
    tk::NotebookPage& second = notebook.Page(1);
    EXPECT_EQ("Laufwerke1", second.Name);
    EXPECT_EQ(&notebook, second.Parent());
    // The page's row gives no size, so it takes the notebook's 596×360.
    EXPECT_EQ(596, second.Width());
    EXPECT_EQ(360, second.Height());
    // Only the page at index 0 is visible after building.
    EXPECT_TRUE(first.Visible());
    EXPECT_FALSE(second.Visible());
    EXPECT_EQ(0, notebook.PageIndex());

    // Controls on pages are the form's components, placed on their page.
    const struct
    {
        const char* name;
        tk::Control* parent;
    } placed[] = {
        {"Seite1", &second},          {"ZelmarDrives1", &second}, {"ZelmarCheckBox5", &second},
        {"ComboBox1", &second},       {"ProgressBar_Delete", &first}, {"GroupBox1", &first},
        {"ListBox1", &first},         {"Button_Weiter", &form},   {"Image1", &form},
    };
    // Parent follows each row's parent field. Owner is the form in every case, even for controls
    // placed on a page.
    for (const auto& p : placed)
    {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.parent, tk::Find<tk::Control>(form, p.name).Parent());
        EXPECT_EQ(&form, tk::Find<tk::Control>(form, p.name).Owner());
    }

    // Image1 names a picture, so one is loaded; Seite1 names none, so its picture stays empty.
    // Image1's stretch field is carried over too.
    EXPECT_FALSE(tk::Find<tk::Image>(form, "Image1").Picture().Empty());
    EXPECT_TRUE(tk::Find<tk::Image>(form, "Image1").Stretch());
    EXPECT_TRUE(tk::Find<tk::Image>(form, "Seite1").Picture().Empty());
    // The checked field reaches both check box kinds, each through its own accessor.
    EXPECT_TRUE(tk::Find<TZelmarCheckBox>(form, "ZelmarCheckBox5").checked());
    EXPECT_TRUE(tk::Find<TZCheckBox>(form, "ZCheckBox1").Checked());
    auto& label5 = tk::Find<TZelmarLabel>(form, "Label5");
    EXPECT_TRUE(label5.Transparent());
    EXPECT_EQ(227, label5.Tag);
    EXPECT_EQ(tk::Alignment::Right, tk::Find<tk::Label>(form, "Label_DLLs").GetAlignment());

    auto& combo = tk::Find<tk::ComboBox>(form, "ComboBox1");
    // The items string is split at newlines. The trailing newline adds no empty third item, so the
    // result is exactly two entries.
    EXPECT_EQ((std::vector<std::string>{"Name und Gr\xF6\xDF\x65", "Nur Name"}), combo.Items());
    EXPECT_EQ(1, combo.ItemIndex());
    auto& bar = tk::Find<tk::ProgressBar>(form, "ProgressBar_Delete");
    EXPECT_EQ(100, bar.Max());
    // The row's increment field becomes the bar's Step.
    EXPECT_EQ(1, bar.Step());
    EXPECT_EQ("Optionen", tk::Find<tk::GroupBox>(form, "GroupBox1").Caption());

    auto& next = tk::Find<TZelmarButton>(form, "Button_Weiter");
    EXPECT_FALSE(next.Visible());
    EXPECT_EQ(6, next.Tag);
    EXPECT_EQ("...", tk::Find<tk::Button>(form, "BitBtn3").Caption());
    // ZButton1 is looked up as a tk::Button, but it must really be a TZButton.
    EXPECT_NE(nullptr, dynamic_cast<TZButton*>(&tk::Find<tk::Button>(form, "ZButton1")));

    auto& open = tk::Find<tk::OpenDialog>(form, "OpenDialog1");
    // For the dialog, the caption becomes Title, multiSelect becomes AllowMultiSelect and checked
    // becomes ReadOnlyChecked.
    EXPECT_EQ("Bitte Datei(en) ausw\xE4hlen...", open.Title);
    EXPECT_EQ("Alle Dateien|*.*|", open.Filter);
    EXPECT_TRUE(open.AllowMultiSelect);
    EXPECT_TRUE(open.ReadOnlyChecked);

    // Windows come with the form's, pages and all.
    form.HandleNeeded();
    // Controls on pages get windows together with the form's, including those on the hidden page.
    EXPECT_NE(nullptr, tk::Find<TZelmarDrives>(form, "ZelmarDrives1").Handle());
    EXPECT_NE(nullptr, combo.Handle());
    ASSERT_NE(nullptr, second.Handle());
    // The window styles match Visible: WS_VISIBLE is set on page 0 and clear on page 1.
    EXPECT_NE(0, GetWindowLongA(first.Handle(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(0, GetWindowLongA(second.Handle(), GWL_STYLE) & WS_VISIBLE);
}

TEST(LayoutKinds, APageNeedsANotebook)
{
    RegisterControlLayoutKinds();
    const tk::LayoutEntry notANotebook[] = {
        {.kind = "TZelmarButton", .name = "B"},
        {.kind = "TPage", .name = "P", .parent = "B"},
    };
    tk::Form form;
    // P names a button as its parent, so the build fails.
    EXPECT_FALSE(tk::BuildLayout(form, notANotebook));
    // Only B, built before the failing row, is left among the form's components.
    EXPECT_EQ(1u, form.Components().size());
}

} // namespace
