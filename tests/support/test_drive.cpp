#include "tests/support/test_drive.h"

#include <vector>

#include "tests/support/host_link.h"
#include "toolkit/win32.h"

TestDrive::TestDrive()
{
    const std::string backing = UnixPathOf(_backing.Path());
    std::string dosdevices = UnixPathOf("C:\\");
    while (!dosdevices.empty() && dosdevices.back() == '/')
        dosdevices.pop_back();
    const size_t slash = dosdevices.rfind('/');
    if (backing.empty() || slash == std::string::npos)
        return;
    dosdevices.resize(slash);
    std::string hostFolder = "\\\\?\\unix" + dosdevices;
    for (char& c : hostFolder)
    {
        if (c == '/')
            c = '\\';
    }
    for (char letter = 'T'; letter <= 'Y' && !_letter; ++letter)
    {
        const std::string link = hostFolder + "\\" + std::string(1, static_cast<char>(letter - 'A' + 'a')) + ":";
        if (GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES)
            _letter = letter;
    }
    if (!_letter)
        return;
    const std::string name(1, static_cast<char>(_letter - 'A' + 'a'));
    _unixLink = dosdevices + "/" + name + ":";
    _hostLink = hostFolder + "\\" + name + ":";
    // The drive is looked at only once the link is there: a miss would be remembered.
    const std::string& link = _hostLink;
    _made = StartHostProgram("/bin/ln", "-s " + backing + " " + _unixLink) &&
            WaitFor([&link] { return GetFileAttributesA(link.c_str()) != INVALID_FILE_ATTRIBUTES; }) &&
            GetFileAttributesA(Root().c_str()) != INVALID_FILE_ATTRIBUTES;
}

TestDrive::~TestDrive()
{
    if (_unixLink.empty())
        return;
    const std::string& link = _hostLink;
    if (StartHostProgram("/bin/rm", "-f " + _unixLink))
        WaitFor([&link] { return GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES; });
}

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
