// The card turret's arrow, a child object of the turret: waits invisible, flies where the turret
// sends it pointing along its flight, and on its first solid touch stops and fades, ready again.
#pragma once

#include "gameplay/MovementBehavior.h"
#include "objects/PropertyComponent.h"

class EnemyTurret;
class OBB;
class Renderable;
class RigidBody;
class Transform;

class EnemyTurretArrow : public PropertyComponent<EnemyTurretArrow, MovementBehavior>
{
  public:
    static constexpr float fadeRate = 2.0f; // alpha a second once it has hit

    static const PropertyTable<EnemyTurretArrow>& Properties();
    void Initialize() override;
    void Update() override;
    void DumpFields(JsonWriter& json) const override;
    void OnCollisionEnter(Collision* other) override;

    Transform* transform = nullptr;
    RigidBody* rigidBody = nullptr;
    Renderable* renderable = nullptr;
    OBB* obb = nullptr;
    EnemyTurret* turret = nullptr;
    bool flying = false;
    bool hit = false;

  private:
    void Stop();
};
