// The Delete buttons of the summary page: the marked registry entries (backed up first) and the marked
// files and temporary folders (to the Recycle Bin).
#include "cleaner/main_window.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cleaner/result_windows.h"
#include "controls/zelmar_button.h"
#include "engines/file_scanners.h"
#include "engines/registry_backup.h"
#include "engines/registry_deletion.h"
#include "engines/registry_scan_frame.h"
#include "foundation/file_helpers.h"
#include "foundation/size_text.h"
#include "foundation/strings.h"
#include "foundation/text_helpers.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/message_dialog.h"
#include "toolkit/modal_loop.h"
#include "toolkit/progress_bar.h"

namespace
{

struct CaseLess
{
    bool operator()(const std::string& a, const std::string& b) const { return LessNoCase(a, b); }
};
using PathList = std::set<std::string, CaseLess>;

void Pump()
{
    tk::Application::Instance().PumpPending();
}

// What the system shows as the cause when a log-off waits for a deletion: the deletion page's heading.
std::string DeletionRunning()
{
    return LoadLangString(210);
}

// The path of a marked row as the shell gets it: upper case, each run of backslashes made one.
std::string ShellPath(const std::string& rowPath)
{
    std::string path = UpperCase(rowPath);
    for (size_t pair = FindText(path, "\\\\"); pair != std::string::npos; pair = FindText(path, "\\\\", pair))
        path.erase(pair, 1);
    return path;
}

// The paths of the list that are not gone now; the busy window stays painted while they are looked at.
// Only "not found" counts as gone: a file whose attributes cannot be read (no access, a drive that
// dropped) may well be there still.
PathList ExistingOf(const PathList& paths)
{
    PathList existing;
    for (const std::string& path : paths)
    {
        tk::Application::Instance().ProcessMessages();
        if (!IsGone(path))
            existing.insert(existing.end(), path);
    }
    return existing;
}

// Entries of the marked folders that no path reaches, by the path that reads as them, each with the number
// of entries that read so: two names of one folder can convert to the same text ("?.tmp" for "\u0100.tmp"
// and "\u0112.tmp"), and are two files.
using UnreachedEntries = std::map<std::string, size_t, CaseLess>;

// Adds what one walk left out. A folder that two marked rows reach (the same folder twice, or one below
// another) is listed by each walk with the same entries, which count once.
void AddUnreached(UnreachedEntries& entries, const std::vector<std::string>& leftOut)
{
    UnreachedEntries walk;
    for (const std::string& path : leftOut)
        ++walk[path];
    for (const auto& [path, count] : walk)
    {
        size_t& known = entries[path];
        known = std::max(known, count);
    }
}

bool LiesBelow(const std::string& path, const std::string& folder)
{
    const std::string prefix = UpperCase(folder) + "\\";
    return UpperCase(path).rfind(prefix, 0) == 0;
}

// A category's result set; nullptr for an image index that names none.
ScanResultSet* RegSetOf(int category)
{
    return category >= 0 && category < kRegCategoryCount ? RegCategoryInfoOf(category).result : nullptr;
}
ScanResultSet* FileSetOf(int category)
{
    return category >= 0 && category < kFileCategoryCount ? FileCategoryInfoOf(category).result : nullptr;
}

// Keeps in each category of the view the rows that keep accepts, with their marks, and lists again the
// categories that still hold rows, with their new counts.
void KeepRows(tk::ListView& view, ScanResultSet* (*setOf)(int), std::string (*captionOf)(int),
              const std::function<bool(int category, const ScanResultSet& set, int row)>& keep)
{
    std::vector<int> kept;
    for (int item = 0; item < view.ItemCount(); ++item)
    {
        const int category = view.Item(item).ImageIndex();
        ScanResultSet* set = setOf(category);
        if (!set)
            continue;
        std::vector<bool> stays(static_cast<size_t>(set->RowCount()));
        for (int row = 0; row < set->RowCount(); ++row)
            stays[static_cast<size_t>(row)] = keep(category, *set, row);
        set->KeepRows(stays);
        if (set->RowCount() > 0)
            kept.push_back(category);
    }
    view.Clear();
    for (const int category : kept)
    {
        tk::ListItem& item = view.AddItem(captionOf(category), category);
        SetCategoryCount(item, setOf(category)->RowCount());
    }
}

// After the deletion only what was marked and is still there stays in the file results, marked, so that
// the summary counts it and the user can try again; a category with nothing left goes.
void KeepWhatStayed(const PathList& stayed)
{
    KeepRows(*FileCategoryView, FileSetOf, FileCategoryCaption,
             [&stayed](int category, const ScanResultSet& set, int row) {
                 if (!set.Marked(row))
                     return false;
                 const std::string& path = set.Text(0, row);
                 if (category != kFileTempFolders)
                     return stayed.count(ShellPath(path)) > 0;
                 for (const std::string& file : stayed)
                 {
                     if (LiesBelow(file, path))
                         return true;
                 }
                 return false;
             });
}

// After a deletion that a backup-file error ended: the entries changed before it leave the results, as
// after a complete run; the others stay as they were.
void DropChanged(const std::vector<RegFinding>& changed)
{
    if (!RegCategoryView)
        return;
    std::set<std::pair<int, int>> gone;
    for (const RegFinding& finding : changed)
        gone.emplace(finding.category, finding.row);
    KeepRows(*RegCategoryView, RegSetOf, RegCategoryCaption,
             [&gone](int category, const ScanResultSet&, int row) { return gone.count({category, row}) == 0; });
}

} // namespace

