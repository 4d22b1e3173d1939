/*
 * Creates the full-screen window, then the dialog that refers to it, then translates captions.
 */
#include "tests/saver_settings/saver_windows.h"

#include "controls/translate_forms.h"

SaverWindows::SaverWindows()
{
    form2 = new TForm2(&application);
    form1 = new TForm1(&application, *form2);
    form2->SetSettingsDialog(form1);
    TranslateForms(application);
}
