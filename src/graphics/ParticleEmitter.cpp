/*
 * Times one emitter's bursts, counting down its lifetime and spawn timer and calling SpawnBurst
 * when due.
 */
#include "graphics/ParticleEmitter.h"

#include "core/Globals.h"
#include "graphics/Particles.h"

namespace asap
{
ParticleEmitter::ParticleEmitter()
{
    label = "Particle Emitter";
}

void ParticleEmitter::Update()
{
    const float dt = static_cast<float>(frameTime);
    if (!continuous && !held)
    {
        lifetime -= dt;
        if (lifetime < 0.0f) active = false;
    }
    if (!active || held) return;
    // The timer starts at zero, so the first running update with time elapsed spawns.
    spawnTimer -= dt;
    if (spawnTimer >= 0.0f) return;
    spawnTimer = period;
    SpawnBurst(*this);
    if (oneShot) active = false;
}
} // namespace asap
