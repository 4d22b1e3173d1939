// The registry and file result windows: categories, their rows read straight from the result sets,
// the marks, the counters, and the View buttons of the summary page that open them.
#include "cleaner/result_windows.h"

#include <string>

#include "cleaner/main_window.h"
#include "controls/pictures.h"
#include "controls/zelmar_button.h"
#include "engines/file_scanners.h"
#include "engines/registry_scan_frame.h"
#include "foundation/size_text.h"
#include "foundation/strings.h"
#include "toolkit/application.h"
#include "toolkit/image.h"
#include "toolkit/image_list.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

namespace
{

// Indices into ImageList1, which BindCategoryCommands fills in the order of kMarkPictures:
// ordinary rows draw 4 and 5, and rows of the "others" registry category draw 0 and 1.
constexpr int kUnmarkedImage = 4;
constexpr int kMarkedImage = 5;
constexpr int kOtherUnmarkedImage = 0;
constexpr int kOtherMarkedImage = 1;
// The help context that the help button hands to the application.
constexpr int kResultHelpContext = 17;

// Mark pictures by image index; 2 and 3 stay unused.
const char* const kMarkPictures[] = {"MARK_YELLOW", "MARK_YELLOW_CHECKED", "MARK_RED", "MARK_RED_CHECKED",
                                     pictures::kCategoryMarks[0], pictures::kCategoryMarks[1]};

// Fills a row from the lists of a set: the first list number is the caption, the others the columns.
void FillFromLists(const ScanResultSet& set, int row, std::initializer_list<int> lists, tk::ListRow& out)
{
    // The first list number given fills the caption. For example, {1, 0, 2} puts list 1 in the
    // caption and lists 0 and 2 in the first and second columns.
    bool first = true;
    for (int list : lists)
    {
        if (first)
            out.caption = set.Cell(list, row);
        else
            out.subItems.push_back(set.Cell(list, row));
        first = false;
    }
}

// Only marks 0 and 1 have a picture; any other value gives -1, and the row draws none.
int MarkImage(bool otherEntries, uint8_t mark)
{
    if (mark == 1)
        return otherEntries ? kOtherMarkedImage : kMarkedImage;
    if (mark == 0)
        return otherEntries ? kOtherUnmarkedImage : kUnmarkedImage;
    return -1;
}

// Each name is appended, so a picture's index is its position across all calls made on the same
// list.
void LoadPictures(tk::ImageList& images, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        tk::Bitmap picture;
        LoadPicture(picture, name);
        images.Add(picture);
    }
}

} // namespace

// Which window this is comes from its Name, with "TForm8" as the file window. Category pictures go
// into ImageList2 in order, so a category icon's ImageIndex plus one is the category number that
// ShowCategory expects. Every list view except the category view ListView2 shares the mark
// pictures, the empty text and the data and mouse handlers. ShownView must be set here because
// ShowCategory reads it before anything else.
void CategoryResultWindow::BindCategoryCommands()
{
    const bool files = Name == "TForm8";
    for (const char* name : kMarkPictures)
        LoadPictures(*ImageList1, {name});
    if (files)
    {
        for (const char* name : pictures::kFileCategories)
            LoadPictures(*ImageList2, {name});
    }
    else
    {
        for (const char* name : pictures::kRegistryCategories)
            LoadPictures(*ImageList2, {name});
    }
    ListView2->SetLargeImages(ImageList2);
    // The empty text depends on the window kind and is shared by all entry views.
    const std::string emptyText = LoadLangString(files ? 20215 : 20214);
    ListView2->OnChange = [this](tk::ListView&, int index) { ListView2Change(index); };
    for (tk::Component* component : Components())
    {
        auto* view = dynamic_cast<tk::ListView*>(component);
        if (!view || view == ListView2)
            continue;
        view->SetSmallImages(ImageList1);
        view->SetEmptyText(emptyText);
        view->OnData = [this](const tk::ListView&, tk::ListRow& row) { ListView1Data(row); };
        view->OnMouseDown = [this](tk::ListView&, tk::MouseButton, int x, int y) { ListView1MouseDown(x, y); };
    }
    ShownView = ListView1;
    ZelmarButton1->OnClick = [this](tk::Component&) { ZelmarButton1Click(); };
    ZelmarButton2->OnClick = [this](tk::Component&) { ZelmarButton2Click(); };
    ZelmarButton3->OnClick = [this](tk::Component&) { ZelmarButton3Click(); };
    ZelmarButton4->OnClick = [this](tk::Component&) { ZelmarButton4Click(); };
}

