#pragma once
#include <cstdint>
#include <string>

#include "engines/result_set.h"
#include "toolkit/win32.h"

namespace tk
{
class Label;
class ListBox;
class ListView;
class ListItem;
} // namespace tk

// Registry categories by the image index of their item in the category view.
enum RegCategory
{
    kRegFileTypes = 0,
    kRegCom = 1,
    kRegActiveX = 2,
    kRegSharedDlls = 3,
    kRegUninstall = 4,
    kRegAutostart = 5,
    kRegFonts = 6,
    kRegSounds = 7,
    kRegHelp = 8,
    kRegAppPaths = 9,
    kRegIcons = 10,
    kRegOthers = 11,
    kRegCategoryCount = 12
};

// What a category's walk lists of its keys.
enum class RegEntries
{
    Subkeys,
    Values
};

// A key a category walks: a root, and a path below it (empty: the root itself).
struct RegWalkedKey
{
    HKEY root; // nullptr: no further key
    const char* path;
};

constexpr int kMaxWalkedKeys = 3;
constexpr int kMaxRegLists = 4;

// What a result list holds, which tells how its texts are checked before a finding is recorded.
enum class RegText : uint8_t
{
    Caption, // shown only (a class, library or program name, an icon value's kind): not checked
    Name,    // key or value names, or a key path made of them, by which the entry is reached
    Path     // a file or folder path; the shared DLLs' value names are such paths
};

// What identifies a category, which keys it walks and where its findings live; the scanners, the result
// window and the deletion all read this table.
struct RegCategoryInfo
{
    int imageIndex;
    const char* literalCaption; // used when captionString is 0
    int captionString;
    int phaseString;
    HKEY requiredRoot;          // nullptr: no required key
    const char* requiredKey;
    int listCount;
    RegText texts[kMaxRegLists]; // per list, in list order
    uint8_t preMark;
    ScanResultSet* result;
    RegEntries entries;
    RegWalkedKey walked[kMaxWalkedKeys]; // in the order walked
};

const RegCategoryInfo& RegCategoryInfoOf(int imageIndex);
std::string RegCategoryCaption(int imageIndex);

// Result sets, one per category.
extern ScanResultSet FileTypesResult;
extern ScanResultSet ComResult;
extern ScanResultSet ActiveXResult;
extern ScanResultSet SharedDllsResult;
extern ScanResultSet UninstallResult;
extern ScanResultSet AutostartResult;
extern ScanResultSet FontsResult;
extern ScanResultSet SoundsResult;
extern ScanResultSet HelpResult;
extern ScanResultSet AppPathsResult;
extern ScanResultSet IconsResult;
extern ScanResultSet OthersResult;

// Handed over by the caller before a run.
extern tk::Label* RegPhaseLabel;
extern tk::Label* RegItemLabel;
extern tk::ListView* RegCategoryView;
// Set by the callers for the result window; the scanners do not read them.
extern tk::ListBox* RegEntryListBox;
extern tk::ListView* RegEntryView;
extern uint8_t RegSearchOn;
extern uint8_t RegOnFileTypes;
extern uint8_t RegOnCom;
extern uint8_t RegOnActiveX;
extern uint8_t RegOnSharedDlls;
extern uint8_t RegOnUninstall;
extern uint8_t RegOnAutostart;
extern uint8_t RegOnFonts;
extern uint8_t RegOnSounds;
extern uint8_t RegOnHelp;
extern uint8_t RegOnAppPaths;
extern uint8_t RegOnIcons;
extern uint8_t RegOnOthers;
// 1 while the caller runs the registry scanners.
extern uint8_t RegScanRunning;

// Writes a label's text when the caller handed one over.
void SetLabelText(tk::Label* label, const std::string& text);

// The frame every registry scanner runs in.
class RegistryScan
{
public:
    explicit RegistryScan(int imageIndex);

    // Steps before the walk: nothing when a stop is pending or the required key is missing; otherwise
    // the category item is appended, the phase shown, messages pumped and the result set renewed.
    // phaseFirst: show the phase text and pump before the item is appended.
    [[nodiscard]] bool Begin(bool phaseFirst = false);
    // Before an entry: shows its name, pumps, and tells whether a stop asks the scan to end.
    [[nodiscard]] bool StopAfterShowing(const std::string& name);
    // After a complete walk: marks set to the pre-mark value, count line appended.
    void Complete();
    // Appends a finding, unless a path of it names no file (NamesNoFile), so that whether its file exists
    // cannot be known, or a key or value name of it holds the "?" that the 8-bit calls put where the code
    // page has no character, so that the entry could not be reached by that name. The registry allows
    // in names the other characters a file name may not hold. Captions are not checked.
    void Record(std::initializer_list<std::string> row);

    ScanResultSet& Result() { return *_info.result; }
    tk::ListItem* Item() { return _item; }

private:
    const RegCategoryInfo& _info;
    tk::ListItem* _item = nullptr;
};
