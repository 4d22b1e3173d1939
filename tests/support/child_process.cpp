/*
 * Starts a child process and later watches or ends it through the PROCESS_INFORMATION it keeps;
 * every call first checks whether CreateProcessA succeeded.
 */
#include "tests/support/child_process.h"

ChildProcess::ChildProcess(const std::string& program, const std::string& arguments, bool hidden)
{
    // The program is quoted as the first word so that a path with spaces stays one argument;
    // CreateProcessA may write into this buffer, so it is not const.
    std::string commandLine = "\"" + program + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (hidden)
    {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
    }
    _started = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &_process) != FALSE;
}

ChildProcess::~ChildProcess()
{
    if (!_started)
        return;
    // A process still running is ended with exit code 99 before both handles are closed.
    if (Running())
        TerminateProcess(_process.hProcess, 99);
    CloseHandle(_process.hThread);
    CloseHandle(_process.hProcess);
}

bool ChildProcess::Running() const
{
    return _started && WaitForSingleObject(_process.hProcess, 0) == WAIT_TIMEOUT;
}

int ChildProcess::WaitForEnd(DWORD milliseconds) const
{
    // A timeout, a process that never started, and a failed wait or exit-code read all give -1.
    if (!_started || WaitForSingleObject(_process.hProcess, milliseconds) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    if (!GetExitCodeProcess(_process.hProcess, &code))
        return -1;
    return static_cast<int>(code);
}
