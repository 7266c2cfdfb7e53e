// Ice: a character on it is carried on in the direction it last ran, by as much as the two
// surfaces' friction leaves slippery; on a floor of ordinary friction the same rule brakes.
#pragma once

#include "objects/PropertyComponent.h"

class Collision;
class RigidBody;

class SlipperyFloor : public PropertyComponent<SlipperyFloor>
{
  public:
    static constexpr float slideFactor = 1.3f;

    static const PropertyTable<SlipperyFloor>& Properties();
    void Initialize() override;
    void OnCollisionStay(Collision* other) override;

    RigidBody* rigidBody = nullptr;
};
