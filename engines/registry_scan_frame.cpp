#include "engines/registry_scan_frame.h"

#include "foundation/path_helpers.h"
#include "foundation/registry_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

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

const RegCategoryInfo kCategories[kRegCategoryCount] = {
    {kRegFileTypes, "", 20312, 20310, nullptr, "", 3, 1, &FileTypesResult, kSubkeys, {{HKEY_CLASSES_ROOT, ""}}},
    {kRegCom, "COM/OLE", 0, 20306, HKEY_CLASSES_ROOT, "CLSID", 3, 1, &ComResult, kSubkeys,
     {{HKEY_CLASSES_ROOT, "CLSID"}}},
    {kRegActiveX, "ActiveX", 0, 20307, HKEY_CLASSES_ROOT, "CLSID", 4, 1, &ActiveXResult, kSubkeys,
     {{HKEY_CLASSES_ROOT, "TypeLib"}}},
    {kRegSharedDlls, "DLLs", 0, 20303, HKEY_LOCAL_MACHINE, kSharedDllsKey, 2, 1, &SharedDllsResult, kValues,
     {{HKEY_LOCAL_MACHINE, kSharedDllsKey}}},
    {kRegUninstall, "Uninstall", 0, 20308, HKEY_LOCAL_MACHINE, kUninstallKey, 3, 1, &UninstallResult, kSubkeys,
     {{HKEY_LOCAL_MACHINE, kUninstallKey}}},
    {kRegAutostart, "Autorun", 0, 20309, HKEY_LOCAL_MACHINE, kRunKey, 2, 1, &AutostartResult, kValues,
     {{HKEY_LOCAL_MACHINE, kRunKey}}},
    {kRegFonts, "Fonts", 0, 20304, nullptr, "", 2, 1, &FontsResult, kValues,
     {{HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts"}}},
    {kRegSounds, "", 20314, 20305, HKEY_CURRENT_USER, kSoundsKey, 3, 1, &SoundsResult, kSubkeys,
     {{HKEY_CURRENT_USER, kSoundsKey}}},
    {kRegHelp, "Helps", 0, 20301, HKEY_LOCAL_MACHINE, kHelpKey, 2, 1, &HelpResult, kValues,
     {{HKEY_LOCAL_MACHINE, kHelpKey}}},
    {kRegAppPaths, "Apps", 0, 20300, HKEY_LOCAL_MACHINE, kAppPathsKey, 2, 1, &AppPathsResult, kSubkeys,
     {{HKEY_LOCAL_MACHINE, kAppPathsKey}}},
    {kRegIcons, "", 20313, 20311, HKEY_CLASSES_ROOT, "CLSID", 3, 1, &IconsResult, kSubkeys,
     {{HKEY_CLASSES_ROOT, ""}, {HKEY_CLASSES_ROOT, "CLSID"}}},
    {kRegOthers, "", 20315, 20302, nullptr, "", 3, 0, &OthersResult, kSubkeys,
     {{HKEY_LOCAL_MACHINE, "SOFTWARE"}, {HKEY_CURRENT_USER, ""}, {HKEY_CURRENT_CONFIG, ""}}},
};

} // namespace

const RegCategoryInfo& RegCategoryInfoOf(int imageIndex)
{
    return kCategories[imageIndex];
}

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
    if (_info.requiredRoot && !RegKeyExists(_info.requiredRoot, _info.requiredKey))
        return false;
    auto showPhase = [this] {
        SetLabelText(RegPhaseLabel, LoadLangString(_info.phaseString));
        tk::Application::Instance().ProcessMessages();
    };
    if (phaseFirst)
        showPhase();
    if (RegCategoryView)
        _item = &RegCategoryView->AddItem(RegCategoryCaption(_info.imageIndex), _info.imageIndex);
    if (!phaseFirst)
        showPhase();
    _info.result->Reset(_info.listCount);
    return true;
}

bool RegistryScan::StopAfterShowing(const std::string& name)
{
    SetLabelText(RegItemLabel, name);
    tk::Application::Instance().ProcessMessages();
    return StopRequested == 1;
}

void RegistryScan::Complete()
{
    _info.result->SetAllMarks(_info.preMark);
    if (_item)
        SetCategoryCount(*_item, _info.result->RowCount());
}

void RegistryScan::Record(std::initializer_list<std::string> row)
{
    // The first list of these categories shows a caption read from the entry, not a name.
    const bool captionFirst =
        _info.imageIndex == kRegCom || _info.imageIndex == kRegActiveX || _info.imageIndex == kRegUninstall;
    size_t list = 0;
    for (const std::string& text : row)
    {
        if ((list > 0 || !captionFirst) && NamesNoFile(text))
            return;
        ++list;
    }
    _info.result->AddRow(row);
}
