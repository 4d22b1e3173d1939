#include "toolkit/component.h"

#include <algorithm>

namespace tk
{

Component::Component(Component* owner) : _owner(owner)
{
    if (_owner)
        _owner->_components.push_back(this);
}

Component::~Component()
{
    while (!_components.empty())
    {
        Component* child = _components.back();
        child->_owner = nullptr;
        _components.pop_back();
        delete child;
    }
    if (_owner)
        _owner->Remove(this);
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
