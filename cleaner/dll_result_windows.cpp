// The two result windows of the DLL search: the useless copies (TForm3) and the obsolete system copies
// (TForm4). Both read the search's rows and file tables in place and change its marks there.
#include "cleaner/result_windows.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "cleaner/grouped_report_view.h"
#include "controls/zelmar_button.h"
#include "engines/dll_search.h"
#include "foundation/size_text.h"
#include "foundation/strings.h"
#include "foundation/version_info.h"
#include "toolkit/application.h"
#include "toolkit/image.h"
#include "toolkit/image_list.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

namespace
{

// Help context that ZelmarButton2Click opens for both result windows.
constexpr unsigned long kDllResultHelpContext = 14;
// Text shown in Label4 or Label8 when the version resource gives no description or company.
constexpr int kNotAvailable = 20013;

// Verdict and advice texts of a useless copy, by verdict code.
struct VerdictTexts
{
    // Language string number of the verdict, shown in Label2.
    int verdict;
    // Language string number of the advice, shown in Label9.
    int advice;
};
// Indexed by the numeric value of DllVerdict. For example, code 3 shows strings 20005 and 20006.
// ShowVerdict uses entry 0 for any code past the end.
constexpr VerdictTexts kVerdictTexts[] = {
    {20000, 20000}, {20001, 20002}, {20003, 20004}, {20005, 20006}, {20007, 20008}, {20009, 20010}, {20011, 20012},
};

// Column widths in per cent of the view's width; together wider than the view, which then scrolls.
constexpr int kColumnPercent[] = {24, 48, 14, 14, 14};

// These verdicts get the red pictures (2 or 3) in MarkImage.
bool IsRiskyVerdict(DllVerdict verdict)
{
    return verdict == DllVerdict::UnknownVersion || verdict == DllVerdict::HigherVersion ||
           verdict == DllVerdict::InSystemFolder;
}

// Gives -1 both for a row past the end and for a file number outside DllPaths, so TableText then
// yields an empty text.
int64_t FileNumberOfRow(const std::vector<std::string>& rows, size_t row)
{
    if (row >= rows.size())
        return -1;
    const int64_t number = RowFileNumber(rows[row]);
    return number >= 0 && static_cast<size_t>(number) < DllPaths.size() ? number : -1;
}

const std::string& TableText(const std::vector<std::string>& table, int64_t number)
{
    // A static empty string, so the returned reference stays valid after the call.
    static const std::string kNone;
    return number >= 0 && static_cast<size_t>(number) < table.size() ? table[static_cast<size_t>(number)] : kNone;
}

// Moves the control and keeps its current size.
void Place(tk::Control& control, int left, int top)
{
    control.SetBounds(left, top, control.Width(), control.Height());
}

} // namespace

// ---- Shared by both windows ------------------------------------------------------------------------------

void DllResultWindow::BindDllEvents(tk::ListView& view, DllList list)
{
    // Must run before any other member is used. _view is dereferenced without a check, and _list
    // picks the global tables that Rows and Marks return.
    _view = &view;
    _list = list;
    view.SetSmallImages(ImageList1);
    view.OnData = [this](const tk::ListView&, tk::ListRow& row) { RowData(row); };
    view.OnRowStyle = [this](tk::ListView&, int index, tk::RowStyle& style) { RowDrawStyle(index, style); };
    view.OnMouseDown = [this](tk::ListView&, tk::MouseButton, int x, int y) { RowMouseDown(x, y); };
    view.OnSelectItem = [this](tk::ListView&, int index, bool selected) { RowSelected(index, selected); };
    ZelmarButton1->OnClick = [this](tk::Component&) { ZelmarButton1Click(); };
    ZelmarButton2->OnClick = [this](tk::Component&) { ZelmarButton2Click(); };
    ZelmarButton4->OnClick = [this](tk::Component&) { ZelmarButton4Click(); };
}

std::string DllResultWindow::RowPath(size_t row) const
{
    return TableText(DllPaths, FileNumberOfRow(Rows(), row));
}

void DllResultWindow::RowData(tk::ListRow& row) const
{
    // While the search flag is set, the row is left as the view passed it.
    if (DllSearchRunning == 1)
        return;
    const std::vector<std::string>& rows = Rows();
    if (row.index < 0 || static_cast<size_t>(row.index) >= rows.size())
        return;
    const size_t index = static_cast<size_t>(row.index);
    row.caption = std::string(RowKeyName(rows[index]));
    // Header rows get only their caption: no columns and no picture.
    if (IsHeaderRow(rows[index]))
        return;
    const int64_t number = FileNumberOfRow(rows, index);
    row.subItems = {FolderOfPath(TableText(DllPaths, number)), TableText(DllVersions, number),
                    TableText(DllSizes, number), TableText(DllDates, number)};
    const std::vector<uint8_t>& marks = Marks();
    // A marks vector shorter than the rows counts the missing rows as unmarked.
    row.imageIndex = MarkImage(index, index < marks.size() && marks[index] == 1);
}

