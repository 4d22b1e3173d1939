// The wizard's options: read from the options key at start-up, handed to the engines before each run,
// written back when the window closes.
#include "cleaner/main_window.h"

#include <cstdlib>

#include "controls/captioned_controls.h"
#include "controls/zelmar_check_box.h"
#include "controls/zelmar_drives.h"
#include "foundation/exclusion_lists.h"
#include "foundation/program_scope.h"
#include "foundation/registry_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "toolkit/combo_box.h"
#include "toolkit/list_box.h"
#include "toolkit/message_dialog.h"

// Pairs each value name under the options key with the control that shows it. LoadOptions and
// SaveOptions both walk this table in order, so one new row makes a setting both read and written.
// The ComboBox1 row stores an item index; every other row stores 0 or 1.
const std::array<OptionValue, 39> kOptionValues = {{
    {"MENU", "CheckBox1"},
    {"STOP", "CheckBox6"},
    {"ENDE", "ZelmarCheckBox33"},
    {"DELETE", "ZelmarCheckBox1"},
    {"DLL-SIZE", "CheckBox2"},
    {"DLL-VERSION", "CheckBox3"},
    {"DLL-ID", "CheckBox4"},
    {"DOPPEL-COMBOBOX", "ComboBox1"},
    {"DOPPEL-SIZE0", "ZelmarCheckBox4"},
    {"DOPPEL-NOTALL", "ZelmarCheckBox5"},
    {"DOPPEL-EXE", "ZelmarCheckBox6"},
    {"DOPPEL-BMP", "ZelmarCheckBox26"},
    {"DOPPEL-ZIP", "ZelmarCheckBox27"},
    {"DOPPEL-HTML", "ZelmarCheckBox28"},
    {"DOPPEL-SONSTIGE", "ZelmarCheckBox29"},
    {"CUSTOM-REG", "ZelmarCheckBox_Reg"},
    {"CUSTOM-FILES", "ZelmarCheckBox_Files"},
    {"CUSTOM-CACHE", "ZelmarCheckBox7"},
    {"CUSTOM-TMPFOLDERS", "ZelmarCheckBox8"},
    {"REG-FILE_FORMATE", "ZelmarCheckBox15"},
    {"REG-COM", "ZelmarCheckBox16"},
    {"REG-ACTIVEX", "ZelmarCheckBox18"},
    {"REG-SHARED_DLLS", "ZelmarCheckBox30"},
    {"REG-UNINSTALL", "ZelmarCheckBox19"},
    {"REG-AUTORUN", "ZelmarCheckBox20"},
    {"REG-FONTS", "ZelmarCheckBox24"},
    {"REG-MEDIA", "ZelmarCheckBox23"},
    {"REG-HELPS", "ZelmarCheckBox21"},
    {"REG-APPS", "ZelmarCheckBox22"},
    {"REG-ICONS", "ZelmarCheckBox31"},
    {"REG-SONSTIGES", "ZelmarCheckBox25"},
    {"FILES-LNKS", "ZelmarCheckBox17"},
    {"FILES-PIF", "ZelmarCheckBox32"},
    {"FILES-GID", "ZelmarCheckBox9"},
    {"FILES-CHK", "ZelmarCheckBox12"},
    {"FILES-TMPINSTFILES", "ZelmarCheckBox14"},
    {"FILES-BACKUPS", "ZelmarCheckBox11"},
    {"FILES-TMP", "ZelmarCheckBox13"},
    {"FILES-BAK", "ZelmarCheckBox10"},
}};

