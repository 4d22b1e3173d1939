// The buttons of the three exclusion pages: folders (page 4), files and file names (page 5) and the
// names that the duplicate search ignores (page 18). The boxes reach the searches when the settings are
// next applied, and the user's list files when the window closes.
#include <string>

#include "cleaner/main_window.h"
#include "cleaner/name_dialogs.h"
#include "controls/folder_dialog.h"
#include "controls/zelmar_button.h"
#include "foundation/path_helpers.h"
#include "foundation/strings.h"
#include "foundation/text_helpers.h"
#include "toolkit/edit.h"
#include "toolkit/image.h"
#include "toolkit/list_box.h"
#include "toolkit/message_dialog.h"
#include "toolkit/open_dialog.h"

namespace
{

constexpr int kNoDrivesFirst = 30070;  // "This option only excludes folders."
constexpr int kNoDrivesSecond = 30071; // "Please don't try to select drives!"
constexpr int kNoWildcards = 30080;

void Warn(const std::string& text)
{
    tk::ShowMessageDialog({text, "", tk::DialogKind::Warning, tk::DialogButtons::Ok});
}

bool HasWildcard(const std::string& text)
{
    return text.find_first_of("*?") != std::string::npos;
}

void RemoveSelected(tk::ListBox& box)
{
    if (box.ItemIndex() >= 0)
        box.Delete(box.ItemIndex());
}

} // namespace

// A listed folder already covers the folders directly below it; a drive is not a folder to exclude.
void TForm1::ZelmarButton2Click()
{
    if (!FolderDialog1->Execute())
        return;
    const std::string folder = FolderDialog1->Directory();
    if (folder.empty())
        return;
    if (EndsWithChar(folder, '\\'))
    {
        Warn(LoadLangString(kNoDrivesFirst) + '\r' + LoadLangString(kNoDrivesSecond));
        return;
    }
    if (ListBox1->IndexOf(PathParent(folder)) >= 0 || ListBox1->IndexOf(folder) >= 0)
        return;
    ListBox1->Add(folder);
}

void TForm1::ZelmarButton3Click()
{
    RemoveSelected(*ListBox1);
}

void TForm1::ZelmarButton5Click()
{
    OpenDialog1->FileName.clear();
    if (!OpenDialog1->Execute())
        return;
    for (const std::string& path : OpenDialog1->Files())
    {
        if (ListBox2->IndexOf(path) < 0)
            ListBox2->Add(path);
    }
}

void TForm1::ZelmarButton6Click()
{
    RemoveSelected(*ListBox2);
}

void TForm1::ZelmarButton11Click()
{
    AddTypedName(*Form2, *ListBox2, false);
}

void TForm1::ZelmarButton16Click()
{
    AddTypedName(*Form5, *ListBox3, true);
}

void TForm1::ZelmarButton17Click()
{
    RemoveSelected(*ListBox3);
}

// The name is the typed text's last part, upper case. wildcardAnywhere: a wildcard in the folder part
// refuses the text too, not only one in the name.
void TForm1::AddTypedName(NameDialog& dialog, tk::ListBox& box, bool wildcardAnywhere)
{
    dialog.Edit1->SetText("");
    dialog.Image1->Picture().Assign(Image_notebook->Picture());
    ApplyButtonSkins(dialog);
    if (dialog.ShowModal() != tk::mrOk)
        return;
    const std::string typed = dialog.Edit1->Text();
    const std::string name = UpperCase(PathName(typed));
    if (HasWildcard(wildcardAnywhere ? typed : name))
    {
        Warn(LoadLangString(kNoWildcards));
        return;
    }
    if (!name.empty() && box.IndexOf(name) < 0)
        box.Add(name);
}