void DllResultWindow::RowDrawStyle(int index, tk::RowStyle& style) const
{
    if (DllSearchRunning == 1)
        return;
    const std::vector<std::string>& rows = Rows();
    style.heading = index >= 0 && static_cast<size_t>(index) < rows.size() && IsHeaderRow(rows[static_cast<size_t>(index)]);
}

void DllResultWindow::RowMouseDown(int x, int y)
{
    if (DllSearchRunning == 1)
        return;
    // A negative index means the click hit no row whose mark can change.
    const int index = MarkRowAt(*_view, Rows(), Marks(), x, y, ImageList1->Width());
    if (index < 0)
        return;
    const size_t row = static_cast<size_t>(index);
    // Reference copies of the obsolete list cannot be marked, so the click is ignored.
    if (!Markable(row))
        return;
    const int64_t size = ParseSizeText(TableText(DllSizes, FileNumberOfRow(Rows(), row)));
    // The toggled mark and the file's parsed size go to CountMark, which keeps MarkedCount and
    // MarkedBytes up to date. The two labels below show them.
    CountMark(ToggleMark(Marks()[row]), size, MarkedCount, MarkedBytes);
    Label_DLLs2->SetCaption(std::to_string(MarkedCount));
    Label5->SetCaption(FormatMegabytes(MarkedBytes));
    _view->RedrawRow(index);
}

void DllResultWindow::RowSelected(int index, bool selected)
{
    // Deselect events are ignored; only the newly selected row fills the detail labels.
    if (DllSearchRunning == 1 || !selected)
        return;
    if (!SettleSelection(*_view, Rows(), index, LastSelectedRow))
        return;
    const size_t row = static_cast<size_t>(index);
    ShowVerdict(row);
    std::string description;
    std::string company;
    if (DllVersionReader)
    {
        try
        {
            DllVersionReader->SetFilename(RowPath(row));
            description = DllVersionReader->FileDescription();
            company = DllVersionReader->CompanyName();
        }
        catch (const std::exception&)
        {
            description.clear();
            company.clear();
        }
    }
    Label4->SetCaption(description.empty() ? LoadLangString(kNotAvailable) : description);
    Label8->SetCaption(company.empty() ? LoadLangString(kNotAvailable) : company);
}

void DllResultWindow::UpdateCounters()
{
    // With no rows at all, every counter shows 0 and the marks are not scanned.
    const std::vector<std::string>& rows = Rows();
    if (rows.empty())
    {
        Label_DLLs->SetCaption("0");
        Label_DLLs2->SetCaption("0");
        Label5->SetCaption("0");
        return;
    }
    Label_DLLs->SetCaption(std::to_string(ListedFiles()));
    const std::vector<uint8_t>& marks = Marks();
    // The marks are recounted from scratch, so the labels match the marks even after they were
    // changed outside this window.
    MarkedCount = 0;
    for (uint8_t mark : marks)
        MarkedCount += mark == 1 ? 1 : 0;
    Label_DLLs2->SetCaption(std::to_string(MarkedCount));
    MarkedBytes = MarkedFileBytes(rows, marks, static_cast<size_t>(_view->RowCount()), [&rows](size_t row) {
        return ParseSizeText(TableText(DllSizes, FileNumberOfRow(rows, row)));
    });
    Label5->SetCaption(FormatMegabytes(MarkedBytes));
}

void DllResultWindow::ZelmarButton1Click()
{
    // Ends the modal loop that ShowResults started.
    SetModalResult(tk::mrOk);
}

void DllResultWindow::ZelmarButton2Click()
{
    tk::Application& app = tk::Application::Instance();
    app.HelpContext(kDllResultHelpContext);
    app.PumpPending();
}

void DllResultWindow::ZelmarButton4Click()
{
    // Unmarks every row at once. The running totals are reset to match, and the whole view is
    // repainted because every picture may change.
    std::vector<uint8_t>& marks = Marks();
    std::fill(marks.begin(), marks.end(), 0);
    MarkedCount = 0;
    MarkedBytes = 0;
    Label_DLLs2->SetCaption("0");
    Label5->SetCaption(FormatMegabytes(0));
    _view->Repaint();
}

