// The DLL search from the wizard's Start, the summary page and the two result windows.
#include <algorithm>
#include <cstring>

#include "controls/captioned_controls.h"
#include "foundation/size_text.h"
#include "tests/klarbo_dll/dll_fixture.h"
#include "tests/klarbo_support/figure_room.h"
#include "tests/support/screenshot_pause.h"
#include "tests/support/version_resource.h"
#include "toolkit/help.h"

namespace
{

// Runs the real search over versioned files that it writes below the mapped drive, then reads back
// what the windows and the summary page show.
class DllRun : public DllWizard
{
protected:
    // A copy below the drive; an empty version: a file without version information.
    void Dll(const std::string& relative, const std::string& version, int64_t size)
    {
        // The folder is the part before the last backslash. The version must parse as four
        // numbers; an empty or unparsable version gives a plain file stretched to the size.
        const size_t slash = relative.rfind('\\');
        scratch.Folder(relative.substr(0, slash));
        const std::string path = scratch.Path() + "\\" + relative;
        unsigned p[4] = {};
        if (version.empty() || std::sscanf(version.c_str(), "%u.%u.%u.%u", &p[0], &p[1], &p[2], &p[3]) != 4)
        {
            scratch.File(relative, "not a library");
            ASSERT_NO_FATAL_FAILURE(SetFileLength(path, size));
            return;
        }
        // Each version part is cast to uint16_t, so a part above 65535 would wrap.
        ASSERT_NO_FATAL_FAILURE(WriteVersionedDll(path,
                                                  FileVersion(static_cast<uint16_t>(p[0]), static_cast<uint16_t>(p[1]),
                                                              static_cast<uint16_t>(p[2]), static_cast<uint16_t>(p[3])),
                                                  size));
    }

    // Three names: A with an identical and an older copy, B with a newer copy, C with a copy that has no
    // version; size and version, and version alone, mark.
    void SeedAndSearch(int answer = tk::mrNone)
    {
        // SINGLE.DLL has a single copy and must form no group. The lower-case "a.dll" in OLD is
        // expected to join the A.DLL group.
        ASSERT_NO_FATAL_FAILURE(Dll("WIN\\SYSTEM\\A.DLL", "1.0.0.0", 20000));
        ASSERT_NO_FATAL_FAILURE(Dll("APP\\A.DLL", "1.0.0.0", 20000));
        ASSERT_NO_FATAL_FAILURE(Dll("OLD\\a.dll", "0.9.0.0", 18000));
        ASSERT_NO_FATAL_FAILURE(Dll("WIN\\SYSTEM\\B.DLL", "1.0.0.0", 20000));
        ASSERT_NO_FATAL_FAILURE(Dll("NEW\\B.DLL", "2.0.0.0", 30000));
        ASSERT_NO_FATAL_FAILURE(Dll("WIN\\C.DLL", "1.0.0.0", 20000));
        ASSERT_NO_FATAL_FAILURE(Dll("APP\\C.DLL", "", 5000));
        ASSERT_NO_FATAL_FAILURE(Dll("APP\\SINGLE.DLL", "1.0.0.0", 100));
        // ZelmarButton9 opens the settings page from which Start runs. The check boxes are set
        // there, before Start.
        form->ZelmarButton9Click();
        form->CheckBox2->SetChecked(false);
        form->CheckBox3->SetChecked(true);
        form->CheckBox4->SetChecked(true);
        // The one scripted answer is for the question Start asks about drive C:; mrNone stands for
        // the box being closed.
        answers = {answer};
        form->Button_startClick();
    }

    // Each group as its header, then per copy "FOLDER|version|size|picture|verdict|advice|description|
    // company" as the window shows it when the row is selected, sorted within the group.
    std::vector<std::string> Describe(DllResultWindow& window)
    {
        tk::ListView& view = window.View();
        std::vector<std::string> out;
        std::vector<std::string> members;
        // Copies are sorted within their group, so the test does not depend on their order in the
        // window; the headers keep their places.
        const auto flush = [&] {
            std::sort(members.begin(), members.end());
            out.insert(out.end(), members.begin(), members.end());
            members.clear();
        };
        for (int i = 0; i < view.RowCount(); ++i)
        {
            const tk::ListRow row = view.Row(i);
            tk::RowStyle style;
            // A header is found by the heading flag the window's row style sets, not by its
            // caption.
            view.OnRowStyle(view, i, style);
            if (style.heading)
            {
                flush();
                EXPECT_TRUE(row.subItems.empty());
                EXPECT_EQ(row.imageIndex, -1);
                out.push_back(row.caption);
                continue;
            }
            // Selecting the row is what fills the four labels read below.
            view.SetSelected(i);
            EXPECT_EQ(view.Selected(), i);
            // The folder is the first column with the drive root removed, so the expected rows are
            // independent of the drive letter.
            const std::string folder = row.subItems.at(0).substr(drive.Root().size());
            members.push_back(folder + "|" + row.subItems.at(1) + "|" + row.subItems.at(2) + "|" +
                              std::to_string(row.imageIndex) + "|" + window.Label2->Caption() + "|" +
                              window.Label9->Caption() + "|" + window.Label4->Caption() + "|" +
                              window.Label8->Caption());
        }
        // The last group has no header after it, so it is flushed here.
        flush();
        return out;
    }

