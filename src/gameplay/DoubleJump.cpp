/*
 * Replaces a body's vertical speed once per airtime. SetDoubleJump(true) marks the jump as used
 * and makes the puff, the next Update sets the speed, and doubleJumpApplied stops later updates
 * from setting it again. Both flags must be cleared, by Rearm or SetDoubleJump(false), before
 * another jump can take effect.
 */
#include "gameplay/DoubleJump.h"

#include "core/StateDump.h"
#include "graphics/Particles.h"
#include "graphics/Renderable.h"
#include "objects/InfoPrinter.h"
#include "objects/PropertyTable.h"
#include "physics/RigidBody.h"

const PropertyTable<DoubleJump>& DoubleJump::Properties()
{
    static const PropertyTable<DoubleJump> table{
        "DoubleJump",
        {
            prop::Float("DoubleJumpForce", "force", &DoubleJump::doubleJumpForce),
        }};
    return table;
}

void DoubleJump::Initialize()
{
    renderable = owner ? owner->renderable.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
}

void DoubleJump::SetDoubleJump(bool on)
{
    doubleJumpUsed = on;
    if (!on)
    {
        doubleJumpApplied = false;
        return;
    }
    // A one-shot puff at the feet; the particle system lets it go after its burst.
    const D3DXVECTOR3 at = owner ? owner->transform->position : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    if (asap::ParticleEmitter* puff = asap::CreateEmitter(asap::PARTICLE_PUFF, at.x, at.y, at.z))
        puff->held = false;
}

void DoubleJump::Rearm()
{
    doubleJumpUsed = false;
    doubleJumpApplied = false;
}

void DoubleJump::Update()
{
    // Without a body the jump stays unapplied, as the flag is set only past this check.
    if (!doubleJumpUsed || doubleJumpApplied || !rigidBody) return;
    doubleJumpApplied = true;
    // Assigned, not added: with a force of 500, a body falling at 300 leaves at 500, not 200.
    rigidBody->linearVelocity.y = doubleJumpForce;
}

void DoubleJump::PrintDebugInfo()
{
    PrintHeader();
    IInfoPrinter& printer = InfoPrinter();
    Properties().Print(*this, printer);
    printer.AddInfoBool("Used            : ", doubleJumpUsed, true);
}

void DoubleJump::DumpFields(JsonWriter& json) const
{
    json.BeginObject("DoubleJump");
    json.Field("doubleJumpUsed", doubleJumpUsed);
    json.Field("doubleJumpApplied", doubleJumpApplied);
    json.EndObject();
}
