// The wizard during its long deletions, on the clean-up scenario of drive D:: it goes on handling the
// messages posted to it (so that it repaints and is never taken for hung), while no input reaches it.
#include <gtest/gtest.h>

#include "toolkit/win32.h"

#include <commctrl.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cleaner/klarbo_program.h"
#include "cleaner/main_window.h"
#include "cleaner/result_windows.h"
#include "controls/zelmar_button.h"
#include "engines/file_scanners.h"
#include "engines/registry_scan_frame.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "tests/klarbo_support/klarbo_windows_start.h"
#include "tests/support/cleanup_scenario.h"
#include "tests/support/foreign_window.h"
#include "tests/support/real_message_box.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screenshot_pause.h"
#include "tests/support/shell_dialog_answer.h"
#include "tests/support/trash.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/handles.h"
#include "toolkit/help.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/message_dialog.h"
#include "toolkit/progress_bar.h"

namespace
{

const char* const kProductKey = "SOFTWARE\\Zelmar\\Klarbo-ORVAN";
const char* const kOthersKey = "Software\\KlarboBusy";
const char* const kBitBucket = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\BitBucket";
// Probes posted to the wizard; each notes, when the wizard handles it, how far the deletion was.
constexpr UINT kFirstEntryProbe = WM_APP + 1;
constexpr UINT kListProbe = WM_APP + 2;
constexpr UINT kShellProbe = WM_APP + 3;
constexpr int kMarkedEntries = 200;

// Runs once, when the deletion sets its progress bar to 1 (the first entry is about to be handled).
HWND gBar = nullptr;
std::function<void()> gOnFirstStep;

LRESULT CALLBACK WatchBar(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->hwnd == gBar && sent->message == PBM_SETPOS && sent->wParam == 1 && gOnFirstStep)
    {
        const std::function<void()> act = std::move(gOnFirstStep);
        gOnFirstStep = nullptr;
        act();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class BusyDeletion : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { scenario = new CleanupScenario; }
    static void TearDownTestSuite()
    {
        delete scenario;
        scenario = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(scenario->Ready()) << scenario->Why();
        ASSERT_TRUE(scenario->Seed());
        scenario->SetOptions();
        tk::Application::Instance().SetPumpInterval(0);
        RecordAndAnswerYes();
        tk::SetHelpHook([this](const tk::HelpRequest&) {
            ++helpRequests;
            return true;
        });
        reg.Sz(HKEY_LOCAL_MACHINE, kProductKey, "Path", backups.Path());
    }

    void TearDown() override
    {
        tk::Application::Instance().SetPumpHook(nullptr);
        windows.reset();
        tk::SetHelpHook(nullptr);
        tk::SetMessageDialogHook(nullptr);
        tk::Application::Instance().SetPumpInterval(10);
    }

    // Every message is noted and answered with Yes, no box shown.
    void RecordAndAnswerYes()
    {
        tk::SetMessageDialogHook([this](const tk::MessageRequest& request) {
            dialogs.push_back(request);
            return static_cast<int>(tk::mrYes);
        });
    }

    // The wizard on its summary page after an automatic search; the probes are noted as it handles them.
    TForm1& Search()
    {
        windows = std::make_unique<tk::Component>();
        TForm1& form = CreateKlarboWindowsPastSplash(*windows);
        // As in the program, the wizard is on the screen.
        form.Show();
        form.ZelmarButton7Click();
        form.Button_startClick();
        EXPECT_EQ(form.PageIndex(), kPageSearchResults);
        form.OnMessage = [this](UINT message, WPARAM, LPARAM, LRESULT&) {
            if (message < kFirstEntryProbe || message > kShellProbe || !observe)
                return false;
            seen[message] = observe(message);
            return true;
        };
        return form;
    }

    // A click on Help, posted as the system posts the user's: it must never be taken while the wizard is busy.
    static void PostHelpClick(TForm1& form)
    {
        TZelmarButton& help = *form.Button_Hilfe;
        ASSERT_TRUE(help.Visible());
        ASSERT_TRUE(help.Enabled());
        const HWND parent = help.Parent()->Handle();
        const LPARAM at = MAKELPARAM(help.Left() + help.Width() / 2, help.Top() + help.Height() / 2);
        PostMessageA(parent, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(parent, WM_LBUTTONUP, 0, at);
    }

    // The registry Delete, with gOnFirstStep run as the first entry is about to be handled.
    static void DeleteRegistryEntries(TForm1& form)
    {
        gBar = form.ProgressBar_Delete->Handle();
        ASSERT_NE(gBar, nullptr);
        const HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, &WatchBar, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        form.ZelmarButton8Click();
        UnhookWindowsHookEx(hook);
    }

    // Other entries whose values point nowhere, marked, as a search of them lists them.
    void AddOtherEntries(int count)
    {
        const RegCategoryInfo& info = RegCategoryInfoOf(kRegOthers);
        info.result->Reset(info.listCount);
        for (int i = 0; i < count; ++i)
        {
            const std::string name = "Gone" + std::to_string(i);
            const std::string data = "D:\\GONE\\" + name + ".EXE";
            reg.Sz(HKEY_CURRENT_USER, kOthersKey, name, data);
            info.result->AddRow({name, std::string("HKEY_CURRENT_USER\\") + kOthersKey, data});
        }
        info.result->SetAllMarks(1);
        SetCategoryCount(Form7->ListView2->AddItem(RegCategoryCaption(kRegOthers), kRegOthers), count);
    }

    // Runs the command with its messages shown as real boxes, each answered with its first button, while
    // another program's window waits behind the wizard. Returns the messages after which the wizard was not
    // the foreground window, and "the end" when it was not once the command had returned.
    // With KLARBO_SHOTS set, the screen goes to the picture shot as the command has ended, the other
    // window still there.
    std::vector<std::string> MessagesLeavingTheFront(TForm1& form, const std::function<void()>& command,
                                                     const std::string& shot = std::string())
    {
        std::vector<std::string> lost;
        const ForeignWindow foreign;
        if (!foreign.Handle())
            return {"no other window"};
        form.BringToFront();
        if (GetForegroundWindow() != form.Handle())
            return {"the wizard not in front at first"};
        tk::SetMessageDialogHook([&](const tk::MessageRequest& request) {
            dialogs.push_back(request);
            const int answer = AnswerRealMessageBox(request);
            if (GetForegroundWindow() != form.Handle())
                lost.push_back(request.text);
            return answer;
        });
        command();
        if (!shot.empty())
            ShootScreen(shot);
        RecordAndAnswerYes();
        if (GetForegroundWindow() != form.Handle())
            lost.push_back("the end");
        return lost;
    }

    static CleanupScenario* scenario;
    RegistryFixture reg;
    ScratchFolder backups;
    std::unique_ptr<tk::Component> windows;
    std::vector<tk::MessageRequest> dialogs;
    int helpRequests = 0;
    std::function<std::string(UINT)> observe;
    std::map<UINT, std::string> seen;
};

CleanupScenario* BusyDeletion::scenario = nullptr;

TEST_F(BusyDeletion, TheWizardAnswersButTakesNoInputWhileRegistryEntriesAreDeleted)
{
    TForm1& form = Search();
    AddOtherEntries(kMarkedEntries - static_cast<int>(CleanupScenario::Orphans().size()));
    form.ShowSearchSummary();
    ASSERT_EQ(form.Label160->Caption(), std::to_string(kMarkedEntries));

    observe = [&form](UINT) {
        return Form7->ListView2->ItemCount() > 0 ? "during the deletion, at entry " +
                                                       std::to_string(form.ProgressBar_Delete->Position())
                                                 : std::string("after the deletion");
    };
    gOnFirstStep = [&form] {
        PostMessageA(form.Handle(), kFirstEntryProbe, 0, 0);
        PostHelpClick(form);
    };
    // With KLARBO_SHOTS set, the page goes to the screenshots twice on its way.
    int shots = 0;
    tk::Application::Instance().SetPumpHook([&form, &shots] {
        const int at = form.ProgressBar_Delete->Position();
        if ((shots == 0 && at >= 60) || (shots == 1 && at >= 140))
            ShootScreen("page10_registry_" + std::to_string(++shots));
    });
    DeleteRegistryEntries(form);
    tk::Application::Instance().SetPumpHook(nullptr);
    // Whatever was left in the queue reaches the wizard now.
    tk::Application::Instance().PumpPending();

    EXPECT_FALSE(gOnFirstStep);
    EXPECT_EQ(seen[kFirstEntryProbe].rfind("during the deletion", 0), 0u) << seen[kFirstEntryProbe];
    EXPECT_EQ(helpRequests, 0);
    EXPECT_TRUE(IsWindowEnabled(form.Handle()));
    EXPECT_EQ(form.ProgressBar_Delete->Position(), kMarkedEntries);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].text, "Selected registry entries deleted.");
    EXPECT_EQ(form.Label160->Caption(), "0");
    std::string data;
    DWORD type = 0;
    ASSERT_TRUE(RegistryFixture::ReadRaw(HKEY_CURRENT_USER, kOthersKey, "Gone0", type, data));
    EXPECT_EQ(data.find_first_not_of('\0'), std::string::npos);
}

