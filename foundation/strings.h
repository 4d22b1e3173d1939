#pragma once
#include <string>

namespace tk
{
class ListItem;
}

// The text of a number in the running program's string table; empty when the number is missing.
std::string LoadLangString(int number);
// Appends the found-count line ("5 Items", "1 Item") to a category item's caption.
void SetCategoryCount(tk::ListItem& item, int count);
