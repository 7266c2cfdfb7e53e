// Helpers for the sound tests: tone files, a folder to keep them in, the game clock held in
// the test's hand, and the headless switch.
#pragma once

#include "platform/os/Platform.h"

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace soundtest
{
struct Tone
{
    double seconds = 0.5;
    double frequency = 440.0;
    int sampleRate = 8000;
    int channels = 1;
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
};

// A sine tone at half amplitude; false when the file could not be written.
inline bool WriteTone(const std::string& path, const Tone& tone)
{
    SF_INFO info{};
    info.samplerate = tone.sampleRate;
    info.channels = tone.channels;
    info.format = tone.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const sf_count_t frames = static_cast<sf_count_t>(std::lround(tone.seconds * tone.sampleRate));
    std::vector<float> samples(static_cast<size_t>(frames) * tone.channels);
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < tone.channels; ++c)
            samples[static_cast<size_t>(i) * tone.channels + c] =
                0.5f * static_cast<float>(std::sin(2.0 * M_PI * tone.frequency * i / tone.sampleRate));
    const bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && ok;
}

// A fresh folder, removed again with the helper.
class ScratchFolder
{
  public:
    explicit ScratchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("qw_" + name + "_" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& file) const { return (path / file).string(); }
    std::string Path() const { return path.string(); }

  private:
    std::filesystem::path path;
};

// Puts the game clock under the test's control and the platform in headless mode.
class HeldClock
{
  public:
    explicit HeldClock(bool headless = true) : saved(os::Config())
    {
        os::PlatformConfig config = saved;
        config.headless = headless;
        os::Configure(config);
        os::SetFixedStep(0.1);
    }
    ~HeldClock()
    {
        os::SetFixedStep(0.0);
        os::Configure(saved);
    }
    // One pass of the given length.
    void Step(double seconds)
    {
        os::SetFixedStep(seconds);
        os::AdvanceFixedClock();
    }

  private:
    os::PlatformConfig saved;
};
} // namespace soundtest
