// The DLL search of the wizard: its run from page 7 with the question about drive C:, the progress
// page 8, the summary page 9 and the two View buttons there.
#include "cleaner/main_window.h"

#include "cleaner/result_windows.h"
#include "controls/captioned_controls.h"
#include "controls/zelmar_button.h"
#include "engines/dll_search.h"
#include "foundation/shared_state.h"
#include "foundation/size_text.h"
#include "foundation/strings.h"
#include "toolkit/application.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/message_dialog.h"

namespace
{

// Index of drive C in SearchDrives.
constexpr int kDriveC = 2;

// Joins the strings with a lone carriage return, as MessageLines does.
std::string JoinedStrings(std::initializer_list<int> numbers)
{
    std::string text;
    for (int number : numbers)
    {
        if (!text.empty())
            text += '\r';
        text += LoadLangString(number);
    }
    return text;
}

int64_t CountOf(const tk::Label& label)
{
    return ParseSizeText(label.Caption());
}

} // namespace

void TForm1::BindDllCommands()
{
    ZelmarButton10->OnClick = [this](tk::Component&) { ZelmarButton10Click(); };
    ZelmarButton15->OnClick = [this](tk::Component&) { ZelmarButton15Click(); };
    ZelmarButton13->OnClick = [this](tk::Component&) { ZelmarButton13Click(); };
    ZelmarButton14->OnClick = [this](tk::Component&) { ZelmarButton14Click(); };
}

void TForm1::RunDllSearch()
{
    tk::Application& app = tk::Application::Instance();
    app.SetHint("");
    app.PumpPending();
    ApplySearchSettings();
    // Drive C is asked about only when the settings leave it out. A No ends the run before any
    // page changes.
    if (SearchDrives[kDriveC] == 0)
    {
        const int answer = tk::ShowMessageDialog(
            {JoinedStrings({30010, 30011, 30012, 30013}), "", tk::DialogKind::Confirmation, tk::DialogButtons::YesNo});
        if (answer == tk::mrNo)
            return;
        // For this run only: the next run rebuilds the drives from the list.
        if (answer == tk::mrYes)
            SearchDrives[kDriveC] = 1;
    }
    ShowPage(kPageDllRunning);
    ShowBottomRow({Button_STOP}, {Button_start, Button_Menu, Button_Zurueck, Button_Weiter});

    // The search reads these shared globals, so they must be set before ScanDllCopies runs.
    DllVersionReader = VersionInfoResource1;
    UselessDllView = Form3->ListView_DLLs;
    ObsoleteDllView = Form4->ListView_DLLs_newer;
    DllFolderLabel = Label_DLL_Ordner;
    DllStatusLabel = Label63;
    DllMatchVersion = CheckBox3->Checked() ? 1 : 0;
    DllMatchSize = CheckBox2->Checked() ? 1 : 0;
    DllMatchSizeAndVersion = CheckBox4->Checked() ? 1 : 0;
    // Clears any earlier stop, so that it does not end this scan.
    StopRequested = 0;

    ScanDllCopies();

    // A stopped search goes back to the menu without showing the summary.
    if (StopRequested == 1)
    {
        StopRequested = 0;
        ReturnToMenu();
        return;
    }
    ShowDllSummary();
}

void TForm1::ShowDllSummary()
{
    Button_STOP->SetVisible(false);
    ShowPage(kPageDllResults);
    ShowBottomRow({Button_Menu, Button_Beenden}, {});
    // All four buttons are enabled first; the checks below then disable those that have nothing to
    // act on.
    for (TZelmarButton* button : {ZelmarButton10, ZelmarButton13, ZelmarButton14, ZelmarButton15})
        button->SetEnabled(true);
    // The summary labels copy the result windows' labels, so the counters must be updated first.
    Form3->UpdateCounters();
    Form4->UpdateCounters();
    Label_DLLs3->SetCaption(Form3->Label_DLLs2->Caption());
    Label_DLLs_Bytes->SetCaption(Form3->Label5->Caption());
    Label_DLLS_nicht_aktuell->SetCaption(Form4->Label_DLLs2->Caption());
    // With no listed copies, both View and Delete are off. With listed but no marked copies, only
    // the command button is off.
    if (CountOf(*Form3->Label_DLLs) < 1)
    {
        ZelmarButton10->SetEnabled(false);
        ZelmarButton13->SetEnabled(false);
    }
    if (CountOf(*Form4->Label_DLLs) < 1)
    {
        ZelmarButton14->SetEnabled(false);
        ZelmarButton15->SetEnabled(false);
    }
    if (CountOf(*Form3->Label_DLLs2) < 1)
        ZelmarButton13->SetEnabled(false);
    if (CountOf(*Form4->Label_DLLs2) < 1)
        ZelmarButton14->SetEnabled(false);
}

void TForm1::ZelmarButton10Click()
{
    Form3->Image1->Picture().Assign(Image_notebook->Picture());
    ApplyButtonSkins(*Form3);
    Form3->ShowResults();
    // The marks may have changed in the window, so the summary is rebuilt after it closes.
    ShowDllSummary();
}

void TForm1::ZelmarButton15Click()
{
    Form4->Image1->Picture().Assign(Image_notebook->Picture());
    ApplyButtonSkins(*Form4);
    Form4->ShowResults();
    // The summary is rebuilt after the obsolete window closes, because its marks may have changed.
    ShowDllSummary();
}
