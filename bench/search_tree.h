#pragma once
// The generated tree of the DLL and duplicate search benchmarks, its bare walk and a clock.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/file_helpers.h"
#include "foundation/shared_state.h"
#include "toolkit/win32.h"

namespace bench
{

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The shape of a tree of `files` files: ten per folder, a hundred folders per middle folder (so 200,000
// files lie in 20,000 folders), nine ordinary files and one .DLL in each. Names repeat: an ordinary
// name about nine times, a DLL name about ten times. One DLL name in ten also has a copy in the tree's
// system folder, and its copies are real libraries with a version resource.
struct TreeShape
{
    int files;
    int Folders() const { return files / 10; }
    int OrdinaryNames() const { return files / 10; }
    int DllNames() const { return std::max(1, files / 100); }
    int KeptDllNames() const { return std::max(1, files / 1000); }
};

inline uint32_t Mix(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

inline std::string Format(const char* format, int a, int b = 0)
{
    char buffer[MAX_PATH];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

inline bool WriteBytes(const std::string& path, const std::string& bytes)
{
    const HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = bytes.empty() || WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    return ok;
}

inline std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    const HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(h);
    return bytes;
}

// The smallest library of the system folder that carries a version resource.
inline std::string SmallVersionedLibrary()
{
    char system[MAX_PATH];
    const std::string dir(system, GetSystemDirectoryA(system, sizeof system));
    std::string best;
    int64_t bestSize = INT64_MAX;
    for (const FolderEntry& e : ListFolder(dir + "\\"))
    {
        const std::string path = dir + "\\" + e.name;
        DWORD ignored = 0;
        if (e.size < 4096 || e.size >= bestSize || e.name.size() < 4 ||
            _stricmp(e.name.c_str() + e.name.size() - 4, ".dll") != 0 || GetFileVersionInfoSizeA(path.c_str(), &ignored) == 0)
            continue;
        best = path;
        bestSize = e.size;
    }
    return best.empty() ? std::string() : ReadBytes(best);
}

// Builds the tree below root (ending with a backslash); the system folder is root + "WINDOWS\SYSTEM".
inline void MakeTree(const std::string& root, const TreeShape& shape, const std::string& library)
{
    static const char* const kExtensions[] = {".txt", ".exe", ".jpg", ".htm", ".zip", ".dat", ".doc", ".bmp"};
    CreateDirectoryA((root + "WINDOWS").c_str(), nullptr);
    CreateDirectoryA((root + "WINDOWS\\SYSTEM").c_str(), nullptr);
    for (int n = 0; n < shape.KeptDllNames(); ++n)
        WriteBytes(root + Format("WINDOWS\\SYSTEM\\lib%05d.dll", n), library);

    const int folders = shape.Folders();
    for (int f = 0; f < folders; ++f)
    {
        const std::string middle = root + Format("part%03d", f / 100);
        if (f % 100 == 0)
            CreateDirectoryA(middle.c_str(), nullptr);
        const std::string folder = middle + Format("\\folder%05d\\", f);
        CreateDirectoryA(folder.c_str(), nullptr);
        for (int slot = 0; slot < 9; ++slot)
        {
            const uint32_t h = Mix(static_cast<uint32_t>(f * 10 + slot + 1));
            const int name = static_cast<int>(h % static_cast<uint32_t>(shape.OrdinaryNames()));
            const std::string file = folder + Format("doc%06d", name) + kExtensions[name % 8];
            WriteBytes(file, std::string(1 + (h >> 24) % 3, 'x'));
        }
        const int dll = static_cast<int>(Mix(static_cast<uint32_t>(f) + 0x9E3779B9u) %
                                         static_cast<uint32_t>(shape.DllNames()));
        WriteBytes(folder + Format("lib%05d.dll", dll), dll < shape.KeptDllNames() ? library : std::string(16, 'd'));
    }
}

inline void RemoveTree(const std::string& folder)
{
    for (const FolderEntry& e : ListFolder(folder + "\\"))
    {
        if (e.name == "." || e.name == "..")
            continue;
        const std::string path = folder + "\\" + e.name;
        if (IsFolderEntry(e.attributes) && !(e.attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            RemoveTree(path);
        else
            DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(folder.c_str());
}

// The bare walk: every entry of every folder with the lean listing, nothing else.
inline long BareWalk(const std::string& folder)
{
    long entries = 0;
    WIN32_FIND_DATAA data;
    const HANDLE h = FindFirstFileExA((folder + "*.*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                      nullptr, 2 /* FIND_FIRST_EX_LARGE_FETCH */);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    do
    {
        ++entries;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && data.cFileName[0] != '.')
            entries += BareWalk(folder + data.cFileName + "\\");
    } while (FindNextFileA(h, &data));
    FindClose(h);
    return entries;
}

// Exclusion lists of the size the shipped ones have, none of whose entries the tree holds.
inline void FillExclusions()
{
    ExcludedFiles.Clear();
    ExcludedFolders.Clear();
    DuplicateExclusions.Clear();
    for (int i = 0; i < 25; ++i)
    {
        ExcludedFiles.Add(Format("NOTHERE%02d.SYS", i));
        ExcludedFolders.Add(Format("C:\\NOTHERE%02d", i));
        DuplicateExclusions.Add(Format("NOTHERE%02d.INI", i));
    }
}

// Best of `rounds` timings of a step.
template <typename Step>
double BestSeconds(int rounds, Step step)
{
    double best = 1e9;
    for (int i = 0; i < rounds; ++i)
    {
        const auto start = Clock::now();
        step();
        best = std::min(best, Seconds(start));
    }
    return best;
}

} // namespace bench
