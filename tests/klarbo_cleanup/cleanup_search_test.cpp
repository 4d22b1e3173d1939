// The wizard's clean-up search driven through its handlers, on a seeded prefix with drive D:: the
// category switches, the summary page, the result windows' marks and counters, and both deletions with
// their dialogs answered here.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "cleaner/klarbo_program.h"
#include "cleaner/main_window.h"
#include "cleaner/result_windows.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_check_box.h"
#include "engines/file_scanners.h"
#include "engines/registry_backup.h"
#include "engines/registry_scan_frame.h"
#include "foundation/file_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "tests/klarbo_support/figure_room.h"
#include "tests/klarbo_support/klarbo_windows_start.h"
#include "tests/support/cleanup_scenario.h"
#include "tests/support/host_link.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screenshot_pause.h"
#include "tests/support/shell_dialog_answer.h"
#include "tests/support/trash.h"
#include "tests/support/unicode_names.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/message_dialog.h"
#include "toolkit/progress_bar.h"
#include "toolkit/timer.h"

namespace
{

const char* const kProductKey = "SOFTWARE\\Zelmar\\Klarbo-ORVAN";
const char* const kBitBucket = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\BitBucket";

class CleanupSearch : public ::testing::Test
{
protected:
    // One drive D: for the program: Wine keeps a letter it once found missing.
    static void SetUpTestSuite() { scenario = new CleanupScenario; }
    static void TearDownTestSuite()
    {
        delete scenario;
        scenario = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(scenario->Ready()) << scenario->Why();
        tk::Application::Instance().SetPumpInterval(0);
        AnswerFromList();
        reg.Sz(HKEY_LOCAL_MACHINE, kProductKey, "Path", backups.Path());
    }

    void TearDown() override
    {
        windows.reset();
        tk::SetMessageDialogHook(nullptr);
        tk::Application::Instance().SetPumpInterval(10);
        SetRegistryEditorForTesting("", 0);
        StopRequested = 0;
    }

