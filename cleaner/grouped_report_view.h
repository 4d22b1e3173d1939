#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tk
{
class ListView;
}

// The report views of the DLL and duplicate results: owner-data rows of RowKey texts, a bold header row
// per group, then its file rows, each with a mark picture in the 16-pixel column at the left.

// The row of a press on the mark column (x not beyond markWidth): a file row that has a mark; -1 for a
// press elsewhere, on no row, or on a header.
int MarkRowAt(const tk::ListView& view, const std::vector<std::string>& rows, const std::vector<uint8_t>& marks,
              int x, int y, int markWidth);

// Flips a mark: 1 becomes 0, anything else 1. Returns whether the row is marked now.
bool ToggleMark(uint8_t& mark);

// Counts a row of bytes that was just marked (marked true) or unmarked in or out of the marked count and
// the marked bytes.
void CountMark(bool marked, int64_t bytes, int64_t& markedCount, int64_t& markedBytes);

// The bytes of the marked file rows among the first rowCount rows; sizeOf gives the bytes of a file row.
int64_t MarkedFileBytes(const std::vector<std::string>& rows, const std::vector<uint8_t>& marks, size_t rowCount,
                        const std::function<int64_t(size_t row)>& sizeOf);

// Keeps the selection off the header rows when row index became selected. Row 0 passes it on to row 1;
// another header passes it on in the direction of travel (up when index lies above lastSelected, down
// when below; nothing when equal). Returns true when the row is a file row: lastSelected is then index.
bool SettleSelection(tk::ListView& view, const std::vector<std::string>& rows, int index, int64_t& lastSelected);
