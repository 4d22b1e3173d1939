/*
 * Tests the help hook and the open-file dialog. The help test installs a hook that records each
 * request, so no viewer opens. One open-dialog test swaps the system dialog for a hook that checks
 * the settings and supplies files. The other lets the real system dialog run, driven by a thread
 * timer that types names into it and presses OK.
 */
#include <gtest/gtest.h>

#include "toolkit/win32.h"

#include <commdlg.h>
#include <dlgs.h>

#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "toolkit/application.h"
#include "toolkit/help.h"
#include "toolkit/open_dialog.h"

namespace
{

TEST(Help, TheHookReceivesTheApplicationsFileAndTheContext)
{
    std::vector<tk::HelpRequest> requests;
    tk::SetHelpHook([&](const tk::HelpRequest& r) {
        requests.push_back(r);
        return true;
    });
    tk::Application& app = tk::Application::Instance();
    app.SetHelpFile("C:\\Programme\\Klarbo\\Klarbo.hlp");
    EXPECT_TRUE(app.HelpContext(40));
    EXPECT_TRUE(app.HelpContext(1));
    tk::SetHelpHook(nullptr);

    // Both requests carry the file set on the application, each with its own context number.
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("C:\\Programme\\Klarbo\\Klarbo.hlp", requests[0].file);
    EXPECT_EQ(40u, requests[0].context);
    EXPECT_EQ(1u, requests[1].context);

    // Without a file there is nothing to ask the viewer.
    EXPECT_FALSE(tk::ShowHelpContext("", 4));
}

TEST(OpenDialog, TheHookAnswersWithTheDialogsSettings)
{
    tk::OpenDialog dialog;
    dialog.Title = "Please select file(s)...";
    dialog.Filter = "Alle Dateien|*.*|";
    dialog.AllowMultiSelect = true;
    dialog.ReadOnlyChecked = true;
    const struct
    {
        const char* name;
        bool answer;
        std::vector<std::string> files;
        bool picked;
    } cases[] = {
        {"two files", true, {"C:\\A\\ONE.TXT", "C:\\A\\two.doc"}, true},
        {"cancelled", false, {"C:\\A\\ONE.TXT"}, false},
        {"OK without a file", true, {}, false},
        {"one file", true, {"D:\\x.ini"}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The hook's return value and the list it sets decide Execute's result: a cancel, or an OK
        // with no file, both give false and leave no files behind.
        tk::OpenDialog::SetHook([&](tk::OpenDialog& d) {
            EXPECT_EQ("Please select file(s)...", d.Title);
            EXPECT_EQ("Alle Dateien|*.*|", d.Filter);
            EXPECT_TRUE(d.AllowMultiSelect);
            EXPECT_TRUE(d.ReadOnlyChecked);
            EXPECT_TRUE(d.Files().empty()) << "nothing is left from the last time";
            d.SetFiles(c.files);
            return c.answer;
        });
        EXPECT_EQ(c.picked, dialog.Execute());
        // When nothing was picked, the list is empty even though the hook set a file in the
        // cancelled case.
        EXPECT_EQ(c.picked ? c.files : std::vector<std::string>{}, dialog.Files());
        if (c.picked)
        {
            EXPECT_EQ(c.files.front(), dialog.FileName);
        }
    }
    tk::OpenDialog::SetHook(nullptr);
}

// The system's dialog, answered as a person would: the names typed into its file name box, then OK.
const char* gTyped = "";

// Ticks are ignored until the active window is a standard dialog box (class #32770); the timer
// then stops itself, fills the name box and posts OK.
void CALLBACK TypeAndConfirm(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = GetActiveWindow();
    char className[16] = {};
    if (!dialog || !GetClassNameA(dialog, className, sizeof className) || std::string(className) != "#32770")
        return;
    KillTimer(nullptr, timer);
    // The file name box of the explorer-style dialog.
    SendMessageA(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(gTyped));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST(OpenDialog, TheSystemsDialogGivesFullPathsOfOneOrSeveralFiles)
{
    ScratchFolder scratch;
    const std::string a = scratch.File("A.TXT");
    const std::string b = scratch.File("B.TXT");
    const struct
    {
        const char* name;
        const char* typed;
        std::vector<std::string> files;
    } cases[] = {
        {"one file by its full path", a.c_str(), {a}},
        {"two files of the folder", "\"A.TXT\" \"B.TXT\"", {a, b}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        tk::OpenDialog dialog;
        dialog.Title = "Please select file(s)...";
        dialog.Filter = "Alle Dateien|*.*|";
        dialog.AllowMultiSelect = true;
        // Starting in the scratch folder lets the second case type bare names, which must still
        // come back as full paths in that folder.
        dialog.FileName = scratch.Path() + "\\";
        gTyped = c.typed;
        ASSERT_NE(0u, SetTimer(nullptr, 0, 50, &TypeAndConfirm));
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(c.files, dialog.Files());
    }
}

} // namespace
