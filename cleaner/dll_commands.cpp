// The Delete and Copy commands of the DLL summary page: the marked useless copies go to the Recycle Bin;
// each marked newest copy replaces the older copy in the system folders, which goes to the Recycle Bin
// after a backup in SAVE.DLL.
#include "cleaner/main_window.h"

#include "cleaner/deletion_questions.h"
#include "cleaner/result_windows.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_check_box.h"
#include "engines/dll_search.h"
#include "foundation/file_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/size_text.h"
#include "foundation/strings.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/message_dialog.h"
#include "toolkit/progress_bar.h"

namespace
{

int Ask(const MessageLines& message, tk::DialogKind kind, tk::DialogButtons buttons)
{
    return tk::ShowMessageDialog({message.Text(), "", kind, buttons});
}

std::string RowPathOf(const std::vector<std::string>& rows, size_t row)
{
    if (row >= rows.size())
        return std::string();
    const int64_t number = RowFileNumber(rows[row]);
    return number >= 0 && static_cast<size_t>(number) < DllPaths.size() ? DllPaths[static_cast<size_t>(number)]
                                                                          : std::string();
}

void Pump()
{
    tk::Application::Instance().ProcessMessages();
}

// The confirmation, then the deletion page with its bar set for the marked count that the window's label
// shows. Returns the marked count, or -1 when the command ends here: the user did not say Yes, or the
// list is empty (back on the menu then).
int64_t StartCommand(TForm1& form, const MessageLines& confirmation, const tk::Label& markedLabel,
                     const tk::ListView* view)
{
    if (Ask(confirmation, tk::DialogKind::Confirmation, tk::DialogButtons::YesNo) != tk::mrYes)
        return -1;
    const int64_t marked = ParseSizeText(markedLabel.Caption());
    form.ShowDeletionPage();
    // The window must not close under the loop; the menu shows Quit again.
    form.Button_Beenden->SetVisible(false);
    form.ProgressBar_Delete->SetStep(1);
    form.ProgressBar_Delete->SetMax(static_cast<int>(marked));
    if (!view || view->RowCount() == 0)
    {
        form.ReturnToMenu();
        return -1;
    }
    return marked;
}

} // namespace

void TForm1::ZelmarButton13Click()
{
    const MessageLines confirmation = MessageLines().Line(30100).Line(30101).Line(30102).Line(30103).Line(30104);
    const int64_t marked = StartCommand(*this, confirmation, *Form3->Label_DLLs2, UselessDllView);
    if (marked < 0)
        return;
    int64_t moved = 0;
    int64_t vanished = 0;

    const bool confirm = ZelmarCheckBox1->checked();
    int lastAnswer = tk::mrNone;
    RecycleBinDrives bins;
    const size_t count = static_cast<size_t>(UselessDllView->RowCount());
    for (size_t row = 0; row < count; ++row)
    {
        Pump();
        if (lastAnswer == tk::mrCancel || StopRequested == 1 || row >= UselessDllMarks.size() ||
            UselessDllMarks[row] != 1)
            continue;
        const std::string path = RowPathOf(UselessDllRows, row);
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
        int32_t errors = 0;
        if (SafeRecycleFile(path, errors, bins))
            ++moved;
    }
    if (StopRequested == 1)
    {
        lastAnswer = tk::mrCancel;
        StopRequested = 0;
    }

    MessageLines closing;
    if (lastAnswer == tk::mrCancel)
        closing.Line(30120).Count(moved, 30121);
    else if (moved + vanished >= marked)
        closing.Count(moved, 30121);
    else
        closing.Count(moved, 30121).Count(marked - moved - vanished, 30130).Line(30131).Line(30132);
    closing.Line(30103).Line(30104);
    Ask(closing, tk::DialogKind::Information, tk::DialogButtons::Ok);
    ReturnToMenu();
}

void TForm1::ZelmarButton14Click()
{
    // A SAVE.DLL that this command did not write may hold the one copy of an old DLL that an earlier Copy
    // could not put back, and whose error box sent the user to it: it is neither written over nor deleted,
    // and the command does not start while it is there.
    const std::string backup = ProgramDir + "\\SAVE.DLL";
    if (GetFileAttributesA(backup.c_str()) != INVALID_FILE_ATTRIBUTES)
    {
        Ask(MessageLines().Line(30224).Line(backup).Line(30225), tk::DialogKind::Warning, tk::DialogButtons::Ok);
        return;
    }
    const MessageLines confirmation =
        MessageLines().Line(30140).Line(30141).Line(30142).Line(30143).Line(30103).Line(30104).Line(30144);
    const int64_t marked = StartCommand(*this, confirmation, *Form4->Label_DLLs2, ObsoleteDllView);
    if (marked < 0)
        return;
    int64_t replaced = 0;

    // Set at the first backup attempt: from then on a SAVE.DLL is this command's own (a failed copy may
    // leave part of one).
    bool backupWritten = false;
    const bool confirm = ZelmarCheckBox1->checked();
    int lastAnswer = tk::mrNone;
    // Set when neither the new copy nor the backup could be written: the old copy then lives only in
    // SAVE.DLL, which must survive the command.
    std::string lostTarget;
    RecycleBinDrives bins;
    const size_t count = static_cast<size_t>(ObsoleteDllView->RowCount());
    for (size_t row = 0; row < count && lostTarget.empty(); ++row)
    {
        Pump();
        if (lastAnswer == tk::mrCancel || StopRequested == 1 || row >= ObsoleteDllMarks.size() ||
            ObsoleteDllMarks[row] != 1)
            continue;
        const std::string source = RowPathOf(ObsoleteDllRows, row);
        const std::string target = RowPathOf(ObsoleteDllRows, row + 1);
        if (source.empty() || target.empty())
            continue;
        Label_Delete->SetCaption(source);
        ProgressBar_Delete->StepIt();
        if (!MayHandleFile(target, confirm, lastAnswer))
            continue;
        // The backup of an earlier write-protected file is write-protected too, and would refuse this one.
        SetFileAttributesA(backup.c_str(), FILE_ATTRIBUTE_NORMAL);
        backupWritten = true;
        if (!CopyFileOver(target, backup))
            continue;
        if (!RecycleFile(target, bins))
            continue;
        if (CopyFileOver(source, target))
        {
            ++replaced;
            continue;
        }
        if (!CopyFileOver(backup, target))
            lostTarget = target;
    }
    if (!lostTarget.empty())
    {
        const MessageLines failure =
            MessageLines().Line(30220).Line(lostTarget).Line(30221).Line(backup).Line(30222).Line(30223);
        Ask(failure, tk::DialogKind::Error, tk::DialogButtons::Ok);
        lastAnswer = tk::mrCancel;
    }
    else if (backupWritten && GetFileAttributesA(backup.c_str()) != INVALID_FILE_ATTRIBUTES)
    {
        // The backup is a scratch copy of a file that is in place again or replaced: it goes for good.
        SetFileAttributesA(backup.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(backup.c_str());
    }
    if (StopRequested == 1)
    {
        lastAnswer = tk::mrCancel;
        StopRequested = 0;
    }

    MessageLines closing;
    if (lastAnswer == tk::mrCancel)
        closing.Line(30120).Count(replaced, 30121).Line(30150);
    else if (replaced == marked)
        closing.Count(replaced, 30121).Line(30150);
    else
        closing.Count(replaced, 30121).Line(30150).Count(marked - replaced, 30130).Line(30131);
    closing.Line(30103).Line(30104);
    Ask(closing, tk::DialogKind::Information, tk::DialogButtons::Ok);
    ReturnToMenu();
}
