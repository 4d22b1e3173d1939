#include "toolkit/list_view.h"

namespace tk
{

void ListItem::SetCaption(const std::string& text)
{
    _caption = text;
    if (_view)
        _view->ItemChanged(*this);
}

void ListItem::SetImageIndex(int index)
{
    _imageIndex = index;
    if (_view)
        _view->ItemChanged(*this);
}

ListItem& ListView::AddItem(const std::string& caption, int imageIndex)
{
    auto item = std::make_unique<ListItem>();
    item->_view = this;
    item->_index = static_cast<int>(_items.size());
    item->_caption = caption;
    item->_imageIndex = imageIndex;
    _items.push_back(std::move(item));
    ItemAdded(*_items.back());
    return *_items.back();
}

void ListView::Clear()
{
    _items.clear();
    ItemsCleared();
}

void ListView::SetOwnerDataCount(int count)
{
    _ownerDataCount = count;
    OwnerDataCountChanged();
}

} // namespace tk
