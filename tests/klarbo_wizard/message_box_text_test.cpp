// Klarbo's longest messages at their largest (seven-digit counts, paths of 254 characters), composed as
// the program composes them, each shown whole in its real box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaner/deletion_questions.h"
#include "foundation/exclusion_lists.h"
#include "foundation/strings.h"
#include "tests/support/message_box_room.h"
#include "toolkit/message_dialog.h"

namespace
{

// The widest count any message carries in this test: seven digits, so a count takes the most room
// it can.
constexpr int kLargestCount = 9999999;
// Every path that LongestPath builds has exactly this many characters; the test asserts it for the
// backup path before using it.
constexpr size_t kLongestPath = 254;

// A path of the longest length that the program hands on, ending in name: folders without a blank, so
// that no line can break at one.
std::string LongestPath(const std::string& name)
{
    // The folder grows one character at a time from its 19-character start until it leaves room
    // for one separator and the name.
    std::string folder = "C:\\PROGRAMME\\ZELMAR";
    // For SAVE.DLL this is 254 - 1 - 8 = 245 folder characters, so folder, backslash and name add
    // up to 254.
    const size_t folderLength = kLongestPath - 1 - name.size();
    // A backslash goes in whenever the length is a multiple of 9, making folders of eight K's
    // each, but never as the last folder character. That way the final separator never follows
    // another backslash.
    while (folder.size() < folderLength)
        folder += folder.size() % 9 == 0 && folder.size() + 1 < folderLength ? '\\' : 'K';
    return folder + "\\" + name;
}

// Composes the string-table lines first through last, both included, in one message as
// MessageLines joins them; with first greater than last nothing is added.
std::string Lines(int first, int last)
{
    MessageLines lines;
    for (int number = first; number <= last; ++number)
        lines.Line(number);
    return lines.Text();
}

// Each case builds its text from the same string numbers and builder calls the program uses, with
// every count at kLargestCount and every path at kLongestPath characters.
TEST(KlarboMessageBoxes, TheLongestMessagesShowWhole)
{
    const std::string count = std::to_string(kLargestCount);
    const std::string backup = LongestPath("SAVE.DLL");
    // Guards the bound itself: were LongestPath to come out shorter, every case using backup would
    // pass while testing less than the largest path.
    ASSERT_EQ(backup.size(), kLongestPath);
    // One message box per case: a name for the trace and the screenshot, the full text, the icon
    // kind and the button set, all of which change how much room the text gets.
    const struct
    {
        const char* name;
        std::string text;
        tk::DialogKind kind;
        tk::DialogButtons buttons;
    } cases[] = {
        {"file_refused", count + " " + LoadLangString(30130) + LoadLangString(30131), tk::DialogKind::Warning,
         tk::DialogButtons::Ok},
        {"file_untakeable", count + " " + LoadLangString(30133), tk::DialogKind::Warning, tk::DialogButtons::Ok},
        {"file_unnamable", count + " " + LoadLangString(30134), tk::DialogKind::Warning, tk::DialogButtons::Ok},
        {"file_folders_only", LoadLangString(30122), tk::DialogKind::Information, tk::DialogButtons::Ok},
        {"registry_closing",
         MessageLines().Line(30190).Count(kLargestCount, 30191).Count(kLargestCount, 30192).Text(),
         tk::DialogKind::Information, tk::DialogButtons::Ok},
        {"dll_delete_question", Lines(30100, 30104), tk::DialogKind::Confirmation, tk::DialogButtons::YesNo},
        {"dll_delete_closing",
         MessageLines()
             .Count(kLargestCount, 30121)
             .Count(kLargestCount, 30130)
             .Line(30131)
             .Line(30132)
             .Line(30103)
             .Line(30104)
             .Text(),
         tk::DialogKind::Information, tk::DialogButtons::Ok},
        {"dll_copy_question", MessageLines().Line(Lines(30140, 30143)).Line(30103).Line(30104).Line(30144).Text(),
         tk::DialogKind::Confirmation, tk::DialogButtons::YesNo},
        {"dll_copy_closing",
         MessageLines()
             .Count(kLargestCount, 30121)
             .Line(30150)
             .Count(kLargestCount, 30130)
             .Line(30131)
             .Line(30103)
             .Line(30104)
             .Text(),
         tk::DialogKind::Information, tk::DialogButtons::Ok},
        {"dll_copy_failure",
         MessageLines()
             .Line(30220)
             .Line(LongestPath("MFC42.DLL"))
             .Line(30221)
             .Line(backup)
             .Line(30222)
             .Line(30223)
             .Text(),
         tk::DialogKind::Error, tk::DialogButtons::Ok},
        {"dll_copy_backup_left", MessageLines().Line(30224).Line(backup).Line(30225).Text(), tk::DialogKind::Warning,
         tk::DialogButtons::Ok},
        {"write_protected_question",
         MessageLines()
             .Line(LoadLangString(30110) + " " + LongestPath("MFC42.DLL") + " " + LoadLangString(30111))
             .Line(30112)
             .Text(),
         tk::DialogKind::Confirmation, tk::DialogButtons::YesNoCancelAll},
        {"duplicate_closing",
         MessageLines().Count(kLargestCount, 30170).Count(kLargestCount, 30130).Line(30131).Text(),
         tk::DialogKind::Information, tk::DialogButtons::Ok},
        {"dll_search_question", Lines(30010, 30013), tk::DialogKind::Confirmation, tk::DialogButtons::YesNo},
        {"colour_depth", Lines(30020, 30024), tk::DialogKind::Warning, tk::DialogButtons::Ok},
        {"file_types", Lines(30050, 30051), tk::DialogKind::Information, tk::DialogButtons::Ok},
        {"backup_rename", Lines(30000, 30001), tk::DialogKind::Warning, tk::DialogButtons::Ok},
        {"unreadable_lists",
         UnreadableListsWarning({LongestPath("FILESEXP_USER.INI"), LongestPath("DIRSEXP_USER.INI"),
                                 LongestPath("DOPPELEXP_USER.INI")}),
         tk::DialogKind::Warning, tk::DialogButtons::Ok},
        {"options_unsaved", LoadLangString(30210), tk::DialogKind::Warning, tk::DialogButtons::Ok},
    };
    // Each case is checked on its own, so one message that does not fit does not hide the others.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An empty string means nothing was reported against the text in a box of this kind and
        // these buttons; the second argument names the case as message_box_ followed by its name.
        EXPECT_EQ(MessageTextTrouble({c.text, "", c.kind, c.buttons}, std::string("message_box_") + c.name), "");
    }
}

} // namespace