    // Every message is noted and answered from answers (none once they have run out).
    void AnswerFromList()
    {
        tk::SetMessageDialogHook([this](const tk::MessageRequest& request) {
            dialogs.push_back(request);
            if (answers.empty())
                return static_cast<int>(tk::mrNone);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }

    // The wizard as the program makes it, after the seeds and options are in place, its splash over.
    TForm1& OpenWizard()
    {
        windows = std::make_unique<tk::Component>();
        return CreateKlarboWindowsPastSplash(*windows);
    }

    TForm1& AutoSearch()
    {
        EXPECT_TRUE(scenario->Seed());
        scenario->SetOptions();
        TForm1& form = OpenWizard();
        form.ZelmarButton7Click();
        EXPECT_EQ(form.PageIndex(), kPageAutoSearch);
        form.Button_startClick();
        EXPECT_EQ(form.PageIndex(), kPageSearchResults);
        return form;
    }

    // Summary page: registry found / marked, files found / marked / MB.
    static std::vector<std::string> Summary(const TForm1& form)
    {
        return {form.Label161->Caption(), form.Label160->Caption(), form.Label170->Caption(),
                form.Label168->Caption(), form.Label166->Caption()};
    }
    static std::vector<bool> Buttons(const TForm1& form)
    {
        return {form.ZelmarButton4->Enabled(), form.ZelmarButton8->Enabled(), form.ZelmarButton20->Enabled(),
                form.ZelmarButton21->Enabled()};
    }

    // Shows the category with this image index, as a click on its icon does.
    static void Pick(CategoryResultWindow& window, int imageIndex)
    {
        for (int i = 0; i < window.ListView2->ItemCount(); ++i)
        {
            if (window.ListView2->Item(i).ImageIndex() == imageIndex)
                window.ListView2->SetSelected(i);
        }
        ASSERT_EQ(window.ShownCategory, imageIndex + 1);
    }

    // Presses on a row at x as the user does.
    static void Press(CategoryResultWindow& window, int row, int x)
    {
        const RECT bounds = window.ShownView->ItemRect(row);
        window.ShownView->MouseDown(tk::MouseButton::Right, x, (bounds.top + bounds.bottom) / 2);
    }

    // Runs while the window is shown modally, then closes it with OK.
    static void WhileShown(CategoryResultWindow& window, const std::function<void()>& act)
    {
        window.OnShow = [&window, act](tk::Component&) {
            act();
            window.ZelmarButton1Click();
        };
    }

    static CleanupScenario* scenario;
    RegistryFixture reg;
    ScratchFolder backups;
    std::unique_ptr<tk::Component> windows;
    std::vector<tk::MessageRequest> dialogs;
    std::deque<int> answers;
};

CleanupScenario* CleanupSearch::scenario = nullptr;

TEST_F(CleanupSearch, TheAutomaticSelectionAndTheUserDefinedBoxesSetTheSwitches)
{
    TForm1& form = OpenWizard();
    uint8_t* const registry[] = {&RegOnFileTypes, &RegOnCom,   &RegOnActiveX, &RegOnSharedDlls,
                                 &RegOnUninstall, &RegOnAutostart, &RegOnFonts, &RegOnSounds,
                                 &RegOnHelp,      &RegOnAppPaths,  &RegOnIcons};
    uint8_t* const files[] = {&FileOnShortcuts,   &FileOnDosShortcuts, &FileOnGid,     &FileOnChk,
                              &FileOnTempInstall, &FileOnTildeBackups, &FileOnTempFiles};
    form.SelectAutoCategories();
    for (uint8_t* on : registry)
        EXPECT_EQ(*on, 1);
    for (uint8_t* on : files)
        EXPECT_EQ(*on, 1);
    EXPECT_EQ(RegSearchOn, 1);
    EXPECT_EQ(FileSearchOn, 1);
    EXPECT_EQ(FileOnTempFolders, 1);
    EXPECT_EQ(RegOnOthers, 0);
    EXPECT_EQ(FileOnBak, 0);
    EXPECT_EQ(FileOnInternetCache, 0);

    struct Case
    {
        bool reg, files, cache, others, bak, winNT;
        uint8_t regOn, othersOn, filesOn, bakOn, cacheOn, tempFolders;
    };
    const Case cases[] = {
        // registry off: its boxes are not read; the temporary folders and the cache follow their boxes
        {false, true, true, true, true, false, 0, 0, 1, 1, 1, 1},
        // files off: the file boxes are not read, the temporary-folder box still is
        {true, false, false, true, true, false, 1, 1, 0, 0, 0, 1},
        // on Windows NT the other entries stay off whatever their box says
        {true, true, false, true, false, true, 1, 0, 1, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.reg << c.files << c.cache << c.winNT);
        for (uint8_t* on : registry)
            *on = 7;
        form.ZelmarCheckBox_Reg->Setchecked(c.reg);
        form.ZelmarCheckBox_Files->Setchecked(c.files);
        form.ZelmarCheckBox7->Setchecked(c.cache);
        form.OptionBox("ZelmarCheckBox25").Setchecked(c.others);
        form.OptionBox("ZelmarCheckBox10").Setchecked(c.bak);
        form.OptionBox("ZelmarCheckBox8").Setchecked(true);
        form.OptionBox("ZelmarCheckBox15").Setchecked(true);
        form.OptionBox("ZelmarCheckBox17").Setchecked(true);
        IsWinNT = c.winNT ? 1 : 0;
        form.SelectUserDefinedCategories();
        EXPECT_EQ(RegSearchOn, c.reg ? 1 : 0);
        EXPECT_EQ(RegOnFileTypes, c.regOn);
        EXPECT_EQ(RegOnCom, c.reg && form.OptionBox("ZelmarCheckBox16").checked() ? 1 : 0);
        EXPECT_EQ(RegOnOthers, c.othersOn);
        EXPECT_EQ(FileSearchOn, c.files ? 1 : 0);
        EXPECT_EQ(FileOnShortcuts, c.filesOn);
        EXPECT_EQ(FileOnBak, c.bakOn);
        EXPECT_EQ(FileOnInternetCache, c.cacheOn);
        EXPECT_EQ(FileOnTempFolders, c.tempFolders);
    }
    IsWinNT = 0;
}

TEST_F(CleanupSearch, AnAutomaticSearchIsReviewedAndDeleted)
{
    TForm1& form = AutoSearch();
    EXPECT_EQ(Summary(form), (std::vector<std::string>{"11", "11", "8", "8", "3.00"}));
    EXPECT_EQ(Buttons(form), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(form.Button_Menu->Visible());
    EXPECT_TRUE(form.Button_Beenden->Visible());
    EXPECT_FALSE(form.Button_STOP->Visible());
    EXPECT_EQ(Form7->ListView2->ItemCount(), 11);

    // Registry: the uninstall entry is unmarked; a press beyond the mark pictures changes nothing.
    WhileShown(*Form7, [&] {
        EXPECT_EQ(Form7->ShownCategory, 1);
        Pick(*Form7, kRegUninstall);
        EXPECT_EQ(Form7->ShownView, Form7->ListView1);
        EXPECT_EQ(Form7->ShownView->Row(0).caption, "Klarbo Gone");
        EXPECT_EQ(Form7->ShownView->Row(0).imageIndex, 5);
        Press(*Form7, 0, 17);
        EXPECT_EQ(Form7->Label_DLLs2->Caption(), "1");
        Press(*Form7, 0, 16);
        EXPECT_EQ(Form7->Label_DLLs2->Caption(), "0");
        EXPECT_EQ(Form7->Label6->Caption(), "10");
        EXPECT_EQ(Form7->ShownView->Row(0).imageIndex, 4);
    });
    form.ZelmarButton4Click();
    EXPECT_EQ(Summary(form), (std::vector<std::string>{"11", "10", "8", "8", "3.00"}));

    // Files: None and All on a category give back what all its rows give; then the ~DO file is unmarked.
    WhileShown(*Form8, [&] {
        Pick(*Form8, kFileTempFiles);
        EXPECT_EQ(Form8->ShownView, Form8->ListView_Files);
        EXPECT_EQ(Form8->Label_DLLs->Caption(), "1");
        Form8->ZelmarButton4Click();
        EXPECT_EQ(Form8->Label_DLLs2->Caption(), "0");
        EXPECT_EQ(Form8->Label6->Caption(), "7");
        EXPECT_EQ(Form8->Label8->Caption(), "1.03");
        Form8->ZelmarButton3Click();
        EXPECT_EQ(Form8->Label_DLLs2->Caption(), "1");
        EXPECT_EQ(Form8->Label6->Caption(), "8");
        EXPECT_EQ(Form8->Label8->Caption(), "3.00");
        Pick(*Form8, kFileTildeBackups);
        EXPECT_EQ(Form8->ShownView->Row(0).caption, "D:\\REPORT.~DO");
        Press(*Form8, 0, 3);
        EXPECT_EQ(Form8->Label8->Caption(), "2.00");
    });
    form.ZelmarButton20Click();
    EXPECT_EQ(Summary(form), (std::vector<std::string>{"11", "10", "8", "7", "2.00"}));

    // Registry deletion, confirmed: ten entries go, the unmarked one and the controls stay.
    answers = {tk::mrYes, tk::mrOk};
    form.ZelmarButton8Click();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].kind, tk::DialogKind::Confirmation);
    EXPECT_EQ(dialogs[1].text, "Selected registry entries deleted.");
    EXPECT_EQ(form.ProgressBar_Delete->Max(), 10);
    EXPECT_EQ(form.ProgressBar_Delete->Position(), 10);
    EXPECT_EQ(Summary(form), (std::vector<std::string>{"0", "0", "8", "7", "2.00"}));
    EXPECT_EQ(Buttons(form), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(RegistryNotAsAfterDeletion(), std::vector<std::string>{});
    EXPECT_FALSE(FileExists(backups.Path() + "\\1.reg"));

    // File deletion, the shell's question answered Yes: the marked files and the folder's files are in
    // the Recycle Bin, the emptied folder is gone.
    dialogs.clear();
    {
        ShellDialogAnswer yes(IDYES);
        form.ZelmarButton21Click();
        EXPECT_TRUE(yes.Answered());
    }
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(Summary(form), (std::vector<std::string>{"0", "0", "0", "0", "0.00"}));
    EXPECT_EQ(Buttons(form), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(form.ProgressBar_Delete->Visible());
    for (const std::string& file : scenario->UselessFiles())
    {
        if (file == CleanupScenario::TildeBackup())
            continue;
        EXPECT_TRUE(TrashHolds(file)) << file;
    }
    for (const std::string& file : CleanupScenario::TempFolderFiles())
        EXPECT_TRUE(TrashHolds(file)) << file;
    EXPECT_FALSE(FolderExists(CleanupScenario::TempFolder()));
    EXPECT_TRUE(FileExists(CleanupScenario::TildeBackup()));
    for (const std::string& file : CleanupScenario::ControlFiles())
        EXPECT_TRUE(FileExists(file)) << file;

    // A second automatic search finds what was left.
    form.ReturnToMenu();
    form.ZelmarButton7Click();
    form.Button_startClick();
    EXPECT_EQ(form.PageIndex(), kPageSearchResults);
    EXPECT_EQ(Summary(form), (std::vector<std::string>{"1", "1", "1", "1", "1.00"}));
}

TEST_F(CleanupSearch, FailedBackupsAndFilesThatStayAreReported)
{
    // A temporary file larger than the Recycle Bin will be, once the bin may hold 1% of the drive.
    const std::string hugePath = "D:\\HUGE.TMP";
    ULARGE_INTEGER total{};
    ASSERT_TRUE(GetDiskFreeSpaceExA("D:\\", nullptr, &total, nullptr));
    ASSERT_TRUE(MakeSizedFile(hugePath, static_cast<int64_t>(total.QuadPart / 100 + 4096)));
    TForm1& form = AutoSearch();
    EXPECT_EQ(Summary(form)[3], "9");

    // No registry editor: no key can be backed up, so every entry stays and the message says so.
    SetRegistryEditorForTesting("C:\\windows\\no-such-editor.exe", 2000);
    answers = {tk::mrYes, tk::mrOk};
    form.ZelmarButton8Click();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].text, "Selected registry entries deleted.\r11 of the selected registry entries could not be "
                               "backed up and were left unchanged.");
    for (const auto& seed : CleanupScenario::Orphans())
        EXPECT_TRUE(SeedPresent(seed) && (!seed.emptied || !SeedText(seed).empty())) << seed.key;
    SetRegistryEditorForTesting("", 0);

    // A file held open cannot go to the Recycle Bin (the shell reports it and gives up there), and the
    // Recycle Bin cannot take the huge file: each is told for what it is, and both stay in the results,
    // marked.
    reg.Dword(HKEY_LOCAL_MACHINE, kBitBucket, "Percent", 1);
    const std::string heldPath = "D:\\~SETUP1.TMP";
    HANDLE held = CreateFileA(heldPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    dialogs.clear();
    answers = {tk::mrOk, tk::mrOk};
    {
        ShellDialogAnswer yes(IDYES);
        form.ZelmarButton21Click();
    }
    CloseHandle(held);
    EXPECT_TRUE(FileExists(heldPath));
    EXPECT_TRUE(FileExists(hugePath));
    EXPECT_FALSE(TrashHolds(hugePath));
    std::vector<std::string> texts;
    for (const tk::MessageRequest& dialog : dialogs)
        texts.push_back(dialog.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "1 could not be moved, because they are write-protected or in use by Windows!",
                         "1 could not be moved, because the Recycle Bin cannot take them (their drive has no Recycle "
                         "Bin, or they are too large for it). They stay where they are: nothing is deleted outright!"}));
    EXPECT_EQ(form.PageIndex(), kPageSearchResults);
    EXPECT_EQ(Summary(form)[2], "2");
    EXPECT_EQ(Summary(form)[3], "2");
    EXPECT_EQ(Form8->ListView2->ItemCount(), 2);
    EXPECT_TRUE(TrashHolds("D:\\SCRATCH.TMP"));
    EXPECT_TRUE(TrashHolds("D:\\~MSTEMP\\A.DAT"));
    EXPECT_TRUE(DeleteFileA(hugePath.c_str()));
}

// Windows lets no one change some keys: their entries are backed up and then stay, and the closing message
// tells them apart from entries that could not be backed up.
TEST_F(CleanupSearch, EntriesThatWindowsKeepsAreToldApart)
{
    TForm1& form = AutoSearch();
    const auto& orphans = CleanupScenario::Orphans();
    // The class key with its server's key, and the key of the autostart value, with the texts they keep.
    const std::map<size_t, std::string> kept = {{1, "Klarbo Component"}, {5, "D:\\GONE\\KBRUN.EXE -start"}};
    for (const auto& entry : kept)
        reg.ReadOnly(orphans[entry.first].root, orphans[entry.first].key);
    answers = {tk::mrYes, tk::mrOk};
    form.ZelmarButton8Click();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].text, "Selected registry entries deleted.\r2 of the selected registry entries were backed up, "
                               "but Windows would not let them be deleted; they stay as they were.");
    for (size_t i = 0; i < orphans.size(); ++i)
    {
        const auto& seed = orphans[i];
        SCOPED_TRACE(seed.key);
        if (kept.count(i))
            EXPECT_EQ(SeedText(seed), kept.at(i));
        else
            EXPECT_TRUE(seed.emptied ? SeedText(seed).empty() : !SeedPresent(seed));
    }
}

