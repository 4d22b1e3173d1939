// The duplicate search as the wizard runs it: the handovers of pages 11 and 18, the run, the summary
// page, the result window TForm6 and the Delete command, on a mapped drive that holds the files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cleaner/klarbo_program.h"
#include "cleaner/main_window.h"
#include "cleaner/result_windows.h"
#include "controls/captioned_controls.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_check_box.h"
#include "controls/zelmar_drives.h"
#include "controls/zelmar_notebook.h"
#include "engines/duplicate_search.h"
#include "foundation/program_scope.h"
#include "foundation/shared_state.h"
#include "foundation/size_text.h"
#include "foundation/strings.h"
#include "foundation/text_helpers.h"
#include "tests/klarbo_support/figure_room.h"
#include "tests/klarbo_support/klarbo_windows_start.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screenshot_pause.h"
#include "tests/support/test_drive.h"
#include "tests/support/trash.h"
#include "tests/support/unicode_names.h"
#include "tests/support/version_resource.h"
#include "toolkit/application.h"
#include "toolkit/combo_box.h"
#include "toolkit/help.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/message_dialog.h"
#include "toolkit/progress_bar.h"
#include "toolkit/timer.h"

namespace
{

constexpr int kSameSize = 0; // criterion: same name and size
constexpr int kNameOnly = 1; // criterion: same name only

std::string S(int number)
{
    return LoadLangString(number);
}

std::string Joined(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\r") + line;
    return text;
}

// Klarbo's windows with a test drive as the only drive to search, its folder WIN as the Windows
// folder, and the message boxes answered from a script (OK when the script has run out).
class Duplicates : public ::testing::Test
{
protected:
    // A drive that failed to map stops the test here. StartKlarboWindows is given the message log
    // and the answer queue, so every box the program raises is recorded and answered from answers.
    void SetUp() override
    {
        ASSERT_TRUE(drive.Ok()) << drive.Failure();
        const char letter = drive.Letter();
        form = StartKlarboWindows(letter, program.Path(), application, messages, answers);
        // The Windows and system folders point into WIN on the test drive, so copies placed there
        // are the ones the rows show in red.
        WindowsDir = drive.Root() + "WIN";
        SystemDir = drive.Root() + "WIN\\SYSTEM";
        CheckOnlyDrive(*form, letter);
        // Defaults for every test: empty files left out, no restriction by file type, same name
        // only. Search sets the criterion again on each call.
        form->ZelmarCheckBox4->Setchecked(true);
        form->ZelmarCheckBox5->Setchecked(false);
        form->ComboBox1->SetItemIndex(kNameOnly);
        tk::Application::Instance().SetPumpInterval(0);
    }

    void TearDown() override
    {
        // Handles from HoldOpen are closed before the windows stop. The form pointer and the three
        // globals that HandOverDuplicateOptions sets are cleared, so nothing of this test's
        // windows carries into the next.
        for (HANDLE held : heldOpen)
            CloseHandle(held);
        StopKlarboWindows(application);
        form = nullptr;
        DupView = nullptr;
        DupStatusLabel = nullptr;
        DupFolderLabel = nullptr;
    }

    // A file of size bytes below the drive root; returns its path as the search records it.
    std::string Put(const std::string& relative, size_t size = 5)
    {
        // The file holds size letters x, so a size of 0 makes an empty file. The path is
        // upper-cased to match DupPaths, which RowOf compares exactly.
        return UpperCase(drive.File(relative, std::string(size, 'x')));
    }

    // Through the wizard: the Duplicates button, >> to page 18, Start.
    void Search(int criterion = kNameOnly)
    {
        // Going back to the menu first lets Search run again after a finished search, as several
        // tests need. A failing ASSERT below leaves only this helper, so Start is then not pressed
        // while the caller goes on.
        form->ReturnToMenu();
        form->ZelmarButton12Click();
        form->ComboBox1->SetItemIndex(criterion);
        form->Button_WeiterClick();
        ASSERT_EQ(form->PageIndex(), kPageDuplicateExclusions);
        form->Button_startClick();
    }

    // Form6 is the shared result window that holds the list.
    tk::ListView& View() const { return *Form6->ListView_Doppel; }

    int RowOf(const std::string& path) const
    {
        // Header rows map to a negative file number and are skipped; each file row leads to its
        // path in DupPaths. A path with no row, such as a file without a partner, gives -1.
        for (size_t row = 0; row < DupRows.size(); ++row)
        {
            const int64_t file = RowFileNumber(DupRows[row]);
            if (file >= 0 && DupPaths[static_cast<size_t>(file)] == path)
                return static_cast<int>(row);
        }
        return -1;
    }

