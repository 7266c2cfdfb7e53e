/*
 * Drives a D3DXAnimationController with one bone and checks the pose and track state that come
 * out. Each test builds its own Rig, whose constructor registers the bone, so that AdvanceTime
 * writes the blended result straight into bone.TransformationMatrix while Track reads back
 * position, speed, weight and enable. AdvanceTime takes a step and not an absolute time, so what a
 * check expects depends on the sum of the steps before it. The later tests key changes ahead of
 * time and then step across their start and end.
 */
#include "platform/mesh/AnimationController.h"
#include "platform/mesh/FrameHierarchy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// One frame, "Bone", and two one-second sets: "Turn" a quarter turn about y, "Slide" two units along x.
struct Rig
{
    // The controller is handed this member's address and writes to it on AdvanceTime, so a Rig has
    // to stay where it was built. Declared before controller, the bone is also destroyed after it.
    D3DXFRAME bone;
    std::unique_ptr<D3DXAnimationController> controller;

    Rig()
    {
        bone.Name = "Bone";
        D3DXMatrixIdentity(&bone.TransformationMatrix);
        AnimationChannel turn;
        // Channels find their frame by name, so this must equal bone.Name or the turn would move
        // nothing.
        turn.frameName = "Bone";
        D3DXQUATERNION quarter;
        const D3DXVECTOR3 up(0, 1, 0);
        D3DXQuaternionRotationAxis(&quarter, &up, D3DX_PI / 2);
        turn.rotationKeys = {{0.0f, D3DXQUATERNION(0, 0, 0, 1)}, {1.0f, quarter}};
        AnimationChannel slide;
        slide.frameName = "Bone";
        // Slide has position keys only and Turn rotation keys only, so in a blend the angle tells
        // Turn's share and the x offset tells Slide's.
        slide.positionKeys = {{0.0f, D3DXVECTOR3(0, 0, 0)}, {1.0f, D3DXVECTOR3(2, 0, 0)}};
        std::vector<D3DXAnimationSet> sets;
        // The order here fixes the indices the tests use: Turn is set 0 and Slide is set 1.
        sets.emplace_back("Turn", 1.0, std::vector<AnimationChannel>{turn});
        sets.emplace_back("Slide", 1.0, std::vector<AnimationChannel>{slide});
        controller = std::make_unique<D3DXAnimationController>(std::move(sets));
        controller->RegisterFrames(&bone);
    }

    D3DXTRACK_DESC Track(UINT track) const
    {
        D3DXTRACK_DESC desc;
        controller->GetTrackDesc(track, &desc);
        return desc;
    }
};

void ExpectMatrix(const D3DXMATRIX& actual, const D3DXMATRIX& expected)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-4f) << "row " << r << " column " << c;
}
} // namespace

TEST(AnimationControllerTest, StartsWithTheFirstSetOnTrackZero)
{
    Rig rig;
    EXPECT_EQ(rig.controller->GetTrackAnimationSet(0), 0);
    // -1 stands for a track without a set.
    EXPECT_EQ(rig.controller->GetTrackAnimationSet(1), -1);
    EXPECT_TRUE(rig.Track(0).Enable);
    EXPECT_FALSE(rig.Track(1).Enable);
    EXPECT_FLOAT_EQ(rig.Track(0).Weight, 1.0f);
    // The track comes first, then the set: track 2 is refused although set 0 exists, and set 5 is
    // refused because the rig holds two.
    EXPECT_FALSE(rig.controller->SetTrackAnimationSet(2, 0));
    EXPECT_FALSE(rig.controller->SetTrackAnimationSet(0, 5));
}

TEST(AnimationControllerTest, TrackPlaysItsSetLoopingAtItsSpeed)
{
    Rig rig;
    rig.controller->SetTrackSpeed(0, 0.5f);
    rig.controller->AdvanceTime(1.0); // half way through Turn
    EXPECT_DOUBLE_EQ(rig.Track(0).Position, 0.5);
    D3DXMATRIX expected;
    D3DXMatrixRotationY(&expected, D3DX_PI / 4);
    ExpectMatrix(rig.bone.TransformationMatrix, expected);
    // The position runs on past the period, 0.5 + 2.0 * 0.5 = 1.5, and wraps only when the
    // one-second set is sampled.
    rig.controller->AdvanceTime(2.0); // position 1.5 plays like 0.5
    EXPECT_DOUBLE_EQ(rig.Track(0).Position, 1.5);
    ExpectMatrix(rig.bone.TransformationMatrix, expected);

    // A disabled track keeps its position and its pose.
    rig.controller->SetTrackEnable(0, FALSE);
    rig.controller->AdvanceTime(0.3);
    EXPECT_DOUBLE_EQ(rig.Track(0).Position, 1.5);
    ExpectMatrix(rig.bone.TransformationMatrix, expected);
}