// k is the 1-based category number. While a scan runs nothing changes, because the result sets are
// still being filled. The old view's row count drops to 0 before the switch so it asks for no rows
// of the new set.
void CategoryResultWindow::ShowCategory(int k)
{
    if (ScanRunning())
        return;
    ShownCategory = k;
    EmptyCategory = false;
    ShownView->SetOwnerDataCount(0);
    tk::ListView* view = ViewOf(k);
    if (view)
    {
        // Every entry view is placed where ListView1 lies, so switching categories swaps views in
        // place.
        if (view != ListView1)
            view->SetBounds(ListView1->Left(), ListView1->Top(), ListView1->Width(), ListView1->Height());
        SetShownView(view);
        for (tk::Component* component : Components())
        {
            auto* other = dynamic_cast<tk::ListView*>(component);
            if (other && other != ListView2 && other != view)
                other->SetVisible(false);
        }
        view->SetVisible(true);
        ShownView = view;
    }
    // Without a result set, the count is whatever the now-shown view already holds.
    int count = ShownView->OwnerDataCount();
    if (ScanResultSet* set = ResultOf(k))
    {
        count = set->RowCount();
        ShownView->SetOwnerDataCount(count);
        ShownMarks = &set->Marks();
        ShownCategoryChanged(*set);
    }
    EmptyCategory = count < 1;
    Label_DLLs->SetCaption(std::to_string(count));
    // Only marks equal to 1 count; marks {1, 0, 1} give 2.
    CategoryMarked = 0;
    if (count > 0 && ShownMarks)
    {
        for (uint8_t mark : *ShownMarks)
            CategoryMarked += mark == 1 ? 1 : 0;
    }
    Label_DLLs2->SetCaption(std::to_string(CategoryMarked));
    ShownView->Repaint();
}

// Shows each listed category in turn, so the last one stays shown. The totals are summed from the
// count labels that ShowCategory just set. TotalsReset comes first so the byte total the hooks
// keep restarts from zero before BytesChanged adds each marked row.
void CategoryResultWindow::ComputeTotals()
{
    TotalMarked = 0;
    TotalListed = 0;
    TotalsReset();
    for (int item = 0; item < ListView2->ItemCount(); ++item)
    {
        ShowCategory(ListView2->Item(item).ImageIndex() + 1);
        TotalMarked += ParseSizeText(Label_DLLs2->Caption());
        TotalListed += ParseSizeText(Label_DLLs->Caption());
        if (ShownMarks)
        {
            for (size_t row = 0; row < ShownMarks->size(); ++row)
            {
                if ((*ShownMarks)[row] == 1)
                    BytesChanged(RowSize(static_cast<int>(row)));
            }
        }
    }
    Label1->SetCaption(std::to_string(TotalListed));
    Label6->SetCaption(std::to_string(TotalMarked));
    TotalsDone();
}

// Takes the whole screen width and the screen height less 32. Image1 covers the client area before
// the controls are arranged. ShowModal blocks until a button sets the modal result.
void CategoryResultWindow::ShowResults()
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN) - 32;
    SetBounds(Left(), Top(), width, height);
    Image1->SetBounds(0, 0, ClientWidth(), ClientHeight());
    ArrangeForScreen(width, height);
    Invalidate();
    // The window opens on its first category, also when that icon was selected already.
    if (ListView2->ItemCount() > 0)
    {
        ListView2->SetSelected(0);
        ShowCategory(ListView2->Item(0).ImageIndex() + 1);
    }
    ShowModal();
}

// Buttons are laid right to left, 51 pixels apart, bottoms aligned. A width of 1024 puts them at
// 964, 913, 862 and 811.
void CategoryResultWindow::PlaceButtons(int width, int bottom)
{
    int left = width - 60;
    for (TZelmarButton* button : {ZelmarButton1, ZelmarButton2, ZelmarButton3, ZelmarButton4})
    {
        button->SetBounds(left, bottom - button->Height(), button->Width(), button->Height());
        left -= 51;
    }
}

