/*
 * Loads texts from the running module's string table and appends a count line, in those texts, to
 * a list item's caption.
 */
#include "foundation/strings.h"

#include "foundation/text_helpers.h"
#include "toolkit/list_view.h"
#include "toolkit/win32.h"

std::string LoadLangString(int number)
{
    char buffer[511];
    // Room for 510 characters and the NUL; a longer string is cut short, and a missing one gives
    // the empty text.
    const int length = LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(number), buffer, sizeof buffer);
    if (length <= 0)
        return std::string();
    return std::string(buffer, static_cast<size_t>(length));
}

void SetCategoryCount(tk::ListItem& item, int count)
{
    std::string line;
    // The singular text only for exactly one; every other count, 0 included, gets the number and
    // the plural text on a new caption line.
    if (count == 1)
        line = LoadLangString(20213);
    else
        line = IntToStr(count) + " " + LoadLangString(20212);
    item.SetCaption(item.Caption() + "\n" + line);
}
