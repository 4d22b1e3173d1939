#pragma once
#include <string>
#include <vector>

#include "foundation/text_encoding.h"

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

// What reading one list file found.
struct ExclusionFileRead
{
    // False when the file exists but cannot be read, or a line of it has no exact form in the ANSI code
    // page: the list then does not protect all it names. A missing file is readable (it names nothing).
    bool readable = true;
    TextEncoding encoding = TextEncoding::Ansi;
};

// Appends the file's entries, upper case, to the box, skipping empty ones and those the box already holds
// (without regard to case). expand: the file is a shipped one, whose lines go through ExpandFolderPlaceholder.
// The file may be 8-bit text or UTF-8 or UTF-16 as editors save it; a line that cannot be converted to
// the ANSI code page adds nothing. A file that is missing or cannot be read adds nothing.
[[nodiscard]] ExclusionFileRead LoadExclusionFile(const std::string& path, tk::ListBox& box, bool expand);

// The user's three list files in ProgramDir, read as they stand. Returns the paths of those that could
// not be read, for the warning the user must see before any search.
[[nodiscard]] std::vector<std::string> LoadUserExclusionLists();
// Writes each box into its user's file in ProgramDir, one entry per line, in the encoding the file was
// last read in (8-bit text for a new file). A file that LoadUserExclusionLists could not read stays as
// it is. A file is replaced only once its new content has been written in full; when that fails, the old
// file stays as it was.
void SaveUserExclusionLists();

// The warning for lists that could not be read: its text, then each path on a line of its own.
std::string UnreadableListsWarning(const std::vector<std::string>& paths);