// An index outside the icons, such as -1 when the selection clears, is ignored.
void CategoryResultWindow::ListView2Change(int index)
{
    if (index < 0 || index >= ListView2->ItemCount())
        return;
    ShowCategory(ListView2->Item(index).ImageIndex() + 1);
}

// The owner-data callback of every entry view. It draws nothing during a scan and nothing for a
// row beyond the set.
void CategoryResultWindow::ListView1Data(tk::ListRow& row) const
{
    if (ScanRunning())
        return;
    const ScanResultSet* set = ResultOf(ShownCategory);
    if (!set || row.index < 0 || row.index >= set->RowCount())
        return;
    FillRow(ShownCategory, *set, row);
    if (ShownMarks && static_cast<size_t>(row.index) < ShownMarks->size())
        row.imageIndex = MarkImage(ShownCategory == kRegOthers + 1, (*ShownMarks)[static_cast<size_t>(row.index)]);
}

// Only a press within the width of the mark picture toggles a mark.
void CategoryResultWindow::ListView1MouseDown(int x, int y)
{
    if (x > ImageList1->Width() || ScanRunning() || !ShownMarks)
        return;
    // The row under the press, wherever across the row it is.
    int row = -1;
    // The search runs from the top visible row to one row past the visible count, so a partly
    // shown last row is found as well.
    const int first = ShownView->TopIndex();
    const int last = first + ShownView->VisibleRowCount() + 1;
    for (int i = first; i <= last && i < ShownView->RowCount(); ++i)
    {
        const RECT bounds = ShownView->ItemRect(i);
        if (y >= bounds.top && y < bounds.bottom)
            row = i;
    }
    if (row < 0 || static_cast<size_t>(row) >= ShownMarks->size())
        return;
    uint8_t& mark = (*ShownMarks)[static_cast<size_t>(row)];
    // A mark of 1 becomes 0 and takes one away; any other value becomes 1 and adds one. The
    // category count, the overall total and the marked bytes all move by the same step.
    const int delta = mark == 1 ? -1 : 1;
    mark = mark == 1 ? 0 : 1;
    ShownView->RedrawRow(row);
    CategoryMarked += delta;
    TotalMarked += delta;
    BytesChanged(delta * RowSize(row));
    Label_DLLs2->SetCaption(std::to_string(CategoryMarked));
    Label6->SetCaption(std::to_string(TotalMarked));
    TotalsDone();
}

void CategoryResultWindow::ZelmarButton1Click()
{
    // Ends the modal loop started in ShowResults.
    SetModalResult(tk::mrOk);
}

void CategoryResultWindow::ZelmarButton2Click()
{
    tk::Application& app = tk::Application::Instance();
    app.HelpContext(kResultHelpContext);
    app.PumpPending();
}

// Takes the category's current marked count, read back from its label, out of the total. The rows'
// bytes are then moved and the category's new count added. Example: 3 rows, 1 marked, total 10
// gives 9, then 12 when marking all or 9 when clearing.
void CategoryResultWindow::MarkRange(uint8_t mark)
{
    TotalMarked -= ParseSizeText(Label_DLLs2->Caption());
    if (ShownMarks)
    {
        for (size_t row = 0; row < ShownMarks->size(); ++row)
        {
            if ((*ShownMarks)[row] == 1)
                BytesChanged(-RowSize(static_cast<int>(row)));
            if (mark == 1)
                BytesChanged(RowSize(static_cast<int>(row)));
            (*ShownMarks)[row] = mark;
        }
    }
    CategoryMarked = mark == 1 && ShownMarks ? static_cast<int64_t>(ShownMarks->size()) : 0;
    Label_DLLs2->SetCaption(std::to_string(CategoryMarked));
    TotalMarked += CategoryMarked;
    Label6->SetCaption(std::to_string(TotalMarked));
    TotalsDone();
    ShownView->Repaint();
}

void CategoryResultWindow::ZelmarButton3Click()
{
    MarkRange(1);
}

void CategoryResultWindow::ZelmarButton4Click()
{
    MarkRange(0);
}

// ---- The registry window ------------------------------------------------------------------------------

bool TForm7::ScanRunning() const
{
    // Registry results are only shown while the registry scan flag is not 1.
    return RegScanRunning == 1;
}

