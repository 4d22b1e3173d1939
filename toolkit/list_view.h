#pragma once
#include <memory>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace tk
{

class ListView;

// One item of an item-mode list view: a caption (it may hold a line feed) and an image index.
class ListItem
{
public:
    const std::string& Caption() const { return _caption; }
    void SetCaption(const std::string& text);
    int ImageIndex() const { return _imageIndex; }
    void SetImageIndex(int index);
    int Index() const { return _index; }

private:
    friend class ListView;
    ListView* _view = nullptr;
    int _index = 0;
    std::string _caption;
    int _imageIndex = -1;
};

// A list view. Item mode keeps ListItem objects (stable addresses); owner-data mode keeps only a count
// and lets its owner supply the texts.
class ListView : public Control
{
public:
    explicit ListView(Component* owner = nullptr) : Control(owner) {}

    ListItem& AddItem(const std::string& caption, int imageIndex);
    void Clear();
    int ItemCount() const { return static_cast<int>(_items.size()); }
    ListItem& Item(int index) { return *_items.at(static_cast<size_t>(index)); }
    const ListItem& Item(int index) const { return *_items.at(static_cast<size_t>(index)); }

    int OwnerDataCount() const { return _ownerDataCount; }
    void SetOwnerDataCount(int count);

protected:
    friend class ListItem;
    // Hooks for a windowed list view to mirror item changes.
    virtual void ItemAdded(ListItem&) {}
    virtual void ItemChanged(ListItem&) {}
    virtual void ItemsCleared() {}
    virtual void OwnerDataCountChanged() {}

private:
    std::vector<std::unique_ptr<ListItem>> _items;
    int _ownerDataCount = 0;
};

} // namespace tk
