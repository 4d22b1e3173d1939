/*
 * Runs the full-screen saver window. The constructor builds the hidden controls from the layout
 * table and routes timer ticks and input messages to this form's methods. PrepareSaver sets up the
 * stars from the settings dialog or from defaults; for the saver run it then wires the drives, the
 * exclusion lists and the shared labels and views into the engines' globals. Each timer tick draws
 * one star step and blinks the status line. Any mouse or key input reaches StopSaver, which stops
 * the timer, signals the engines, frees the stars and ends the program or closes the preview.
 */
#include "saver/starfield_window.h"

#include <windowsx.h>

#include <stdexcept>

#include "controls/zelmar_drives.h"
#include "engines/file_scanners.h"
#include "engines/registry_backup.h"
#include "engines/registry_scan_frame.h"
#include "foundation/exclusion_lists.h"
#include "foundation/os_info.h"
#include "foundation/shared_state.h"
#include "foundation/shell_link.h"
#include "foundation/strings.h"
#include "foundation/text_helpers.h"
#include "saver/exe_path.h"
#include "saver/settings_dialog.h"
#include "toolkit/application.h"
#include "toolkit/check_box.h"
#include "toolkit/edit.h"
#include "toolkit/handles.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/list_view.h"
#include "toolkit/timer.h"
#include "toolkit/track_bar.h"
#include "toolkit/up_down.h"

// Starts at 1, so PrepareSaver skips engine setup unless this is set to something else first.
uint8_t SettingsOnly = 1;

namespace
{

const tk::Font kStatusFont = {"Arial", 10, true, RGB(255, 255, 255)};

// Every control except the status label is created invisible; they exist so the engines have
// somewhere to report. The timer starts disabled with a 1 ms interval.
const tk::LayoutEntry kLayout[] = {
    {.kind = "TLabel", .name = "Label1", .left = 0, .top = 0, .width = 640, .height = 20,
     .caption = "Bitte warten...", .font = &kStatusFont},
    {.kind = "TLabel", .name = "Label2", .left = 0, .top = 24, .width = 640, .height = 16, .visible = false},
    {.kind = "TListBox", .name = "ListBox_DUMMY", .left = 8, .top = 48, .width = 120, .height = 80, .visible = false},
    {.kind = "TListView", .name = "ListView1", .left = 136, .top = 48, .width = 120, .height = 80, .visible = false},
    {.kind = "TListView", .name = "ListView2", .left = 264, .top = 48, .width = 120, .height = 80, .visible = false},
    {.kind = "TZelmarDrives", .name = "ZelmarDrives1", .left = 8, .top = 136, .width = 200, .height = 120,
     .visible = false},
    {.kind = "TZelmarDrives", .name = "ZelmarDrives2", .left = 216, .top = 136, .width = 200, .height = 120,
     .visible = false},
    {.kind = "TListBox", .name = "ListBox1", .left = 8, .top = 264, .width = 120, .height = 80, .visible = false},
    {.kind = "TListBox", .name = "ListBox2", .left = 136, .top = 264, .width = 120, .height = 80, .visible = false},
    {.kind = "TTimer", .name = "Timer1", .enabled = false, .interval = 1},
    {.kind = "TShellLink", .name = "ShellLink1"},
    {.kind = "TOSInfo", .name = "OSInfo1"},
};

// Pixels straight onto the window's own surface, one by one.
class WindowStarCanvas : public StarCanvas
{
public:
    explicit WindowStarCanvas(HDC dc) : _dc(dc) {}
    void SetPixel(int x, int y, COLORREF color) override
    {
        // A null DC turns every plot into a no-op, while the star state still advances.
        if (_dc)
            SetPixelV(_dc, x, y, color);
    }

private:
    HDC _dc;
};

} // namespace

TForm2::TForm2(tk::Component* owner) : tk::Form(owner)
{
    Name = "TForm2";
    SetCaption("Orvan-Saver");
    SetBorderStyle(tk::BorderStyle::None);
    SetWindowState(tk::WindowState::Maximized);
    SetStayOnTop(true);
    SetColor(RGB(0, 0, 0));
    SetCursorVisible(false);
    // Covers the primary screen from its top-left corner, matching the width and height
    // PrepareSaver later projects onto.
    SetBounds(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // Must come before BuildLayout, because the table names TZelmarDrives, TShellLink and TOSInfo.
    RegisterSaverLayoutKinds();
    if (!tk::BuildLayout(*this, Layout()))
        throw std::logic_error("starfield window layout");
    Label1 = &tk::Find<tk::Label>(*this, "Label1");
    Label2 = &tk::Find<tk::Label>(*this, "Label2");
    ListBox_DUMMY = &tk::Find<tk::ListBox>(*this, "ListBox_DUMMY");
    ListView1 = &tk::Find<tk::ListView>(*this, "ListView1");
    ListView2 = &tk::Find<tk::ListView>(*this, "ListView2");
    ZelmarDrives1 = &tk::Find<TZelmarDrives>(*this, "ZelmarDrives1");
    ZelmarDrives2 = &tk::Find<TZelmarDrives>(*this, "ZelmarDrives2");
    ListBox1 = &tk::Find<tk::ListBox>(*this, "ListBox1");
    ListBox2 = &tk::Find<tk::ListBox>(*this, "ListBox2");
    Timer1 = &tk::Find<tk::Timer>(*this, "Timer1");
    ShellLink1 = &tk::Find<TShellLink>(*this, "ShellLink1");
    OSInfo1 = &tk::Find<TOSInfo>(*this, "OSInfo1");

    Label1->SetAlignment(tk::Alignment::Center);
    Label1->SetTransparent(true);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    // Input messages reach HandleInput first; whatever it does not claim goes on to the normal
    // handling.
    OnMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        return HandleInput(message, wParam, lParam, result);
    };
}

