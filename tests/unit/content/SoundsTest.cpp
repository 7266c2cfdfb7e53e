// The committed sounds: every file of the sound list decodes, is normalised, and is shaped for
// the way the game plays it (effects short and click-free, music long and looping seamlessly).
#include "platform/os/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sndfile.h>
#include <string>
#include <tinyxml2.h>
#include <vector>

namespace
{
struct Samples
{
    // Zero channels or a zero rate means nothing has been decoded yet; Frames and Seconds test for
    // it and return 0 instead of dividing by zero.
    int channels = 0;
    int rate = 0;
    std::vector<float> data; // interleaved

    size_t Frames() const { return channels ? data.size() / channels : 0; }
    // There is no bounds check, so the frame must be below Frames(). In stereo data, frame 3 of
    // channel 1 is index 3 * 2 + 1 = 7.
    float At(size_t frame, int channel) const { return data[frame * channels + channel]; }
    double Seconds() const { return rate ? double(Frames()) / rate : 0.0; }
    float Peak() const
    {
        float peak = 0.0f;
        for (float s : data)
            peak = std::max(peak, std::fabs(s));
        return peak;
    }
};

// On failure the out parameter may already be partly filled, so callers must stop on false. A true
// result guarantees at least one frame, which the tests rely on when they index the first and last
// frames.
bool Decode(const std::string& gamePath, Samples& out)
{
    const std::string path = os::ResolvePath(std::string(QW_GAME_DIR) + "/" + gamePath);
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return false;
    out.channels = info.channels;
    out.rate = info.samplerate;
    out.data.resize(size_t(info.frames) * info.channels);
    // sf_readf_float counts frames, not single samples, so the result compares directly with
    // info.frames; a file cut short gives a smaller count and is refused.
    const sf_count_t read = sf_readf_float(file, out.data.data(), info.frames);
    sf_close(file);
    return read == info.frames && info.frames > 0;
}

// How sharply the wave bends between three frames; a click is a bend far sharper than the music's.
float Bend(const Samples& s, size_t a, size_t b, size_t c, int channel)
{
    // This is the second difference of three samples. An even slope of 0.1, 0.2, 0.3 gives about
    // 0, while 0.1, 0.2, -0.3 gives 0.6.
    return std::fabs(s.At(c, channel) - 2.0f * s.At(b, channel) + s.At(a, channel));
}

struct Entry
{
    std::string name, file;
    bool stream = false;
};

// An unreadable list gives an empty vector and not an error, so each test also checks how many
// sounds it got; otherwise its loop would pass without testing anything.
std::vector<Entry> SoundList()
{
    std::vector<Entry> entries;
    tinyxml2::XMLDocument doc;
    const std::string path = os::ResolvePath(std::string(QW_GAME_DIR) + "/Sound Assets/SoundList.xml");
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return entries;
    for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement("Sound"); e;
         e = e->NextSiblingElement())
        entries.push_back({e->Attribute("name") ? e->Attribute("name") : "",
                           e->Attribute("filename") ? e->Attribute("filename") : "",
                           e->IntAttribute("stream") != 0});
    return entries;
}
} // namespace

TEST(Sounds, EveryEffectIsShortNormalisedAndStartsAndEndsWithoutAClick)
{
    std::vector<Entry> effects;
    for (const Entry& e : SoundList())
        if (!e.stream) effects.push_back(e);
    // the gamepad component loads this one into the sound bank by its path
    effects.push_back({"Rabbit_Spring", "Sound Assets\\Rabbit_Spring.wav", false});
    // One entry was added by hand above, so this asks for at least 20 effects from the list
    // itself.
    ASSERT_GT(effects.size(), 20u);
    for (const Entry& e : effects)
    {
        Samples s;
        ASSERT_TRUE(Decode(e.file, s)) << e.name << ": " << e.file;
        EXPECT_GE(s.rate, 22050) << e.name;
        EXPECT_GT(s.Seconds(), 0.05) << e.name;
        EXPECT_LT(s.Seconds(), 2.5) << e.name;
        const float peak = s.Peak();
        EXPECT_GT(peak, 0.7f) << e.name << " is not normalised";
        EXPECT_LE(peak, 1.0f) << e.name;
        for (int c = 0; c < s.channels; ++c)
        {
            // The limit scales with the loudness of the file: with a peak of 0.8 the first sample
            // must stay below 0.016.
            EXPECT_LT(std::fabs(s.At(0, c)), 0.02f * peak) << e.name << " starts with a click";
            EXPECT_LT(std::fabs(s.At(s.Frames() - 1, c)), 0.02f * peak) << e.name << " ends with a click";
        }
    }
}

TEST(Sounds, MusicTracksAreLongAndLoopWithoutAClick)
{
    int tracks = 0;
    for (const Entry& e : SoundList())
    {
        if (!e.stream) continue;
        ++tracks;
        Samples s;
        ASSERT_TRUE(Decode(e.file, s)) << e.name << ": " << e.file;
        EXPECT_GE(s.Seconds(), 60.0) << e.name;
        EXPECT_LE(s.Seconds(), 90.0) << e.name;
        EXPECT_GT(s.Peak(), 0.7f) << e.name;
        const size_t n = s.Frames();
        for (int c = 0; c < s.channels; ++c)
        {
            std::vector<float> bends;
            bends.reserve(n / 7);
            // Every seventh frame is enough to learn the track's usual bends and keeps the vector
            // small; starting at 2 leaves room for the two earlier frames.
            for (size_t i = 2; i < n; i += 7)
                bends.push_back(Bend(s, i - 2, i - 1, i, c));
            // Only the 99th percentile is needed, so a partial sort is enough. With 1000 bends it
            // places index 990, and the few sharpest bends cannot raise the limit.
            std::nth_element(bends.begin(), bends.begin() + bends.size() * 99 / 100, bends.end());
            const float usual = bends[bends.size() * 99 / 100];
            // the last two frames run straight on into the first, as the player loops it
            EXPECT_LE(Bend(s, n - 2, n - 1, 0, c), usual) << e.name << " clicks at its loop point";
            EXPECT_LE(Bend(s, n - 1, 0, 1, c), usual) << e.name << " clicks at its loop point";
        }
    }
    EXPECT_GE(tracks, 2);
}
