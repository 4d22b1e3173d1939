// The wizard window: start-up, the splash, the hint line, the faces of the bitmap controls and the
// navigation between pages.
#include "cleaner/main_window.h"

#include <stdexcept>

#include "cleaner/result_windows.h"
#include "controls/captioned_controls.h"
#include "controls/folder_dialog.h"
#include "controls/layout_kinds.h"
#include "controls/pictures.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_check_box.h"
#include "controls/zelmar_drives.h"
#include "controls/zelmar_notebook.h"
#include "engines/dll_search.h"
#include "engines/duplicate_search.h"
#include "foundation/exclusion_lists.h"
#include "foundation/os_info.h"
#include "foundation/program_scope.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "foundation/shell_link.h"
#include "foundation/strings.h"
#include "foundation/version_info.h"
#include "toolkit/application.h"
#include "toolkit/combo_box.h"
#include "toolkit/image.h"
#include "toolkit/image_list.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/list_view.h"
#include "toolkit/message_dialog.h"
#include "toolkit/open_dialog.h"
#include "toolkit/progress_bar.h"
#include "toolkit/timer.h"

TForm1* Form1 = nullptr;

// One help context per notebook page, indexed by page number in Button_HilfeClick. Several pages
// share a context.
const std::array<unsigned long, kPageCount> kPageHelpContexts = {
    1, 4, 40, 41, 42, 43, 44, 13, 10, 10, 6, 15, 11, 11, 9, 18, 19, 9, 15, 6, 17, 8,
};

namespace
{

// Optional overrides for the program folder, platform name and colour depth. An empty member falls
// back to the real value in FormCreate. Because FormCreate runs inside the TForm1 constructor,
// SetStartupProbe must be called before the window is created.
StartupProbe gProbe;

// Example: a button 75 pixels wide takes Button_Weiter's faces, one 120 wide takes Button_dummy's.
constexpr int kNarrowFaceLimit = 80; // buttons up to this width take the narrow faces

// Gives the executable's folder without a trailing backslash. A failed call (length 0) or a full
// buffer (length MAX_PATH, possibly cut short) gives an empty folder.
std::string ModuleFolder()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length < MAX_PATH ? length : 0);
    const size_t slash = FindLastOf(folder, "\\");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

// Joins the language strings first to last inclusive with carriage returns. For example, 30050 to
// 30051 gives two lines; first greater than last gives an empty text.
std::string JoinStrings(int first, int last)
{
    std::string text;
    for (int number = first; number <= last; ++number)
    {
        if (number != first)
            text += '\r';
        text += LoadLangString(number);
    }
    return text;
}

// Copies the three faces. The template itself is skipped so it is never assigned from its own
// bitmaps.
void Skin(TZelmarButton& button, const TZelmarButton& faces)
{
    if (&button == &faces)
        return;
    button.SetBitmap(faces.Bitmap());
    button.SetBitmapDisabled(faces.BitmapDisabled());
    button.SetBitmapNoFocus(faces.BitmapNoFocus());
}

void Skin(TZelmarCheckBox& box, const TZelmarCheckBox& faces)
{
    if (&box == &faces)
        return;
    box.SetBitmap(faces.Bitmap());
    box.SetBitmapCHECKED(faces.BitmapCHECKED());
    box.SetBitmapNoFocus(faces.BitmapNoFocus());
    box.SetBitmapNoFocusCHECKED(faces.BitmapNoFocusCHECKED());
}

} // namespace

void SetStartupProbe(StartupProbe probe)
{
    gProbe = std::move(probe);
}

