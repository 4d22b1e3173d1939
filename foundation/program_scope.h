#pragma once
#include "toolkit/handles.h"
#include "toolkit/win32.h"

// What both programs hold for their whole run, and the names they share.

// The single-instance guards of the two programs.
extern const char* const kKlarboMutexName;
extern const char* const kSaverMutexName;
// Klarbo's options under HKEY_LOCAL_MACHINE; the screen saver reads them.
extern const char* const kOptionsKey;

// A named mutex asked for with initial ownership, closed exactly once. Obtained() is false when the
// system returned no handle or the mutex existed already: another instance runs.
class InstanceMutex
{
public:
    explicit InstanceMutex(const char* name);

    bool Obtained() const { return _handle.IsOpen() && !_existed; }
    void Close() { _handle.Close(); }

private:
    tk::KernelHandle _handle;
    bool _existed = false;
};

// COM for the current thread from construction to destruction (the shortcut reader needs it).
class ComScope
{
public:
    ComScope();
    ~ComScope();
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool _initialised = false;
};
