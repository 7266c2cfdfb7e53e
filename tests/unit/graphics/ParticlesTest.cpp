/*
 * Checks the particle system through its global state. Emitters are created held, released by
 * clearing held, then stepped by UpdateParticles or, where spawning alone is wanted, by the
 * emitter's own Update. A finished emitter is first marked inactive and dropped from Emitters() by
 * a later update, so the raw pointer from CreateEmitter is good just until then. Step length comes
 * from the global frameTime and randomness from std::rand, so the tests set the one and seed the
 * other. UpdateParticle is also called on local particles, away from the shared lists.
 */
#include "graphics/Particles.h"
#include "core/Globals.h"
#include "graphics/GraphicsManager.h"
#include "objects/GameObjectManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
class ParticlesTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Spawning draws on std::rand, so a fixed seed gives every run the same particles.
        std::srand(7);
        asap::ClearParticles();
        particlesPaused = false;
        frameTime = 0.016;
    }
    // Leaves no emitter, pause or game object to the next test; Destroy also removes the character
    // that the butterfly test creates.
    void TearDown() override
    {
        asap::ClearParticles();
        particlesPaused = false;
        GameObjectManager::Destroy();
    }
};

// Counts the live particles of a kind, including those that low quality leaves undrawn.
std::size_t CountOf(unsigned kind)
{
    return asap::Particles(kind).size();
}
} // namespace

TEST_F(ParticlesTest, HeldEmitterNeitherSpawnsNorAgesUntilReleased)
{
    asap::ParticleEmitter* glitter = asap::CreateEmitter(asap::PARTICLE_GLITTER, 1, 2, 3);
    ASSERT_NE(glitter, nullptr);
    EXPECT_TRUE(glitter->held);
    for (int i = 0; i < 100; ++i)
        asap::UpdateParticles();
    EXPECT_EQ(CountOf(asap::PARTICLE_GLITTER), 0u);
    // 100 updates of 0.016 s make 1.6 s, five times this lifetime, so an emitter that aged while
    // held would be gone by now.
    EXPECT_FLOAT_EQ(glitter->lifetime, 0.32f);
    ASSERT_EQ(asap::Emitters().size(), 1u);

    // Its spawn timer starts at 0, so the first update after release bursts.
    glitter->held = false;
    asap::UpdateParticles();
    EXPECT_EQ(CountOf(asap::PARTICLE_GLITTER), 4u);
}

TEST_F(ParticlesTest, PuffSpawnsOneBurstAndIsDeletedOnTheNextUpdate)
{
    asap::ParticleEmitter* puff = asap::CreateEmitter(asap::PARTICLE_PUFF, 0, 0, 0);
    ASSERT_NE(puff, nullptr);
    puff->held = false;
    asap::UpdateParticles();
    EXPECT_EQ(CountOf(asap::PARTICLE_PUFF), 24u);
    // The ended emitter stays in the list until the next update, so puff may still be read here
    // but not after that.
    EXPECT_FALSE(puff->active);
    EXPECT_EQ(asap::Emitters().size(), 1u);

    asap::UpdateParticles();
    EXPECT_TRUE(asap::Emitters().empty());
    EXPECT_EQ(CountOf(asap::PARTICLE_PUFF), 24u); // the puffs themselves live on for a while
}

TEST_F(ParticlesTest, NonContinuousEmittersAgeOutAndContinuousOnesDoNot)
{
    asap::ParticleEmitter* glitter = asap::CreateEmitter(asap::PARTICLE_GLITTER, 0, 0, 0);
    asap::ParticleEmitter* butterflies = asap::CreateEmitter(asap::PARTICLE_BUTTERFLY, 0, 0, 0);
    glitter->held = false;
    butterflies->held = false;
    frameTime = 0.02;
    // Glitter lasts 0.32 s with a burst every 0.08 s: bursts at 0, 0.1, 0.2 and 0.3 s.
    for (int i = 0; i < 20; ++i)
        asap::UpdateParticles();
    // 20 updates of 0.02 s make 0.4 s, past the glitter's 0.32 s. The glitter pointer dangles from
    // here on, so the survivor is identified by comparing it with butterflies.
    ASSERT_EQ(asap::Emitters().size(), 1u);
    EXPECT_EQ(asap::Emitters()[0].get(), butterflies);
    EXPECT_TRUE(butterflies->active);
    EXPECT_GT(CountOf(asap::PARTICLE_GLITTER), 8u);
    // Four bursts of 4 make 16 at most; the lower bound leaves room for early particles whose life
    // has run out.
    EXPECT_LE(CountOf(asap::PARTICLE_GLITTER), 16u);
}