// The order matters. The layout must exist before BindComponents looks controls up by name. The
// faces must be loaded before FormCreate applies the skins. The handlers are bound before
// FormCreate runs. A layout that fails to build throws, so no window results.
TForm1::TForm1(tk::Component* owner) : tk::Form(owner)
{
    Name = "TForm1";
    SetCaption("Klarbo 99 SULVANE");
    SetBorderStyle(tk::BorderStyle::None);
    SetPosition(tk::FormPosition::ScreenCenter);
    SetFont(tk::Font{"Arial", 8, false, RGB(0, 0, 0)});
    SetClientSize(620, 420);
    RegisterControlLayoutKinds();
    if (!tk::BuildLayout(*this, Layout()))
        throw std::logic_error("wizard layout");
    // These components are created here rather than by the layout. FormCreate reads the folders,
    // platform and colour depth from OSInfo1.
    OSInfo1 = new TOSInfo(this);
    OSInfo1->Name = "OSInfo1";
    VersionInfoResource1 = new TVersionInfoResource(this);
    VersionInfoResource1->Name = "VersionInfoResource1";
    ShellLink1 = new TShellLink(this);
    ShellLink1->Name = "ShellLink1";
    FolderDialog1 = new TFolderDialog(this);
    FolderDialog1->Name = "FolderDialog1";
    FolderDialog1->SetRootFolder(sfoMyComputer);
    FolderDialog1->SetOptions({bfFileSysDirsOnly, bfStatusText, bfShowPathInStatusArea, bfSyncCustomButton,
                               bfAlignCustomButton, bfScreenCenter});
    ImageList1 = new tk::ImageList(this);
    ImageList1->Name = "ImageList1";
    ImageList3 = new tk::ImageList(this);
    ImageList3->Name = "ImageList3";
    BindComponents();
    LoadFaces();
    // As laid out, matching the unchecked restrict box.
    for (TZelmarCheckBox* type : TypeBoxes)
        type->Setgrayed(true);

    Timer1->OnTimer = [this] { Timer1Timer(); };
    Button_Beenden->OnClick = [this](tk::Component&) { Button_BeendenClick(); };
    Button_Hilfe->OnClick = [this](tk::Component&) { Button_HilfeClick(); };
    Button_Menu->OnClick = [this](tk::Component&) { Button_MenuClick(); };
    Button_Weiter->OnClick = [this](tk::Component&) { Button_WeiterClick(); };
    Button_Zurueck->OnClick = [this](tk::Component&) { Button_ZurueckClick(); };
    ZelmarButton7->OnClick = [this](tk::Component&) { ZelmarButton7Click(); };
    ZelmarButton1->OnClick = [this](tk::Component&) { ZelmarButton1Click(); };
    ZelmarButton9->OnClick = [this](tk::Component&) { ZelmarButton9Click(); };
    ZelmarButton12->OnClick = [this](tk::Component&) { ZelmarButton12Click(); };
    ZelmarButton_Custom->OnClick = [this](tk::Component&) { ZelmarButton_CustomClick(); };
    ZelmarCheckBox5->OnClick = [this](tk::Component&) { ZelmarCheckBox5Click(); };
    ZelmarButton2->OnClick = [this](tk::Component&) { ZelmarButton2Click(); };
    ZelmarButton3->OnClick = [this](tk::Component&) { ZelmarButton3Click(); };
    ZelmarButton5->OnClick = [this](tk::Component&) { ZelmarButton5Click(); };
    ZelmarButton6->OnClick = [this](tk::Component&) { ZelmarButton6Click(); };
    ZelmarButton11->OnClick = [this](tk::Component&) { ZelmarButton11Click(); };
    ZelmarButton16->OnClick = [this](tk::Component&) { ZelmarButton16Click(); };
    ZelmarButton17->OnClick = [this](tk::Component&) { ZelmarButton17Click(); };
    OnClose = [this](tk::Component&) { FormClose(); };
    BindSearchCommands();
    BindDllCommands();
    BindDuplicateCommands();
    FormCreate();
}

// The hint handler captures this window, so it is removed before the window goes.
TForm1::~TForm1()
{
    tk::Application& app = tk::Application::Instance();
    app.OnHint = nullptr;
}

