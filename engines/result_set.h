#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The findings of one category: parallel text lists (the first one is primary and gives the row count)
// and one mark byte per row (1 = marked for deletion). Rows stay in the order found.
class ScanResultSet
{
public:
    // Starts a new scan: listCount lists (2 to 4), no rows.
    void Reset(int listCount);
    // Appends one row; missing texts are empty. Its mark starts at 0 until the scan completes, so the
    // marks always have exactly one byte per row, also after a scan that a stop cut short.
    void AddRow(std::initializer_list<std::string> texts);
    // A completed scan sets every mark to the category's pre-mark value.
    void SetAllMarks(uint8_t mark);
    // Drops the rows whose flag is false; the others keep their order and marks. A row without a flag stays.
    void KeepRows(const std::vector<bool>& keep);

    int RowCount() const { return static_cast<int>(_lists[0].size()); }
    int ListCount() const { return _listCount; }
    const std::string& Text(int list, int row) const { return _lists.at(list).at(static_cast<size_t>(row)); }
    // The same, but an empty text for a list or row the set does not have.
    const std::string& Cell(int list, int row) const;
    const std::vector<std::string>& List(int list) const { return _lists.at(list); }
    std::vector<uint8_t>& Marks() { return _marks; }
    const std::vector<uint8_t>& Marks() const { return _marks; }
    bool Marked(int row) const { return _marks.at(static_cast<size_t>(row)) == 1; }

private:
    int _listCount = 2;
    std::array<std::vector<std::string>, 4> _lists;
    std::vector<uint8_t> _marks;
};
