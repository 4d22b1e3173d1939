#include "controls/folder_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/text_helpers.h"
#include "tests/support/browse_dialog.h"
#include "tests/support/host_link.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screenshot_pause.h"
#include "tests/support/shortcut.h"
#include "toolkit/check_box.h"
#include "toolkit/form.h"
#include "toolkit/win32.h"

#include <commctrl.h>
#include <shlobj.h>

// The shell's real folder-browse dialog, driven from a second thread with the keyboard as a person would.
namespace
{

struct ChildSearch
{
    std::string text;
    HWND found = nullptr;
};

BOOL CALLBACK FindChildByText(HWND child, LPARAM search)
{
    auto* wanted = reinterpret_cast<ChildSearch*>(search);
    char text[256] = {};
    GetWindowTextA(child, text, sizeof text);
    if (wanted->text != text)
        return TRUE;
    wanted->found = child;
    return FALSE;
}

std::string TextOf(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string SelectedItem(HWND tree)
{
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item)
        return std::string();
    char text[MAX_PATH] = {};
    TVITEMA data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}

void Press(WORD key)
{
    keybd_event(static_cast<BYTE>(key), 0, 0, 0);
    keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
}

// The folder's time moves by more than the grain of any clock, so that the change shows at once.
void ShiftWriteTimeByADay(const std::string& folder)
{
    HANDLE handle = CreateFileA(folder.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << folder;
    FILETIME written{};
    EXPECT_TRUE(GetFileTime(handle, nullptr, nullptr, &written));
    ULARGE_INTEGER time{};
    time.LowPart = written.dwLowDateTime;
    time.HighPart = written.dwHighDateTime;
    time.QuadPart += 24ull * 3600 * 10000000;
    written.dwLowDateTime = time.LowPart;
    written.dwHighDateTime = time.HighPart;
    EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &written));
    CloseHandle(handle);
}

// What the person saw in the dialog at one moment.
struct Seen
{
    std::string title;
    std::string status;
    std::string selected;
    RECT window{};
    RECT client{};
    int focusId = 0;
    bool okEnabled = false;

    void Look(HWND dialog)
    {
        title = TextOf(dialog);
        status = TextOf(GetDlgItem(dialog, kBrowseStatusId));
        selected = SelectedItem(GetDlgItem(dialog, kBrowseTreeId));
        GetWindowRect(dialog, &window);
        GetClientRect(dialog, &client);
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info))
            focusId = GetDlgCtrlID(info.hwndFocus);
        okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
    }
};

// Runs the steps against the browse dialog once it shows, on a thread of its own while the test's thread
// runs the dialog (which thus keeps answering while a step holds for a screenshot). A dialog the steps
// leave open is cancelled, so that the test goes on.
class DialogUser
{
public:
    explicit DialogUser(std::function<void(HWND dialog)> steps) : _thread([steps] { Run(steps); }) {}
    ~DialogUser() { _thread.join(); }
    DialogUser(const DialogUser&) = delete;
    DialogUser& operator=(const DialogUser&) = delete;

private:
    static void Run(const std::function<void(HWND)>& steps)
    {
        HWND dialog = nullptr;
        const bool shown = WaitFor(
            [&] {
                dialog = FindBrowseDialog();
                return dialog != nullptr;
            },
            20000);
        if (!shown)
            return;
        steps(dialog);
        if (!WaitFor([dialog] { return !IsWindow(dialog); }, 5000))
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }

    std::thread _thread;
};

// Opens the dialog, takes a look and leaves it with Escape, which hands nothing back. The dialog shows
// before its preselection has moved through the tree: a look for a selection waits for it first.
Seen LookAndCancel(TFolderDialog& dialog, const std::string& expectSelected = std::string())
{
    Seen seen;
    bool chosen = true;
    {
        DialogUser user([&](HWND window) {
            if (!expectSelected.empty())
                WaitFor([&] { return SelectedItem(GetDlgItem(window, kBrowseTreeId)) == expectSelected; }, 30000);
            seen.Look(window);
            HoldForScreenshot();
            Press(VK_ESCAPE);
        });
        chosen = dialog.Execute();
    }
    EXPECT_FALSE(chosen);
    EXPECT_EQ(dialog.Directory(), "");
    return seen;
}

class BrowseDialog : public ::testing::Test
{
protected:
    BrowseDialog()
    {
        owner.SetCaption("Klarbo");
        owner.SetBounds(100, 80, 620, 420);
        owner.Show();
    }

