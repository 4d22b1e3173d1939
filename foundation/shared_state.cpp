/*
 * Defines the program-wide settings and flags declared in the header; each starts empty or zero,
 * so no drive is selected, until the windows fill them in.
 */
#include "foundation/shared_state.h"

std::string WindowsDir;
std::string SystemDir;
std::string FontsDir;
std::string ProgramDir;
std::string MainProgramDir;
std::string BackupDir;
std::string BackupFileName;

uint8_t StopRequested = 0;
uint8_t IsWinNT = 0;
uint8_t UnattendedMode = 0;
uint8_t DeleteReadOnly = 0;

TextList ExcludedFiles;
TextList ExcludedFolders;
TextList DuplicateExclusions;

uint8_t LinkCheckDrives[kDriveSlots] = {};
uint8_t SearchDrives[kDriveSlots] = {};