// Every field is found by its name in Layout(), so these strings must match the layout's names.
void TForm1::BindComponents()
{
    const auto label = [this](const char* name) { return &tk::Find<tk::Label>(*this, name); };
    const auto button = [this](const char* name) { return &tk::Find<TZelmarButton>(*this, name); };
    const auto box = [this](const char* name) { return &tk::Find<TZelmarCheckBox>(*this, name); };
    const auto standardBox = [this](const char* name) { return &tk::Find<TZCheckBox>(*this, name); };
    const auto list = [this](const char* name) { return &tk::Find<tk::ListBox>(*this, name); };
    const auto image = [this](const std::string& name) { return &tk::Find<tk::Image>(*this, name); };

    Image1 = image("Image1");
    ZelmarNotebook1 = &tk::Find<TZelmarNotebook>(*this, "ZelmarNotebook1");
    // The page pictures are named Seite0, Seite1 and so on, one for each page index.
    for (int page = 0; page < kPageCount; ++page)
        Seite[static_cast<size_t>(page)] = image("Seite" + std::to_string(page));
    Label53 = label("Label53");
    Image_wait = image("Image_wait");
    ZelmarButton7 = button("ZelmarButton7");
    ZelmarButton1 = button("ZelmarButton1");
    ZelmarButton9 = button("ZelmarButton9");
    ZelmarButton12 = button("ZelmarButton12");
    ZelmarButton_Custom = button("ZelmarButton_Custom");
    ZelmarDrives1 = &tk::Find<TZelmarDrives>(*this, "ZelmarDrives1");
    ZelmarDrives2 = &tk::Find<TZelmarDrives>(*this, "ZelmarDrives2");
    ListBox1 = list("ListBox1");
    ListBox2 = list("ListBox2");
    ListBox3 = list("ListBox3");
    ZelmarButton2 = button("ZelmarButton2");
    ZelmarButton3 = button("ZelmarButton3");
    ZelmarButton5 = button("ZelmarButton5");
    ZelmarButton11 = button("ZelmarButton11");
    ZelmarButton6 = button("ZelmarButton6");
    ZelmarButton16 = button("ZelmarButton16");
    ZelmarButton17 = button("ZelmarButton17");
    CheckBox1 = standardBox("CheckBox1");
    CheckBox6 = standardBox("CheckBox6");
    CheckBox2 = standardBox("CheckBox2");
    CheckBox3 = standardBox("CheckBox3");
    CheckBox4 = standardBox("CheckBox4");
    ZelmarCheckBox1 = box("ZelmarCheckBox1");
    ZelmarCheckBox4 = box("ZelmarCheckBox4");
    ZelmarCheckBox5 = box("ZelmarCheckBox5");
    ZelmarCheckBox7 = box("ZelmarCheckBox7");
    ZelmarCheckBox25 = box("ZelmarCheckBox25");
    ZelmarCheckBox33 = box("ZelmarCheckBox33");
    ZelmarCheckBox_Reg = box("ZelmarCheckBox_Reg");
    ZelmarCheckBox_Files = box("ZelmarCheckBox_Files");
    // The order sets the meaning: HandOverDuplicateOptions reads entry 0 as executables, then
    // multimedia, archives, HTML and other types.
    TypeBoxes = {box("ZelmarCheckBox6"), box("ZelmarCheckBox26"), box("ZelmarCheckBox27"), box("ZelmarCheckBox28"),
                 box("ZelmarCheckBox29")};
    ComboBox1 = &tk::Find<tk::ComboBox>(*this, "ComboBox1");
    Label63 = label("Label63");
    Label_DLL_Ordner = label("Label_DLL_Ordner");
    Label_DLLs3 = label("Label_DLLs3");
    Label_DLLs_Bytes = label("Label_DLLs_Bytes");
    Label_DLLS_nicht_aktuell = label("Label_DLLS_nicht_aktuell");
    ZelmarButton10 = button("ZelmarButton10");
    ZelmarButton13 = button("ZelmarButton13");
    ZelmarButton15 = button("ZelmarButton15");
    ZelmarButton14 = button("ZelmarButton14");
    ProgressBar_Delete = &tk::Find<tk::ProgressBar>(*this, "ProgressBar_Delete");
    Label_Delete = label("Label_Delete");
    Label55 = label("Label55");
    Label87 = label("Label87");
    Label88 = label("Label88");
    Label97 = label("Label97");
    Label77 = label("Label77");
    Label94 = label("Label94");
    ZelmarButton18 = button("ZelmarButton18");
    ZelmarButton19 = button("ZelmarButton19");
    Label152 = label("Label152");
    Label153 = label("Label153");
    Label161 = label("Label161");
    Label160 = label("Label160");
    Label170 = label("Label170");
    Label168 = label("Label168");
    Label166 = label("Label166");
    ZelmarButton4 = button("ZelmarButton4");
    ZelmarButton8 = button("ZelmarButton8");
    ZelmarButton20 = button("ZelmarButton20");
    ZelmarButton21 = button("ZelmarButton21");
    Button_Beenden = button("Button_Beenden");
    Button_Hilfe = button("Button_Hilfe");
    Button_Menu = button("Button_Menu");
    Button_start = button("Button_start");
    Button_STOP = button("Button_STOP");
    Button_Zurueck = button("Button_Zurueck");
    Button_Weiter = button("Button_Weiter");
    Label_Hint = label("Label_Hint");
    Image_notebook = image("Image_notebook");
    Button_dummy = button("Button_dummy");
    ZelmarCheckBox_DUMMY = box("ZelmarCheckBox_DUMMY");
    Timer1 = &tk::Find<tk::Timer>(*this, "Timer1");
    OpenDialog1 = &tk::Find<tk::OpenDialog>(*this, "OpenDialog1");
}

