/*
 * Tests TShellLink, which loads the shortcut named by SetPath and exposes its target, working
 * folder, description and arguments, and whether the target is a folder. The fixture hooks the
 * toolkit's message dialog so that any error box is recorded instead of shown. It also holds a COM
 * scope for the shortcut helpers and a scratch folder for the files. The cases cover a file
 * shortcut and a folder shortcut, targets with letters outside the code page, a failed load that
 * keeps the earlier values, the single error message when not quiet, and a path longer than the
 * buffer.
 */
#include "foundation/shell_link.h"

#include <gtest/gtest.h>

#include "foundation/text_helpers.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shortcut.h"
#include "tests/support/unicode_names.h"
#include "toolkit/message_dialog.h"

namespace
{

class ShellLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each requested dialog is stored for the checks and answered with 1 without being shown.
        tk::SetMessageDialogHook([this](const tk::MessageRequest& r) {
            shown.push_back(r);
            return 1;
        });
    }
    // Clearing the hook keeps a later test's dialogs from being pushed into the vector of a
    // fixture that is already gone.
    void TearDown() override { tk::SetMessageDialogHook(nullptr); }
    ComScope com;
    ScratchFolder dir;
    std::vector<tk::MessageRequest> shown;
};

TEST_F(ShellLink, ReadsTargetFolderWorkingDirDescriptionAndArguments)
{
    // A folder name with a space and a dot checks that the target and the working folder come back
    // whole.
    const std::string folder = dir.Folder("Tools Dir.v2");
    const std::string program = dir.File("Tools Dir.v2\\app.exe");
    ASSERT_TRUE(MakeShortcut(dir.Path() + "\\app.lnk", program, "/s x.txt", folder, "The app"));
    ASSERT_TRUE(MakeShortcut(dir.Path() + "\\folder.lnk", folder));

    TShellLink link;
    link.SetQuiet(true);
    link.SetPath(dir.Path() + "\\app.lnk");
    EXPECT_TRUE(link.Success());
    EXPECT_EQ(link.Path(), dir.Path() + "\\app.lnk");
    EXPECT_TRUE(EqualNoCase(link.Target(), program));
    EXPECT_FALSE(link.IsDir());
    EXPECT_TRUE(EqualNoCase(link.WorkingDir(), folder));
    EXPECT_EQ(link.Description(), "The app");
    EXPECT_EQ(link.Arguments(), "/s x.txt");

    // The same object is reused, so the empty arguments show that a second load replaces the
    // values of the first.
    link.SetPath(dir.Path() + "\\folder.lnk");
    EXPECT_TRUE(link.Success());
    EXPECT_TRUE(EqualNoCase(link.Target(), folder));
    EXPECT_TRUE(link.IsDir());
    EXPECT_EQ(link.Arguments(), "");
    EXPECT_TRUE(shown.empty());
}

// The 8-bit link interface gives such letters as look-alikes ("App" for "\u0100pp"), which name another
// file or none: a target there would be judged dead. Read here, each is "?", which names no file.
TEST_F(ShellLink, TargetsWithLettersBeyondTheCodePageReadWithQuestionMarks)
{
    for (const auto& c : LettersBeyondTheCodePage())
    {
        SCOPED_TRACE(c.what);
        // Every round writes odd.lnk again, so each letter set is read from a shortcut of its own.
        ASSERT_TRUE(MakeUnicodeFolder(dir.Path(), c.letters));
        ASSERT_TRUE(MakeUnicodeFile(dir.Path(), c.letters + L"\\app.exe"));
        ASSERT_TRUE(
            MakeWideShortcut(dir.Path() + "\\odd.lnk", Widen(dir.Path()) + L"\\" + c.letters + L"\\app.exe"));
        TShellLink link;
        link.SetQuiet(true);
        link.SetPath(dir.Path() + "\\odd.lnk");
        EXPECT_TRUE(link.Success());
        // c.read is the name the test expects to read back in place of the letters, and the output
        // names the actual target when they differ.
        EXPECT_TRUE(EqualNoCase(link.Target(), dir.Path() + "\\" + c.read + "\\app.exe")) << link.Target();
        EXPECT_FALSE(link.IsDir());
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(ShellLink, AFailedLoadKeepsThePreviousValuesAndUpdateReloadsThem)
{
    const std::string program = dir.File("good.exe");
    ASSERT_TRUE(MakeShortcut(dir.Path() + "\\good.lnk", program));
    const std::string broken = dir.File("broken.lnk", "this is not a shortcut");

    TShellLink link;
    link.SetQuiet(true);
    link.SetPath(dir.Path() + "\\good.lnk");
    ASSERT_TRUE(link.Success());
    // The load fails on a file of plain text, yet Path and Target still give the good shortcut's
    // values.
    link.SetPath(broken);
    EXPECT_FALSE(link.Success());
    EXPECT_EQ(link.Path(), dir.Path() + "\\good.lnk");
    EXPECT_TRUE(EqualNoCase(link.Target(), program));
    EXPECT_TRUE(shown.empty());

    // After SetUpdate(false) the test expects Success to be true again and Update to report true
    // with the good target still in place.
    link.SetUpdate(false);
    EXPECT_TRUE(link.Success());
    EXPECT_TRUE(link.Update());
    EXPECT_TRUE(EqualNoCase(link.Target(), program));
}

TEST_F(ShellLink, NotQuietAFailedLoadSaysSoOnce)
{
    TShellLink link;
    // SetQuiet is not called here, so the failed load must raise exactly one error dialog with the
    // expected text, caption, kind and buttons.
    link.SetPath(dir.File("plain.lnk", "plain text"));
    EXPECT_FALSE(link.Success());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "File not found (or not link)");
    EXPECT_EQ(shown[0].caption, "!! Error !!");
    EXPECT_EQ(shown[0].kind, tk::DialogKind::Error);
    EXPECT_EQ(shown[0].buttons, tk::DialogButtons::Ok);
}

TEST_F(ShellLink, APathTooLongForTheBufferIsRefusedNotCut)
{
    const std::string program = dir.File("p.exe");
    // The shortcut exists under its first 254 characters; the longer name must not load it.
    const std::string name(254 - dir.Path().size() - 1, 'k');
    ASSERT_TRUE(MakeShortcut(dir.Path() + "\\" + name, program));
    TShellLink link;
    link.SetQuiet(true);
    link.SetPath(dir.Path() + "\\" + name);
    EXPECT_TRUE(link.Success());
    link.SetPath(dir.Path() + "\\" + name + "k");
    EXPECT_FALSE(link.Success());
}

} // namespace
