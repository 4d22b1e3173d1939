// The Delete buttons of the summary page: the marked registry entries (backed up first) and the marked
// files and temporary folders (to the Recycle Bin).
#include "cleaner/main_window.h"

#include <set>
#include <string>
#include <vector>

#include "cleaner/result_windows.h"
#include "controls/zelmar_button.h"
#include "engines/file_scanners.h"
#include "engines/registry_backup.h"
#include "engines/registry_deletion.h"
#include "foundation/file_helpers.h"
#include "foundation/size_text.h"
#include "foundation/strings.h"
#include "foundation/text_helpers.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/message_dialog.h"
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

bool PathExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The path of a marked row as the shell gets it: upper case, each run of backslashes made one.
std::string ShellPath(const std::string& rowPath)
{
    std::string path = UpperCase(rowPath);
    for (size_t pair = path.find("\\\\"); pair != std::string::npos; pair = path.find("\\\\"))
        path.erase(pair, 1);
    return path;
}

bool LiesBelow(const std::string& path, const std::string& folder)
{
    const std::string prefix = UpperCase(folder) + "\\";
    return UpperCase(path).rfind(prefix, 0) == 0;
}

// After the deletion only what was marked and is still there stays in the file results, marked, so that
// the summary counts it and the user can try again; a category with nothing left goes.
void KeepWhatStayed(const PathList& stayed)
{
    std::vector<std::pair<int, int>> kept; // image index, rows left
    for (int item = 0; item < FileCategoryView->ItemCount(); ++item)
    {
        const int category = FileCategoryView->Item(item).ImageIndex();
        if (category < 0 || category >= kFileCategoryCount)
            continue;
        ScanResultSet& set = *FileCategoryInfoOf(category).result;
        std::vector<std::vector<std::string>> rows;
        for (int row = 0; row < set.RowCount(); ++row)
        {
            if (!set.Marked(row))
                continue;
            const std::string& path = set.Text(0, row);
            bool stays = false;
            if (category == kFileTempFolders)
            {
                for (const std::string& file : stayed)
                    stays = stays || LiesBelow(file, path);
            }
            else
                stays = stayed.count(ShellPath(path)) > 0;
            if (!stays)
                continue;
            std::vector<std::string> texts;
            for (int list = 0; list < set.ListCount(); ++list)
                texts.push_back(set.Text(list, row));
            rows.push_back(std::move(texts));
        }
        const int listCount = set.ListCount();
        set.Reset(listCount);
        for (const std::vector<std::string>& texts : rows)
        {
            switch (texts.size())
            {
            case 2:
                set.AddRow({texts[0], texts[1]});
                break;
            case 3:
                set.AddRow({texts[0], texts[1], texts[2]});
                break;
            default:
                set.AddRow({texts[0], texts[1], texts[2], texts[3]});
                break;
            }
        }
        set.SetAllMarks(1);
        if (!rows.empty())
            kept.emplace_back(category, static_cast<int>(rows.size()));
    }
    FileCategoryView->Clear();
    for (const auto& [category, count] : kept)
    {
        tk::ListItem& item = FileCategoryView->AddItem(FileCategoryCaption(category), category);
        SetCategoryCount(item, count);
    }
}

} // namespace

void TForm1::ZelmarButton8Click()
{
    if (tk::ShowMessageDialog({LoadLangString(30180), "", tk::DialogKind::Confirmation, tk::DialogButtons::YesNo}) !=
        tk::mrYes)
        return;
    ShowDeletionPage();
    // Nothing stops this deletion, and the window must not close under it.
    Button_STOP->SetVisible(false);
    Label55->SetVisible(false);
    Button_Beenden->SetVisible(false);
    // The deletion handles no messages: the page must be painted as it is now.
    Pump();
    ProgressBar_Delete->SetStep(1);
    ProgressBar_Delete->SetMax(static_cast<int>(ParseSizeText(Form7->Label6->Caption())));
    RegDeleteProgressStep = [this] { ProgressBar_Delete->StepIt(); };
    int unchanged = 0;
    std::string failure;
    try
    {
        unchanged = DeleteMarkedRegistryEntries();
    }
    catch (const BackupFileError& error)
    {
        failure = error.what();
    }
    RegDeleteProgressStep = nullptr;
    Label55->SetVisible(true);
    if (!failure.empty())
    {
        // What was handled before the error stays deleted and in 1.reg; the rest stays listed.
        tk::ShowMessageDialog({failure, "", tk::DialogKind::Error, tk::DialogButtons::Ok});
        ShowSearchSummary();
        return;
    }
    std::string message = LoadLangString(30190);
    if (unchanged > 0)
        message += "\r" + std::to_string(unchanged) + " " + LoadLangString(30191);
    tk::ShowMessageDialog({message, "", tk::DialogKind::Information, tk::DialogButtons::Ok});
    ShowSearchSummary();
}

void TForm1::ZelmarButton21Click()
{
    ShowDeletionPage();
    // Nothing here can be stopped, and the window must not close under the loops.
    ProgressBar_Delete->SetVisible(false);
    Label55->SetVisible(false);
    Button_STOP->SetVisible(false);
    Button_Beenden->SetVisible(false);
    Label_Delete->SetCaption(LoadLangString(41000));
    Pump();

    PathList files;
    PathList folders;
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
            if (static_cast<size_t>(row) >= marks->size() || (*marks)[static_cast<size_t>(row)] != 1)
                continue;
            const std::string path = FileEntryView->Row(row).caption;
            if (category != kFileTempFolders)
            {
                files.insert(ShellPath(path));
                continue;
            }
            std::vector<std::string> below;
            CollectFolderFiles(path + "\\", below);
            files.insert(below.begin(), below.end());
            folders.insert(path);
        }
    }
    if (files.empty() && folders.empty())
    {
        ReturnToMenu();
        return;
    }

    if (!files.empty())
    {
        Label_Delete->SetCaption(LoadLangString(41001));
        Pump();
        bool aborted = false;
        (void)RecycleItems(std::vector<std::string>(files.begin(), files.end()), aborted);
        // The shell also reports a cancel when it gave up part way, after some files had gone: then what
        // it did is told and kept track of like any other outcome.
        bool anyGone = false;
        for (const std::string& file : files)
            anyGone = anyGone || !PathExists(file);
        if (aborted && !anyGone)
        {
            tk::ShowMessageDialog({LoadLangString(30120), "", tk::DialogKind::Plain, tk::DialogButtons::Ok});
            ReturnToMenu();
            return;
        }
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

    // The shell's answer is not to be trusted for each file: what is still there is reported and stays.
    PathList stayed;
    for (const std::string& file : files)
    {
        if (PathExists(file))
            stayed.insert(file);
    }
    if (files.empty())
        tk::ShowMessageDialog({LoadLangString(30122), "", tk::DialogKind::Information, tk::DialogButtons::Ok});
    else if (!stayed.empty())
        tk::ShowMessageDialog({std::to_string(stayed.size()) + " " + LoadLangString(30130) + LoadLangString(30131),
                               "", tk::DialogKind::Warning, tk::DialogButtons::Ok});
    KeepWhatStayed(stayed);
    ProgressBar_Delete->SetVisible(true);
    Label55->SetVisible(true);
    ShowSearchSummary();
}
