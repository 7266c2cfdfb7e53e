// A source of particle bursts. Gameplay makes one with asap::CreateEmitter, clears `held` to start
// it and clears `active` to end it; the particle system owns it and deletes it once inactive.
#pragma once

#include "objects/Component.h"
#include "platform/math/D3DXMath.h"

namespace asap
{
class ParticleEmitter : public Component
{
  public:
    ParticleEmitter();

    // Ages a non-continuous emitter and, every `period`, spawns `count` particles of its kind.
    void Update() override;
    void Serialize(tinyxml2::XMLElement*& element) override { (void)element; }
    // Emitters are made by code, never copied.
    Component* Clone(GameObject* newOwner) override
    {
        (void)newOwner;
        return nullptr;
    }

    float period = 0.0f;     // seconds between bursts
    unsigned count = 0;      // particles per burst
    bool continuous = false; // a non-continuous emitter ages
    float lifetime = 0.0f;   // seconds left for a non-continuous emitter
    bool held = true;        // neither ages nor spawns; the creator clears it
    bool oneShot = false;    // one burst, then inactive
    unsigned kind = 0;       // ParticleKind
    // `active` is the component's own flag: an inactive emitter is deleted by the next update.
    D3DXVECTOR3 origin{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 spread{0.0f, 0.0f, 0.0f};
    float spawnTimer = 0.0f;
};
} // namespace asap
