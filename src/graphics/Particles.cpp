/*
 * Runs particle effects from emitter to screen. CreateEmitter fills an emitter from a table and
 * hands it to one shared system; UpdateParticles runs the emitters, whose bursts append to a list
 * per kind, then ages and moves the particles and closes up the lists. DrawParticles walks the
 * same lists. Particles hold raw pointers to shared template quads, so CreateParticleTemplates has
 * to run before anything spawns, and the particles must go before the quads do.
 */
#include "graphics/Particles.h"

#include "core/Globals.h"
#include "core/StableSort.h"
#include "graphics/FrameHooks.h"
#include "graphics/GraphicsManager.h"
#include "graphics/ParticlesFX.h"
#include "graphics/Quad2D.h"
#include "graphics/RenderCamera.h"
#include "graphics/ScreenSprite.h"
#include "objects/GameObjectManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace asap
{
namespace
{
constexpr float TwoPi = 2.0f * D3DX_PI;
constexpr float HalfPi = 0.5f * D3DX_PI;

struct TemplateSetting
{
    const char* textureKey;
    const char* sheet; // read for the sheet's pixel size
    int frameSize;
};

// The row number is the index into ParticleSystem::templates, so the order must agree with the
// quad constants below.
const TemplateSetting TemplateSettings[TemplateCount] = {
    {"FireParticle", "Art Assets\\Textures\\Particles\\Fire.png", 8},
    {"SmokeParticle", "Art Assets\\Textures\\Particles\\Smoke.png", 8},
    {"SnowParticle", "Art Assets\\Textures\\Particles\\Snow.png", 16},
    {"GlitterParticle", "Art Assets\\Textures\\Particles\\Star.png", 64},
    {"Butterfly", "Art Assets\\Textures\\Particles\\ButterflySprite.png", 64},
    {"MagicVfx", "Art Assets\\Textures\\Particles\\Magic_Effect.png", 64},
    {"FireParticle", "Art Assets\\Textures\\Particles\\Fire.png", 8},
};

constexpr std::size_t FireQuad = 0;
constexpr std::size_t SmokeQuad = 1;
constexpr std::size_t SnowQuad = 2;
constexpr std::size_t GlitterQuad = 3;
constexpr std::size_t ButterflyQuad = 4;

constexpr int ButterflyFrames = 5;
constexpr float ButterflyFrameTime = 0.016f;
constexpr float MagicRadius = 16.0f;
// Flakes fall 18 to 28 units a second, so this covers about 288 to 448 units.
constexpr float SnowLife = 16.0f; // seconds: long enough to fall through the whole picture
constexpr float MagicFadeOut = 0.008f; // the magic kind leaves once its alpha drops below this

const char* const ButterflyHost = "SkinModel_Player_Ridaz";

// State shared by the functions here. Emitters and quads are owned, particles are stored by value.
// The butterfly counter and the spiral angle run on from burst to burst, and ClearParticles leaves
// them as they are.
struct ParticleSystem
{
    std::vector<std::unique_ptr<ParticleEmitter>> emitters;
    std::vector<Particle> particles[ParticleKindCount];
    std::unique_ptr<Quad2D> templates[TemplateCount];
    int butterflyCounter = 0;
    float spiralAngle = 0.0f;
    float shownShare[ParticleKindCount] = {}; // of each kind, how far the drawn ones are ahead of the share
};

ParticleSystem& System()
{
    static ParticleSystem system;
    return system;
}

// A fresh number from 0 to 0.999.
float Random()
{
    return static_cast<float>(std::rand() % 1000) * 0.001f;
}

// Takes off at most one turn, so a caller must add less than a full turn to an angle already in
// range.
float WrapTurn(float angle)
{
    return angle >= TwoPi ? angle - TwoPi : angle;
}

// Turns the heading by w and points the x and y velocity along it at the same speed.
void Wander(Particle& p, float w)
{
    // The old direction is dropped and only the vector's length carries over, so between calls it
    // is heading, not velocity, that remembers where the particle is going.
    p.heading += w;
    const float speed = D3DXVec3Length(&p.velocity);
    p.velocity.x = std::cos(p.heading) * speed;
    p.velocity.y = std::sin(p.heading) * speed;
}

void SetVelocity(Particle& p, float angle, float speed)
{
    p.velocity = D3DXVECTOR3(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f);
}

void SetFrames(Particle& p, std::size_t quad, int size)
{
    p.quad = System().templates[quad].get();
    p.frameWidth = p.frameHeight = size;
}

// The kind's own start; b is the burst angle, which butterflies advance.
void SetUp(unsigned kind, Particle& p, const ParticleEmitter& emitter, float& b)
{
    // SpawnBurst has already scattered p.position about the emitter. Snow, butterflies and the
    // magic kind replace some or all of it here; the other kinds keep it.
    ParticleSystem& system = System();
    switch (kind)
    {
    case PARTICLE_FIRE:
        SetFrames(p, FireQuad, 8);
        p.frame = 0;
        p.scale = D3DXVECTOR3(0.5f, 0.5f, 1.0f);
        p.life = Random() + 1.0f;
        p.colour[2] = 0.0f; // yellow
        p.heading = HalfPi;
        {
            const float a = HalfPi + (Random() - 0.5f) * HalfPi;
            SetVelocity(p, a, 4.0f * Random() + 12.0f);
        }
        p.velocity.y += 0.5f;
        break;
    case PARTICLE_SMOKE:
        SetFrames(p, FireQuad, 8);
        p.scale = D3DXVECTOR3(0.5f, 0.5f, 1.0f);
        p.life = Random() + 1.0f;
        break;
    case PARTICLE_SNOW:
    {
        // A flake anywhere across the emitter's breadth (spread x either side) and its band of
        // height (spread y below the origin), at a depth the burst gave it; one of four shapes,
        // falling at its own pace and swaying as it goes. Far flakes are drawn larger so they
        // still read as flakes, but dimmer.
        SetFrames(p, SnowQuad, 16);
        // Random stays below 1, so the product is at most 3.996 and truncates to a frame from 0 to
        // 3.
        p.frame = static_cast<int>(Random() * 4.0f);
        p.position.x = emitter.origin.x + (2.0f * Random() - 1.0f) * emitter.spread.x;
        p.position.y = emitter.origin.y - Random() * emitter.spread.y;
        // Recovers the fraction SpawnBurst used for z, from 0 at the origin to nearly 1 at full
        // spread; a flat emitter counts as depth 0 instead of dividing by zero. Depth 0.5 makes
        // the flake 1.4 times larger and its alpha 0.775.
        const float depth = emitter.spread.z > 0.0f ? (p.position.z - emitter.origin.z) / emitter.spread.z : 0.0f;
        const float k = (1.6f + 1.2f * Random()) * (1.0f + 0.8f * depth);
        p.scale = D3DXVECTOR3(k, k, 1.0f);
        p.colour[3] = 0.95f - 0.35f * depth;
        p.life = SnowLife;
        // For snow, heading is the phase of the sway in UpdateParticle, not a direction of travel.
        // A random start keeps the flakes from swaying in unison.
        p.heading = TwoPi * Random();
        p.velocity = D3DXVECTOR3(3.0f * (Random() - 0.5f), -(18.0f + 10.0f * Random()), 0.0f);
        p.rotation = TwoPi * Random();
        p.spin = Random() - 0.5f;
        break;
    }
    case PARTICLE_GLITTER:
    {
        SetFrames(p, GlitterQuad, 64);
        const float k = Random() + 2.5f;
        p.scale = D3DXVECTOR3(k, k, 1.0f);
        p.life = 1.6f;
        p.heading = HalfPi;
        const float a = HalfPi + TwoPi * Random();
        SetVelocity(p, a, 4.0f * Random() + 16.0f);
        p.rotation = TwoPi * Random();
        p.spin = TwoPi * Random();
        break;
    }
    case PARTICLE_BUTTERFLY:
    {
        SetFrames(p, ButterflyQuad, 64);
        p.frame = system.butterflyCounter;
        // Successive butterflies start on frames 0, 1, 2, 3, 4, 0 and so on, so they do not flap
        // in step.
        system.butterflyCounter = (system.butterflyCounter + 1) % ButterflyFrames;
        const float k = 3.2f * Random() + 4.8f;
        p.scale = D3DXVECTOR3(k, k, 1.0f);
        p.life = 1.6f * Random() + 1.6f;
        p.colour[0] = Random();
        p.colour[1] = Random();
        p.colour[2] = Random();
        p.heading = HalfPi;
        const float a = HalfPi + TwoPi * Random();
        SetVelocity(p, a, 4.0f * Random() + 16.0f);
        p.frameTimer = ButterflyFrameTime;
        p.rotation = Random() - 0.5f;
        // They flutter round the floating character when it is in the level.
        if (GameObjectManager::Exists())
            if (GameObject* host = GameObjectManager::Instance()->FindGameObject(ButterflyHost);
                host && host->transform)
            {
                // This replaces the position from the burst. b moves on an eighth of a turn after
                // each butterfly, which spreads a burst round the host instead of bunching it on
                // one side.
                const D3DXVECTOR3& at = host->transform->position;
                p.position.x = at.x + std::cos(b) * 16.0f * Random();
                p.position.z = at.z + std::sin(b) * 16.0f * Random();
                p.position.y = at.y - 8.0f * Random();
                b = WrapTurn(b + D3DX_PI / 4.0f);
            }
        break;
    }
    case PARTICLE_MAGIC:
    {
        SetFrames(p, GlitterQuad, 64);
        const float k = 0.4f * Random() + 1.8f;
        p.scale = D3DXVECTOR3(k, k, 1.0f);
        p.life = 0.8f * Random() + 1.6f;
        p.colour[3] = 0.16f;
        p.fadingIn = true;
        // Velocity is borrowed as storage here, which is why UpdateParticle never adds it to the
        // position of this kind.
        p.velocity = emitter.origin; // the spiral's centre
        p.spin = Random() * HalfPi;
        p.heading = system.spiralAngle;
        p.position.x = p.velocity.x + std::cos(p.heading) * MagicRadius;
        p.position.z = p.velocity.z + std::sin(p.heading) * MagicRadius;
        // A step of 0.32 of a turn is 115.2 degrees, so successive particles start at 0, 115.2,
        // 230.4, 345.6 and then 100.8 degrees, and do not soon repeat a place.
        system.spiralAngle = WrapTurn(system.spiralAngle + 0.32f * TwoPi);
        break;
    }
    case PARTICLE_PUFF:
    {
        // Four in five puffs start on the fire quad and the rest on the smoke quad. Life starts at
        // 0.32 or more, above the 0.28 at which UpdateParticle turns them all to smoke.
        SetFrames(p, Random() < 0.8f ? FireQuad : SmokeQuad, 8);
        const float k = 0.4f * Random() + 1.4f;
        p.scale = D3DXVECTOR3(k, k, 1.0f);
        p.life = 0.16f * Random() + 0.32f;
        // Within 0.008 radians of -HalfPi. The side it lands on settles which way UpdateParticle
        // turns this puff.
        p.heading = (Random() - 0.5f) * 0.016f - HalfPi;
        const float a = p.heading + Random() * HalfPi;
        const float s = 4.0f * Random() + 16.0f;
        p.velocity = D3DXVECTOR3(std::cos(a) * s, -3.2f, std::sin(a) * s);
        break;
    }
    default:
        break;
    }
}

// Runs the frames back and forth, showing each end once per swing: 0, 1, 2, 3, 4, 3, 2, 1, 0, 1.
// At an end the step already goes to the neighbouring frame while the direction flips.
void StepButterflyFrame(Particle& p)
{
    if (p.flapUp)
    {
        if (p.frame >= ButterflyFrames - 1)
        {
            p.frame = ButterflyFrames - 2;
            p.flapUp = false;
        }
        else
            ++p.frame;
    }
    else if (p.frame <= 0)
    {
        p.frame = 1;
        p.flapUp = true;
    }
    else
        --p.frame;
}
} // namespace

// The share affects drawing only: hidden particles are still spawned, aged and moved.
float ParticleShare()
{
    return graphicsManager.quality == GraphicsQuality::Low ? 0.5f : 1.0f;
}

// The new emitter is still held, so the caller can adjust its fields before clearing `held`. The
// system keeps ownership: the pointer dies in the update after the emitter turns inactive, or in
// ClearParticles.
ParticleEmitter* CreateEmitter(unsigned kind, float x, float y, float z)
{
    struct Setting
    {
        bool continuous;
        unsigned count;
        float period;
        D3DXVECTOR3 spread;
        float lifetime;
        bool oneShot;
    };
    // The smoke kind has no settings of its own: it spawns nothing and ends on its first update.
    static const Setting Settings[ParticleKindCount] = {
        {true, 128, 0.016f, {3.2f, 1.6f, 0.0f}, 0.0f, false},
        {false, 0, 0.0f, {0.0f, 0.0f, 0.0f}, 0.0f, false},
        {false, 8, 3.2f, {30.0f, 0.0f, 0.0f}, 0.0f, false},
        {false, 4, 0.08f, {3.2f, 3.2f, 3.2f}, 0.32f, false},
        {true, 3, 0.128f, {3.2f, 3.2f, 3.2f}, 0.64f, false},
        {false, 1, 0.032f, {3.2f, 3.2f, 3.2f}, 1.28f, false},
        {false, 24, 0.064f, {3.2f, 3.2f, 3.2f}, 0.256f, true},
    };
    if (kind >= ParticleKindCount)
    {
        std::printf("CreateEmitter: no particle kind %u\n", kind);
        return nullptr;
    }
    auto emitter = std::make_unique<ParticleEmitter>();
    const Setting& setting = Settings[kind];
    emitter->kind = kind;
    emitter->continuous = setting.continuous;
    emitter->count = setting.count;
    emitter->period = setting.period;
    emitter->spread = setting.spread;
    emitter->lifetime = setting.lifetime;
    emitter->oneShot = setting.oneShot;
    emitter->origin = D3DXVECTOR3(x, y, z);
    // Taken before the move below, which leaves the local pointer empty.
    ParticleEmitter* made = emitter.get();
    System().emitters.push_back(std::move(emitter));
    return made;
}

void SpawnBurst(const ParticleEmitter& emitter)
{
    if (emitter.kind >= ParticleKindCount) return;
    std::vector<Particle>& list = System().particles[emitter.kind];
    // One start angle for the whole burst; SetUp takes it by reference and moves it on.
    float b = Random() * TwoPi;
    const D3DXVECTOR3& spread = emitter.spread;
    const D3DXVECTOR3& origin = emitter.origin;
    for (unsigned i = 0; i < emitter.count; ++i)
    {
        Particle p;
        // x and y scatter to both sides of the origin, while z goes one way only, from origin.z
        // towards origin.z + spread.z.
        const float theta = Random() * TwoPi;
        p.position.x = std::cos(theta) * spread.x * Random() + origin.x;
        p.position.y = std::sin(theta) * spread.y * Random() + origin.y;
        p.position.z = spread.z * Random() + origin.z;
        SetUp(emitter.kind, p, emitter, b);
        // Of every kind, the share of particles drawn: one is whenever none is owed back.
        float& owed = System().shownShare[emitter.kind];
        p.shown = owed <= 0.0f;
        // At a share of 0.5 the balance goes 0, 0.5, 0, 0.5, so every second particle is shown; at
        // 1 it stays 0 and all are. It is kept per kind across bursts, so emitters that spawn one
        // particle at a time are thinned too.
        owed += (p.shown ? 1.0f : 0.0f) - ParticleShare();
        list.push_back(p);
    }
}

// Returns false when the particle is to be removed. Life, velocity and spin are scaled by dt, but
// the alpha, scale and wander amounts are per call: fire losing 0.04 each time drops 1.0 of alpha
// in 25 updates.
bool UpdateParticle(unsigned kind, Particle& p, float dt)
{
    p.life -= dt;
    // The magic kind ignores its life here and leaves by alpha at the end of the function.
    if (kind != PARTICLE_MAGIC && p.life < 0.0f) return false;
    float& alpha = p.colour[3];
    switch (kind)
    {
    case PARTICLE_FIRE:
        if (p.life > 0.16f)
        {
            alpha -= 0.04f;
            Wander(p, (0.1f * Random() - 0.05f) * HalfPi);
            p.velocity.x = std::clamp(p.velocity.x, -2.0f, 2.0f);
            p.scale.x += 0.001f;
            p.scale.y += 0.001f;
        }
        else
        {
            // The last 0.16 seconds of a flame are smoke: the quad changes and the speed falls to
            // 0.7 of itself each update, about a third after three.
            alpha -= 0.01f;
            p.quad = System().templates[SmokeQuad].get();
            p.velocity *= 0.7f;
            p.scale.x += 0.002f;
            p.scale.y += 0.002f;
        }
        break;
    case PARTICLE_SNOW:
        // a slow sway from side to side about its drift
        p.heading = WrapTurn(p.heading + 1.3f * dt);
        p.position.x += std::sin(p.heading) * 7.0f * dt;
        // Fades over the last second. Taking the minimum keeps a dim far flake from brightening:
        // one at alpha 0.6 holds it until its life drops below 0.6.
        if (p.life < 1.0f) alpha = std::min(alpha, p.life);
        break;
    case PARTICLE_GLITTER:
        alpha -= 0.008f;
        p.scale.x += 0.002f;
        p.scale.y += 0.002f;
        Wander(p, (0.5f * Random() - 0.25f) * HalfPi);
        break;
    case PARTICLE_BUTTERFLY:
        Wander(p, (0.5f * Random() - 0.25f) * HalfPi);
        p.frameTimer -= dt;
        if (p.frameTimer < 0.0f)
        {
            p.frameTimer = ButterflyFrameTime;
            StepButterflyFrame(p);
        }
        break;
    case PARTICLE_MAGIC:
    {
        p.heading = WrapTurn(p.heading + 0.1f);
        // The radius is 0 at life 1.6, 12 at 0.8 and 24 at 0. It goes on growing after that, since
        // life running out does not end this kind.
        const float radius = (1.6f - p.life) / 1.6f * 24.0f;
        p.position.x = p.velocity.x + std::cos(p.heading) * radius;
        p.position.z = p.velocity.z + std::sin(p.heading) * radius;
        p.position.y += Random();
        if (p.fadingIn)
        {
            // From 0.16 the rise to full alpha takes about 42 updates, and the fall to
            // MagicFadeOut about 124 more.
            alpha += 0.02f;
            if (alpha > 1.0f)
            {
                alpha = 1.0f;
                p.fadingIn = false;
            }
        }
        else
            alpha -= 0.008f;
        break;
    }
    case PARTICLE_PUFF:
    {
        if (p.life < 0.28f) p.quad = System().templates[SmokeQuad].get();
        alpha -= 0.008f;
        p.scale.x += 0.002f;
        p.scale.y += 0.002f;
        const float c = 0.1f * Random() * HalfPi;
        // The turn always leads away from -HalfPi, so the test gives the same answer next time and
        // a puff curls one way throughout.
        Wander(p, p.heading < -HalfPi ? -c : c);
        break;
    }
    default: // smoke: movement and turn only
        break;
    }
    // The magic kind was placed on its spiral above, and its velocity holds the centre, not a
    // speed.
    if (kind != PARTICLE_MAGIC) p.position += p.velocity * dt;
    if (kind != PARTICLE_BUTTERFLY && kind != PARTICLE_PUFF) p.rotation += p.spin * dt;
    return kind != PARTICLE_MAGIC || alpha >= MagicFadeOut;
}

void CreateParticleTemplates()
{
    ParticleSystem& system = System();
    for (std::size_t i = 0; i < TemplateCount; ++i)
    {
        const TemplateSetting& setting = TemplateSettings[i];
        auto quad = std::make_unique<Quad2D>();
        quad->Load("Quad2D", setting.textureKey);
        quad->frameWidth = quad->frameHeight = setting.frameSize;
        ReadImageSize(setting.sheet, &quad->textureWidth, &quad->textureHeight);
        quad->textureFile = setting.sheet;
        quad->SetFrameSize(setting.frameSize, setting.frameSize);
        system.templates[i] = std::move(quad);
    }
    // From here on the frame can draw particles through this hook; ReleaseParticles takes it out
    // again.
    frameHooks.drawParticles = [] { DrawParticles(); };
}

void DrawParticles()
{
    DrawParticles(graphicsManager.particlesFx.get(), graphicsManager.camera);
}

void DrawParticles(Shader* particlesEffect, RenderCamera* camera)
{
    gfx::Effect* effect = particlesEffect ? particlesEffect->effect.get() : nullptr;
    if (!effect || !camera) return;
    graphicsManager.ResetTransforms();
    if (gfx::Device* device = gfx::GetDevice())
    {
        device->SetTransform(gfx::TransformState::View, &camera->view);
        device->SetTransform(gfx::TransformState::Projection, &camera->projection);
    }
    gfx::EffectHandle technique = effect->GetTechniqueByName("Particles_Tech");
    if (!technique || !effect->SetTechnique(technique)) return;
    UINT passes = 0;
    // There is no return between this and End, so a successful Begin is always closed.
    if (!effect->Begin(&passes, 0)) return;

    ParticleSystem& system = System();
    std::vector<Particle>& fire = system.particles[PARTICLE_FIRE];
    // Larger z is drawn first. The sorted order stays in the list and UpdateParticles preserves
    // it, so on the next frame mostly new particles have to move, which suits an insertion sort.
    InsertionSort(fire.begin(), fire.end(),
                  [](const Particle& a, const Particle& b) { return a.position.z > b.position.z; });
    // One pass serves every particle: each one commits its own parameters before its draw.
    effect->BeginPass(0);
    for (const std::vector<Particle>& list : system.particles)
        for (const Particle& p : list)
        {
            if (!p.quad || !p.shown) continue;
            D3DXMATRIX scale, turn, move, world;
            D3DXMatrixScaling(&scale, p.scale.x, p.scale.y, p.scale.z);
            D3DXMatrixRotationZ(&turn, -p.rotation); // about -z
            D3DXMatrixTranslation(&move, p.position.x, p.position.y, p.position.z);
            // Scale, then turn, then move: the particle turns about its own centre, and its
            // position is neither scaled nor rotated.
            D3DXMatrixMultiply(&world, &scale, &turn);
            D3DXMatrixMultiply(&world, &world, &move);
            Quad2D& quad = *p.quad;
            // Many particles share one quad, so colour and frame must be set again before every
            // draw.
            quad.colour = D3DXCOLOR(p.colour[0], p.colour[1], p.colour[2], p.colour[3]);
            quad.SetFrame(0, p.frame, p.frameWidth, p.frameHeight);
            particlesEffect->SetParticleParameters(world, camera, p.colour, &quad);
            quad.Draw();
        }
    effect->EndPass();
    effect->End();
    graphicsManager.ResetTransforms();
}

// While paused, emitters and particles both freeze. Otherwise emitters run first, so a particle
// spawned now also gets its first step in this same call.
void UpdateParticles()
{
    if (particlesPaused) return;
    ParticleSystem& system = System();
    // An emitter's update only spawns particles, so the list does not change under the loop.
    auto& emitters = system.emitters;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < emitters.size(); ++i)
    {
        ParticleEmitter& emitter = *emitters[i];
        if (!emitter.active) continue; // deleted when the list closes up below
        if (!emitter.held) emitter.Update();
        // Live emitters move forward in order and inactive ones end up behind them: A, dead B, C
        // becomes A, C, B, and the resize to 2 deletes B. One that turns inactive during its own
        // update is still kept until the next call.
        if (kept != i) std::swap(emitters[kept], emitters[i]);
        ++kept;
    }
    emitters.resize(kept);

    const float dt = static_cast<float>(frameTime);
    for (unsigned kind = 0; kind < ParticleKindCount; ++kind)
    {
        std::vector<Particle>& list = system.particles[kind];
        std::size_t alive = 0;
        // Survivors are copied down over removed particles, which keeps their order; resize then
        // cuts off the leftovers.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (UpdateParticle(kind, list[i], dt)) list[alive++] = list[i];
        list.resize(alive);
    }
}

