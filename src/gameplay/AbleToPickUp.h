// Marks an object a lifting character can pick up and throw, and tells whoever asks whether it is
// still flying from a throw: the first solid touch after the throw ends the flight a frame later.
#pragma once

#include "objects/MonoBehaviour.h"

#include <cstdint>

class Collision;
template <typename T> class PropertyTable;

class AbleToPickUp : public MonoBehaviour
{
  public:
    static const PropertyTable<AbleToPickUp>& Properties();
    void Serialize(tinyxml2::XMLElement*& element) override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;
    void OnCollisionEnter(Collision* other) override;
    void OnCollisionStay(Collision* other) override;

    bool pickable = false; // set by an enemy while it lies stunned; lifting does not read it
    bool thrown = false;   // flying after a throw
    std::int32_t landingCountdown = 0;
};
