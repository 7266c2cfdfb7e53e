// The two characters hang under one group object, which carries what they share (hit points,
// combos, the coin counter); these find it from either side.
#pragma once

#include "objects/GameObject.h"

#include <vector>

// The object member's transform hangs under, or nullptr.
inline GameObject* GroupOf(const GameObject* member)
{
    const Transform* parent = member && member->transform ? member->transform->parent : nullptr;
    return parent ? parent->owner : nullptr;
}

// The group's behaviour of class T, or nullptr.
template <typename T> T* OnGroup(const GameObject* member)
{
    GameObject* group = GroupOf(member);
    return group ? group->GetComponent<T>() : nullptr;
}

// The behaviours of class T on the objects right under group, in child order.
template <typename T> std::vector<T*> OnChildren(const GameObject* group)
{
    std::vector<T*> found;
    if (!group || !group->transform) return found;
    for (const Transform* child : group->transform->children)
        if (T* behaviour = child && child->owner ? child->owner->GetComponent<T>() : nullptr)
            found.push_back(behaviour);
    return found;
}
