#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "toolkit/common_dialog.h"
#include "toolkit/win32.h"

struct _ITEMIDLIST; // the shell's item identifier list

namespace tk
{
class Control;
}
class DialogHost;

// The switches of a TFolderDialog; bit i of TFolderDialogOptions is member i. The first seven are
// passed to the shell as its browse flags.
enum TFolderDialogOption
{
    bfFileSysDirsOnly,      // OK only for a selection with a file-system path
    bfDontGoBelowDomain,
    bfStatusText,           // the dialog has a status line
    bfFileSysAncestors,
    bfBrowseForComputer,
    bfBrowseForPrinter,
    bfBrowseIncludeFiles,
    bfShowPathInStatusArea, // the selected path shows in the status line
    bfSyncCustomButton,     // the custom button is enabled exactly when OK is
    bfAlignCustomButton,    // the custom button sits at the status line's left, in the row of OK and Cancel
    bfScreenCenter,         // placed relative to the screen
    bfParentCenter,         // placed over the owner window
    bfResizeCustomButton,   // the custom button takes the size of Cancel
};

// A set of TFolderDialogOption.
class TFolderDialogOptions
{
public:
    constexpr TFolderDialogOptions() = default;
    constexpr explicit TFolderDialogOptions(uint16_t bits) : _bits(bits) {}
    constexpr TFolderDialogOptions(std::initializer_list<TFolderDialogOption> members)
    {
        for (const TFolderDialogOption member : members)
            _bits = static_cast<uint16_t>(_bits | Bit(member));
    }

    constexpr bool Has(TFolderDialogOption member) const { return (_bits & Bit(member)) != 0; }
    constexpr TFolderDialogOptions With(TFolderDialogOption member) const
    {
        return TFolderDialogOptions(static_cast<uint16_t>(_bits | Bit(member)));
    }
    constexpr TFolderDialogOptions Without(TFolderDialogOption member) const
    {
        return TFolderDialogOptions(static_cast<uint16_t>(_bits & ~Bit(member)));
    }
    constexpr uint16_t Value() const { return _bits; }
    constexpr bool operator==(const TFolderDialogOptions&) const = default;

    // The shell's browse flags of the set's first seven members.
    UINT ShellFlags() const;

private:
    static constexpr uint16_t Bit(TFolderDialogOption member) { return static_cast<uint16_t>(1u << member); }

    uint16_t _bits = 0;
};

// The root of the folder tree; sfoDesktopExpanded is the whole namespace with the desktop on top.
enum TShellFolder
{
    sfoDesktopExpanded,
    sfoDesktop,
    sfoPrograms,
    sfoControlPanel,
    sfoPrinters,
    sfoPersonal,
    sfoFavorites,
    sfoStartup,
    sfoRecent,
    sfoSendto,
    sfoRecycleBin,
    sfoStartMenu,
    sfoDesktopDirectory,
    sfoMyComputer,
    sfoNetwork,
    sfoNetworkNeighborhood,
    sfoFonts,
    sfoTemplates,
    sfoCommonStartMenu,
    sfoCommonPrograms,
    sfoCommonStartup,
    sfoCommonDesktopDirectory,
    sfoAppData,
    sfoPrintHood,
};

// The special-folder number (CSIDL) of a root; -1 for sfoDesktopExpanded.
int ShellFolderCsidl(TShellFolder folder);

// A path shortened with an ellipsis in its middle, its last part intact, so that it and one "W" after it
// fit the width in the device context's font. Prefix characters ("&") are shown as they are.
std::string FitPathToWidth(const std::string& path, int width, HDC dc);

// The shell's folder-browse dialog with a root chosen by name, placement on the screen or over its owner,
// the last folder chosen selected again, OK only for folders with a file-system path, that path in the
// status line, and an optional button of the owner's window cloned into the dialog.
class TFolderDialog : public tk::CommonDialog
{
public:
    explicit TFolderDialog(tk::Component* owner = nullptr);
    ~TFolderDialog() override;

    // Runs the dialog. True when the user chose a folder with OK; Directory is then its file-system path
    // (empty for an item without one). False on Cancel or failure, with Directory empty.
    bool Execute() override;

