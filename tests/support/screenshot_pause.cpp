#include "tests/support/screenshot_pause.h"

#include <algorithm>
#include <cstdlib>

#include "tests/support/host_link.h"
#include "toolkit/application.h"
#include "toolkit/win32.h"

namespace
{

// The windows go on painting and answering meanwhile.
void PumpFor(DWORD milliseconds)
{
    const DWORD until = GetTickCount() + milliseconds;
    while (GetTickCount() < until)
    {
        tk::Application::Instance().PumpPending();
        Sleep(20);
    }
}

} // namespace

void HoldForScreenshot()
{
    const char* wait = std::getenv("KLARBO_SHOWCASE_SECONDS");
    if (!wait)
        return;
    PumpFor(static_cast<DWORD>(std::atoi(wait)) * 1000);
}

void ShootScreen(const std::string& name)
{
    const char* folder = std::getenv("KLARBO_SHOTS");
    if (!folder || !*folder)
        return;
    const std::string picture = std::string(folder) + "/" + name + ".png";
    // Wine: a host path, as its file functions take it.
    std::string seen = "\\\\?\\unix" + picture;
    std::replace(seen.begin(), seen.end(), '/', '\\');
    DeleteFileA(seen.c_str());
    // What was just shown is painted before the picture is taken.
    PumpFor(500);
    if (!StartHostProgram("/bin/sh", "-c \"xwd -root | convert xwd:- png:" + picture + ".part && mv " + picture +
                                         ".part " + picture + "\""))
        return;
    // The host takes the picture when it gets to it: until the picture is there, nothing may change.
    const DWORD until = GetTickCount() + 20000;
    while (GetTickCount() < until && GetFileAttributesA(seen.c_str()) == INVALID_FILE_ATTRIBUTES)
    {
        tk::Application::Instance().PumpPending();
        Sleep(20);
    }
}