// The three templates carry the program's pictures; every other bitmap control copies them.
void TForm1::LoadFaces()
{
    // One bitmap object is reused for every face. A picture that fails to load leaves that face
    // unchanged.
    tk::Bitmap picture;
    if (LoadPicture(picture, pictures::kFaceWideHot))
        Button_dummy->SetBitmap(picture);
    if (LoadPicture(picture, pictures::kFaceWidePressed))
        Button_dummy->SetBitmapDisabled(picture);
    if (LoadPicture(picture, pictures::kFaceWideIdle))
        Button_dummy->SetBitmapNoFocus(picture);
    if (LoadPicture(picture, pictures::kFaceNarrowHot))
        Button_Weiter->SetBitmap(picture);
    if (LoadPicture(picture, pictures::kFaceNarrowPressed))
        Button_Weiter->SetBitmapDisabled(picture);
    if (LoadPicture(picture, pictures::kFaceNarrowIdle))
        Button_Weiter->SetBitmapNoFocus(picture);
    if (LoadPicture(picture, pictures::kCheckHot))
        ZelmarCheckBox_DUMMY->SetBitmap(picture);
    if (LoadPicture(picture, pictures::kCheckCheckedHot))
        ZelmarCheckBox_DUMMY->SetBitmapCHECKED(picture);
    if (LoadPicture(picture, pictures::kCheckIdle))
        ZelmarCheckBox_DUMMY->SetBitmapNoFocus(picture);
    if (LoadPicture(picture, pictures::kCheckCheckedIdle))
        ZelmarCheckBox_DUMMY->SetBitmapNoFocusCHECKED(picture);
    for (tk::ImageList* images : {ImageList1, ImageList3})
    {
        // Each name adds one entry even when loading fails, so entry positions follow the order of
        // kDrives in both lists.
        for (const char* name : pictures::kDrives)
        {
            tk::Bitmap drive;
            LoadPicture(drive, name);
            images->Add(drive);
        }
    }
}

