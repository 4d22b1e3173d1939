/*
 * Loads a named bitmap resource from the program's own executable module.
 */
#include "controls/pictures.h"

#include "toolkit/bitmap.h"

bool LoadPicture(tk::Bitmap& bitmap, const char* name)
{
    return bitmap.LoadFromResource(GetModuleHandleA(nullptr), name);
}
