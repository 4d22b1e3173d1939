/*
 * Helpers shared by the registry scanners. NameList gathers enumerated key or value names as 8-bit
 * text into one buffer and sorts them without regard to case. The readers fetch default and named
 * values. The path helpers cut a program path out of command text and test it. PathProbe caches
 * attribute lookups so each distinct path string is asked of the file system once per probe.
 * IsMissing and IsMissingAfterCut count a path as missing only when every form tried fails.
 */
#include "engines/registry_scanners_common.h"

#include <algorithm>

#include "foundation/path_helpers.h"
#include "foundation/registry_key.h"
#include "foundation/registry_value.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "foundation/wow64_redirection.h"
#include "toolkit/ansi_text.h"

namespace regscan
{

namespace
{

// Enough for a key name (at most 255 characters) and for a value name (at most 16383).
constexpr DWORD kKeyNameBuffer = 256;
// 16383 units of name plus the terminating null.
constexpr DWORD kValueNameBuffer = 16384;

// Used by WithoutCutTail to decide whether the character kept after ".EXE" or ".DLL" may be
// dropped.
bool IsCutTail(char c)
{
    // Characters that cannot end a file name: the separators of a command line and those the
    // system refuses in names.
    switch (c)
    {
    case ' ':
    case '\t':
    case ',':
    case '/':
    case '"':
    case '<':
    case '>':
    case '|':
    case '*':
    case '?':
    case ':':
        return true;
    default:
        return false;
    }
}

} // namespace

void NameList::Clear()
{
    _buffer.clear();
    _entries.clear();
}

void NameList::Add(const char* text, size_t length)
{
    // Offsets rather than pointers, so entries stay valid when _buffer reallocates.
    const Entry entry{static_cast<uint32_t>(_buffer.size()), static_cast<uint32_t>(length)};
    _buffer.insert(_buffer.end(), text, text + length);
    // The null after each name lets CStr hand it to the 8-bit registry calls.
    _buffer.push_back('\0');
    _entries.push_back(entry);
}

void NameList::SortNoCase()
{
    // The sort moves only entries; the buffer does not change during it, so base stays valid.
    const char* base = _buffer.data();
    std::sort(_entries.begin(), _entries.end(), [base](const Entry& a, const Entry& b) {
        return LessNoCase({base + a.offset, a.length}, {base + b.offset, b.length});
    });
}

bool NameList::ContainsNoCase(std::string_view name) const
{
    for (size_t i = 0; i < _entries.size(); ++i)
    {
        if (EqualNoCase(Name(i), name))
            return true;
    }
    return false;
}

bool NameList::ReadSubkeys(HKEY key)
{
    Clear();
    wchar_t name[kKeyNameBuffer];
    for (DWORD index = 0;; ++index)
    {
        DWORD size = kKeyNameBuffer;
        // size goes in as the buffer's capacity in characters and comes back as the name's length
        // without its null.
        const LONG result = RegEnumKeyExW(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS)
            return true;
        // A name too long for the buffer is passed over and the index still advances.
        if (result == ERROR_MORE_DATA)
            continue;
        // Any other error ends the list: true keeps the names read so far, false only when the
        // very first call failed, with the list empty.
        if (result != ERROR_SUCCESS)
            return index > 0;
        AddWide(name, size);
    }
}

bool NameList::ReadValueNames(HKEY key)
{
    Clear();
    // Kept as a member so later reads reuse the allocation.
    _wideName.resize(kValueNameBuffer);
    for (DWORD index = 0;; ++index)
    {
        DWORD size = kValueNameBuffer;
        const LONG result = RegEnumValueW(key, index, _wideName.data(), &size, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS)
            return true;
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            return index > 0;
        AddWide(_wideName.data(), size);
    }
}

void NameList::AddWide(const wchar_t* name, DWORD length)
{
    // Every unit takes at most three bytes, in any code page.
    const size_t room = static_cast<size_t>(length) * 3 + 1;
    // Only grows, so the buffer serves every later name.
    if (_valueName.size() < room)
        _valueName.resize(room);
    const int written = tk::WideToAnsi(name, static_cast<int>(length), _valueName.data(),
                                       static_cast<int>(_valueName.size()));
    // A negative count leaves the name out; an empty name, such as the default value's, gives 0
    // and is listed as "".
    if (written >= 0)
        Add(_valueName.data(), static_cast<size_t>(written));
}

void ReadStr(HKEY key, const char* value, std::string& out)
{
    ReadRegValueText(key, value, out);
}

bool ReadSubkeyStr(HKEY parent, const std::string& subkey, std::string& out)
{
    // Cleared first, so a key that does not open leaves out empty.
    out.clear();
    RegKey key;
    if (key.Open(parent, subkey, kEntryAccess) != ERROR_SUCCESS)
        return false;
    // The empty value name reads the key's default value.
    ReadStr(key.Get(), "", out);
    return true;
}

TextValue ReadText(HKEY key, const char* value, std::string& out)
{
    DWORD type = REG_NONE;
    // out holds the raw data as queried.
    if (!QueryRegValue(key, value, type, out))
        return TextValue::Missing;
    const RegValue decoded = DecodeRegValue(type, out);
    if (decoded.kind != RegValueKind::Text)
    {
        out.clear();
        return TextValue::OtherKind;
    }
    // Trims the raw bytes in out to the length of the decoded text.
    out.resize(decoded.text.size());
    return TextValue::Text;
}

bool IsExcluded(const std::string& path)
{
    return !path.empty() && ExcludedFiles.Contains(path);
}

bool IsDrivePath(std::string_view path)
{
    // Only the second and third characters are tested, so a UNC path such as \\srv\x fails.
    return path.size() >= 3 && path[1] == ':' && path[2] == '\\';
}

bool PassesDriveTest(const std::string& path)
{
    return IsDrivePath(path) && IsOnLinkCheckDrive(path);
}

bool ContainsText(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string_view FileNamePart(std::string_view path)
{
    // The colon counts as a separator too: "C:X.EXE" gives "X.EXE".
    const size_t sep = FindLastOf(path, "\\:");
    return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

std::string_view ExtensionOf(std::string_view path)
{
    const std::string_view name = FileNamePart(path);
    const size_t dot = name.rfind('.');
    // The dot is kept; only the file name part is searched, so "C:\A.B\FILE" gives an empty
    // extension.
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::string_view FolderPart(std::string_view path)
{
    const size_t sep = FindLastOf(path, "\\:");
    if (sep == std::string_view::npos)
        return std::string_view();
    // A drive root keeps its backslash.
    if (sep == 2 && path[1] == ':' && path[2] == '\\')
        return path.substr(0, 3);
    // Otherwise the separator goes: "C:\X\Y.EXE" gives "C:\X".
    return path.substr(0, sep);
}

std::string CutAfterExtension(const std::string& text, bool dllToo)
{
    // The search matches upper case only, so callers pass upper-cased text.
    size_t p = text.find(".EXE");
    if (p == std::string::npos && dllToo)
        p = text.find(".DLL");
    if (p == std::string::npos)
        return std::string();
    // One character past the extension is kept: "C:\P\X.EXE /S" gives "C:\P\X.EXE " with its
    // space; an extension at the very end gives "C:\P\X.EXE", since substr stops at the end of the
    // text.
    return text.substr(0, p + 5);
}

std::string WithoutCutTail(const std::string& path)
{
    // Fewer than five characters cannot hold an extension and a tail.
    if (path.size() < 5 || !IsCutTail(path.back()))
        return std::string();
    // The four characters before the tail must be the extension itself.
    const std::string_view before(path.data() + path.size() - 5, 4);
    if (before != ".EXE" && before != ".DLL")
        return std::string();
    // "C:\P\X.EXE " gives "C:\P\X.EXE".
    return path.substr(0, path.size() - 1);
}

std::string NamedPath(const std::string& raw)
{
    std::string path = raw;
    // Only the first quoted part is taken; an unclosed quote takes the rest of the text.
    const size_t open = raw.find('"');
    if (open != std::string::npos)
    {
        const size_t close = raw.find('"', open + 1);
        path = raw.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    if (path.find('%') == std::string::npos)
        return path;
    char buffer[2048];
    // The returned size counts the terminating null: 0 means failure, above 2047 means the result
    // did not fit; both give an empty path, which Exists reports as missing.
    const DWORD needed = ExpandEnvironmentStringsA(path.c_str(), buffer, 2047);
    if (needed == 0 || needed > 2047)
        return std::string();
    return buffer;
}

bool PathProbe::Exists(const std::string& path, PathKind kind)
{
    if (path.empty())
        return false;
    // The cache key is the exact string, so the same path in another letter case is looked up
    // again.
    auto found = _attributes.find(path);
    if (found == _attributes.end())
        found = _attributes.emplace(path, ExistenceAttributes(path)).first;
    const DWORD attributes = found->second;
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    switch (kind)
    {
    case PathKind::File:
        return !folder;
    case PathKind::Folder:
        return folder;
    case PathKind::Either:
        return true;
    }
    // Reached by no listed PathKind.
    return false;
}

bool PathProbe::NamedExists(const std::string& path, PathKind kind)
{
    return IsDrivePath(path) && Exists(path, kind);
}

bool IsMissing(PathProbe& probe, const std::string& built, const std::string& named, PathKind kind)
{
    // Found as soon as either form exists with the asked kind.
    return !probe.Exists(built, kind) && !probe.NamedExists(named, kind);
}

bool IsMissingAfterCut(PathProbe& probe, const std::string& built, const std::string& named)
{
    // For example, a built "C:\P\X.EXE," that is missing while "C:\P\X.EXE" exists does not count
    // as missing; an empty WithoutCutTail result adds nothing.
    return IsMissing(probe, built, named, PathKind::File) && !probe.Exists(WithoutCutTail(built), PathKind::File);
}

} // namespace regscan
