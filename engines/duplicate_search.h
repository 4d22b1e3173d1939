#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engines/row_key.h"

namespace tk
{
class Label;
class ListView;
} // namespace tk

// The search for files that exist more than once on the search drives: same name, or same name and same
// size. It never takes .DLL files (the DLL search deals with them). Every row starts unmarked.

// Options, set by the caller before each run (1 = on).
extern uint8_t DupIncludeEmptyFiles; // also take files of 0 bytes
extern uint8_t DupCompareSizes;      // duplicates must have the same size as well as the same name
extern uint8_t DupAllTypes;          // take every type; the five type options are then not consulted
extern uint8_t DupExecutables;       // .EXE .COM .BAT
extern uint8_t DupHtml;              // .HTM
extern uint8_t DupArchives;          // .ZIP .ARJ .RAR .LHA
extern uint8_t DupMultimedia;        // .BMP .JPG .GIF .WMF .ICO .WAV .AVI .MPG .MP3
extern uint8_t DupOtherTypes;        // any other extension

// Controls handed over.
extern tk::ListView* DupView;       // the search sets its item count when it publishes rows
extern tk::Label* DupStatusLabel;   // the phase
extern tk::Label* DupFolderLabel;   // the folder being searched

// File table, indexed by the file number of a row; new at the start of every search.
extern std::vector<std::string> DupPaths; // full path, upper case
extern std::vector<std::string> DupSizes; // size in bytes, decimal, all 64 bits
extern std::vector<std::string> DupDates; // local last-write time

// Per group its header (the name, ":\X"), then its members' keys. By name and size, each set of files
// of one name and one size is a group of its own.
extern std::vector<std::string> DupRows;
extern std::vector<uint8_t> DupMarks; // one per row of DupRows, 1 = delete the file; all 0 after a search
extern int64_t DupGroupCount;         // header rows in DupRows
// 1 while a search runs and after a search that published no rows.
extern uint8_t DupSearchRunning;

// Runs the whole search on the options, handovers, SearchDrives and the three exclusion lists. A stop
// returns at once, publishing nothing and leaving DupSearchRunning at 1.
void ScanDuplicateFiles();
