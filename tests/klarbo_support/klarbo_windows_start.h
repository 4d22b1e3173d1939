#pragma once
// Klarbo's windows made as the program makes them, for the test groups that drive the wizard. Only a
// header: a folder without sources is no test program of its own, and the windows link only into the
// klarbo_* groups.
#include <windows.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cleaner/klarbo_program.h"
#include "cleaner/main_window.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_drives.h"
#include "foundation/program_scope.h"
#include "foundation/shared_state.h"
#include "tests/support/registry_fixture.h"
#include "toolkit/application.h"
#include "toolkit/message_dialog.h"

// Makes the windows as the program does, then ends the splash as its timer does: the user acts only once
// the main menu is there. Left running, the timer ticks in whichever pump comes after its 2.2 s, on a slow
// host in the middle of a test's steps, and takes the wizard back to the menu from where the test stands.
inline TForm1& CreateKlarboWindowsPastSplash(tk::Component& application)
{
    CreateKlarboWindows(application);
    Form1->Timer1Timer();
    return *Form1;
}

// Makes the windows with the drive of letter as the only fixed drive besides C: and the only one checked
// for the search, the program folder programDir, no saved options, and every message box recorded in
// messages and answered from answers (OK once they have run out), the splash over. application owns the
// windows.
inline TForm1* StartKlarboWindows(char letter, const std::string& programDir,
                                  std::unique_ptr<tk::Component>& application,
                                  std::vector<tk::MessageRequest>& messages, std::deque<int>& answers)
{
    RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kOptionsKey);
    DriveProbe drives;
    drives.logicalDrives = [letter]() -> DWORD { return (1u << 2) | (1u << (letter - 'A')); };
    drives.driveType = [](const std::string&) -> UINT { return DRIVE_FIXED; };
    drives.volumeLabel = [](const std::string&, std::string& label) {
        label.clear();
        return true;
    };
    drives.hostPath = [](const std::string&) { return std::string(); };
    SetDriveProbe(drives);
    tk::SetMessageDialogHook([&messages, &answers](const tk::MessageRequest& request) {
        messages.push_back(request);
        if (answers.empty())
            return static_cast<int>(tk::mrOk);
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
    StartupProbe probe;
    probe.colorDepth = [] { return 32; };
    probe.platformName = [] { return std::string("Win95"); };
    probe.programDir = [programDir] { return programDir; };
    SetStartupProbe(probe);
    application = std::make_unique<tk::Component>();
    return &CreateKlarboWindowsPastSplash(*application);
}

// Checks only the drive of letter in the form's drive list.
inline void CheckOnlyDrive(TForm1& form, char letter)
{
    for (int row = 0; row < form.ZelmarDrives1->Count(); ++row)
        form.ZelmarDrives1->SetChecked(row, form.ZelmarDrives1->GetDriveChar(row) == letter);
}

// The wizard's buttons that are visible, by their captions, in their order on the window.
inline std::string VisibleWizardButtons(const TForm1& form)
{
    const std::pair<TZelmarButton*, const char*> row[] = {
        {form.Button_Beenden, "Quit"}, {form.Button_Menu, "Menu"}, {form.Button_start, "Start"},
        {form.Button_STOP, "Stop"},    {form.Button_Zurueck, "<<"}, {form.Button_Weiter, ">>"}};
    std::string shown;
    for (const auto& [button, name] : row)
    {
        if (button->Visible())
            shown += (shown.empty() ? "" : " ") + std::string(name);
    }
    return shown;
}

// Undoes StartKlarboWindows: the windows go, the probes and the hook are the real ones again, and no
// options or stop request are left for the next test.
inline void StopKlarboWindows(std::unique_ptr<tk::Component>& application)
{
    tk::Application::Instance().SetPumpHook(nullptr);
    tk::Application::Instance().SetPumpInterval(10);
    tk::Form::SetMainForm(nullptr);
    application.reset();
    tk::SetMessageDialogHook(nullptr);
    SetDriveProbe(DriveProbe{});
    SetStartupProbe(StartupProbe{});
    RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kOptionsKey);
    StopRequested = 0;
}