TEST_F(CleanupSearch, ABackupFileErrorIsShownAndThePageReturnsToTheSummary)
{
    TForm1& form = AutoSearch();
    ASSERT_TRUE(CreateDirectoryA((backups.Path() + "\\1.new").c_str(), nullptr));
    answers = {tk::mrYes, tk::mrOk};
    form.ZelmarButton8Click();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].kind, tk::DialogKind::Error);
    EXPECT_EQ(form.PageIndex(), kPageSearchResults);
    EXPECT_TRUE(form.Button_Beenden->Visible());
    // The error came at the backup of the first entry's file type, after the entry's own key had gone:
    // that entry leaves the results, with its category; the others stay, marked.
    EXPECT_FALSE(SeedPresent(CleanupScenario::Orphans()[0]));
    EXPECT_TRUE(SeedPresent(CleanupScenario::Orphans()[1]));
    EXPECT_EQ(Form7->ListView2->ItemCount(), 10);
    EXPECT_EQ(Summary(form)[0], "10");
    EXPECT_EQ(Summary(form)[1], "10");
    EXPECT_EQ(Buttons(form)[1], true);

    // Once the backup can be written, a second deletion handles the rest and nothing is left unchanged.
    ASSERT_TRUE(RemoveDirectoryA((backups.Path() + "\\1.new").c_str()));
    dialogs.clear();
    answers = {tk::mrYes, tk::mrOk};
    form.ZelmarButton8Click();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].text, "Selected registry entries deleted.");
    EXPECT_EQ(form.ProgressBar_Delete->Max(), 10);
    for (const auto& seed : CleanupScenario::Orphans())
        EXPECT_TRUE(seed.emptied ? SeedText(seed).empty() : !SeedPresent(seed)) << seed.key;
}

