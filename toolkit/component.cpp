/*
 * An owner keeps a list of what it owns and deletes those components in its destructor. Observer
 * links are stored on both sides, so either side can unlink itself when destroyed. On destruction,
 * a component tells its observers first, then unhooks from what it watches, then deletes owned
 * components newest first, and finally leaves its owner's list.
 */
#include "toolkit/component.h"

#include <algorithm>

namespace tk
{

Component::Component(Component* owner) : _owner(owner)
{
    // Appending keeps Components() in creation order.
    if (_owner)
        _owner->_components.push_back(this);
}

namespace
{

void Erase(std::vector<Component*>& list, Component* c)
{
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

} // namespace

Component::~Component()
{
    // Observers may end their own watch from inside Notification, so the list is taken first.
    const std::vector<Component*> observers = std::move(_observers);
    _observers.clear();
    for (Component* observer : observers)
    {
        Erase(observer->_observed, this);
        observer->Notification(this);
    }
    for (Component* watched : _observed)
        Erase(watched->_observers, this);
    _observed.clear();
    while (!_components.empty())
    {
        Component* child = _components.back();
        // The owner is cleared before delete, so the child's destructor does not call Remove on
        // the list being emptied.
        child->_owner = nullptr;
        _components.pop_back();
        delete child;
    }
    if (_owner)
        _owner->Remove(this);
}

void Component::FreeNotification(Component* observer)
{
    if (!observer || observer == this)
        return;
    // A duplicate request is ignored, so each observer is told once.
    if (std::find(_observers.begin(), _observers.end(), observer) != _observers.end())
        return;
    _observers.push_back(observer);
    observer->_observed.push_back(this);
}

void Component::RemoveFreeNotification(Component* observer)
{
    if (!observer)
        return;
    Erase(_observers, observer);
    Erase(observer->_observed, this);
}

void Component::Notification(Component*)
{
}

void Component::Remove(Component* child)
{
    auto it = std::find(_components.begin(), _components.end(), child);
    if (it != _components.end())
        _components.erase(it);
}

Component* Component::FindComponent(const std::string& name) const
{
    for (Component* c : _components)
    {
        if (c->Name == name)
            return c;
    }
    return nullptr;
}

} // namespace tk
