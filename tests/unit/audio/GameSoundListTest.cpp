// The game's own sound list: every name the game's code plays is there and its file plays.
#include "audio/SoundSystem.h"
#include "unit/platform/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

// The real list is loaded from the game's own folder, because its paths are relative to the
// working directory. A sound that fails to load still gets an entry, so each name is checked both
// for being listed and for having a sound behind it.
TEST(GameSoundList, NamesEverySoundTheCodePlaysWithAFileThatOpens)
{
    soundtest::HeldClock clock;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(QW_GAME_DIR);
    testing::internal::CaptureStdout();
    const bool loaded = InitSound();
    // Loading prints a line for a sound it cannot open, so empty output covers the listed names
    // that are not repeated below.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(loaded);

    const char* effects[] = {"MenuMouseclick",  "Jump",           "Ridaz_Float",
                             "SpringUp",        "Push",           "Lift",
                             "Throw",           "Coin",           "CharacterSwitch",
                             "Ridaz_Damage",    "TileDrop",       "Win",
                             "SwitchActivate",  "CheckPoint",     "Respawn",
                             "Squirrel_Attack", "Squirrel_Idle1", "Squirrel_Death",
                             "Card_Idle",       "DwarfTalk"};
    for (const char* name : effects)
    {
        // This has to stop the test on a missing name, since at() on the next line would throw.
        ASSERT_EQ(SoundEffects().count(name), 1u) << name;
        EXPECT_NE(SoundEffects().at(name).sound, nullptr) << name << ": " << SoundEffects().at(name).filename;
    }
    for (const char* name : {"BGM", "Level1BGM", "RiverBGM"})
    {
        ASSERT_EQ(MusicTracks().count(name), 1u) << name;
        EXPECT_NE(MusicTracks().at(name).sound, nullptr) << name;
    }
    // The sound bank's spring, loaded by the gamepad component.
    FMOD::Sound* spring = nullptr;
    EXPECT_EQ(
        SoundSystemHandle()->createSound("Sound Assets\\Rabbit_Spring.wav", FMOD_DEFAULT, nullptr, &spring),
        FMOD_OK);
    ShutdownSound();
    std::filesystem::current_path(previous);
}