// ProgramDir is set before the help file and the shipped lists, which are both found through it.
// The exclusion boxes are handed over before the lists are loaded into them.
void TForm1::FormCreate()
{
    _com = std::make_unique<ComScope>();
    UnattendedMode = 0;
    ExcludedFolders.Clear();
    ExcludedFiles.Clear();
    DuplicateExclusions.Clear();
    WindowsDir = OSInfo1->WinDir;
    SystemDir = OSInfo1->SysDir;
    FontsDir = OSInfo1->FontsShellDir;
    UnknownVersionText = LoadLangString(20100);
    ProgramDir = gProbe.programDir ? gProbe.programDir() : ModuleFolder();
    tk::Application& app = tk::Application::Instance();
    app.SetHelpFile(ProgramDir + "\\Klarbo.hlp");
    const std::string platform = gProbe.platformName ? gProbe.platformName() : OSInfo1->PlatformName;
    // IsWinNT is 1 only for the exact name WinNT; any other name gives 0.
    IsWinNT = platform == "WinNT" ? 1 : 0;

    const int depth = gProbe.colorDepth ? gProbe.colorDepth() : OSInfo1->ColorDepth;
    // Below 16 bits the window is hidden and a warning shown. The rest of start-up still runs, but
    // Terminate ends the program before any window is shown.
    if (depth < 16)
    {
        Hide();
        tk::ShowMessageDialog({JoinStrings(30020, 30024), "", tk::DialogKind::Warning, tk::DialogButtons::Ok});
        // The program ends as its message loop starts, without closing this window: nothing is saved.
        app.Terminate();
    }

    SystemInfo = OSInfo1;
    ExclusionFolderBox = ListBox1;
    ExclusionFileBox = ListBox2;
    DuplicateExclusionBox = ListBox3;
    ShowPage(kPageSplash);
    // Skins are applied to the owner's components when there is an owner, otherwise to this
    // window's.
    ApplyButtonSkins(Owner() ? *Owner() : *this);
    app.OnHint = [this] { ShowHint(); };
    for (tk::Image* page : Seite)
        page->Picture().Assign(Image_notebook->Picture());
    // The stop button is placed over the start button, so the bottom row swaps them in the same
    // spot.
    Button_STOP->SetBounds(Button_start->Left(), Button_start->Top(), Button_STOP->Width(), Button_STOP->Height());

    FillDriveList(*ZelmarDrives1, *ImageList1, false);
    FillDriveList(*ZelmarDrives2, *ImageList3, true);

    LoadOptions();

    _unreadableLists.clear();
    // The shipped lists are read from the program folder. Each one that cannot be read is
    // remembered with its full path, together with the user lists that LoadUserExclusionLists
    // reports. They are shown once the splash ends.
    const std::pair<const char*, tk::ListBox*> shipped[] = {
        {"\\FILESEXP.INI", ListBox2}, {"\\DOPPELEXP.INI", ListBox3}, {"\\DIRSEXP.INI", ListBox1}};
    for (const auto& [name, box] : shipped)
    {
        if (!LoadExclusionFile(ProgramDir + name, *box, true).readable)
            _unreadableLists.push_back(ProgramDir + name);
    }
    for (const std::string& path : LoadUserExclusionLists())
        _unreadableLists.push_back(path);

    // On NT, box 25 is greyed and unchecked, whatever the options loaded before.
    if (IsWinNT == 1)
    {
        ZelmarCheckBox25->Setgrayed(true);
        ZelmarCheckBox25->Setchecked(false);
    }
}

// Only the CD-ROM flag differs between the two drive lists. The type names take texts 20101 +
// index: index -1 takes 20100, index 3 takes 20104.
void TForm1::FillDriveList(TZelmarDrives& drives, tk::ImageList& images, bool withCdRom)
{
    TZelmarDrivesOptions options{ShowDriveA, ShowImages, ShowName, ShowFixed, ShowRemovable, ShowRemote};
    if (withCdRom)
        options.insert(ShowCDROM);
    drives.SetOptions(options);
    drives.SetImageList(&images);
    drives.FillDrives();
    for (int index = -1; index <= 3; ++index)
        drives.SetDriveTypeNames(index, LoadLangString(20101 + index));
}

// The timer fires once: it disables itself, ends the splash with the menu, then warns about
// unreadable lists.
void TForm1::Timer1Timer()
{
    Timer1->SetEnabled(false);
    ShowPage(kPageMenu);
    Button_Beenden->SetVisible(true);
    Button_Hilfe->SetVisible(true);
    ReportUnreadableLists();
}

// A list that could not be read protects nothing it names: the user must know before any search.
void TForm1::ReportUnreadableLists()
{
    if (_unreadableLists.empty())
        return;
    tk::ShowMessageDialog(
        {UnreadableListsWarning(_unreadableLists), "", tk::DialogKind::Warning, tk::DialogButtons::Ok});
    // The list is cleared after the warning, so a later call shows nothing.
    _unreadableLists.clear();
}

void TForm1::ShowHint()
{
    Label_Hint->SetCaption(tk::Application::Instance().Hint());
}

// Walks every component and its own components recursively. Buttons wider than kNarrowFaceLimit
// take the wide faces, narrower ones the narrow faces, and check boxes the check faces.
void TForm1::ApplyButtonSkins(const tk::Component& root)
{
    for (tk::Component* component : root.Components())
    {
        if (auto* button = dynamic_cast<TZelmarButton*>(component))
            Skin(*button, button->Width() > kNarrowFaceLimit ? *Button_dummy : *Button_Weiter);
        else if (auto* box = dynamic_cast<TZelmarCheckBox*>(component))
            Skin(*box, *ZelmarCheckBox_DUMMY);
        ApplyButtonSkins(*component);
    }
}

