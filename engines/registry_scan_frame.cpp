/*
 * Holds the twelve per-category result sets, the shared labels, views and flags of the registry
 * search, and a table that describes each category by its image index. A scan of one category
 * calls RegistryScan::Begin, which checks for a stop and the category's required key, shows the
 * phase text, adds the category to RegCategoryView and empties its result set. The scan then calls
 * StopAfterShowing for each item and Record for each finding. Complete marks every row and writes
 * the row count onto the category's item.
 */
#include "engines/registry_scan_frame.h"

#include "foundation/path_helpers.h"
#include "foundation/registry_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

// One set per category, reached through its table entry; the deletion run reads the cells and
// marks of these same sets by image index.
ScanResultSet FileTypesResult;
ScanResultSet ComResult;
ScanResultSet ActiveXResult;
ScanResultSet SharedDllsResult;
ScanResultSet UninstallResult;
ScanResultSet AutostartResult;
ScanResultSet FontsResult;
ScanResultSet SoundsResult;
ScanResultSet HelpResult;
ScanResultSet AppPathsResult;
ScanResultSet IconsResult;
ScanResultSet OthersResult;

tk::Label* RegPhaseLabel = nullptr;
tk::Label* RegItemLabel = nullptr;
tk::ListView* RegCategoryView = nullptr;
tk::ListBox* RegEntryListBox = nullptr;
tk::ListView* RegEntryView = nullptr;
uint8_t RegSearchOn = 0;
uint8_t RegOnFileTypes = 0;
uint8_t RegOnCom = 0;
uint8_t RegOnActiveX = 0;
uint8_t RegOnSharedDlls = 0;
uint8_t RegOnUninstall = 0;
uint8_t RegOnAutostart = 0;
uint8_t RegOnFonts = 0;
uint8_t RegOnSounds = 0;
uint8_t RegOnHelp = 0;
uint8_t RegOnAppPaths = 0;
uint8_t RegOnIcons = 0;
uint8_t RegOnOthers = 0;
uint8_t RegScanRunning = 0;