// Deletes the emitters too, so pointers from CreateEmitter are invalid afterwards. With the
// balances at zero, the next particle of each kind is shown.
void ClearParticles()
{
    ParticleSystem& system = System();
    system.emitters.clear();
    for (std::vector<Particle>& list : system.particles)
        list.clear();
    for (float& owed : system.shownShare)
        owed = 0.0f;
}

// The order matters: first the hook, so nothing draws any more, then the particles, and last the
// quads they point to.
void ReleaseParticles()
{
    frameHooks.drawParticles = nullptr;
    ClearParticles();
    for (std::unique_ptr<Quad2D>& quad : System().templates)
        quad.reset();
}

const std::vector<std::unique_ptr<ParticleEmitter>>& Emitters()
{
    return System().emitters;
}

const std::vector<Particle>& Particles(unsigned kind)
{
    // A lasting empty list, so an unknown kind still gets a valid reference.
    static const std::vector<Particle> none;
    return kind < ParticleKindCount ? System().particles[kind] : none;
}

// Null for an index out of range, and also before the templates are created or after they are
// released.
Quad2D* Template(std::size_t index)
{
    return index < TemplateCount ? System().templates[index].get() : nullptr;
}

// The frame on which the next butterfly starts, 0 to 4.
int ButterflyCounter()
{
    return System().butterflyCounter;
}

// The angle in radians at which the next magic particle starts.
float SpiralAngle()
{
    return System().spiralAngle;
}
} // namespace asap
