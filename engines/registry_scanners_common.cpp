#include "engines/registry_scanners_common.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/path_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "foundation/wow64_redirection.h"

namespace regscan
{

namespace
{

// The system's upper case of every byte of the current code page, made once.
const std::array<unsigned char, 256>& UpperTable()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<char, 256> chars{};
        for (int i = 0; i < 256; ++i)
            chars[i] = static_cast<char>(i);
        CharUpperBuffA(chars.data() + 1, 255);
        std::array<unsigned char, 256> result{};
        for (int i = 0; i < 256; ++i)
            result[i] = static_cast<unsigned char>(chars[i]);
        return result;
    }();
    return table;
}

unsigned char Up(char c)
{
    return UpperTable()[static_cast<unsigned char>(c)];
}

// Enough for a key name (at most 255 characters) and for a value name (at most 16383).
constexpr DWORD kKeyNameBuffer = 256;
constexpr DWORD kValueNameBuffer = 16384;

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

bool LessNoCase(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char x = Up(a[i]);
        const unsigned char y = Up(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (Up(a[i]) != Up(b[i]))
            return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

void NameList::Clear()
{
    _buffer.clear();
    _entries.clear();
}

void NameList::Add(const char* text, size_t length)
{
    const Entry entry{static_cast<uint32_t>(_buffer.size()), static_cast<uint32_t>(length)};
    _buffer.insert(_buffer.end(), text, text + length);
    _buffer.push_back('\0');
    _entries.push_back(entry);
}

void NameList::SortNoCase()
{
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
    char name[kKeyNameBuffer];
    for (DWORD index = 0;; ++index)
    {
        DWORD size = kKeyNameBuffer;
        const LONG result = RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS)
            return true;
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            return index > 0;
        Add(name, size);
    }
}

bool NameList::ReadValueNames(HKEY key)
{
    Clear();
    _valueName.resize(kValueNameBuffer);
    for (DWORD index = 0;; ++index)
    {
        DWORD size = kValueNameBuffer;
        const LONG result = RegEnumValueA(key, index, _valueName.data(), &size, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS)
            return true;
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            return index > 0;
        Add(_valueName.data(), size);
    }
}

namespace
{

// Kind and bytes of a value; false when it is missing or unreadable. Most values fit the stack buffer.
bool Query(HKEY key, const char* value, DWORD& type, std::string& heap, const char*& data, DWORD& size,
           char (&stack)[1024])
{
    size = sizeof stack;
    LONG result = RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(stack), &size);
    if (result == ERROR_SUCCESS)
    {
        data = stack;
        return true;
    }
    for (int attempt = 0; attempt < 4 && result == ERROR_MORE_DATA; ++attempt)
    {
        heap.assign(size, '\0');
        size = static_cast<DWORD>(heap.size());
        result = RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(heap.data()), &size);
        if (result == ERROR_SUCCESS)
        {
            data = heap.data();
            return true;
        }
    }
    return false;
}

void AssignText(const char* data, DWORD size, std::string& out)
{
    const char* nul = static_cast<const char*>(std::memchr(data, '\0', size));
    out.assign(data, nul ? static_cast<size_t>(nul - data) : size);
}

} // namespace

void ReadStr(HKEY key, const char* value, std::string& out)
{
    out.clear();
    char stack[1024];
    std::string heap;
    const char* data = nullptr;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (!Query(key, value, type, heap, data, size, stack))
        return;
    switch (type)
    {
    case REG_SZ:
        AssignText(data, size, out);
        return;
    case REG_DWORD:
    case REG_BINARY:
    {
        if (type == REG_BINARY && size > 4)
            return;
        uint32_t number = 0;
        for (DWORD i = 0; i < size && i < 4; ++i)
            number |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
        out = IntToStr(static_cast<int32_t>(number));
        return;
    }
    default:
        return;
    }
}

bool ReadSubkeyStr(HKEY parent, const std::string& subkey, std::string& out)
{
    out.clear();
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, subkey.c_str(), 0, kEntryAccess, &key) != ERROR_SUCCESS)
        return false;
    ReadStr(key, "", out);
    RegCloseKey(key);
    return true;
}

TextValue ReadText(HKEY key, const char* value, std::string& out)
{
    out.clear();
    char stack[1024];
    std::string heap;
    const char* data = nullptr;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (!Query(key, value, type, heap, data, size, stack))
        return TextValue::Missing;
    if (type != REG_SZ)
        return TextValue::OtherKind;
    AssignText(data, size, out);
    return TextValue::Text;
}

bool IsExcluded(const std::string& path)
{
    return !path.empty() && ExcludedFiles.Contains(path);
}

bool IsDrivePath(std::string_view path)
{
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
    const size_t sep = path.find_last_of("\\:");
    return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

std::string_view ExtensionOf(std::string_view path)
{
    const std::string_view name = FileNamePart(path);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::string_view FolderPart(std::string_view path)
{
    const size_t sep = path.find_last_of("\\:");
    if (sep == std::string_view::npos)
        return std::string_view();
    // A drive root keeps its backslash.
    if (sep == 2 && path[1] == ':' && path[2] == '\\')
        return path.substr(0, 3);
    return path.substr(0, sep);
}

std::string CutAfterExtension(const std::string& text, bool dllToo)
{
    size_t p = text.find(".EXE");
    if (p == std::string::npos && dllToo)
        p = text.find(".DLL");
    if (p == std::string::npos)
        return std::string();
    return text.substr(0, p + 5);
}

std::string WithoutCutTail(const std::string& path)
{
    if (path.size() < 5 || !IsCutTail(path.back()))
        return std::string();
    const std::string_view before(path.data() + path.size() - 5, 4);
    if (before != ".EXE" && before != ".DLL")
        return std::string();
    return path.substr(0, path.size() - 1);
}

std::string NamedPath(const std::string& raw)
{
    std::string path = raw;
    const size_t open = raw.find('"');
    if (open != std::string::npos)
    {
        const size_t close = raw.find('"', open + 1);
        path = raw.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    if (path.find('%') == std::string::npos)
        return path;
    char buffer[2048];
    const DWORD needed = ExpandEnvironmentStringsA(path.c_str(), buffer, 2047);
    if (needed == 0 || needed > 2047)
        return std::string();
    return buffer;
}

bool PathProbe::Exists(const std::string& path, PathKind kind)
{
    if (path.empty())
        return false;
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
    return false;
}

bool PathProbe::NamedExists(const std::string& path, PathKind kind)
{
    return IsDrivePath(path) && Exists(path, kind);
}

bool IsMissing(PathProbe& probe, const std::string& built, const std::string& named, PathKind kind)
{
    return !probe.Exists(built, kind) && !probe.NamedExists(named, kind);
}

bool IsMissingAfterCut(PathProbe& probe, const std::string& built, const std::string& named)
{
    return IsMissing(probe, built, named, PathKind::File) && !probe.Exists(WithoutCutTail(built), PathKind::File);
}

} // namespace regscan
