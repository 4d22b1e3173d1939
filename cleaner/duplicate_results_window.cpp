// The result window of the duplicate search (TForm6): every group of files of one name (and size), a
// bold header row and then the copies, which the user marks for the Delete command of the summary page.
// It reads the search's rows and file table in place and changes the search's own marks.
#include "cleaner/result_windows.h"

#include <algorithm>
#include <iterator>

#include "cleaner/grouped_report_view.h"
#include "controls/zelmar_button.h"
#include "engines/dll_search.h"
#include "engines/duplicate_search.h"
#include "foundation/size_text.h"
#include "toolkit/application.h"
#include "toolkit/image.h"
#include "toolkit/image_list.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

namespace
{

constexpr unsigned long kDuplicateResultHelpContext = 16;

// Column widths in per cent of the view's width.
constexpr int kColumnPercent[] = {20, 52, 12, 12};

// The file number of a file row, when the file table has it; -1 otherwise.
int64_t FileOfRow(size_t row)
{
    if (row >= DupRows.size())
        return -1;
    const int64_t number = RowFileNumber(DupRows[row]);
    return number >= 0 && static_cast<size_t>(number) < DupPaths.size() ? number : -1;
}

const std::string& TableText(const std::vector<std::string>& table, int64_t number)
{
    static const std::string kNone;
    return number >= 0 && static_cast<size_t>(number) < table.size() ? table[static_cast<size_t>(number)] : kNone;
}

int64_t RowBytes(size_t row)
{
    return ParseSizeText(TableText(DupSizes, FileOfRow(row)));
}

void Place(tk::Control& control, int left, int top)
{
    control.SetBounds(left, top, control.Width(), control.Height());
}

} // namespace

void TForm6::BindDuplicateEvents()
{
    tk::ListView& view = *ListView_Doppel;
    view.SetSmallImages(ImageList1);
    view.OnData = [this](const tk::ListView&, tk::ListRow& row) { ListView_DoppelData(row); };
    view.OnRowStyle = [this](tk::ListView&, int index, tk::RowStyle& style) {
        ListView_DoppelCustomDrawItem(index, style);
    };
    view.OnMouseDown = [this](tk::ListView&, tk::MouseButton, int x, int y) { ListView_DoppelMouseDown(x, y); };
    view.OnSelectItem = [this](tk::ListView&, int index, bool selected) { ListView_DoppelSelectItem(index, selected); };
    ZelmarButton1->OnClick = [this](tk::Component&) { ZelmarButton1Click(); };
    ZelmarButton2->OnClick = [this](tk::Component&) { ZelmarButton2Click(); };
    ZelmarButton4->OnClick = [this](tk::Component&) { ZelmarButton4Click(); };
}

void TForm6::ListView_DoppelData(tk::ListRow& row) const
{
    if (DupSearchRunning == 1 || row.index < 0 || static_cast<size_t>(row.index) >= DupRows.size())
        return;
    const size_t index = static_cast<size_t>(row.index);
    row.caption = std::string(RowKeyName(DupRows[index]));
    if (IsHeaderRow(DupRows[index]))
        return;
    const int64_t file = FileOfRow(index);
    const std::string& path = TableText(DupPaths, file);
    row.subItems = {FolderOfPath(path), TableText(DupSizes, file), TableText(DupDates, file)};
    const bool marked = index < DupMarks.size() && DupMarks[index] == 1;
    // Red: a copy in the Windows or system folder, which programs may expect to find there.
    row.imageIndex = (InWindowsOrSystemFolder(path) ? 2 : 0) + (marked ? 1 : 0);
}

void TForm6::ListView_DoppelCustomDrawItem(int index, tk::RowStyle& style) const
{
    if (DupSearchRunning == 1)
        return;
    style.heading = index >= 0 && static_cast<size_t>(index) < DupRows.size() &&
                    IsHeaderRow(DupRows[static_cast<size_t>(index)]);
}

