#pragma once
#include <cstdint>
#include <string>

#include "foundation/drive_numbers.h"
#include "foundation/text_list.h"

// Program-wide state through which the windows hand their choices to the engines. Both programs are
// single-threaded; a stop is set by a handler that runs inside a scan's message pump, on the same thread.

extern std::string WindowsDir;
extern std::string SystemDir;
extern std::string FontsDir;
extern std::string ProgramDir;
extern std::string MainProgramDir;
extern std::string BackupDir;
extern std::string BackupFileName;

extern uint8_t StopRequested;
extern uint8_t IsWinNT;
extern uint8_t UnattendedMode;
extern uint8_t DeleteReadOnly;

extern TextList ExcludedFiles;
extern TextList ExcludedFolders;
extern TextList DuplicateExclusions;

extern uint8_t LinkCheckDrives[kDriveSlots];
extern uint8_t SearchDrives[kDriveSlots];
