// A sound file opened with libsndfile (WAV, OGG Vorbis, FLAC and the rest it reads), decoded
// to interleaved 16-bit samples either whole or a piece at a time.
#pragma once

#include "platform/sound/Fmod.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FMOD::detail
{
class SoundFile
{
  public:
    SoundFile() = default;
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    ~SoundFile();

    // Opens the file through the asset path resolver; FMOD_ERR_FILE_NOTFOUND when there is no
    // such file, FMOD_ERR_FORMAT when it is no sound we can play.
    FMOD_RESULT Open(const std::string& path);
    // Decodes every frame; FMOD_ERR_FILE_BAD when the file ends early.
    FMOD_RESULT ReadAll(std::vector<int16_t>& samples);
    // Decodes up to count frames starting at frame start; returns the frames decoded.
    unsigned Read(unsigned start, unsigned count, int16_t* out);

    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    unsigned Frames() const { return frames; }

  private:
    void* file = nullptr; // SNDFILE
    int channels = 0;
    int sampleRate = 0;
    unsigned frames = 0;
    unsigned cursor = 0; // the frame the decoder is at
};
} // namespace FMOD::detail
