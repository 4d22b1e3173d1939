#pragma once
// Shared by the registry scanners only.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/text_helpers.h"
#include "toolkit/win32.h"

class RegKey;

namespace regscan
{

// Keys whose entries are read are opened as the registry helpers open them: a key that cannot be
// opened for writing counts as missing there, and its entries could not be deleted either.
constexpr REGSAM kEntryAccess = KEY_ALL_ACCESS;

// Names of subkeys or values, kept in one buffer so that a walk of many thousand keys does not
// allocate per name.
class NameList
{
public:
    void Clear();
    void Add(const char* text, size_t length);
    // Ascending, letters compared in upper case as the system upper-cases them.
    void SortNoCase();
    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const char* CStr(size_t index) const { return _buffer.data() + _entries[index].offset; }
    std::string_view Name(size_t index) const { return {CStr(index), _entries[index].length}; }
    bool ContainsNoCase(std::string_view name) const;

    // Fill the list from an open key; false when the enumeration failed at its start. A name holding a
    // character without an exact form in the code page is listed with "?" in its place (tk::WideToAnsi).
    bool ReadSubkeys(HKEY key);
    bool ReadValueNames(HKEY key);

private:
    struct Entry
    {
        uint32_t offset;
        uint32_t length;
    };
    void AddWide(const wchar_t* name, DWORD length);

    std::vector<char> _buffer;
    std::vector<Entry> _entries;
    std::vector<char> _valueName; // kept for the next list
    std::vector<wchar_t> _wideName;
};

// A value in the form RegReadStr gives it (ReadRegValueText).
void ReadStr(HKEY key, const char* value, std::string& out);
// The default value of a key below an open key, read as ReadStr does; false when that key does not open.
bool ReadSubkeyStr(HKEY parent, const std::string& subkey, std::string& out);

enum class TextValue
{
    Missing,
    Text,
    OtherKind
};
// A REG_SZ value up to its first NUL; out is empty for a missing value or one of another kind.
TextValue ReadText(HKEY key, const char* value, std::string& out);

// ExcludedFiles holds the path, in any letter case.
bool IsExcluded(const std::string& path);
// Drive letter, colon, backslash, and the drive selected in LinkCheckDrives.
bool PassesDriveTest(const std::string& path);
// Drive letter, colon, backslash.
bool IsDrivePath(std::string_view path);
bool ContainsText(std::string_view text, std::string_view part);

// The platform's file-name parts.
std::string_view ExtensionOf(std::string_view path);
std::string_view FileNamePart(std::string_view path);
std::string_view FolderPart(std::string_view path);

// The cut after ".EXE" (and, when allowed and no ".EXE" is there, ".DLL"): the text up to the
// extension and the one character behind it; empty when neither is found.
std::string CutAfterExtension(const std::string& text, bool dllToo);
// A path as cut after its extension, without the character the cut keeps behind it when that cannot
// be part of a file name (C:\P\X.EXE/ names C:\P\X.EXE); empty when there is no such character.
std::string WithoutCutTail(const std::string& path);

// The path an entry names as it stands: its quoted path when it holds a quote, else the whole text,
// environment variables expanded.
std::string NamedPath(const std::string& raw);

enum class PathKind
{
    File,
    Folder,
    Either
};

// Existence tests for one scan; a path asked for again is answered from what the first test saw.
class PathProbe
{
public:
    bool Exists(const std::string& path, PathKind kind);
    // Only an absolute drive path counts, so that the current folder never answers for an entry.
    bool NamedExists(const std::string& path, PathKind kind);

private:
    std::unordered_map<std::string, DWORD> _attributes;
};

// A path counts as missing only when it is missing both as built and as the entry names it.
bool IsMissing(PathProbe& probe, const std::string& built, const std::string& named, PathKind kind);
// The same for a path cut after its extension, which is also tested without the cut's tail.
bool IsMissingAfterCut(PathProbe& probe, const std::string& built, const std::string& named);

} // namespace regscan
