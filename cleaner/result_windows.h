#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cleaner/window_instance.h"
#include "toolkit/form.h"
#include "toolkit/layout.h"

namespace tk
{
class Image;
class ImageList;
class Label;
class ListBox;
class ListView;
struct ListRow;
struct RowStyle;
} // namespace tk

class ScanResultSet;
class TZelmarButton;

class TForm3;
extern TForm3* Form3;
class TForm4;
extern TForm4* Form4;
class TForm6;
extern TForm6* Form6;
class TForm7;
extern TForm7* Form7;
class TForm8;
extern TForm8* Form8;

// The result windows of the searches. They are made at start-up with their layouts, captions and
// columns; their commands (showing and marking the findings, counting, deleting) come from the
// files of the searches that fill them.

// The counters and buttons that every result window has.
class ResultWindow : public tk::Form
{
public:
    tk::Image* Image1 = nullptr;
    tk::ImageList* ImageList1 = nullptr; // the 16 x 16 mark pictures
    tk::Label* Label_DLLs = nullptr;
    tk::Label* Label_DLLs2 = nullptr;
    TZelmarButton* ZelmarButton1 = nullptr; // OK
    TZelmarButton* ZelmarButton2 = nullptr; // Help
    TZelmarButton* ZelmarButton4 = nullptr; // None

protected:
    ResultWindow(tk::Component* owner, const char* name, std::span<const tk::LayoutEntry> layout);
};

// The DLL windows: TForm3 the useless copies, TForm4 the obsolete system copies. Their report views are
// virtual over the DLL search's rows (dll_result_windows.cpp): header rows bold, file rows with a mark
// picture that a press on it toggles in the search's own mark array; the selection never rests on a
// header.
class DllResultWindow : public ResultWindow
{
public:
    tk::Label* Label1 = nullptr;
    tk::Label* Label2 = nullptr;
    tk::Label* Label9 = nullptr;
    tk::Label* Label4 = nullptr;
    tk::Label* Label8 = nullptr;
    tk::Label* Label5 = nullptr;

    // Files listed, marked and the marked megabytes into Label_DLLs, Label_DLLs2 and Label5.
    void UpdateCounters();
    // Sizes the window to the screen, lays it out and shows it modally.
    void ShowResults();
    void ZelmarButton1Click(); // OK
    void ZelmarButton2Click(); // Help
    void ZelmarButton4Click(); // None

    tk::ListView& View() const { return *_view; }

    int64_t MarkedCount = 0;
    int64_t MarkedBytes = 0;
    // The row on which the selection last settled.
    int64_t LastSelectedRow = 0;

protected:
    // Which of the search's two lists a window shows.
    enum class DllList
    {
        Useless,  // every copy of each kept name, with its verdict
        Obsolete  // triples: the newest copy, which can be marked, and the reference copy
    };

    DllResultWindow(tk::Component* owner, const char* name, std::span<const tk::LayoutEntry> layout);
    void BindDllEvents(tk::ListView& view, DllList list);
    void RowData(tk::ListRow& row) const;
    void RowDrawStyle(int index, tk::RowStyle& style) const;
    void RowMouseDown(int x, int y);
    void RowSelected(int index, bool selected);

private:
    const std::vector<std::string>& Rows() const;
    std::vector<uint8_t>& Marks() const;
    // The file's path; empty for a header or a row out of range.
    std::string RowPath(size_t row) const;
    // The mark picture of a file row; -1 for none.
    int MarkImage(size_t row, bool marked) const;
    bool Markable(size_t row) const;
    int64_t ListedFiles() const;
    // Label2 and Label9 for a file row.
    void ShowVerdict(size_t row);
    void LayOut(int width, int height);

    tk::ListView* _view = nullptr;
    DllList _list = DllList::Useless;
};

class TForm3 : public DllResultWindow
{
public:
    explicit TForm3(tk::Component* owner);
    static std::span<const tk::LayoutEntry> Layout();
    tk::ListView* ListView_DLLs = nullptr;

    void ListView_DLLsData(tk::ListRow& row) const { RowData(row); }
    void ListView_DLLsCustomDrawItem(int index, tk::RowStyle& style) const { RowDrawStyle(index, style); }
    void ListView_DLLsMouseDown(int x, int y) { RowMouseDown(x, y); }
    void ListView_DLLsSelectItem(int index, bool selected) { RowSelected(index, selected); }

private:
    WindowInstance<TForm3> _instance{Form3, this};
};

class TForm4 : public DllResultWindow
{
public:
    explicit TForm4(tk::Component* owner);
    static std::span<const tk::LayoutEntry> Layout();
    tk::ListView* ListView_DLLs_newer = nullptr;

    void ListView_DLLs_newerData(tk::ListRow& row) const { RowData(row); }
    void ListView_DLLs_newerCustomDrawItem(int index, tk::RowStyle& style) const { RowDrawStyle(index, style); }
    void ListView_DLLs_newerMouseDown(int x, int y) { RowMouseDown(x, y); }
    void ListView_DLLs_newerSelectItem(int index, bool selected) { RowSelected(index, selected); }

private:
    WindowInstance<TForm4> _instance{Form4, this};
};

// The duplicate files (duplicate_results_window.cpp): the report view reads the duplicate search's rows
// and file table in place and changes its marks there, like the DLL windows but without the details.
class TForm6 : public ResultWindow
{
public:
    explicit TForm6(tk::Component* owner);
    static std::span<const tk::LayoutEntry> Layout();
    tk::ListView* ListView_Doppel = nullptr;
    tk::Label* Label5 = nullptr;