    // Matches both the caption and the folder column, since the same name appears in several
    // folders; gives -1 when no row matches.
    int RowOf(DllResultWindow& window, const std::string& folder, const std::string& name)
    {
        tk::ListView& view = window.View();
        for (int i = 0; i < view.RowCount(); ++i)
        {
            const tk::ListRow row = view.Row(i);
            if (row.caption == name && !row.subItems.empty() && row.subItems[0] == drive.Root() + folder)
                return i;
        }
        return -1;
    }

    // Presses 3 pixels below the row's top at the given x. The default x of 5 lies in the icon
    // column, where marks toggle.
    void Press(DllResultWindow& window, int row, int x = 5, tk::MouseButton button = tk::MouseButton::Left)
    {
        const RECT r = window.View().ItemRect(row);
        window.View().MouseDown(button, x, r.top + 3);
    }
};

TEST_F(DllRun, SearchFromStartFillsBothWindowsAndTheSummary)
{
    ASSERT_NO_FATAL_FAILURE(SeedAndSearch());
    // Drive C: is not among the drives to search: the question, answered by closing it, searches without C:.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Lines({S(30010), S(30011), S(30012), S(30013)}));
    EXPECT_EQ(messages[0].buttons, tk::DialogButtons::YesNo);
    // Index 2 of SearchDrives stays 0, since the closed question means no.
    EXPECT_EQ(SearchDrives[2], 0);

    EXPECT_EQ(form->PageIndex(), kPageDllResults);
    EXPECT_EQ(VisibleButtons(), "Quit Menu");
    EXPECT_EQ(DllVersionReader, form->VersionInfoResource1);
    EXPECT_EQ(UselessDllView, Form3->ListView_DLLs);
    EXPECT_EQ(ObsoleteDllView, Form4->ListView_DLLs_newer);

    const std::string library = "Test library";
    const std::string company = "Klarbo Test";
    const std::string none = S(20013);
    // C.DLL in APP has no version, so it shows S(20100) and S(20013) for the description and
    // company. SINGLE.DLL does not appear at all.
    const std::vector<std::string> useless = {
        "A.DLL",
        "APP|01.0.0.0|20000|1|" + S(20001) + "|" + S(20002) + "|" + library + "|" + company,
        "OLD|0.0009.0.0|18000|1|" + S(20007) + "|" + S(20008) + "|" + library + "|" + company,
        "WIN\\SYSTEM|01.0.0.0|20000|2|" + S(20011) + "|" + S(20012) + "|" + library + "|" + company,
        "B.DLL",
        "NEW|02.0.0.0|30000|2|" + S(20009) + "|" + S(20010) + "|" + library + "|" + company,
        "WIN\\SYSTEM|01.0.0.0|20000|2|" + S(20011) + "|" + S(20012) + "|" + library + "|" + company,
        "C.DLL",
        "APP|" + S(20100) + "|5000|2|" + S(20009) + "|" + S(20010) + "|" + none + "|" + none,
        "WIN|01.0.0.0|20000|2|" + S(20011) + "|" + S(20012) + "|" + library + "|" + company,
    };
    EXPECT_EQ(Describe(*Form3), useless);
    // Only B has a newer copy. The newest copy shows image 1, and the reference copy shows no
    // image.
    const std::vector<std::string> obsolete = {
        "B.DLL",
        "NEW|02.0.0.0|30000|1|" + S(20009) + "|" + S(20014) + "|" + library + "|" + company,
        "WIN\\SYSTEM|01.0.0.0|20000|-1|" + S(20015) + "|" + S(20016) + "|" + library + "|" + company,
    };
    EXPECT_EQ(Describe(*Form4), obsolete);

    // Seven copies are listed and two are marked: A in APP and a in OLD, with 20000 + 18000 =
    // 38000 bytes. The obsolete window has one copy, marked, of 30000 bytes.
    EXPECT_EQ(Form3->Label_DLLs->Caption(), "7");
    EXPECT_EQ(Form3->Label_DLLs2->Caption(), "2");
    EXPECT_EQ(Form3->Label5->Caption(), FormatMegabytes(38000));
    EXPECT_EQ(Form4->Label_DLLs->Caption(), "1");
    EXPECT_EQ(Form4->Label_DLLs2->Caption(), "1");
    EXPECT_EQ(Form4->Label5->Caption(), FormatMegabytes(30000));
    // The summary page repeats the marked count and megabytes of the useless list and the count of
    // the obsolete list.
    EXPECT_EQ(form->Label_DLLs3->Caption(), "2");
    EXPECT_EQ(form->Label_DLLs_Bytes->Caption(), FormatMegabytes(38000));
    EXPECT_EQ(form->Label_DLLS_nicht_aktuell->Caption(), "1");
    for (TZelmarButton* button : {form->ZelmarButton10, form->ZelmarButton13, form->ZelmarButton14, form->ZelmarButton15})
        EXPECT_TRUE(button->Enabled()) << button->Name;
}

TEST_F(DllRun, QuestionAboutDriveC)
{
    // No: nothing is searched and page 7 stays, with Start and Menu; Quit stays hidden as Start left it.
    form->ZelmarButton9Click();
    answers = {tk::mrNo};
    // The flag is cleared here so the check below shows that No starts no search.
    DllSearchRunning = 0;
    form->Button_startClick();
    EXPECT_EQ(form->PageIndex(), kPageDllSettings);
    EXPECT_EQ(VisibleButtons(), "Menu Start");
    EXPECT_EQ(DllSearchRunning, 0);
    ASSERT_EQ(messages.size(), 1u);

    // Yes: C: is searched in this run only; a stop at the first pump returns to the menu.
    uint8_t driveCSearched = 0;
    // The hook records SearchDrives[2] at the first pump of the running search, then asks for a
    // stop, so only the start of the run is seen.
    tk::Application::Instance().SetPumpHook([&] {
        if (DllSearchRunning == 1 && !StopRequested)
        {
            driveCSearched = SearchDrives[2];
            StopRequested = 1;
        }
    });
    answers = {tk::mrYes};
    form->Button_startClick();
    tk::Application::Instance().SetPumpHook(nullptr);
    EXPECT_EQ(driveCSearched, 1);
    // The search clears the stop flag when it ends.
    EXPECT_EQ(StopRequested, 0);
    EXPECT_EQ(form->PageIndex(), kPageMenu);
    EXPECT_EQ(VisibleButtons(), "Quit");
    EXPECT_EQ(SearchDrives[2], 0); // the menu rebuilt the drives from the list
}

TEST_F(DllRun, NothingFoundDisablesEverySummaryButton)
{
    // One copy alone forms no group, so both windows stay empty.
    ASSERT_NO_FATAL_FAILURE(Dll("APP\\ONLY.DLL", "1.0.0.0", 100));
    form->ZelmarButton9Click();
    answers = {tk::mrNone};
    form->Button_startClick();
    EXPECT_EQ(form->PageIndex(), kPageDllResults);
    for (DllResultWindow* window : {static_cast<DllResultWindow*>(Form3), static_cast<DllResultWindow*>(Form4)})
    {
        EXPECT_EQ(window->Label_DLLs->Caption(), "0");
        EXPECT_EQ(window->Label_DLLs2->Caption(), "0");
        EXPECT_EQ(window->Label5->Caption(), "0");
    }
    for (TZelmarButton* button : {form->ZelmarButton10, form->ZelmarButton13, form->ZelmarButton14, form->ZelmarButton15})
        EXPECT_FALSE(button->Enabled()) << button->Name;
}

TEST_F(DllRun, SelectionSkipsHeadersInTheDirectionOfTravel)
{
    ASSERT_NO_FATAL_FAILURE(SeedAndSearch());
    tk::ListView& view = Form3->View();
    // Rows: 0 A.DLL, 1-3 its copies, 4 B.DLL, 5-6, 7 C.DLL, 8-9.
    ASSERT_EQ(view.RowCount(), 10);
    view.SetSelected(0);
    // Selecting header 0 moves the selection to row 1, the first copy.
    EXPECT_EQ(view.Selected(), 1);
    EXPECT_EQ(view.Focused(), 1);
    struct Step
    {
        WPARAM key;
        int selected;
    };
    // Down from 3 skips header 4 and lands on 5, and up from 5 lands back on 3; End goes to 9 and
    // Home to 1, past header 0.
    const Step steps[] = {{VK_DOWN, 2}, {VK_DOWN, 3}, {VK_DOWN, 5}, {VK_DOWN, 6}, {VK_DOWN, 8}, {VK_UP, 6},
                          {VK_UP, 5},   {VK_UP, 3},   {VK_END, 9},  {VK_HOME, 1}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.selected);
        view.KeyDown(step.key);
        EXPECT_EQ(view.Selected(), step.selected);
        EXPECT_EQ(view.Focused(), step.selected);
        EXPECT_EQ(Form3->LastSelectedRow, step.selected);
    }
    // A click on a header lands on the row below when the selection came from above, and the other way.
    view.SetSelected(3);
    view.SetSelected(7);
    EXPECT_EQ(view.Selected(), 8);
    view.SetSelected(4);
    EXPECT_EQ(view.Selected(), 3);
}

