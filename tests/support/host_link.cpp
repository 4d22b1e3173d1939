#include "tests/support/host_link.h"

#include "foundation/host_root_drive.h"
#include "toolkit/win32.h"

std::string UnixPathOf(const std::string& windowsPath)
{
    const std::string direct = WineHostPath(windowsPath);
    if (!direct.empty())
        return direct;
    // A path that does not exist yet: its folder's Unix path and the name.
    const size_t slash = windowsPath.rfind('\\');
    if (slash == std::string::npos)
        return std::string();
    const std::string folder = WineHostPath(windowsPath.substr(0, slash));
    return folder.empty() ? std::string() : folder + "/" + windowsPath.substr(slash + 1);
}

bool StartHostProgram(const std::string& program, const std::string& arguments)
{
    std::string windowsProgram = "\\\\?\\unix" + program;
    for (char& c : windowsProgram)
    {
        if (c == '/')
            c = '\\';
    }
    std::string commandLine = program + " " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(windowsProgram.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\",
                        &startup, &process))
        return false;
    if (process.hThread)
        CloseHandle(process.hThread);
    if (process.hProcess)
        CloseHandle(process.hProcess);
    return true;
}

bool WaitFor(const std::function<bool()>& condition, unsigned milliseconds)
{
    // Checks every 20 ms, so the default 10000 gives 500 rounds plus one last check.
    for (unsigned waited = 0; waited < milliseconds; waited += 20)
    {
        if (condition())
            return true;
        Sleep(20);
    }
    return condition();
}

HostSymlink::HostSymlink(const std::string& linkPath, const std::string& targetPath) : _linkPath(linkPath)
{
    const std::string target = UnixPathOf(targetPath);
    _unixLink = UnixPathOf(linkPath);
    if (target.empty() || _unixLink.empty() || !StartHostProgram("/bin/ln", "-s " + target + " " + _unixLink))
        return;
    // The link counts as made only once Windows sees the link path, since the host process cannot
    // be waited on.
    _made = WaitFor([this] { return GetFileAttributesA(_linkPath.c_str()) != INVALID_FILE_ATTRIBUTES; });
}

HostSymlink::~HostSymlink()
{
    if (_made && StartHostProgram("/bin/rm", "-f " + _unixLink))
        WaitFor([this] { return GetFileAttributesA(_linkPath.c_str()) == INVALID_FILE_ATTRIBUTES; });
}
