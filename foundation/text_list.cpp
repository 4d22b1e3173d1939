/*
 * Finds an entry by a linear scan under the EqualNoCase rule; the first match wins.
 */
#include "foundation/text_list.h"

#include "foundation/text_helpers.h"

int TextList::IndexOf(const std::string& text) const
{
    for (size_t i = 0; i < _items.size(); ++i)
    {
        if (EqualNoCase(_items[i], text))
            return static_cast<int>(i);
    }
    return -1;
}
