// The particle system: seven kinds of small textured quads (fire, smoke, snow, glitter,
// butterflies, a magic spiral and a puff), one global list of live particles per kind, the
// emitters that feed them and the quad templates they are drawn with.
#pragma once

#include "graphics/ParticleEmitter.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <memory>
#include <vector>

class Quad2D;
class RenderCamera;
class Shader;

namespace asap
{
enum ParticleKind : unsigned
{
    PARTICLE_FIRE = 0,
    PARTICLE_SMOKE = 1,
    PARTICLE_SNOW = 2,
    PARTICLE_GLITTER = 3,
    PARTICLE_BUTTERFLY = 4,
    PARTICLE_MAGIC = 5,
    PARTICLE_PUFF = 6,
};
constexpr std::size_t ParticleKindCount = 7;
constexpr std::size_t TemplateCount = 7;

struct Particle
{
    D3DXVECTOR3 position{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 velocity{0.0f, 0.0f, 0.0f}; // the magic kind keeps its spiral centre here
    D3DXVECTOR3 scale{1.0f, 1.0f, 1.0f};
    float rotation = 0.0f; // radians about -z
    float spin = 0.0f;     // radians per second
    float heading = 0.0f;  // radians
    float life = 0.0f;     // seconds
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    Quad2D* quad = nullptr; // one of the templates; not owned
    int frame = 0;          // column in the sheet
    int frameWidth = 32, frameHeight = 32;
    float frameTimer = 0.0f;
    bool flapUp = false;
    bool fadingIn = false;
    bool shown = true; // drawn (every one at high quality, every other one at low)
};

// The share of the particles that are drawn at this graphics quality: all at high, half at low
// (every other one of each kind as they spawn), so the effects keep their look with half the
// quads to fill. Every particle moves all the same: the game plays the same at either quality.
float ParticleShare();

// An emitter with the kind's settings at (x, y, z), appended to the emitter list and owned by it;
// it starts held. nullptr (and a line on standard output) for a kind that does not exist.
ParticleEmitter* CreateEmitter(unsigned kind, float x, float y, float z);

// The seven quad templates, once the random generator is seeded and the graphics are up; the
// frame draws the particles from then on.
void CreateParticleTemplates();
// Emitters first (held ones wait, inactive ones are deleted), then every particle of every kind.
// Nothing while particlesPaused is set.
void UpdateParticles();
// Every particle as one quad with "Particles_Tech" of the graphics manager's particle effect,
// seen by the current camera; the fire is drawn back to front. Nothing without a camera.
void DrawParticles();
void DrawParticles(Shader* particlesEffect, RenderCamera* camera);
// Every emitter, every particle and every template.
void ReleaseParticles();
// Every emitter and every particle; the templates stay (a level ends).
void ClearParticles();

// Read access for the frame, the state dump and tests.
const std::vector<std::unique_ptr<ParticleEmitter>>& Emitters();
const std::vector<Particle>& Particles(unsigned kind);
Quad2D* Template(std::size_t index);
// The frame the next butterfly starts on (0 to 4) and the angle the next magic particle takes.
int ButterflyCounter();
float SpiralAngle();

// One burst of the emitter's count into its kind's list (the emitter's own step).
void SpawnBurst(const ParticleEmitter& emitter);
// One frame of one particle of that kind; false when it has run out and leaves the list.
bool UpdateParticle(unsigned kind, Particle& particle, float dt);
} // namespace asap
