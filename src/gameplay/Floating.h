// Floating: a jump press in the air opens the float, the next one closes it; while floating and
// falling faster than MinDropVelocity the character sinks against a strong drag, among
// butterflies. Landing always ends it.
#pragma once

#include "gameplay/MovementBehavior.h"
#include "objects/PropertyComponent.h"

namespace asap
{
class ParticleEmitter;
}
class Renderable;
class RigidBody;

class Floating : public PropertyComponent<Floating, MovementBehavior>
{
  public:
    static constexpr float floatDragY = 0.8f;
    static constexpr float floatDragX = 0.2f;

    static const PropertyTable<Floating>& Properties();

    void Initialize() override;
    void Update() override;
    void Free() override;
    void PrintDebugInfo() override;
    void DumpFields(JsonWriter& json) const override;

    // on: toggle the float at the next update. off: the float ends now.
    void SetFloating(bool on);
    // Landed: no float, no pending toggle, no butterflies.
    void Land();

    Renderable* renderable = nullptr;
    RigidBody* rigidBody = nullptr;
    bool floatToggleRequested = false;
    float floatingForce = 0.0f;   // "FloatingForce": kept and written back only
    float minDropVelocity = 0.0f; // "MinDropVelocity": the float's drag holds above this fall speed
    bool floating = false;
    bool wasFloating = false;
    bool grounded = false;                        // copied from Jump every frame
    asap::ParticleEmitter* butterflies = nullptr; // owned by the particle system

  private:
    void StartButterflies();
    void StopButterflies();
};
