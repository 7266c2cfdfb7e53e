// A gate that a dialogue opens: once the dialogue on its parent object has been shown to its end,
// the camera turns to the gate, the gate fades away and stops blocking the way, and the camera
// and the characters are handed back.
#pragma once

#include "objects/MonoBehaviour.h"

class DialogFlags;
class OBB;
class Renderable;
class Transform;
template <typename T> class PropertyTable;

class UnlockableDoor : public MonoBehaviour
{
  public:
    static const PropertyTable<UnlockableDoor>& Properties();
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    void Update() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    static constexpr float fadeRate = 0.5f; // alpha per second

    Transform* transform = nullptr;
    OBB* obb = nullptr;
    Renderable* renderable = nullptr;
    DialogFlags* dialog = nullptr;           // of the parent object
    GameObject* savedCameraTarget = nullptr; // what the camera followed before the gate took it
};
