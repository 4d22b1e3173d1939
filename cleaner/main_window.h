#pragma once
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cleaner/window_instance.h"
#include "toolkit/form.h"
#include "toolkit/layout.h"

namespace tk
{
class ComboBox;
class Image;
class ImageList;
class Label;
class ListBox;
class OpenDialog;
class ProgressBar;
class Timer;
} // namespace tk

class ComScope;
class NameDialog;
class TFolderDialog;
class TOSInfo;
class TShellLink;
class TVersionInfoResource;
class TZButton;
class TZCheckBox;
class TZelmarButton;
class TZelmarCheckBox;
class TZelmarDrives;
class TZelmarNotebook;

class TForm1;
// Empties the duplicate result list, its rows and its marks (duplicate_search_run.cpp).
void ClearDuplicateResults();

extern TForm1* Form1;

// The wizard's pages by number.
enum WizardPage : int
{
    kPageSplash = 0,
    kPageMenu = 1,
    kPageSearchDrives = 2,
    kPageLinkDrives = 3,
    kPageExcludedFolders = 4,
    kPageExcludedFiles = 5,
    kPageOtherOptions = 6,
    kPageDllSettings = 7,
    kPageDllRunning = 8,
    kPageDllResults = 9,
    kPageDeleting = 10,
    kPageDuplicateSettings = 11,
    kPageDuplicateRunning = 12,
    kPageDuplicateResults = 13,
    kPageCustom = 14,
    kPageCustomRegistry = 15,
    kPageCustomFiles = 16,
    kPageCustomStart = 17,
    kPageDuplicateExclusions = 18,
    kPageSearchRunning = 19,
    kPageSearchResults = 20,
    kPageAutoSearch = 21,
    kPageCount = 22
};

// The help topic of each page, by page number.
extern const std::array<unsigned long, kPageCount> kPageHelpContexts;

// What start-up asks the machine, so that tests can stand in for it. An empty member asks the system.
struct StartupProbe
{
    // Bits per pixel times planes of the display.
    std::function<int()> colorDepth;
    // "WinNT", "Win95", "Win32" or empty.
    std::function<std::string()> platformName;
    // The folder of the program file, which holds the exclusion lists.
    std::function<std::string()> programDir;
};
void SetStartupProbe(StartupProbe probe);

// One option value of the options key and the check box it belongs to.
struct OptionValue
{
    const char* value;     // the registry value's name
    const char* control;   // the check box on the wizard; "ComboBox1" for the criterion position
};
// Every option value in the order in which they are read and written.
extern const std::array<OptionValue, 39> kOptionValues;

// The wizard: main menu, settings pages, progress and summary pages. main_window.cpp holds start-up,
// navigation and the shared routines, main_window_options.cpp the options, main_window_layout.cpp the
// layout. All the wizard's commands are built, each group in a file of its own and connected in the
// constructor: Start, Stop and the clean-up search's pages (search_runs.cpp) with its View and Delete
// buttons (category_result_windows.cpp, deletion_commands.cpp); the DLL search with its View buttons
// (dll_search_run.cpp) and its Delete and Copy (dll_commands.cpp); the duplicate search with its View
// button (duplicate_search_run.cpp) and its Delete (duplicate_deletion.cpp); and the editing of the
// exclusion pages 4, 5 and 18 (exclusion_editing.cpp).
class TForm1 : public tk::Form
{
public:
    explicit TForm1(tk::Component* owner);
    ~TForm1() override;

    // The window's components in creation order, with their German layout captions.
    static std::span<const tk::LayoutEntry> Layout();

    // Start-up of the main window: folders, platform and colour checks, faces, drive lists, options,
    // exclusion lists.
    void FormCreate();
    // The close-time saving: the user's exclusion lists and the options; then COM ends.
    void FormClose();

    void Timer1Timer();
    void ShowHint();
    // Gives every bitmap button and check box owned by root, at any depth, its faces: buttons wider
    // than 80 pixels those of Button_dummy, narrower ones those of Button_Weiter; check boxes those
    // of ZelmarCheckBox_DUMMY.
    void ApplyButtonSkins(const tk::Component& root);
    void ReturnToMenu();
    void Button_BeendenClick();
    void Button_HilfeClick();
    void Button_MenuClick();
    void Button_WeiterClick();
    void Button_ZurueckClick();
    void ZelmarButton7Click();
    void ZelmarButton1Click();
    void ZelmarButton9Click();
    void ZelmarButton12Click();
    void ZelmarButton_CustomClick();
    void ZelmarCheckBox5Click();