    ComScope com;
    tk::Form owner;
};

TEST_F(BrowseDialog, AFolderChosenWithKeysIsHandedBackAndSelectedNextTime)
{
    ScratchFolder scratch;
    const std::string alpha = scratch.Folder("Alpha");
    const std::string beta = scratch.Folder("Alpha\\Beta");
    TFolderDialog dialog(&owner);
    // As the program sets its dialog up.
    dialog.SetTitle("Please select folder...");
    dialog.SetOptions({bfFileSysDirsOnly, bfStatusText, bfShowPathInStatusArea, bfSyncCustomButton,
                       bfAlignCustomButton, bfScreenCenter});
    dialog.SetRootFolder(sfoMyComputer);
    dialog.SetDirectory(alpha);
    int shown = 0;
    int closed = 0;
    std::vector<std::string> changes;
    dialog.OnShow = [&](tk::Component&) { ++shown; };
    dialog.OnClose = [&](tk::Component&) { ++closed; };
    dialog.OnChange = [&](tk::Component&) { changes.push_back(dialog.Directory()); };

    Seen first;
    Seen moved;
    {
        DialogUser user([&](HWND window) {
            WaitFor([&] { return SelectedItem(GetDlgItem(window, kBrowseTreeId)) == "Alpha"; }, 30000);
            first.Look(window);
            Press(VK_RIGHT); // opens Alpha
            Press(VK_DOWN);  // to Beta
            WaitFor([&] { return SelectedItem(GetDlgItem(window, kBrowseTreeId)) == "Beta"; });
            moved.Look(window);
            HoldForScreenshot();
            Press(VK_RETURN);
        });
        EXPECT_TRUE(dialog.Execute());
    }
    EXPECT_TRUE(EqualNoCase(dialog.Directory(), beta)) << dialog.Directory();
    EXPECT_EQ(first.title, "Please select folder...");
    EXPECT_EQ(first.focusId, kBrowseTreeId);
    EXPECT_EQ(first.selected, "Alpha");
    EXPECT_TRUE(first.okEnabled);
    EXPECT_TRUE(EqualNoCase(first.status, alpha)) << first.status;
    EXPECT_TRUE(EqualNoCase(moved.status, beta)) << moved.status;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(first.window.left, (screenWidth - first.client.right) / 2);
    EXPECT_EQ(first.window.top, (screenHeight - first.client.bottom) / 3);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 1);
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(EqualNoCase(changes.back(), beta));

    // The next opening selects the folder chosen, also when a folder on the way changed since (a file
    // added to Alpha); Cancel hands back nothing and leaves nothing to select.
    scratch.File("Alpha\\added.txt", "new");
    ShiftWriteTimeByADay(alpha);
    const Seen again = LookAndCancel(dialog, "Beta");
    EXPECT_EQ(again.selected, "Beta");
    const Seen afterCancel = LookAndCancel(dialog);
    EXPECT_NE(afterCancel.selected, "Beta");
    EXPECT_FALSE(afterCancel.okEnabled); // the root, My Computer, has no file-system path
    EXPECT_EQ(afterCancel.status, "");
}

TEST_F(BrowseDialog, ALongPathShowsShortenedInTheStatusLine)
{
    ScratchFolder scratch;
    const std::string deep = scratch.Folder("A rather long folder name\\Another long folder name here\\Last");
    TFolderDialog dialog(&owner);
    dialog.SetDirectory(deep);
    const Seen seen = LookAndCancel(dialog);
    EXPECT_EQ(seen.selected, "Last");
    ASSERT_GT(seen.status.size(), 5u);
    EXPECT_NE(seen.status.find("..."), std::string::npos) << seen.status;
    EXPECT_EQ(seen.status.substr(seen.status.size() - 5), "\\Last") << seen.status;
    // Placed over its owner by default: centred across it, a quarter of its height below its top.
    EXPECT_EQ(seen.window.left, 100 + 310 - (seen.window.right - seen.window.left) / 2);
    EXPECT_EQ(seen.window.top, 80 + 105);
}

// The desktop's item list is empty: its path must still come back.
TEST_F(BrowseDialog, TheDesktopChosenHandsBackItsPath)
{
    char desktop[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE));
    TFolderDialog dialog(&owner);
    Seen seen;
    {
        DialogUser user([&](HWND window) {
            seen.Look(window);
            Press(VK_RETURN);
        });
        EXPECT_TRUE(dialog.Execute());
    }
    EXPECT_EQ(seen.selected, "Desktop");
    EXPECT_TRUE(seen.okEnabled);
    EXPECT_TRUE(EqualNoCase(dialog.Directory(), desktop)) << dialog.Directory();
}

