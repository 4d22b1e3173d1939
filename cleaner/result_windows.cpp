/*
 * Builds the search result windows from constant layout tables. Each concrete form passes its
 * table to ResultWindow, whose constructor sets the window style, builds every control with
 * tk::BuildLayout and then looks the shared controls up by name. DllResultWindow and
 * CategoryResultWindow then look up their own controls, and the concrete forms look up their views
 * last before binding events, so every member pointer is set before any handler is attached. The
 * tables are assembled from macros so that shared groups (counters, buttons, report views) keep
 * the same control names and positions in every window, and those names must match the tk::Find
 * calls below.
 */
#include "cleaner/result_windows.h"

#include <stdexcept>

#include "controls/layout_kinds.h"
#include "controls/pictures.h"
#include "controls/zelmar_button.h"
#include "toolkit/image.h"
#include "toolkit/image_list.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/list_view.h"

// The window pointers declared extern in the header; each form's _instance member is constructed
// with its own pointer and this.
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm6* Form6 = nullptr;
TForm7* Form7 = nullptr;
TForm8* Form8 = nullptr;

namespace
{

// Layout entries store the address of these fonts, so they stay at namespace scope for the whole
// program.
const tk::Font kText = {"Arial", 8, false, RGB(34, 48, 72)};
const tk::Font kBold = {"Arial", 8, true, RGB(34, 48, 72)};

// The DLL and duplicate windows: client area 620 x 450 in the layout.
const tk::ListColumn kDllColumns[] = {
    {"Dateiname", 120}, {"Verzeichnis", 220}, {"Version", 90}, {"Dateigr\xF6\xDF" "e", 80, tk::Alignment::Right},
    {"Letzte \xC4nderung", 90}};
// ownerData makes the view virtual: rows come from the Data callbacks bound by the window, not
// from stored items.
const tk::ListViewSetup kDllView = {.style = tk::ViewStyle::Report, .columns = kDllColumns, .ownerData = true,
                                    .hideSelection = false};
// The same columns as the DLL view except for the version column, with the name and folder columns
// wider.
const tk::ListColumn kDuplicateColumns[] = {
    {"Dateiname", 140}, {"Verzeichnis", 260}, {"Dateigr\xF6\xDF" "e", 80, tk::Alignment::Right},
    {"Letzte \xC4nderung", 100}};
const tk::ListViewSetup kDuplicateView = {.style = tk::ViewStyle::Report, .columns = kDuplicateColumns,
                                          .ownerData = true, .hideSelection = false};

// The counters: a figure right-aligned in a column wide enough for seven digits or the widest megabyte
// text (8.796E12), growing leftwards within it, and its text beside it.
constexpr int kFigureLeft = 8;
// With kFigureLeft 8, every text label starts at 8 + 56 + 6 = 70.
constexpr int kFigureWidth = 56;
constexpr int kFigureTextLeft = kFigureLeft + kFigureWidth + 6;

// A right-aligned auto-sized bold label. Callers give it the caption "0" or "0.00", and the name
// they pass is the name the constructors later find.
#define KLARBO_FIGURE(pName, pTop, pCaption)                                                                      \
    {.kind = "TLabel", .name = (pName), .left = kFigureLeft, .top = (pTop), .width = kFigureWidth, .height = 14, \
     .caption = (pCaption), .font = &kBold, .transparent = true, .alignment = tk::Alignment::Right,             \
     .autoSize = true}

// The plain text beside a figure, 300 wide from x 70, so it ends at 370. The tag is passed through
// unchanged.
#define KLARBO_FIGURE_TEXT(pName, pTop, pCaption, pTag)                                                           \
    {.kind = "TLabel", .name = (pName), .left = kFigureTextLeft, .top = (pTop), .width = 300, .height = 14,      \
     .caption = (pCaption), .tag = (pTag), .font = &kText, .transparent = true}

// Three figure and text rows 16 apart. A top of 386 gives rows at 386, 402 and 418. The figure
// names are fixed here: ResultWindow finds Label_DLLs and Label_DLLs2, and the DLL and duplicate
// windows find Label5.
#define KLARBO_COUNTERS(pTop, pListText, pListTag)                                                                  \
    KLARBO_FIGURE("Label_DLLs", (pTop), "0"), KLARBO_FIGURE_TEXT("Label37", (pTop), (pListText), (pListTag)),       \
    KLARBO_FIGURE("Label_DLLs2", (pTop) + 16, "0"),                                                                \
    KLARBO_FIGURE_TEXT("Label46", (pTop) + 16, "davon sind jetzt markiert", 3005),                                 \
    KLARBO_FIGURE("Label5", (pTop) + 32, "0.00"), KLARBO_FIGURE_TEXT("Label6", (pTop) + 32, "MB sind markiert", 3006)

// Three 43-wide buttons 51 apart at x 467, 518 and 569. The last one ends at 612, which leaves the
// same 8-pixel margin as the left side of the 620-wide client area. ZelmarButton3 is absent here;
// only the category buttons include it.
#define KLARBO_BUTTONS(pTop)                                                                                      \
    {.kind = "TZelmarButton", .name = "ZelmarButton4", .left = 467, .top = (pTop), .width = 43, .height = 41,     \
     .caption = "Keine", .tag = 19},                                                                              \
    {.kind = "TZelmarButton", .name = "ZelmarButton2", .left = 518, .top = (pTop), .width = 43, .height = 41,     \
     .caption = "Hilfe", .tag = 2},                                                                               \
    {.kind = "TZelmarButton", .name = "ZelmarButton1", .left = 569, .top = (pTop), .width = 43, .height = 41,     \
     .caption = "OK"}

// The image fills the whole 620 x 450 client area. The list view covers y 8 to 282, the detail
// labels run from y 290 to 372, and the counters start at 386. The counter text ends at x 370, so
// the counters sit beside the buttons, which start at x 467, without overlapping them. The
// uncaptioned labels are left for the window's code to fill.
#define KLARBO_DLL_WINDOW(pViewName)                                                                              \
    {.kind = "TImage", .name = "Image1", .width = 620, .height = 450, .stretch = true},                          \
    {.kind = "TListView", .name = (pViewName), .left = 8, .top = 8, .width = 604, .height = 274, .font = &kText,  \
     .listView = &kDllView},                                                                                     \
    {.kind = "TLabel", .name = "Label1", .left = 8, .top = 290, .width = 604, .height = 14,                      \
     .caption = "INFORMATIONEN ZUR GEW\xC4HLTEN DLL-DATEI:", .tag = 3001, .font = &kBold, .transparent = true},   \
    {.kind = "TLabel", .name = "Label2", .left = 8, .top = 306, .width = 604, .height = 14, .font = &kText,      \
     .transparent = true},                                                                                       \
    {.kind = "TLabel", .name = "Label9", .left = 8, .top = 322, .width = 604, .height = 14, .font = &kText,      \
     .transparent = true},                                                                                       \
    {.kind = "TLabel", .name = "Label3", .left = 8, .top = 342, .width = 70, .height = 14,                       \
     .caption = "Beschreibung:", .tag = 3002, .font = &kText, .transparent = true},                              \
    {.kind = "TLabel", .name = "Label4", .left = 80, .top = 342, .width = 532, .height = 14, .font = &kText,     \
     .transparent = true},                                                                                       \
    {.kind = "TLabel", .name = "Label7", .left = 8, .top = 358, .width = 70, .height = 14,                       \
     .caption = "Hersteller:", .tag = 3003, .font = &kText, .transparent = true},                               \
    {.kind = "TLabel", .name = "Label8", .left = 80, .top = 358, .width = 532, .height = 14, .font = &kText,     \
     .transparent = true},                                                                                       \
    KLARBO_COUNTERS(386, "DLL-Dateien in der aktuellen Liste", 3004), KLARBO_BUTTONS(400)

// The two DLL windows differ only in the view name, and the TForm3 and TForm4 constructors each
// look up their own name.
const tk::LayoutEntry kForm3Layout[] = {KLARBO_DLL_WINDOW("ListView_DLLs")};
const tk::LayoutEntry kForm4Layout[] = {KLARBO_DLL_WINDOW("ListView_DLLs_newer")};

// The DLL window's detail labels are absent here, so the view grows to 370 and ends at 378, just
// above the counters at 386.
const tk::LayoutEntry kForm6Layout[] = {
    {.kind = "TImage", .name = "Image1", .width = 620, .height = 450, .stretch = true},
    {.kind = "TListView", .name = "ListView_Doppel", .left = 8, .top = 8, .width = 604, .height = 370,
     .font = &kText, .listView = &kDuplicateView},
    KLARBO_COUNTERS(386, "Dateien in der Liste der doppelten Dateien", 6001),
    KLARBO_BUTTONS(400),
};

// The registry and file windows: the category icons on the left, the report views on the right.
const tk::ListViewSetup kCategoryView = {.style = tk::ViewStyle::Icon, .hideSelection = false};
// Each registry category has its own report view with its own columns. KLARBO_REPORT places all of
// them in the same rectangle.
const tk::ListColumn kRegisterEntryColumns[] = {{"Eintrag", 160}, {"Verweist auf nicht vorhandene Datei / Ordner", 260}};
const tk::ListColumn kFileTypeColumns[] = {
    {"Endung", 72}, {"Name des Dateityps", 120}, {"Verweist auf nicht vorhandene Datei / Ordner", 230}};
const tk::ListColumn kComColumns[] = {
    {"Eintrag", 120}, {"Verweist auf nicht vorhandene Datei / Ordner", 200}, {"Registriert unter", 120}};
const tk::ListColumn kActiveXColumns[] = {{"Eintrag", 110},
                                          {"Version", 50},
                                          {"Verweist auf nicht vorhandene Datei / Ordner", 170},
                                          {"Registriert unter", 110}};
const tk::ListColumn kOtherColumns[] = {
    {"Eintrag", 120}, {"Verweist auf nicht vorhandene Datei / Ordner", 200}, {"Schl\xFC" "ssel", 120}};
// The registry views set ownerData but leave hideSelection at its default.
const tk::ListViewSetup kRegisterEntryView = {.style = tk::ViewStyle::Report, .columns = kRegisterEntryColumns,
                                              .ownerData = true};
const tk::ListViewSetup kFileTypeView = {.style = tk::ViewStyle::Report, .columns = kFileTypeColumns,
                                         .ownerData = true};
const tk::ListViewSetup kComView = {.style = tk::ViewStyle::Report, .columns = kComColumns, .ownerData = true};
const tk::ListViewSetup kActiveXView = {.style = tk::ViewStyle::Report, .columns = kActiveXColumns,
                                        .ownerData = true};
const tk::ListViewSetup kOtherView = {.style = tk::ViewStyle::Report, .columns = kOtherColumns, .ownerData = true};

// The file window's two categories: one view has a column for the missing target, and the other
// has only a name and a size.
const tk::ListColumn kShortcutColumns[] = {
    {"Dateiname", 200}, {"Verweist auf nicht vorhandene Datei / Ordner", 200}, {"Dateigr\xF6\xDF" "e", 80, tk::Alignment::Right}};
const tk::ListColumn kFileColumns[] = {{"Dateiname", 340}, {"Dateigr\xF6\xDF" "e", 80, tk::Alignment::Right}};
const tk::ListViewSetup kShortcutView = {.style = tk::ViewStyle::Report, .columns = kShortcutColumns,
                                         .ownerData = true};
const tk::ListViewSetup kFileView = {.style = tk::ViewStyle::Report, .columns = kFileColumns, .ownerData = true};

// Every report view gets the rectangle from x 166 to 612 and y 8 to 338, right of the category
// icon view, which ends at x 158. pShown lets exactly one view per table start visible; all report
// views share one rectangle.
#define KLARBO_REPORT(pName, pSetup, pShown)                                                                        \
    {.kind = "TListView", .name = (pName), .left = 166, .top = 8, .width = 446, .height = 330,                    \
     .visible = (pShown), .font = &kText, .listView = &(pSetup)}

// A figure and its text on one row. Here the name Label1 is a figure, whereas in the DLL windows
// Label1 is the heading label.
#define KLARBO_CATEGORY_COUNTER(pNumber, pText, pTop, pCaption, pTag)                                                 \
    KLARBO_FIGURE((pNumber), (pTop), "0"), KLARBO_FIGURE_TEXT((pText), (pTop), (pCaption), (pTag))

// None, All, Help and OK of the registry and file windows.
#define KLARBO_CATEGORY_BUTTONS                                                                                  \
    {.kind = "TZelmarButton", .name = "ZelmarButton4", .left = 416, .top = 400, .width = 43, .height = 41,     \
     .caption = "Keine", .tag = 19},                                                                              \
    {.kind = "TZelmarButton", .name = "ZelmarButton3", .left = 467, .top = 400, .width = 43, .height = 41,     \
     .caption = "Alle", .tag = 20},                                                                               \
    {.kind = "TZelmarButton", .name = "ZelmarButton2", .left = 518, .top = 400, .width = 43, .height = 41,     \
     .caption = "Hilfe", .tag = 2},                                                                               \
    {.kind = "TZelmarButton", .name = "ZelmarButton1", .left = 569, .top = 400, .width = 43, .height = 41,     \
     .caption = "OK"}

// Four counter rows at 352, 368, 384 and 400. The two "marked" rows share the same caption and
// tag. The row at 400 ends at x 370, left of the first button at 416.
const tk::LayoutEntry kForm7Layout[] = {
    {.kind = "TImage", .name = "Image1", .width = 620, .height = 450, .stretch = true},
    {.kind = "TListView", .name = "ListView2", .left = 8, .top = 8, .width = 150, .height = 330, .font = &kText,
     .listView = &kCategoryView},
    KLARBO_REPORT("ListView1", kRegisterEntryView, true),
    KLARBO_REPORT("ListView_FileFormate", kFileTypeView, false),
    KLARBO_REPORT("ListView_COM", kComView, false),
    KLARBO_REPORT("ListView_ActiveX", kActiveXView, false),
    KLARBO_REPORT("ListView_Sonstige", kOtherView, false),
    {.kind = "TListBox", .name = "ListBox1", .width = 10, .height = 10, .visible = false},
    KLARBO_CATEGORY_COUNTER("Label_DLLs", "Label2", 352, "Eintr\xE4ge stehen in diesem Registrierungsbereich", 7001),
    KLARBO_CATEGORY_COUNTER("Label_DLLs2", "Label3", 368, "davon sind jetzt markiert", 7002),
    KLARBO_CATEGORY_COUNTER("Label1", "Label4", 384, "Eintr\xE4ge stehen in der gesamten Registrierung", 7003),
    KLARBO_CATEGORY_COUNTER("Label6", "Label5", 400, "davon sind jetzt markiert", 7002),
    KLARBO_CATEGORY_BUTTONS,
};

// Five counter rows from 338 to 402. The file window adds the megabyte pair Label8/Label7, and
// TForm8 finds Label8.
const tk::LayoutEntry kForm8Layout[] = {
    {.kind = "TImage", .name = "Image1", .width = 620, .height = 450, .stretch = true},
    {.kind = "TListView", .name = "ListView2", .left = 8, .top = 8, .width = 150, .height = 322, .font = &kText,
     .listView = &kCategoryView},
    KLARBO_REPORT("ListView1", kShortcutView, true),
    KLARBO_REPORT("ListView_Files", kFileView, false),
    {.kind = "TListBox", .name = "ListBox1", .width = 10, .height = 10, .visible = false},
    KLARBO_CATEGORY_COUNTER("Label_DLLs", "Label2", 338, "Dateien / Ordner stehen in dieser Kategorie", 8001),
    KLARBO_CATEGORY_COUNTER("Label_DLLs2", "Label3", 354, "davon sind jetzt markiert", 3005),
    KLARBO_CATEGORY_COUNTER("Label1", "Label4", 370, "Dateien / Ordner insgesamt", 8002),
    KLARBO_CATEGORY_COUNTER("Label6", "Label5", 386, "davon sind jetzt markiert", 3005),
    KLARBO_CATEGORY_COUNTER("Label8", "Label7", 402, "MB sind markiert", 3006),
    KLARBO_CATEGORY_BUTTONS,
};

#undef KLARBO_FIGURE
#undef KLARBO_FIGURE_TEXT
#undef KLARBO_COUNTERS
#undef KLARBO_BUTTONS
#undef KLARBO_DLL_WINDOW
#undef KLARBO_REPORT
#undef KLARBO_CATEGORY_COUNTER
#undef KLARBO_CATEGORY_BUTTONS

// The marks of the result lists, by image index.
void LoadMarks(tk::ImageList& images)
{
    // Each picture is added in the order of pictures::kMarks, so a mark's image index is its
    // position in that array.
    for (const char* name : pictures::kMarks)
    {
        // A new bitmap on each pass, so each picture is loaded into an empty bitmap.
        tk::Bitmap mark;
        LoadPicture(mark, name);
        images.Add(mark);
    }
}

} // namespace

