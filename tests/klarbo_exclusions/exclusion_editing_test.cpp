/*
 * Tests how the wizard's exclusion pages edit their three lists (excluded folders, excluded files
 * and names excluded from the duplicates search) through the plus, minus and "..." buttons and the
 * two name dialogs, and how those lists are saved at the close. The Exclusions fixture builds the
 * wizard past its splash page with a startup probe that points the program folder at a scratch
 * folder. Message boxes and the open-file dialog are replaced by hooks that record what was asked
 * and hand back the test's picks. Folder choices come from ChosenFolder swapped into the form, and
 * typed names come from AnswerNameDialog, which drives a name dialog from inside its OnShow
 * handler. Restart closes and rebuilds the wizard so the saved list files can be checked and read
 * back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cleaner/klarbo_program.h"
#include "cleaner/main_window.h"
#include "cleaner/name_dialogs.h"
#include "controls/folder_dialog.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_check_box.h"
#include "foundation/path_helpers.h"
#include "foundation/program_scope.h"
#include "foundation/text_helpers.h"
#include "tests/klarbo_support/klarbo_windows_start.h"
#include "tests/support/browse_dialog.h"
#include "tests/support/host_link.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screenshot_pause.h"
#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/message_dialog.h"
#include "toolkit/open_dialog.h"
#include "toolkit/timer.h"

namespace
{

// The exact texts the message hook must record; the '\r' splits the drive warning into the two
// lines the message box shows.
const char* const kDriveWarning = "This option only excludes folders.\rPlease don't try to select drives!";
const char* const kWildcardWarning = "Wildcards (e.g. \"*\" or \"?\") not permitted here!";

// Hands back what a person would have chosen, without showing the shell's dialog.
class ChosenFolder : public TFolderDialog
{
public:
    explicit ChosenFolder(tk::Component* owner) : TFolderDialog(owner) {}
    std::string answer; // empty: the user cancels
    // The directory is set even on a cancel, so after an empty answer the dialog's directory reads
    // empty as well; only the return value tells a cancel from a choice.
    bool Execute() override
    {
        SetDirectory(answer);
        return !answer.empty();
    }
};

// Drops a trailing '\r' so lines of CRLF files compare equal to plain strings; a missing file
// gives an empty vector because the stream fails at once.
std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The wizard as the program makes it, its list files in a folder of the test; message boxes and the
// file dialogs answer as the test says.
class Exclusions : public ::testing::Test
{
protected:
    // The options key is cleared first so no option saved by an earlier test shapes the new
    // wizard; every message box answers OK and leaves its text in messages.
    void SetUp() override
    {
        RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kOptionsKey);
        tk::SetMessageDialogHook([this](const tk::MessageRequest& request) {
            messages.push_back(request.text);
            return tk::mrOk;
        });
        // Records the FileName the dialog was opened with, hands back the picked files, and
        // reports Cancel when picked is empty.
        tk::OpenDialog::SetHook([this](tk::OpenDialog& dialog) {
            openedWith.push_back(dialog.FileName);
            dialog.SetFiles(picked);
            return !picked.empty();
        });
        Start();
    }

    // The wizard is destroyed while the hooks are still set, so nothing it shows on the way out
    // reaches a real dialog; then the probe and options key are reset for the next test.
    void TearDown() override
    {
        Destroy();
        tk::OpenDialog::SetHook(nullptr);
        tk::SetMessageDialogHook(nullptr);
        SetStartupProbe(StartupProbe{});
        RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kOptionsKey);
    }

    // The colour depth and platform are fixed for the start; programDir copies the scratch path
    // into the lambda, so the probe does not depend on this stack frame.
    void Start()
    {
        StartupProbe probe;
        probe.colorDepth = [] { return 32; };
        probe.platformName = [] { return std::string("Win95"); };
        const std::string dir = folder.Path();
        probe.programDir = [dir] { return dir; };
        SetStartupProbe(probe);
        application = std::make_unique<tk::Component>();
        form = &CreateKlarboWindowsPastSplash(*application);
    }

    // The main form is unset before its owner is released, and form is nulled so no later step
    // touches the destroyed wizard.
    void Destroy()
    {
        tk::Form::SetMainForm(nullptr);
        application.reset();
        form = nullptr;
    }

    // FormClose runs the wizard's closing work, which writes the user list files that the save
    // test reads, before the wizard is rebuilt and loads them again.
    void Restart()
    {
        form->FormClose();
        Destroy();
        Start();
    }

    // The dialog is created with form as its owner, and the form's pointer is replaced so the
    // folder page's plus button calls ChosenFolder::Execute.
    ChosenFolder& ReplaceFolderDialog()
    {
        auto* chosen = new ChosenFolder(form);
        form->FolderDialog1 = chosen;
        return *chosen;
    }

    // Clicks the button that opens the dialog, types the text as it shows and leaves it by the named way.
    enum class Leave
    {
        Ok,
        Back,
        CloseBox
    };
    // The replacement OnShow handler runs while opener.Click is still under way. It first calls
    // the dialog's own handler, then records the text and focus the dialog came up with, types,
    // and leaves the requested way. The dialog's own handler is put back afterwards, so the
    // reference captures never outlive this call.
    void AnswerNameDialog(TZelmarButton& opener, NameDialog& dialog, const std::string& typed, Leave leave)
    {
        const tk::NotifyEvent own = dialog.OnShow;
        dialog.OnShow = [&](tk::Component& sender) {
            own(sender);
            seenText = dialog.Edit1->Text();
            seenFocus = GetFocus() == dialog.Edit1->Handle();
            dialog.Edit1->SetText(typed);
            // Ok and Back press b1 and b2; CloseBox posts WM_CLOSE as the title bar's close box
            // would.
            if (leave == Leave::Ok)
                dialog.b1->Click();
            else if (leave == Leave::Back)
                dialog.b2->Click();
            else
                PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0);
        };
        opener.Click();
        dialog.OnShow = own;
    }

    ScratchFolder folder;
    std::unique_ptr<tk::Component> application;
    TForm1* form = nullptr;
    std::vector<std::string> messages;
    std::vector<std::string> picked;
    std::vector<std::string> openedWith;
    // Starts as a text the dialog never shows, so a test can tell whether OnShow ran at all.
    std::string seenText = "not shown";
    bool seenFocus = false;
};

TEST(PathParts, ParentKeepsOnlyARootsBackslashAndNameFollowsTheLastSeparator)
{
    const struct
    {
        const char* path;
        const char* parent;
        const char* name;
    } cases[] = {
        {"C:\\WINDOWS\\TEMP", "C:\\WINDOWS", "TEMP"},
        {"C:\\WINDOWS", "C:\\", "WINDOWS"},
        {"C:\\", "C:\\", ""},
        {"C:README.TXT", "C:", "README.TXT"},
        {"\\\\SERVER\\SHARE\\DIR", "\\\\SERVER\\SHARE", "DIR"},
        {"README.TXT", "", "README.TXT"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(PathParent(c.path), c.parent) << c.path;
        EXPECT_EQ(PathName(c.path), c.name) << c.path;
    }
}

// Each case starts from the same two entries. C:\WINDOWS\TEMP\X is added even though its
// grandparent is listed, because only the chosen folder and its direct parent are compared,
// without regard to letter case. ZelmarButton2 is the folder page's plus button.
TEST_F(Exclusions, AFolderIsAddedUnlessItIsADriveOrItOrItsParentIsListed)
{
    const struct
    {
        const char* chosen;
        bool added;
        const char* warning;
    } cases[] = {
        {"C:\\", false, kDriveWarning},
        {"C:\\WINDOWS\\TEMP", false, nullptr},   // its parent is listed
        {"c:\\windows", false, nullptr},          // listed in other letter case
        {"C:\\WINDOWS\\TEMP\\X", true, nullptr},  // only the direct parent counts
        {"C:\\Program Files", true, nullptr},     // kept as the dialog shows it
        {"", false, nullptr},                     // cancelled
    };
    ChosenFolder& dialog = ReplaceFolderDialog();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        form->ListBox1->Clear();
        form->ListBox1->Add("D:\\DATA");
        form->ListBox1->Add("C:\\WINDOWS");
        messages.clear();
        dialog.answer = c.chosen;
        form->ZelmarButton2->Click();
        std::vector<std::string> expected = {"D:\\DATA", "C:\\WINDOWS"};
        if (c.added)
            expected.push_back(c.chosen);
        EXPECT_EQ(form->ListBox1->Items(), expected);
        EXPECT_EQ(messages, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    }
}

// The file dialog opens with an empty FileName even though one was set. b.txt is dropped because
// C:\DATA\B.TXT is listed in other letter case; the other picks keep their case and the dialog's
// order. A cancelled pick adds nothing.
TEST_F(Exclusions, PickedFilesAreAppendedInTheDialogsOrderExceptThoseListed)
{
    form->ListBox2->Clear();
    form->ListBox2->Add("C:\\DATA\\B.TXT");
    form->OpenDialog1->FileName = "C:\\DATA\\LAST.TXT";
    picked = {"C:\\Data\\c.txt", "C:\\Data\\b.txt", "C:\\Data\\a.txt"};
    form->ZelmarButton5->Click();
    EXPECT_EQ(openedWith, std::vector<std::string>{""});
    EXPECT_TRUE(form->OpenDialog1->AllowMultiSelect);
    EXPECT_EQ(form->ListBox2->Items(),
              (std::vector<std::string>{"C:\\DATA\\B.TXT", "C:\\Data\\c.txt", "C:\\Data\\a.txt"}));

    picked.clear();
    form->ZelmarButton5->Click();
    EXPECT_EQ(form->ListBox2->Count(), 3);
}

// leave is cast to Leave, so its numbers must follow the enum's order; added is the expected
// upper-case entry, or null when nothing is added.
struct TypedCase
{
    int page;
    const char* typed;
    int leave; // 0 OK, 1 <<, 2 close box
    const char* added;
    bool warned;
};

// Page 5 (Form2) and page 18 (Form5) differ. On page 5 a wildcard only in the folder part goes
// with the folder and the name is taken; on page 18 a wildcard anywhere is refused. Names are
// upper-cased with folder and drive removed, and empty or listed names are ignored without a
// message. Back and the close box add nothing.
TEST_F(Exclusions, TypedNamesLoseTheirFolderAndAreRefusedWithWildcards)
{
    const TypedCase cases[] = {
        {5, "c:\\temp\\readme.txt", 0, "README.TXT", false},
        {5, "*.zip", 0, nullptr, true},
        {5, "file??.doc", 0, nullptr, true},
        {5, "c:\\te*p\\readme.txt", 0, "README.TXT", false},
        {18, "c:\\te*p\\readme.txt", 0, nullptr, true},
        {18, "c:\\temp\\readme.txt", 0, "README.TXT", false},
        {18, "*.zip", 0, nullptr, true},
        {5, "c:readme.txt", 0, "README.TXT", false},
        {5, "", 0, nullptr, false},
        {5, "old.txt", 0, nullptr, false}, // listed already
        {18, "old.txt", 0, nullptr, false},
        {5, "readme.txt", 1, nullptr, false},
        {18, "readme.txt", 2, nullptr, false},
    };
    for (const TypedCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.typed);
        tk::ListBox& box = c.page == 5 ? *form->ListBox2 : *form->ListBox3;
        NameDialog& dialog = c.page == 5 ? static_cast<NameDialog&>(*Form2) : static_cast<NameDialog&>(*Form5);
        form->ListBox2->Clear();
        form->ListBox3->Clear();
        box.Add("OLD.TXT");
        messages.clear();
        // Text left in the edit must be gone when the dialog opens; seenText checks this.
        dialog.Edit1->SetText("left from before");
        AnswerNameDialog(c.page == 5 ? *form->ZelmarButton11 : *form->ZelmarButton16, dialog, c.typed,
                         static_cast<Leave>(c.leave));

        EXPECT_EQ(seenText, "");
        EXPECT_TRUE(seenFocus);
        EXPECT_FALSE(dialog.Visible());
        std::vector<std::string> expected = {"OLD.TXT"};
        if (c.added)
            expected.push_back(c.added);
        EXPECT_EQ(box.Items(), expected);
        // The summed counts show that nothing went into the other page's list.
        EXPECT_EQ(form->ListBox2->Count() + form->ListBox3->Count(), static_cast<int>(expected.size()));
        EXPECT_EQ(messages, c.warned ? std::vector<std::string>{kWildcardWarning} : std::vector<std::string>{});
    }
}

// The "..." button fills in the picked file's name; the dialog itself shows its texts, the wizard's
// background and the edit box with the focus.
TEST_F(Exclusions, TheNameDialogsShowTheirTextsAndTakeAPickedFilesName)
{
    const struct
    {
        NameDialog* dialog;
        TZelmarButton* opener;
        const char* caption;
        int clientHeight;
        const char* fileTitle;
    } dialogs[] = {
        {Form2, form->ZelmarButton11, "Specify specific filenames for exclusion.", 224,
         "Please select file(s)..."},
        {Form5, form->ZelmarButton16, "Exclude files from Duplicates Search", 240,
         "Bitte Datei(en) ausw\xE4hlen..."},
    };
    for (const auto& d : dialogs)
    {
        SCOPED_TRACE(d.caption);
        NameDialog& dialog = *d.dialog;
        EXPECT_EQ(dialog.Caption(), d.caption);
        EXPECT_EQ(dialog.OpenDialog1->Title, d.fileTitle);
        EXPECT_FALSE(dialog.OpenDialog1->AllowMultiSelect);
        EXPECT_EQ(tk::Find<tk::Label>(dialog, "Label1").Caption(),
                  "This option enables you to enter specific filenames for exclusion.");
        EXPECT_EQ(tk::Find<tk::Label>(dialog, "Label7").Caption(), "are neither necessary nor permitted!");

        openedWith.clear();
        picked = {"C:\\Some Folder\\Read Me.txt"};
        dialog.OpenDialog1->FileName = "C:\\LAST.TXT";
        const tk::NotifyEvent own = dialog.OnShow;
        bool backgroundShown = false;
        int clientWidth = 0;
        int clientHeight = 0;
        dialog.OnShow = [&](tk::Component& sender) {
            own(sender);
            backgroundShown = !dialog.Image1->Picture().Empty();
            clientWidth = dialog.ClientWidth();
            clientHeight = dialog.ClientHeight();
            // BitBtn3, the "..." button, runs the open hook; the edit receives only the picked
            // file's name in its own letter case, and b1 then adds it upper-cased to the page's
            // list.
            dialog.BitBtn3->Click();
            HoldForScreenshot();
            dialog.b1->Click();
        };
        d.opener->Click();
        dialog.OnShow = own;
        // Although FileName was set beforehand, the file dialog is opened with it empty.
        EXPECT_EQ(openedWith, std::vector<std::string>{""});
        EXPECT_EQ(dialog.Edit1->Text(), "Read Me.txt");
        EXPECT_TRUE(backgroundShown);
        EXPECT_EQ(clientWidth, 361);
        EXPECT_EQ(clientHeight, d.clientHeight);
    }
    EXPECT_EQ(form->ListBox2->Item(form->ListBox2->Count() - 1), "READ ME.TXT");
    EXPECT_EQ(form->ListBox3->Item(form->ListBox3->Count() - 1), "READ ME.TXT");
    // Only page 5's dialog stays on top.
    EXPECT_TRUE(Form2->StayOnTop());
    EXPECT_FALSE(Form5->StayOnTop());
}

// Each page's minus button with its list: with no selection nothing is removed, with row 1
// selected only that row goes, and no message is shown either way.
TEST_F(Exclusions, MinusRemovesTheSelectedEntryAndNothingWithoutASelection)
{
    const std::pair<TZelmarButton*, tk::ListBox*> pages[] = {
        {form->ZelmarButton3, form->ListBox1}, {form->ZelmarButton6, form->ListBox2},
        {form->ZelmarButton17, form->ListBox3}};
    for (const auto& [minus, box] : pages)
    {
        box->Clear();
        box->Add("ONE");
        box->Add("TWO");
        box->Add("THREE");
        box->SetItemIndex(-1);
        minus->Click();
        EXPECT_EQ(box->Count(), 3);
        box->SetItemIndex(1);
        minus->Click();
        EXPECT_EQ(box->Items(), (std::vector<std::string>{"ONE", "THREE"}));
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(Exclusions, WhatTheButtonsChangedIsSavedAtTheCloseAndReadBackAtTheNextStart)
{
    // A list the user had, one of whose entries goes.
    Destroy();
    // Written with CRLF endings after the wizard is gone, so the next start loads it as the user's
    // duplicates list.
    std::ofstream(folder.Path() + "\\DOPPELEXP_USER.INI", std::ios::binary) << "OLD.TXT\r\nGONE.TXT\r\n";
    Start();
    // Entries load in file order, which puts GONE.TXT in row 1.
    ASSERT_EQ(form->ListBox3->IndexOf("GONE.TXT"), 1);
    form->ListBox3->SetItemIndex(1);
    form->ZelmarButton17->Click();

    ReplaceFolderDialog().answer = "C:\\Some Folder";
    form->ZelmarButton2->Click();
    picked = {"C:\\Data\\Report.doc"};
    form->ZelmarButton5->Click();
    AnswerNameDialog(*form->ZelmarButton11, *Form2, "c:\\temp\\readme.txt", Leave::Ok);
    AnswerNameDialog(*form->ZelmarButton16, *Form5, "Setup.exe", Leave::Ok);
    // Taken just before the close: the saved folder file must match the whole list as it stood
    // then, not only the added folder.
    const std::vector<std::string> folders = form->ListBox1->Items();
    Restart();

    const std::vector<std::string> savedFolders = Lines(folder.Path() + "\\DIRSEXP_USER.INI");
    ASSERT_FALSE(savedFolders.empty());
    EXPECT_EQ(savedFolders, folders);
    // Saved as entered: the picked file keeps its letter case, and the typed name was already
    // upper-cased when added.
    EXPECT_EQ(Lines(folder.Path() + "\\FILESEXP_USER.INI"),
              (std::vector<std::string>{"C:\\Data\\Report.doc", "README.TXT"}));
    EXPECT_EQ(Lines(folder.Path() + "\\DOPPELEXP_USER.INI"), (std::vector<std::string>{"OLD.TXT", "SETUP.EXE"}));

    // Read back upper case, as every loaded entry is.
    EXPECT_GE(form->ListBox1->IndexOf("C:\\SOME FOLDER"), 0);
    EXPECT_EQ(form->ListBox1->Item(form->ListBox1->IndexOf("C:\\SOME FOLDER")), "C:\\SOME FOLDER");
    EXPECT_EQ(form->ListBox2->Items(), (std::vector<std::string>{"C:\\DATA\\REPORT.DOC", "README.TXT"}));
    EXPECT_EQ(form->ListBox3->Items(), (std::vector<std::string>{"OLD.TXT", "SETUP.EXE"}));
}

// The handler sees the state before the click: switching restricting on enables the type boxes.
TEST_F(Exclusions, TheRestrictBoxEnablesTheTypeBoxesWhenSwitchedOnAndGreysThemWhenOff)
{
    // Each click toggles the box, first on, then off. The check marks set on the type boxes must
    // survive both; only enabling and greying follow the restrict box.
    TZelmarCheckBox& restrict = *form->ZelmarCheckBox5;
    ASSERT_FALSE(restrict.checked());
    for (size_t i = 0; i < form->TypeBoxes.size(); ++i)
        form->TypeBoxes[i]->Setchecked(i == 1);
    for (const bool on : {true, false})
    {
        restrict.Click();
        EXPECT_EQ(restrict.checked(), on);
        for (size_t i = 0; i < form->TypeBoxes.size(); ++i)
        {
            EXPECT_EQ(form->TypeBoxes[i]->grayed(), !on) << i;
            EXPECT_EQ(form->TypeBoxes[i]->Enabled(), on) << i;
            EXPECT_EQ(form->TypeBoxes[i]->checked(), i == 1) << i;
        }
    }
}

// The real folder dialog over the wizard: its title and the last folder chosen shown again; OK adds it.
TEST_F(Exclusions, PlusOnTheFolderPageOpensTheFolderDialogAndAddsTheChosenFolder)
{
    // Drives the shell's real browse dialog. A second thread waits for it, reads the status line
    // once text appears there, reads the title and posts OK, while the main thread stays inside
    // Click until the dialog closes.
    const std::string chosen = folder.Folder("Kept Folder");
    form->Show();
    form->ShowPage(kPageExcludedFolders);
    form->FolderDialog1->SetDirectory(chosen);
    std::string title;
    std::string status;
    std::thread user([&] {
        HWND dialog = nullptr;
        if (!WaitFor([&] { return (dialog = FindBrowseDialog()) != nullptr; }, 20000))
            return;
        WaitFor([&] {
            char text[MAX_PATH] = {};
            GetWindowTextA(GetDlgItem(dialog, kBrowseStatusId), text, sizeof text);
            status = text;
            return !status.empty();
        });
        char text[256] = {};
        GetWindowTextA(dialog, text, sizeof text);
        title = text;
        HoldForScreenshot();
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    form->ZelmarButton2->Click();
    user.join();
    EXPECT_EQ(title, "Please select folder...");
    EXPECT_FALSE(status.empty());
    ASSERT_GT(form->ListBox1->Count(), 0);
    EXPECT_TRUE(EqualNoCase(form->ListBox1->Item(form->ListBox1->Count() - 1), chosen))
        << form->ListBox1->Item(form->ListBox1->Count() - 1);
    EXPECT_EQ(form->FolderDialog1->RootFolder(), sfoMyComputer);
}

} // namespace
