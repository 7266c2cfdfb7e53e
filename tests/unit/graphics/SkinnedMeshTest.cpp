/*
 * Checks how SkinnedMesh loads, switches, blends and ends animations, and how the bones move its
 * vertices, without a graphics device. The fixture loads the arm for each test; the tests then
 * request an animation and call Run, which sets the global frameTime and updates the mesh step by
 * step. Results are read from the mesh's play mode and current set, from tracks 0 and 1 of the
 * controller, and from the skinned vertices next to the rest mesh. Which requests are accepted
 * depends on the play mode: a one-time animation holds off loop requests until it has stopped.
 */
#include "MeshTestFolder.h"

#include "core/Globals.h"
#include "graphics/MeshManager.h"
#include "graphics/SkinnedMesh.h"
#include "graphics/TextureManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The arm fixture's sets: 0 "Arm_Bend" (1 s), 1 "Arm_Wave" (2 s), 2 "Exit_Play" (0.5 s).
class SkinnedMeshTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        testing::internal::CaptureStderr(); // the fixture's texture has no device to load into
        ASSERT_TRUE(mesh.Load("Art Assets\\Models\\skin_arm.x", ""));
        testing::internal::GetCapturedStderr();
        frameTime = 0.01;
    }
    void TearDown() override
    {
        TextureManager::Destroy();
        MeshManager::Destroy();
    }

    D3DXTRACK_DESC Track(UINT track) const
    {
        D3DXTRACK_DESC desc;
        mesh.controller->GetTrackDesc(track, &desc);
        return desc;
    }
    // Steps of 1/64 s add up exactly.
    void Run(double seconds, double step = 1.0 / 64)
    {
        // The duration is rounded to whole steps: 0.3 s at the default step gives lround(19.2) =
        // 19 updates, or 0.296875 s. frameTime keeps the step's value after the loop.
        frameTime = step;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / step)); ++i)
            mesh.Update();
    }

    MeshTestFolder folder{"qw_skinned_mesh_test"};
    SkinnedMesh mesh;
};

void ExpectVector(const D3DXVECTOR3& actual, float x, float y, float z)
{
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
    EXPECT_NEAR(actual.z, z, 1e-4f);
}
} // namespace

TEST_F(SkinnedMeshTest, LoadReadsTheSetsTheContainerAndTheBones)
{
    EXPECT_EQ(mesh.meshType, MESH_SKINNED);
    EXPECT_EQ(mesh.maxSets, 3u);
    EXPECT_EQ(mesh.maxBones, 2u);
    EXPECT_EQ(mesh.boneMatrices.size(), 2u);
    EXPECT_EQ(mesh.setIndexByName.at("Exit_Play"), 2);
    ASSERT_NE(mesh.firstContainer, nullptr);
    EXPECT_EQ(mesh.d3dxMesh, mesh.firstContainer->pMesh.get());
    EXPECT_EQ(mesh.playMode, PLAY_STOPPED);
    EXPECT_EQ(mesh.AnimationIndex("Arm_Wave"), 1);
    // A name that is in no set gives index 0, the same answer as for Arm_Bend, so the result alone
    // cannot tell the two apart.
    EXPECT_EQ(mesh.AnimationIndex("Player_Jump"), 0);
}

TEST_F(SkinnedMeshTest, MissingFileShowsItsPathAndLoadsNothing)
{
    SkinnedMesh missing;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(missing.Load("Art Assets\\Models\\skin_nobody.x", ""));
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "[Skinned Mesh Load Error] Art Assets\\Models\\skin_nobody.x"),
              std::string::npos);
    EXPECT_EQ(missing.d3dxMesh, nullptr);
    missing.Update(); // an empty mesh neither animates nor skins
    missing.PlayAnimation("Arm_Bend", 1, 0.5f, 0.5f, 0.5f);
    EXPECT_FALSE(missing.IsAnimationPlaying("Arm_Bend"));
}