TEST_F(CleanupSearch, AStopLeftFromADeletionDoesNotEndTheNextSearch)
{
    ASSERT_TRUE(scenario->Seed());
    scenario->SetOptions();
    TForm1& form = OpenWizard();
    StopRequested = 1;
    form.ZelmarButton7Click();
    form.Button_startClick();
    EXPECT_EQ(form.PageIndex(), kPageSearchResults);
    EXPECT_EQ(Summary(form)[0], "11");
}

TEST_F(CleanupSearch, StopDuringTheRegistryScanReturnsToTheMenu)
{
    ASSERT_TRUE(scenario->Seed());
    scenario->SetOptions();
    TForm1& form = OpenWizard();
    bool shot = false;
    tk::Application::Instance().SetPumpHook([&form, &shot] {
        if (form.PageIndex() != kPageSearchRunning || !form.Button_STOP->Visible() || shot)
            return;
        shot = true;
        if (std::getenv("KLARBO_SHOTS"))
        {
            // The progress page as the user sees it, before Stop is pressed.
            form.Show();
            for (int i = 0; i < 20; ++i)
            {
                tk::Application::Instance().PumpPending();
                Sleep(25);
            }
            ShootScreen("page19");
        }
        form.Button_STOPClick();
    });
    form.ZelmarButton7Click();
    form.Button_startClick();
    tk::Application::Instance().SetPumpHook(nullptr);
    EXPECT_EQ(form.PageIndex(), kPageMenu);
    EXPECT_EQ(StopRequested, 0);
    EXPECT_EQ(FileScanRunning, 0);
}

