#pragma once
#include <string>
#include <vector>

namespace tk
{

// A named, tagged object in an ownership tree: an owner destroys what it owns, in reverse order of
// creation, and lists it in creation order (the order in which captions are translated).
class Component
{
public:
    explicit Component(Component* owner = nullptr);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    std::string Name;
    int Tag = 0;

    Component* Owner() const { return _owner; }
    const std::vector<Component*>& Components() const { return _components; }
    Component* FindComponent(const std::string& name) const;

private:
    void Remove(Component* child);

    Component* _owner = nullptr;
    std::vector<Component*> _components;
};

} // namespace tk
