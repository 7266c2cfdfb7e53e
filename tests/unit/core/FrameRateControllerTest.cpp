/*
 * Runs the frame controller through StartFrame and EndFrame pairs and compares the global
 * frameTime and the controller's totalTime with an independent steady clock. With no fixed step
 * the tests use real time: short passes must be stretched to minFrameTime by sleeping, and long
 * ones kept as they are. With a fixed step, the test advances the clock itself and expects exact
 * values.
 */
#include "core/FrameRateController.h"
#include "core/Globals.h"
#include "platform/os/Platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Counts only processor time used by the calling thread, so time spent asleep does not show up in
// it.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Work(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

class FrameRateControllerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The step is cleared before Initialize, so that the controller starts on the real clock
        // whatever ran before.
        os::SetFixedStep(0.0);
        frames = FrameRateController::Instance();
        frames->Initialize();
    }
    void TearDown() override
    {
        os::SetFixedStep(0.0);
        FrameRateController::Destroy();
        // frameTime lives outside the controller, so destroying the controller does not reset it
        // for later tests.
        frameTime = 0.0;
    }
    FrameRateController* frames = nullptr;
};
} // namespace

TEST_F(FrameRateControllerTest, InitializeStartsTheClockWithNoFrameYet)
{
    EXPECT_EQ(frameTime, 0.0);
    EXPECT_EQ(frames->totalTime, 0.0);
    EXPECT_GT(frames->frameStart, 0.0);
}

TEST_F(FrameRateControllerTest, ShortPassIsStretchedToTheMinimum)
{
    frames->StartFrame();
    const auto start = Clock::now();
    Work(0.005);
    frames->EndFrame();
    EXPECT_GE(frameTime, FrameRateController::minFrameTime);
    // The half millisecond of slack covers the gap between StartFrame and the moment this test
    // reads its own clock.
    EXPECT_GE(SecondsSince(start), FrameRateController::minFrameTime - 0.0005);
    frames->StartFrame();
    EXPECT_GE(frameTime, FrameRateController::minFrameTime) << "the next pass sees the stretched frame";
}

TEST_F(FrameRateControllerTest, EveryShortPassInARowIsStretchedNotEveryOther)
{
    frames->StartFrame();
    for (int pass = 0; pass < 6; ++pass)
    {
        Work(0.005);
        frames->EndFrame();
        frames->StartFrame();
        EXPECT_GE(frameTime, FrameRateController::minFrameTime) << "pass " << pass;
    }
}

TEST_F(FrameRateControllerTest, LongPassIsKeptWithoutClampingOrExtraWait)
{
    frames->StartFrame();
    const auto start = Clock::now();
    Work(0.5);
    frames->EndFrame();
    EXPECT_GE(frameTime, 0.5);
    // The upper limits leave 0.1 s for a late wake-up of the sleep.
    EXPECT_LT(frameTime, 0.6);
    EXPECT_LT(SecondsSince(start), 0.6);
    EXPECT_DOUBLE_EQ(frames->totalTime, frameTime);
    frames->StartFrame();
    EXPECT_GE(frameTime, 0.5);
}

TEST_F(FrameRateControllerTest, WaitingSleepsInsteadOfSpinning)
{
    frames->StartFrame();
    const double cpuStart = ThreadCpuSeconds();
    const auto start = Clock::now();
    for (int pass = 0; pass < 10; ++pass)
    {
        frames->EndFrame();
        frames->StartFrame();
    }
    // A spinning wait would use the whole wall time.
    EXPECT_LT(ThreadCpuSeconds() - cpuStart, 0.5 * SecondsSince(start));
}

TEST_F(FrameRateControllerTest, FixedStepGivesExactlyTheStepAndNeverWaits)
{
    const double step = 0.005;
    os::SetFixedStep(step);
    // SetUp initialised the controller on the real clock, so it is initialised again once the step
    // is set.
    frames->Initialize();
    const auto start = Clock::now();
    for (int pass = 0; pass < 8; ++pass)
    {
        // The fixed clock moves only when told to, so it is advanced once before each StartFrame;
        // 8 passes of 0.005 give a totalTime of 0.04.
        os::AdvanceFixedClock();
        frames->StartFrame();
        EXPECT_EQ(frameTime, step);
        frames->EndFrame();
        EXPECT_EQ(frameTime, step);
    }
    // Waiting out the minimum in every pass would take at least this long, so finishing earlier
    // shows that no such waiting took place.
    EXPECT_LT(SecondsSince(start), 8 * FrameRateController::minFrameTime);
    EXPECT_DOUBLE_EQ(frames->totalTime, 8 * step);
}