TEST_F(DllRun, MarksToggleAtTheIconColumnOnly)
{
    ASSERT_NO_FATAL_FAILURE(SeedAndSearch());
    const int system = RowOf(*Form3, "WIN\\SYSTEM", "A.DLL");
    const int older = RowOf(*Form3, "OLD", "A.DLL");
    ASSERT_GE(system, 0);
    ASSERT_GE(older, 0);

    // At x 20 nothing toggles, and a header press does nothing, so the marked count stays at 2.
    Press(*Form3, older, 20); // right of the icon column
    Press(*Form3, 0);         // a header
    EXPECT_EQ(Form3->Label_DLLs2->Caption(), "2");
    EXPECT_EQ(UselessDllMarks[static_cast<size_t>(older)], 1);

    // The right button at x 16 still toggles, so the icon column reaches at least to 16, and
    // either button counts. The unmarked row shows image 0, and 20000 bytes remain marked.
    Press(*Form3, older, 16, tk::MouseButton::Right);
    EXPECT_EQ(UselessDllMarks[static_cast<size_t>(older)], 0);
    EXPECT_EQ(Form3->View().Row(older).imageIndex, 0);
    EXPECT_EQ(Form3->Label_DLLs2->Caption(), "1");
    EXPECT_EQ(Form3->Label5->Caption(), FormatMegabytes(20000));
    // A copy in the system folder can be marked: red with a check mark.
    Press(*Form3, system);
    // The system copy's 20000 bytes join the APP copy's, giving 40000.
    EXPECT_EQ(UselessDllMarks[static_cast<size_t>(system)], 1);
    EXPECT_EQ(Form3->View().Row(system).imageIndex, 3);
    EXPECT_EQ(Form3->Label_DLLs2->Caption(), "2");
    EXPECT_EQ(Form3->Label5->Caption(), FormatMegabytes(40000));

    // The reference copy of TForm4 cannot be marked; the newest copy toggles.
    const int reference = RowOf(*Form4, "WIN\\SYSTEM", "B.DLL");
    const int newest = RowOf(*Form4, "NEW", "B.DLL");
    // The reference press leaves its mark at 0, while the newest copy goes from marked to
    // unmarked, leaving the window at 0 marked and 0 bytes.
    Press(*Form4, reference);
    EXPECT_EQ(ObsoleteDllMarks[static_cast<size_t>(reference)], 0);
    Press(*Form4, newest);
    EXPECT_EQ(ObsoleteDllMarks[static_cast<size_t>(newest)], 0);
    EXPECT_EQ(Form4->Label_DLLs2->Caption(), "0");
    EXPECT_EQ(Form4->Label5->Caption(), FormatMegabytes(0));

    // Help opens the same topic from both windows.
    std::vector<unsigned long> contexts;
    // The hook records each help context and returns true; it is cleared right after both clicks.
    tk::SetHelpHook([&](const tk::HelpRequest& request) {
        contexts.push_back(request.context);
        return true;
    });
    Form3->ZelmarButton2Click();
    Form4->ZelmarButton2Click();
    tk::SetHelpHook(nullptr);
    EXPECT_EQ(contexts, (std::vector<unsigned long>{14, 14}));

    // None clears every mark; the summary then disables Delete and Copy.
    Form3->ZelmarButton4Click();
    EXPECT_EQ(std::count(UselessDllMarks.begin(), UselessDllMarks.end(), 1), 0);
    EXPECT_EQ(Form3->Label_DLLs2->Caption(), "0");
    EXPECT_EQ(Form3->Label5->Caption(), "0.00");
    form->ShowDllSummary();
    EXPECT_EQ(form->Label_DLLs3->Caption(), "0");
    // The two view buttons stay enabled; only Delete and Copy need a mark.
    EXPECT_TRUE(form->ZelmarButton10->Enabled());
    EXPECT_FALSE(form->ZelmarButton13->Enabled());
    EXPECT_TRUE(form->ZelmarButton15->Enabled());
    EXPECT_FALSE(form->ZelmarButton14->Enabled());
}

