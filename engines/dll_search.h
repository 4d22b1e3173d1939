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

class TVersionInfoResource;
class TVersionNumberInformation;

// The search for useless and obsolete DLL copies. It walks the search drives for .DLL files, keeps every
// name found more than once with a copy in the Windows or system folder, gives each copy a verdict and a
// mark by the three criteria, and lists each reference copy that is older than the newest copy found
// (or whose version is unknown) as an obsolete system DLL.

// Handed over by the caller before each run.
extern tk::ListView* UselessDllView;      // the search sets its item count
extern tk::ListView* ObsoleteDllView;     // the search sets its item count
extern TVersionInfoResource* DllVersionReader; // the result windows' reader; the search reads with its own
extern tk::Label* DllStatusLabel;         // the phase
extern tk::Label* DllFolderLabel;         // the folder being searched
extern uint8_t DllMatchSize;              // 1: a copy of the reference copy's size is marked
extern uint8_t DllMatchVersion;           // 1: a copy of the same or a lower version is marked
extern uint8_t DllMatchSizeAndVersion;    // 1: a copy of the same size and version is marked
extern std::string UnknownVersionText;    // the version text of a file without version information

// File tables, indexed by the file number of a row; new at the start of every search.
extern std::vector<std::string> DllPaths;    // full path, upper case
extern std::vector<std::string> DllSizes;    // size in bytes, decimal, all 64 bits
extern std::vector<std::string> DllDates;    // local last-write time
// Padded version text or UnknownVersionText. Read for the copies of kept names only (the only ones a row
// shows); empty for every other file.
extern std::vector<std::string> DllVersions;

// Results. The rows, verdicts and counts are new per search; the two mark arrays are rebuilt only by a
// search that keeps at least one name.
extern std::vector<std::string> UselessDllRows;  // per kept name its header, then its copies in key order
extern std::vector<uint8_t> UselessDllMarks;     // 1 = delete the copy; headers 0
extern std::vector<DllVerdict> DllVerdicts;      // one per row of UselessDllRows
extern int64_t UselessDllGroupCount;             // headers in UselessDllRows
extern std::vector<std::string> ObsoleteDllRows; // triples: header, newest copy, reference copy
extern std::vector<uint8_t> ObsoleteDllMarks;    // 1 on a newest copy = copy it over its reference copy
extern int64_t ObsoleteDllCount;                 // triples in ObsoleteDllRows
// 1 from the start of a search until a search that kept at least one name ends; the result windows do
// nothing while it is set.
extern uint8_t DllSearchRunning;

// Runs the whole search on the handovers, SearchDrives, ExcludedFiles and ExcludedFolders. Never clears
// StopRequested; a stop leaves the lists as far as they got and DllSearchRunning at 1.
void ScanDllCopies();

// The folder of a path: up to its last backslash, which a drive root keeps ("C:\").
std::string FolderOfPath(const std::string& path);
// True when the path's folder is WindowsDir or SystemDir (under WOW64 the 32-bit system folder that
// stands for it), compared in upper case.
bool InWindowsOrSystemFolder(const std::string& path);
// Major with at least two digits, the other parts with at least four, a part of 0 as "0" alone:
// 4.0.1381.1 gives 04.0.1381.0001.
std::string PaddedVersionText(const TVersionNumberInformation& version);
