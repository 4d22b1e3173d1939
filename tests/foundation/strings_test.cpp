/*
 * Checks that LoadLangString reads texts from the program's own string table and returns an empty
 * string for an id it lacks or a negative one, and that SetCategoryCount appends a count line,
 * singular only for 1.
 */
#include "foundation/strings.h"

#include <gtest/gtest.h>

#include "toolkit/list_view.h"

namespace
{

TEST(LoadLangString, ReadsTheProgramsOwnTable)
{
    EXPECT_EQ(LoadLangString(20212), "Items");
    EXPECT_EQ(LoadLangString(20312), "File types");
    EXPECT_EQ(LoadLangString(134), "");   // a number the table does not hold
    EXPECT_EQ(LoadLangString(-5), "");
}

TEST(SetCategoryCount, AppendsTheCountLine)
{
    const struct
    {
        int count;
        const char* expected;
    } cases[] = {{0, "Fonts\n0 Items"}, {1, "Fonts\n1 Item"}, {2, "Fonts\n2 Items"}, {5, "Fonts\n5 Items"}};
    tk::ListView view;
    // Each case adds a fresh item, so every count starts from the plain caption.
    for (const auto& c : cases)
    {
        tk::ListItem& item = view.AddItem("Fonts", 6);
        SetCategoryCount(item, c.count);
        EXPECT_EQ(item.Caption(), c.expected);
        EXPECT_EQ(item.ImageIndex(), 6);
    }
}

} // namespace
