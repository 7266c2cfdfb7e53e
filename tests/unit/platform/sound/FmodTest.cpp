#include "platform/sound/Fmod.h"
#include "unit/platform/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using soundtest::HeldClock;
using soundtest::ScratchFolder;
using soundtest::Tone;
using soundtest::WriteTone;

namespace
{
class NoSoundSystem : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteTone(folder / "half.wav", Tone{}));
        ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
        ASSERT_EQ(system->init(8, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    }
    void TearDown() override { system->release(); }

    FMOD::Sound* Load(const std::string& file, FMOD_MODE mode)
    {
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(system->createSound((folder / file).c_str(), mode, nullptr, &sound), FMOD_OK);
        return sound;
    }
    // Passes of 0.1 s, each followed by the system's update, as the game's frames are.
    void Run(double seconds)
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i)
        {
            clock.Step(0.1);
            system->update();
        }
    }
    static unsigned PositionMs(FMOD::Channel* channel)
    {
        unsigned ms = 0;
        channel->getPosition(&ms, FMOD_TIMEUNIT_MS);
        return ms;
    }
    static bool Playing(FMOD::Channel* channel)
    {
        bool playing = false;
        channel->isPlaying(&playing);
        return playing;
    }

    ScratchFolder folder{"fmod"};
    HeldClock clock;
    FMOD::System* system = nullptr;
};
} // namespace

TEST_F(NoSoundSystem, HeadlessRunsFindNoDriverAndUseTheNoSoundOutput)
{
    int drivers = -1;
    EXPECT_EQ(system->getNumDrivers(&drivers), FMOD_OK);
    EXPECT_EQ(drivers, 0);
    FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_UNKNOWN;
    system->getOutput(&output);
    EXPECT_EQ(output, FMOD_OUTPUTTYPE_NOSOUND);
    EXPECT_EQ(system->setOutput(FMOD_OUTPUTTYPE_NOSOUND), FMOD_ERR_INITIALIZED);

    FMOD::System* insisting = nullptr;
    FMOD_System_Create(&insisting);
    insisting->setOutput(FMOD_OUTPUTTYPE_OPENAL);
    EXPECT_EQ(insisting->init(8, FMOD_INIT_NORMAL, nullptr), FMOD_ERR_OUTPUT_INIT);
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(insisting->createSound((folder / "half.wav").c_str(), FMOD_DEFAULT, nullptr, &sound),
              FMOD_ERR_UNINITIALIZED);
    insisting->release();
}