TEST_F(DllRun, ViewOpensTheWindowsOverTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(SeedAndSearch());
    const int width = GetSystemMetrics(SM_CXSCREEN);
    // The expected height leaves 32 pixels of the screen height out.
    const int height = GetSystemMetrics(SM_CYSCREEN) - 32;
    for (DllResultWindow* window : {static_cast<DllResultWindow*>(Form3), static_cast<DllResultWindow*>(Form4)})
    {
        SCOPED_TRACE(window->Name);
        int focused = -2;
        int top = -2;
        int keyedTo = -2;
        // OnShow runs while the window is shown modally. It records the focus and top row, and for
        // Form3 keys down from 3 to 5 past header 4. ZelmarButton1Click then closes the window
        // with mrOk, so the click below returns.
        window->OnShow = [&](tk::Component&) {
            focused = window->View().Focused();
            top = window->View().TopIndex();
            // The system's own list view skips the headers too.
            if (window == Form3)
            {
                window->View().SetFocused(3);
                window->View().SetSelected(3);
                window->View().KeyDown(VK_DOWN);
                keyedTo = window->View().Selected();
            }
            window->View().SetSelected(1);
            HoldForScreenshot();
            window->ZelmarButton1Click();
        };
        (window == Form3 ? form->ZelmarButton10 : form->ZelmarButton15)->OnClick(*form);
        window->OnShow = nullptr;
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ(window->ModalResult(), tk::mrOk);
        EXPECT_EQ(window->View().Left(), 8);
        EXPECT_EQ(window->View().Width(), width - 16);
        EXPECT_EQ(window->View().Height(), height - 176);
        // Column 1 takes 48 percent of the view width, with integer division: for a 1920-pixel
        // screen, 1904 * 48 / 100 gives 913.
        EXPECT_EQ(window->View().ColumnWidth(1), (width - 16) * 48 / 100);
        if (window == Form4)
        {
            // The obsolete window opens with the focus on its top visible row.
            EXPECT_EQ(focused, top);
        }
        else
        {
            EXPECT_EQ(keyedTo, 5);
        }
        EXPECT_EQ(form->PageIndex(), kPageDllResults);
    }
}