// The program never sets a custom button; here a check box of a window of the test's own is cloned.
TEST_F(BrowseDialog, TheCustomButtonIsClonedIntoTheDialogAndFollowsOK)
{
    auto* box = new tk::CheckBox(&owner);
    box->SetParent(&owner);
    box->SetCaption("Subfolders");
    box->SetBounds(8, 8, 120, 17);
    box->SetVisible(false);
    int clicks = 0;
    box->OnClick = [&] { ++clicks; };
    TFolderDialog dialog(&owner);
    dialog.SetRootFolder(sfoMyComputer);
    dialog.SetOptions(dialog.Options().With(bfResizeCustomButton));
    dialog.SetCustomButton(box);
    tk::Control* openClone = nullptr;
    dialog.OnShow = [&](tk::Component&) { openClone = dialog.CustomButton(); };

    RECT clone{};
    RECT ok{};
    RECT cancel{};
    bool found = false;
    bool enabledAtStart = true;
    bool enabledOnAFolder = false;
    bool checkedAfterClick = false;
    {
        DialogUser user([&](HWND window) {
            ChildSearch search{"Subfolders"};
            EnumChildWindows(window, FindChildByText, reinterpret_cast<LPARAM>(&search));
            found = search.found != nullptr;
            if (!found)
                return;
            GetWindowRect(search.found, &clone);
            GetWindowRect(GetDlgItem(window, IDOK), &ok);
            GetWindowRect(GetDlgItem(window, IDCANCEL), &cancel);
            enabledAtStart = IsWindowEnabled(search.found) != FALSE;
            Press(VK_DOWN); // from My Computer to its first drive
            WaitFor([&] { return IsWindowEnabled(GetDlgItem(window, IDOK)) != FALSE; });
            enabledOnAFolder = IsWindowEnabled(search.found) != FALSE;
            SendMessageA(search.found, BM_CLICK, 0, 0);
            checkedAfterClick = SendMessageA(search.found, BM_GETCHECK, 0, 0) == BST_CHECKED;
            HoldForScreenshot();
            Press(VK_RETURN);
        });
        EXPECT_TRUE(dialog.Execute());
    }
    ASSERT_TRUE(found);
    EXPECT_NE(openClone, nullptr);
    EXPECT_NE(openClone, box);
    EXPECT_EQ(dialog.CustomButton(), box);
    // In the row of OK and Cancel, left of them, as high as Cancel.
    EXPECT_LT(clone.right, ok.left);
    EXPECT_LT(clone.top, cancel.bottom);
    EXPECT_GT(clone.bottom, cancel.top);
    EXPECT_GT(clone.bottom - clone.top, (cancel.bottom - cancel.top) / 2);
    // Enabled exactly when OK is; a click runs the box's own handler; OK hands the state back.
    EXPECT_FALSE(enabledAtStart);
    EXPECT_TRUE(enabledOnAFolder);
    EXPECT_TRUE(checkedAfterClick);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(box->Checked());
    EXPECT_FALSE(box->Visible());
}

// A custom button destroyed after it was set is forgotten: the dialog opens without a clone.
TEST_F(BrowseDialog, ADestroyedCustomButtonIsNotCloned)
{
    auto* box = new tk::CheckBox(&owner);
    box->SetCaption("Subfolders");
    box->SetBounds(8, 8, 120, 17);
    TFolderDialog dialog(&owner);
    dialog.SetTitle("Without a button");
    dialog.SetCustomButton(box);
    delete box;
    ASSERT_EQ(dialog.CustomButton(), nullptr);

    bool cloned = true;
    {
        DialogUser user([&](HWND window) {
            // The caption is set just after the clone would have been made.
            WaitFor([window] { return TextOf(window) == "Without a button"; }, 5000);
            ChildSearch search{"Subfolders"};
            EnumChildWindows(window, FindChildByText, reinterpret_cast<LPARAM>(&search));
            cloned = search.found != nullptr;
            Press(VK_ESCAPE);
        });
        EXPECT_FALSE(dialog.Execute());
    }
    EXPECT_FALSE(cloned);
}

} // namespace