TEST_F(NoSoundSystem, CreateSoundOpensWhatItCanAndNamesWhyNot)
{
    std::ofstream(folder / "notes.txt") << "not a sound";
    ASSERT_TRUE(WriteTone(folder / "surround.wav", Tone{0.1, 440, 8000, 3}));
    ASSERT_TRUE(WriteTone(folder / "stereo.ogg", Tone{0.5, 440, 8000, 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS}));
    ASSERT_TRUE(WriteTone(folder / "mono.flac", Tone{0.25, 440, 8000, 1, SF_FORMAT_FLAC | SF_FORMAT_PCM_16}));
    struct Case
    {
        std::string file;
        FMOD_MODE mode;
        FMOD_RESULT result;
        unsigned ms, frames, bytes;
    };
    const Case cases[] = {
        {"missing.wav", FMOD_DEFAULT, FMOD_ERR_FILE_NOTFOUND, 0, 0, 0},
        {"notes.txt", FMOD_DEFAULT, FMOD_ERR_FORMAT, 0, 0, 0},
        {"surround.wav", FMOD_DEFAULT, FMOD_ERR_FORMAT, 0, 0, 0},
        {"half.wav", FMOD_DEFAULT, FMOD_OK, 500, 4000, 8000},
        {"HALF.WAV", FMOD_3D | FMOD_LOOP_NORMAL, FMOD_OK, 500, 4000, 8000}, // found ignoring case
        {"stereo.ogg", FMOD_CREATESTREAM, FMOD_OK, 500, 4000, 16000},
        {"mono.flac", FMOD_DEFAULT, FMOD_OK, 250, 2000, 4000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        FMOD::Sound* sound = reinterpret_cast<FMOD::Sound*>(1);
        EXPECT_EQ(system->createSound((folder / c.file).c_str(), c.mode, nullptr, &sound), c.result);
        if (c.result != FMOD_OK)
        {
            EXPECT_EQ(sound, nullptr);
            continue;
        }
        unsigned ms = 0, frames = 0, bytes = 0;
        sound->getLength(&ms, FMOD_TIMEUNIT_MS);
        sound->getLength(&frames, FMOD_TIMEUNIT_PCM);
        sound->getLength(&bytes, FMOD_TIMEUNIT_PCMBYTES);
        EXPECT_EQ(ms, c.ms);
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST_F(NoSoundSystem, PausedChannelHoldsItsPlaceAndRunsWithTheClockOnceUnpaused)
{
    FMOD::Sound* sound = Load("half.wav", FMOD_LOOP_NORMAL);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel), FMOD_OK);
    bool paused = false;
    channel->getPaused(&paused);
    EXPECT_TRUE(paused);
    Run(0.3);
    EXPECT_TRUE(Playing(channel));
    EXPECT_EQ(PositionMs(channel), 0u);

    channel->setPaused(false);
    Run(0.2);
    EXPECT_NEAR(PositionMs(channel), 200, 1);
    channel->setPaused(true);
    Run(0.2);
    EXPECT_NEAR(PositionMs(channel), 200, 1);
}

TEST_F(NoSoundSystem, LoopCountDecidesHowLongAChannelPlays)
{
    struct Case
    {
        const char* what;
        FMOD_MODE mode;
        bool setCount;
        int loopCount;
        double seconds;
        bool playing;
        unsigned positionMs;
    };
    // The sound lasts 0.5 s.
    const Case cases[] = {
        {"once, inside", FMOD_LOOP_NORMAL, true, 0, 0.4, true, 400},
        {"once, after", FMOD_LOOP_NORMAL, true, 0, 0.6, false, 0},
        {"twice, in the second pass", FMOD_LOOP_NORMAL, true, 1, 0.9, true, 400},
        {"twice, after", FMOD_LOOP_NORMAL, true, 1, 1.1, false, 0},
        {"forever", FMOD_LOOP_NORMAL, true, -1, 10.2, true, 200},
        {"looping sounds loop forever by default", FMOD_LOOP_NORMAL, false, 0, 10.2, true, 200},
        {"a sound made without looping ignores the count", FMOD_LOOP_OFF, true, -1, 0.6, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FMOD::Sound* sound = Load("half.wav", c.mode);
        FMOD::Channel* channel = nullptr;
        ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel), FMOD_OK);
        if (c.setCount) channel->setLoopCount(c.loopCount);
        channel->setPaused(false);
        Run(c.seconds);
        EXPECT_EQ(Playing(channel), c.playing);
        if (c.playing)
        {
            EXPECT_NEAR(PositionMs(channel), c.positionMs, 2);
        }
        sound->release();
    }
}

TEST_F(NoSoundSystem, StoppedChannelRefusesCallsAndIsNotHandedOutFirst)
{
    FMOD::Sound* sound = Load("half.wav", FMOD_DEFAULT);
    FMOD::Channel* first = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, sound, false, &first);
    EXPECT_EQ(first->stop(), FMOD_OK);
    EXPECT_FALSE(Playing(first));
    bool paused = false;
    EXPECT_EQ(first->isPlaying(&paused), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(first->setVolume(0.5f), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(first->getPaused(&paused), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(first->stop(), FMOD_ERR_INVALID_HANDLE);

    // Every other free channel is used before the stopped one comes round again.
    std::set<FMOD::Channel*> seen;
    for (int i = 0; i < 7; ++i)
    {
        FMOD::Channel* next = nullptr;
        system->playSound(FMOD_CHANNEL_FREE, sound, false, &next);
        EXPECT_NE(next, first);
        seen.insert(next);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(NoSoundSystem, FullSystemGivesUpTheOldestOneShotButNeverAnEndlessLoop)
{
    FMOD::Sound* loop = Load("half.wav", FMOD_LOOP_NORMAL);
    FMOD::Sound* shot = Load("half.wav", FMOD_DEFAULT);
    std::vector<FMOD::Channel*> shots;
    for (int i = 0; i < 8; ++i)
    {
        FMOD::Channel* channel = nullptr;
        ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, i < 6 ? loop : shot, false, &channel), FMOD_OK);
        if (i >= 6) shots.push_back(channel);
    }
    FMOD::Channel* stolen = nullptr;
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, loop, false, &stolen), FMOD_OK);
    EXPECT_EQ(stolen, shots[0]);
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, loop, false, &stolen), FMOD_OK);
    EXPECT_EQ(stolen, shots[1]);
    EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, shot, false, &stolen), FMOD_ERR_CHANNEL_ALLOC);
    int playing = 0;
    system->getChannelsPlaying(&playing);
    EXPECT_EQ(playing, 8);
}

