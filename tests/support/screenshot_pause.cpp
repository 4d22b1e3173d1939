#include "tests/support/screenshot_pause.h"

#include <cstdlib>

#include "toolkit/application.h"
#include "toolkit/win32.h"

void HoldForScreenshot()
{
    const char* wait = std::getenv("KLARBO_SHOWCASE_SECONDS");
    if (!wait)
        return;
    const DWORD until = GetTickCount() + static_cast<DWORD>(std::atoi(wait)) * 1000;
    while (GetTickCount() < until)
    {
        tk::Application::Instance().PumpPending();
        Sleep(20);
    }
}
