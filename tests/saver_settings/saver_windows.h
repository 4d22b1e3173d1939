#pragma once
#include "saver/settings_dialog.h"
#include "saver/starfield_window.h"
#include "toolkit/component.h"

// The saver's two windows as the program makes them: the full-screen window first, then the dialog,
// both owned by one application object, captions translated.
struct SaverWindows
{
    SaverWindows();
    tk::Component application;
    TForm2* form2;
    TForm1* form1;
};