    // The clean-up search (search_runs.cpp): Start and Stop, the category switches of the automatic and
    // the user-defined search, the progress page, the summary page and the deletion page.
    void Button_startClick();
    void Button_STOPClick();
    void SelectAutoCategories();
    void SelectUserDefinedCategories();
    void StartAutoSearch();
    void StartUserDefinedSearch();
    void RunCleanupSearch();
    void ShowSearchSummary();
    // Page 10 with its status line at its own text, and Stop with the line about it only for a deletion
    // that Stop can end.
    void ShowDeletionPage(bool stoppable = true);
    // The summary page's View (category_result_windows.cpp) and Delete (deletion_commands.cpp) buttons.
    void ZelmarButton4Click();
    void ZelmarButton20Click();
    void ZelmarButton8Click();
    void ZelmarButton21Click();

    // The DLL search (dll_search_run.cpp): its run from page 7, the summary page 9 and its two View
    // buttons; its Delete and Copy commands (dll_commands.cpp).
    void RunDllSearch();
    void ShowDllSummary();
    void ZelmarButton10Click();
    void ZelmarButton15Click();
    void ZelmarButton13Click();
    void ZelmarButton14Click();
    // The duplicate search (duplicate_search_run.cpp): its run from page 18, the summary page 13 and its
    // View button; its Delete command (duplicate_deletion.cpp).
    void RunDuplicateSearch();
    // The duplicate search's handovers from the settings of page 11.
    void HandOverDuplicateOptions();
    void ShowDuplicateSummary();
    void ZelmarButton18Click();
    void ZelmarButton19Click();
    // The exclusion pages: add and remove folders (page 4), files and names (page 5), names that the
    // duplicate search ignores (page 18).
    void ZelmarButton2Click();
    void ZelmarButton3Click();
    void ZelmarButton5Click();
    void ZelmarButton6Click();
    void ZelmarButton11Click();
    void ZelmarButton16Click();
    void ZelmarButton17Click();

    // Options (the options key) and the engines' view of the settings.
    void LoadOptions();
    void SetDefaultOptions();
    void ApplySearchSettings();
    void SaveOptions();
    // Values that could not be written by the last SaveOptions.
    const std::vector<std::string>& UnwrittenOptions() const { return _unwrittenOptions; }

    // The page shown.
    int PageIndex() const;
    void ShowPage(int page);
    // The bitmap check box of an option's name ("ZelmarCheckBox5").
    TZelmarCheckBox& OptionBox(const std::string& name) const;
    // Whether an option's box is checked, whichever kind the box is.
    bool OptionChecked(const char* control) const;
    void SetOptionChecked(const char* control, bool checked);

