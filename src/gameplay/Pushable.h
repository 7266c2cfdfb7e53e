// Marks a block that a running character pushes along (the push itself is the runner's).
#pragma once

#include "objects/MonoBehaviour.h"

template <typename T> class PropertyTable;

class Pushable : public MonoBehaviour
{
  public:
    static const PropertyTable<Pushable>& Properties();
    void Serialize(tinyxml2::XMLElement*& element) override;
    Component* Clone(GameObject* newOwner) override;
};