// The counts of both windows and of page 20, and the megabytes of the file window and of page 20, show
// whole up to seven digits and in every form of the megabyte text. With KLARBO_SHOTS set, the file window
// with the widest figures and page 20 with seven-digit counts go there as pictures.
TEST_F(CleanupSearch, FiguresShowWholeUpToTheirWidest)
{
    TForm1& form = OpenWizard();
    const FigureLabel cases[] = {
        {Form7->Label_DLLs, Figure::Count}, {Form7->Label_DLLs2, Figure::Count}, {Form7->Label1, Figure::Count},
        {Form7->Label6, Figure::Count},     {Form8->Label_DLLs, Figure::Count}, {Form8->Label_DLLs2, Figure::Count},
        {Form8->Label1, Figure::Count},     {Form8->Label6, Figure::Count},     {Form8->Label8, Figure::Megabytes},
        {form.Label161, Figure::Count},     {form.Label160, Figure::Count},     {form.Label170, Figure::Count},
        {form.Label168, Figure::Count},     {form.Label166, Figure::Megabytes},
    };
    ExpectFiguresWholeInWindow(cases, *Form7, [] { Form7->ShowResults(); });
    ExpectFiguresWholeInWindow(cases, *Form8, [] { Form8->ShowResults(); }, "file_window_widest_figures");

    ExpectFiguresWhole(cases, form);
    if (std::getenv("KLARBO_SHOTS"))
    {
        form.ShowPage(kPageSearchResults);
        const char* const counts[] = {"1234567", "9999999", "8888888", "1000000"};
        tk::Label* labels[] = {form.Label161, form.Label160, form.Label170, form.Label168};
        for (size_t i = 0; i < std::size(labels); ++i)
            labels[i]->SetCaption(counts[i]);
        form.Label166->SetCaption(FormatMegabytes(int64_t{9999} << 20));
        form.Show();
        ShootScreen("page20_seven_digits");
        form.Hide();
    }
}

// Another program removes a marked file since the search, or while the shell's question is up.
TEST_F(CleanupSearch, NoInTheShellsQuestionCancelsAlsoWhenAMarkedFileWentSinceTheSearch)
{
    for (const bool whileAsked : {false, true})
    {
        SCOPED_TRACE(whileAsked ? "while the question is up" : "since the search");
        TForm1& form = AutoSearch();
        const std::string vanished = "D:\\INST.$$$";
        if (!whileAsked)
            ASSERT_TRUE(DeleteFileA(vanished.c_str()));
        const std::string emptyFolder = CleanupScenario::TempFolder() + "\\EMPTY";
        ASSERT_TRUE(CreateDirectoryA(emptyFolder.c_str(), nullptr));
        dialogs.clear();
        answers = {tk::mrOk};
        std::atomic<bool> removed{!whileAsked};
        {
            ShellDialogAnswer no(IDNO, [&] {
                if (whileAsked)
                    removed = DeleteFileA(vanished.c_str()) != FALSE;
            });
            form.ZelmarButton21Click();
            EXPECT_TRUE(no.Answered());
        }
        EXPECT_TRUE(removed);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].text, "Deletion cancelled.");
        EXPECT_EQ(form.PageIndex(), kPageMenu);
        EXPECT_TRUE(FolderExists(emptyFolder));
        std::vector<std::string> marked = scenario->UselessFiles();
        for (const std::string& file : CleanupScenario::TempFolderFiles())
            marked.push_back(file);
        for (const std::string& file : marked)
        {
            if (file != vanished)
            {
                EXPECT_TRUE(FileExists(file)) << file;
            }
        }
        RemoveDirectoryA(emptyFolder.c_str());
    }
}

