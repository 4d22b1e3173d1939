// The clean-up search of the wizard: Start and Stop, the category switches of the automatic and the
// user-defined search, the handovers to the engines, the progress page, the summary page and the page
// on which the deletions run.
#include "cleaner/main_window.h"

#include <cstdint>

#include "cleaner/result_windows.h"
#include "controls/captioned_controls.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_check_box.h"
#include "controls/zelmar_notebook.h"
#include "engines/file_scanners.h"
#include "engines/registry_scan_frame.h"
#include "engines/registry_scanners.h"
#include "foundation/shared_state.h"
#include "foundation/size_text.h"
#include "foundation/strings.h"
#include "toolkit/application.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/message_dialog.h"
#include "toolkit/progress_bar.h"

namespace
{

// Where a user-defined search takes a switch from.
enum class BoxGroup
{
    Registry, // read only when the registry box is on
    Files,    // read only when the file-search box is on
    Always    // read whatever the two boxes say
};

struct CategorySwitch
{
    uint8_t& flag;
    uint8_t automatic;
    const char* box;
    BoxGroup group;
};

const CategorySwitch kSwitches[] = {
    {RegSearchOn, 1, "ZelmarCheckBox_Reg", BoxGroup::Always},
    {RegOnFileTypes, 1, "ZelmarCheckBox15", BoxGroup::Registry},
    {RegOnCom, 1, "ZelmarCheckBox16", BoxGroup::Registry},
    {RegOnActiveX, 1, "ZelmarCheckBox18", BoxGroup::Registry},
    {RegOnSharedDlls, 1, "ZelmarCheckBox30", BoxGroup::Registry},
    {RegOnUninstall, 1, "ZelmarCheckBox19", BoxGroup::Registry},
    {RegOnAutostart, 1, "ZelmarCheckBox20", BoxGroup::Registry},
    {RegOnFonts, 1, "ZelmarCheckBox24", BoxGroup::Registry},
    {RegOnSounds, 1, "ZelmarCheckBox23", BoxGroup::Registry},
    {RegOnHelp, 1, "ZelmarCheckBox21", BoxGroup::Registry},
    {RegOnAppPaths, 1, "ZelmarCheckBox22", BoxGroup::Registry},
    {RegOnIcons, 1, "ZelmarCheckBox31", BoxGroup::Registry},
    {RegOnOthers, 0, "ZelmarCheckBox25", BoxGroup::Registry},
    {FileSearchOn, 1, "ZelmarCheckBox_Files", BoxGroup::Always},
    {FileOnShortcuts, 1, "ZelmarCheckBox17", BoxGroup::Files},
    {FileOnDosShortcuts, 1, "ZelmarCheckBox32", BoxGroup::Files},
    {FileOnGid, 1, "ZelmarCheckBox9", BoxGroup::Files},
    {FileOnChk, 1, "ZelmarCheckBox12", BoxGroup::Files},
    {FileOnTempInstall, 1, "ZelmarCheckBox14", BoxGroup::Files},
    {FileOnTildeBackups, 1, "ZelmarCheckBox11", BoxGroup::Files},
    {FileOnTempFiles, 1, "ZelmarCheckBox13", BoxGroup::Files},
    {FileOnBak, 0, "ZelmarCheckBox10", BoxGroup::Files},
    {FileOnTempFolders, 1, "ZelmarCheckBox8", BoxGroup::Always},
    {FileOnInternetCache, 0, "ZelmarCheckBox7", BoxGroup::Always},
};

// A box counts as on only when its state is exactly "checked".
uint8_t BoxOn(const TZelmarCheckBox& box)
{
    return box.checked() ? 1 : 0;
}

int CountOf(const tk::Label& label)
{
    return static_cast<int>(ParseSizeText(label.Caption()));
}

} // namespace

void TForm1::BindSearchCommands()
{
    Button_start->OnClick = [this](tk::Component&) { Button_startClick(); };
    Button_STOP->OnClick = [this](tk::Component&) { Button_STOPClick(); };
    ZelmarButton4->OnClick = [this](tk::Component&) { ZelmarButton4Click(); };
    ZelmarButton8->OnClick = [this](tk::Component&) { ZelmarButton8Click(); };
    ZelmarButton20->OnClick = [this](tk::Component&) { ZelmarButton20Click(); };
    ZelmarButton21->OnClick = [this](tk::Component&) { ZelmarButton21Click(); };
}

void TForm1::Button_startClick()
{
    Button_Beenden->SetVisible(false);
    // Each test reads the page anew: a run leaves its page before it ends, so at most one starts.
    if (PageIndex() == kPageDllSettings)
        RunDllSearch();
    if (PageIndex() == kPageDuplicateExclusions)
        RunDuplicateSearch();
    if (PageIndex() == kPageCustomStart)
        StartUserDefinedSearch();
    if (PageIndex() == kPageAutoSearch)
        StartAutoSearch();
}

void TForm1::Button_STOPClick()
{
    if (CheckBox6->Checked() &&
        tk::ShowMessageDialog({LoadLangString(30090), "", tk::DialogKind::Confirmation, tk::DialogButtons::YesNo}) ==
            tk::mrNo)
        return;
    StopRequested = 1;
}

