/*
 * Tests tk::ListBox, which keeps its rows and its selected index in memory whether or not it has a
 * window. Once its window exists, the list box mirrors its rows and selection into the Win32 list
 * box. A selection the user makes is reported through the parent form's WM_COMMAND and read back
 * into ItemIndex.
 */
#include "toolkit/list_box.h"

#include <gtest/gtest.h>

#include "toolkit/form.h"
#include "toolkit/win32.h"

namespace
{

// Reads the rows of the real window through list box messages. The buffer gets one extra character
// for the terminating NUL that LB_GETTEXT writes, and is then cut back to the text's length.
std::vector<std::string> WindowRows(HWND hwnd)
{
    std::vector<std::string> rows;
    const LRESULT count = SendMessageA(hwnd, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
    {
        const LRESULT length = SendMessageA(hwnd, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::string text(static_cast<size_t>(length) + 1, '\0');
        SendMessageA(hwnd, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        rows.push_back(text);
    }
    return rows;
}

TEST(ListBox, KeepsRowsWithoutAWindow)
{
    tk::ListBox box;
    EXPECT_EQ(box.Add("C:\\WINDOWS"), 0);
    EXPECT_EQ(box.Add("c:\\temp"), 1);
    EXPECT_EQ(box.Add("D:\\X"), 2);
    // IndexOf ignores case but otherwise needs an exact match, so a trailing backslash already
    // makes a different entry.
    EXPECT_EQ(box.IndexOf("C:\\TEMP"), 1);
    EXPECT_EQ(box.IndexOf("C:\\TEMP\\"), -1);
    box.SetItemIndex(2);
    // Deleting a row above the selection moves the selected index down with it, from 2 to 1.
    box.Delete(0);
    EXPECT_EQ(box.Items(), (std::vector<std::string>{"c:\\temp", "D:\\X"}));
    EXPECT_EQ(box.ItemIndex(), 1);  // the selection follows its row
    box.Delete(1);
    // Deleting the selected row itself leaves no selection.
    EXPECT_EQ(box.ItemIndex(), -1);
    box.Delete(5);  // out of range: nothing happens
    EXPECT_EQ(box.Count(), 1);
    box.Clear();
    EXPECT_EQ(box.Count(), 0);
}

TEST(ListBox, MirrorsItsRowsToItsWindow)
{
    tk::Form form;
    form.SetClientSize(200, 200);
    tk::ListBox box(&form);
    box.Add("FIRST");
    box.Add("SECOND");
    box.SetItemIndex(1);
    box.SetBounds(0, 0, 150, 100);
    box.SetParent(&form);
    // The rows and the selection set before the window existed are copied into the window once its
    // handle is made.
    form.HandleNeeded();
    ASSERT_NE(box.Handle(), nullptr);
    EXPECT_EQ(WindowRows(box.Handle()), (std::vector<std::string>{"FIRST", "SECOND"}));
    EXPECT_EQ(SendMessageA(box.Handle(), LB_GETCURSEL, 0, 0), 1);

    box.Add("THIRD");
    box.Delete(0);
    EXPECT_EQ(WindowRows(box.Handle()), (std::vector<std::string>{"SECOND", "THIRD"}));
    EXPECT_EQ(box.ItemIndex(), 0);
    // The user picks a row: the window tells its parent, which tells the list box.
    SendMessageA(box.Handle(), LB_SETCURSEL, 1, 0);
    // This imitates the LBN_SELCHANGE notification the list box window sends its parent when the
    // user picks a row.
    SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box.Handle()), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box.Handle()));
    EXPECT_EQ(box.ItemIndex(), 1);
    box.Clear();
    EXPECT_EQ(SendMessageA(box.Handle(), LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(box.ItemIndex(), -1);
}

} // namespace