// Every window gets the same dialog border, stay-on-top and maximized state, and a 620 x 450
// client area that matches the coordinates in the tables.
ResultWindow::ResultWindow(tk::Component* owner, const char* name, std::span<const tk::LayoutEntry> layout)
    : tk::Form(owner)
{
    Name = name;
    SetBorderStyle(tk::BorderStyle::Dialog);
    SetStayOnTop(true);
    SetWindowState(tk::WindowState::Maximized);
    SetFont(tk::Font{"Arial", 8, false, RGB(0, 0, 0)});
    SetClientSize(620, 450);
    // Called on each construction, before the table is built.
    RegisterControlLayoutKinds();
    // A table that fails to build throws, for example "TForm3 layout", so the constructor never
    // finishes with controls missing.
    if (!tk::BuildLayout(*this, layout))
        throw std::logic_error(std::string(name) + " layout");
    // Created after the layout, with the form as owner. DllResultWindow and TForm6 fill it with
    // the mark pictures; CategoryResultWindow adds none in this file.
    ImageList1 = new tk::ImageList(this, 16, 16);
    ImageList1->Name = "ImageList1";
    // Looks up controls by the names written in the tables. These are the controls that every
    // layout above contains.
    Image1 = &tk::Find<tk::Image>(*this, "Image1");
    Label_DLLs = &tk::Find<tk::Label>(*this, "Label_DLLs");
    Label_DLLs2 = &tk::Find<tk::Label>(*this, "Label_DLLs2");
    ZelmarButton1 = &tk::Find<TZelmarButton>(*this, "ZelmarButton1");
    ZelmarButton2 = &tk::Find<TZelmarButton>(*this, "ZelmarButton2");
    ZelmarButton4 = &tk::Find<TZelmarButton>(*this, "ZelmarButton4");
}

