/*
 * Wraps the shell's browse-for-folder dialog. Execute fills a BROWSEINFOA from the options, root
 * list and title, and the shell then calls BrowseCallback, which subclasses the dialog and passes
 * initialisation and selection changes to the object. While the dialog is open, the selection is
 * kept as a shell item list (_selectionPidl) and read back as a path; while it is closed,
 * _directory holds the path instead. Item lists come from and go back to the shell allocator held
 * in a function-local static. An optional button of the owner is cloned into the dialog, placed
 * with template metrics scaled to the dialog's client size, and its check state is copied back
 * when OK is chosen.
 */
#include "controls/folder_dialog.h"

#include <cstring>
#include <iterator>
#include <vector>

#include <shlobj.h>

#include "foundation/path_helpers.h"
#include "foundation/text_helpers.h"
#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/form.h"
#include "toolkit/native_control.h"
#include "toolkit/radio_button.h"
#include "toolkit/win_control.h"

// The open dialog window as the parent of the custom button's clone.
class DialogHost : public tk::Control
{
public:
    explicit DialogHost(HWND dialog) { AttachHandle(dialog); }
    ~DialogHost() override { ForgetHandle(); }
};

namespace
{

// The folder tree of the shell's browse dialog.
const int kTreeId = 0x3741;

// The browse dialog's template, converted to pixels with the dialog base units.
struct DialogMetrics
{
    RECT dialog;
    RECT status;
    RECT ok;
    RECT cancel;
    int templateWidth;
    int templateHeight;
};

RECT DialogRect(int x, int y, int width, int height, int bx, int by)
{
    // Horizontal dialog units are a quarter and vertical ones an eighth of the base units. With bx
    // 8 and by 16, (46, 21, 212, 188) gives the rectangle 92, 42, 516, 418.
    return RECT{x * bx / 4, y * by / 8, (x + width) * bx / 4, (y + height) * by / 8};
}

const DialogMetrics& Metrics()
{
    // Computed once, on the first call; with the units above, templateWidth is 424 and
    // templateHeight 376.
    static const DialogMetrics metrics = [] {
        const LONG units = GetDialogBaseUnits();
        const int bx = LOWORD(units);
        const int by = HIWORD(units);
        DialogMetrics m{};
        m.dialog = DialogRect(46, 21, 212, 188, bx, by);
        m.status = DialogRect(7, 27, 160, 12, bx, by);
        m.ok = DialogRect(100, 166, 50, 14, bx, by);
        m.cancel = DialogRect(154, 166, 50, 14, bx, by);
        m.templateWidth = m.dialog.right - m.dialog.left;
        m.templateHeight = m.dialog.bottom - m.dialog.top;
        return m;
    }();
    return metrics;
}

// The shell's allocator and desktop folder, fetched on first use and released when the program ends.
class ShellObjects
{
public:
    ~ShellObjects()
    {
        if (_desktop)
            _desktop->Release();
        if (_allocator)
            _allocator->Release();
    }
    IMalloc* Allocator()
    {
        // A failed fetch leaves the pointer null, so the next call tries again.
        if (!_allocator && FAILED(SHGetMalloc(&_allocator)))
            _allocator = nullptr;
        return _allocator;
    }
    IShellFolder* Desktop()
    {
        if (!_desktop && FAILED(SHGetDesktopFolder(&_desktop)))
            _desktop = nullptr;
        return _desktop;
    }

private:
    IMalloc* _allocator = nullptr;
    IShellFolder* _desktop = nullptr;
};

ShellObjects& ShellObjectsOnce()
{
    // Created on first use and destroyed at program exit, when its destructor releases both
    // interfaces.
    static ShellObjects objects;
    return objects;
}

// A copy of the list from the shell's allocator; none for a missing or empty list (the desktop's).
ITEMIDLIST* CopyPidl(const ITEMIDLIST* list)
{
    if (!list)
        return nullptr;
    // Sums the item lengths up to the terminating item whose cb is zero; items of 14 and 20 bytes
    // give a size of 34.
    UINT size = 0;
    for (auto* item = reinterpret_cast<const BYTE*>(list); reinterpret_cast<const SHITEMID*>(item)->cb != 0;)
    {
        const USHORT length = reinterpret_cast<const SHITEMID*>(item)->cb;
        size += length;
        item += length;
    }
    IMalloc* allocator = ShellObjectsOnce().Allocator();
    if (size == 0 || !allocator)
        return nullptr;
    // Two more bytes hold the zero terminator, so that example allocates and copies 36 bytes.
    auto* copy = static_cast<ITEMIDLIST*>(allocator->Alloc(size + 2));
    if (copy)
        std::memcpy(copy, list, size + 2);
    return copy;
}

// Releases a list the shell's allocator knows as its own; the reference is cleared either way.
void FreePidl(ITEMIDLIST*& list)
{
    if (!list)
        return;
    IMalloc* allocator = ShellObjectsOnce().Allocator();
    // A list the allocator reports as not its own is left alone, but the caller's pointer is still
    // nulled.
    if (allocator && allocator->DidAlloc(list) != 0)
        allocator->Free(list);
    list = nullptr;
}

// The file-system path of a list; empty when there is no list or the item has no path.
std::string PidlToPath(const ITEMIDLIST* list)
{
    if (!list)
        return std::string();
    char buffer[MAX_PATH] = {};
    // Fails, leaving an empty string, for items without a file-system path.
    if (!SHGetPathFromIDListA(list, buffer))
        return std::string();
    return buffer;
}

// A button of the owner's window made anew with its state: push button, check box or radio button.
tk::Control* CloneButtonControl(const tk::Control& source)
{
    tk::Control* clone = nullptr;
    // Only these three kinds are cloned, each with its check or default state and its OnClick
    // handler; any other control yields null and no clone.
    if (const auto* radio = dynamic_cast<const tk::RadioButton*>(&source))
    {
        auto* copy = new tk::RadioButton;
        copy->SetChecked(radio->Checked());
        copy->OnClick = radio->OnClick;
        clone = copy;
    }
    else if (const auto* box = dynamic_cast<const tk::CheckBox*>(&source))
    {
        auto* copy = new tk::CheckBox;
        copy->SetChecked(box->Checked());
        copy->OnClick = box->OnClick;
        clone = copy;
    }
    else if (const auto* button = dynamic_cast<const tk::Button*>(&source))
    {
        auto* copy = new tk::Button;
        copy->SetDefault(button->Default());
        copy->OnClick = button->OnClick;
        clone = copy;
    }
    else
        return nullptr;
    // The shared properties are copied after the kind-specific ones; the clone gets no parent
    // here, which CreateCustomButton sets.
    clone->Name = source.Name;
    clone->Tag = source.Tag;
    clone->SetCaption(source.Caption());
    clone->SetHint(source.Hint());
    clone->SetEnabled(source.Enabled());
    clone->SetFont(source.GetFont());
    return clone;
}

} // namespace