void TForm1::SelectAutoCategories()
{
    for (const CategorySwitch& s : kSwitches)
        s.flag = 0;
    for (const CategorySwitch& s : kSwitches)
        s.flag = s.automatic;
}

void TForm1::SelectUserDefinedCategories()
{
    for (const CategorySwitch& s : kSwitches)
        s.flag = 0;
    const bool registry = BoxOn(*ZelmarCheckBox_Reg) == 1;
    const bool files = BoxOn(*ZelmarCheckBox_Files) == 1;
    for (const CategorySwitch& s : kSwitches)
    {
        if ((s.group == BoxGroup::Registry && !registry) || (s.group == BoxGroup::Files && !files))
            continue;
        s.flag = BoxOn(OptionBox(s.box));
    }
    // The walk of whole hives is made for the Windows 95/98 registry only.
    if (IsWinNT == 1)
        RegOnOthers = 0;
}

void TForm1::StartAutoSearch()
{
    SelectAutoCategories();
    RunCleanupSearch();
}

void TForm1::StartUserDefinedSearch()
{
    SelectUserDefinedCategories();
    RunCleanupSearch();
}

void TForm1::RunCleanupSearch()
{
    tk::Application& app = tk::Application::Instance();
    app.SetHint("");
    app.PumpPending();
    ApplySearchSettings();
    // A Stop pressed during a deletion stays set until here; the new search must not end on it.
    StopRequested = 0;
    ShowPage(kPageSearchRunning);
    ShowBottomRow({Button_STOP}, {Button_Weiter, Button_Zurueck, Button_Menu, Button_start});

    RegItemLabel = Label153;
    RegPhaseLabel = Label152;
    RegEntryListBox = Form7->ListBox1;
    RegEntryView = Form7->ListView1;
    RegCategoryView = Form7->ListView2;
    RunRegistryScanners();
    if (StopRequested == 1)
    {
        StopRequested = 0;
        ReturnToMenu();
        return;
    }
    Form7->Image1->Picture().Assign(Image_notebook->Picture());
    ApplyButtonSkins(*Form7);

    FileScanRunning = 1;
    FileItemLabel = Label153;
    FilePhaseLabel = Label152;
    FileEntryListBox = Form8->ListBox1;
    FileEntryView = Form8->ListView1;
    FileCategoryView = Form8->ListView2;
    LinkResolver = ShellLink1;
    FileCategoryView->Clear();
    if (FileSearchOn == 1)
        ScanUselessFiles();
    if (StopRequested == 1)
    {
        // The file window would otherwise ignore its views until the next search.
        FileScanRunning = 0;
        StopRequested = 0;
        ReturnToMenu();
        return;
    }
    Form8->Image1->Picture().Assign(Image_notebook->Picture());
    ApplyButtonSkins(*Form8);
    if (FileOnInternetCache == 1)
        ScanInternetCaches();
    FileScanRunning = 0;
    if (StopRequested == 1)
    {
        StopRequested = 0;
        ReturnToMenu();
        return;
    }
    ShowSearchSummary();
}

void TForm1::ShowSearchSummary()
{
    Button_STOP->SetVisible(false);
    ShowPage(kPageSearchResults);
    ShowBottomRow({Button_Menu, Button_Beenden}, {});
    for (TZelmarButton* button : {ZelmarButton4, ZelmarButton8, ZelmarButton20, ZelmarButton21})
        button->SetEnabled(true);
    Form7->ComputeTotals();
    Form8->ComputeTotals();
    Label161->SetCaption(Form7->Label1->Caption());
    Label160->SetCaption(Form7->Label6->Caption());
    Label170->SetCaption(Form8->Label1->Caption());
    Label168->SetCaption(Form8->Label6->Caption());
    Label166->SetCaption(Form8->Label8->Caption());
    if (CountOf(*Form7->Label1) < 1)
    {
        ZelmarButton4->SetEnabled(false);
        ZelmarButton8->SetEnabled(false);
    }
    if (CountOf(*Form8->Label1) < 1)
    {
        ZelmarButton20->SetEnabled(false);
        ZelmarButton21->SetEnabled(false);
    }
    if (CountOf(*Form7->Label6) < 1)
        ZelmarButton8->SetEnabled(false);
    if (CountOf(*Form8->Label6) < 1)
        ZelmarButton21->SetEnabled(false);
}

void TForm1::ShowDeletionPage(bool stoppable)
{
    // The status line may still tell what an earlier deletion did last.
    Label_Delete->SetCaption(LoadLangString(Label_Delete->Tag));
    Label55->SetVisible(stoppable);
    ShowPage(kPageDeleting);
    ZelmarNotebook1->Update();
    ShowBottomRow({}, {Button_Weiter, Button_Zurueck, Button_Menu, Button_start});
    Button_STOP->SetVisible(stoppable);
    StopRequested = 0;
    ProgressBar_Delete->SetMin(0);
    ProgressBar_Delete->SetPosition(0);
    tk::Application::Instance().PumpPending();
}