std::span<const tk::LayoutEntry> TForm2::Layout()
{
    return kLayout;
}

void TForm2::PrepareSaver()
{
    int32_t count = 0;
    // Text that is not an integer falls back to the up-down position; without a dialog the count
    // is 100. Starfield clamps the result, so an entry of 0 still gives one star.
    if (!_settings || !TryStrToInt(_settings->Edit1->Text(), count))
        count = _settings ? _settings->UpDown1->Position() : 100;
    const bool block = _settings ? _settings->CheckBox1->Checked() : true;
    const int speed = _settings ? _settings->TrackBar1->Position() : 2;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // The tick count seeds the generator, so each run places its stars differently.
    _stars.Prepare(count, speed, block, width, height, GetTickCount());

    // Puts the status line across the vertical middle of the screen, keeping its own height.
    Label1->SetBounds(0, height / 2, width, Label1->Height());
    Label1->SetCaption(LoadLangString(400));

    if (SettingsOnly == 1)
        return;
    PrepareEngines();
}

void TForm2::PrepareEngines()
{
    // Cleared so StopSaver renames no registry backup unless an engine sets this again.
    RegDeleteRunning = 0;

    const char* const typeNames[] = {"Unbekannt", "Diskettenlaufwerk", "Festplatte", "CD-ROM", "Netzwerklaufwerk"};
    // Slot picture + 1 holds each name, so picture -1 gets the first entry.
    for (TZelmarDrives* drives : {ZelmarDrives1, ZelmarDrives2})
    {
        for (int picture = -1; picture <= 3; ++picture)
            drives->SetDriveTypeNames(picture, typeNames[picture + 1]);
        drives->FillDrives();
    }

    WindowsDir = OSInfo1->WinDir;
    SystemDir = OSInfo1->SysDir;
    FontsDir = OSInfo1->FontsShellDir;
    MainProgramDir = ReadExePath();
    _cleaningPossible = UsableMainProgramDir(MainProgramDir);

    SystemInfo = OSInfo1;
    ExclusionFolderBox = ListBox1;
    ExclusionFileBox = ListBox2;

    // Every listed drive adds both recycle folder names to the folder exclusions, e.g. C:\RECYCLED
    // and C:\RECYCLER.
    for (int row = 0; row < ZelmarDrives1->Count(); ++row)
    {
        const std::string letter(1, ZelmarDrives1->GetDriveChar(row));
        ListBox1->Add(letter + ":\\RECYCLED");
        ListBox1->Add(letter + ":\\RECYCLER");
    }
    // Without the main program's folder the lists would be looked for in the current drive's root;
    // no clean-up runs then, so nothing is read.
    if (_cleaningPossible)
    {
        const struct
        {
            const char* name;
            tk::ListBox* box;
            bool expand;
        } lists[] = {
            {"\\FILESEXP.INI", ListBox2, true},
            {"\\DIRSEXP.INI", ListBox1, true},
            {"\\FILESEXP_USER.INI", ListBox2, false},
            {"\\DIRSEXP_USER.INI", ListBox1, false},
        };
        // A list that cannot be read protects nothing it names, so a clean-up could take what the user
        // excluded: then only the stars show.
        for (const auto& list : lists)
        {
            // Reading carries on after a failure, so every readable list is still loaded into its
            // box.
            if (!LoadExclusionFile(MainProgramDir + list.name, *list.box, list.expand).readable)
                _cleaningPossible = false;
        }
    }
    // The shared exclusion sets are rebuilt from the boxes even when cleaning is impossible, and
    // include the recycle folders added above.
    ExcludedFiles.Clear();
    for (const std::string& entry : ListBox2->Items())
        ExcludedFiles.Add(entry);
    ExcludedFolders.Clear();
    for (const std::string& entry : ListBox1->Items())
        ExcludedFolders.Add(entry);

    for (int i = 0; i < kDriveSlots; ++i)
    {
        // Cleared first so a drive not selected below stays off in both sets.
        SearchDrives[i] = 0;
        LinkCheckDrives[i] = 0;
    }
    const auto selectFixed = [](TZelmarDrives& drives, uint8_t* selected) {
        for (int row = 0; row < drives.Count(); ++row)
        {
            int32_t drive = -1;
            // Rows whose item is not an integer are skipped and keep their check mark as it was.
            if (!TryStrToInt(drives.Item(row), drive))
                continue;
            // The drive that Wine maps to the host's root would have the saver walk the whole host.
            const bool hostRoot = drives.IsHostRoot(row);
            const bool fixed = drives.GetDriveTyp(row) == DRIVE_FIXED && !hostRoot;
            drives.SetChecked(row, fixed);
            // Only in-range drive numbers mark a slot; a fixed drive 2 sets selected[2] to 1.
            if (fixed && drive >= 0 && drive < kDriveLetterCount)
                selected[drive] = 1;
        }
    };
    selectFixed(*ZelmarDrives1, SearchDrives);
    selectFixed(*ZelmarDrives2, LinkCheckDrives);

    // The two labels swap roles between the engines: Label1 is the registry phase line but the
    // file item line. ListView2 serves both engines as the category view.
    RegItemLabel = Label2;
    RegPhaseLabel = Label1;
    RegCategoryView = ListView2;
    ListView2->Clear();
    FileItemLabel = Label1;
    FilePhaseLabel = Label2;
    FileEntryListBox = ListBox_DUMMY;
    FileEntryView = ListView1;
    FileCategoryView = ListView2;
    ListView2->Clear();
    LinkResolver = ShellLink1;
}