namespace
{

const char* const kSharedDllsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLS";
const char* const kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char* const kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\run";
const char* const kSoundsKey = "AppEvents\\Schemes\\Apps";
const char* const kHelpKey = "SOFTWARE\\Microsoft\\Windows\\Help";
const char* const kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";

constexpr RegEntries kSubkeys = RegEntries::Subkeys;
constexpr RegEntries kValues = RegEntries::Values;
constexpr RegText kCaption = RegText::Caption;
constexpr RegText kName = RegText::Name;
constexpr RegText kPath = RegText::Path;

// Indexed directly by image index (RegCategoryInfoOf, RegistryScan), so entries must stay in the
// order of the kReg constants. Only Others carries a pre-mark of 0: its rows start unmarked, and
// deletion skips any row whose mark is not 1.
const RegCategoryInfo kCategories[kRegCategoryCount] = {
    {kRegFileTypes, "", 20312, 20310, nullptr, "", 3, {kName, kName, kPath}, 1, &FileTypesResult, kSubkeys,
     {{HKEY_CLASSES_ROOT, ""}}},
    {kRegCom, "COM/OLE", 0, 20306, HKEY_CLASSES_ROOT, "CLSID", 3, {kCaption, kName, kPath}, 1, &ComResult, kSubkeys,
     {{HKEY_CLASSES_ROOT, "CLSID"}}},
    {kRegActiveX, "ActiveX", 0, 20307, HKEY_CLASSES_ROOT, "CLSID", 4, {kCaption, kName, kPath, kName}, 1,
     &ActiveXResult, kSubkeys, {{HKEY_CLASSES_ROOT, "TypeLib"}}},
    {kRegSharedDlls, "DLLs", 0, 20303, HKEY_LOCAL_MACHINE, kSharedDllsKey, 2, {kPath, kPath}, 1, &SharedDllsResult,
     kValues, {{HKEY_LOCAL_MACHINE, kSharedDllsKey}}},
    {kRegUninstall, "Uninstall", 0, 20308, HKEY_LOCAL_MACHINE, kUninstallKey, 3, {kCaption, kPath, kName}, 1,
     &UninstallResult, kSubkeys, {{HKEY_LOCAL_MACHINE, kUninstallKey}}},
    {kRegAutostart, "Autorun", 0, 20309, HKEY_LOCAL_MACHINE, kRunKey, 2, {kName, kPath}, 1, &AutostartResult, kValues,
     {{HKEY_LOCAL_MACHINE, kRunKey}}},
    {kRegFonts, "Fonts", 0, 20304, nullptr, "", 2, {kName, kPath}, 1, &FontsResult, kValues,
     {{HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts"}}},
    {kRegSounds, "", 20314, 20305, HKEY_CURRENT_USER, kSoundsKey, 3, {kName, kPath, kName}, 1, &SoundsResult,
     kSubkeys, {{HKEY_CURRENT_USER, kSoundsKey}}},
    {kRegHelp, "Helps", 0, 20301, HKEY_LOCAL_MACHINE, kHelpKey, 2, {kName, kPath}, 1, &HelpResult, kValues,
     {{HKEY_LOCAL_MACHINE, kHelpKey}}},
    {kRegAppPaths, "Apps", 0, 20300, HKEY_LOCAL_MACHINE, kAppPathsKey, 2, {kName, kPath}, 1, &AppPathsResult,
     kSubkeys, {{HKEY_LOCAL_MACHINE, kAppPathsKey}}},
    {kRegIcons, "", 20313, 20311, HKEY_CLASSES_ROOT, "CLSID", 3, {kCaption, kName, kPath}, 1, &IconsResult, kSubkeys,
     {{HKEY_CLASSES_ROOT, ""}, {HKEY_CLASSES_ROOT, "CLSID"}}},
    {kRegOthers, "", 20315, 20302, nullptr, "", 3, {kName, kName, kPath}, 0, &OthersResult, kSubkeys,
     {{HKEY_LOCAL_MACHINE, "SOFTWARE"}, {HKEY_CURRENT_USER, ""}, {HKEY_CURRENT_CONFIG, ""}}},
};

// Decides whether one text of a finding keeps the whole row out of the result set; the category's
// texts table gives the kind of each column.
bool Refused(RegText kind, const std::string& text)
{
    switch (kind)
    {
    case RegText::Path:
        return NamesNoFile(text);
    case RegText::Name:
        // A key name holding a letter the code page lacks is listed with "?", and no open by that
        // name finds it.
        return text.find('?') != std::string::npos;
    case RegText::Caption:
        return false;
    }
    return false;
}

} // namespace

const RegCategoryInfo& RegCategoryInfoOf(int imageIndex)
{
    return kCategories[imageIndex];
}

// A nonzero captionString takes the caption from the language strings; otherwise the literal
// caption is used.
std::string RegCategoryCaption(int imageIndex)
{
    const RegCategoryInfo& info = kCategories[imageIndex];
    return info.captionString != 0 ? LoadLangString(info.captionString) : std::string(info.literalCaption);
}

void SetLabelText(tk::Label* label, const std::string& text)
{
    if (label)
        label->SetCaption(text);
}

RegistryScan::RegistryScan(int imageIndex) : _info(kCategories[imageIndex]) {}

bool RegistryScan::Begin(bool phaseFirst)
{
    if (StopRequested == 1)
        return false;
    // A null requiredRoot means the category needs no key to be present before it is scanned.
    if (_info.requiredRoot && !RegKeyExists(_info.requiredRoot, _info.requiredKey))
        return false;
    auto showPhase = [this] {
        SetLabelText(RegPhaseLabel, LoadLangString(_info.phaseString));
        tk::Application::Instance().ProcessMessages();
    };
    // phaseFirst only decides whether the phase text appears before or after the category item is
    // added to the view.
    if (phaseFirst)
        showPhase();
    if (RegCategoryView)
        _item = &RegCategoryView->AddItem(RegCategoryCaption(_info.imageIndex), _info.imageIndex);
    if (!phaseFirst)
        showPhase();
    // Reached only when the checks above passed: a category that returns false keeps whatever its
    // result set held before.
    _info.result->Reset(_info.listCount);
    return true;
}

bool RegistryScan::StopAfterShowing(const std::string& name)
{
    SetLabelText(RegItemLabel, name);
    tk::Application::Instance().ProcessMessages();
    // Pumps messages so that a stop request can arrive while the item name is shown.
    return StopRequested == 1;
}

void RegistryScan::Complete()
{
    // Every row gets the category's pre-mark, including rows recorded before a stop.
    _info.result->SetAllMarks(_info.preMark);
    if (_item)
        SetCategoryCount(*_item, _info.result->RowCount());
}

void RegistryScan::Record(std::initializer_list<std::string> row)
{
    size_t list = 0;
    for (const std::string& text : row)
    {
        // Only the first kMaxRegLists texts are checked; any later texts are still stored with the
        // row. One refused text drops the whole row.
        if (list < kMaxRegLists && Refused(_info.texts[list], text))
            return;
        ++list;
    }
    _info.result->AddRow(row);
}
