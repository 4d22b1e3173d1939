/*
 * Gives tests a folder of their own on disk, plus file helpers. A ScratchFolder builds its path
 * from the process id and a counter, clears any leftover of that name, and creates it with its
 * parents; destroying it removes the whole tree. File and Folder create their parents inside it
 * before returning full paths. The free helpers check, list, delete and size files with the 8-bit
 * calls.
 */
#include "tests/support/scratch_folder.h"

#include <atomic>
#include <fstream>

#include "toolkit/win32.h"

namespace
{

void MakeFolders(const std::string& path)
{
    // Starting at 3 skips a drive root such as "C:\". For "C:\a\b", "C:\a" is made at i=4 and
    // "C:\a\b" at i=6; folders that already exist make the call fail, and that is ignored.
    for (size_t i = 3; i <= path.size(); ++i)
    {
        if (i == path.size() || path[i] == '\\')
            CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
    }
}

} // namespace

ScratchFolder::ScratchFolder(const std::string& parent)
{
    // The counter is shared by every instance, so two folders in one process differ, and the
    // process id keeps processes apart.
    static std::atomic<int> counter{0};
    _path = parent + "\\klarbo_test_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
    // Removing first clears a leftover from an earlier run that had the same id and count.
    RemoveTree(_path);
    MakeFolders(_path);
}

ScratchFolder::~ScratchFolder()
{
    RemoveTree(_path);
}

std::string ScratchFolder::File(const std::string& relative, const std::string& content) const
{
    const std::string full = _path + "\\" + relative;
    // full always holds a backslash after _path, so the file's parent folders are the part before
    // the last one.
    MakeFolders(full.substr(0, full.rfind('\\')));
    std::ofstream out(full, std::ios::binary);
    out << content;
    return full;
}

std::string ScratchFolder::Folder(const std::string& relative) const
{
    const std::string full = _path + "\\" + relative;
    MakeFolders(full);
    return full;
}

bool FileExists(const std::string& path)
{
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const std::string& path)
{
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((path + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::string name = fd.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string full = path + "\\" + name;
            // Clearing attributes such as read-only keeps the delete below from being refused.
            SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            // A directory that is a reparse point is removed as a link without descending, so its
            // target's contents stay.
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                RemoveTree(full);
            else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveDirectoryA(full.c_str());
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    // The folder itself goes last, once it is empty; for a missing path, nothing is found and
    // nothing happens.
    RemoveDirectoryA(path.c_str());
}

std::vector<std::string> FilesIn(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    // Only bare names come back, without the folder; a pattern such as "*" also yields "." and
    // "..".
    HANDLE find = FindFirstFileA((folder + "\\" + pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(data.cFileName);
    while (FindNextFileA(find, &data));
    FindClose(find);
    return names;
}

// A file of the given size whose blocks the host need not allocate.
bool MakeSizedFile(const std::string& path, int64_t size)
{
    const HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER at;
    at.QuadPart = size;
    // Moving the pointer to size and setting the end there gives the file that length; a size of 0
    // leaves it empty.
    const bool sized = SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    return sized;
}