    bool Ctl3D() const { return true; }
    uint16_t Left() const { return _left; }
    uint16_t Top() const { return _top; }
    // Used as the dialog's position, in the owner's client area, when neither centring option is set.
    void SetLeft(uint16_t left);
    void SetTop(uint16_t top);

    // While open: the window's caption. Written while open: the caption changes too.
    std::string Title() const;
    void SetTitle(const std::string& title);
    // While open: the path of the current selection (empty when it has none). Written: stored, and the
    // folder is selected (now if open, else when the dialog opens).
    std::string Directory() const;
    void SetDirectory(const std::string& directory);
    // The instruction above the tree; not shown when empty.
    const std::string& Text() const { return _text; }
    void SetText(const std::string& text) { _text = text; }

    TFolderDialogOptions Options() const { return _options; }
    // Stored as NormalizeOptions gives it.
    void SetOptions(TFolderDialogOptions options);
    // The set stored when next is written over current: of the two centring options the one being added
    // wins; adding bfBrowseForComputer or bfBrowseForPrinter drops what contradicts it; bfShowPathInStatusArea
    // needs bfStatusText. rootToNetwork is set when the root must become sfoNetwork.
    static TFolderDialogOptions NormalizeOptions(TFolderDialogOptions next, TFolderDialogOptions current,
                                                 bool& rootToNetwork);

    TShellFolder RootFolder() const { return _rootFolder; }
    void SetRootFolder(TShellFolder folder);

    // A push button, check box or radio button of the owner's window, cloned into the dialog while it is
    // open (read while open: the clone). A button destroyed meanwhile is forgotten, as if never set.
    tk::Control* CustomButton() const;
    void SetCustomButton(tk::Control* button);

    // The selection changed to an item with a file-system path.
    tk::NotifyEvent OnChange;

    // Where the open dialog goes: over the owner, centred on the screen, or at Left, Top.
    virtual void Reposition();

    // The inputs of a placement, in screen pixels.
    struct Placement
    {
        TFolderDialogOptions options;
        bool hasOwnerWindow = false;
        RECT ownerWindow{};    // the owner's window rectangle
        POINT ownerClient{};   // where the owner's client area starts
        RECT dialogWindow{};   // the dialog's window rectangle
        SIZE dialogClient{};   // the dialog's client size
        SIZE screen{};
        int left = 0;
        int top = 0;
    };
    // The dialog's top left corner for a placement.
    static POINT PlaceDialog(const Placement& placement);

    // The status line's text as last set, before it was fitted.
    const std::string& StatusText() const { return _statusText; }

protected:
    void Notification(tk::Component* removed) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM parameter, LPARAM data);
    void DoInitialized();
    void DoSelChanged(const _ITEMIDLIST* selection);
    void EnableOK(bool enabled);
    void SetStatusText(const std::string& text);
    void SetSelectionPath(const std::string& path);
    void SetSelectionPidl(const _ITEMIDLIST* list);
    _ITEMIDLIST* PathToPidl(const std::string& path);
    tk::Control* OwnerControl();
    HWND OwnerHandle();
    tk::Control* CreateCustomButton();
    void DestroyButtonClone();
    void SyncCustomButtonState();
    int ScaleX(int value) const;
    int ScaleY(int value) const;

    uint16_t _left = 0;
    uint16_t _top = 0;
    std::string _title = "Browse for Folder";
    std::string _directory;
    std::string _text;
    TFolderDialogOptions _options;
    TShellFolder _rootFolder = sfoDesktopExpanded;
    tk::Control* _customButton = nullptr;

    tk::Control* _ownerControl = nullptr;
    _ITEMIDLIST* _rootPidl = nullptr;
    _ITEMIDLIST* _chosenPidl = nullptr;
    _ITEMIDLIST* _selectionPidl = nullptr;
    SIZE _client{};
    HWND _okButton = nullptr;
    DialogHost* _host = nullptr;
    tk::Control* _buttonClone = nullptr;
    bool _firstShowHandled = false;
    std::string _statusText;
    char _displayName[MAX_PATH] = {};
};
