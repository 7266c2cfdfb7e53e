/*
 * Tests the sound system from its XML list to the channels that FMOD reports as playing. A test
 * writes a list and starts the system with Start, then asks for sounds by name and moves time with
 * Frames, so cool-downs and play positions follow the held clock and not real time. Results are
 * read from the effect and track tables and from FMOD's own channels. The sound system is global,
 * so TearDown shuts it down and puts both volumes back for the next test.
 */
#include "audio/SoundSystem.h"
#include "unit/platform/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using soundtest::HeldClock;
using soundtest::ScratchFolder;
using soundtest::Tone;
using soundtest::WriteTone;

namespace
{
// A game folder with a sound list and its files; the test runs inside it, headless, with the
// game clock in its hand.
class SoundSystemTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder / "Sound Assets");
        // Two seconds is longer than any wait in the cool-down cases, so the first coin is still
        // sounding when the second is asked for and two channels can be counted.
        ASSERT_TRUE(WriteTone(folder / "Sound Assets/Coin.wav", Tone{2.0, 880}));
        ASSERT_TRUE(WriteTone(folder / "Sound Assets/Click.wav", Tone{0.2, 660}));
        ASSERT_TRUE(WriteTone(folder / "Sound Assets/BGM.ogg",
                              Tone{1.0, 330, 8000, 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS}));
        ASSERT_TRUE(WriteTone(folder / "Sound Assets/Level1BGM.ogg",
                              Tone{1.0, 220, 8000, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS}));
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
    }
    void TearDown() override
    {
        ShutdownSound();
        // 0.8 is the level the volume test expects to find at its start; a level left over from
        // another test would break it.
        SetEffectsVolume(0.8f);
        SetMusicVolume(0.8f);
        std::filesystem::current_path(previous);
    }

    void Start(const std::string& entries)
    {
        // The stream is a temporary, closed at the end of this statement, so the whole list is on
        // disk before InitSound reads it.
        std::ofstream(folder / "Sound Assets/SoundList.xml") << "<?xml version=\"1.0\"?>\n<SoundList>\n"
                                                             << entries << "</SoundList>\n";
        ASSERT_TRUE(InitSound());
        UpdateSound(); // takes the first tick reading
    }
    // A stream value of 1 puts the entry among the music tracks and 0 among the effects. The tag
    // can be changed to test which elements the list reader accepts.
    static std::string Entry(const std::string& name, const std::string& file, double volume, double cooldown,
                             int stream, const std::string& tag = "Sound")
    {
        return "  <" + tag + " filename=\"" + file + "\" name=\"" + name + "\" volume=\"" +
               std::to_string(volume) + "\" cooldown=\"" + std::to_string(cooldown) + "\" stream=\"" +
               std::to_string(stream) + "\"/>\n";
    }
    std::string StandardList() const
    {
        // The two effects differ in their path separator, so both the slash and the backslash have
        // to work.
        return Entry("Coin", "Sound Assets/Coin.wav", 0.5, 0.5, 0) +
               Entry("Click", "Sound Assets\\Click.wav", 1, 0, 0) +
               Entry("BGM", "Sound Assets/BGM.ogg", 0.5, 0, 1) +
               Entry("Level1BGM", "Sound Assets/Level1BGM.ogg", 1, 0, 1);
    }
    // Frames of the game: the clock moves, then the sound system updates.
    void Frames(int count, double step)
    {
        for (int i = 0; i < count; ++i)
        {
            // The clock has to move first, as the update measures the time passed since its last
            // reading.
            clock.Step(step);
            UpdateSound();
        }
    }
    // The channels now playing the named effect.
    static std::vector<FMOD::Channel*> ChannelsOf(const std::string& effect)
    {
        std::vector<FMOD::Channel*> found;
        // at() throws for a name that is not listed, so this is for loaded effects only.
        FMOD::Sound* sound = SoundEffects().at(effect).sound;
        // Looks through the first 128 channels and keeps those that are playing this very sound,
        // so one effect started twice is found twice.
        for (int i = 0; i < 128; ++i)
        {
            FMOD::Channel* channel = nullptr;
            FMOD::Sound* current = nullptr;
            bool playing = false;
            SoundSystemHandle()->getChannel(i, &channel);
            if (channel && channel->isPlaying(&playing) == FMOD_OK && playing &&
                channel->getCurrentSound(&current) == FMOD_OK && current == sound)
                found.push_back(channel);
        }
        return found;
    }
    // Null while the track is not playing, so tests check it before they ask for volume or
    // position.
    static FMOD::Channel* TrackChannel(const std::string& track) { return MusicTracks().at(track).channel; }
    static float VolumeOf(FMOD::Channel* channel)
    {
        // Starts outside the valid range, so a failed read cannot pass for a real volume.
        float volume = -1;
        channel->getVolume(&volume);
        return volume;
    }
    static unsigned PositionMs(FMOD::Channel* channel)
    {
        unsigned ms = 0;
        channel->getPosition(&ms, FMOD_TIMEUNIT_MS);
        return ms;
    }

    // Declared first and so destroyed last, after the clock.
    ScratchFolder folder{"soundsystem"};
    HeldClock clock;
    std::filesystem::path previous;
};
} // namespace

