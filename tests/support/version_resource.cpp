/*
 * Builds a version resource in memory from a VersionStamp and writes it into a copy of a system
 * library. NodeWriter lays out each node as length, value length, type, UTF-16 key and value,
 * padded to 4 bytes. Open leaves the length at zero and Close fills it in once the children are
 * written, so nested nodes close in reverse order of opening.
 */
#include "tests/support/version_resource.h"

#include <gtest/gtest.h>

#include "toolkit/win32.h"

namespace
{

// Appends VS_VERSIONINFO-style nodes; offsets are absolute, so padding to 32 bits is exact.
class NodeWriter
{
public:
    // Opens a node and returns its start, for Close.
    size_t Open(const std::string& key, uint16_t valueLength, uint16_t type)
    {
        // Aligning before the header puts each node on 32 bits, as the previous sibling may end on
        // a 2-byte boundary.
        Align();
        const size_t start = _bytes.size();
        Word(0);
        Word(valueLength);
        Word(type);
        WideText(key);
        Align();
        return start;
    }
    void Close(size_t start)
    {
        // The length spans header, key, padding, value and all children; a node opened at 40 whose
        // content ends at 96 gets 56.
        const size_t length = _bytes.size() - start;
        _bytes[start] = static_cast<uint8_t>(length & 0xFF);
        _bytes[start + 1] = static_cast<uint8_t>(length >> 8);
    }
    void Word(uint16_t w)
    {
        _bytes.push_back(static_cast<uint8_t>(w & 0xFF));
        _bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    void Dword(uint32_t d)
    {
        Word(static_cast<uint16_t>(d & 0xFFFF));
        Word(static_cast<uint16_t>(d >> 16));
    }
    void WideText(const std::string& text)
    {
        // Each byte is widened to one 16-bit unit as it is, with no code page conversion.
        for (unsigned char c : text)
            Word(c);
        Word(0);
    }
    void Align()
    {
        while (_bytes.size() % 4 != 0)
            _bytes.push_back(0);
    }
    std::vector<uint8_t>& Bytes() { return _bytes; }

private:
    std::vector<uint8_t> _bytes;
};

uint32_t High(const uint16_t parts[4])
{
    return (static_cast<uint32_t>(parts[0]) << 16) | parts[1];
}

uint32_t Low(const uint16_t parts[4])
{
    return (static_cast<uint32_t>(parts[2]) << 16) | parts[3];
}

std::string BaseLibrary()
{
    char system[MAX_PATH];
    const UINT n = GetSystemDirectoryA(system, sizeof system);
    const std::string dir(system, n);
    // The first of these that the system folder holds is copied.
    for (const char* name : {"normaliz.dll", "sfc.dll", "version.dll", "kernel32.dll"})
    {
        const std::string path = dir + "\\" + name;
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            return path;
    }
    return std::string();
}

void WriteLibrary(const std::string& path, const std::vector<uint8_t>* resource, int64_t padTo)
{
    const std::string base = BaseLibrary();
    ASSERT_FALSE(base.empty()) << "no library to copy in the system folder";
    ASSERT_TRUE(CopyFileA(base.c_str(), path.c_str(), FALSE)) << path;
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // TRUE deletes every existing resource, so the result holds only the version resource, or none
    // at all.
    HANDLE update = BeginUpdateResourceA(path.c_str(), TRUE);
    ASSERT_NE(update, nullptr) << path;
    if (resource)
    {
        // Type 16 is the version resource type; the block is stored as id 1, language neutral.
        ASSERT_TRUE(UpdateResourceA(update, MAKEINTRESOURCEA(16), MAKEINTRESOURCEA(1),
                                    MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                    const_cast<uint8_t*>(resource->data()), static_cast<DWORD>(resource->size())));
    }
    ASSERT_TRUE(EndUpdateResourceA(update, FALSE)) << path;
    // Padding only ever grows the file; a padTo at or below the written size leaves it as it is.
    if (padTo > FileLength(path))
        SetFileLength(path, padTo);
}

} // namespace

VersionStamp FileVersion(uint16_t major, uint16_t minor, uint16_t release, uint16_t build)
{
    VersionStamp stamp;
    stamp.file[0] = major;
    stamp.file[1] = minor;
    stamp.file[2] = release;
    stamp.file[3] = build;
    return stamp;
}

std::vector<uint8_t> BuildVersionResource(const VersionStamp& stamp)
{
    NodeWriter w;
    // The root's value length is the fixed block's size, or 0 when the stamp has none; type 0
    // marks a binary value.
    const size_t root = w.Open("VS_VERSION_INFO", stamp.fixedBlock ? sizeof(VS_FIXEDFILEINFO) : 0, 0);
    if (stamp.fixedBlock)
    {
        // Signature and structure version come first, then the version halves, flags, OS and file
        // type; the last three zeros fill the subtype and the date.
        w.Dword(0xFEEF04BD);
        w.Dword(0x00010000);
        w.Dword(High(stamp.file));
        w.Dword(Low(stamp.file));
        w.Dword(High(stamp.product));
        w.Dword(Low(stamp.product));
        w.Dword(stamp.flagsMask);
        w.Dword(stamp.flags);
        w.Dword(VOS__WINDOWS32);
        w.Dword(VFT_DLL);
        w.Dword(0);
        w.Dword(0);
        w.Dword(0);
    }
    if (!stamp.tables.empty())
    {
        const size_t info = w.Open("StringFileInfo", 0, 1);
        for (const auto& [name, strings] : stamp.tables)
        {
            const size_t table = w.Open(name, 0, 1);
            for (const auto& [key, value] : strings)
            {
                // A string's value length counts UTF-16 units including the terminator: "Test
                // library" gives 13.
                const size_t entry = w.Open(key, static_cast<uint16_t>(value.size() + 1), 1);
                w.WideText(value);
                w.Close(entry);
            }
            w.Close(table);
        }
        w.Close(info);
    }
    if (!stamp.translations.empty())
    {
        const size_t info = w.Open("VarFileInfo", 0, 1);
        // Here the value length is in bytes: each pair takes two 16-bit words, so the default
        // single pair gives 4.
        const size_t var = w.Open("Translation", static_cast<uint16_t>(4 * stamp.translations.size()), 0);
        for (const auto& [language, codePage] : stamp.translations)
        {
            w.Word(language);
            w.Word(codePage);
        }
        w.Close(var);
        w.Close(info);
    }
    w.Close(root);
    return w.Bytes();
}

void WriteVersionedDll(const std::string& path, const VersionStamp& stamp, int64_t padTo)
{
    const std::vector<uint8_t> resource = BuildVersionResource(stamp);
    WriteLibrary(path, &resource, padTo);
}

void WriteBareDll(const std::string& path, int64_t padTo)
{
    WriteLibrary(path, nullptr, padTo);
}

void SetFileLength(const std::string& path, int64_t length)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    LARGE_INTEGER at;
    at.QuadPart = length;
    // Setting the end past the current size grows the file, and a smaller length cuts it;
    // OPEN_ALWAYS creates a missing file.
    const bool ok = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    ASSERT_TRUE(ok) << path;
}

int64_t FileLength(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}