UINT TFolderDialogOptions::ShellFlags() const
{
    // Indexed by option value: each member from bfFileSysDirsOnly to bfBrowseIncludeFiles must
    // equal its position in this table, counting from zero, for the matching shell flag to be ORed
    // in.
    const UINT flags[] = {BIF_RETURNONLYFSDIRS,  BIF_DONTGOBELOWDOMAIN, BIF_STATUSTEXT,        BIF_RETURNFSANCESTORS,
                          BIF_BROWSEFORCOMPUTER, BIF_BROWSEFORPRINTER,  BIF_BROWSEINCLUDEFILES};
    UINT word = 0;
    for (int member = bfFileSysDirsOnly; member <= bfBrowseIncludeFiles; ++member)
    {
        if (Has(static_cast<TFolderDialogOption>(member)))
            word |= flags[member];
    }
    return word;
}

int ShellFolderCsidl(TShellFolder folder)
{
    // Position 0 is -1, meaning no special folder, so SetRootFolder leaves the root list null and
    // the shell starts at the desktop. The static_assert keeps the table as long as the
    // enumeration up to sfoPrintHood.
    const int csidls[] = {-1, CSIDL_DESKTOP,        CSIDL_PROGRAMS,        CSIDL_CONTROLS,      CSIDL_PRINTERS,
                          CSIDL_PERSONAL,           CSIDL_FAVORITES,       CSIDL_STARTUP,       CSIDL_RECENT,
                          CSIDL_SENDTO,             CSIDL_BITBUCKET,       CSIDL_STARTMENU,     CSIDL_DESKTOPDIRECTORY,
                          CSIDL_DRIVES,             CSIDL_NETWORK,         CSIDL_NETHOOD,       CSIDL_FONTS,
                          CSIDL_TEMPLATES,          CSIDL_COMMON_STARTMENU, CSIDL_COMMON_PROGRAMS, CSIDL_COMMON_STARTUP,
                          CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_APPDATA, CSIDL_PRINTHOOD};
    static_assert(std::size(csidls) == sfoPrintHood + 1);
    return csidls[folder];
}