TEST_F(ParticlesTest, PausedParticlesStandStill)
{
    asap::ParticleEmitter* fire = asap::CreateEmitter(asap::PARTICLE_FIRE, 0, 0, 0);
    fire->held = false;
    asap::UpdateParticles();
    ASSERT_EQ(CountOf(asap::PARTICLE_FIRE), 128u);
    // A copy, because a reference into the list would follow any change and compare equal to
    // itself.
    const asap::Particle before = asap::Particles(asap::PARTICLE_FIRE)[0];

    particlesPaused = true;
    for (int i = 0; i < 10; ++i)
        asap::UpdateParticles();
    EXPECT_EQ(CountOf(asap::PARTICLE_FIRE), 128u);
    const asap::Particle& after = asap::Particles(asap::PARTICLE_FIRE)[0];
    EXPECT_EQ(after.position, before.position);
    EXPECT_FLOAT_EQ(after.life, before.life);
}

TEST_F(ParticlesTest, ButterflyFramesSwingBackAndForth)
{
    asap::Particle butterfly;
    butterfly.frame = 0;
    butterfly.life = 100.0f;
    butterfly.frameTimer = 0.016f;
    // Five frames, 0 to 4, played to the end and back without repeating either end. An update of
    // 0.02 s outlasts the 0.016 s timer, so each call moves one frame.
    const int expected[] = {1, 2, 3, 4, 3, 2, 1, 0, 1, 2};
    for (int frame : expected)
    {
        ASSERT_TRUE(asap::UpdateParticle(asap::PARTICLE_BUTTERFLY, butterfly, 0.02f));
        EXPECT_EQ(butterfly.frame, frame);
    }
    // A step is due only once 0.016 s have run out.
    butterfly.frameTimer = 0.016f;
    // 0.01 s leaves 0.006 s on the timer, so the frame stays at 2, where the loop ended.
    asap::UpdateParticle(asap::PARTICLE_BUTTERFLY, butterfly, 0.01f);
    EXPECT_EQ(butterfly.frame, 2);
}

TEST_F(ParticlesTest, ButterfliesStartOnSuccessiveFramesAroundTheFloatingCharacter)
{
    GameObject* ridaz = GameObjectManager::Instance()->CreateGameObject("SkinModel_Player_Ridaz");
    // The emitter sits at the origin, so butterflies found near this point show that the
    // character's place is used instead.
    ridaz->transform->position = D3DXVECTOR3(100.0f, 50.0f, -20.0f);
    // The counter carries on from one butterfly to the next, so its starting value is read here
    // and not taken to be 0.
    const int firstFrame = asap::ButterflyCounter();
    asap::ParticleEmitter* butterflies = asap::CreateEmitter(asap::PARTICLE_BUTTERFLY, 0, 0, 0);
    butterflies->held = false;
    frameTime = 0.001; // the emitter alone: the particles are spawned, not moved
    butterflies->Update();
    const std::vector<asap::Particle>& spawned = asap::Particles(asap::PARTICLE_BUTTERFLY);
    ASSERT_EQ(spawned.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        const asap::Particle& p = spawned[static_cast<size_t>(i)];
        // Frames wrap after 4: from a counter of 3 the butterflies get 3, 4 and 0, and the counter
        // is left at 1.
        EXPECT_EQ(p.frame, (firstFrame + i) % 5);
        EXPECT_NEAR(p.position.x, 100.0f, 16.0f);
        EXPECT_NEAR(p.position.z, -20.0f, 16.0f);
        EXPECT_LE(p.position.y, 50.0f);
        // Together with the line above: butterflies start between level with the character and 8
        // units below it.
        EXPECT_GE(p.position.y, 42.0f);
    }
    EXPECT_EQ(asap::ButterflyCounter(), (firstFrame + 3) % 5);
}

TEST_F(ParticlesTest, MagicSpiralFadesInThenOutRegardlessOfLife)
{
    asap::ParticleEmitter* magic = asap::CreateEmitter(asap::PARTICLE_MAGIC, 10, 0, 10);
    magic->held = false;
    frameTime = 0.001;
    // Read before the update, since the new particle must carry the angle as it stood before the
    // spawn.
    const float angle = asap::SpiralAngle();
    magic->Update();
    ASSERT_EQ(CountOf(asap::PARTICLE_MAGIC), 1u);
    asap::Particle p = asap::Particles(asap::PARTICLE_MAGIC)[0];
    EXPECT_FLOAT_EQ(p.colour[3], 0.16f);
    EXPECT_FLOAT_EQ(p.heading, angle);
    // The particle starts on a circle of radius 16 around the emitter at (10, 10), in the
    // direction of its heading.
    EXPECT_NEAR(p.position.x - 10.0f, std::cos(angle) * 16.0f, 1e-4f);
    EXPECT_NEAR(p.position.z - 10.0f, std::sin(angle) * 16.0f, 1e-4f);

    int frames = 0;
    float peak = 0.0f;
    // The limit of 1000 ends the loop should the fade fail to finish; the checks below then report
    // it.
    while (asap::UpdateParticle(asap::PARTICLE_MAGIC, p, 0.05f) && frames < 1000)
    {
        peak = std::max(peak, p.colour[3]);
        ++frames;
    }
    // 42 frames up to full alpha, 124 down: far past its life of at most 2.4 s (48 frames).
    EXPECT_FLOAT_EQ(peak, 1.0f);
    // 42 + 124 is 166 frames, or 8.3 s at 0.05 s a frame; the bounds allow for rounding in the
    // alpha steps.
    EXPECT_GT(frames, 150);
    EXPECT_LT(frames, 200);
    EXPECT_LT(p.life, 0.0f);
}

