/*
 * Drives the sound bank through creation, loading, stopping and release, and checks it by its
 * printed lines and its entry list. Each test runs inside a scratch folder holding one short
 * sample and one music file, so the bank's relative paths resolve there. A test calls Create
 * before it loads anything, except the one that shows what happens without it.
 */
#include "audio/SoundBank.h"
#include "unit/platform/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using soundtest::HeldClock;
using soundtest::ScratchFolder;
using soundtest::Tone;
using soundtest::WriteTone;

namespace
{
class SoundBankTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder / "Sound Assets");
        ASSERT_TRUE(WriteTone(folder / "Sound Assets/Rabbit_Spring.wav", Tone{0.2, 500}));
        ASSERT_TRUE(WriteTone(folder / "Sound Assets/BGM.ogg",
                              Tone{0.5, 330, 8000, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS}));
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
    }
    // Runs before the members are destroyed, so the process has left the scratch folder by the
    // time that folder object goes.
    void TearDown() override { std::filesystem::current_path(previous); }

    // What the bank printed while doing something.
    template <typename F> static std::string Printed(F&& action)
    {
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }

    // Members are destroyed in reverse order: the bank goes first, while the clock and the folder
    // with its files still exist.
    ScratchFolder folder{"soundbank"};
    HeldClock clock;
    std::filesystem::path previous;
    SoundBank bank;
};
} // namespace

TEST_F(SoundBankTest, CreationReportsBothSteps)
{
    EXPECT_EQ(Printed([&] { bank.Create(); }), "FMOD system creation ok!\nFMOD system initialization ok!\n");
    EXPECT_TRUE(bank.Initialised());
    EXPECT_EQ(Printed([&] { bank.Release(); }), "");
}

TEST_F(SoundBankTest, OnePathIsLoadedOnce)
{
    bank.Create();
    const std::string spring = "Sound Assets\\Rabbit_Spring.wav";
    EXPECT_EQ(Printed(
                  [&]
                  {
                      // The second call prints nothing and leaves the recorded volume at 0.7, so a
                      // path that is already loaded changes nothing, not even the volume.
                      bank.Load(spring, FMOD_DEFAULT, SoundBank::kSample, 0.7f);
                      bank.Load(spring, FMOD_DEFAULT, SoundBank::kSample, 0.2f);
                  }),
              "FMOD create sound ok!\n");
    ASSERT_EQ(bank.Entries().size(), 1u);
    EXPECT_EQ(bank.Entries()[0]->name, spring);
    EXPECT_EQ(bank.Entries()[0]->kind, SoundBank::kSample);
    EXPECT_FLOAT_EQ(bank.lastSampleVolume, 0.7f);
    bank.Stop(spring);
    bank.Stop("Sound Assets\\BGM.wav"); // never loaded
    bank.Update();
    EXPECT_EQ(Printed([&] { bank.Release(); }), "");
    EXPECT_TRUE(bank.Entries().empty());
}

TEST_F(SoundBankTest, StreamsLoopAndFailedLoadsLeaveNoEntry)
{
    bank.Create();
    EXPECT_EQ(Printed(
                  [&]
                  {
                      bank.Load("Sound Assets/BGM.ogg", FMOD_DEFAULT, SoundBank::kStream, 0.4f);
                      bank.Load("Sound Assets/Missing.wav", FMOD_DEFAULT, SoundBank::kSample, 0.9f);
                  }),
              "FMOD create stream ok!\nFMOD create sound failed!\n");
    ASSERT_EQ(bank.Entries().size(), 1u);
    FMOD_MODE mode = 0;
    bank.Entries()[0]->sound->getMode(&mode);
    // The caller passed only FMOD_DEFAULT, so looping and streaming come from the kStream kind.
    EXPECT_TRUE(mode & FMOD_LOOP_NORMAL);
    EXPECT_TRUE(mode & FMOD_CREATESTREAM);
    EXPECT_FLOAT_EQ(bank.lastStreamVolume, 0.4f);
    // The failed load still recorded its volume of 0.9, unlike a repeated load, though it left no
    // entry.
    EXPECT_FLOAT_EQ(bank.lastSampleVolume, 0.9f);
    EXPECT_EQ(bank.Find("Sound Assets/Missing.wav"), nullptr);
    bank.Release();
}

TEST_F(SoundBankTest, NothingLoadsBeforeCreation)
{
    // Without Create the load is passed over silently: not even the failure line is printed.
    EXPECT_EQ(
        Printed([&] { bank.Load("Sound Assets/Rabbit_Spring.wav", FMOD_DEFAULT, SoundBank::kSample, 1); }),
        "");
    EXPECT_TRUE(bank.Entries().empty());
}
