/*
 * Tests for Klarbo's wizard window, built as the program builds it, with fake drives (A removable,
 * C fixed, D CD-ROM, N network, Z the host's root) and a scratch folder as the program folder. The
 * Klarbo fixture clears the options key around each test and records every message box, answering
 * each with its answer field. Start runs the splash timer by hand to reach the main menu. Close
 * calls FormClose, which writes the options, and then destroys the windows, so a later Start reads
 * them back. The tests cover navigation against page tables, help topics, button faces, saved
 * options, string-table captions and whether texts fit, with optional BMP captures of each page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cleaner/klarbo_program.h"
#include "cleaner/main_window.h"
#include "cleaner/name_dialogs.h"
#include "cleaner/result_windows.h"
#include "controls/captioned_controls.h"
#include "controls/folder_dialog.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_check_box.h"
#include "controls/zelmar_drives.h"
#include "controls/zelmar_notebook.h"
#include "foundation/program_scope.h"
#include "foundation/registry_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "tests/klarbo_support/klarbo_windows_start.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "toolkit/application.h"
#include "toolkit/combo_box.h"
#include "toolkit/help.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/list_view.h"
#include "toolkit/message_dialog.h"
#include "toolkit/open_dialog.h"
#include "toolkit/timer.h"

namespace
{

// A: removable, C: fixed, D: CD-ROM, N: network, Z: fixed but the host's root folder.
DriveProbe TestDrives()
{
    DriveProbe probe;
    // Bits 0, 2, 3, 13 and 25 are the drive letters A, C, D, N and Z.
    probe.logicalDrives = []() -> DWORD { return (1u << 0) | (1u << 2) | (1u << 3) | (1u << 13) | (1u << 25); };
    probe.driveType = [](const std::string& root) -> UINT {
        // Only the letter decides the type; every letter the switch does not name, C and Z among
        // them, counts as fixed.
        switch (root[0])
        {
        case 'A': return DRIVE_REMOVABLE;
        case 'D': return DRIVE_CDROM;
        case 'N': return DRIVE_REMOTE;
        default: return DRIVE_FIXED;
        }
    };
    // Every drive reports success with an empty volume label.
    probe.volumeLabel = [](const std::string&, std::string& label) {
        label.clear();
        return true;
    };
    // Only Z reports a host path, which marks it as the host's root folder; every other root
    // returns an empty path.
    probe.hostPath = [](const std::string& root) { return root[0] == 'Z' ? std::string("/") : std::string(); };
    return probe;
}

// The windows of one program start, made as the program makes them, with the options key and the
// list folder of the test.
class Klarbo : public ::testing::Test
{
protected:
    // Removing the key first makes each test a first start unless it writes values itself. The
    // drive probe is set before any window is made.
    void SetUp() override
    {
        RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kOptionsKey);
        SetDriveProbe(TestDrives());
        // The hook reads answer when each message arrives, so a test can change the reply between
        // steps; the request is recorded before the reply.
        tk::SetMessageDialogHook([this](const tk::MessageRequest& request) {
            messages.push_back(request);
            return answer;
        });
    }

    // The windows go first, then the real hook and probes return, and the key is removed so no
    // test sees another's saved options.
    void TearDown() override
    {
        Destroy();
        tk::SetMessageDialogHook(nullptr);
        SetDriveProbe(DriveProbe{});
        SetStartupProbe(StartupProbe{});
        RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kOptionsKey);
    }

    // The windows as the user meets them: the splash over, on the main menu.
    void Start(const std::string& platform = "Win95")
    {
        StartOnTheSplash(platform);
        // Calls the splash timer's handler directly instead of waiting for it, so the main menu is
        // there before any step of the test.
        form->Timer1Timer();
    }

    // The windows as they are made, on the splash with its timer running.
    void StartOnTheSplash(const std::string& platform = "Win95")
    {
        StartupProbe probe;
        probe.colorDepth = [] { return 32; };
        // platform is captured by value, because the probe is called after this method has
        // returned.
        probe.platformName = [platform] { return platform; };
        const std::string dir = folder.Path();
        // The program folder is the scratch folder, so the help file path and the user list files
        // resolve there, as the help and restart tests check.
        probe.programDir = [dir] { return dir; };
        SetStartupProbe(probe);
        application = std::make_unique<tk::Component>();
        CreateKlarboWindows(*application);
        // CreateKlarboWindows leaves the main window in the global Form1; form keeps it for the
        // test.
        form = Form1;
    }

    void Destroy()
    {
        // The main form is cleared before application, which owns the windows, destroys them.
        tk::Form::SetMainForm(nullptr);
        application.reset();
        form = nullptr;
    }

    // Closing the window saves as the program does when it ends.
    void Close()
    {
        // FormClose writes the options to the registry and the list files, as the program does on
        // exit.
        form->FormClose();
        Destroy();
    }

    // Unlike the support header's row, this one includes Help. The fixed order matches the strings
    // in kShownOnArrival and kNavigation, so results compare as plain text.
    std::string VisibleButtons() const
    {
        const std::pair<TZelmarButton*, const char*> row[] = {
            {form->Button_Beenden, "Quit"}, {form->Button_Hilfe, "Help"}, {form->Button_Menu, "Menu"},
            {form->Button_start, "Start"}, {form->Button_STOP, "Stop"},   {form->Button_Zurueck, "<<"},
            {form->Button_Weiter, ">>"}};
        std::string shown;
        for (const auto& [button, name] : row)
        {
            if (button->Visible())
            {
                if (!shown.empty())
                    shown += ' ';
                shown += name;
            }
        }
        return shown;
    }

    // Returns -1 when the key cannot be opened, which tells a missing key from an empty one. The
    // eighth argument of RegQueryInfoKeyA receives the number of values.
    static int CountValues()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kOptionsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return -1;
        DWORD count = 0;
        RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                         nullptr, nullptr);
        RegCloseKey(key);
        return static_cast<int>(count);
    }

    // A fresh scratch folder per fixture, so list files from one test never reach another.
    ScratchFolder folder;
    std::unique_ptr<tk::Component> application;
    TForm1* form = nullptr;
    std::vector<tk::MessageRequest> messages;
    // The reply given to every message box until a test sets another; Yes by default.
    int answer = tk::mrYes;
};

// The bottom row each page shows when the navigation reaches it.
const char* const kShownOnArrival[kPageCount] = {
    "Quit Help", "Quit Help", "Quit Help Menu >>", "Quit Help Menu << >>", "Quit Help Menu << >>",
    "Quit Help Menu << >>", "Quit Help Menu <<", "Quit Help Menu Start", "Help Stop", "Quit Help Menu",
    "Quit Help Stop", "Quit Help Menu >>", "Help Stop", "Quit Help Menu", "Quit Help Menu >>",
    "Quit Help Menu << >>", "Quit Help Menu << >>", "Quit Help Menu Start <<", "Quit Help Menu Start <<",
    "Help Stop", "Quit Help Menu", "Quit Help Menu Start",
};

// Which handler a navigation case calls; the switch in NavigationFollowsThePageTables maps each
// one to its button's click method.
enum class Press
{
    Auto,
    UserDefined,
    DllSearch,
    Duplicates,
    Options,
    Forward,
    Back,
    Menu,
    Quit
};

// One step of the page tables: the page to start on, the boxes to set, the press, the answer to
// any message, and the page, bottom row and message to expect afterwards.
struct NavigationCase
{
    // The page shown before the press.
    int page;
    // R, F, C: the registry, file and cache boxes of page 14; X: the restrict box of page 11, T: one
    // type box; m: no confirmation on Menu.
    const char* boxes;
    Press press;
    // The reply to any message the press raises; 0 where no message is expected.
    int answer;
    int nextPage;
    const char* visible;
    int message; // string number of the message shown, 0 for none
};

// For example, page 14 with none of R, F or C checked stays on 14 and shows message 30040. Page
// 20's Menu asks with 30060 and goes to page 1 only on Yes; No and no answer both stay. The "m"
// case unchecks CheckBox1, so Menu on page 13 leaves without asking.
const NavigationCase kNavigation[] = {
    {1, "", Press::Auto, 0, 21, "Quit Help Menu Start", 0},
    {1, "", Press::UserDefined, 0, 14, "Quit Help Menu >>", 0},
    {1, "", Press::DllSearch, 0, 7, "Quit Help Menu Start", 0},
    {1, "", Press::Duplicates, 0, 11, "Quit Help Menu >>", 0},
    {1, "", Press::Options, 0, 2, "Quit Help Menu >>", 0},
    {2, "", Press::Forward, 0, 3, "Quit Help Menu << >>", 0},
    {3, "", Press::Forward, 0, 4, "Quit Help Menu << >>", 0},
    {4, "", Press::Forward, 0, 5, "Quit Help Menu << >>", 0},
    {5, "", Press::Forward, 0, 6, "Quit Help Menu <<", 0},
    {11, "T", Press::Forward, 0, 18, "Quit Help Menu Start <<", 0},
    {11, "", Press::Forward, 0, 18, "Quit Help Menu Start <<", 0},
    {11, "X", Press::Forward, 0, 11, "Quit Help Menu >>", 30050},
    {11, "XT", Press::Forward, 0, 18, "Quit Help Menu Start <<", 0},
    {14, "RFC", Press::Forward, 0, 15, "Quit Help Menu << >>", 0},
    {14, "FC", Press::Forward, 0, 16, "Quit Help Menu << >>", 0},
    {14, "C", Press::Forward, 0, 17, "Quit Help Menu Start <<", 0},
    {14, "", Press::Forward, 0, 14, "Quit Help Menu >>", 30040},
    {15, "RF", Press::Forward, 0, 16, "Quit Help Menu << >>", 0},
    {15, "R", Press::Forward, 0, 17, "Quit Help Menu Start <<", 0},
    {16, "RF", Press::Forward, 0, 17, "Quit Help Menu Start <<", 0},
    {2, "", Press::Back, 0, 1, "Quit Help", 0},
    {3, "", Press::Back, 0, 2, "Quit Help Menu >>", 0},
    {4, "", Press::Back, 0, 3, "Quit Help Menu << >>", 0},
    {5, "", Press::Back, 0, 4, "Quit Help Menu << >>", 0},
    {6, "", Press::Back, 0, 5, "Quit Help Menu << >>", 0},
    {14, "", Press::Back, 0, 1, "Quit Help", 0},
    {15, "R", Press::Back, 0, 14, "Quit Help Menu >>", 0},
    {16, "RF", Press::Back, 0, 15, "Quit Help Menu << >>", 0},
    {16, "F", Press::Back, 0, 14, "Quit Help Menu >>", 0},
    {17, "RF", Press::Back, 0, 16, "Quit Help Menu << >>", 0},
    {17, "R", Press::Back, 0, 15, "Quit Help Menu << >>", 0},
    {17, "C", Press::Back, 0, 14, "Quit Help Menu >>", 0},
    {18, "", Press::Back, 0, 11, "Quit Help Menu >>", 0},
    {15, "", Press::Menu, 0, 1, "Quit Help", 0},
    {21, "", Press::Menu, 0, 1, "Quit Help", 0},
    {20, "", Press::Menu, tk::mrNo, 20, "Quit Help Menu", 30060},
    {20, "", Press::Menu, tk::mrNone, 20, "Quit Help Menu", 30060},
    {20, "", Press::Menu, tk::mrYes, 1, "Quit Help", 30060},
    {13, "m", Press::Menu, 0, 1, "Quit Help", 0},
    {0, "", Press::Quit, tk::mrNo, 0, "Quit Help", 30030},
};

// True when flag appears anywhere in boxes; the order of the flags does not matter.
bool Has(const char* boxes, char flag)
{
    return std::string(boxes).find(flag) != std::string::npos;
}

TEST_F(Klarbo, NavigationFollowsThePageTables)
{
    // All cases share one set of windows, so every case sets the page, the buttons and the boxes
    // it depends on itself.
    Start();
    for (const NavigationCase& c : kNavigation)
    {
        SCOPED_TRACE("page " + std::to_string(c.page) + " boxes \"" + c.boxes + "\" press " +
                     std::to_string(static_cast<int>(c.press)));
        // ShowPage only changes the page; the bottom row is then set by hand to the row that
        // arriving at the page would show, so every press starts from the state navigation would
        // leave.
        form->ShowPage(c.page);
        const std::string arrival = kShownOnArrival[c.page];
        for (TZelmarButton* b : {form->Button_Beenden, form->Button_Hilfe, form->Button_Menu, form->Button_start,
                                 form->Button_STOP, form->Button_Zurueck, form->Button_Weiter})
            b->SetVisible(false);
        form->Button_Beenden->SetVisible(arrival.find("Quit") != std::string::npos);
        form->Button_Hilfe->SetVisible(true);
        form->Button_Menu->SetVisible(arrival.find("Menu") != std::string::npos);
        form->Button_start->SetVisible(arrival.find("Start") != std::string::npos);
        form->Button_STOP->SetVisible(arrival.find("Stop") != std::string::npos);
        form->Button_Zurueck->SetVisible(arrival.find("<<") != std::string::npos);
        form->Button_Weiter->SetVisible(arrival.find(">>") != std::string::npos);
        // Help stays visible on every page, which is why it is set to true without looking at the
        // arrival row.
        ASSERT_EQ(arrival, VisibleButtons());

        // Every box is set, checked or not, on each case, so no state carries over from the case
        // before.
        form->ZelmarCheckBox_Reg->Setchecked(Has(c.boxes, 'R'));
        form->ZelmarCheckBox_Files->Setchecked(Has(c.boxes, 'F'));
        form->ZelmarCheckBox7->Setchecked(Has(c.boxes, 'C'));
        form->ZelmarCheckBox5->Setchecked(Has(c.boxes, 'X'));
        // T checks only the type box at index 2; all other type boxes are unchecked.
        for (size_t i = 0; i < form->TypeBoxes.size(); ++i)
            form->TypeBoxes[i]->Setchecked(i == 2 && Has(c.boxes, 'T'));
        // CheckBox1 is checked unless the case has "m".
        form->CheckBox1->SetChecked(!Has(c.boxes, 'm'));
        form->ZelmarCheckBox33->Setchecked(true);
        // Clearing the messages and setting the answer here means each case sees only the messages
        // its own press raised.
        messages.clear();
        answer = c.answer;

        switch (c.press)
        {
        case Press::Auto: form->ZelmarButton7Click(); break;
        case Press::UserDefined: form->ZelmarButton1Click(); break;
        case Press::DllSearch: form->ZelmarButton9Click(); break;
        case Press::Duplicates: form->ZelmarButton12Click(); break;
        case Press::Options: form->ZelmarButton_CustomClick(); break;
        case Press::Forward: form->Button_WeiterClick(); break;
        case Press::Back: form->Button_ZurueckClick(); break;
        case Press::Menu: form->Button_MenuClick(); break;
        case Press::Quit: form->Button_BeendenClick(); break;
        }

        EXPECT_EQ(c.nextPage, form->PageIndex());
        EXPECT_EQ(c.visible, VisibleButtons());
        // A case without a message must raise none at all; one with a message must raise exactly
        // one.
        if (c.message == 0)
        {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(1u, messages.size());
        // Message 30050 is two string-table lines joined by a carriage return; every other message
        // is a single string.
        const std::string expected =
            c.message == 30050 ? LoadLangString(30050) + "\r" + LoadLangString(30051) : LoadLangString(c.message);
        EXPECT_EQ(expected, messages[0].text);
    }
}

TEST_F(Klarbo, TheSplashEndsOnTheMainMenuAndTheHintLineShowsTheHint)
{
    // Stops short of the timer, so the test can see the splash as it is made: timer on, splash
    // page, only Quit and Help, and string 100 on the hint line.
    StartOnTheSplash();
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_EQ(kPageSplash, form->PageIndex());
    EXPECT_EQ("Quit Help", VisibleButtons());
    EXPECT_EQ(LoadLangString(100), form->Label53->Caption());
    // One tick ends the splash: the menu comes up and the timer turns itself off, so it cannot
    // fire again.
    form->Timer1Timer();
    EXPECT_EQ(kPageMenu, form->PageIndex());
    EXPECT_FALSE(form->Timer1->Enabled());

    // Stop shares Start's place.
    EXPECT_EQ(form->Button_start->Left(), form->Button_STOP->Left());
    EXPECT_EQ(form->Button_start->Top(), form->Button_STOP->Top());

    tk::Application& app = tk::Application::Instance();
    // Setting the application's hint puts its text on the window's hint line; an empty hint clears
    // it.
    app.SetHint(form->ZelmarButton7->Hint());
    EXPECT_EQ("Start automatic search", form->Label_Hint->Caption());
    app.SetHint("");
    EXPECT_EQ("", form->Label_Hint->Caption());
}

TEST_F(Klarbo, HelpOpensEachPagesTopicInTheProgramsHelpFile)
{
    Start();
    std::vector<tk::HelpRequest> requests;
    tk::SetHelpHook([&](const tk::HelpRequest& r) {
        requests.push_back(r);
        return true;
    });
    // The help context of each page, indexed by page number; some pages share a topic, such as 8
    // and 9 (10) and 14 and 17 (9).
    const unsigned long contexts[kPageCount] = {1, 4, 40, 41, 42, 43, 44, 13, 10, 10, 6,
                                                15, 11, 11, 9, 18, 19, 9, 15, 6, 17, 8};
    for (int page = 0; page < kPageCount; ++page)
    {
        form->ShowPage(page);
        // Each press must give exactly one request, which is what the size check below relies on
        // to line requests up with pages.
        form->Button_HilfeClick();
    }
    tk::SetHelpHook(nullptr);
    ASSERT_EQ(static_cast<size_t>(kPageCount), requests.size());
    for (int page = 0; page < kPageCount; ++page)
    {
        SCOPED_TRACE(page);
        EXPECT_EQ(contexts[page], requests[static_cast<size_t>(page)].context);
        // The help file is always Klarbo.hlp in the program folder, here the scratch folder.
        EXPECT_EQ(folder.Path() + "\\Klarbo.hlp", requests[static_cast<size_t>(page)].file);
    }
}

TEST_F(Klarbo, ButtonsUpTo80PixelsTakeTheNarrowFacesWiderOnesTheWide)
{
    Start();
    // root owns window, which owns the three controls, so ApplyButtonSkins has to walk down two
    // levels to reach them.
    tk::Component root;
    tk::Component window(&root);
    auto* at80 = new TZelmarButton(&window);
    at80->SetBounds(0, 0, 80, 41);
    auto* at81 = new TZelmarButton(&window);
    at81->SetBounds(0, 0, 81, 41);
    auto* box = new TZelmarCheckBox(&window);
    form->ApplyButtonSkins(root);

    // Button_Weiter has the narrow face and Button_dummy the wide one, so they serve as references
    // for 80 and 81 pixels.
    EXPECT_EQ(form->Button_Weiter->BitmapNoFocus().Width(), at80->BitmapNoFocus().Width());
    EXPECT_EQ(form->Button_dummy->BitmapNoFocus().Width(), at81->BitmapNoFocus().Width());
    EXPECT_EQ(form->Button_dummy->Bitmap().Width(), at81->Bitmap().Width());
    EXPECT_EQ(form->Button_dummy->BitmapDisabled().Width(), at81->BitmapDisabled().Width());
    // Checks that the two faces really differ in width; without this, the comparisons above could
    // not tell them apart.
    EXPECT_NE(at80->BitmapNoFocus().Width(), at81->BitmapNoFocus().Width());
    EXPECT_EQ(form->ZelmarCheckBox_DUMMY->BitmapNoFocusCHECKED().Width(), box->BitmapNoFocusCHECKED().Width());
    // A check box gets a checked face as well as its unchecked ones.
    EXPECT_FALSE(box->BitmapCHECKED().Empty());

    // At start-up every bitmap control of the main window got its faces.
    EXPECT_FALSE(form->ZelmarButton7->BitmapNoFocus().Empty());
    EXPECT_FALSE(form->Button_Menu->BitmapNoFocus().Empty());
    EXPECT_FALSE(form->OptionBox("ZelmarCheckBox17").BitmapNoFocus().Empty());
}

TEST_F(Klarbo, OnWindowsNtTheOtherRegistryEntriesAreGreyedAndUnchecked)
{
    RegistryFixture registry;
    // The stored value is 1 for both platforms. The fixture keeps it across both runs, since
    // Destroy does not touch the registry.
    registry.Dword(HKEY_LOCAL_MACHINE, kOptionsKey, "REG-SONSTIGES", 1);
    for (const char* platform : {"WinNT", "Win95"})
    {
        SCOPED_TRACE(platform);
        Start(platform);
        TZelmarCheckBox& others = form->OptionBox("ZelmarCheckBox25");
        const bool nt = std::string(platform) == "WinNT";
        // On NT the box is greyed, disabled and unchecked although the stored value is 1; on Win95
        // it is enabled and shows the stored 1 as checked.
        EXPECT_EQ(nt, others.grayed());
        EXPECT_EQ(!nt, others.Enabled());
        EXPECT_EQ(!nt, others.checked());
        EXPECT_EQ(nt ? 1 : 0, IsWinNT);
        // Each platform gets freshly made windows, because IsWinNT and the box state are settled
        // when the windows are made.
        Destroy();
    }
}

TEST_F(Klarbo, FirstStartTakesTheDefaults)
{
    Start();
    // With no saved options, every box in the option table is checked except the seven named in
    // defaultOff. ComboBox1 is checked separately below.
    for (const OptionValue& option : kOptionValues)
    {
        if (std::string(option.control) == "ComboBox1")
            continue;
        static const std::vector<std::string> defaultOff = {"DLL-SIZE", "DOPPEL-NOTALL", "DOPPEL-SONSTIGE",
                                                            "CUSTOM-TMPFOLDERS", "REG-SONSTIGES", "FILES-TMP",
                                                            "FILES-BAK"};
        const bool off = std::find(defaultOff.begin(), defaultOff.end(), option.value) != defaultOff.end();
        EXPECT_EQ(!off, form->OptionChecked(option.control)) << option.value;
    }
    EXPECT_EQ(0, form->ComboBox1->ItemIndex());
    EXPECT_EQ("Identical filename and file size", form->ComboBox1->Text());
    // Every type box starts greyed.
    for (TZelmarCheckBox* type : form->TypeBoxes)
        EXPECT_TRUE(type->grayed());

    // Fixed drives are ticked in both lists, the host's root folder is not; the first list has no CD-ROM.
    const auto ticked = [](const TZelmarDrives& drives) {
        std::string letters;
        for (int row = 0; row < drives.Count(); ++row)
            letters += drives.Checked(row) ? std::string(1, drives.GetDriveChar(row)) : "";
        return letters;
    };
    // The first list leaves out the CD-ROM D and has A, C, N and Z; the second has all five. Only
    // C is ticked: A is removable, N is a network drive and Z is the host's root.
    EXPECT_EQ(4, form->ZelmarDrives1->Count());
    EXPECT_EQ(5, form->ZelmarDrives2->Count());
    EXPECT_EQ("C", ticked(*form->ZelmarDrives1));
    EXPECT_EQ("C", ticked(*form->ZelmarDrives2));

    // The recycle folders of the search drives come first among the excluded folders.
    ASSERT_GE(form->ListBox1->Count(), 8);
    EXPECT_EQ("A:\\RECYCLED", form->ListBox1->Item(0));
    EXPECT_EQ("A:\\RECYCLER", form->ListBox1->Item(1));
    EXPECT_EQ("Z:\\RECYCLER", form->ListBox1->Item(7));
}

TEST_F(Klarbo, OptionsSurviveARestart)
{
    RegistryFixture registry;
    {
        registry.Dword(HKEY_LOCAL_MACHINE, kOptionsKey, "DRIVE_C", 1);
        registry.Dword(HKEY_LOCAL_MACHINE, kOptionsKey, "DRIVE_A", 2);    // only exactly 1 counts
        registry.Dword(HKEY_LOCAL_MACHINE, kOptionsKey, "CHECKDRIVE_N", 1);
        registry.Dword(HKEY_LOCAL_MACHINE, kOptionsKey, "CHECKDRIVE_Q", 1); // not listed: ignored, then 0
        registry.Sz(HKEY_LOCAL_MACHINE, kOptionsKey, "MENU", "0");        // a text value stays text
        registry.Dword(HKEY_LOCAL_MACHINE, kOptionsKey, "STOP", 1);
        registry.Dword(HKEY_LOCAL_MACHINE, kOptionsKey, "DOPPEL-NOTALL", 1);
        registry.Dword(HKEY_LOCAL_MACHINE, kOptionsKey, "DOPPEL-ZIP", 1);
        registry.Dword(HKEY_LOCAL_MACHINE, kOptionsKey, "DOPPEL-COMBOBOX", 1);
        registry.Dword(HKEY_LOCAL_MACHINE, kOptionsKey, "FILES-BAK", 1);
        // DLL-VERSION is missing: it reads 0 although its default is 1.
        Start();
    }
    EXPECT_FALSE(form->CheckBox1->Checked());
    EXPECT_TRUE(form->CheckBox6->Checked());
    EXPECT_FALSE(form->CheckBox3->Checked());
    EXPECT_TRUE(form->OptionChecked("ZelmarCheckBox10"));
    EXPECT_FALSE(form->OptionChecked("ZelmarCheckBox17"));
    EXPECT_TRUE(form->ZelmarCheckBox5->checked());
    for (TZelmarCheckBox* type : form->TypeBoxes)
        EXPECT_FALSE(type->grayed());
    EXPECT_TRUE(form->TypeBoxes[2]->checked());
    EXPECT_FALSE(form->TypeBoxes[0]->checked());
    EXPECT_EQ("Identical filename only", form->ComboBox1->Text());
    // SearchDrives and LinkCheckDrives are indexed by letter minus 'A': C is 2 and N is 13. A
    // reads 0 because its stored 2 is not exactly 1.
    EXPECT_EQ(1, SearchDrives[2]);
    EXPECT_EQ(0, SearchDrives[0]);
    EXPECT_EQ(1, LinkCheckDrives[13]);
    EXPECT_EQ(0, LinkCheckDrives[2]);

    // The user changes a few things and quits.
    form->CheckBox1->SetChecked(true);
    form->ZelmarDrives1->SetChecked(0, true);
    form->ComboBox1->SetItemIndex(0);
    form->ListBox2->Add("MYFILE.TXT");
    Close();

    // Counts every value in the key after the close wrote its options.
    EXPECT_EQ(52 + 39, CountValues());
    DWORD type = 0;
    std::string bytes;
    // MENU was saved back as REG_SZ, as it was read, yet reads as the integer 1 after CheckBox1
    // was checked.
    ASSERT_TRUE(RegistryFixture::ReadRaw(HKEY_LOCAL_MACHINE, kOptionsKey, "MENU", type, bytes));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    EXPECT_EQ(1, RegReadInt(HKEY_LOCAL_MACHINE, kOptionsKey, "MENU"));
    // CHECKDRIVE_Q names no listed drive, so its stored 1 was ignored and 0 was written back.
    EXPECT_EQ(0, RegReadInt(HKEY_LOCAL_MACHINE, kOptionsKey, "CHECKDRIVE_Q"));
    // The missing DLL-VERSION read as 0 and was saved as 0, not as its default of 1.
    EXPECT_EQ(0, RegReadInt(HKEY_LOCAL_MACHINE, kOptionsKey, "DLL-VERSION"));
    // The user file list is written into the program folder, here the scratch folder.
    EXPECT_TRUE(FileExists(folder.Path() + "\\FILESEXP_USER.INI"));

    Start();
    EXPECT_TRUE(form->CheckBox1->Checked());
    EXPECT_TRUE(form->ZelmarDrives1->Checked(0));
    EXPECT_EQ(0, form->ComboBox1->ItemIndex());
    EXPECT_GE(form->ListBox2->Items().size(), 1u);
    EXPECT_EQ("MYFILE.TXT", form->ListBox2->Items().back());
    // Reading back everything that was saved raised no message.
    EXPECT_TRUE(messages.empty());
}

TEST_F(Klarbo, AStoredCriterionBeyondTheTwoSelectsTheFirst)
{
    RegistryFixture registry;
    // 5 lies beyond the combo box's two entries, so the first entry is selected.
    registry.Dword(HKEY_LOCAL_MACHINE, kOptionsKey, "DOPPEL-COMBOBOX", 5);
    Start();
    EXPECT_EQ(0, form->ComboBox1->ItemIndex());
    EXPECT_EQ("Identical filename and file size", form->ComboBox1->Text());
}

TEST_F(Klarbo, UncheckingEverySearchDriveStoresZeroForEach)
{
    Start();
    for (int row = 0; row < form->ZelmarDrives1->Count(); ++row)
        form->ZelmarDrives1->SetChecked(row, false);
    Close();
    // Every letter from A to Z is stored as 0, including letters with no drive at all.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        EXPECT_EQ(0, RegReadInt(HKEY_LOCAL_MACHINE, kOptionsKey, std::string("DRIVE_") + letter)) << letter;
    // After the restart no drive is checked: the stored zeros win over the first-start default,
    // which ticks C.
    Start();
    for (int row = 0; row < form->ZelmarDrives1->Count(); ++row)
        EXPECT_FALSE(form->ZelmarDrives1->Checked(row));
}

TEST_F(Klarbo, AnOptionThatCannotBeWrittenIsReportedOnceAtTheClose)
{
    RegistryFixture registry;
    // A value of a kind that an integer cannot be written into stands for a key without write access.
    registry.MultiSz(HKEY_LOCAL_MACHINE, kOptionsKey, "ENDE", {"1"});
    // Two values cannot be written, yet the close reports the failure only once.
    registry.MultiSz(HKEY_LOCAL_MACHINE, kOptionsKey, "DELETE", {"1"});
    Start();
    messages.clear();
    Close();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(LoadLangString(30210), messages[0].text);
    // The message must have real text, not an empty string.
    EXPECT_FALSE(messages[0].text.empty());
}

TEST_F(Klarbo, AListThatCannotBeReadIsNamedWhenTheMainMenuOpens)
{
    // A folder in the place of the user's folder list cannot be read as one.
    const std::string list = folder.Folder("DIRSEXP_USER.INI");
    // The message does not come while the splash shows; it comes with the menu.
    StartOnTheSplash();
    EXPECT_TRUE(messages.empty());
    form->Timer1Timer();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tk::DialogKind::Warning, messages[0].kind);
    // The warning is string 30200 and the full path of the list, joined by a carriage return.
    EXPECT_EQ(LoadLangString(30200) + "\r" + list, messages[0].text);
    EXPECT_EQ(kPageMenu, form->PageIndex());
    // A second tick does not repeat the warning, even while the list is still unreadable.
    form->Timer1Timer();
    EXPECT_EQ(1u, messages.size());
}

TEST_F(Klarbo, CaptionsTitlesAndColumnsComeFromTheStringTable)
{
    Start();
    EXPECT_EQ("Quit", form->Button_Beenden->Caption());
    EXPECT_EQ("Quit program", form->Button_Beenden->Hint());
    EXPECT_EQ("Welcome to Klarbo 99 SULVANE", tk::Find<tk::Label>(*form, "Heading1").Caption());
    // This label has no text.
    EXPECT_EQ("", tk::Find<tk::Label>(*form, "Text3_134").Caption());
    EXPECT_EQ("Useless registry entries found - please select...", Form7->Caption());
    EXPECT_EQ("Linked to non-existent file / folder", Form7->ListView_ActiveX->Column(2).caption);
    EXPECT_EQ("Last changed", Form6->ListView_Doppel->Column(3).caption);
    EXPECT_EQ("Please select file(s)...", form->OpenDialog1->Title);
    EXPECT_EQ("Please select folder...", form->FolderDialog1->Title());

    // Every label of the wizard with a tag shows its English text; a text that several pages share
    // is the same on each of them.
    for (const tk::LayoutEntry& entry : TForm1::Layout())
    {
        if (entry.tag == 0 || std::string(entry.kind) != "TLabel")
            continue;
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(LoadLangString(entry.tag), tk::Find<tk::Label>(*form, entry.name).Caption());
    }
}

} // namespace

namespace
{

// Width of a text in a font, in screen pixels.
int TextWidth(const tk::Font& font, const std::string& text)
{
    // Measures on the screen's device context with a font made from the toolkit font. The font is
    // selected out and deleted and the context released before returning, so no GDI handle is left
    // behind.
    HDC dc = GetDC(nullptr);
    HFONT handle = tk::CreateFontHandle(font);
    HGDIOBJ old = SelectObject(dc, handle);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    DeleteObject(handle);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

// Writes what the screen shows in the window's rectangle as a 24-bit BMP file.
void CaptureWindow(HWND window, const std::string& path)
{
    RECT r{};
    GetWindowRect(window, &r);
    // A maximised window reaches past the screen's edges.
    const RECT screenRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    IntersectRect(&r, &r, &screenRect);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    // A positive height makes a bottom-up bitmap, the row order a BMP file stores, so the bits can
    // be written unchanged.
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    // Makes sure BitBlt has finished writing into the DIB section before its bits are read.
    GdiFlush();
    // Each BMP row is padded to a multiple of 4 bytes: a width of 101 gives 303 bytes, padded to
    // 304.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{};
    // 0x4D42 is "BM" in little-endian order, the BMP file signature.
    file.bfType = 0x4D42;
    // 24-bit pixels need no colour table, so the pixels start right after the two headers.
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + imageSize;
    // If the file cannot be opened, nothing is written and no error is reported; the GDI objects
    // are freed either way.
    if (FILE* out = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(&file, sizeof(file), 1, out);
        std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out);
        std::fwrite(bits, imageSize, 1, out);
        std::fclose(out);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// Every translated text fits its label and every control its page, so nothing is cut off. With
// KLARBO_SHOWCASE_DIR set, each page is shown as navigation reaches it and saved there as PAGE-nn.bmp.
TEST_F(Klarbo, EveryPageShowsAllOfItsTexts)
{
    Start();
    // Entries that carry no font of their own are measured in the form's Arial 8.
    const tk::Font formFont{"Arial", 8, false, RGB(0, 0, 0)};
    for (const tk::LayoutEntry& entry : TForm1::Layout())
    {
        SCOPED_TRACE(entry.name);
        // Only controls placed on a notebook page must lie within 596 x 360; the notebook itself
        // and top-level controls are not checked.
        const bool onPage = entry.parent && std::string(entry.parent) != "" &&
                            std::string(entry.parent) != "ZelmarNotebook1";
        if (onPage)
        {
            EXPECT_LE(entry.left + entry.width, 596);
            EXPECT_LE(entry.top + entry.height, 360);
        }
        if (std::string(entry.kind) != "TLabel" && std::string(entry.kind) != "TZCheckBox")
            continue;
        const auto& control = tk::Find<tk::Control>(*form, entry.name);
        const std::string text = control.Caption();
        // A check box keeps 20 pixels of its width for the box itself, so only the rest holds
        // text.
        const int room = std::string(entry.kind) == "TZCheckBox" ? entry.width - 20 : entry.width;
        // A word-wrapped text may take two lines of the label's width. This measures total width
        // and does not model where the lines break.
        const int lines = entry.wordWrap ? 2 : 1;
        EXPECT_LE(TextWidth(entry.font ? *entry.font : formFont, text), room * lines) << text;
    }

    const char* dir = std::getenv("KLARBO_SHOWCASE_DIR");
    // Without the variable the test ends after the size checks, and no window is shown.
    if (!dir)
        return;
    tk::Application& app = tk::Application::Instance();
    form->Show();
    for (int page = 0; page < kPageCount; ++page)
    {
        // The bottom row is set as in the navigation test; Help is left as it is.
        form->ShowPage(page);
        const std::string arrival = kShownOnArrival[page];
        form->Button_Beenden->SetVisible(arrival.find("Quit") != std::string::npos);
        form->Button_Menu->SetVisible(arrival.find("Menu") != std::string::npos);
        form->Button_start->SetVisible(arrival.find("Start") != std::string::npos);
        form->Button_STOP->SetVisible(arrival.find("Stop") != std::string::npos);
        form->Button_Zurueck->SetVisible(arrival.find("<<") != std::string::npos);
        form->Button_Weiter->SetVisible(arrival.find(">>") != std::string::npos);
        // The menu page shows a menu button's hint; every other page shows Help's hint.
        app.SetHint(page == kPageMenu ? form->ZelmarButton7->Hint() : form->Button_Hilfe->Hint());
        // Ten pumps with 20 ms sleeps give the window about 200 ms to paint before it is captured.
        for (int i = 0; i < 10; ++i)
        {
            app.PumpPending();
            Sleep(20);
        }
        char name[32];
        // For example, page 7 becomes \PAGE-07.bmp.
        std::snprintf(name, sizeof(name), "\\PAGE-%02d.bmp", page);
        CaptureWindow(form->Handle(), dir + std::string(name));
    }
    app.SetHint("");
    form->Hide();

    // The other windows as their commands will show them: faces and background first.
    const std::pair<tk::Form*, tk::Image*> windows[] = {
        {Form2, Form2->Image1}, {Form3, Form3->Image1}, {Form4, Form4->Image1}, {Form5, Form5->Image1},
        {Form6, Form6->Image1}, {Form7, Form7->Image1}, {Form8, Form8->Image1}};
    // Starts at 2, so the files TFORM2.bmp to TFORM8.bmp match Form2 to Form8.
    int number = 2;
    for (const auto& [window, background] : windows)
    {
        // The main window's faces and notebook background are copied onto each window first, so
        // the window is captured the way its command would show it.
        form->ApplyButtonSkins(*window);
        background->Picture().Assign(form->Image_notebook->Picture());
        window->Show();
        for (int i = 0; i < 10; ++i)
        {
            app.PumpPending();
            Sleep(20);
        }
        char name[32];
        std::snprintf(name, sizeof(name), "\\TFORM%d.bmp", number++);
        CaptureWindow(window->Handle(), dir + std::string(name));
        window->Hide();
    }
}

} // namespace