TEST_F(ParticlesTest, ParticlesLeaveWhenTheirLifeRunsOut)
{
    asap::Particle snow;
    snow.life = 0.05f;
    // 0.05 - 0.04 leaves 0.01 s of life; the second call takes it to -0.03 and the particle must
    // go.
    EXPECT_TRUE(asap::UpdateParticle(asap::PARTICLE_SNOW, snow, 0.04f));
    EXPECT_FALSE(asap::UpdateParticle(asap::PARTICLE_SNOW, snow, 0.04f));
}

TEST_F(ParticlesTest, UnknownKindMakesNoEmitter)
{
    EXPECT_EQ(asap::CreateEmitter(7, 0, 0, 0), nullptr);
    EXPECT_TRUE(asap::Emitters().empty());
    // The smoke kind has nothing to spawn and ends on its first update.
    asap::ParticleEmitter* smoke = asap::CreateEmitter(asap::PARTICLE_SMOKE, 0, 0, 0);
    smoke->held = false;
    // Two updates are needed: the first ends the emitter, the second takes it off the list.
    asap::UpdateParticles();
    asap::UpdateParticles();
    EXPECT_TRUE(asap::Emitters().empty());
    EXPECT_EQ(CountOf(asap::PARTICLE_SMOKE), 0u);
}

// At low graphics quality every other particle of each kind is drawn; every one of them is
// spawned and moves as at high, using the same random numbers, so the game plays the same.
TEST_F(ParticlesTest, LowQualityDrawsHalfTheParticlesAndPlaysTheSame)
{
    // What one run leaves behind, held as copies so that two runs can be compared after the shared
    // lists are cleared.
    struct Run
    {
        std::vector<asap::Particle> puffs, glitter;
        int nextRandom = 0;
    };
    const auto play = [](GraphicsQuality quality)
    {
        graphicsManager.quality = quality;
        std::srand(11);
        asap::ClearParticles();
        asap::CreateEmitter(asap::PARTICLE_PUFF, 0, 0, 0)->held = false;
        asap::CreateEmitter(asap::PARTICLE_GLITTER, 5, 0, 0)->held = false;
        for (int frame = 0; frame < 10; ++frame)
            asap::UpdateParticles();
        // The lists are copied before ClearParticles empties them. Both runs start from the same
        // seed, so the next std::rand value agrees when they have drawn equally many numbers.
        Run run{asap::Particles(asap::PARTICLE_PUFF), asap::Particles(asap::PARTICLE_GLITTER), std::rand()};
        asap::ClearParticles();
        graphicsManager.quality = GraphicsQuality::High;
        return run;
    };
    const Run high = play(GraphicsQuality::High), low = play(GraphicsQuality::Low);
    ASSERT_EQ(high.puffs.size(), 24u);
    ASSERT_EQ(low.puffs.size(), high.puffs.size());
    ASSERT_EQ(low.glitter.size(), high.glitter.size());
    ASSERT_GE(low.glitter.size(), 3u);
    EXPECT_EQ(low.nextRandom, high.nextRandom) << "the same random numbers used";
    const auto shown = [](const std::vector<asap::Particle>& list)
    { return std::count_if(list.begin(), list.end(), [](const asap::Particle& p) { return p.shown; }); };
    EXPECT_EQ(shown(high.puffs), 24);
    EXPECT_EQ(shown(low.puffs), 12);
    // Rounded up because the first of a kind is drawn: 5 particles would show 3, and 8 would show
    // 4.
    EXPECT_EQ(shown(low.glitter), static_cast<long>(low.glitter.size() + 1) / 2) << "counted for each kind";
    for (size_t i = 0; i < low.puffs.size(); ++i)
    {
        EXPECT_EQ(low.puffs[i].position, high.puffs[i].position) << i;
        EXPECT_EQ(low.puffs[i].shown, i % 2 == 0) << "every other one, the first of them drawn";
    }
    graphicsManager.quality = GraphicsQuality::Low;
    EXPECT_FLOAT_EQ(asap::ParticleShare(), 0.5f);
    graphicsManager.quality = GraphicsQuality::High;
    EXPECT_FLOAT_EQ(asap::ParticleShare(), 1.0f);
}