std::string FitPathToWidth(const std::string& path, int width, HDC dc)
{
    // The "W" keeps room for one wide character after the path; DrawText may need four more characters.
    std::vector<char> text(path.begin(), path.end());
    text.push_back('W');
    const int length = static_cast<int>(text.size());
    // Room for the terminator plus the up to four characters DT_MODIFYSTRING may add; length still
    // covers only the path and the W.
    text.resize(text.size() + 5, '\0');
    RECT area{0, 0, width, 1000};
    // With DT_MODIFYSTRING the buffer receives the shortened text, with part of the path replaced
    // by an ellipsis so it fits width pixels in the given DC.
    DrawTextA(dc, text.data(), length, &area, DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_NOPREFIX | DT_SINGLELINE);
    std::string fitted(text.data());
    // Drops the last character, the appended W, so that only the fitted path is left.
    if (!fitted.empty())
        fitted.pop_back();
    return fitted;
}

TFolderDialog::TFolderDialog(tk::Component* owner) : tk::CommonDialog(owner)
{
    (void)Metrics();
    // The defaults are file-system folders only, a status line showing the path, a custom button
    // that follows OK and sits on the button row, and the dialog centred over its owner.
    _options = TFolderDialogOptions{bfFileSysDirsOnly,   bfStatusText,        bfShowPathInStatusArea,
                                    bfSyncCustomButton, bfAlignCustomButton, bfParentCenter};
}

