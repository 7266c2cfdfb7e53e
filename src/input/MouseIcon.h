// Marks the object that stands for the mouse cursor in a scene; it has no properties.
#pragma once

#include "objects/MonoBehaviour.h"

class MouseIcon : public MonoBehaviour
{
  public:
    void Serialize(tinyxml2::XMLElement*& element) override;
    // Never copied.
    Component* Clone(GameObject* newOwner) override;
};