// Categories 4 to 10 share ListView1, and 11 and 12 share ListView_Sonstige. Any other number
// gives nullptr, so ShowCategory keeps the current view.
tk::ListView* TForm7::ViewOf(int k) const
{
    if (k == 1)
        return ListView_FileFormate;
    if (k == 2)
        return ListView_COM;
    if (k == 3)
        return ListView_ActiveX;
    if (k >= 4 && k <= 10)
        return ListView1;
    if (k == 11 || k == 12)
        return ListView_Sonstige;
    return nullptr;
}

// Category numbers are 1-based; the info table is 0-based.
ScanResultSet* TForm7::ResultOf(int k) const
{
    if (k < 1 || k > kRegCategoryCount)
        return nullptr;
    return RegCategoryInfoOf(k - 1).result;
}

void TForm7::FillRow(int k, const ScanResultSet& set, tk::ListRow& row) const
{
    // Switches on the 0-based category. For file types the caption is list 1 and the columns are
    // lists 0 and 2.
    switch (k - 1)
    {
    case kRegFileTypes:
        FillFromLists(set, row.index, {1, 0, 2}, row);
        break;
    case kRegCom:
        FillFromLists(set, row.index, {0, 2, 1}, row);
        break;
    case kRegActiveX:
        FillFromLists(set, row.index, {0, 3, 2, 1}, row);
        break;
    case kRegIcons:
    case kRegOthers:
        FillFromLists(set, row.index, {0, 2, 1}, row);
        break;
    default:
        FillFromLists(set, row.index, {0, 1}, row);
        break;
    }
}

void TForm7::SetShownView(tk::ListView* view)
{
    // Records the shown view in RegEntryView, a variable outside this window.
    RegEntryView = view;
}

void TForm7::ArrangeForScreen(int width, int height)
{
    // ListView1 reaches to 8 pixels from the right edge and ends 116 pixels above the given
    // height. The category view takes the same height.
    ListView1->SetBounds(ListView1->Left(), ListView1->Top(), width - ListView1->Left() - 8, height - 116);
    ListView2->SetBounds(ListView2->Left(), ListView2->Top(), ListView2->Width(), ListView1->Height());
    auto* label2 = &tk::Find<tk::Label>(*this, "Label2");
    tk::Label* texts[] = {label2, &tk::Find<tk::Label>(*this, "Label3"), &tk::Find<tk::Label>(*this, "Label4"),
                          &tk::Find<tk::Label>(*this, "Label5")};
    tk::Label* numbers[] = {Label_DLLs, Label_DLLs2, Label1, Label6};
    // Four label rows, 16 pixels apart, from 98 above the bottom. A height of 736 gives rows at
    // 638, 654, 670 and 686.
    int top = height - 98;
    for (size_t i = 0; i < 4; ++i, top += 16)
    {
        texts[i]->SetBounds(texts[i]->Left(), top, texts[i]->Width(), texts[i]->Height());
        numbers[i]->SetBounds(numbers[i]->Left(), top, numbers[i]->Width(), numbers[i]->Height());
    }
    // The buttons' bottoms line up with the last text label.
    PlaceButtons(width, texts[3]->Top() + texts[3]->Height());
    const int l1 = ListView1->Width();
    // Column widths are shares of ListView1's width. At 1000 pixels these are 280 and 660.
    ListView1->SetColumnWidth(0, l1 * 28 / 100);
    ListView1->SetColumnWidth(1, l1 * 66 / 100);
    for (tk::ListView* view : {ListView_Sonstige, ListView_COM})
    {
        view->SetColumnWidth(0, l1 * 28 / 100);
        view->SetColumnWidth(1, l1 * 66 / 100);
        view->SetColumnWidth(2, l1 * 60 / 100);
    }
    // These widths take away one hundredth of the fixed column's width. With l1 1000 and c0 100
    // they are 319 and 699.
    const int c0 = ListView_FileFormate->ColumnWidth(0);
    ListView_FileFormate->SetColumnWidth(1, (32 * l1 - c0) / 100);
    ListView_FileFormate->SetColumnWidth(2, (70 * l1 - c0) / 100);
    const int c1 = ListView_ActiveX->ColumnWidth(1);
    ListView_ActiveX->SetColumnWidth(0, l1 * 28 / 100);
    ListView_ActiveX->SetColumnWidth(2, (66 * l1 - c1) / 100);
    ListView_ActiveX->SetColumnWidth(3, (70 * l1 - c1) / 100);
}