TEST_F(CleanupSearch, AMarkedFileGoneSinceTheSearchCountsAsGoneAndOneInUseIsToldAndStaysMarked)
{
    TForm1& form = AutoSearch();
    const std::string vanished = "D:\\INST.$$$";
    ASSERT_TRUE(DeleteFileA(vanished.c_str()));
    const std::string heldPath = "D:\\~SETUP1.TMP";
    HANDLE held = CreateFileA(heldPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    answers = {tk::mrOk};
    {
        ShellDialogAnswer yes(IDYES);
        form.ZelmarButton21Click();
        // Its confirmation was all the shell asked: it was never offered a file it could not move.
        EXPECT_EQ(yes.Answers(), 1);
    }
    CloseHandle(held);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, "1 could not be moved, because they are write-protected or in use by Windows!");
    EXPECT_EQ(form.PageIndex(), kPageSearchResults);
    EXPECT_EQ(Summary(form)[2], "1");
    EXPECT_EQ(Summary(form)[3], "1");
    EXPECT_TRUE(FileExists(heldPath));
    std::vector<std::string> marked = scenario->UselessFiles();
    for (const std::string& file : CleanupScenario::TempFolderFiles())
        marked.push_back(file);
    for (const std::string& file : marked)
    {
        if (file != vanished && file != heldPath)
        {
            EXPECT_TRUE(TrashHolds(file)) << file;
        }
    }
}

// Wine only: a folder of the scenario's drive that loops to itself on the host, so that no attribute of
// anything below it can be read (ERROR_CANT_RESOLVE_FILENAME), as below a network drive that dropped; the
// folder comes back when the object goes.
class UnreadableFolder
{
public:
    explicit UnreadableFolder(const std::string& folder)
        : _folder(folder), _unix(UnixPathOf(folder)), _aside(_unix + ".aside")
    {
        if (_unix.empty() || !Host("mv " + _unix + " " + _aside + " && ln -s " + PathName(folder) + " " + _unix))
            return;
        _made = WaitFor([this] {
            return GetFileAttributesA(_folder.c_str()) == INVALID_FILE_ATTRIBUTES &&
                   GetLastError() == ERROR_CANT_RESOLVE_FILENAME;
        });
    }
    ~UnreadableFolder()
    {
        if (_made && Host("rm " + _unix + " && mv " + _aside + " " + _unix))
            WaitFor([this] { return FolderExists(_folder); });
    }
    UnreadableFolder(const UnreadableFolder&) = delete;
    UnreadableFolder& operator=(const UnreadableFolder&) = delete;

    bool Made() const { return _made; }

private:
    static bool Host(const std::string& command) { return StartHostProgram("/bin/sh", "-c \"" + command + "\""); }
    static std::string PathName(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

    std::string _folder;
    std::string _unix;
    std::string _aside;
    bool _made = false;
};

TEST_F(CleanupSearch, AMarkedFileWhoseAttributesCannotBeReadStaysAndIsTold)
{
    TForm1& form = AutoSearch();
    const std::string unreadable = "D:\\FOUND.000\\FILE0000.CHK";
    answers = {tk::mrOk};
    {
        const UnreadableFolder dropped(scenario->DriveFolder() + "\\FOUND.000");
        if (!dropped.Made())
            GTEST_SKIP() << "no host to make the folder unreadable";
        ASSERT_EQ(GetFileAttributesA(unreadable.c_str()), INVALID_FILE_ATTRIBUTES);
        ASSERT_FALSE(IsGone(unreadable));
        ShellDialogAnswer yes(IDYES);
        form.ZelmarButton21Click();
    }
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, "1 could not be moved, because they are write-protected or in use by Windows!");
    EXPECT_EQ(form.PageIndex(), kPageSearchResults);
    EXPECT_EQ(Summary(form)[2], "1");
    EXPECT_EQ(Summary(form)[3], "1");
    ASSERT_EQ(Form8->ListView2->ItemCount(), 1);
    Form8->ShowCategory(Form8->ListView2->Item(0).ImageIndex() + 1);
    ASSERT_EQ(Form8->ShownView->RowCount(), 1);
    EXPECT_EQ(Form8->ShownView->Row(0).caption, unreadable);
    EXPECT_TRUE(FileExists(unreadable));
    EXPECT_TRUE(TrashHolds("D:\\SCRATCH.TMP"));
}

// Another program (an uninstaller finishing its work) removed what the search found.
void RemoveSeed(const CleanupScenario::RegSeed& seed)
{
    if (seed.value.empty())
    {
        RegistryFixture::RemoveKey(seed.root, seed.key);
        return;
    }
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(seed.root, seed.key.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS) << seed.key;
    EXPECT_EQ(RegDeleteValueA(key, seed.value.c_str()), ERROR_SUCCESS) << seed.value;
    RegCloseKey(key);
}