int TForm1::PageIndex() const
{
    return ZelmarNotebook1->PageIndex();
}

void TForm1::ShowPage(int page)
{
    ZelmarNotebook1->SetPageIndex(page);
}

// Shown buttons are set first and hidden ones after, so a button named in both lists ends up
// hidden.
void TForm1::ShowBottomRow(std::initializer_list<TZelmarButton*> shown, std::initializer_list<TZelmarButton*> hidden)
{
    for (TZelmarButton* button : shown)
        button->SetVisible(true);
    for (TZelmarButton* button : hidden)
        button->SetVisible(false);
}

// Going back to the menu always re-shows the progress bar, applies the settings and drops the
// duplicate results, whichever page it starts from.
void TForm1::ReturnToMenu()
{
    ProgressBar_Delete->SetVisible(true);
    ShowPage(kPageMenu);
    ShowBottomRow({Button_Beenden}, {Button_Weiter, Button_Zurueck, Button_start, Button_STOP, Button_Menu});
    ApplySearchSettings();
    ClearDuplicateResults();
}

void TForm1::Button_BeendenClick()
{
    // The question is asked only when box 33 is checked. Anything but Yes keeps the window open.
    if (ZelmarCheckBox33->checked() &&
        tk::ShowMessageDialog({LoadLangString(30030), "", tk::DialogKind::Confirmation, tk::DialogButtons::YesNo}) !=
            tk::mrYes)
        return;
    Close();
}

void TForm1::Button_HilfeClick()
{
    tk::Application& app = tk::Application::Instance();
    const int page = PageIndex();
    // A page outside the table gets no help call, but pending messages are still handled.
    if (page >= 0 && page < kPageCount)
        app.HelpContext(kPageHelpContexts[static_cast<size_t>(page)]);
    app.PumpPending();
}

void TForm1::Button_MenuClick()
{
    const int page = PageIndex();
    // Settings pages go back to the menu without asking. Elsewhere, a checked CheckBox1 asks
    // first; on the duplicate running page, for example, a No stays put.
    const bool settingsPage = (page >= kPageSearchDrives && page <= kPageDllSettings) ||
                              page == kPageDuplicateSettings ||
                              (page >= kPageCustom && page <= kPageDuplicateExclusions) || page == kPageAutoSearch;
    if (!settingsPage && CheckBox1->Checked() &&
        tk::ShowMessageDialog({LoadLangString(30060), "", tk::DialogKind::Confirmation, tk::DialogButtons::YesNo}) !=
            tk::mrYes)
        return;
    ReturnToMenu();
}

void TForm1::Button_WeiterClick()
{
    const bool reg = ZelmarCheckBox_Reg->checked();
    const bool files = ZelmarCheckBox_Files->checked();
    const bool cache = ZelmarCheckBox7->checked();
    const auto toStart = [this](int page) {
        ShowPage(page);
        ShowBottomRow({Button_Zurueck, Button_start}, {Button_Weiter});
    };
    const auto toNext = [this](int page) {
        ShowPage(page);
        ShowBottomRow({Button_Zurueck, Button_Weiter}, {});
    };
    // Pages not listed here ignore Next.
    switch (PageIndex())
    {
    case kPageCustomFiles:
        toStart(kPageCustomStart);
        break;
    case kPageCustomRegistry:
        if (files)
            toNext(kPageCustomFiles);
        else
            toStart(kPageCustomStart);
        break;
    case kPageCustom:
        // Example: with registry off and files and cache on, the files page follows. With all
        // three off, the warning shows and the page stays.
        if (!reg && !files && !cache)
            tk::ShowMessageDialog({LoadLangString(30040), "", tk::DialogKind::Warning, tk::DialogButtons::Ok});
        else if (reg)
            toNext(kPageCustomRegistry);
        else if (files)
            toNext(kPageCustomFiles);
        else
            toStart(kPageCustomStart);
        break;
    case kPageDuplicateSettings:
    {
        bool anyType = false;
        for (TZelmarCheckBox* type : TypeBoxes)
            anyType = anyType || type->checked();
        // Restricting to types with no type chosen keeps the page. Otherwise the exclusion page
        // follows with the start button.
        if (ZelmarCheckBox5->checked() && !anyType)
            tk::ShowMessageDialog(
                {JoinStrings(30050, 30051), "", tk::DialogKind::Information, tk::DialogButtons::Ok});
        else
            toStart(kPageDuplicateExclusions);
        break;
    }
    case kPageExcludedFiles:
        ShowPage(kPageOtherOptions);
        ShowBottomRow({Button_Zurueck}, {Button_Weiter});
        break;
    case kPageExcludedFolders:
    case kPageLinkDrives:
    case kPageSearchDrives:
        // These three pages go on to the page with the next index, with Back shown.
        ShowPage(PageIndex() + 1);
        ShowBottomRow({Button_Zurueck}, {});
        break;
    default:
        break;
    }
}

