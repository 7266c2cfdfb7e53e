// A behaviour that level files name on animated objects; it has no properties and does nothing.
#pragma once

#include "objects/MonoBehaviour.h"

class Animation : public MonoBehaviour
{
  public:
    void Deserialize(const tinyxml2::XMLElement* first) override { (void)first; }
    void Serialize(tinyxml2::XMLElement*& element) override;
    Component* Clone(GameObject* newOwner) override;
};