TEST_F(CleanupSearch, RegistryEntriesGoneSinceTheSearchAreNoFailure)
{
    const std::vector<CleanupScenario::RegSeed>& orphans = CleanupScenario::Orphans();
    const CleanupScenario::RegSeed& appPath = orphans[9];
    ASSERT_NE(appPath.key.find("App Paths"), std::string::npos);
    // One App Paths key first, then every entry of every kind: none counts as "could not be backed up".
    for (const bool every : {false, true})
    {
        SCOPED_TRACE(every ? "every entry gone" : "one App Paths key gone");
        TForm1& form = AutoSearch();
        for (const auto& seed : orphans)
        {
            if (every || &seed == &appPath)
                RemoveSeed(seed);
        }
        if (every)
            RegistryFixture::RemoveKey(HKEY_CLASSES_ROOT, "KlarboKbtFile"); // the file type's own key
        dialogs.clear();
        answers = {tk::mrYes, tk::mrOk};
        form.ZelmarButton8Click();
        ASSERT_EQ(dialogs.size(), 2u);
        EXPECT_EQ(dialogs[1].text, "Selected registry entries deleted.");
        EXPECT_EQ(Summary(form)[0], "0");
        // The first run's backup; with every entry gone nothing was there to back up.
        const std::vector<std::string> written = FilesIn(backups.Path(), "*.reg");
        ASSERT_EQ(written.size(), 1u);
        if (every)
            continue;
        for (const auto& seed : orphans)
        {
            EXPECT_TRUE(seed.emptied ? SeedText(seed).empty() : !SeedPresent(seed)) << seed.key;
        }
        std::string backup;
        ASSERT_TRUE(ReadFileContent(backups.Path() + "\\" + written.front(), backup).Ok());
        EXPECT_NE(backup.find("[HKEY_CLASSES_ROOT\\.kbt]"), std::string::npos);
        EXPECT_NE(backup.find("\"KlarboRun\""), std::string::npos);
        EXPECT_EQ(backup.find("KBAPP.EXE]"), std::string::npos);
    }
}

TEST_F(CleanupSearch, TheDeletionPageTellsNothingStaleDuringARegistryDeletion)
{
    TForm1& form = AutoSearch();
    {
        ShellDialogAnswer yes(IDYES);
        form.ZelmarButton21Click();
    }
    ASSERT_EQ(form.PageIndex(), kPageSearchResults);

    // Page 10 as each pump and the closing message find it: the status line at its own text, and the
    // line about Stop shown exactly when Stop is.
    std::vector<std::string> seen;
    const auto look = [&form, &seen] {
        if (form.PageIndex() != kPageDeleting)
            return;
        seen.push_back(form.Label_Delete->Caption() + (form.Button_STOP->Visible() ? " | Stop" : " | -") +
                       (form.Label55->Visible() ? " | Stop line" : " | -"));
    };
    bool shot = false;
    tk::Application::Instance().SetPumpHook([&] {
        look();
        if (shot || form.PageIndex() != kPageDeleting || form.Button_Beenden->Visible() || !std::getenv("KLARBO_SHOTS"))
            return;
        shot = true;
        form.Show();
        for (int i = 0; i < 20; ++i)
        {
            tk::Application::Instance().PumpPending();
            Sleep(25);
        }
        ShootScreen("page10");
    });
    tk::SetMessageDialogHook([&](const tk::MessageRequest& request) {
        look();
        dialogs.push_back(request);
        return static_cast<int>(tk::mrYes);
    });
    form.ZelmarButton8Click();
    tk::Application::Instance().SetPumpHook(nullptr);
    // The hook above notes into this test's own state, which dies before the windows do.
    AnswerFromList();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].text, "Selected registry entries deleted.");
    ASSERT_FALSE(seen.empty());
    for (const std::string& state : seen)
        EXPECT_EQ(state, "Please wait... | - | -");
}

TEST_F(CleanupSearch, OnlyEmptyTemporaryFoldersAreRemovedWithoutTheShell)
{
    TForm1& form = AutoSearch();
    for (int i = 0; i < Form8->ListView2->ItemCount(); ++i)
    {
        Form8->ShowCategory(Form8->ListView2->Item(i).ImageIndex() + 1);
        Form8->ZelmarButton4Click();
    }
    Pick(*Form8, kFileTempFolders);
    Form8->ZelmarButton3Click();
    for (const std::string& file : CleanupScenario::TempFolderFiles())
        ASSERT_TRUE(DeleteFileA(file.c_str()));
    form.ShowSearchSummary();
    answers = {tk::mrOk};
    form.ZelmarButton21Click();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text.rfind("No files were to be moved", 0), 0u);
    EXPECT_FALSE(FolderExists(CleanupScenario::TempFolder()));
    EXPECT_EQ(Summary(form)[2], "0");
    EXPECT_TRUE(FileExists("D:\\SCRATCH.TMP"));
}

