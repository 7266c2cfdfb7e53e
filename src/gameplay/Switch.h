// A switch the characters turn on: walking into its trigger lights it with a spiral of sparkles
// and a chime, landing on its solid collider turns it on silently. Once on it stays on; the
// platforms, the checkpoint mover and the switch's own effects read `activated`.
#pragma once

#include "objects/MonoBehaviour.h"

class Collision;
class Transform;
template <typename T> class PropertyTable;

class Switch : public MonoBehaviour
{
  public:
    static const PropertyTable<Switch>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;
    void OnTriggerEnter(Collision* other) override;
    void OnCollisionEnter(Collision* other) override;

    // The Switch of the object's parent in the transform hierarchy: what the platforms under a
    // switch wait for. nullptr without a parent or when the parent has none.
    static Switch* OfParent(const GameObject* object);

    Transform* transform = nullptr;
    bool activated = false; // "IsActivated": one way, only a level file starts it off again
};
