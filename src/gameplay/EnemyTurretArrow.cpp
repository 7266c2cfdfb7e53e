/*
 * Carries one arrow from flight back to rest on two flags, flying and hit. The collision callback
 * only raises hit; the next Update then halts the body, fades the picture over several frames and,
 * once it is gone, switches the shape off and turns the arrow to its resting angle. Raising flying
 * and showing the arrow are not done here, so a launch has to do both, along with setting the
 * velocity and activating the shape.
 */
#include "gameplay/EnemyTurretArrow.h"

#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/EnemyTurret.h"
#include "graphics/Renderable.h"
#include "objects/GameObject.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

#include <cmath>

const PropertyTable<EnemyTurretArrow>& EnemyTurretArrow::Properties()
{
    static const PropertyTable<EnemyTurretArrow> table{"EnemyTurretArrow", {}};
    return table;
}

void EnemyTurretArrow::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
    renderable = owner ? owner->renderable.Get() : nullptr;
    obb = FindOwnerOBB();
    Transform* parent = transform ? transform->parent : nullptr;
    turret = parent && parent->owner ? parent->owner->GetComponent<EnemyTurret>() : nullptr;
    if (rigidBody) rigidBody->freezeFlags |= FREEZE_ROT_X | FREEZE_ROT_Y;
    flying = false;
    hit = false;
    // It waits unseen and touches nothing until fired.
    if (renderable) renderable->renderAlpha = 0.0f;
    if (obb) obb->active = false;
}

void EnemyTurretArrow::Stop()
{
    if (!rigidBody) return;
    rigidBody->linearVelocity = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    rigidBody->Wake();
}

void EnemyTurretArrow::Update()
{
    // 1. Point along the flight.
    if (flying && !hit && rigidBody && transform)
    {
        const D3DXVECTOR3& v = rigidBody->linearVelocity;
        // A zero x speed counts as 1, so straight up at 100 gives 89.4 + 90 = 179.4 degrees; level
        // flight to the right gives 0 + 90 = 90.
        const float vx = v.x == 0.0f ? 1.0f : v.x;
        transform->SetRotationZ(std::atan2(v.y, vx) * 57.295776f + 90.0f);
    }
    // 2. After a hit: stop, fade, and be ready again once gone.
    if (hit)
    {
        flying = false;
        if (renderable) renderable->renderAlpha -= fadeRate * static_cast<float>(frameTime);
        Stop();
        // At fadeRate 2 a fully shown arrow needs about half a second to get here; without a
        // renderable the reset comes at once.
        if (!renderable || renderable->renderAlpha <= 0.0f)
        {
            if (obb) obb->active = false;
            hit = false;
            Stop();
            if (transform)
            {
                transform->SetRotationX(0.0f);
                transform->SetRotationY(0.0f);
                transform->SetRotationZ(-90.0f);
            }
        }
    }
}

void EnemyTurretArrow::OnCollisionEnter(Collision* other)
{
    const GameObject* turretObject = transform && transform->parent ? transform->parent->owner : nullptr;
    // Triggers and the parent turret's own shapes do not end the flight.
    if (other && !other->isTrigger && other->owner != turretObject) hit = true;
}

void EnemyTurretArrow::DumpFields(JsonWriter& json) const
{
    json.BeginObject("EnemyTurretArrow");
    json.Field("flying", flying);
    json.Field("hit", hit);
    json.EndObject();
}