    // A press of the mouse at x on the row, as the user gives it.
    void Press(int row, int x = 4, tk::MouseButton button = tk::MouseButton::Left)
    {
        // Two pixels below the row's top keeps the press inside the row. An x of 4 lands on the
        // picture, and the test over 4 GB shows that a press at 40 changes nothing.
        const RECT r = View().ItemRect(row);
        View().MouseDown(button, x, r.top + 2);
    }

    // Marks the copies of the paths with presses on their pictures, and refreshes the summary page.
    void Mark(std::initializer_list<std::string> paths)
    {
        // Each press toggles, so naming a path that is already marked unmarks it. A path without a
        // row stops the loop before the summary is refreshed.
        for (const std::string& path : paths)
        {
            ASSERT_GE(RowOf(path), 0) << path;
            Press(RowOf(path));
        }
        form->ShowDuplicateSummary();
    }

    // The file stays open without sharing, as a program that uses it would hold it.
    void HoldOpen(const std::string& path)
    {
        // Share mode 0 makes any other open of the file fail until the handle is closed, here in
        // TearDown or by the test itself.
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        heldOpen.push_back(file);
    }

    std::string VisibleButtons() const { return VisibleWizardButtons(*form); }

    // The three numbers of page 13 and whether View and Delete can be pressed.
    std::string Summary() const
    {
        // The copies listed, the copies marked and their megabytes. Seven rows with two headers
        // and nothing marked read "5 0 0.00 view".
        return form->Label97->Caption() + " " + form->Label77->Caption() + " " + form->Label94->Caption() +
               (form->ZelmarButton18->Enabled() ? " view" : "") + (form->ZelmarButton19->Enabled() ? " delete" : "");
    }

