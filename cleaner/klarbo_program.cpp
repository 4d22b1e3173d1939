/*
 * Starts the program. RunKlarbo returns at once when the named mutex is already taken. Otherwise
 * it creates the eight windows under a local owner component and shows the main window unless
 * start-up already asked to end, then runs the message loop. CreateKlarboWindows applies
 * TranslateForms first and then sets captions, combo texts, dialog titles and column captions by
 * text number. The owner lives in an inner block, so it ends before the mutex is closed.
 */
#include "cleaner/klarbo_program.h"

#include <initializer_list>

#include "cleaner/main_window.h"
#include "cleaner/name_dialogs.h"
#include "cleaner/result_windows.h"
#include "controls/folder_dialog.h"
#include "controls/translate_forms.h"
#include "foundation/program_scope.h"
#include "foundation/strings.h"
#include "toolkit/application.h"
#include "toolkit/combo_box.h"
#include "toolkit/list_view.h"
#include "toolkit/message_dialog.h"
#include "toolkit/open_dialog.h"

namespace
{

const char* const kTitle = "Klarbo 99 SULVANE";

// Captions columns 0, 1, 2 and so on in the order of the numbers given. Columns beyond the list
// keep their captions.
void SetColumns(tk::ListView& view, std::initializer_list<int> strings)
{
    int column = 0;
    for (int number : strings)
        view.SetColumnCaption(column++, LoadLangString(number));
}

} // namespace

void CreateKlarboWindows(tk::Component& application)
{
    // TForm1 comes first and becomes the main form. Its constructor runs FormCreate, which can
    // already call Terminate; RunKlarbo checks that afterwards.
    auto* form1 = new TForm1(&application);
    tk::Form::SetMainForm(form1);
    auto* form2 = new TForm2(&application);
    auto* form3 = new TForm3(&application);
    auto* form4 = new TForm4(&application);
    auto* form5 = new TForm5(&application);
    auto* form6 = new TForm6(&application);
    auto* form7 = new TForm7(&application);
    auto* form8 = new TForm8(&application);

    TranslateForms(application);

    form2->SetCaption(LoadLangString(2000));
    form3->SetCaption(LoadLangString(3000));
    form4->SetCaption(LoadLangString(4000));
    form5->SetCaption(LoadLangString(5000));
    form6->SetCaption(LoadLangString(6000));
    form7->SetCaption(LoadLangString(7000));
    form8->SetCaption(LoadLangString(8000));

    // The texts change, the position that the options chose stays (the first, when it is not one of the two).
    tk::ComboBox& criteria = *form1->ComboBox1;
    const int position = criteria.ItemIndex();
    criteria.SetItem(0, LoadLangString(20500));
    criteria.SetItem(1, LoadLangString(20501));
    // Example: a chosen position of 1 stays 1, while -1 or 2 becomes 0.
    criteria.SetItemIndex(position == 0 || position == 1 ? position : 0);

    form1->FolderDialog1->SetTitle(LoadLangString(31000));
    form1->OpenDialog1->Title = LoadLangString(31001);
    form2->OpenDialog1->Title = LoadLangString(31001);

    SetColumns(*form3->ListView_DLLs, {20600, 20601, 20602, 20603, 20604});
    SetColumns(*form4->ListView_DLLs_newer, {20600, 20601, 20602, 20603, 20604});
    // The duplicate view gets four captions, leaving out 20602.
    SetColumns(*form6->ListView_Doppel, {20600, 20601, 20603, 20604});
    SetColumns(*form7->ListView1, {20605, 20606});
    SetColumns(*form7->ListView_FileFormate, {20607, 20608, 20606});
    SetColumns(*form7->ListView_COM, {20605, 20606, 20609});
    SetColumns(*form7->ListView_ActiveX, {20605, 20602, 20606, 20609});
    SetColumns(*form7->ListView_Sonstige, {20605, 20606, 20610});
    SetColumns(*form8->ListView1, {20600, 20606, 20603});
    SetColumns(*form8->ListView_Files, {20600, 20603});
}

int RunKlarbo()
{
    InstanceMutex mutex(kKlarboMutexName);
    // A second instance returns 0 without creating any window.
    if (!mutex.Obtained())
        return 0;

    tk::SetApplicationTitle(kTitle);
    {
        // Owns the windows, as the application object does: translation and faces walk them in this order.
        tk::Component application;
        CreateKlarboWindows(application);
        tk::Application& app = tk::Application::Instance();
        if (!app.Terminated())
            Form1->Show();
        app.Run();
        // The main form is reset before the block ends and the owner component goes away, so the
        // pointer does not outlive its window.
        tk::Form::SetMainForm(nullptr);
    }
    mutex.Close();
    return 0;
}