TEST_F(BusyDeletion, ALogOffIsRefusedWhileRegistryEntriesAreDeletedAndAllowedAfterwards)
{
    TForm1& form = Search();
    form.ShowSearchSummary();
    ASSERT_NE(form.Label160->Caption(), "0");
    LRESULT during = -1;
    gOnFirstStep = [&form, &during] {
        during = SendMessageA(form.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    };
    DeleteRegistryEntries(form);

    EXPECT_FALSE(gOnFirstStep);
    EXPECT_EQ(during, 0);
    EXPECT_NE(SendMessageA(form.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), 0);
}

TEST_F(BusyDeletion, TheWizardAnswersButTakesNoInputWhileFilesAreListedAndRecycled)
{
    // Enough files in the marked temporary folder that the shell is still at work when the probe comes.
    std::vector<std::string> bulk;
    for (int folder = 0; folder < 30; ++folder)
    {
        const std::string path = CleanupScenario::TempFolder() + "\\BULK" + std::to_string(folder);
        ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        for (int file = 0; file < 40; ++file)
        {
            bulk.push_back(path + "\\F" + std::to_string(file) + ".DAT");
            const HANDLE h = CreateFileA(bulk.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ASSERT_NE(h, INVALID_HANDLE_VALUE);
            CloseHandle(h);
        }
    }
    TForm1& form = Search();
    const std::string preparing = LoadLangString(41000);
    std::thread shooter;
    observe = [&](UINT probe) {
        std::string state = form.Label_Delete->Caption();
        if (probe == kShellProbe)
        {
            int left = 0;
            for (const std::string& file : bulk)
                left += FileExists(file) ? 1 : 0;
            state = std::to_string(left) + " files not yet recycled";
        }
        // With KLARBO_SHOTS set, the page goes to the screenshots: during the list building as it stands,
        // during the shell's run once the wizard has had the time to repaint where the question was.
        if (probe == kListProbe)
            ShootScreen("page10_file_list");
        else
            shooter = std::thread([] {
                Sleep(300);
                ShootScreen("page10_file_shell");
            });
        return state;
    };
    bool posted = false;
    tk::Application::Instance().SetPumpHook([&] {
        if (posted || form.Label_Delete->Caption() != preparing)
            return;
        posted = true;
        PostMessageA(form.Handle(), kListProbe, 0, 0);
        PostHelpClick(form);
    });
    {
        ShellDialogAnswer yes(IDYES, form.Handle(), kShellProbe);
        form.ZelmarButton21Click();
        EXPECT_TRUE(yes.Answered());
    }
    tk::Application::Instance().SetPumpHook(nullptr);
    tk::Application::Instance().PumpPending();
    if (shooter.joinable())
        shooter.join();

    EXPECT_TRUE(posted);
    EXPECT_EQ(seen[kListProbe], preparing);
    EXPECT_NE(seen[kShellProbe], "");
    EXPECT_NE(seen[kShellProbe].rfind("0 ", 0), 0u) << seen[kShellProbe];
    EXPECT_EQ(helpRequests, 0);
    EXPECT_TRUE(IsWindowEnabled(form.Handle()));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(form.Label170->Caption(), "0");
    EXPECT_TRUE(TrashHolds(bulk.front()));
    EXPECT_TRUE(TrashHolds(bulk.back()));
    EXPECT_FALSE(FolderExists(CleanupScenario::TempFolder()));
}

TEST_F(BusyDeletion, TheWizardIsInFrontAfterTheRegistryDeletionsMessages)
{
    TForm1& form = Search();
    EXPECT_EQ(MessagesLeavingTheFront(form, [&form] { form.ZelmarButton8Click(); }, "wizard_after_registry_delete"),
              std::vector<std::string>{});
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].text, LoadLangString(30180));
    EXPECT_EQ(dialogs[1].text, "Selected registry entries deleted.");
    EXPECT_TRUE(IsWindowEnabled(form.Handle()));
}

