#pragma once
#include <string>

class TOSInfo;
namespace tk
{
class ListBox;
}

// Set by the window that owns the list boxes before anything is loaded. A box left null is skipped.
extern const TOSInfo* SystemInfo;
extern tk::ListBox* ExclusionFileBox;
extern tk::ListBox* ExclusionFolderBox;
extern tk::ListBox* DuplicateExclusionBox;

// One line of a shipped list file as an entry: environment variables expanded, quotes removed, a leading
// "*NAME\" replaced by the folder the placeholder names; empty for a comment line (";" first).
std::string ExpandFolderPlaceholder(const std::string& line);

// Appends the file's entries, upper case, to the box, skipping empty ones and those the box already holds
// (without regard to case). expand: the file is a shipped one, whose lines go through ExpandFolderPlaceholder.
// A file that is missing or cannot be read adds nothing.
void LoadExclusionFile(const std::string& path, tk::ListBox& box, bool expand);

// The user's three list files in ProgramDir, read as they stand.
void LoadUserExclusionLists();
// Writes each box into its user's file in ProgramDir, one entry per line. A file is replaced only once its
// new content has been written in full; when that fails, the old file stays as it was.
void SaveUserExclusionLists();