namespace
{

// Value names are built from 'A' + n, so n = 3 gives "DRIVE_D" and "CHECKDRIVE_D".
constexpr int kDriveLetters = 26;
constexpr const char* kCriterionControl = "ComboBox1";
// String id passed to LoadLangString for the warning shown when some values could not be written.
constexpr int kUnwrittenOptionsText = 30210;

// The row's item text is parsed as a base-10 number. Text without leading digits gives 0, so
// callers check the result against kDriveSlots before indexing.
int RowDriveNumber(const TZelmarDrives& drives, int row)
{
    return static_cast<int>(std::strtol(drives.Item(row).c_str(), nullptr, 10));
}

// Any stored value other than 1 unchecks the row. A letter with no row is skipped, and every row
// showing that letter gets the same state.
void SetDrivesFromKey(TZelmarDrives& drives, const char* prefix)
{
    for (int n = 0; n < kDriveLetters; ++n)
    {
        const char letter = static_cast<char>('A' + n);
        const bool checked = RegReadInt(HKEY_LOCAL_MACHINE, kOptionsKey, prefix + std::string(1, letter)) == 1;
        for (int row = 0; row < drives.Count(); ++row)
        {
            if (drives.GetDriveChar(row) == letter)
                drives.SetChecked(row, checked);
        }
    }
}

// First start: every fixed drive, except the host's root folder that Wine shows as a fixed drive.
void CheckFixedDrives(TZelmarDrives& drives)
{
    for (int row = 0; row < drives.Count(); ++row)
    {
        if (drives.GetDriveTyp(row) == DRIVE_FIXED && !drives.IsHostRoot(row))
            drives.SetChecked(row, true);
    }
}

} // namespace

TZelmarCheckBox& TForm1::OptionBox(const std::string& name) const
{
    return tk::Find<TZelmarCheckBox>(*this, name);
}

// Looks for a TZCheckBox first and falls back to the TZelmarCheckBox lookup, so a table row can
// name either kind of box.
bool TForm1::OptionChecked(const char* control) const
{
    if (auto* box = dynamic_cast<TZCheckBox*>(FindComponent(control)))
        return box->Checked();
    return OptionBox(control).checked();
}

void TForm1::SetOptionChecked(const char* control, bool checked)
{
    if (auto* box = dynamic_cast<TZCheckBox*>(FindComponent(control)))
        box->SetChecked(checked);
    else
        OptionBox(control).Setchecked(checked);
}

void TForm1::LoadOptions()
{
    // Each drive row adds two list entries; drive C gives "C:\RECYCLED" and "C:\RECYCLER". They
    // are added before the key check, so they are also present on first start.
    for (int row = 0; row < ZelmarDrives1->Count(); ++row)
    {
        const std::string letter(1, ZelmarDrives1->GetDriveChar(row));
        ListBox1->Add(letter + ":\\RECYCLED");
        ListBox1->Add(letter + ":\\RECYCLER");
    }
    // Defaults are set first. If the key is missing they stay as they are; if it exists, the reads
    // below overwrite them.
    SetDefaultOptions();
    // On first start the method returns here without calling ApplySearchSettings.
    if (!RegKeyExists(HKEY_LOCAL_MACHINE, kOptionsKey))
        return;

    SetDrivesFromKey(*ZelmarDrives1, "DRIVE_");
    SetDrivesFromKey(*ZelmarDrives2, "CHECKDRIVE_");
    for (const OptionValue& option : kOptionValues)
    {
        const int32_t stored = RegReadInt(HKEY_LOCAL_MACHINE, kOptionsKey, option.value);
        if (std::string(option.control) == kCriterionControl)
        {
            // The stored number is used directly as the selected index.
            ComboBox1->SetItemIndex(stored);
            continue;
        }
        SetOptionChecked(option.control, stored == 1);
        if (option.control == std::string("ZelmarCheckBox5"))
        {
            // Two clicks leave the box as read and bring the type boxes in line with it.
            ZelmarCheckBox5->Click();
            ZelmarCheckBox5->Click();
        }
    }
    // Builds the exclusion lists and drive arrays from the controls that were just loaded.
    ApplySearchSettings();
}

void TForm1::SetDefaultOptions()
{
    ComboBox1->SetItemIndex(0);
    CheckFixedDrives(*ZelmarDrives1);
    CheckFixedDrives(*ZelmarDrives2);
}