// Without a window handle the step still runs on a null canvas, so the stars and the generator
// keep advancing.
void TForm2::Timer1Timer()
{
    if (Handle())
    {
        const tk::WindowDc dc(Handle());
        WindowStarCanvas canvas(dc.Get());
        _stars.Step(canvas);
    }
    else
    {
        WindowStarCanvas canvas(nullptr);
        _stars.Step(canvas);
    }
    // Toggles the status line every 8th tick.
    if (++_blinkCounter >= 8)
    {
        _blinkCounter = 0;
        Label1->SetVisible(!Label1->Visible());
    }
}

bool TForm2::HandleInput(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    // Every claimed message answers 0; returning false leaves the message to the form.
    result = 0;
    switch (message)
    {
    case WM_MOUSEMOVE:
        FormMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        FormMouseDown();
        return true;
    case WM_LBUTTONUP:
        FormClick();
        return true;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        FormDblClick();
        return true;
    case WM_MOUSEWHEEL:
        FormMouseWheel();
        return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        FormKeyDown();
        return true;
    default:
        return false;
    }
}

void TForm2::FormMouseMove(int x, int y)
{
    // The first move only records the position; a later move ends the saver only if it lands
    // somewhere else.
    if (!MouseCaptured)
    {
        MouseCaptured = true;
        _lastMouseX = x;
        _lastMouseY = y;
        return;
    }
    if (x != _lastMouseX || y != _lastMouseY)
        StopSaver();
}

void TForm2::FormMouseDown()
{
    StopSaver();
}

void TForm2::FormMouseWheel()
{
    StopSaver();
}

void TForm2::FormKeyDown()
{
    StopSaver();
}

void TForm2::FormClick()
{
    StopSaver();
}

void TForm2::FormDblClick()
{
    StopSaver();
}

void TForm2::StopSaver()
{
    // Disabled first so no further star step runs while the stop proceeds.
    Timer1->SetEnabled(false);
    StopRequested = 1;
    // The flag is raised before pending messages are pumped, so work that runs during the pump
    // already sees the stop request.
    tk::Application::Instance().PumpPending();
    // The rename follows the entry whose backup is being written, if any (the export sees to that).
    if (RegDeleteRunning == 1)
        RenameRegistryBackup();
    // Freed after the pump, so any step that still arrives finds no stars and does nothing.
    _stars.Free();
    // A preview closes only its window; the saver run ends the whole application.
    if (!PreviewMode)
        tk::Application::Instance().Terminate();
    else
        Close();
}

void RegisterSaverLayoutKinds()
{
    tk::RegisterLayoutKind("TOSInfo", [](tk::Component& owner, const tk::LayoutEntry&) -> tk::Component* {
        return new TOSInfo(&owner);
    });
    tk::RegisterLayoutKind("TShellLink", [](tk::Component& owner, const tk::LayoutEntry&) -> tk::Component* {
        auto* link = new TShellLink(&owner);
        // Created quiet.
        link->SetQuiet(true);
        return link;
    });
    tk::RegisterLayoutKind("TZelmarDrives", [](tk::Component& owner, const tk::LayoutEntry&) -> tk::Component* {
        return new TZelmarDrives(&owner);
    });
}
