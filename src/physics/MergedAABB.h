// One box per object around all of its collision shapes, in x and y: what the broad phase sorts
// and sweeps. Made at run time by the object's first shape; never written to a level file.
#pragma once

#include "objects/ComponentSlots.h"
#include "objects/MonoBehaviour.h"
#include "platform/math/D3DXMath.h"

class Collision;

class MergedAABB : public MonoBehaviour
{
  public:
    ~MergedAABB() override;

    void Serialize(tinyxml2::XMLElement*& element) override { (void)element; }
    // Refers to the owner's shapes and joins the end of the broad phase's list.
    void Initialize() override;
    void Update() override;
    // Leaves the broad phase, including the pairs it is part of.
    void Free() override;
    Component* Clone(GameObject* newOwner) override;

    const ComponentMap<Collision>* colliders = nullptr; // the owner's
    D3DXVECTOR3 min{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 max{0.0f, 0.0f, 0.0f};

  private:
    bool hasBody = false; // the owner had a body at the last Update
};