TEST_F(SoundSystemTest, EffectInsideItsCooldownIsDroppedAndPlaysOnceTheCooldownHasPassed)
{
    struct Case
    {
        double step;
        int frames;
        bool playsAgain;
    };
    // The cool-down is 0.5 s of game time, however the frames divide it.
    const Case cases[] = {{0.1, 4, false}, {0.1, 6, true},    {0.3, 1, false},
                          {0.6, 1, true},  {0.02, 20, false}, {0.02, 30, true}};
    Start(StandardList());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.step << " s");
        // Three seconds outlast both the 2 s coin and its 0.5 s cool-down, so each case starts
        // from silence.
        Frames(30, 0.1); // everything earlier has stopped and cooled down
        PlayEffect("Coin");
        ASSERT_EQ(ChannelsOf("Coin").size(), 1u);
        Frames(c.frames, c.step);
        PlayEffect("Coin");
        EXPECT_EQ(ChannelsOf("Coin").size(), c.playsAgain ? 2u : 1u);
    }

    // Without a cool-down every request plays.
    for (int i = 0; i < 3; ++i)
        PlayEffect("Click");
    // No frame passes between the requests, so all three are still playing.
    EXPECT_EQ(ChannelsOf("Click").size(), 3u);
}

TEST_F(SoundSystemTest, EffectsPlayOnceAndMusicLoops)
{
    Start(StandardList());
    PlayEffect("Click"); // 0.2 s long, though created as a looping sound
    PlayMusic("Level1BGM");
    Frames(3, 0.1);
    // 0.3 s have passed, more than the 0.2 s the click lasts; a looping click would still be
    // found.
    EXPECT_TRUE(ChannelsOf("Click").empty());
    Frames(22, 0.1);
    bool playing = false;
    ASSERT_NE(TrackChannel("Level1BGM"), nullptr);
    EXPECT_EQ(TrackChannel("Level1BGM")->isPlaying(&playing), FMOD_OK);
    EXPECT_TRUE(playing);
    // 25 frames of 0.1 s make 2.5 s. The track lasts 1 s, so it has gone round twice and stands
    // half a second into its third pass.
    EXPECT_NEAR(PositionMs(TrackChannel("Level1BGM")), 500, 2);
}

TEST_F(SoundSystemTest, VolumesAreClampedToZeroToOne)
{
    Start(Entry("Loud", "Sound Assets/Coin.wav", 1.5, 0, 0) +
          Entry("Negative", "Sound Assets/Click.wav", -0.2, 0, 0) +
          Entry("Half", "Sound Assets/BGM.ogg", 0.5, 0, 1));
    // The list's own volumes are clamped as they are loaded; the setters below keep the same
    // range.
    EXPECT_EQ(SoundEffects().at("Loud").volume, 1.0f);
    EXPECT_EQ(SoundEffects().at("Negative").volume, 0.0f);
    EXPECT_EQ(MusicTracks().at("Half").volume, 0.5f);

    const std::pair<float, float> asked[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {1.2f, 1.0f}, {0.3f, 0.3f}};
    for (const auto& [value, kept] : asked)
    {
        SetMusicVolume(value);
        SetEffectsVolume(value);
        EXPECT_FLOAT_EQ(GetMusicVolume(), kept) << value;
        EXPECT_FLOAT_EQ(GetEffectsVolume(), kept) << value;
    }
}

