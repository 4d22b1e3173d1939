/*
 * Creates the two forms, translates them, then either runs the settings dialog and stores its
 * choices, or shows the starfield and runs the clean-up pass, before entering the message loop.
 */
#include "saver/saver_program.h"

#include "controls/translate_forms.h"
#include "foundation/os_info.h"
#include "foundation/program_scope.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "saver/saver_cleaning.h"
#include "saver/saver_command.h"
#include "saver/settings_dialog.h"
#include "saver/starfield_window.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/message_dialog.h"
#include "toolkit/radio_button.h"
#include "toolkit/tab_control.h"
#include "toolkit/timer.h"

int RunOrvanSaver(const std::string& firstArgument)
{
    // A second instance returns 0 here, before any form exists.
    InstanceMutex mutex(kSaverMutexName);
    if (!mutex.Obtained())
        return 0;

    tk::SetApplicationTitle("Bildschirmschoner");
    // Owns the forms, as the application object does: TranslateForms walks them in this order.
    tk::Component application;
    // The starfield form is created first and made the main form, because the settings dialog
    // takes it as its preview target; both are owned by application.
    auto* form2 = new TForm2(&application);
    tk::Form::SetMainForm(form2);
    auto* form1 = new TForm1(&application, *form2);
    form2->SetSettingsDialog(form1);

    TranslateForms(application);
    form1->SetCaption(LoadLangString(1));
    form1->TabSheet1->SetCaption(LoadLangString(10));
    form1->TabSheet2->SetCaption(LoadLangString(11));
    form1->TabSheet3->SetCaption(LoadLangString(12));

    UnattendedMode = 1;
    const SaverCommand command = ParseSaverCommand(firstArgument);
    // The preview command ends before any setting is read or any window shown.
    if (command == SaverCommand::Quit)
        return 0;
    SettingsOnly = command == SaverCommand::Run ? 0 : 1;
    IsWinNT = form2->OSInfo1->PlatformName == "WinNT" ? 1 : 0;

    tk::Application& app = tk::Application::Instance();
    if (command == SaverCommand::Settings)
    {
        form1->LoadSaverSettings();
        form1->ShowModal();
        form1->SaveSaverSettings();
        mutex.Close();
        app.Terminate();
    }
    else
    {
        ComScope com;
        // Settings are loaded before PrepareSaver and the pass, since LoadSaverSettings sets
        // DeleteReadOnly, which the pass requires.
        form1->LoadSaverSettings();
        form2->PrepareSaver();
        form2->Timer1->SetEnabled(true);
        form2->Show();
        // The cleaning pass runs to its end here, with the starfield already shown, before the
        // message loop starts.
        if (form2->CleaningPossible())
            RunSaverCleaning(form1->RadioButton1->Checked(), form1->RadioButton2->Checked());
        else
            form2->Label1->SetCaption(""); // nothing to wait for: only the stars
    }
    // Reached from both branches; the settings branch has already asked the application to
    // terminate.
    app.Run();
    tk::Form::SetMainForm(nullptr);
    return 0;
}
