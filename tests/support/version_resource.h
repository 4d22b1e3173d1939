#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a test DLL's version resource holds.
struct VersionStamp
{
    uint16_t file[4] = {1, 0, 0, 0};   // major, minor, release, build
    uint16_t product[4] = {1, 0, 0, 0};
    uint32_t flags = 0;               // VS_FF_* as stored
    uint32_t flagsMask = 0x3F;
    bool fixedBlock = true;           // false: the root carries no fixed block
    // Language and code page pairs listed under VarFileInfo\Translation; none: no translation list.
    std::vector<std::pair<uint16_t, uint16_t>> translations = {{0x0409, 0x04E4}};
    // One string table per entry: its eight-digit name ("040904E4") and its key/value strings.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> tables = {
        {"040904E4", {{"CompanyName", "Klarbo Test"}, {"FileDescription", "Test library"}}}};
};

// A version with these four parts and everything else as by default.
VersionStamp FileVersion(uint16_t major, uint16_t minor, uint16_t release, uint16_t build);

// The serialised VS_VERSIONINFO block.
std::vector<uint8_t> BuildVersionResource(const VersionStamp& stamp);

// Writes a small real library to path whose only resource is the given version resource, then pads it
// with zero bytes to padTo bytes when that is larger. Fails the running test when it cannot.
void WriteVersionedDll(const std::string& path, const VersionStamp& stamp, int64_t padTo = 0);
// The same library without any resource.
void WriteBareDll(const std::string& path, int64_t padTo = 0);
// Sets a file's size; the added bytes read as zeros (a sparse file where the file system allows).
void SetFileLength(const std::string& path, int64_t length);
int64_t FileLength(const std::string& path);
