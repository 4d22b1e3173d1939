#pragma once
#include <string>
#include <vector>

// An ordered list of texts whose lookups ignore case (the exclusion lists).
class TextList
{
public:
    void Add(const std::string& text) { _items.push_back(text); }
    void Clear() { _items.clear(); }
    int Count() const { return static_cast<int>(_items.size()); }
    const std::string& operator[](int index) const { return _items.at(static_cast<size_t>(index)); }
    // -1 when no entry equals the text without regard to case.
    int IndexOf(const std::string& text) const;
    bool Contains(const std::string& text) const { return IndexOf(text) >= 0; }
    void Delete(int index) { _items.erase(_items.begin() + index); }
    const std::vector<std::string>& Items() const { return _items; }

private:
    std::vector<std::string> _items;
};
