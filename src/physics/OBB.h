// The oriented box, the shape of almost every solid object and of the player characters. Its
// tests work in the x-y plane: the box turns about z only.
#pragma once

#include "physics/Collision.h"

template <typename T> class PropertyTable;

class OBB : public Collision
{
  public:
    OBB();

    static const PropertyTable<OBB>& Properties();

    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Update() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;

    int GetShapeType() const override { return SHAPE_OBB; }
    // The twelve edges, while the debug display is on.
    void DebugDraw() override;
    void UpdateBounds() override;
    void Configure(const MeshBounds* bounds, const D3DXVECTOR3& position, const D3DXVECTOR3& scale) override;

    // From halfExtents and worldMatrix, in the fixed corner order.
    void GetCorners(D3DXVECTOR3 corners[8]) const;
    // The same, worked out once after each Update and kept: every pair test of the frame reads them.
    const D3DXVECTOR3* WorldCorners() const;
    // After WorldCorners: each back corner (4 to 7) has the x and y of its front corner (0 to 3).
    bool FlatInDepth() const { return flatInDepth; }

    D3DXMATRIX localInertia;                   // inverse box inertia in local space
    D3DXVECTOR3 halfExtents{0.0f, 0.0f, 0.0f}; // before the transform's scale
    const D3DXVECTOR3* right;                  // the owner transform's axes; right
    const D3DXVECTOR3* up;                     // stays the world x axis
    const D3DXVECTOR3* forward;
    D3DXMATRIX worldMatrix;                 // box to world, rebuilt every Update
    D3DXMATRIX inverseWorldMatrix;          // written by the sphere-box test
    D3DXVECTOR3 obbScale{1.0f, 1.0f, 1.0f}; // "OBBScale": x width, y depth, z height
    float boundingRadius = 0.0f;            // of the owner's mesh, for the broad phase

  private:
    void PointAxesAtTransform();

    mutable D3DXVECTOR3 worldCorners[8];
    mutable bool cornersCurrent = false; // worldCorners are those of the present worldMatrix
    mutable bool flatInDepth = false;
};
