// The axis-aligned box. It is sized once at load and kept as data: it never produces contacts
// or callbacks and its broad-phase box stays zero.
#pragma once

#include "physics/Collision.h"

class BoundingSphere;
class OBB;
template <typename T> class PropertyTable;

class AABB : public Collision
{
  public:
    static const PropertyTable<AABB>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;

    int GetShapeType() const override { return SHAPE_AABB; }
    void DebugDraw() override {}
    void Configure(const MeshBounds* bounds, const D3DXVECTOR3& position, const D3DXVECTOR3& scale) override;

    // An AABB touches nothing.
    bool TestAABB(const AABB* other) const;
    bool TestOBB(const OBB* other) const;
    bool TestSphere(const BoundingSphere* other) const;

    D3DXVECTOR3 worldMax{0.0f, 0.0f, 0.0f}; // local box moved by the position, no rotation or scale
    D3DXVECTOR3 worldMin{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 scaledLocalMax{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 scaledLocalMin{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 localMax{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 localMin{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 minAdjust{0.0f, 0.0f, 0.0f}; // "MinAdjust", added to the local min
    D3DXVECTOR3 maxAdjust{0.0f, 0.0f, 0.0f}; // "MaxAdjust", added to the local max
    bool minAdjustRead = false;
    bool maxAdjustRead = false;
    int collisionFlag = 0; // only printed
};