// Every copy can be marked, even every copy of one name: the page's texts warn the user about that.
void TForm6::ListView_DoppelMouseDown(int x, int y)
{
    if (DupSearchRunning == 1)
        return;
    const int index = MarkRowAt(*ListView_Doppel, DupRows, DupMarks, x, y, ImageList1->Width());
    if (index < 0)
        return;
    const size_t row = static_cast<size_t>(index);
    const int64_t bytes = RowBytes(row);
    CountMark(ToggleMark(DupMarks[row]), bytes, MarkedCount, MarkedBytes);
    Label_DLLs2->SetCaption(std::to_string(MarkedCount));
    Label5->SetCaption(FormatMegabytes(MarkedBytes));
    ListView_Doppel->RedrawRow(index);
}

void TForm6::ListView_DoppelSelectItem(int index, bool selected)
{
    if (DupSearchRunning == 1 || !selected)
        return;
    SettleSelection(*ListView_Doppel, DupRows, index, LastSelectedRow);
}

void TForm6::UpdateCounters()
{
    if (DupRows.empty())
    {
        Label_DLLs->SetCaption("0");
        Label_DLLs2->SetCaption("0");
        Label5->SetCaption("0");
        return;
    }
    const int count = ListView_Doppel->RowCount();
    Label_DLLs->SetCaption(std::to_string(count - DupGroupCount));
    MarkedCount = std::count(DupMarks.begin(), DupMarks.end(), uint8_t{1});
    Label_DLLs2->SetCaption(std::to_string(MarkedCount));
    MarkedBytes = MarkedFileBytes(DupRows, DupMarks, static_cast<size_t>(count), RowBytes);
    Label5->SetCaption(FormatMegabytes(MarkedBytes));
}

void TForm6::ZelmarButton1Click()
{
    SetModalResult(tk::mrOk);
}

void TForm6::ZelmarButton2Click()
{
    tk::Application& app = tk::Application::Instance();
    app.HelpContext(kDuplicateResultHelpContext);
    app.PumpPending();
}

void TForm6::ZelmarButton4Click()
{
    std::fill(DupMarks.begin(), DupMarks.end(), uint8_t{0});
    MarkedCount = 0;
    MarkedBytes = 0;
    Label_DLLs2->SetCaption("0");
    Label5->SetCaption(FormatMegabytes(0));
    ListView_Doppel->Repaint();
}

void TForm6::LayOut(int width, int height)
{
    // The background fills the client area of the maximised window, as a client-aligned picture would.
    Image1->SetBounds(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    ListView_Doppel->SetBounds(8, 8, width - 16, height - 100);
    tk::Label& label37 = tk::Find<tk::Label>(*this, "Label37");
    tk::Label& label46 = tk::Find<tk::Label>(*this, "Label46");
    tk::Label& label6 = tk::Find<tk::Label>(*this, "Label6");
    Place(label37, label37.Left(), height - 80);
    Place(label46, label46.Left(), label37.Top() + 16);
    Place(label6, label6.Left(), label46.Top() + 16);
    // The figures keep their column: they fit their texts, right-aligned to its edge.
    Place(*Label_DLLs, Label_DLLs->Left(), label37.Top());
    Place(*Label_DLLs2, Label_DLLs2->Left(), label46.Top());
    Place(*Label5, Label5->Left(), label6.Top());
    const int buttonTop = label6.Top() + label6.Height() - ZelmarButton1->Height();
    Place(*ZelmarButton1, width - 60, buttonTop);
    Place(*ZelmarButton2, ZelmarButton1->Left() - 51, buttonTop);
    Place(*ZelmarButton4, ZelmarButton2->Left() - 51, buttonTop);
    const int viewWidth = ListView_Doppel->Width();
    const int columns = std::min(ListView_Doppel->ColumnCount(), static_cast<int>(std::size(kColumnPercent)));
    for (int column = 0; column < columns; ++column)
        ListView_Doppel->SetColumnWidth(column, viewWidth * kColumnPercent[column] / 100);
}

void TForm6::ShowResults()
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN) - 32;
    SetBounds(Left(), Top(), width, height);
    LayOut(width, height);
    ListView_Doppel->SetSelected(ListView_Doppel->TopIndex());
    ShowModal();
}