// Rebuilds everything from scratch. The lists are cleared first, so repeated calls never
// accumulate duplicates.
void TForm1::ApplySearchSettings()
{
    ExcludedFiles.Clear();
    ExcludedFolders.Clear();
    DuplicateExclusions.Clear();
    for (const std::string& entry : ExclusionFileBox->Items())
        ExcludedFiles.Add(entry);
    for (const std::string& entry : ExclusionFolderBox->Items())
        ExcludedFolders.Add(entry);
    for (const std::string& entry : DuplicateExclusionBox->Items())
        DuplicateExclusions.Add(entry);
    // Every slot is reset, so a drive unchecked since the last call drops out.
    for (int n = 0; n < kDriveSlots; ++n)
    {
        SearchDrives[n] = 0;
        LinkCheckDrives[n] = 0;
    }
    for (int row = 0; row < ZelmarDrives1->Count(); ++row)
    {
        const int n = RowDriveNumber(*ZelmarDrives1, row);
        // CD-ROM rows are never searched, even when checked, and numbers outside 0 to
        // kDriveSlots-1 are ignored. A checked fixed drive whose item reads "3" sets
        // SearchDrives[3] to 1.
        if (n >= 0 && n < kDriveSlots && ZelmarDrives1->Checked(row) && ZelmarDrives1->GetDriveTyp(row) != DRIVE_CDROM)
            SearchDrives[n] = 1;
    }
    for (int row = 0; row < ZelmarDrives2->Count(); ++row)
    {
        const int n = RowDriveNumber(*ZelmarDrives2, row);
        // Unlike the search drives, link checking accepts every drive type.
        if (n >= 0 && n < kDriveSlots && ZelmarDrives2->Checked(row))
            LinkCheckDrives[n] = 1;
    }
}

void TForm1::SaveOptions()
{
    // The drive values below come from SearchDrives and LinkCheckDrives, so those arrays are
    // refreshed from the controls first.
    ApplySearchSettings();
    // Cleared so that only this call's failures are reported.
    _unwrittenOptions.clear();
    // A failed write records the value name and writing continues with the next value.
    const auto write = [this](const std::string& value, uint32_t number) {
        if (!RegWriteIntKeepType(HKEY_LOCAL_MACHINE, kOptionsKey, value, number))
            _unwrittenOptions.push_back(value);
    };
    for (int n = 0; n < kDriveLetters; ++n)
    {
        const std::string letter(1, static_cast<char>('A' + n));
        // If SearchDrives[2] is 1, "DRIVE_C" is written as 1; any other entry writes 0.
        write("DRIVE_" + letter, SearchDrives[n] == 1 ? 1 : 0);
        write("CHECKDRIVE_" + letter, LinkCheckDrives[n] == 1 ? 1 : 0);
    }
    for (const OptionValue& option : kOptionValues)
    {
        if (std::string(option.control) == kCriterionControl)
            write(option.value, static_cast<uint32_t>(ComboBox1->ItemIndex()));
        else
            write(option.value, OptionChecked(option.control) ? 1 : 0);
    }
}

// Saving must come before ReportUnwrittenOptions, because the report reads the failures that
// SaveOptions collected. The shared lists are cleared only after both saves have used them.
void TForm1::FormClose()
{
    ApplySearchSettings();
    SaveUserExclusionLists();
    SaveOptions();
    ExcludedFolders.Clear();
    ExcludedFiles.Clear();
    DuplicateExclusions.Clear();
    ReportUnwrittenOptions();
    // Released last, after every save and the warning.
    _com.reset();
}

// Without write access to the key (a start without administrator rights) the settings would be lost
// without a word; one message says so.
void TForm1::ReportUnwrittenOptions()
{
    // A single warning covers any number of failed values.
    if (_unwrittenOptions.empty())
        return;
    tk::ShowMessageDialog({LoadLangString(kUnwrittenOptionsText), "", tk::DialogKind::Warning, tk::DialogButtons::Ok});
}