// Healthy entries whose programs lie in a folder "\u0100pp", and a file "\u0100bc.tmp" in the marked temporary
// folder: the 8-bit calls read "App" and "Abc.tmp", which name nothing. Neither is an orphan, nor is the
// file counted gone: it stays, told, and so do its folder and the folder's row.
TEST_F(CleanupSearch, NamesWithLettersBeyondTheCodePageAreNeitherDeletedNorCountedGone)
{
    const std::string d = scenario->DriveFolder();
    const std::wstring app = L"\u0100pp";
    const std::wstring odd = L"~MSTEMP\\\u0100bc.tmp";
    // Later tests find the drive as the scenario leaves it.
    struct Cleanup
    {
        std::wstring folder;
        ~Cleanup()
        {
            for (const wchar_t* name : {L"\\KBUNI.EXE", L"\\KBUNI.DLL"})
                DeleteFileW((folder + L"\\\u0100pp" + name).c_str());
            RemoveDirectoryW((folder + L"\\\u0100pp").c_str());
            DeleteFileW((folder + L"\\~MSTEMP\\\u0100bc.tmp").c_str());
        }
    } cleanup{Widen(d)};
    ASSERT_TRUE(MakeUnicodeFolder(d, app));
    ASSERT_TRUE(MakeUnicodeFile(d, app + L"\\KBUNI.EXE", "MZ"));
    ASSERT_TRUE(MakeUnicodeFile(d, app + L"\\KBUNI.DLL", "MZ"));
    CreateDirectoryA((d + "\\~MSTEMP").c_str(), nullptr);
    ASSERT_TRUE(MakeUnicodeFile(d, odd, "mine"));
    const std::wstring program = L"D:\\" + app + L"\\KBUNI.EXE";
    reg.WideSz(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", L"KlarboUni",
               L"\"" + program + L"\" /bg");
    reg.WideKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", L"KBUNI.EXE",
                program);
    reg.WideSz(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs",
               L"D:\\" + app + L"\\KBUNI.DLL", L"1");

    TForm1& form = AutoSearch();
    EXPECT_EQ(Summary(form), (std::vector<std::string>{"11", "11", "8", "8", "3.00"}));
    answers = {tk::mrYes, tk::mrOk};
    form.ZelmarButton8Click();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].text, "Selected registry entries deleted.");
    std::wstring text;
    EXPECT_TRUE(RegistryFixture::ReadWideSz(HKEY_LOCAL_MACHINE,
                                            L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\KBUNI.EXE",
                                            L"", text));
    EXPECT_TRUE(text == program);

    dialogs.clear();
    answers = {tk::mrOk};
    {
        ShellDialogAnswer yes(IDYES);
        form.ZelmarButton21Click();
    }
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text.rfind("1 could not be moved", 0), 0u) << dialogs[0].text;
    EXPECT_TRUE(UnicodeFileExists(d, odd));
    EXPECT_TRUE(FolderExists(CleanupScenario::TempFolder()));
    for (const std::string& file : CleanupScenario::TempFolderFiles())
        EXPECT_TRUE(TrashHolds(file)) << file;
    // The temporary folder's row stays, marked.
    EXPECT_EQ(Summary(form)[2], "1");
    EXPECT_EQ(Summary(form)[3], "1");
}

// Beside the files of the marked temporary folder, three that no path reaches: two whose names read alike,
// "?.tmp", and one closing with a dot, made through "\\?\", which keeps every character; and a marked file
// row that holds "?" as well. Each of them counts, under its true cause: the Recycle Bin would take them,
// their names cannot reach it.
TEST_F(CleanupSearch, FilesThatNoPathReachesEachCountAndAreToldWhyTheyStay)
{
    const std::string temp = scenario->DriveFolder() + "\\~MSTEMP";
    const std::string exact = "\\\\?\\" + temp;
    const std::vector<std::wstring> names = {L"\u0100.tmp", L"\u0112.tmp", L"END."};
    // Later tests find the drive as the scenario leaves it.
    struct Cleanup
    {
        std::wstring folder;
        const std::vector<std::wstring>& names;
        ~Cleanup()
        {
            for (const std::wstring& name : names)
                DeleteFileW((folder + L"\\" + name).c_str());
        }
    } cleanup{Widen(exact), names};
    CreateDirectoryA(temp.c_str(), nullptr);
    for (const std::wstring& name : names)
        ASSERT_TRUE(MakeUnicodeFile(exact, name, "mine"));

    TForm1& form = AutoSearch();
    TempFilesResult.AddRow({"D:\\?BC.TMP", "4"});
    TempFilesResult.Marks().back() = 1;
    answers = {tk::mrOk};
    {
        ShellDialogAnswer yes(IDYES);
        form.ZelmarButton21Click();
    }
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, "4 " + LoadLangString(30134));
    for (const std::wstring& name : names)
        EXPECT_TRUE(UnicodeFileExists(exact, name));
    EXPECT_TRUE(FolderExists(CleanupScenario::TempFolder()));
    for (const std::string& file : CleanupScenario::TempFolderFiles())
        EXPECT_TRUE(TrashHolds(file)) << file;
    // The temporary folder's row and the file row stay, marked.
    EXPECT_EQ(Summary(form)[2], "2");
    EXPECT_EQ(Summary(form)[3], "2");
}

} // namespace
