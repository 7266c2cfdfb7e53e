#include "gameplay/Floating.h"

#include "core/StateDump.h"
#include "graphics/Particles.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"
#include "objects/InfoPrinter.h"
#include "objects/PropertyTable.h"
#include "physics/RigidBody.h"

const PropertyTable<Floating>& Floating::Properties()
{
    static const PropertyTable<Floating> table{
        "Floating",
        {
            prop::Float("FloatingForce", "force", &Floating::floatingForce),
            prop::Float("MinDropVelocity", "force", &Floating::minDropVelocity),
        }};
    return table;
}

void Floating::Initialize()
{
    renderable = owner ? owner->renderable.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
}

void Floating::SetFloating(bool on)
{
    floatToggleRequested = on;
    if (on)
        StartButterflies();
    else
    {
        floating = false;
        StopButterflies();
    }
}

void Floating::Land()
{
    floatToggleRequested = false;
    floating = false;
    StopButterflies();
}

void Floating::StartButterflies()
{
    StopButterflies();
    const D3DXVECTOR3 at = owner ? owner->transform->position : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    butterflies = asap::CreateEmitter(asap::PARTICLE_BUTTERFLY, at.x, at.y, at.z);
    if (butterflies) butterflies->held = false;
}

void Floating::StopButterflies()
{
    // The particle system deletes an inactive emitter at its next update. It may have cleared
    // its emitters already (a level ending), so only a listed one is touched.
    for (const std::unique_ptr<asap::ParticleEmitter>& emitter : asap::Emitters())
        if (emitter.get() == butterflies) emitter->active = false;
    butterflies = nullptr;
}

void Floating::Update()
{
    if (floatToggleRequested)
    {
        wasFloating = floating;
        floating = !floating;
        floatToggleRequested = false;
        // The press that ends the float also started a new swarm; it goes with the float.
        if (!floating) StopButterflies();
    }
    if (!rigidBody) return;

    if (!floating)
    {
        rigidBody->dragCoeffY = 0.0f;
        rigidBody->dragCoeffX = 0.0f;
        if (wasFloating && !grounded)
            if (SkinnedMesh* mesh = Animator()) mesh->PlayAnimation("Player_Landing", 1.0f, 0.5f, 0.5f, 0.5f);
        return;
    }
    if (!grounded && rigidBody->linearVelocity.y < -minDropVelocity)
    {
        if (SkinnedMesh* mesh = Animator()) mesh->PlayAnimation("Player_Float", 1.0f, 0.5f, 0.5f, 0.5f);
        // Drag acts for one step only, so it is set again every frame.
        rigidBody->dragCoeffY = floatDragY;
        rigidBody->dragCoeffX = floatDragX;
    }
}

void Floating::Free()
{
    Land();
}

void Floating::PrintDebugInfo()
{
    PrintHeader();
    IInfoPrinter& printer = InfoPrinter();
    Properties().Print(*this, printer);
    printer.AddInfoBool("Floating        : ", floating, true);
}

void Floating::DumpFields(JsonWriter& json) const
{
    json.BeginObject("Floating");
    json.Field("floating", floating);
    json.Field("floatToggleRequested", floatToggleRequested);
    json.Field("butterflies", butterflies != nullptr);
    json.EndObject();
}