    // Files listed, marked and the marked megabytes into Label_DLLs, Label_DLLs2 and Label5.
    void UpdateCounters();
    // Sizes the window to the screen, lays it out, selects the first file row and shows it modally.
    void ShowResults();
    void ListView_DoppelData(tk::ListRow& row) const;
    void ListView_DoppelCustomDrawItem(int index, tk::RowStyle& style) const;
    void ListView_DoppelMouseDown(int x, int y);
    void ListView_DoppelSelectItem(int index, bool selected);
    void ZelmarButton1Click(); // OK
    void ZelmarButton2Click(); // Help
    void ZelmarButton4Click(); // None

    int64_t MarkedCount = 0;
    int64_t MarkedBytes = 0;
    // The row on which the selection last settled.
    int64_t LastSelectedRow = 0;

private:
    void BindDuplicateEvents();
    void LayOut(int width, int height);
    WindowInstance<TForm6> _instance{Form6, this};
};

// The registry (TForm7) and file (TForm8) results: an icon per category and one report view on show.
// The report views are virtual: each row is read from the category's result set when the view needs
// it, and a mark click changes that set's marks in place.
class CategoryResultWindow : public ResultWindow
{
public:
    tk::ListView* ListView1 = nullptr;
    tk::ListView* ListView2 = nullptr; // the categories
    tk::ImageList* ImageList2 = nullptr; // the 32 x 32 category pictures
    tk::ListBox* ListBox1 = nullptr;
    tk::Label* Label1 = nullptr;
    tk::Label* Label6 = nullptr;
    TZelmarButton* ZelmarButton3 = nullptr; // All

    // Shows category k (the image index of its icon + 1); does nothing while the window's scan runs.
    void ShowCategory(int k);
    // Shows every category of the icon view once and sets the totals; the last one stays on show.
    void ComputeTotals();
    // Sizes the window to the screen, opens it on its first category and shows it modally.
    void ShowResults();

    void ListView2Change(int index);
    void ListView1Data(tk::ListRow& row) const;
    // A press of any mouse button at x up to the mark pictures' width toggles the row's mark.
    void ListView1MouseDown(int x, int y);
    void ZelmarButton1Click();
    void ZelmarButton2Click();
    void ZelmarButton3Click();
    void ZelmarButton4Click();

    int ShownCategory = 0;
    // The shown category's marks: the engine's own array.
    std::vector<uint8_t>* ShownMarks = nullptr;
    bool EmptyCategory = false;
    int64_t CategoryMarked = 0;
    int64_t TotalMarked = 0;
    int64_t TotalListed = 0;
    // The view on show.
    tk::ListView* ShownView = nullptr;

protected:
    CategoryResultWindow(tk::Component* owner, const char* name, std::span<const tk::LayoutEntry> layout);
    // Everything that tells the two windows apart.
    virtual bool ScanRunning() const = 0;
    virtual tk::ListView* ViewOf(int k) const = 0;
    virtual ScanResultSet* ResultOf(int k) const = 0;
    virtual void FillRow(int k, const ScanResultSet& set, tk::ListRow& row) const = 0;
    virtual void SetShownView(tk::ListView* view) = 0;
    virtual void ArrangeForScreen(int width, int height) = 0;
    // Size in bytes of row i of the shown category; 0 in the registry window.
    virtual int64_t RowSize(int) const { return 0; }
    virtual void ShownCategoryChanged(const ScanResultSet&) {}
    virtual void BytesChanged(int64_t) {}
    virtual void TotalsReset() {}
    virtual void TotalsDone() {}

    // OK, Help, All and None from the right edge leftwards, their bottoms at bottom.
    void PlaceButtons(int width, int bottom);

private:
    void BindCategoryCommands();
    void MarkRange(uint8_t mark);
};
class TForm7 : public CategoryResultWindow
{
public:
    explicit TForm7(tk::Component* owner);
    static std::span<const tk::LayoutEntry> Layout();
    tk::ListView* ListView_FileFormate = nullptr;
    tk::ListView* ListView_COM = nullptr;
    tk::ListView* ListView_ActiveX = nullptr;
    tk::ListView* ListView_Sonstige = nullptr;

protected:
    bool ScanRunning() const override;
    tk::ListView* ViewOf(int k) const override;
    ScanResultSet* ResultOf(int k) const override;
    void FillRow(int k, const ScanResultSet& set, tk::ListRow& row) const override;
    void SetShownView(tk::ListView* view) override;
    void ArrangeForScreen(int width, int height) override;

private:
    WindowInstance<TForm7> _instance{Form7, this};
};

class TForm8 : public CategoryResultWindow
{
public:
    explicit TForm8(tk::Component* owner);
    static std::span<const tk::LayoutEntry> Layout();
    tk::ListView* ListView_Files = nullptr;
    tk::Label* Label8 = nullptr;

    // The shown category's sizes (decimal texts): the engine's own list.
    const std::vector<std::string>* ShownSizes = nullptr;
    int64_t MarkedBytes = 0;

protected:
    bool ScanRunning() const override;
    tk::ListView* ViewOf(int k) const override;
    ScanResultSet* ResultOf(int k) const override;
    void FillRow(int k, const ScanResultSet& set, tk::ListRow& row) const override;
    void SetShownView(tk::ListView* view) override;
    void ArrangeForScreen(int width, int height) override;
    int64_t RowSize(int row) const override;
    void ShownCategoryChanged(const ScanResultSet& set) override;
    void BytesChanged(int64_t delta) override;
    void TotalsReset() override;
    void TotalsDone() override;

private:
    WindowInstance<TForm8> _instance{Form8, this};
};