TEST_F(SkinnedMeshTest, UnknownAnimationNamePlaysSetZero)
{
    mesh.ForceAnimation("Arm_Wave", 1, 0.5f, 0.5f, 0.5f);
    // The mesh has to be off set 0 first; otherwise the fallback to set 0 could not be told from
    // doing nothing.
    ASSERT_EQ(mesh.currentSet, 1);
    mesh.PlayAnimation("Squirrel_Attack", 1, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(mesh.currentSet, 0);
    EXPECT_EQ(mesh.controller->GetTrackAnimationSet(mesh.currentTrack), 0);
}

TEST_F(SkinnedMeshTest, SwitchingToTheCurrentSetChangesNothingButPlayOnceRestartsIt)
{
    mesh.PlayAnimation("Arm_Wave", 1, 0.5f, 0.5f, 0.5f);
    Run(0.3);
    const UINT track = mesh.currentTrack;
    const double position = Track(track).Position;
    const float time = mesh.time;
    ASSERT_GT(position, 0.25);

    mesh.PlayAnimation("Arm_Wave", 1, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(mesh.currentTrack, track);
    EXPECT_DOUBLE_EQ(Track(track).Position, position);
    EXPECT_FLOAT_EQ(mesh.time, time);

    mesh.PlayAnimationOnce("Arm_Wave", 1, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(mesh.currentTrack, track); // no fade to the other track
    EXPECT_DOUBLE_EQ(Track(track).Position, 0.0);
    // The restart rewinds the track's position but leaves the mesh's own time where it was.
    EXPECT_FLOAT_EQ(mesh.time, time);
    EXPECT_EQ(mesh.playMode, PLAY_ONCE);
}

TEST_F(SkinnedMeshTest, CrossFadeMovesBothTracksWeightsOverTheFade)
{
    // From the loaded state (Arm_Bend on track 0 at weight 1) to Arm_Wave on track 1 at 0.5.
    mesh.ForceAnimation("Arm_Wave", 1, 0.5f, 0.5f, 0.5f);
    ASSERT_EQ(mesh.currentTrack, 1u);
    struct Step
    {
        double until;
        float oldWeight, newWeight;
        bool oldEnabled;
    };
    // Times count from the start of the fade. With both fades 0.5 s long, half of that brings the
    // old weight from 1 to 0.5 and the new one from 0 to 0.25; at the end the old track is
    // switched off.
    const Step steps[] = {{0.0, 1.0f, 0.0f, true},
                          {0.25, 0.5f, 0.25f, true},
                          {0.5, 0.0f, 0.5f, false},
                          {0.75, 0.0f, 0.5f, false}};
    double done = 0.0;
    for (const Step& step : steps)
    {
        // until is cumulative, so only the difference is run. The first row runs no update and
        // shows the state right after the request.
        Run(step.until - done, 0.125);
        done = step.until;
        EXPECT_NEAR(Track(0).Weight, step.oldWeight, 1e-4f) << "at " << step.until;
        EXPECT_NEAR(Track(1).Weight, step.newWeight, 1e-4f) << "at " << step.until;
        EXPECT_EQ(Track(0).Enable != FALSE, step.oldEnabled) << "at " << step.until;
        EXPECT_TRUE(Track(1).Enable);
    }
    EXPECT_NEAR(Track(0).Speed, 0.0f, 1e-4f);
    EXPECT_NEAR(Track(1).Speed, 1.0f, 1e-4f);
}

TEST_F(SkinnedMeshTest, FadesShorterThanAHundredthOfASecondTakeAHundredth)
{
    // Zero fade times are raised to 0.01 s: after 0.005 s the new weight is half of its target
    // 0.5, that is 0.25, and after another 0.005 s the fade is complete.
    mesh.ForceAnimation("Arm_Wave", 1, 0.0f, 0.0f, 0.5f);
    Run(0.005, 0.005);
    EXPECT_NEAR(Track(1).Weight, 0.25f, 1e-4f);
    EXPECT_TRUE(Track(0).Enable);
    Run(0.005, 0.005);
    EXPECT_NEAR(Track(1).Weight, 0.5f, 1e-4f);
    EXPECT_FALSE(Track(0).Enable);
}

TEST_F(SkinnedMeshTest, PlayOnceHoldsItsPoseFromJustBeforeItsEnd)
{
    mesh.PlayAnimationOnce("Exit_Play", 1, 0.01f, 0.01f, 1.0f);
    // A loop request while it plays is ignored.
    Run(13.0 / 64);
    mesh.PlayAnimation("Arm_Bend", 1, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(mesh.currentSet, 2);
    EXPECT_EQ(mesh.playMode, PLAY_ONCE);
    EXPECT_TRUE(mesh.IsAnimationPlaying("Exit_Play"));

    Run(17.0 / 64); // position 30/64 = 0.469: not yet within 0.02 s of 0.5
    EXPECT_EQ(mesh.playMode, PLAY_ONCE);
    Run(1.0 / 64); // 0.484: the next update notices the end
    EXPECT_EQ(mesh.playMode, PLAY_ONCE);
    // A copy of the vertex, taken at position 31/64, to compare with after later updates.
    const D3DXVECTOR3 top = mesh.firstContainer->skinnedMesh->Vertices()[0].position;
    Run(1.0 / 64);
    EXPECT_EQ(mesh.playMode, PLAY_STOPPED);
    // The position was 31/64 = 0.484, past the limit 0.5 - 0.02 = 0.48, so this update stopped the
    // animation without moving the track on.
    EXPECT_DOUBLE_EQ(Track(mesh.currentTrack).Position, 31.0 / 64);
    Run(0.25);
    EXPECT_DOUBLE_EQ(Track(mesh.currentTrack).Position, 31.0 / 64);
    ExpectVector(mesh.firstContainer->skinnedMesh->Vertices()[0].position, top.x, top.y, top.z);
    EXPECT_FALSE(mesh.IsAnimationPlaying("Exit_Play"));
    // Once it has stopped, a loop request is taken again.
    mesh.PlayAnimation("Arm_Bend", 1, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(mesh.currentSet, 0);
}

TEST_F(SkinnedMeshTest, ForcedAnimationInterruptsAPlayOnce)
{
    mesh.PlayAnimationOnce("Exit_Play", 1, 0.01f, 0.01f, 1.0f);
    Run(0.1);
    // Unlike PlayAnimation, ForceAnimation is taken even while a one-time animation is running.
    mesh.ForceAnimation("Arm_Bend", 1, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(mesh.currentSet, 0);
    EXPECT_EQ(mesh.playMode, PLAY_LOOP);
    Run(0.1);
    EXPECT_TRUE(mesh.IsAnimationPlaying("Arm_Bend"));
}

TEST_F(SkinnedMeshTest, LongFrameDoesNotWrapAPlayOnceToItsStart)
{
    mesh.PlayAnimationOnce("Exit_Play", 1, 0.01f, 0.01f, 1.0f);
    Run(0.46875);
    // From 30/64 = 0.469 this one step jumps over the last 0.02 s, in which the end is normally
    // noticed, so the track has to be held just before 0.5 instead.
    Run(0.125, 0.125); // would carry the track to 0.59, into the next loop
    const double position = Track(mesh.currentTrack).Position;
    EXPECT_GT(position, 0.49);
    EXPECT_LT(position, 0.5);
    // Exit_Play lifts the lower bone from y = 2 to y = 3: the top row is held near the top.
    float topRow = 0.0f;
    for (const MeshVertex& vertex : mesh.firstContainer->skinnedMesh->Vertices())
        topRow = std::max(topRow, vertex.position.y);
    // The top row rests at y = 4, so a lift of almost 1 brings it close to 5; a wrapped track
    // would show it clearly lower.
    EXPECT_NEAR(topRow, 5.0f, 0.02f);
}

TEST_F(SkinnedMeshTest, LoopingAnimationKeepsPlayingPastItsPeriod)
{
    mesh.PlayAnimation("Exit_Play", 1, 0.01f, 0.01f, 1.0f);
    Run(1.2);
    EXPECT_TRUE(mesh.IsAnimationPlaying("Exit_Play"));
    EXPECT_EQ(mesh.playMode, PLAY_LOOP);
    EXPECT_FALSE(mesh.IsAnimationPlaying("Arm_Wave"));
}

TEST_F(SkinnedMeshTest, SkinningFollowsTheTurningBone)
{
    mesh.PlayAnimation("Arm_Bend", 1, 0.5f, 0.5f, 0.5f); // already current: starts looping track 0
    Run(0.5, 0.05);
    // The lower bone has turned 45 degrees about z around (0, 2, 0).
    const float c = std::cos(D3DX_PI / 4), s = std::sin(D3DX_PI / 4);
    bool sawTop = false;
    const std::vector<MeshVertex>& rest = mesh.firstContainer->pMesh->Vertices();
    const std::vector<MeshVertex>& skinned = mesh.firstContainer->skinnedMesh->Vertices();
    for (size_t i = 0; i < rest.size(); ++i)
    {
        if (rest[i].position.y < 3.0f) continue;
        sawTop = true;
        const float x = rest[i].position.x;
        // A top vertex lies at (x, 2) from the joint; turning it gives (x c - 2 s, x s + 2 c), and
        // the joint's height of 2 is added back to y. For x = 0 the result is about (-1.414,
        // 3.414).
        ExpectVector(skinned[i].position, x * c - 2 * s, x * s + 2 * c + 2, 0);
    }
    // Fails if no vertex reached the comparison, so the loop cannot pass by checking nothing.
    EXPECT_TRUE(sawTop);
}

TEST_F(SkinnedMeshTest, ExitAnimationPlaysOnceAtOnceOnTrackZero)
{
    mesh.ForceAnimation("Arm_Wave", 1, 0.5f, 0.5f, 0.5f);
    Run(0.2);
    // Takes no name and no fade times: the exit set goes straight to track 0 at full weight, and
    // the other track is switched off at once, even in the middle of a fade.
    mesh.PlayExitAnimation(2.0f);
    EXPECT_EQ(mesh.currentSet, 2);
    EXPECT_EQ(mesh.playMode, PLAY_ONCE);
    EXPECT_EQ(mesh.currentTrack, 0u);
    EXPECT_EQ(mesh.controller->GetTrackAnimationSet(0), 2);
    EXPECT_DOUBLE_EQ(Track(0).Position, 0.0);
    EXPECT_FLOAT_EQ(Track(0).Speed, 2.0f);
    EXPECT_FLOAT_EQ(Track(0).Weight, 1.0f);
    EXPECT_FALSE(Track(1).Enable);
    Run(0.3); // twice as fast: done after a quarter of a second
    EXPECT_EQ(mesh.playMode, PLAY_STOPPED);

    mesh.SetAnimationDirect(1, 1.0f);
    EXPECT_EQ(mesh.currentSet, 1);
    EXPECT_EQ(mesh.controller->GetTrackAnimationSet(0), 1);
}