// Label5 is a figure in the DLL and duplicate layouts but a text label in the category layouts, so
// it is found here and in TForm6 rather than in ResultWindow.
DllResultWindow::DllResultWindow(tk::Component* owner, const char* name, std::span<const tk::LayoutEntry> layout)
    : ResultWindow(owner, name, layout)
{
    LoadMarks(*ImageList1);
    Label1 = &tk::Find<tk::Label>(*this, "Label1");
    Label2 = &tk::Find<tk::Label>(*this, "Label2");
    Label9 = &tk::Find<tk::Label>(*this, "Label9");
    Label4 = &tk::Find<tk::Label>(*this, "Label4");
    Label8 = &tk::Find<tk::Label>(*this, "Label8");
    Label5 = &tk::Find<tk::Label>(*this, "Label5");
}

// Layout() is static, so it can supply the table before any base is constructed. Events are bound
// only after the view pointer is set.
TForm3::TForm3(tk::Component* owner) : DllResultWindow(owner, "TForm3", Layout())
{
    ListView_DLLs = &tk::Find<tk::ListView>(*this, "ListView_DLLs");
    BindDllEvents(*ListView_DLLs, DllList::Useless);
}

// The span covers the whole table, with its size taken from the array.
std::span<const tk::LayoutEntry> TForm3::Layout()
{
    return kForm3Layout;
}

