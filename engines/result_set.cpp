/*
 * Keeps a category's findings as up to four parallel text lists plus one mark byte per row. Every
 * change keeps each active list and the marks at the same length as the primary list.
 */
#include "engines/result_set.h"

#include <algorithm>
#include <utility>

void ScanResultSet::Reset(int listCount)
{
    // Counts outside 1 to 4, the size of _lists, are pulled into range: Reset(6) gives four lists
    // and Reset(0) gives one.
    _listCount = std::clamp(listCount, 1, 4);
    for (auto& list : _lists)
        list.clear();
    _marks.clear();
}

void ScanResultSet::AddRow(std::initializer_list<std::string> texts)
{
    int i = 0;
    for (const std::string& text : texts)
    {
        // Texts beyond the list count are dropped.
        if (i >= _listCount)
            break;
        _lists[i++].push_back(text);
    }
    for (; i < _listCount; ++i)
        _lists[i].emplace_back();
    _marks.push_back(0);
}

void ScanResultSet::SetAllMarks(uint8_t mark)
{
    _marks.assign(_lists[0].size(), mark);
}

void ScanResultSet::KeepRows(const std::vector<bool>& keep)
{
    size_t kept = 0;
    for (size_t row = 0; row < _marks.size(); ++row)
    {
        // Rows past the end of keep are kept.
        if (row < keep.size() && !keep[row])
            continue;
        // Kept rows slide down over dropped ones in place, in one pass, with their order
        // unchanged.
        if (kept != row)
        {
            for (int list = 0; list < _listCount; ++list)
                _lists[static_cast<size_t>(list)][kept] = std::move(_lists[static_cast<size_t>(list)][row]);
            _marks[kept] = _marks[row];
        }
        ++kept;
    }
    for (int list = 0; list < _listCount; ++list)
        _lists[static_cast<size_t>(list)].resize(kept);
    _marks.resize(kept);
}

const std::string& ScanResultSet::Cell(int list, int row) const
{
    static const std::string empty;
    if (list < 0 || list >= _listCount || row < 0)
        return empty;
    const std::vector<std::string>& texts = _lists[static_cast<size_t>(list)];
    return static_cast<size_t>(row) < texts.size() ? texts[static_cast<size_t>(row)] : empty;
}
