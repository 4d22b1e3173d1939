#include "cleaner/klarbo_program.h"
#include "toolkit/win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try
    {
        return RunKlarbo();
    }
    catch (...)
    {
        // Nothing is left to save: the options and lists are written only by a window that closed.
        return 1;
    }
}