// The same steps as TForm3, but bound to the obsolete list.
TForm4::TForm4(tk::Component* owner) : DllResultWindow(owner, "TForm4", Layout())
{
    ListView_DLLs_newer = &tk::Find<tk::ListView>(*this, "ListView_DLLs_newer");
    BindDllEvents(*ListView_DLLs_newer, DllList::Obsolete);
}

std::span<const tk::LayoutEntry> TForm4::Layout()
{
    return kForm4Layout;
}

// TForm6 derives directly from ResultWindow, so it loads the marks and finds Label5 itself.
TForm6::TForm6(tk::Component* owner) : ResultWindow(owner, "TForm6", Layout())
{
    LoadMarks(*ImageList1);
    ListView_Doppel = &tk::Find<tk::ListView>(*this, "ListView_Doppel");
    Label5 = &tk::Find<tk::Label>(*this, "Label5");
    BindDuplicateEvents();
}

std::span<const tk::LayoutEntry> TForm6::Layout()
{
    return kForm6Layout;
}

// The category icons go into a separate 32 x 32 list. ListView1 is the report view that starts
// visible in both category tables.
CategoryResultWindow::CategoryResultWindow(tk::Component* owner, const char* name,
                                           std::span<const tk::LayoutEntry> layout)
    : ResultWindow(owner, name, layout)
{
    ImageList2 = new tk::ImageList(this, 32, 32);
    ImageList2->Name = "ImageList2";
    ListView1 = &tk::Find<tk::ListView>(*this, "ListView1");
    ListView2 = &tk::Find<tk::ListView>(*this, "ListView2");
    ListBox1 = &tk::Find<tk::ListBox>(*this, "ListBox1");
    Label1 = &tk::Find<tk::Label>(*this, "Label1");
    Label6 = &tk::Find<tk::Label>(*this, "Label6");
    ZelmarButton3 = &tk::Find<TZelmarButton>(*this, "ZelmarButton3");
    // Bound last, after every shared pointer of the category windows is set.
    BindCategoryCommands();
}

// Finds the four report views that start hidden. These names appear only in the TForm7 table.
TForm7::TForm7(tk::Component* owner) : CategoryResultWindow(owner, "TForm7", Layout())
{
    ListView_FileFormate = &tk::Find<tk::ListView>(*this, "ListView_FileFormate");
    ListView_COM = &tk::Find<tk::ListView>(*this, "ListView_COM");
    ListView_ActiveX = &tk::Find<tk::ListView>(*this, "ListView_ActiveX");
    ListView_Sonstige = &tk::Find<tk::ListView>(*this, "ListView_Sonstige");
}

std::span<const tk::LayoutEntry> TForm7::Layout()
{
    return kForm7Layout;
}

// Finds the second file view and the megabyte figure, which appear only in the TForm8 table.
TForm8::TForm8(tk::Component* owner) : CategoryResultWindow(owner, "TForm8", Layout())
{
    ListView_Files = &tk::Find<tk::ListView>(*this, "ListView_Files");
    Label8 = &tk::Find<tk::Label>(*this, "Label8");
}

std::span<const tk::LayoutEntry> TForm8::Layout()
{
    return kForm8Layout;
}