TEST(AnimationControllerTest, TwoTracksBlendByWeightWithSlerpedRotations)
{
    struct Case
    {
        float turnWeight, slideWeight;
        float slideShare; // of the second track
    };
    // Weights count relative to their sum: 3 and 1 give Slide 1 / (3 + 1) = 0.25, and halving both
    // weights changes nothing.
    for (const Case c : {Case{1, 1, 0.5f}, Case{0.5f, 0.5f, 0.5f}, Case{3, 1, 0.25f}, Case{1, 0, 0.0f}})
    {
        Rig rig;
        rig.controller->SetTrackAnimationSet(1, 1);
        rig.controller->SetTrackEnable(1, TRUE);
        rig.controller->SetTrackWeight(0, c.turnWeight);
        rig.controller->SetTrackWeight(1, c.slideWeight);
        rig.controller->AdvanceTime(0.5); // Turn at 45 degrees, Slide at x = 1
        D3DXMATRIX expected;
        // Slide has no rotation keys and so pulls towards the bone's unturned rest pose: a share
        // of 0.25 leaves 45 * 0.75 = 33.75 degrees.
        D3DXMatrixRotationY(&expected, D3DX_PI / 4 * (1 - c.slideShare));
        expected._41 = 1.0f * c.slideShare;
        ExpectMatrix(rig.bone.TransformationMatrix, expected);
    }
}

TEST(AnimationControllerTest, KeyedWeightAndSpeedMoveLinearlyOverTheirDuration)
{
    Rig rig;
    rig.controller->SetTrackSpeed(0, 1.0f);
    rig.controller->KeyTrackWeight(0, 0.0f, 0.5, 1.0, D3DXTRANSITION_LINEAR);
    rig.controller->KeyTrackSpeed(0, 3.0f, 0.5, 1.0, D3DXTRANSITION_LINEAR);
    // Both keys start at 0.5 and last 1.0. At time 1.0 they are half way: weight 1 + (0 - 1) * 0.5
    // = 0.5, speed 1 + (3 - 1) * 0.5 = 2. Before the start the old value holds, after the end the
    // new one stays.
    const struct
    {
        double time;
        float weight, speed;
    } steps[] = {
        {0.25, 1.0f, 1.0f}, {0.5, 1.0f, 1.0f}, {1.0, 0.5f, 2.0f}, {1.5, 0.0f, 3.0f}, {2.0, 0.0f, 3.0f}};
    double now = 0.0;
    for (const auto& step : steps)
    {
        rig.controller->AdvanceTime(step.time - now);
        now = step.time;
        EXPECT_NEAR(rig.Track(0).Weight, step.weight, 1e-6f) << "at " << step.time;
        EXPECT_NEAR(rig.Track(0).Speed, step.speed, 1e-6f) << "at " << step.time;
    }
}

TEST(AnimationControllerTest, KeyedEnableHappensAtItsTimeAndUnkeyCancels)
{
    Rig rig;
    rig.controller->KeyTrackEnable(1, TRUE, 0.4);
    rig.controller->KeyTrackEnable(0, FALSE, 0.4);
    rig.controller->AdvanceTime(0.3);
    EXPECT_FALSE(rig.Track(1).Enable);
    EXPECT_TRUE(rig.Track(0).Enable);
    // Called at 0.3, before either event is due, and for track 0 alone. At 0.5 track 1 has
    // therefore switched on, while track 0 was never switched off.
    rig.controller->UnkeyAllTrackEvents(0);
    rig.controller->AdvanceTime(0.2);
    EXPECT_TRUE(rig.Track(1).Enable);
    EXPECT_TRUE(rig.Track(0).Enable);
}

TEST(AnimationControllerTest, ResetTimeKeepsPendingEventsTheirDistanceFromNow)
{
    Rig rig;
    rig.controller->AdvanceTime(5.0);
    rig.controller->KeyTrackWeight(0, 0.0f, 5.0, 2.0, D3DXTRANSITION_LINEAR);
    rig.controller->KeyTrackEnable(0, FALSE, 6.0);
    // At time 5.0 the events lie 0.0 and 1.0 ahead, and after the reset they are due at 0.0 and
    // 1.0. Half a second into the two-second fade the weight is 1 - 0.5 / 2 = 0.75.
    rig.controller->ResetTime();
    EXPECT_DOUBLE_EQ(rig.controller->GetTime(), 0.0);
    rig.controller->AdvanceTime(0.5);
    EXPECT_NEAR(rig.Track(0).Weight, 0.75f, 1e-6f);
    EXPECT_TRUE(rig.Track(0).Enable);
    rig.controller->AdvanceTime(0.5);
    EXPECT_FALSE(rig.Track(0).Enable);
}
