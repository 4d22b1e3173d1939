#include "saver/saver_command.h"
#include "saver/saver_program.h"
#include "toolkit/win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try
    {
        return RunOrvanSaver(FirstArgument(GetCommandLineA()));
    }
    catch (...)
    {
        // Nothing more to save or show: a screen saver that cannot start simply does not run.
        return 1;
    }
}
