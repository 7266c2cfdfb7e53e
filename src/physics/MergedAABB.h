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

    // Asks the processor to start loading what a pair test reads of this object (its shapes' map,
    // its first shape and body as of the last Update), so that a loop over many pairs does not wait
    // for each object in turn. Only a hint: where the object has changed since, nothing is wrong.
    void PrefetchForPairs() const
    {
        for (const void* address : partsToLoad)
            __builtin_prefetch(address);
    }
    // The same for this box itself, for the pairs further ahead.
    void PrefetchSelf() const
    {
        __builtin_prefetch(&owner);
        __builtin_prefetch(&partsToLoad[3]);
    }

    const ComponentMap<Collision>* colliders = nullptr; // the owner's
    D3DXVECTOR3 min{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 max{0.0f, 0.0f, 0.0f};

  private:
    bool hasBody = false;                      // the owner had a body at the last Update
    const void* partsToLoad[4] = {this, this, this, this}; // for PrefetchForPairs
};