TEST_F(NoSoundSystem, PositionsAndVolumesAreKeptInRange)
{
    FMOD::Sound* sound = Load("half.wav", FMOD_LOOP_NORMAL);
    FMOD::Channel* channel = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel);
    EXPECT_EQ(channel->setPosition(250, FMOD_TIMEUNIT_MS), FMOD_OK);
    unsigned frames = 0, bytes = 0;
    channel->getPosition(&frames, FMOD_TIMEUNIT_PCM);
    channel->getPosition(&bytes, FMOD_TIMEUNIT_PCMBYTES);
    EXPECT_EQ(frames, 2000u);
    EXPECT_EQ(bytes, 4000u);
    EXPECT_EQ(channel->setPosition(4000, FMOD_TIMEUNIT_PCM), FMOD_ERR_INVALID_POSITION);
    EXPECT_EQ(channel->setPosition(0, FMOD_TIMEUNIT_PCMBYTES), FMOD_OK);
    EXPECT_EQ(PositionMs(channel), 0u);

    const std::pair<float, float> volumes[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}};
    for (const auto& [asked, kept] : volumes)
    {
        channel->setVolume(asked);
        float volume = -1;
        channel->getVolume(&volume);
        EXPECT_EQ(volume, kept) << asked;
    }
}

TEST_F(NoSoundSystem, ChannelGroupPausesAndStopsItsChannels)
{
    FMOD::Sound* sound = Load("half.wav", FMOD_LOOP_NORMAL);
    FMOD::ChannelGroup* group = nullptr;
    ASSERT_EQ(system->createChannelGroup("music", &group), FMOD_OK);
    FMOD::Channel* inGroup = nullptr;
    FMOD::Channel* outside = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, sound, false, &inGroup);
    system->playSound(FMOD_CHANNEL_FREE, sound, false, &outside);
    inGroup->setChannelGroup(group);
    int count = 0;
    group->getNumChannels(&count);
    EXPECT_EQ(count, 1);

    group->setPaused(true);
    Run(0.2);
    EXPECT_EQ(PositionMs(inGroup), 0u);
    EXPECT_NEAR(PositionMs(outside), 200, 1);
    bool paused = true;
    inGroup->getPaused(&paused);
    EXPECT_FALSE(paused); // the channel's own flag is untouched

    FMOD::ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    master->setPaused(true);
    Run(0.2);
    EXPECT_NEAR(PositionMs(outside), 200, 1);
    master->setPaused(false);

    group->stop();
    EXPECT_FALSE(Playing(inGroup));
    EXPECT_TRUE(Playing(outside));
    EXPECT_EQ(master->release(), FMOD_ERR_INVALID_PARAM);
}

TEST_F(NoSoundSystem, PlayingAStreamAgainRestartsItOnItsChannel)
{
    ASSERT_TRUE(WriteTone(folder / "music.ogg", Tone{1.0, 330, 8000, 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS}));
    FMOD::Sound* stream = nullptr;
    ASSERT_EQ(system->createStream((folder / "music.ogg").c_str(), FMOD_LOOP_NORMAL, nullptr, &stream),
              FMOD_OK);
    FMOD::Channel* first = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, stream, false, &first);
    Run(0.3);
    FMOD::Channel* second = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, stream, false, &second);
    EXPECT_EQ(second, first);
    EXPECT_EQ(PositionMs(second), 0u);
    int playing = 0;
    system->getChannelsPlaying(&playing);
    EXPECT_EQ(playing, 1);
}

TEST_F(NoSoundSystem, ReleasingASoundStopsItsChannels)
{
    FMOD::Sound* sound = Load("half.wav", FMOD_LOOP_NORMAL);
    FMOD::Channel* channel = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel);
    EXPECT_EQ(sound->release(), FMOD_OK);
    EXPECT_FALSE(Playing(channel));
    EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, nullptr, false, &channel), FMOD_ERR_INVALID_PARAM);
}

TEST(FmodErrors, EveryResultHasItsOwnText)
{
    std::set<std::string> texts;
    for (int code = FMOD_OK; code < FMOD_RESULT_COUNT; ++code)
        texts.insert(FMOD_ErrorString(static_cast<FMOD_RESULT>(code)));
    EXPECT_EQ(texts.size(), static_cast<size_t>(FMOD_RESULT_COUNT));
}
