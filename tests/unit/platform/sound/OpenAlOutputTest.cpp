// Plays through OpenAL Soft's wave-file writer and listens to what came out.
#include "platform/sound/Fmod.h"
#include "unit/platform/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using soundtest::ScratchFolder;
using soundtest::Tone;
using soundtest::WriteTone;

namespace
{
struct Stretch
{
    double start, end;         // seconds into the recording
    double crossingsPerSecond; // twice the tone's frequency
};

// The stretches of the recording that are louder than a whisper.
std::vector<Stretch> LoudStretches(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return {};
    std::vector<float> samples(static_cast<size_t>(info.frames) * info.channels);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);

    const int window = info.samplerate / 50;
    std::vector<Stretch> found;
    bool loud = false;
    long crossings = 0;
    float previous = 0;
    for (sf_count_t at = 0; at + window <= info.frames; at += window)
    {
        double energy = 0;
        long windowCrossings = 0;
        for (int i = 0; i < window; ++i)
        {
            const float left = samples[static_cast<size_t>(at + i) * info.channels];
            energy += left * left;
            if ((left >= 0) != (previous >= 0)) ++windowCrossings;
            previous = left;
        }
        const bool now = std::sqrt(energy / window) > 0.02;
        const double time = static_cast<double>(at) / info.samplerate;
        if (now && !loud)
        {
            found.push_back({time, time, 0});
            crossings = 0;
        }
        if (now)
        {
            crossings += windowCrossings;
            found.back().end = time + static_cast<double>(window) / info.samplerate;
            found.back().crossingsPerSecond = crossings / (found.back().end - found.back().start);
        }
        loud = now;
    }
    return found;
}

bool Playing(FMOD::Channel* channel)
{
    bool playing = false;
    channel->isPlaying(&playing);
    return playing;
}
} // namespace

TEST(OpenAlOutput, EffectAndStreamReachTheDeviceForAsLongAsTheirLoopsLast)
{
    ScratchFolder folder("openal");
    const std::string recording = folder / "out.wav";
    std::ofstream(folder / "alsoft.conf") << "[wave]\nfile = " << recording << "\n";
    setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    ASSERT_TRUE(WriteTone(folder / "effect.wav", Tone{0.3, 440, 22050, 1}));
    ASSERT_TRUE(WriteTone(folder / "music.ogg", Tone{0.5, 660, 44100, 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS}));

    FMOD::System* system = nullptr;
    FMOD_System_Create(&system);
    system->setOutput(FMOD_OUTPUTTYPE_OPENAL);
    if (system->init(16, FMOD_INIT_NORMAL, nullptr) != FMOD_OK)
    {
        system->release();
        GTEST_SKIP() << "OpenAL Soft's wave writer is not available";
    }
    char driver[64] = {};
    system->getDriverInfo(0, driver, sizeof driver, nullptr);
    if (std::string(driver).find("Wave") == std::string::npos)
    {
        system->release();
        GTEST_SKIP() << "OpenAL was already open on " << driver;
    }

    FMOD::Sound* effect = nullptr;
    FMOD::Sound* music = nullptr;
    ASSERT_EQ(
        system->createSound((folder / "effect.wav").c_str(), FMOD_LOOP_NORMAL | FMOD_3D, nullptr, &effect),
        FMOD_OK);
    ASSERT_EQ(
        system->createStream((folder / "music.ogg").c_str(), FMOD_LOOP_NORMAL | FMOD_2D, nullptr, &music),
        FMOD_OK);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    FMOD::Channel* effectChannel = nullptr;
    FMOD::Channel* musicChannel = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, effect, true, &effectChannel);
    effectChannel->setLoopCount(1); // 0.6 s
    effectChannel->setPaused(false);
    double effectEnded = 0, musicEnded = 0;
    bool musicStarted = false;
    while (seconds() < 2.2)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        system->update();
        if (!effectEnded && !Playing(effectChannel)) effectEnded = seconds();
        if (!musicStarted && seconds() >= 0.8)
        {
            system->playSound(FMOD_CHANNEL_FREE, music, true, &musicChannel);
            musicChannel->setLoopCount(1); // 1.0 s, decoded a buffer at a time
            musicChannel->setPaused(false);
            musicStarted = true;
        }
        if (musicStarted && !musicEnded && !Playing(musicChannel)) musicEnded = seconds();
    }
    system->release(); // closes the device, which finishes the file

    EXPECT_NEAR(effectEnded, 0.6, 0.2);
    EXPECT_NEAR(musicEnded, 1.8, 0.2);
    const std::vector<Stretch> heard = LoudStretches(recording);
    ASSERT_EQ(heard.size(), 2u) << "expected the effect, a pause, then the music";
    EXPECT_NEAR(heard[0].end - heard[0].start, 0.6, 0.05);
    EXPECT_NEAR(heard[1].end - heard[1].start, 1.0, 0.05);
    EXPECT_NEAR(heard[1].start - heard[0].end, 0.2, 0.1);
    EXPECT_NEAR(heard[0].crossingsPerSecond, 880, 40);
    EXPECT_NEAR(heard[1].crossingsPerSecond, 1320, 60);
}