void TForm1::ZelmarButton8Click()
{
    if (tk::ShowMessageDialog({LoadLangString(30180), "", tk::DialogKind::Confirmation, tk::DialogButtons::YesNo}) !=
        tk::mrYes)
        return;
    // The deletion keeps the window painted but lets no input reach it, nor the session end under it.
    const tk::BusyWindow busy(Handle(), DeletionRunning());
    // Nothing stops this deletion, and the window must not close under it.
    ShowDeletionPage(false);
    Button_Beenden->SetVisible(false);
    // The page is painted as it is now, before the first entry.
    Pump();
    ProgressBar_Delete->SetStep(1);
    ProgressBar_Delete->SetMax(static_cast<int>(ParseSizeText(Form7->Label6->Caption())));
    RegDeleteProgressStep = [this] { ProgressBar_Delete->StepIt(); };
    RegDeletionOutcome outcome;
    std::vector<RegFinding> changed;
    std::string failure;
    try
    {
        outcome = DeleteMarkedRegistryEntries(&changed);
    }
    catch (const BackupFileError& error)
    {
        failure = error.what();
    }
    RegDeleteProgressStep = nullptr;
    if (!failure.empty())
    {
        // What was handled before the error stays deleted and in 1.reg; the rest stays listed.
        tk::ShowMessageDialog({failure, "", tk::DialogKind::Error, tk::DialogButtons::Ok});
        DropChanged(changed);
        ShowSearchSummary();
        return;
    }
    std::string message = LoadLangString(30190);
    // Those never backed up, and those backed up that the system kept, are told apart.
    if (outcome.unchanged > 0)
        message += "\r" + std::to_string(outcome.unchanged) + " " + LoadLangString(30191);
    if (outcome.refused > 0)
        message += "\r" + std::to_string(outcome.refused) + " " + LoadLangString(30192);
    tk::ShowMessageDialog({message, "", tk::DialogKind::Information, tk::DialogButtons::Ok});
    ShowSearchSummary();
}