TEST_F(SoundSystemTest, MusicVolumeRelevelsThePlayingTrackAtOnceButEffectsVolumeOnlyLaterEffects)
{
    Start(StandardList());
    EXPECT_FLOAT_EQ(GetMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(GetEffectsVolume(), 0.8f);

    PlayMusic("BGM"); // list volume 0.5
    ASSERT_NE(TrackChannel("BGM"), nullptr);
    // A channel's volume is the list volume times the overall one: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(VolumeOf(TrackChannel("BGM")), 0.4f);
    SetMusicVolume(1.2f);
    // 1.2 is clamped to 1, which leaves the list volume of 0.5.
    EXPECT_FLOAT_EQ(VolumeOf(TrackChannel("BGM")), 0.5f);
    SetMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(VolumeOf(TrackChannel("BGM")), 0.1f);

    PlayEffect("Coin"); // list volume 0.5
    ASSERT_EQ(ChannelsOf("Coin").size(), 1u);
    FMOD::Channel* coin = ChannelsOf("Coin")[0];
    EXPECT_FLOAT_EQ(VolumeOf(coin), 0.4f);
    SetEffectsVolume(0.3f);
    // A coin that is already playing keeps the 0.4 it started with; the click started afterwards
    // gets 1 * 0.3.
    EXPECT_FLOAT_EQ(VolumeOf(coin), 0.4f);
    PlayEffect("Click"); // list volume 1
    ASSERT_EQ(ChannelsOf("Click").size(), 1u);
    EXPECT_FLOAT_EQ(VolumeOf(ChannelsOf("Click")[0]), 0.3f);
}

TEST_F(SoundSystemTest, PlayMusicLeavesAPlayingTrackAloneAndStartsAStoppedOneFromTheBeginning)
{
    Start(StandardList());
    PlayMusic("BGM");
    Frames(3, 0.1);
    FMOD::Channel* channel = TrackChannel("BGM");
    ASSERT_NE(channel, nullptr);
    EXPECT_NEAR(PositionMs(channel), 300, 2);

    PlayMusic("BGM");
    // The same channel at the same position shows that the second request did not restart the
    // track.
    EXPECT_EQ(TrackChannel("BGM"), channel);
    EXPECT_NEAR(PositionMs(channel), 300, 2);

    StopMusic("BGM");
    EXPECT_EQ(TrackChannel("BGM"), nullptr);
    bool playing = true;
    // The track has dropped its channel by now, so the pointer saved earlier is used to ask FMOD
    // whether the sound really stopped.
    channel->isPlaying(&playing);
    EXPECT_FALSE(playing);

    PlayMusic("BGM");
    ASSERT_NE(TrackChannel("BGM"), nullptr);
    // Exactly zero, as the clock has not moved since the track was started again.
    EXPECT_EQ(PositionMs(TrackChannel("BGM")), 0u);
    Frames(2, 0.1);
    EXPECT_NEAR(PositionMs(TrackChannel("BGM")), 200, 2);

    PlayMusic("Level1BGM");
    StopAllMusic();
    EXPECT_EQ(TrackChannel("BGM"), nullptr);
    EXPECT_EQ(TrackChannel("Level1BGM"), nullptr);
    int playingChannels = -1;
    // Counts over the whole system, so a track that kept sounding after its channel was forgotten
    // would show up here.
    SoundSystemHandle()->getChannelsPlaying(&playingChannels);
    EXPECT_EQ(playingChannels, 0);
}

TEST_F(SoundSystemTest, ListStartsAtTheFirstSoundChildAndKeepsTheFirstEntryOfAName)
{
    // "Early" comes before the first Sound element and is passed over. After that element the tag
    // no longer matters, so "Late" is read although it is an Effect.
    Start(Entry("Early", "Sound Assets/Click.wav", 1, 0, 0, "Note") +
          Entry("Coin", "Sound Assets/Coin.wav", 1, 0, 0) +
          Entry("Late", "Sound Assets/Click.wav", 1, 0, 0, "Effect") +
          Entry("Coin", "Sound Assets/Click.wav", 0.3, 0, 0) + Entry("BGM", "Sound Assets/BGM.ogg", 1, 0, 1) +
          Entry("BGM", "Sound Assets/Level1BGM.ogg", 1, 0, 1) +
          Entry("Coin", "Sound Assets/Level1BGM.ogg", 1, 0, 1)); // a track may share an effect's name
    EXPECT_EQ(SoundEffects().count("Early"), 0u);
    ASSERT_EQ(SoundEffects().count("Late"), 1u);
    // "Coin" and "Late" remain: the second "Coin" effect is dropped together with its file and its
    // volume of 0.3.
    ASSERT_EQ(SoundEffects().size(), 2u);
    EXPECT_EQ(SoundEffects().at("Coin").filename, "Sound Assets/Coin.wav");
    EXPECT_EQ(SoundEffects().at("Coin").volume, 1.0f);
    ASSERT_EQ(MusicTracks().size(), 2u);
    EXPECT_EQ(MusicTracks().at("BGM").filename, "Sound Assets/BGM.ogg");
    EXPECT_EQ(MusicTracks().at("Coin").filename, "Sound Assets/Level1BGM.ogg");
}

TEST_F(SoundSystemTest, BadListsLeaveTheGameSilentButRunning)
{
    struct Case
    {
        const char* what;
        const char* text; // nullptr: no list at all
        // A list that can be read counts as loaded even when it yields no sounds.
        bool loaded;
        const char* printed;
    };
    const Case cases[] = {
        {"no list", nullptr, false,
         "Sound list Sound Assets/SoundList.xml not found: the game runs without sound\n"},
        {"not XML", "<SoundList><Sound", false, "Sound list Sound Assets/SoundList.xml could not be read"},
        {"no Sound child",
         "<SoundList><Music name=\"BGM\" filename=\"x\" volume=\"1\" cooldown=\"0\" "
         "stream=\"1\"/></SoundList>",
         true, ""},
        {"entries without a name or a file",
         "<SoundList><Sound filename=\"Sound Assets/Coin.wav\"/><Sound name=\"Click\"/></SoundList>", true,
         "Sound Assets/SoundList.xml: line 1: a sound without \"name\" is skipped\n"
         "Sound Assets/SoundList.xml: line 1: a sound without \"filename\" is skipped\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("Sound Assets/SoundList.xml");
        if (c.text) std::ofstream("Sound Assets/SoundList.xml") << c.text;
        testing::internal::CaptureStdout();
        EXPECT_EQ(InitSound(), c.loaded);
        const std::string printed = testing::internal::GetCapturedStdout();
        // Finding the text at position 0 makes this a prefix check, so more output may follow it.
        // An empty prefix matches anything, which is why silence is checked separately below.
        EXPECT_EQ(printed.rfind(c.printed, 0), 0u) << printed;
        if (!*c.printed)
        {
            EXPECT_EQ(printed, "");
        }
        EXPECT_TRUE(SoundEffects().empty());
        EXPECT_TRUE(MusicTracks().empty());
        // The game makes these calls whether or not its list loaded, so they have to do nothing
        // quietly.
        PlayEffect("Coin");
        PlayMusic("BGM");
        UpdateSound();
        ShutdownSound();
    }
}

TEST_F(SoundSystemTest, MissingFilesAndUnknownNamesPlayNothing)
{
    Start(Entry("Ghost", "Sound Assets/Ghost.wav", 1, 1.0, 0) +
          Entry("Silence", "Sound Assets/Silence.ogg", 1, 0, 1));
    ASSERT_EQ(SoundEffects().count("Ghost"), 1u);
    EXPECT_EQ(SoundEffects().at("Ghost").sound, nullptr);
    PlayEffect("Ghost");
    // The entry is kept without a sound, and a request still starts its cool-down of 1 s.
    EXPECT_FLOAT_EQ(SoundEffects().at("Ghost").cooldownRemaining, 1.0f);
    PlayMusic("Silence");
    EXPECT_EQ(TrackChannel("Silence"), nullptr);
    // Names in neither table are ignored by all three calls.
    PlayEffect("Nobody");
    PlayMusic("Nobody");
    StopMusic("Nobody");
    int playing = -1;
    SoundSystemHandle()->getChannelsPlaying(&playing);
    EXPECT_EQ(playing, 0);
}

// A sound that cannot be loaded stays silent but says so with its list's line, name and file; a
// list that is no regular file is refused before it is opened.
TEST_F(SoundSystemTest, SoundsThatFailToLoadNameThemselves)
{
    std::ofstream("Sound Assets/Broken.wav") << "RIFF this is no sound at all";
    testing::internal::CaptureStdout();
    // Start runs inside the capture because the messages are printed while the list loads.
    Start(Entry("Ghost", "Sound Assets/Ghost.wav", 1, 0, 0) + Entry("Broken", "Sound Assets/Broken.wav", 1, 0, 0) +
          Entry("Silence", "Sound Assets/Silence.ogg", 1, 0, 1) + Entry("Coin", "Sound Assets/Coin.wav", 1, 0, 0));
    const std::string said = testing::internal::GetCapturedStdout();
    for (const char* line : {"line 3: sound \"Ghost\" could not be loaded from Sound Assets/Ghost.wav, it stays silent",
                             "line 4: sound \"Broken\" could not be loaded from Sound Assets/Broken.wav",
                             "line 5: music \"Silence\" could not be opened from Sound Assets/Silence.ogg"})
        EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
    // Only failures are named, so the coin that loaded must not appear in the output.
    EXPECT_EQ(said.find("\"Coin\""), std::string::npos) << said;
    EXPECT_NE(SoundEffects().at("Coin").sound, nullptr);
    // The system is closed before it is started again with the bad list; TearDown shuts it down
    // once more, so repeated shutdowns have to be harmless.
    ShutdownSound();

    std::filesystem::remove("Sound Assets/SoundList.xml");
    // A folder takes the list's name, so the path exists but cannot be read as a file, and the
    // message differs from the one for a missing list.
    std::filesystem::create_directory("Sound Assets/SoundList.xml");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(InitSound());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Sound list Sound Assets/SoundList.xml is a folder, not a file: the game runs without sound\n");
}