void TForm1::Button_ZurueckClick()
{
    const bool reg = ZelmarCheckBox_Reg->checked();
    const bool files = ZelmarCheckBox_Files->checked();
    switch (PageIndex())
    {
    case kPageSearchDrives:
    case kPageCustom:
        ReturnToMenu();
        break;
    case kPageLinkDrives:
        ShowPage(kPageSearchDrives);
        ShowBottomRow({}, {Button_Zurueck});
        break;
    case kPageExcludedFolders:
    case kPageExcludedFiles:
        // Only the page changes; the bottom row stays as it was.
        ShowPage(PageIndex() - 1);
        break;
    case kPageOtherOptions:
        ShowPage(kPageExcludedFiles);
        ShowBottomRow({Button_Weiter}, {});
        break;
    case kPageCustomRegistry:
        ShowPage(kPageCustom);
        ShowBottomRow({}, {Button_Zurueck});
        break;
    case kPageCustomFiles:
        if (reg)
        {
            ShowPage(kPageCustomRegistry);
            ShowBottomRow({Button_Zurueck}, {});
        }
        else
        {
            ShowPage(kPageCustom);
            ShowBottomRow({}, {Button_Zurueck});
        }
        break;
    case kPageCustomStart:
        // Back from the start page goes to the files page when files is checked, else to the
        // registry page; with neither, to the custom page.
        if (files || reg)
        {
            ShowPage(files ? kPageCustomFiles : kPageCustomRegistry);
            ShowBottomRow({Button_Zurueck, Button_Weiter}, {Button_start});
        }
        else
        {
            ShowPage(kPageCustom);
            ShowBottomRow({Button_Weiter}, {Button_Zurueck, Button_start});
        }
        break;
    case kPageDuplicateExclusions:
        ShowPage(kPageDuplicateSettings);
        ShowBottomRow({Button_Weiter}, {Button_Zurueck, Button_start});
        break;
    default:
        break;
    }
}

// Each menu button opens the first page of its task and shows the buttons that page needs.
void TForm1::ZelmarButton7Click()
{
    ShowPage(kPageAutoSearch);
    ShowBottomRow({Button_start, Button_Menu}, {});
    tk::Application::Instance().PumpPending();
}

void TForm1::ZelmarButton1Click()
{
    ShowPage(kPageCustom);
    ShowBottomRow({Button_Weiter, Button_Menu}, {});
}

void TForm1::ZelmarButton9Click()
{
    ShowPage(kPageDllSettings);
    ShowBottomRow({Button_start, Button_Menu}, {});
}

void TForm1::ZelmarButton12Click()
{
    ShowPage(kPageDuplicateSettings);
    ShowBottomRow({Button_Menu, Button_Weiter}, {});
}

void TForm1::ZelmarButton_CustomClick()
{
    ShowPage(kPageSearchDrives);
    ShowBottomRow({Button_Weiter, Button_Menu}, {});
}

// Runs before the box toggles: the type boxes become enabled exactly when restricting is switched on.
void TForm1::ZelmarCheckBox5Click()
{
    // Example: clicking a box that shows checked will turn it off, so the types become greyed;
    // clicking an unchecked one enables them.
    for (TZelmarCheckBox* type : TypeBoxes)
        type->Setgrayed(ZelmarCheckBox5->checked());
}
