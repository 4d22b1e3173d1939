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

    // Asks that observer be told, through its Notification, when this component is destroyed. The
    // request ends by itself when either of the two goes first.
    void FreeNotification(Component* observer);
    void RemoveFreeNotification(Component* observer);

protected:
    // A component that this one asked to watch is being destroyed: forget every link to it. Only its
    // address is valid by then.
    virtual void Notification(Component* removed);

private:
    void Remove(Component* child);

    Component* _owner = nullptr;
    std::vector<Component*> _components;
    // Both directions: whom this one tells, and whom it asked to be told by.
    std::vector<Component*> _observers;
    std::vector<Component*> _observed;
};

} // namespace tk