// The counts and megabytes of both windows and of page 9 show whole up to seven digits and in every form
// of the megabyte text. With KLARBO_SHOTS set, the useless-DLL window with the widest figures goes there as
// a picture.
TEST_F(DllRun, FiguresShowWholeUpToTheirWidest)
{
    ASSERT_NO_FATAL_FAILURE(SeedAndSearch());
    // Each label with the kind of figure it shows, covering both windows and the summary page.
    const FigureLabel cases[] = {
        {Form3->Label_DLLs, Figure::Count},     {Form3->Label_DLLs2, Figure::Count},
        {Form3->Label5, Figure::Megabytes},     {Form4->Label_DLLs, Figure::Count},
        {Form4->Label_DLLs2, Figure::Count},    {Form4->Label5, Figure::Megabytes},
        {form->Label_DLLs3, Figure::Count},     {form->Label_DLLs_Bytes, Figure::Megabytes},
        {form->Label_DLLS_nicht_aktuell, Figure::Count},
    };
    ExpectFiguresWhole(cases, *form);
    // Each window is opened through its summary button, so the labels are checked as laid out on
    // screen; only the useless-DLL window is given a picture name.
    ExpectFiguresWholeInWindow(cases, *Form3, [&] { form->ZelmarButton10->OnClick(*form); },
                               "dll_window_widest_figures");
    ExpectFiguresWholeInWindow(cases, *Form4, [&] { form->ZelmarButton15->OnClick(*form); });
}

} // namespace
