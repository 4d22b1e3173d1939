/*
 * Keeps one search run's file tables by reference, so what Record appends lands in vectors the
 * caller owns and the result windows read later. Begin empties everything and sets the labels. The
 * caller's handler, fed by WalkSearchDrives, calls Record for each file. The grouping then works
 * on nameKeys, and ReleaseWork drops the keys and sizes while the shared tables stay.
 */
#include "engines/file_search_frame.h"

#include <utility>

#include "engines/registry_scan_frame.h"
#include "engines/row_key.h"
#include "foundation/file_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "foundation/text_helpers.h"
#include "toolkit/application.h"

bool PumpAndTestStop()
{
    tk::Application::Instance().ProcessMessages();
    // The flag is read after the pump, so a stop asked for by a message handled in this pump is
    // seen at once.
    return StopRequested != 0;
}

FileSearchRun::FileSearchRun(std::vector<std::string>& paths, std::vector<std::string>& sizes,
                             std::vector<std::string>& dates)
    : _paths(paths), _sizeTexts(sizes), _dates(dates)
{
}

void FileSearchRun::Begin(tk::Label* statusLabel, tk::Label* folderLabel)
{
    // Assigning through the references empties the caller's own tables, not copies.
    _paths = {};
    _sizeTexts = {};
    _dates = {};
    nameKeys = {};
    _sizes = {};
    _dateTexts.Clear();
    _statusLabel = statusLabel;
    _folderLabel = folderLabel;
    SetLabelText(_statusLabel, LoadLangString(20200));
}

bool FileSearchRun::WalkSearchDrives(const SearchWalk::FileHandler& onFile)
{
    SearchWalk walk(_folderLabel, onFile);
    walk.WalkSearchDrives();
    // The date texts are made during the walk only; the cache holds two large tables.
    _dateTexts = DateTextCache();
    // A walk that recorded nothing ends the run even when no stop was asked for.
    return !StopRequested && !_paths.empty();
}

size_t FileSearchRun::Record(std::string upperPath, const std::string& upperName, const WIN32_FIND_DATAA& data)
{
    const int64_t size = EntrySize(data);
    const size_t number = _paths.size();
    _paths.push_back(std::move(upperPath));
    _sizeTexts.push_back(IntToStr(size));
    _dates.push_back(_dateTexts.Text(data.ftLastWriteTime));
    _sizes.push_back(size);
    // The key carries the file number, so SizeOfKey can still find this file's size after the keys
    // are reordered.
    nameKeys.push_back(FileRowKey(upperName, static_cast<int64_t>(number)));
    return number;
}

void FileSearchRun::ShowPhase(int text)
{
    SetLabelText(_statusLabel, LoadLangString(text));
    SetLabelText(_folderLabel, std::string());
    tk::Application::Instance().ProcessMessages();
}

int64_t FileSearchRun::SizeOfKey(const std::string& key) const
{
    return _sizes[static_cast<size_t>(RowFileNumber(key))];
}

void FileSearchRun::ReleaseWork()
{
    // Swapping with an empty vector gives the memory back, which clear alone would not.
    std::vector<std::string>().swap(nameKeys);
    std::vector<int64_t>().swap(_sizes);
}

bool KeepRepeatedNames(std::vector<std::string>& keys)
{
    std::vector<std::string> collected;
    bool lastAppended = false;
    // With names a, a, b, c, c, c the kept keys are a, a, c, c, c; with fewer than two keys the
    // loop never runs and the result is empty.
    for (size_t k = 0; k + 1 < keys.size(); ++k)
    {
        if (PumpAndTestStop())
            return false;
        if (RowKeyName(keys[k]) != RowKeyName(keys[k + 1]))
        {
            lastAppended = false;
            continue;
        }
        // The first key of a run is added only once; later pairs add just their second key.
        if (!lastAppended)
            collected.push_back(keys[k]);
        collected.push_back(keys[k + 1]);
        lastAppended = true;
    }
    keys = std::move(collected);
    return true;
}
