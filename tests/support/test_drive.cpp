#include "tests/support/test_drive.h"

#include <vector>

#include "toolkit/win32.h"

std::string TestDrive::File(const std::string& relative, const std::string& content) const
{
    _backing.File(relative, content);
    return Root() + relative;
}

std::string TestDrive::Folder(const std::string& relative) const
{
    _backing.Folder(relative);
    return Root() + relative;
}

void TestDrive::Clear() const
{
    WIN32_FIND_DATAA fd;
    const HANDLE h = FindFirstFileA((_backing.Path() + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    std::vector<std::string> names;
    do
    {
        const std::string name = fd.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    for (const std::string& name : names)
    {
        const std::string path = _backing.Path() + "\\" + name;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!DeleteFileA(path.c_str()))
            RemoveTree(path);
    }
}