void TForm1::ZelmarButton21Click()
{
    // The list building and the shell keep the window painted but let no input reach it, nor the session
    // end under them.
    const tk::BusyWindow busy(Handle(), DeletionRunning());
    // Nothing here can be stopped, and the window must not close under the loops.
    ShowDeletionPage(false);
    ProgressBar_Delete->SetVisible(false);
    Button_Beenden->SetVisible(false);
    Label_Delete->SetCaption(LoadLangString(41000));
    Pump();

    PathList files;
    PathList folders;
    // Entries of the marked folders that no path reaches (a name the code page cannot hold, one closing with
    // a dot or a space, a path too long for the 8-bit calls): never handed to the shell, they stay, and so
    // does their folder's row.
    UnreachedEntries unreached;
    if (!FileCategoryView || FileCategoryView->ItemCount() == 0)
    {
        ReturnToMenu();
        return;
    }
    for (int item = 0; item < FileCategoryView->ItemCount(); ++item)
    {
        const int category = FileCategoryView->Item(item).ImageIndex();
        Form8->ShowCategory(category + 1);
        const std::vector<uint8_t>* marks = Form8->ShownMarks;
        for (int row = 0; marks && row < FileEntryView->RowCount(); ++row)
        {
            tk::Application::Instance().ProcessMessages();
            if (static_cast<size_t>(row) >= marks->size() || (*marks)[static_cast<size_t>(row)] != 1)
                continue;
            const std::string path = FileEntryView->Row(row).caption;
            if (category != kFileTempFolders)
            {
                files.insert(ShellPath(path));
                continue;
            }
            std::vector<std::string> below;
            std::vector<std::string> leftOut;
            CollectFolderFiles(path + "\\", below, &leftOut);
            AddUnreached(unreached, leftOut);
            files.insert(below.begin(), below.end());
            folders.insert(path);
        }
    }
    if (files.empty() && folders.empty())
    {
        ReturnToMenu();
        return;
    }

    // The shell's answer is not to be trusted for each file: what is still there after it ran is reported
    // and stays. Removing the emptied folders below takes no file, so this is also what stays at the end.
    PathList unnamable;
    PathList notTaken;
    PathList stayed;
    if (!files.empty())
    {
        Label_Delete->SetCaption(LoadLangString(41001));
        Pump();
        bool aborted = false;
        RecycleLeftOut leftOut;
        (void)RecycleItems(std::vector<std::string>(files.begin(), files.end()), aborted, &leftOut);
        unnamable.insert(leftOut.unnamable.begin(), leftOut.unnamable.end());
        notTaken.insert(leftOut.notTaken.begin(), leftOut.notTaken.end());
        // A cancel after which the shell had moved some files is none (RecycleItems): what it did is told
        // and kept track of like any other outcome.
        if (aborted)
        {
            tk::ShowMessageDialog({LoadLangString(30120), "", tk::DialogKind::Plain, tk::DialogButtons::Ok});
            ReturnToMenu();
            return;
        }
        stayed = ExistingOf(files);
    }
    if (!folders.empty())
    {
        Label_Delete->SetCaption(LoadLangString(41002));
        Pump();
        for (const std::string& folder : folders)
        {
            Label_Delete->SetCaption(folder);
            Pump();
            RemoveEmptyFolders(folder + "\\");
        }
    }

    // Of what stayed, the files the shell refused or was not given for being in use are told apart from
    // those the Recycle Bin cannot take and those whose names cannot be passed on to it.
    size_t refused = 0;
    size_t untakeable = 0;
    size_t unpassed = 0;
    for (const std::string& file : stayed)
    {
        if (notTaken.count(file) > 0)
            ++untakeable;
        else if (unnamable.count(file) > 0)
            ++unpassed;
        else
            ++refused;
    }
    for (const auto& [path, count] : unreached)
    {
        stayed.insert(path);
        unpassed += count;
    }
    if (files.empty())
        tk::ShowMessageDialog({LoadLangString(30122), "", tk::DialogKind::Information, tk::DialogButtons::Ok});
    if (refused > 0)
        tk::ShowMessageDialog({std::to_string(refused) + " " + LoadLangString(30130) + LoadLangString(30131), "",
                               tk::DialogKind::Warning, tk::DialogButtons::Ok});
    if (untakeable > 0)
        tk::ShowMessageDialog({std::to_string(untakeable) + " " + LoadLangString(30133), "", tk::DialogKind::Warning,
                               tk::DialogButtons::Ok});
    if (unpassed > 0)
        tk::ShowMessageDialog({std::to_string(unpassed) + " " + LoadLangString(30134), "", tk::DialogKind::Warning,
                               tk::DialogButtons::Ok});
    KeepWhatStayed(stayed);
    ProgressBar_Delete->SetVisible(true);
    ShowSearchSummary();
}
