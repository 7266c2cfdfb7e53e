// A behaviour for checking trigger events by eye: it counts the trigger contacts of its object
// and prints a line on every enter and exit.
#pragma once

#include "objects/MonoBehaviour.h"

class CollisionTest : public MonoBehaviour
{
  public:
    void Serialize(tinyxml2::XMLElement*& element) override;
    Component* Clone(GameObject* newOwner) override;
    void OnTriggerEnter(Collision* other) override;
    void OnTriggerExit(Collision* other) override;

    int count = 0; // trigger contacts now
};