    TestDrive drive;
    ScratchFolder program;
    std::unique_ptr<tk::Component> application;
    TForm1* form = nullptr;
    // Every box the program raises, in order.
    std::vector<tk::MessageRequest> messages;
    // Answers are taken from the front, one per box; once the queue is empty, boxes get OK.
    std::deque<int> answers;
    std::vector<HANDLE> heldOpen;
};

TEST_F(Duplicates, SettingsAreHandedOverWithEmptyFilesAndRestrictionInverted)
{
    struct Case
    {
        bool ignoreEmpty;
        bool restrict;
        int criterion;
        bool types[5]; // executables, multimedia, archives, HTML, others
        uint8_t expected[8]; // empty, sizes, all types, executables, multimedia, archives, HTML, others
    };
    // Empty files are handed over as the inverse of the box that leaves them out, and all types as
    // the inverse of the restriction. Sizes follow the criterion, and under restriction each
    // single type follows its box, as the second and third cases show.
    const Case cases[] = {
        {false, false, kSameSize, {false, false, false, false, false}, {1, 1, 1, 0, 0, 0, 0, 0}},
        {true, true, kNameOnly, {true, false, true, false, true}, {0, 0, 0, 1, 0, 1, 0, 1}},
        {false, true, kSameSize, {false, true, false, true, false}, {1, 1, 0, 0, 1, 0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        // Names the case by criterion, restriction and empty box as digits: the second case traces
        // as 111, the third as 10.
        SCOPED_TRACE(c.criterion * 100 + c.restrict * 10 + c.ignoreEmpty);
        form->ZelmarCheckBox4->Setchecked(c.ignoreEmpty);
        form->ZelmarCheckBox5->Setchecked(c.restrict);
        form->ComboBox1->SetItemIndex(c.criterion);
        for (size_t t = 0; t < 5; ++t)
            form->TypeBoxes[t]->Setchecked(c.types[t]);
        form->HandOverDuplicateOptions();
        const uint8_t got[8] = {DupIncludeEmptyFiles, DupCompareSizes, DupAllTypes, DupExecutables,
                                DupMultimedia,        DupArchives,     DupHtml,     DupOtherTypes};
        EXPECT_EQ(std::vector<uint8_t>(got, got + 8), std::vector<uint8_t>(c.expected, c.expected + 8));
    }
    // After the handover the engine writes into the result window's list and into Label87 and
    // Label88 of the main window.
    EXPECT_EQ(DupView, Form6->ListView_Doppel);
    EXPECT_EQ(DupStatusLabel, form->Label87);
    EXPECT_EQ(DupFolderLabel, form->Label88);
}

TEST_F(Duplicates, StartOnPage18SearchesByTheChosenCriterionAndEndsOnTheSummary)
{
    Put("A\\same.txt", 5);
    Put("B\\same.txt", 5);
    Put("C\\same.txt", 7);
    Put("A\\other.bin", 3);
    Put("B\\other.bin", 4);
    Put("A\\single.txt");
    Put("A\\empty.txt", 0);
    Put("B\\empty.txt", 0);

    Search(kNameOnly);
    // By name only, same.txt three times (sizes 5, 5 and 7) and other.bin twice make two groups.
    // single.txt has no partner and the empty files are left out, so two headers and five copies
    // give seven rows.
    EXPECT_EQ(form->PageIndex(), kPageDuplicateResults);
    EXPECT_EQ(VisibleButtons(), "Quit Menu");
    EXPECT_EQ(View().RowCount(), 7);
    EXPECT_EQ(DupGroupCount, 2);
    EXPECT_EQ(Summary(), "5 0 0.00 view");
    EXPECT_EQ(form->Label87->Caption(), S(20401));

    Search(kSameSize);
    // Sizes must match too, so only the two 5-byte same.txt remain: one header and two rows.
    EXPECT_EQ(Summary(), "2 0 0.00 view");
    EXPECT_EQ(View().RowCount(), 3);

    // Empty files count once the box that leaves them out is off.
    form->ZelmarCheckBox4->Setchecked(false);
    Search(kSameSize);
    // The two empty.txt of size 0 now form a pair of their own beside them, four copies in all.
    EXPECT_EQ(Summary(), "4 0 0.00 view");
}

TEST_F(Duplicates, ASearchWithoutDuplicatesDisablesViewAndDelete)
{
    Put("A\\single.txt");
    Search();
    EXPECT_EQ(form->PageIndex(), kPageDuplicateResults);
    // With nothing found, the megabytes show as a plain 0 and neither View nor Delete is enabled.
    EXPECT_EQ(Summary(), "0 0 0");
    EXPECT_EQ(View().RowCount(), 0);
}

TEST_F(Duplicates, StopEndsOnTheMenuWithAnEmptyList)
{
    Put("A\\same.txt");
    Put("B\\same.txt");
    form->CheckBox6->SetChecked(false);
    std::string during;
    // The hook runs at each pump of messages. The empty check lets it act only at the first pump
    // on the running page, where it records the buttons and then presses Stop once.
    tk::Application::Instance().SetPumpHook([&] {
        if (form->PageIndex() == kPageDuplicateRunning && during.empty())
        {
            during = VisibleButtons();
            form->Button_STOPClick();
        }
    });
    Search();
    EXPECT_EQ(during, "Stop");
    EXPECT_EQ(form->PageIndex(), kPageMenu);
    EXPECT_EQ(VisibleButtons(), "Quit");
    // The stop request is back at 0 once the run has ended, and neither rows nor marks are kept.
    EXPECT_EQ(StopRequested, 0);
    EXPECT_EQ(View().RowCount(), 0);
    EXPECT_TRUE(DupMarks.empty());
}

TEST_F(Duplicates, RowsShowTheFileTableAndCopiesInTheWindowsFolderInRed)
{
    const std::string inWindows = Put("WIN\\dup.txt", 12);
    const std::string inSystem = Put("WIN\\SYSTEM\\dup.txt", 12);
    const std::string elsewhere = Put("A\\dup.txt", 12);
    Search();
    // One group of three copies: a header and three rows.
    ASSERT_EQ(View().RowCount(), 4);

    const tk::ListRow header = View().Row(0);
    EXPECT_EQ(header.caption, "DUP.TXT");
    EXPECT_TRUE(header.subItems.empty());
    tk::RowStyle style;
    Form6->ListView_DoppelCustomDrawItem(0, style);
    EXPECT_TRUE(style.heading);
    // Reset so the heading flag left by row 0 cannot carry over to row 1.
    style = {};
    Form6->ListView_DoppelCustomDrawItem(1, style);
    EXPECT_FALSE(style.heading);

    const tk::ListRow file = View().Row(RowOf(elsewhere));
    EXPECT_EQ(file.caption, "DUP.TXT");
    ASSERT_EQ(file.subItems.size(), 3u);
    EXPECT_EQ(file.subItems[0], UpperCase(drive.Root() + "A"));
    // The folder column has no trailing backslash and the size is in bytes; the third column is
    // only checked to be non-empty.
    EXPECT_EQ(file.subItems[1], "12");
    EXPECT_FALSE(file.subItems[2].empty());
    // Picture 0 is an unmarked copy, and picture 2 is an unmarked copy under the Windows folder,
    // its subfolder included.
    EXPECT_EQ(file.imageIndex, 0);
    EXPECT_EQ(View().Row(RowOf(inWindows)).imageIndex, 2);
    EXPECT_EQ(View().Row(RowOf(inSystem)).imageIndex, 2);

    // Every copy can be marked, the red ones too.
    Mark({inWindows, inSystem, elsewhere});
    // Marking adds one to the picture: 1 for a plain copy, 3 for a red one. The 36 marked bytes
    // round to 0.00 megabytes.
    EXPECT_EQ(View().Row(RowOf(inWindows)).imageIndex, 3);
    EXPECT_EQ(View().Row(RowOf(elsewhere)).imageIndex, 1);
    EXPECT_EQ(Summary(), "3 3 0.00 view delete");
}

TEST_F(Duplicates, MarksCountTheMegabytesOfFilesOver4GbInFull)
{
    const std::string big = Put("A\\big.bin", 1);
    // 2^32 + 2^20 bytes is 4097 MB, while its low 32 bits alone hold only 1 MB, so 4097.00 below
    // shows the size is counted with its high part.
    SetFileLength(drive.Root() + "A\\big.bin", (int64_t{1} << 32) + (int64_t{1} << 20));
    const std::string small = Put("B\\big.bin", 1);
    const std::string mega = Put("A\\mega.txt", 1 << 20);
    Put("B\\mega.txt", 10);
    Search();
    // Two groups, big.bin and mega.txt, of two copies each under two headers.
    ASSERT_EQ(View().RowCount(), 6);

    Press(RowOf(big));
    EXPECT_EQ(Form6->Label_DLLs2->Caption(), "1");
    EXPECT_EQ(Form6->Label5->Caption(), "4097.00");
    // The right button toggles too; a press right of the picture or on a header changes nothing.
    Press(RowOf(mega), 4, tk::MouseButton::Right);
    Press(RowOf(small), 40);
    Press(0);
    // Only big.bin and the 1 MB mega.txt are marked: 4097 + 1 = 4098.
    EXPECT_EQ(Form6->Label_DLLs2->Caption(), "2");
    EXPECT_EQ(Form6->Label5->Caption(), "4098.00");
    // DupMarks has one entry per row, headers included.
    EXPECT_EQ(DupMarks[static_cast<size_t>(RowOf(small))], 0);

    // A second press unmarks: 4098 - 4097 leaves 1.00.
    Press(RowOf(big));
    EXPECT_EQ(Form6->Label5->Caption(), "1.00");
    Press(RowOf(big));
    // With the running total zeroed and the copy marked again, the recount still gives 4098.00, so
    // UpdateCounters works from the marks and not from MarkedBytes. Label_DLLs holds the four
    // copies.
    Form6->MarkedBytes = 0;
    Form6->UpdateCounters();
    EXPECT_EQ(Form6->Label_DLLs->Caption(), "4");
    EXPECT_EQ(Form6->Label_DLLs2->Caption(), "2");
    EXPECT_EQ(Form6->Label5->Caption(), "4098.00");
    form->ShowDuplicateSummary();
    EXPECT_EQ(Summary(), "4 2 4098.00 view delete");

    // Clears every mark; all six entries, headers included, drop to 0.
    Form6->ZelmarButton4Click();
    EXPECT_EQ(DupMarks, std::vector<uint8_t>(6, 0));
    EXPECT_EQ(Form6->Label_DLLs2->Caption(), "0");
    EXPECT_EQ(Form6->Label5->Caption(), "0.00");

    // The menu empties the list with its rows and marks; counting then shows three zeros.
    form->ReturnToMenu();
    EXPECT_EQ(View().RowCount(), 0);
    EXPECT_TRUE(DupRows.empty());
    EXPECT_TRUE(DupMarks.empty());
    Form6->UpdateCounters();
    // With no rows the megabytes drop to "0" without decimals, as after an empty search.
    EXPECT_EQ(Form6->Label_DLLs->Caption() + Form6->Label_DLLs2->Caption() + Form6->Label5->Caption(), "000");
}

// While a search has published nothing the window shows empty rows and ignores presses; its Help opens
// the duplicate topic.
TEST_F(Duplicates, AStoppedSearchLeavesTheWindowInertAndHelpOpensItsTopic)
{
    const std::string copy = Put("A\\same.txt");
    Put("B\\same.txt");
    Search();
    ASSERT_EQ(View().RowCount(), 3);
    // Set by hand, the flag makes the window act as it does while a search runs: a row reads back
    // empty and a press leaves its mark at 0. Once the flag is cleared, the same row shows its
    // name again without any other call.
    DupSearchRunning = 1;
    EXPECT_EQ(View().Row(1).caption, "");
    Press(1);
    EXPECT_EQ(DupMarks[1], 0);
    DupSearchRunning = 0;
    EXPECT_EQ(View().Row(1).caption, "SAME.TXT");

    std::vector<unsigned long> contexts;
    // The hook answers in place of the help system and records the context asked for. It is
    // removed right after, so no other test sees it.
    tk::SetHelpHook([&](const tk::HelpRequest& request) {
        contexts.push_back(request.context);
        return true;
    });
    Form6->ZelmarButton2Click();
    tk::SetHelpHook(nullptr);
    EXPECT_EQ(contexts, std::vector<unsigned long>{16});
    // Opening help leaves the copies alone.
    EXPECT_TRUE(FileExists(copy));
}

TEST_F(Duplicates, TheSelectionPassesHeadersInItsDirectionOfTravel)
{
    Put("A\\one.txt");
    Put("B\\one.txt");
    Put("A\\two.txt");
    Put("B\\two.txt");
    Search();
    ASSERT_EQ(View().RowCount(), 6); // header 0, files 1 and 2, header 3, files 4 and 5

    // With nothing selected before, header 0 gives way to the next row, copy 1.
    View().SetSelected(0);
    EXPECT_EQ(View().Selected(), 1);
    View().SetSelected(2);
    // Coming down from 2, header 3 passes the selection on to 4, and the focus goes with it.
    View().SetSelected(3);
    EXPECT_EQ(View().Selected(), 4);
    EXPECT_EQ(View().Focused(), 4);
    // Going up from 4, the same header hands the selection back to 2, which the window keeps as
    // its last selected row.
    View().SetSelected(3);
    EXPECT_EQ(View().Selected(), 2);
    EXPECT_EQ(Form6->LastSelectedRow, 2);
}

// View shows the window laid out for the screen with the first file selected; marks made there reach
// the summary page when it closes. With KLARBO_SHOWCASE_SECONDS set it stays up for a screenshot.
TEST_F(Duplicates, ViewShowsTheWindowAndTheSummaryFollowsItsMarks)
{
    Put("A\\Report.doc", 2048);
    Put("B\\Report.doc", 2048);
    Put("WIN\\Report.doc", 4096);
    Put("A\\setup.exe", 300000);
    Put("WIN\\SYSTEM\\setup.exe", 310000);
    Put("A\\photos\\holiday.jpg", 1 << 20);
    Put("B\\backup\\holiday.jpg", 1 << 20);
    // Three groups: Report.doc three times by name alone although one copy has 4096 bytes, and
    // setup.exe and holiday.jpg twice each, seven copies in all.
    Search();
    ASSERT_TRUE(form->ZelmarButton18->Enabled());

    const int width = GetSystemMetrics(SM_CXSCREEN);
    // The layout checked below is measured from the screen height less 32 pixels.
    const int height = GetSystemMetrics(SM_CYSCREEN) - 32;
    bool shown = false;
    // ZelmarButton18Click does not return while the window is open, so the checks and the closing
    // press run from this timer. It is switched off first so it cannot fire again during them.
    tk::Timer close(nullptr);
    close.SetInterval(100);
    close.OnTimer = [&] {
        close.SetEnabled(false);
        shown = Form6->Visible();
        EXPECT_EQ(View().Selected(), 1);
        EXPECT_EQ(View().Left(), 8);
        EXPECT_EQ(View().Width(), width - 16);
        EXPECT_EQ(View().Height(), height - 100);
        // Column 1 takes 52 percent of the list width, cut down by integer division: on a
        // 1920-pixel screen, 1904 * 52 / 100 = 990.
        EXPECT_EQ(View().ColumnWidth(1), (width - 16) * 52 / 100);
        EXPECT_EQ(Form6->ZelmarButton1->Left(), width - 60);
        EXPECT_EQ(Form6->ZelmarButton4->Left(), width - 60 - 102);
        // Marks one 1 MB jpg and the 4096-byte copy under WIN, then selects a later row for the
        // picture.
        Press(RowOf(UpperCase(drive.Root() + "B\\backup\\holiday.jpg")));
        Press(RowOf(UpperCase(drive.Root() + "WIN\\Report.doc")));
        View().SetSelected(4);
        HoldForScreenshot();
        Form6->ZelmarButton1Click();
    };
    close.SetEnabled(true);
    form->ZelmarButton18Click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Form6->Visible());
    EXPECT_EQ(form->PageIndex(), kPageDuplicateResults);
    // 1048576 + 4096 = 1052672 bytes, shown as 1.00 MB beside two marks out of seven copies.
    EXPECT_EQ(Summary(), "7 2 1.00 view delete");

    // The summary page as it now stands, held up for a screenshot too.
    form->Show();
    HoldForScreenshot();
}

// The counts and the megabytes of the window and of page 13 show whole up to seven digits and in every
// form of the megabyte text, a marked copy of 5 GB among them. With KLARBO_SHOTS set, the window with
// that copy marked and page 13 with seven-digit counts go there as pictures.
TEST_F(Duplicates, FiguresShowWholeUpToTheirWidest)
{
    const std::string huge = Put("A\\disk.img", 1);
    // 5 * 2^30 bytes. The expectation goes through FormatMegabytes, so it follows that function's
    // format.
    SetFileLength(drive.Root() + "A\\disk.img", int64_t{5} << 30);
    Put("B\\disk.img", 1);
    Search();
    ASSERT_GE(RowOf(huge), 0);
    Press(RowOf(huge));
    ASSERT_EQ(Form6->Label5->Caption(), FormatMegabytes(int64_t{5} << 30));

    // Each count and megabyte label of both windows, with the kind of figure it must show whole.
    const FigureLabel cases[] = {
        {Form6->Label_DLLs, Figure::Count}, {Form6->Label_DLLs2, Figure::Count}, {Form6->Label5, Figure::Megabytes},
        {form->Label97, Figure::Count},     {form->Label77, Figure::Count},      {form->Label94, Figure::Megabytes},
    };
    // As laid out at first, and as laid out for the screen.
    ExpectFiguresWhole(cases, *Form6);
    // Sets the figures back from the marks after the width checks, so the window opens showing the
    // marked 5 GB copy.
    Form6->UpdateCounters();
    bool shown = false;
    // Runs when the window is shown: it checks, takes the picture and recounts there, then closes
    // the window so the click below returns.
    Form6->OnShow = [&](tk::Component&) {
        shown = true;
        EXPECT_EQ(FigureTrouble(*Form6->Label5), "");
        ShootScreen("duplicates_5gb_marked");
        ExpectFiguresWhole(cases, *Form6);
        Form6->UpdateCounters();
        Form6->ZelmarButton1Click();
    };
    form->ZelmarButton18Click();
    // Cleared so that a later showing of the window does not run these checks.
    Form6->OnShow = nullptr;
    EXPECT_TRUE(shown);
    // Two copies of one name, one of them marked.
    EXPECT_EQ(Summary(), "2 1 " + FormatMegabytes(int64_t{5} << 30) + " view delete");
    EXPECT_EQ(FigureTrouble(*form->Label94), "");

    ExpectFiguresWhole(cases, *form);
    // Seven-digit counts and the megabyte text of the largest 64-bit size are written into page 13
    // for its widest layout.
    form->Label97->SetCaption("1234567");
    form->Label77->SetCaption("9999999");
    form->Label94->SetCaption(FormatMegabytes(std::numeric_limits<int64_t>::max()));
    // The picture of the page is taken only when the variable is set.
    if (std::getenv("KLARBO_SHOTS"))
    {
        form->Show();
        ShootScreen("page13_seven_digits");
        form->Hide();
    }
}

TEST_F(Duplicates, DeleteMovesTheMarkedCopiesToTheRecycleBinAndReturnsToTheMenu)
{
    const std::string a = Put("A\\keep.txt");
    const std::string b = Put("B\\keep.txt");
    const std::string c = Put("A\\go.txt");
    const std::string d = Put("B\\go.txt");
    Search();
    // Marks the B copy of each pair.
    Mark({b, d});

    // No, or a closed box: nothing changes.
    for (int refusal : {static_cast<int>(tk::mrNo), static_cast<int>(tk::mrNone)})
    {
        // The single answer goes to the confirmation; mrNone stands for the box closed without a
        // button.
        answers = {refusal};
        form->ZelmarButton19Click();
        EXPECT_EQ(form->PageIndex(), kPageDuplicateResults);
        EXPECT_TRUE(FileExists(b));
        EXPECT_EQ(Summary(), "4 2 0.00 view delete");
    }

    messages.clear();
    answers = {tk::mrYes};
    // Starts true and turns false for good at the first pump on the deleting page that finds Quit
    // hidden. The EXPECT_FALSE below therefore proves the page was reached with Quit hidden.
    bool quitShown = true;
    tk::Application::Instance().SetPumpHook([&] {
        if (form->PageIndex() == kPageDeleting)
            quitShown = quitShown && form->Button_Beenden->Visible();
    });
    form->ZelmarButton19Click();
    // The confirmation and the closing count; nothing else is asked for plain files.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, S(30160));
    EXPECT_EQ(messages[0].buttons, tk::DialogButtons::YesNo);
    EXPECT_EQ(messages[1].text, "2 " + S(30170));
    EXPECT_EQ(messages[1].kind, tk::DialogKind::Information);
    EXPECT_FALSE(quitShown);
    // One step per marked copy, both done.
    EXPECT_EQ(form->ProgressBar_Delete->Max(), 2);
    EXPECT_EQ(form->ProgressBar_Delete->Position(), 2);
    EXPECT_TRUE(TrashHolds(b));
    EXPECT_TRUE(TrashHolds(d));
    EXPECT_TRUE(FileExists(a));
    EXPECT_TRUE(FileExists(c));
    EXPECT_EQ(form->PageIndex(), kPageMenu);
    EXPECT_EQ(VisibleButtons(), "Quit");
    EXPECT_EQ(View().RowCount(), 0);
    EXPECT_TRUE(DupMarks.empty());
}

// Four marked copies in row order: write-protected, plain, in use, write-protected.
TEST_F(Duplicates, WriteProtectedCopiesAreAskedAboutAndACopyInUseStays)
{
    struct Case
    {
        const char* name;
        bool confirm;
        std::deque<int> answers; // to the write-protected questions
        int questions;
        bool firstMoved;
        bool plainMoved;
        bool lastMoved;
        std::string closing;
    };
    // A question is asked for each write-protected copy unless All answers it for the rest. The
    // in-use copy stays in every case and counts with the refused ones in the second closing line.
    // A closed box or Cancel at a question ends the run like a stop: the closing then starts with
    // S(30120) and gives only the moved count.
    const Case cases[] = {
        {"yes, yes", true, {tk::mrYes, tk::mrYes}, 2, true, true, true,
         Joined({"3 " + S(30170), "1 " + S(30130), S(30131)})},
        {"no, no", true, {tk::mrNo, tk::mrNo}, 2, false, true, false,
         Joined({"1 " + S(30170), "3 " + S(30130), S(30131)})},
        {"all", true, {tk::mrAll}, 1, true, true, true, Joined({"3 " + S(30170), "1 " + S(30130), S(30131)})},
        {"no, then closed", true, {tk::mrNo, tk::mrNone}, 2, false, true, false,
         Joined({S(30120), "1 " + S(30170)})},
        {"cancel", true, {tk::mrCancel}, 1, false, false, false, Joined({S(30120), "0 " + S(30170)})},
        {"no question", false, {}, 0, true, true, true, Joined({"3 " + S(30170), "1 " + S(30130), S(30131)})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> marked;
        // Each round writes both copies again, since the previous round moved some of them away.
        for (const char* name : {"a1.txt", "a2.txt", "a3.txt", "a4.txt"})
        {
            Put(std::string("A\\") + name);
            marked.push_back(Put(std::string("B\\") + name));
        }
        for (size_t i : {size_t{0}, size_t{3}})
            SetFileAttributesA(marked[i].c_str(), FILE_ATTRIBUTE_READONLY);
        Search();
        Mark({marked[0], marked[1], marked[2], marked[3]});
        // The file is held only after the search and the marks, so the copy is listed and marked
        // but cannot be moved.
        HoldOpen(marked[2]);
        // ZelmarCheckBox1 decides whether write-protected copies are asked about; with it off they
        // go without a question.
        form->ZelmarCheckBox1->Setchecked(c.confirm);
        messages.clear();
        answers = {tk::mrYes};
        // The first answer confirms the deletion; the case's answers follow for the
        // write-protected questions.
        answers.insert(answers.end(), c.answers.begin(), c.answers.end());

        form->ZelmarButton19Click();

        // The confirmation, one box per question, and the closing text.
        ASSERT_EQ(messages.size(), static_cast<size_t>(c.questions + 2));
        if (c.questions > 0)
        {
            // The first question names the first write-protected copy by its full path.
            EXPECT_EQ(messages[1].text, Joined({S(30110) + " " + marked[0] + " " + S(30111), S(30112)}));
            EXPECT_EQ(messages[1].buttons, tk::DialogButtons::YesNoCancelAll);
        }
        EXPECT_EQ(messages.back().text, c.closing);
        EXPECT_EQ(!FileExists(marked[0]), c.firstMoved);
        EXPECT_EQ(!FileExists(marked[1]), c.plainMoved);
        EXPECT_TRUE(FileExists(marked[2]));
        EXPECT_EQ(!FileExists(marked[3]), c.lastMoved);
        EXPECT_EQ(form->PageIndex(), kPageMenu);

        // Released and made writable again, so the next round can write these copies anew.
        for (HANDLE held : heldOpen)
            CloseHandle(held);
        heldOpen.clear();
        for (const std::string& path : marked)
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(Duplicates, AVanishedCopyCountsNeitherAsMovedNorAsRefused)
{
    Put("A\\gone.txt");
    const std::string gone = Put("B\\gone.txt");
    Put("A\\here.txt");
    const std::string here = Put("B\\here.txt");
    Search();
    Mark({gone, here});
    // Removed after marking, so the Delete meets a marked copy that no longer exists.
    ASSERT_TRUE(DeleteFileA(gone.c_str()));
    answers = {tk::mrYes};
    form->ZelmarButton19Click();
    ASSERT_EQ(messages.size(), 2u);
    // Only the copy still present is moved, and no line of refused copies follows for the vanished
    // one.
    EXPECT_EQ(messages[1].text, "1 " + S(30170));
    EXPECT_TRUE(TrashHolds(here));

    // With no rows at all the command returns to the menu without a word.
    messages.clear();
    answers = {tk::mrYes};
    form->ZelmarButton19Click();
    // The deletion before returned to the menu, which empties the list; one box is raised and no
    // count follows.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(form->PageIndex(), kPageMenu);
}

TEST_F(Duplicates, StopDuringTheDeletionEndsItLikeCancel)
{
    Put("A\\one.txt");
    const std::string first = Put("B\\one.txt");
    Put("A\\two.txt");
    const std::string second = Put("B\\two.txt");
    Search();
    Mark({first, second});
    form->CheckBox6->SetChecked(false);
    // Stop is pressed at the pump where the deleting page shows the first copy's path. That copy
    // still reaches the recycle bin, and the second is not touched.
    tk::Application::Instance().SetPumpHook([&] {
        if (form->PageIndex() == kPageDeleting && form->Label_Delete->Caption() == first)
            form->Button_STOPClick();
    });
    answers = {tk::mrYes};
    form->ZelmarButton19Click();
    // The run ends as Cancel does: the stop line, then the moved count.
    EXPECT_EQ(messages.back().text, Joined({S(30120), "1 " + S(30170)}));
    EXPECT_TRUE(TrashHolds(first));
    EXPECT_TRUE(FileExists(second));
    EXPECT_EQ(StopRequested, 0);
    EXPECT_EQ(form->PageIndex(), kPageMenu);
}

// Names on code page 932, where the second byte of a character may be a letter or a backslash.
using DuplicatesCodePage932 = OnCodePage932<Duplicates>;

TEST_F(DuplicatesCodePage932, CopiesAreListedUnderTheirOwnNamesAndOnlyTheMarkedOnesGo)
{
    const std::string test = Narrow(L"テスト.DAT");   // second bytes "e", "X", "g"
    const std::string lookAlike = Narrow(L"ウスエ.DAT"); // テスト.DAT upper-cased byte by byte
    const std::string table = Narrow(L"表示.DAT");     // 表: 0x95 and a backslash
    const std::string soft = Narrow(L"ソフト.DAT");    // ソ: 0x83 and a backslash; フ: 0x83 "t"
    // DUPA and DUPB have the same length, so the substrings below cut at the same place for either
    // copy.
    const std::string testA = Put("DUPA\\" + test, 100);
    const std::string testB = Put("DUPB\\" + test, 100);
    const std::string neighbour = Put("DUPB\\" + lookAlike, 333);
    const std::string tableA = Put("DUPA\\" + table, 7);
    const std::string tableB = Put("DUPB\\" + table, 7);
    const std::string softA = Put("DUPA\\" + soft, 9);
    const std::string softB = Put("DUPB\\" + soft, 9);
    Search();
    // Three names with two copies each: three headers and six rows.
    ASSERT_EQ(DupGroupCount, 3);
    ASSERT_EQ(View().RowCount(), 9);

    for (const std::string& path : {testA, testB, tableA, tableB, softA, softB})
    {
        SCOPED_TRACE(path);
        ASSERT_GE(RowOf(path), 0);
        const tk::ListRow row = View().Row(RowOf(path));
        EXPECT_EQ(row.caption, path.substr(drive.Root().size() + 5));
        ASSERT_FALSE(row.subItems.empty());
        EXPECT_EQ(row.subItems[0], path.substr(0, drive.Root().size() + 4));
    }
    // The look-alike name must not join the first name's group; with no partner, it has no row.
    EXPECT_EQ(RowOf(neighbour), -1);

    // Only the B copies of two names are marked; the third pair and the look-alike are left.
    Mark({testB, tableB});
    answers = {tk::mrYes};
    messages.clear();
    form->ZelmarButton19Click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "2 " + S(30170));
    EXPECT_TRUE(TrashHolds(testB));
    EXPECT_TRUE(TrashHolds(tableB));
    EXPECT_FALSE(FileExists(testB));
    EXPECT_FALSE(FileExists(tableB));
    // The look-alike stays on the drive and out of the recycle bin.
    EXPECT_FALSE(TrashHolds(neighbour));
    for (const std::string& kept : {neighbour, testA, tableA, softA, softB})
        EXPECT_TRUE(FileExists(kept)) << kept;
}

} // namespace
