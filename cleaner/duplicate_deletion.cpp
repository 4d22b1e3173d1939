// The Delete command of the duplicate summary page: the marked copies go to the Recycle Bin.
#include "cleaner/main_window.h"

#include "cleaner/deletion_questions.h"
#include "cleaner/result_windows.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_check_box.h"
#include "engines/duplicate_search.h"
#include "foundation/file_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/size_text.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/message_dialog.h"
#include "toolkit/progress_bar.h"

namespace
{

// Looks up the row's file number in DupPaths. A number below zero or past the end of the table
// gives an empty path, and the delete loop skips that row.
std::string PathOfRow(size_t row)
{
    const int64_t number = RowFileNumber(DupRows[row]);
    return number >= 0 && static_cast<size_t>(number) < DupPaths.size() ? DupPaths[static_cast<size_t>(number)]
                                                                          : std::string();
}

} // namespace

// Deletes the marked duplicates after a Yes to the question. Marked rows are handled in row order.
// Each one is reported on the label and the progress bar, then either counted as gone or passed
// through MayHandleFile to SafeRecycleFile. The totals pick the closing message.
void TForm1::ZelmarButton19Click()
{
    if (tk::ShowMessageDialog({MessageLines().Line(30160).Text(), "", tk::DialogKind::Confirmation,
                               tk::DialogButtons::YesNo}) != tk::mrYes)
        return;
    ShowDeletionPage();
    // The window must not close under the loop; the menu shows Quit again.
    Button_Beenden->SetVisible(false);
    ProgressBar_Delete->SetStep(1);
    // The bar's maximum is the marked count shown on the result window. It steps only for marked
    // rows that have a path, before they are checked or recycled. So a stop or cancel leaves the
    // bar short of its end.
    ProgressBar_Delete->SetMax(static_cast<int>(ParseSizeText(Form6->Label_DLLs2->Caption())));
    // With no rows there is nothing to delete, and the page returns to the menu without a message.
    if (DupRows.empty())
    {
        ReturnToMenu();
        return;
    }

    const bool confirm = ZelmarCheckBox1->checked();
    // Once lastAnswer is mrCancel, every remaining row is skipped. It is passed to MayHandleFile
    // with confirm for each file that still exists.
    int lastAnswer = tk::mrNone;
    int64_t moved = 0;
    int64_t vanished = 0;
    RecycleBinDrives bins;
    for (size_t row = 0; row < DupRows.size(); ++row)
    {
        // Messages are handled before each row, including skipped ones. The window stays live, and
        // an event that sets StopRequested takes effect from the next row on.
        tk::Application::Instance().ProcessMessages();
        // The loop does not break on cancel or stop; it runs through the remaining rows without
        // touching their files. A row with no entry in DupMarks counts as unmarked.
        if (lastAnswer == tk::mrCancel || StopRequested == 1 || row >= DupMarks.size() || DupMarks[row] != 1)
            continue;
        const std::string path = PathOfRow(row);
        if (path.empty())
            continue;
        Label_Delete->SetCaption(path);
        ProgressBar_Delete->StepIt();
        // A file gone since the search was neither moved nor refused: nothing is asked or told about it.
        if (IsGone(path))
        {
            ++vanished;
            continue;
        }
        if (!MayHandleFile(path, confirm, lastAnswer))
            continue;
        // errors is not read after the call. bins lives for the whole loop and is given to every
        // SafeRecycleFile call.
        int32_t errors = 0;
        if (SafeRecycleFile(path, errors, bins))
            ++moved;
    }
    // A stop is reported as a cancel. StopRequested is reset so the next run does not see it.
    if (StopRequested == 1)
    {
        lastAnswer = tk::mrCancel;
        StopRequested = 0;
    }

    // The summary is worked out from the marked count. For example, with 10 marked, 7 moved and 1
    // gone, 8 is below 10, so the message adds the 2 left with texts 30130 and 30131. With 9 moved
    // and 1 gone, only the moved count is shown.
    const int64_t marked = ParseSizeText(Form6->Label_DLLs2->Caption());
    MessageLines outcome;
    if (lastAnswer == tk::mrCancel)
        outcome.Line(30120).Count(moved, 30170);
    else if (moved + vanished >= marked)
        outcome.Count(moved, 30170);
    else
        outcome.Count(moved, 30170).Count(marked - moved - vanished, 30130).Line(30131);
    tk::ShowMessageDialog({outcome.Text(), "", tk::DialogKind::Information, tk::DialogButtons::Ok});
    // ReturnToMenu also clears the duplicate rows and marks, so the result window cannot be
    // reopened on this search.
    ReturnToMenu();
}