void DllResultWindow::LayOut(int width, int height)
{
    // The background follows the window, as a client-aligned picture does.
    Image1->SetBounds(0, 0, width, height);
    // Leaves 176 px under the view for the labels. At height 800 the view ends at y 632, Label1
    // sits at 638, and each next label sits 16 px lower.
    _view->SetBounds(8, 8, width - 16, height - 176);
    const auto label = [this](const char* name) -> tk::Label& { return tk::Find<tk::Label>(*this, name); };
    tk::Label& label3 = label("Label3");
    tk::Label& label7 = label("Label7");
    tk::Label& label37 = label("Label37");
    tk::Label& label46 = label("Label46");
    tk::Label& label6 = label("Label6");
    Place(*Label1, 8, height - 162);
    Place(*Label2, 8, Label1->Top() + 16);
    Place(*Label9, 8, Label2->Top() + 16);
    Place(label3, 8, Label9->Top() + 16);
    Place(label7, 8, label3.Top() + 16);
    // The count block starts 24 px below label7, which leaves a gap between the two groups.
    Place(label37, label37.Left(), label7.Top() + 24);
    Place(label46, label46.Left(), label37.Top() + 16);
    Place(label6, label6.Left(), label46.Top() + 16);
    Place(*Label4, 80, label3.Top());
    Place(*Label8, 80, label7.Top());
    // The figures keep their column: they fit their texts, right-aligned to its edge.
    Place(*Label_DLLs, Label_DLLs->Left(), label37.Top());
    Place(*Label_DLLs2, Label_DLLs2->Left(), label46.Top());
    Place(*Label5, Label5->Left(), label6.Top());
    // Bottom-aligns the buttons with label6, stepping 51 px to the left from width minus 60.
    const int buttonTop = label6.Top() + label6.Height() - ZelmarButton1->Height();
    Place(*ZelmarButton1, width - 60, buttonTop);
    Place(*ZelmarButton2, ZelmarButton1->Left() - 51, buttonTop);
    Place(*ZelmarButton4, ZelmarButton2->Left() - 51, buttonTop);
    const int viewWidth = _view->Width();
    for (int column = 0; column < _view->ColumnCount() && column < static_cast<int>(std::size(kColumnPercent)); ++column)
        _view->SetColumnWidth(column, viewWidth * kColumnPercent[column] / 100);
}

void DllResultWindow::ShowResults()
{
    // Fills the screen width and the screen height less 32 px, then lays out the controls for that
    // size before showing.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN) - 32;
    SetBounds(Left(), Top(), width, height);
    LayOut(width, height);
    Invalidate();
    // In the obsolete list, the top visible row gets focus before the window opens.
    if (_list == DllList::Obsolete)
        _view->SetFocused(_view->TopIndex());
    // Returns only when the modal loop ends, for example through ZelmarButton1Click.
    ShowModal();
}

// ---- What tells the two windows apart ------------------------------------------------------------------

const std::vector<std::string>& DllResultWindow::Rows() const
{
    return _list == DllList::Useless ? UselessDllRows : ObsoleteDllRows;
}

std::vector<uint8_t>& DllResultWindow::Marks() const
{
    return _list == DllList::Useless ? UselessDllMarks : ObsoleteDllMarks;
}

// Useless copies: yellow, or red for a risky verdict. Obsolete copies: the reference copies, and a newest
// copy that lies in the Windows folder itself, carry no picture.
int DllResultWindow::MarkImage(size_t row, bool marked) const
{
    // An obsolete row that cannot be marked returns -1, which means no picture.
    if (_list == DllList::Obsolete)
        return Markable(row) ? (marked ? 1 : 0) : -1;
    const bool risky = row < DllVerdicts.size() && IsRiskyVerdict(DllVerdicts[row]);
    // Gives 0 or 1 for yellow and 2 or 3 for red, plus 1 when marked. A risky, marked copy shows
    // picture 3.
    return (risky ? 2 : 0) + (marked ? 1 : 0);
}

// Useless copies in the Windows and system folders can be marked too: their red picture is the warning.
bool DllResultWindow::Markable(size_t row) const
{
    return _list == DllList::Useless || !InWindowsOrSystemFolder(RowPath(row));
}

int64_t DllResultWindow::ListedFiles() const
{
    const int64_t rows = _view->RowCount();
    // The useless list drops one header row per group. The obsolete count is halved: 10 rows with
    // ObsoleteDllCount 2 give 4.
    return _list == DllList::Useless ? rows - UselessDllGroupCount : (rows - ObsoleteDllCount) / 2;
}

void DllResultWindow::ShowVerdict(size_t row)
{
    if (_list == DllList::Obsolete)
    {
        // Rows in the Windows or system folders are reference copies and get their own verdict and
        // advice texts.
        const bool reference = InWindowsOrSystemFolder(RowPath(row));
        Label2->SetCaption(LoadLangString(reference ? 20015 : 20009));
        Label9->SetCaption(LoadLangString(reference ? 20016 : 20014));
        return;
    }
    const size_t code = row < DllVerdicts.size() ? static_cast<size_t>(DllVerdicts[row]) : 0;
    const VerdictTexts& texts = kVerdictTexts[code < std::size(kVerdictTexts) ? code : 0];
    Label2->SetCaption(LoadLangString(texts.verdict));
    Label9->SetCaption(LoadLangString(texts.advice));
}
