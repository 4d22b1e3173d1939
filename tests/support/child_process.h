#pragma once
#include <string>

#include "toolkit/win32.h"

// A program started as a process of its own, as Windows or the shell would start it. One still running
// when the object goes is ended, so that a failed test leaves nothing behind.
class ChildProcess
{
public:
    // Runs "program" arguments; hidden: its window is not shown.
    ChildProcess(const std::string& program, const std::string& arguments, bool hidden = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return _started; }
    bool Running() const;
    // The exit code once it has ended within the time (INFINITE waits for good), else -1.
    int WaitForEnd(DWORD milliseconds) const;

private:
    PROCESS_INFORMATION _process{};
    bool _started = false;
};
