// The duplicate search of the wizard: its run from page 18 with the criteria of page 11, the progress
// page 12, the summary page 13 and its View button.
#include "cleaner/main_window.h"

#include "cleaner/result_windows.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_check_box.h"
#include "engines/duplicate_search.h"
#include "foundation/shared_state.h"
#include "foundation/size_text.h"
#include "toolkit/application.h"
#include "toolkit/combo_box.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

namespace
{

uint8_t On(const TZelmarCheckBox& box)
{
    return box.checked() ? 1 : 0;
}

uint8_t Off(const TZelmarCheckBox& box)
{
    return box.checked() ? 0 : 1;
}

} // namespace

void ClearDuplicateResults()
{
    if (Form6 && Form6->ListView_Doppel)
        Form6->ListView_Doppel->SetOwnerDataCount(0);
    // Rows and marks go together, so that nothing reads a mark of an earlier search.
    DupRows.clear();
    DupMarks.clear();
    DupGroupCount = 0;
}

void TForm1::BindDuplicateCommands()
{
    ZelmarButton18->OnClick = [this](tk::Component&) { ZelmarButton18Click(); };
    ZelmarButton19->OnClick = [this](tk::Component&) { ZelmarButton19Click(); };
}

void TForm1::HandOverDuplicateOptions()
{
    DupView = Form6->ListView_Doppel;
    DupStatusLabel = Label87;
    DupFolderLabel = Label88;
    // The page asks "leave out empty files" and "restrict to these types": the search wants the reverse.
    DupIncludeEmptyFiles = Off(*ZelmarCheckBox4);
    DupCompareSizes = ComboBox1->ItemIndex() == 0 ? 1 : 0;
    DupAllTypes = Off(*ZelmarCheckBox5);
    DupExecutables = On(*TypeBoxes[0]);
    DupMultimedia = On(*TypeBoxes[1]);
    DupArchives = On(*TypeBoxes[2]);
    DupHtml = On(*TypeBoxes[3]);
    DupOtherTypes = On(*TypeBoxes[4]);
}

void TForm1::RunDuplicateSearch()
{
    tk::Application& app = tk::Application::Instance();
    app.SetHint("");
    app.PumpPending();
    ApplySearchSettings();
    ShowPage(kPageDuplicateRunning);
    ShowBottomRow({Button_STOP}, {Button_start, Button_Menu, Button_Zurueck, Button_Weiter});

    Form6->ListView_Doppel->SetOwnerDataCount(0);
    HandOverDuplicateOptions();
    StopRequested = 0;

    ScanDuplicateFiles();

    if (StopRequested == 1)
    {
        StopRequested = 0;
        ReturnToMenu();
        return;
    }
    Form6->UpdateCounters();
    ShowDuplicateSummary();
}

void TForm1::ShowDuplicateSummary()
{
    Button_STOP->SetVisible(false);
    ShowPage(kPageDuplicateResults);
    ShowBottomRow({Button_Menu, Button_Beenden}, {});
    ZelmarButton18->SetEnabled(true);
    ZelmarButton19->SetEnabled(true);
    Label97->SetCaption(Form6->Label_DLLs->Caption());
    Label77->SetCaption(Form6->Label_DLLs2->Caption());
    Label94->SetCaption(Form6->Label5->Caption());
    if (Form6->ListView_Doppel->RowCount() < 1)
    {
        ZelmarButton18->SetEnabled(false);
        ZelmarButton19->SetEnabled(false);
    }
    if (ParseSizeText(Form6->Label_DLLs2->Caption()) == 0)
        ZelmarButton19->SetEnabled(false);
}

void TForm1::ZelmarButton18Click()
{
    Form6->Image1->Picture().Assign(Image_notebook->Picture());
    ApplyButtonSkins(*Form6);
    Form6->ShowResults();
    ShowDuplicateSummary();
}
