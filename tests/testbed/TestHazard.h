// A hazard for the tests' own build of the game: a trigger that takes one hit point from the
// group of every character that walks into it. Levels of the real game never hold one.
#pragma once

#include "objects/MonoBehaviour.h"

class TestHazard : public MonoBehaviour
{
  public:
    void Serialize(tinyxml2::XMLElement*& element) override;
    Component* Clone(GameObject* newOwner) override;
    void OnTriggerEnter(Collision* other) override;
    void DumpFields(JsonWriter& json) const override;

    int hits = 0;
};
