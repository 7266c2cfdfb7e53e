// The sphere shape. Its centre follows the owner's position and scale but not its rotation.
#pragma once

#include "physics/Collision.h"

template <typename T> class PropertyTable;

class BoundingSphere : public Collision
{
  public:
    BoundingSphere();

    static const PropertyTable<BoundingSphere>& Properties();

    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Update() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;

    int GetShapeType() const override { return SHAPE_SPHERE; }
    // A point at the centre and a circle of the radius.
    void DebugDraw() override;
    void UpdateBounds() override;
    void Configure(const MeshBounds* bounds, const D3DXVECTOR3& position, const D3DXVECTOR3& scale) override;

    D3DXVECTOR3 collisionDirection{0.0f, 0.0f, 0.0f}; // never changed by the physics; enemies read it
    float radius = 0.0f;
    D3DXMATRIX localInertia;  // identity until Configure
    float radiusAdd = 0.0f;   // "RadiusAdd", added after the scale
    float radiusScale = 0.0f; // "RadiusScale"; 0 leaves the radius unscaled
    bool radiusAddRead = false;
    bool radiusScaleRead = false;
};
