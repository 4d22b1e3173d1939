/*
 * Shared mark and selection handling for the grouped owner-data report views. Each helper works
 * only on the view, rows and marks passed in; a header row is any row for which IsHeaderRow holds.
 * Header rows never take a mark through MarkRowAt, and any mark they carry is ignored by
 * MarkedFileBytes. The running count kept through ToggleMark and CountMark can be rebuilt with
 * MarkedFileBytes.
 */
#include "cleaner/grouped_report_view.h"

#include "engines/row_key.h"
#include "toolkit/list_view.h"

int MarkRowAt(const tk::ListView& view, const std::vector<std::string>& rows, const std::vector<uint8_t>& marks,
              int x, int y, int markWidth)
{
    // The x test comes before the hit test, so a press right of the mark column is refused even on
    // a file row.
    if (x > markWidth)
        return -1;
    const int index = view.HitTest(x, y);
    if (index < 0 || static_cast<size_t>(index) >= rows.size() || static_cast<size_t>(index) >= marks.size())
        return -1;
    return IsHeaderRow(rows[static_cast<size_t>(index)]) ? -1 : index;
}

bool ToggleMark(uint8_t& mark)
{
    mark = mark == 1 ? 0 : 1;
    return mark == 1;
}

void CountMark(bool marked, int64_t bytes, int64_t& markedCount, int64_t& markedBytes)
{
    markedCount += marked ? 1 : -1;
    markedBytes += marked ? bytes : -bytes;
}

bool SettleSelection(tk::ListView& view, const std::vector<std::string>& rows, int index, int64_t& lastSelected)
{
    if (index < 0 || static_cast<size_t>(index) >= rows.size())
        return false;
    const auto moveTo = [&](int target) {
        lastSelected = target;
        view.SetSelected(target);
        view.SetFocused(target);
    };
    // Row 0 is not tested with IsHeaderRow: selecting it always moves the selection to row 1.
    if (index == 0)
    {
        moveTo(1);
        return false;
    }
    if (IsHeaderRow(rows[static_cast<size_t>(index)]))
    {
        // Worked example: lastSelected 5 and a header at 6 give row 7; lastSelected 7 and the same
        // header give row 5. moveTo records the target in lastSelected before selecting it.
        if (index < lastSelected)
            moveTo(index - 1);
        else if (index > lastSelected)
            moveTo(index + 1);
        return false;
    }
    lastSelected = index;
    return true;
}

int64_t MarkedFileBytes(const std::vector<std::string>& rows, const std::vector<uint8_t>& marks, size_t rowCount,
                        const std::function<int64_t(size_t row)>& sizeOf)
{
    int64_t bytes = 0;
    // The loop stops at the smallest of rowCount, rows and marks, so a short marks vector is never
    // read past its end.
    for (size_t row = 0; row < rowCount && row < rows.size() && row < marks.size(); ++row)
    {
        if (marks[row] == 1 && !IsHeaderRow(rows[row]))
            bytes += sizeOf(row);
    }
    return bytes;
}
