#pragma once
// What the DLL search and the duplicate search share: the start of a run, the file tables it fills and
// the result windows read, the walk of the search drives, the phase texts and the message pump.
#include <cstdint>
#include <string>
#include <vector>

#include "engines/search_walk.h"

namespace tk
{
class Label;
}

// Pumps pending window messages at the application's pace; true when a stop has been asked for.
[[nodiscard]] bool PumpAndTestStop();

// One search's file tables (indexed by file number), its name keys and its labels.
class FileSearchRun
{
public:
    FileSearchRun(std::vector<std::string>& paths, std::vector<std::string>& sizes, std::vector<std::string>& dates);

    // Start of a run: every table and key new and empty, the status label showing the searching phase.
    // The labels are the ones handed over for this run (either may be null).
    void Begin(tk::Label* statusLabel, tk::Label* folderLabel);
    // Walks the search drives, handing each file entry on. True when the run goes on: no stop, and at
    // least one file recorded.
    [[nodiscard]] bool WalkSearchDrives(const SearchWalk::FileHandler& onFile);
    // Appends a file to the tables and its row key to the name keys; returns its file number.
    size_t Record(std::string upperPath, const std::string& upperName, const WIN32_FIND_DATAA& data);
    // The status label shows the phase text, the folder label nothing; then messages are pumped.
    void ShowPhase(int text);

    size_t FileCount() const { return _paths.size(); }
    int64_t SizeOf(size_t file) const { return _sizes[file]; }
    int64_t SizeOfKey(const std::string& key) const;
    // After the grouping: the keys and sizes are let go, the tables stay for the result windows.
    void ReleaseWork();

    std::vector<std::string> nameKeys; // the row key of every recorded file, then as the grouping leaves them

private:
    std::vector<std::string>& _paths;
    std::vector<std::string>& _sizeTexts;
    std::vector<std::string>& _dates;
    std::vector<int64_t> _sizes;
    DateTextCache _dateTexts;
    tk::Label* _statusLabel = nullptr;
    tk::Label* _folderLabel = nullptr;
};

// Keeps, in order, the keys whose name the key before or after it shares, so that single names drop out;
// keys of one name must stand together. Pumps and tests for a stop before each pair: false on a stop,
// with the keys left as they were.
[[nodiscard]] bool KeepRepeatedNames(std::vector<std::string>& keys);