    tk::Image* Image1 = nullptr;
    TZelmarNotebook* ZelmarNotebook1 = nullptr;
    std::array<tk::Image*, kPageCount> Seite{};
    tk::Label* Label53 = nullptr;
    tk::Image* Image_wait = nullptr;
    TZelmarButton* ZelmarButton7 = nullptr;
    TZelmarButton* ZelmarButton1 = nullptr;
    TZelmarButton* ZelmarButton9 = nullptr;
    TZelmarButton* ZelmarButton12 = nullptr;
    TZelmarButton* ZelmarButton_Custom = nullptr;
    TZelmarDrives* ZelmarDrives1 = nullptr;
    TZelmarDrives* ZelmarDrives2 = nullptr;
    tk::ListBox* ListBox1 = nullptr;
    tk::ListBox* ListBox2 = nullptr;
    tk::ListBox* ListBox3 = nullptr;
    TZelmarButton* ZelmarButton2 = nullptr;
    TZelmarButton* ZelmarButton3 = nullptr;
    TZelmarButton* ZelmarButton5 = nullptr;
    TZelmarButton* ZelmarButton11 = nullptr;
    TZelmarButton* ZelmarButton6 = nullptr;
    TZelmarButton* ZelmarButton16 = nullptr;
    TZelmarButton* ZelmarButton17 = nullptr;
    TZCheckBox* CheckBox1 = nullptr;
    TZCheckBox* CheckBox6 = nullptr;
    TZCheckBox* CheckBox2 = nullptr;
    TZCheckBox* CheckBox3 = nullptr;
    TZCheckBox* CheckBox4 = nullptr;
    TZelmarCheckBox* ZelmarCheckBox1 = nullptr;
    TZelmarCheckBox* ZelmarCheckBox4 = nullptr;
    TZelmarCheckBox* ZelmarCheckBox5 = nullptr;
    TZelmarCheckBox* ZelmarCheckBox7 = nullptr;
    TZelmarCheckBox* ZelmarCheckBox25 = nullptr;
    TZelmarCheckBox* ZelmarCheckBox33 = nullptr;
    TZelmarCheckBox* ZelmarCheckBox_Reg = nullptr;
    TZelmarCheckBox* ZelmarCheckBox_Files = nullptr;
    // The five type boxes of the duplicate settings, ZelmarCheckBox6 and 26 to 29.
    std::array<TZelmarCheckBox*, 5> TypeBoxes{};
    tk::ComboBox* ComboBox1 = nullptr;
    tk::Label* Label63 = nullptr;
    tk::Label* Label_DLL_Ordner = nullptr;
    tk::Label* Label_DLLs3 = nullptr;
    tk::Label* Label_DLLs_Bytes = nullptr;
    tk::Label* Label_DLLS_nicht_aktuell = nullptr;
    TZelmarButton* ZelmarButton10 = nullptr;
    TZelmarButton* ZelmarButton13 = nullptr;
    TZelmarButton* ZelmarButton15 = nullptr;
    TZelmarButton* ZelmarButton14 = nullptr;
    tk::ProgressBar* ProgressBar_Delete = nullptr;
    tk::Label* Label_Delete = nullptr;
    tk::Label* Label55 = nullptr;
    tk::Label* Label87 = nullptr;
    tk::Label* Label88 = nullptr;
    tk::Label* Label97 = nullptr;
    tk::Label* Label77 = nullptr;
    tk::Label* Label94 = nullptr;
    TZelmarButton* ZelmarButton18 = nullptr;
    TZelmarButton* ZelmarButton19 = nullptr;
    tk::Label* Label152 = nullptr;
    tk::Label* Label153 = nullptr;
    tk::Label* Label161 = nullptr;
    tk::Label* Label160 = nullptr;
    tk::Label* Label170 = nullptr;
    tk::Label* Label168 = nullptr;
    tk::Label* Label166 = nullptr;
    TZelmarButton* ZelmarButton4 = nullptr;
    TZelmarButton* ZelmarButton8 = nullptr;
    TZelmarButton* ZelmarButton20 = nullptr;
    TZelmarButton* ZelmarButton21 = nullptr;
    TZelmarButton* Button_Beenden = nullptr;
    TZelmarButton* Button_Hilfe = nullptr;
    TZelmarButton* Button_Menu = nullptr;
    TZelmarButton* Button_start = nullptr;
    TZelmarButton* Button_STOP = nullptr;
    TZelmarButton* Button_Zurueck = nullptr;
    TZelmarButton* Button_Weiter = nullptr;
    tk::Label* Label_Hint = nullptr;
    tk::Image* Image_notebook = nullptr;
    TZelmarButton* Button_dummy = nullptr;
    TZelmarCheckBox* ZelmarCheckBox_DUMMY = nullptr;
    tk::Timer* Timer1 = nullptr;
    tk::OpenDialog* OpenDialog1 = nullptr;
    TFolderDialog* FolderDialog1 = nullptr;
    TOSInfo* OSInfo1 = nullptr;
    TVersionInfoResource* VersionInfoResource1 = nullptr;
    TShellLink* ShellLink1 = nullptr;
    tk::ImageList* ImageList1 = nullptr;
    tk::ImageList* ImageList3 = nullptr;

private:
    void BindComponents();
    void BindSearchCommands();
    void BindDllCommands();
    void BindDuplicateCommands();
    void AddTypedName(NameDialog& dialog, tk::ListBox& box, bool wildcardAnywhere);
    void LoadFaces();
    void FillDriveList(TZelmarDrives& drives, tk::ImageList& images, bool withCdRom);
    void ShowBottomRow(std::initializer_list<TZelmarButton*> shown, std::initializer_list<TZelmarButton*> hidden);
    // Tells the user, once, which option values could not be written.
    void ReportUnwrittenOptions();
    // Tells the user which exclusion lists could not be read.
    void ReportUnreadableLists();

    WindowInstance<TForm1> _instance{Form1, this};
    std::unique_ptr<ComScope> _com;
    std::vector<std::string> _unwrittenOptions;
    // The exclusion lists that start-up could not read; the user hears of them when the splash ends.
    std::vector<std::string> _unreadableLists;
};
