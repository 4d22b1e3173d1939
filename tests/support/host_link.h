#pragma once
#include <functional>
#include <string>

// Wine only: a symbolic link made on the host, which Wine lists as a folder with the reparse-point
// attribute (Wine 8 cannot make junctions or links itself). Removed again when the object goes.
class HostSymlink
{
public:
    // linkPath: a Windows path whose folder exists; targetPath: an existing Windows folder.
    HostSymlink(const std::string& linkPath, const std::string& targetPath);
    ~HostSymlink();
    HostSymlink(const HostSymlink&) = delete;
    HostSymlink& operator=(const HostSymlink&) = delete;

    // False where the host cannot be reached (not under Wine); a test then skips.
    bool Made() const { return _made; }

private:
    std::string _linkPath;
    std::string _unixLink;
    bool _made = false;
};

// Starts a host program under Wine (a Unix path), in the folder of drive C. Wine gives no handle to a host
// process, so the caller waits for its effect. False when it did not start.
bool StartHostProgram(const std::string& program, const std::string& arguments);
// Polls until the condition holds or about the given time has passed; the condition's last answer.
bool WaitFor(const std::function<bool()>& condition, unsigned milliseconds = 10000);
// The Unix path of an existing Windows path; empty when Wine cannot tell.
std::string UnixPathOf(const std::string& windowsPath);
