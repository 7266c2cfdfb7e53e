// Marks a character the respawn triggers hurt: they fetch its skinned mesh through it when
// they take the group's hit points. It adds no effect of its own.
#pragma once

#include "objects/MonoBehaviour.h"

class SkinnedMesh;
class Transform;

template <typename T> class PropertyTable;

class PlayerDamageEffects : public MonoBehaviour
{
  public:
    static const PropertyTable<PlayerDamageEffects>& Properties();
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    Component* Clone(GameObject* newOwner) override;

    // The character's skinned mesh; a renderable without one says so and gives nullptr.
    SkinnedMesh* DamagedMesh() const;

    Transform* transform = nullptr;
};
