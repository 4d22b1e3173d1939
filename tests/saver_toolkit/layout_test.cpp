/*
 * Tests BuildLayout, which turns a table of LayoutEntry records into components owned by a form,
 * and Find, which looks up a component by name and type. The tests expect components created in
 * table order, an entry that fails to stop the build while keeping the components made before it,
 * and new kinds to be added through a factory function.
 */
#include "toolkit/layout.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/timer.h"

namespace
{

TEST(Layout, BuildsInCreationOrderWithEveryCommonField)
{
    // The font is Arial, size 10, bold and red.
    const tk::Font bold = {"Arial", 10, true, RGB(255, 0, 0)};
    const tk::LayoutEntry entries[] = {
        {.kind = "TButton", .name = "Go", .left = 5, .top = 6, .width = 70, .height = 25, .caption = "Los", .tag = 3,
         .enabled = false},
        {.kind = "TLabel", .name = "Text", .left = 1, .top = 2, .width = 30, .height = 14, .caption = "Hallo",
         .visible = false, .font = &bold},
        {.kind = "TTimer", .name = "Clock", .enabled = false, .interval = 1},
    };
    tk::Form form;
    ASSERT_TRUE(tk::BuildLayout(form, entries));
    ASSERT_EQ(form.Components().size(), 3u);
    EXPECT_EQ(form.Components()[0]->Name, "Go");
    EXPECT_EQ(form.Components()[1]->Name, "Text");
    EXPECT_EQ(form.Components()[2]->Name, "Clock");

    auto& go = tk::Find<tk::Button>(form, "Go");
    EXPECT_EQ(go.Tag, 3);
    EXPECT_EQ(go.Caption(), "Los");
    EXPECT_EQ(go.Parent(), &form);
    EXPECT_FALSE(go.Enabled());
    EXPECT_EQ(go.Left(), 5);
    EXPECT_EQ(go.Height(), 25);
    // Go was given no font, so it keeps its parent's. Text was given one, so it stops following
    // its parent.
    EXPECT_TRUE(go.ParentFont());

    auto& text = tk::Find<tk::Label>(form, "Text");
    EXPECT_FALSE(text.Visible());
    EXPECT_FALSE(text.ParentFont());
    EXPECT_TRUE(text.GetFont().Bold);
    EXPECT_EQ(text.GetFont().Size, 10);

    auto& clock = tk::Find<tk::Timer>(form, "Clock");
    EXPECT_EQ(clock.Interval(), 1u);
    EXPECT_FALSE(clock.Enabled());

    // Find throws std::logic_error both when the name belongs to a component of another type and
    // when no component has that name.
    EXPECT_THROW(tk::Find<tk::Label>(form, "Go"), std::logic_error);
    EXPECT_THROW(tk::Find<tk::Label>(form, "Nothing"), std::logic_error);
}

TEST(Layout, StopsAtAnUnknownKindOrParent)
{
    const tk::LayoutEntry unknownKind[] = {
        {.kind = "TButton", .name = "A"},
        {.kind = "TNoSuchThing", .name = "B"},
        {.kind = "TButton", .name = "C"},
    };
    const tk::LayoutEntry unknownParent[] = {
        {.kind = "TButton", .name = "A", .parent = "Missing"},
    };
    tk::Form first;
    EXPECT_FALSE(tk::BuildLayout(first, unknownKind));
    // A was built before the unknown kind stopped the build, and C never was.
    EXPECT_EQ(first.Components().size(), 1u);
    tk::Form second;
    EXPECT_FALSE(tk::BuildLayout(second, unknownParent));
    // An unknown parent stops the build before the entry's component is made.
    EXPECT_TRUE(second.Components().empty());
}

TEST(Layout, KindsCanBeAdded)
{
    EXPECT_FALSE(tk::LayoutKindKnown("TSpecial"));
    // The factory receives the owner and the entry and returns the new component. That component
    // is given the entry's name, which is why Find locates it as S.
    tk::RegisterLayoutKind("TSpecial", [](tk::Component& owner, const tk::LayoutEntry&) -> tk::Component* {
        auto* label = new tk::Label(&owner);
        label->SetHint("made by the test");
        return label;
    });
    const tk::LayoutEntry entries[] = {{.kind = "TSpecial", .name = "S", .caption = "x"}};
    tk::Form form;
    ASSERT_TRUE(tk::BuildLayout(form, entries));
    EXPECT_EQ(tk::Find<tk::Label>(form, "S").Hint(), "made by the test");
}

} // namespace
