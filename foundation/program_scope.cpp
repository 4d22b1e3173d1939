#include "foundation/program_scope.h"

#include <objbase.h>

const char* const kKlarboMutexName = "Vexa-Klarbo Guard";
const char* const kSaverMutexName = "Screensaver ORVAN";
const char* const kOptionsKey = "SOFTWARE\\Zelmar\\Klarbo-ORVAN\\Options";

InstanceMutex::InstanceMutex(const char* name)
{
    SetLastError(0);
    _handle.Reset(CreateMutexA(nullptr, TRUE, name));
    // Any error after the call counts: the mutex is then not ours alone.
    _existed = _handle.IsOpen() && GetLastError() != 0;
}

ComScope::ComScope() : _initialised(SUCCEEDED(CoInitialize(nullptr))) {}

ComScope::~ComScope()
{
    if (_initialised)
        CoUninitialize();
}