TFolderDialog::~TFolderDialog()
{
    // A dialog that is still open is closed first, so its destruction messages run while the clone
    // and the lists below still exist.
    if (Handle())
        SendMessageA(Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    DestroyButtonClone();
    delete _host;
    FreePidl(_selectionPidl);
    FreePidl(_chosenPidl);
    FreePidl(_rootPidl);
}

bool TFolderDialog::Execute()
{
    BROWSEINFOA info{};
    info.hwndOwner = OwnerHandle();
    info.pidlRoot = _rootPidl;
    // The shell writes the chosen item's display name into this buffer.
    info.pszDisplayName = _displayName;
    info.lpszTitle = _text.empty() ? nullptr : _text.c_str();
    info.ulFlags = _options.ShellFlags();
    info.lpfn = &TFolderDialog::BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(this);
    // Reset so that the first WM_SHOWWINDOW of this run moves focus to the folder tree.
    _firstShowHandled = false;
    // Blocks until the user closes the dialog; BrowseCallback and WndProc run in the meantime.
    ITEMIDLIST* result = SHBrowseForFolderA(&info);

    // The live selection ends with the dialog; from here on Directory answers from _directory.
    FreePidl(_selectionPidl);
    if (OwnerControl() && OwnerHandle())
        SetFocus(OwnerHandle());
    // Cancel returns null, so the path is cleared and false is returned.
    if (!result)
    {
        _directory.clear();
        return false;
    }
    FreePidl(_chosenPidl);
    // Kept so that the next Execute can reselect the same item by its list in DoInitialized.
    _chosenPidl = CopyPidl(result);
    // The path comes from the list itself: the desktop's list is empty and has no copy, yet a path.
    _directory = PidlToPath(result);
    FreePidl(result);
    return true;
}

int CALLBACK TFolderDialog::BrowseCallback(HWND dialog, UINT message, LPARAM parameter, LPARAM data)
{
    // data is the this pointer that Execute placed in lParam.
    auto* self = reinterpret_cast<TFolderDialog*>(data);
    try
    {
        if (message == BFFM_INITIALIZED)
        {
            // Subclassing comes first, so the dialog's messages pass through WndProc before
            // anything else is set up.
            self->Subclass(dialog);
            self->DoInitialized();
        }
        else if (message == BFFM_SELCHANGED)
            self->DoSelChanged(reinterpret_cast<const ITEMIDLIST*>(parameter));
    }
    catch (...)
    {
        // No exception may cross the shell's dialog code.
    }
    return 0;
}

void TFolderDialog::DoInitialized()
{
    RECT client{};
    GetClientRect(Handle(), &client);
    // The client size is read before Reposition and CreateCustomButton, which use it for placement
    // and for ScaleX and ScaleY.
    _client = SIZE{client.right - client.left, client.bottom - client.top};
    // The OK button's handle lets the clone take over OK's enabled state.
    _okButton = GetDlgItem(Handle(), IDOK);
    Reposition();
    if (!_directory.empty())
    {
        // The kept list is used only while it still names the folder in _directory; a SetDirectory
        // since the last run makes the two differ.
        if (_directory == PidlToPath(_chosenPidl))
        {
            SetSelectionPidl(_chosenPidl);
            // Wine's dialog matches an item list byte by byte, and a folder's list carries its write time:
            // once anything was added along the way since the choice, the old list finds nothing and the
            // root stays selected. Its path still finds the folder.
            if (PidlToPath(_selectionPidl) != _directory)
            {
                FreePidl(_selectionPidl);
                SetSelectionPath(_directory);
            }
        }
        else
        {
            // What Directory's writer kept is no selection of this dialog yet (the shell may report its
            // first selection only after this), so it must not count as selected already.
            FreePidl(_selectionPidl);
            SetSelectionPath(_directory);
        }
    }
    // The chosen list has done its job; Execute stores a new one after this run.
    FreePidl(_chosenPidl);
    if (_customButton)
        _buttonClone = CreateCustomButton();
    SetWindowTextA(Handle(), _title.c_str());
    DoShow();
}

void TFolderDialog::DoSelChanged(const ITEMIDLIST* selection)
{
    FreePidl(_selectionPidl);
    // Kept as the dialog's own copy for Directory and for later comparisons.
    _selectionPidl = CopyPidl(selection);
    // From the shell's list, not the copy: the desktop's list is empty and has no copy, yet a path.
    const std::string path = PidlToPath(selection);
    // With bfFileSysDirsOnly, OK is enabled only for items that have a path.
    if (_options.Has(bfFileSysDirsOnly))
        EnableOK(!path.empty());
    // Only items with a path update the status line and raise OnChange; for other items the status
    // line is blanked so that an earlier path does not stay shown.
    if (!path.empty())
    {
        if (_options.Has(bfShowPathInStatusArea))
            SetStatusText(path);
        if (OnChange)
            OnChange(*this);
    }
    else if ((_options.Has(bfFileSysDirsOnly) || _options.Has(bfShowPathInStatusArea)) && Handle())
        SendMessageA(Handle(), BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(""));
}

void TFolderDialog::EnableOK(bool enabled)
{
    if (Handle())
        SendMessageA(Handle(), BFFM_ENABLEOK, 0, enabled ? TRUE : FALSE);
    // With bfSyncCustomButton, the clone follows OK's enabled state.
    if (_options.Has(bfSyncCustomButton) && _buttonClone)
        _buttonClone->SetEnabled(enabled);
}

void TFolderDialog::SetStatusText(const std::string& text)
{
    // Stored even when no dialog is open, but only an open dialog shows it.
    _statusText = text;
    if (!Handle())
        return;
    HDC windowDc = GetDC(Handle());
    // A memory DC compatible with the dialog's DC is used for measuring; the window DC is released
    // at once.
    HDC measure = CreateCompatibleDC(windowDc);
    ReleaseDC(Handle(), windowDc);
    if (!measure)
        return;
    const RECT& status = Metrics().status;
    // The width is that of the template's status control: 160 dialog units make 320 pixels with bx
    // 8.
    const std::string fitted = FitPathToWidth(text, status.right - status.left, measure);
    DeleteDC(measure);
    SendMessageA(Handle(), BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(fitted.c_str()));
}

void TFolderDialog::SetSelectionPath(const std::string& path)
{
    // Nothing happens when the path is already selected, so no needless selection message goes to
    // the shell.
    if (path == PidlToPath(_selectionPidl))
        return;
    FreePidl(_selectionPidl);
    // A path that does not exist or is not in the file system gives no list, and the selection
    // then stays empty.
    ITEMIDLIST* parsed = PathToPidl(path);
    if (parsed)
    {
        _selectionPidl = CopyPidl(parsed);
        // The parsed list, not the kept copy: selecting replaces the copy while the shell still reads.
        if (Handle())
            SetSelectionPidl(parsed);
    }
    FreePidl(parsed);
}

void TFolderDialog::SetSelectionPidl(const ITEMIDLIST* list)
{
    if (Handle())
    {
        // wParam FALSE tells the shell that lParam is an item list, not a path. The resulting
        // selection change reaches DoSelChanged, which replaces _selectionPidl.
        SendMessageA(Handle(), BFFM_SETSELECTIONA, FALSE, reinterpret_cast<LPARAM>(list));
        return;
    }
    // The copy is made before the free, so passing _selectionPidl itself still works.
    ITEMIDLIST* copy = CopyPidl(list);
    FreePidl(_selectionPidl);
    _selectionPidl = copy;
}

ITEMIDLIST* TFolderDialog::PathToPidl(const std::string& path)
{
    if (!PathExists(path))
        return nullptr;
    std::string name = path;
    // A trailing "." after a backslash is dropped, so "C:\." becomes "C:\".
    if (name.size() >= 2 && name.back() == '.' && EndsWithChar(std::string_view(name).substr(0, name.size() - 1), '\\'))
        name.pop_back();
    IShellFolder* desktop = ShellObjectsOnce().Desktop();
    if (!desktop)
        return nullptr;
    // The first call measures the wide buffer, terminator included, and the second call converts.
    const int length = MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return nullptr;
    std::vector<wchar_t> wide(static_cast<size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, wide.data(), length);
    ITEMIDLIST* list = nullptr;
    ULONG eaten = 0;
    // On input this asks for the file-system attribute; on output it tells whether the item has
    // it.
    ULONG attributes = SFGAO_FILESYSTEM;
    if (FAILED(desktop->ParseDisplayName(OwnerHandle(), nullptr, wide.data(), &eaten, &list, &attributes)) || !list)
        return nullptr;
    // An item outside the file system is freed, and since FreePidl nulls list, null is returned.
    if ((attributes & SFGAO_FILESYSTEM) == 0)
        FreePidl(list);
    return list;
}

tk::Control* TFolderDialog::OwnerControl()
{
    // The first answer is cached and kept for the dialog's life.
    if (_ownerControl)
        return _ownerControl;
    // A windowed or native owner is used directly; otherwise the program's main form owns the
    // dialog.
    if (auto* windowed = dynamic_cast<tk::WinControl*>(Owner()))
        _ownerControl = windowed;
    else if (auto* native = dynamic_cast<tk::NativeControl*>(Owner()))
        _ownerControl = native;
    else
        _ownerControl = tk::Form::MainForm();
    return _ownerControl;
}

HWND TFolderDialog::OwnerHandle()
{
    tk::Control* owner = OwnerControl();
    return owner ? owner->Handle() : nullptr;
}

void TFolderDialog::SetLeft(uint16_t left)
{
    _left = left;
    // Always stored, and applied at once when the dialog is open.
    Reposition();
}

void TFolderDialog::SetTop(uint16_t top)
{
    _top = top;
    Reposition();
}

std::string TFolderDialog::Title() const
{
    if (!Handle())
        return _title;
    // While the dialog is open, the live caption is read, cut to 255 characters.
    char caption[256] = {};
    SendMessageA(Handle(), WM_GETTEXT, sizeof caption, reinterpret_cast<LPARAM>(caption));
    return caption;
}

void TFolderDialog::SetTitle(const std::string& title)
{
    _title = title;
    if (Handle())
        SendMessageA(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(_title.c_str()));
}

std::string TFolderDialog::Directory() const
{
    // While open, this follows the live selection; otherwise it is the path last chosen or set.
    return Handle() ? PidlToPath(_selectionPidl) : _directory;
}

void TFolderDialog::SetDirectory(const std::string& directory)
{
    _directory = directory;
    SetSelectionPath(directory);
}

void TFolderDialog::SetOptions(TFolderDialogOptions options)
{
    bool rootToNetwork = false;
    // The new set is normalised against the current one before it is stored; newly turning on
    // bfBrowseForComputer also moves the root to the network.
    const TFolderDialogOptions next = NormalizeOptions(options, _options, rootToNetwork);
    if (rootToNetwork)
        SetRootFolder(sfoNetwork);
    _options = next;
}

TFolderDialogOptions TFolderDialog::NormalizeOptions(TFolderDialogOptions next, TFolderDialogOptions current,
                                                     bool& rootToNetwork)
{
    const auto added = [&](TFolderDialogOption member) { return next.Has(member) && !current.Has(member); };
    rootToNetwork = false;
    // When both centring options are set, the one that was already on gives way, so the newly
    // asked one wins. If neither was on, both stay and PlaceDialog prefers the owner.
    if (next.Has(bfScreenCenter) && next.Has(bfParentCenter))
    {
        if (current.Has(bfScreenCenter))
            next = next.Without(bfScreenCenter);
        else if (current.Has(bfParentCenter))
            next = next.Without(bfParentCenter);
    }
    // Computer and printer browsing exclude each other and the file-system limits; when both are
    // added at once, only the computer case applies.
    if (added(bfBrowseForComputer))
    {
        rootToNetwork = true;
        next = next.Without(bfFileSysDirsOnly).Without(bfFileSysAncestors).Without(bfBrowseForPrinter);
    }
    else if (added(bfBrowseForPrinter))
    {
        next = next.Without(bfFileSysDirsOnly)
                   .Without(bfDontGoBelowDomain)
                   .Without(bfFileSysAncestors)
                   .Without(bfBrowseForComputer);
    }
    // Showing the path needs the status line, so adding it switches the status line on, and
    // dropping the status line drops the path display too.
    if (added(bfShowPathInStatusArea) && !next.Has(bfStatusText))
        next = next.With(bfStatusText);
    if (!next.Has(bfStatusText) && current.Has(bfStatusText) && next.Has(bfShowPathInStatusArea))
        next = next.Without(bfShowPathInStatusArea);
    return next;
}

void TFolderDialog::SetRootFolder(TShellFolder folder)
{
    // Setting the same root again keeps the stored lists.
    if (folder == _rootFolder)
        return;
    // The selection and chosen lists are dropped with the old root, so the next run starts with no
    // stored list selection.
    FreePidl(_selectionPidl);
    FreePidl(_chosenPidl);
    FreePidl(_rootPidl);
    _rootFolder = folder;
    const int csidl = ShellFolderCsidl(folder);
    // A failed lookup leaves the root null, which is the desktop.
    if (csidl >= 0 && FAILED(SHGetSpecialFolderLocation(OwnerHandle(), csidl, &_rootPidl)))
        _rootPidl = nullptr;
}

tk::Control* TFolderDialog::CustomButton() const
{
    // While the dialog is open, callers get the clone inside it; otherwise they get the owner's
    // button.
    return Handle() ? _buttonClone : _customButton;
}

void TFolderDialog::SetCustomButton(tk::Control* button)
{
    if (button == _customButton)
        return;
    if (_customButton)
        _customButton->RemoveFreeNotification(this);
    _customButton = button;
    // Free notification lets Notification clear the pointer when the button is destroyed.
    if (_customButton)
        _customButton->FreeNotification(this);
}

void TFolderDialog::Notification(tk::Component* removed)
{
    tk::CommonDialog::Notification(removed);
    if (removed && removed == _customButton)
        _customButton = nullptr;
}

void TFolderDialog::Reposition()
{
    if (!Handle())
        return;
    // Owner, dialog and screen geometry are gathered here, so PlaceDialog can choose without any
    // window calls.
    Placement placement;
    placement.options = _options;
    if (HWND owner = OwnerHandle())
    {
        placement.hasOwnerWindow = true;
        GetWindowRect(owner, &placement.ownerWindow);
        POINT origin{0, 0};
        // The origin of the owner's client area in screen coordinates, which Left and Top are
        // offset from.
        ClientToScreen(owner, &origin);
        placement.ownerClient = origin;
    }
    GetWindowRect(Handle(), &placement.dialogWindow);
    placement.dialogClient = _client;
    placement.screen = SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    placement.left = _left;
    placement.top = _top;
    const POINT at = PlaceDialog(placement);
    SetWindowPos(Handle(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// On screen centring, a 1024 by 768 screen and a 400 by 300 client give 312 and 156; without
// centring, Left and Top are offsets from the owner's client origin, or screen coordinates when
// there is no owner.
POINT TFolderDialog::PlaceDialog(const Placement& p)
{
    const bool overOwner = p.options.Has(bfParentCenter) && p.hasOwnerWindow;
    if (overOwner)
    {
        // An owner at 100, 50 sized 800 by 600 and a dialog 400 wide give 100 + 400 - 200 = 300
        // and 50 + 150 = 200, a quarter of the way down the owner.
        const int ownerWidth = p.ownerWindow.right - p.ownerWindow.left;
        const int ownerHeight = p.ownerWindow.bottom - p.ownerWindow.top;
        const int dialogWidth = p.dialogWindow.right - p.dialogWindow.left;
        return POINT{p.ownerWindow.left + ownerWidth / 2 - dialogWidth / 2, p.ownerWindow.top + ownerHeight / 4};
    }
    // Without an owner window, centring over it falls back to the screen.
    if (p.options.Has(bfParentCenter) || p.options.Has(bfScreenCenter))
        return POINT{(p.screen.cx - p.dialogClient.cx) / 2, (p.screen.cy - p.dialogClient.cy) / 3};
    if (p.hasOwnerWindow)
        return POINT{p.ownerClient.x + p.left, p.ownerClient.y + p.top};
    return POINT{p.left, p.top};
}

LRESULT TFolderDialog::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SHOWWINDOW:
    {
        // Default handling runs first, so the dialog is shown before focus moves to the tree, and
        // this happens only on the first show of each run.
        const LRESULT result = DefaultHandler(message, wParam, lParam);
        if (!_firstShowHandled)
        {
            _firstShowHandled = true;
            if (HWND tree = GetDlgItem(Handle(), kTreeId))
                SetFocus(tree);
        }
        return result;
    }
    case WM_COMMAND:
        if (_buttonClone)
        {
            // OK copies the clone's state back before the shell ends the dialog.
            if (LOWORD(wParam) == IDOK)
                SyncCustomButtonState();
            else if (lParam != 0 && reinterpret_cast<HWND>(lParam) == _buttonClone->Handle())
            {
                // Commands from the clone itself are reflected to it, so its own handling, such as
                // OnClick, runs instead of the dialog's.
                LRESULT result = 0;
                _buttonClone->Reflect(message, wParam, lParam, result);
                return result;
            }
        }
        return DefaultHandler(message, wParam, lParam);
    case WM_DESTROY:
    {
        // The clone goes while the dialog window still exists; at WM_NCDESTROY, DestroyButtonClone
        // does nothing if no clone is left, and the host that wrapped the dialog's handle is freed
        // there.
        const LRESULT result = tk::CommonDialog::WndProc(message, wParam, lParam);
        DestroyButtonClone();
        return result;
    }
    case WM_NCDESTROY:
    {
        const LRESULT result = tk::CommonDialog::WndProc(message, wParam, lParam);
        _firstShowHandled = false;
        DestroyButtonClone();
        delete _host;
        _host = nullptr;
        return result;
    }
    default:
        return tk::CommonDialog::WndProc(message, wParam, lParam);
    }
}

tk::Control* TFolderDialog::CreateCustomButton()
{
    // DoInitialized calls this only when _customButton is set.
    tk::Control* clone = CloneButtonControl(*_customButton);
    if (!clone)
        return nullptr;
    // There is one host per dialog window, freed on WM_NCDESTROY.
    if (!_host)
        _host = new DialogHost(Handle());
    const DialogMetrics& m = Metrics();
    // A push button takes the Cancel button's height, while other kinds keep their own.
    const bool pushButton = dynamic_cast<tk::Button*>(_customButton) != nullptr;
    int x = _customButton->Left();
    int y = _customButton->Top();
    int width = _customButton->Width();
    int height = pushButton ? ScaleY(m.cancel.bottom - m.cancel.top) : _customButton->Height();
    if (_options.Has(bfAlignCustomButton))
    {
        // When aligned, the left edge lines up with the status line and the top sits one pixel
        // above Cancel, putting the clone on the OK and Cancel row.
        x = ScaleX(m.status.left) + 1;
        y = ScaleY(m.cancel.top) - 1;
    }
    if (_options.Has(bfResizeCustomButton))
    {
        width = ScaleX(m.cancel.right - m.cancel.left);
        height = ScaleY(m.cancel.bottom - m.cancel.top);
    }
    clone->SetBounds(x, y, width, height);
    clone->SetParent(_host);
    // Without a window handle the clone cannot be shown and is discarded.
    if (!clone->Handle())
    {
        delete clone;
        return nullptr;
    }
    clone->SetVisible(false);
    clone->SetVisible(true);
    // The clone is enabled as the owner's button is, and with bfSyncCustomButton this is then
    // overridden by OK's current state.
    clone->SetEnabled(_customButton->Enabled());
    if (_options.Has(bfSyncCustomButton) && _okButton)
        clone->SetEnabled(IsWindowEnabled(_okButton) != FALSE);
    return clone;
}

void TFolderDialog::DestroyButtonClone()
{
    if (!_buttonClone)
        return;
    // The window is destroyed only if it still exists, since the dialog's own destruction may
    // already have taken it.
    if (HWND window = _buttonClone->Handle(); window && IsWindow(window))
        DestroyWindow(window);
    delete _buttonClone;
    _buttonClone = nullptr;
}

// The clone's check state goes back to the owner's button when the user chose OK. Setting it does not
// raise the button's OnClick.
void TFolderDialog::SyncCustomButtonState()
{
    if (auto* box = dynamic_cast<tk::CheckBox*>(_customButton))
    {
        if (const auto* clone = dynamic_cast<const tk::CheckBox*>(_buttonClone))
            box->SetChecked(clone->Checked());
    }
    else if (auto* radio = dynamic_cast<tk::RadioButton*>(_customButton))
    {
        if (const auto* clone = dynamic_cast<const tk::RadioButton*>(_buttonClone))
            radio->SetChecked(clone->Checked());
    }
}

int TFolderDialog::ScaleX(int value) const
{
    // Converts template pixels to the actual client size: with a template width of 424 and a
    // client width of 530, 14 becomes 14 * 530 / 424 + 1 = 18.
    return value * _client.cx / Metrics().templateWidth + 1;
}

int TFolderDialog::ScaleY(int value) const
{
    return value * _client.cy / Metrics().templateHeight + 1;
}