// ---- The file window ----------------------------------------------------------------------------------

bool TForm8::ScanRunning() const
{
    return FileScanRunning == 1;
}

tk::ListView* TForm8::ViewOf(int k) const
{
    // Categories 1 and 2 use ListView1 with three columns, and 3 to 10 use ListView_Files with
    // two.
    if (k == 1 || k == 2)
        return ListView1;
    if (k >= 3 && k <= 10)
        return ListView_Files;
    return nullptr;
}

ScanResultSet* TForm8::ResultOf(int k) const
{
    if (k < 1 || k > kFileCategoryCount)
        return nullptr;
    return FileCategoryInfoOf(k - 1).result;
}

void TForm8::FillRow(int k, const ScanResultSet& set, tk::ListRow& row) const
{
    if (k == 1 || k == 2)
        FillFromLists(set, row.index, {0, 1, 2}, row);
    else
        FillFromLists(set, row.index, {0, 1}, row);
}

void TForm8::SetShownView(tk::ListView* view)
{
    // ZelmarButton21Click reads the marked rows' paths through FileEntryView after each
    // ShowCategory.
    FileEntryView = view;
}

void TForm8::ShownCategoryChanged(const ScanResultSet& set)
{
    // Shortcut rows carry their target between the path and the size.
    ShownSizes = &set.List(set.ListCount() - 1);
}

int64_t TForm8::RowSize(int row) const
{
    // A row with no size, or no shown set, counts as 0 bytes.
    if (!ShownSizes || row < 0 || static_cast<size_t>(row) >= ShownSizes->size())
        return 0;
    return ParseSizeText((*ShownSizes)[static_cast<size_t>(row)]);
}

void TForm8::BytesChanged(int64_t delta)
{
    // A running byte total of the marked rows, shown in megabytes on Label8 by TotalsDone.
    MarkedBytes += delta;
}

void TForm8::TotalsReset()
{
    MarkedBytes = 0;
}

void TForm8::TotalsDone()
{
    Label8->SetCaption(FormatMegabytes(MarkedBytes));
}

void TForm8::ArrangeForScreen(int width, int height)
{
    ListView1->SetBounds(ListView1->Left(), ListView1->Top(), width - ListView1->Left() - 8, height - 128);
    ListView2->SetBounds(ListView2->Left(), ListView2->Top(), ListView2->Width(), ListView1->Height());
    tk::Label* texts[] = {&tk::Find<tk::Label>(*this, "Label2"), &tk::Find<tk::Label>(*this, "Label3"),
                          &tk::Find<tk::Label>(*this, "Label4"), &tk::Find<tk::Label>(*this, "Label5"),
                          &tk::Find<tk::Label>(*this, "Label7")};
    tk::Label* numbers[] = {Label_DLLs, Label_DLLs2, Label1, Label6, Label8};
    // Five label rows from 112 above the bottom, with the buttons aligned on the Label7 row.
    int top = height - 112;
    for (size_t i = 0; i < 5; ++i, top += 16)
    {
        texts[i]->SetBounds(texts[i]->Left(), top, texts[i]->Width(), texts[i]->Height());
        numbers[i]->SetBounds(numbers[i]->Left(), top, numbers[i]->Width(), numbers[i]->Height());
    }
    PlaceButtons(width, texts[4]->Top() + texts[4]->Height());
    const int l1 = ListView1->Width();
    ListView1->SetColumnWidth(0, l1 * 43 / 100);
    ListView1->SetColumnWidth(1, l1 * 43 / 100);
    ListView_Files->SetColumnWidth(0, l1 * 86 / 100);
}

// ---- The View buttons of the summary page --------------------------------------------------------------

void TForm1::ZelmarButton4Click()
{
    // After the modal window closes, the summary is refreshed so it shows the marks changed there.
    Form7->ShowResults();
    ShowSearchSummary();
}

void TForm1::ZelmarButton20Click()
{
    Form8->ShowResults();
    // The same for the file window.
    ShowSearchSummary();
}