TEST_F(BusyDeletion, TheWizardIsInFrontAfterEachMessageOfTheFileDeletion)
{
    enum class Run
    {
        Cancelled,         // No to the shell's question
        FilesStay,         // a file held open, which the shell does not move, and one too large for the bin
        EmptyFoldersOnly   // no file for the shell, which then asks nothing
    };
    const std::string refused = LoadLangString(30131);
    const std::string untakeable = LoadLangString(30133);
    const std::string heldPath = "D:\\~SETUP1.TMP";
    const std::string hugePath = "D:\\HUGE.TMP";
    const struct
    {
        const char* name;
        Run run;
    } cases[] = {
        {"cancelled in the shell's question", Run::Cancelled},
        {"files that stay", Run::FilesStay},
        {"only empty temporary folders", Run::EmptyFoldersOnly},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        ASSERT_TRUE(scenario->Seed());
        // Larger than the Recycle Bin once the bin may hold 1% of the drive.
        ULARGE_INTEGER total{};
        ASSERT_TRUE(GetDiskFreeSpaceExA("D:\\", nullptr, &total, nullptr));
        if (c.run == Run::FilesStay)
        {
            ASSERT_TRUE(MakeSizedFile(hugePath, static_cast<int64_t>(total.QuadPart / 100 + 4096)));
        }
        TForm1& form = Search();
        tk::KernelHandle held;
        if (c.run == Run::FilesStay)
        {
            reg.Dword(HKEY_LOCAL_MACHINE, kBitBucket, "Percent", 1);
            held.Reset(CreateFileA(heldPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(held.IsOpen());
        }
        if (c.run == Run::EmptyFoldersOnly)
        {
            for (int i = 0; i < Form8->ListView2->ItemCount(); ++i)
            {
                Form8->ShowCategory(Form8->ListView2->Item(i).ImageIndex() + 1);
                Form8->ZelmarButton4Click();
            }
            Form8->ShowCategory(kFileTempFolders + 1);
            Form8->ZelmarButton3Click();
            for (const std::string& file : CleanupScenario::TempFolderFiles())
                ASSERT_TRUE(DeleteFileA(file.c_str()));
            form.ShowSearchSummary();
        }
        EXPECT_EQ(MessagesLeavingTheFront(form,
                                          [&] {
                                              ShellDialogAnswer answer(c.run == Run::Cancelled ? IDNO : IDYES);
                                              form.ZelmarButton21Click();
                                          }),
                  std::vector<std::string>{});
        held.Reset(nullptr);
        DeleteFileA(hugePath.c_str());
        EXPECT_TRUE(IsWindowEnabled(form.Handle()));
        std::vector<std::string> texts;
        for (const tk::MessageRequest& dialog : dialogs)
            texts.push_back(dialog.text);
        if (c.run == Run::Cancelled)
        {
            EXPECT_EQ(texts, std::vector<std::string>{"Deletion cancelled."});
        }
        if (c.run == Run::EmptyFoldersOnly)
        {
            EXPECT_EQ(texts, std::vector<std::string>{LoadLangString(30122)});
        }
        if (c.run != Run::FilesStay)
            continue;
        // Under which of the two warnings the held file counts is not at stake here; the huge file always
        // counts as one that the Recycle Bin cannot take.
        for (const std::string& text : texts)
            EXPECT_TRUE(EndsWith(text, refused) || EndsWith(text, untakeable)) << text;
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&untakeable](const std::string& text) { return EndsWith(text, untakeable); }));
    }
}

} // namespace
